// What a POSIX system adds to the executable's identity: a symbolic link is
// resolved, and a running file can be removed.
#include <filesystem>

#include "started_probe.h"

namespace {

namespace fs = std::filesystem;

TEST_F(StartedExecutable, ASymbolicLinkIsNotARename) {
  fs::copy_file(probe, dir / "Torvane");
  fs::create_directory(dir / "links");
  fs::create_symlink(dir / "Torvane", dir / "links" / "calc.bin");
  const Started started = StartProbe(dir / "links" / "calc.bin");
  EXPECT_EQ("Torvane", started.title);
  EXPECT_EQ((real() / "Torvane.HLP").u8string(), started.helpFile);
}

TEST_F(StartedExecutable, AnExecutableRemovedWhileRunningKeepsItsName) {
  fs::copy_file(probe, dir / "calc.bin");
  const Started started = StartProbe(dir / "calc.bin", "unlink-self");
  EXPECT_FALSE(fs::exists(dir / "calc.bin"));
  EXPECT_EQ("calc", started.title);
  EXPECT_EQ((real() / "calc.HLP").u8string(), started.helpFile);
}

}  // namespace
