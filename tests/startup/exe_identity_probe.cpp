// Prints what start-up derives from this executable's own path: the title on
// the first line, the help file on the second. Given "unlink-self", it first
// removes the file it was started from, as a package upgrade replacing a
// running program does.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app_identity.h"
#include "os.h"

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "unlink-self") == 0 && unlink(argv[0]) != 0) return 2;
  const std::string exePath = ReadExePath();
  if (exePath.empty()) return 3;
  std::printf("%s\n%s\n", AppTitleFromExePath(exePath).c_str(),
              HelpFilePathFromExePath(exePath).c_str());
  return 0;
}
