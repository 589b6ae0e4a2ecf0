// A program for the emulator's own tests: writes one line and ends with the
// status its argument names.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  std::puts("emulator probe output");
  return argc > 1 ? std::atoi(argv[1]) : 0;
}
