/*
 * Checks how the Qt platform setting is classified and whether a display probe accepts or refuses
 * an X display. Classification and refusals need no server, since they use fixed strings and a
 * display number nobody serves. The accepting cases start a private Xvfb, take its display number
 * from a pipe and are skipped when none comes back. The last case also fixes an order: the next
 * client connects before the probe closes.
 */
#include "display_check.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "case_name.h"
#include "help_engine.h"
#include "scratch_dir.h"

extern char** environ;

namespace {

struct RequestCase {
  const char* name;
  const char* qpaPlatform;
  QtPlatformRequest request;
};

// Entries are separated by semicolons, empty ones are dropped, and anything after a colon is an
// option. So ";xcb;" is X11 alone and ";;" counts as unset, while a single entry other than xcb,
// in either position, makes the request kOther.
const RequestCase kRequestCases[] = {
    {"Unset", "", QtPlatformRequest::kDefault},
    {"X11", "xcb", QtPlatformRequest::kX11Only},
    {"X11WithOptions", "xcb:nograb", QtPlatformRequest::kX11Only},
    {"Offscreen", "offscreen", QtPlatformRequest::kOther},
    {"OffscreenWithOptions", "offscreen:fontengine=freetype", QtPlatformRequest::kOther},
    {"Wayland", "wayland", QtPlatformRequest::kOther},
    {"WaylandFallingBackToX11", "wayland;xcb", QtPlatformRequest::kOther},
    {"X11FallingBackToOffscreen", "xcb;offscreen", QtPlatformRequest::kOther},
    {"EmptyEntriesIgnored", ";xcb;", QtPlatformRequest::kX11Only},
    {"OnlySeparators", ";;", QtPlatformRequest::kDefault},
};

class PlatformRequest : public testing::TestWithParam<RequestCase> {};

TEST_P(PlatformRequest, ReadFromQtQpaPlatform) {
  DisplayEnvironment env;
  env.qpaPlatform = GetParam().qpaPlatform;
  EXPECT_EQ(GetParam().request, ReadQtPlatformRequest(env));
}

INSTANTIATE_TEST_SUITE_P(Values, PlatformRequest, testing::ValuesIn(kRequestCases), CaseName());

bool Reachable(const DisplayEnvironment& env) {
  return DisplayProbe(env).reachable();
}

// A display number no server uses: the X display check must fail on it.
constexpr const char* kDeadDisplay = ":4711";

TEST(DisplayProbe, NothingToConnectToIsRefused) {
  EXPECT_FALSE(Reachable(DisplayEnvironment{}));
  EXPECT_FALSE(Reachable(DisplayEnvironment{"xcb", ""}));
}

TEST(DisplayProbe, DisplayWithoutServerIsRefused) {
  EXPECT_FALSE(Reachable(DisplayEnvironment{"", kDeadDisplay}));
  // A host before the colon selects TCP, where display 4711 means port 6000 + 4711 = 10711, unlike
  // the local form above.
  EXPECT_FALSE(Reachable(DisplayEnvironment{"", "127.0.0.1:4711"}));
  EXPECT_FALSE(Reachable(DisplayEnvironment{"", "not a display"}));
}

TEST(DisplayProbe, OtherPlatformsAreLeftToQt) {
  EXPECT_TRUE(Reachable(DisplayEnvironment{"offscreen", ""}));
  // The same dead display is refused when the platform is unset, so here acceptance comes from the
  // platform list, not from the display.
  EXPECT_TRUE(Reachable(DisplayEnvironment{"wayland;xcb", kDeadDisplay}));
}

// A real X server on a free display number, when Xvfb is installed. With a
// session client it stands for a desktop, where some client (the window
// manager) is always connected; without, for a bare server that resets each
// time its last client leaves.
class Xvfb {
 public:
  enum Clients { kBare, kWithSessionClient };
  // When Xvfb is not found or does not start, display() stays empty, which the tests take as the
  // sign to skip.
  explicit Xvfb(Clients clients) {
    const char* path = std::getenv("PATH");
    const std::string program = FindOnPath("Xvfb", path != nullptr ? path : "");
    if (program.empty()) return;
    int ready[2];
    if (pipe(ready) != 0) return;
    const std::string fd = std::to_string(ready[1]);
    // With -displayfd the server picks a free display itself and writes its number and a newline
    // to that descriptor once it is ready. Reading "99" therefore gives ":99" and also serves as
    // the wait for start-up.
    std::vector<std::string> arguments{"Xvfb", "-displayfd", fd, "-nolisten", "tcp"};
    std::vector<char*> argv;
    // These pointers refer into the strings of arguments, which must stay unchanged until the
    // spawn.
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its own write end, or the read below would never see end of file if
    // the server died without writing a number.
    close(ready[1]);
    std::string number;
    char c;
    while (pid_ != 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    if (!number.empty()) display_ = ":" + number;
    if (clients == kWithSessionClient && !display_.empty()) {
      session_ = xcb_connect(display_.c_str(), nullptr);
    }
  }
  ~Xvfb() {
    if (session_ != nullptr) xcb_disconnect(session_);
    // Zero means no server was started; kill with pid 0 would signal the test's whole process
    // group.
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
    // Reaps the server, so it is not left as a zombie and has ended before the next test starts
    // one.
    waitpid(pid_, nullptr, 0);
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = 0;
  std::string display_;
  xcb_connection_t* session_ = nullptr;
};

// One round trip on a connection: false when the server has dropped it.
bool AnswersARequest(xcb_connection_t* connection) {
  if (xcb_connection_has_error(connection) != 0) return false;
  // xcb gives a null reply when the connection breaks or the request fails. A non-null reply
  // belongs to the caller and must be freed.
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  std::free(reply);
  return reply != nullptr;
}

// The session client stays connected between the three probes, so the server does not reset as
// each one leaves. The ".0" form names the first screen of the same display.
TEST(DisplayProbe, RunningXServerIsAccepted) {
  Xvfb server(Xvfb::kWithSessionClient);
  if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
  EXPECT_TRUE(Reachable(DisplayEnvironment{"", server.display()}));
  EXPECT_TRUE(Reachable(DisplayEnvironment{"xcb", server.display()}));
  EXPECT_TRUE(Reachable(DisplayEnvironment{"", server.display() + ".0"}));
}

// On a bare server the probe is the sole client, so closing it first would make it the last one to
// leave and start a reset. The overlap is tested by a round trip on the second connection after
// the close.
TEST(DisplayProbe, BareServerStillTakesTheNextConnection) {
  Xvfb server(Xvfb::kBare);
  if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
  DisplayProbe probe(DisplayEnvironment{"", server.display()});
  ASSERT_TRUE(probe.reachable());
  // Qt connects while the probe is still open, so the server does not reset.
  xcb_connection_t* qt = xcb_connect(server.display().c_str(), nullptr);
  probe.Close();
  EXPECT_TRUE(AnswersARequest(qt));
  xcb_disconnect(qt);
}

}  // namespace
