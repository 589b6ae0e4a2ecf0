// A window program that cannot start: ends as the entry point ends a failed
// start, with the reason the window system gives.
#include "os.h"
#include "start_failure.h"

int main() {
  EndFailedStart("failed_start_probe", kWindowSystemReason);
}
