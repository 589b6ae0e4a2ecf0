// An executable that carries nothing but the version block, for reading it
// back where the real program is not built.
int main() {
  return 0;
}
