// What a POSIX system adds to the executable's identity: a symbolic link is
// resolved, a running file can be removed, and a path may be longer than
// any first guess.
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

TEST_F(StartedExecutable, APathLongerThanTheFirstBufferIsReadWhole) {
  // Longer than the 256 bytes the reader starts with. (Wine starts no
  // program whose path is longer than MAX_PATH.)
  fs::path folder = dir.path();
  for (int i = 0; i < 6; ++i) folder /= std::string(50, static_cast<char>('a' + i));
  fs::create_directories(folder);
  fs::copy_file(probe, folder / "calc.bin");
  const Started started = StartProbe(folder / "calc.bin");
  EXPECT_EQ("calc", started.title);
  EXPECT_EQ((fs::canonical(folder) / "calc.HLP").u8string(), started.helpFile);
}

}  // namespace
