/*
 * Checks how the program settles on a Qt platform and whether a display is there to use. The pure
 * steps come first, through tables: the platform string becomes a request, the request and what
 * answers become a choice, and the choice becomes a name. DisplayProbe is then tested as a whole
 * against dead displays, a listening Wayland socket and a real X server. WaylandSocket and Xvfb
 * hold those servers for the length of a test, and the tests that need Xvfb skip themselves when
 * its display name is empty.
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
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "case_name.h"
#include "help_opener.h"
#include "os.h"
#include "scratch_dir.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the X server
// inherits the test's environment.
extern char** environ;

namespace {

struct RequestCase {
  const char* name;
  const char* qpaPlatform;
  QtPlatformRequest request;
};

// Empty entries are dropped and options after a colon do not count, so ";xcb;" and "xcb:nograb"
// both ask for X11 alone. A second real entry, as in "xcb;offscreen", makes it kOther even though
// X11 comes first.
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

// The braces fill DisplayEnvironment by position. All four values are strings, so a change in the
// order of its fields would still compile and silently swap them.
DisplayEnvironment Env(std::string qpaPlatform, std::string x11Display,
                       std::string waylandDisplay = "", std::string runtimeDir = "") {
  return {std::move(qpaPlatform), std::move(x11Display), std::move(waylandDisplay),
          std::move(runtimeDir)};
}

// The probe lasts only for this call. A test that needs it to stay open across another connection
// has to keep a named one, as BareServerStillTakesTheNextConnection does.
bool Reachable(const DisplayEnvironment& env) {
  return DisplayProbe(env).reachable();
}

std::string Platform(const DisplayEnvironment& env) {
  return DisplayProbe(env).platform();
}

struct ChoiceCase {
  const char* name;
  QtPlatformRequest request;
  bool x11Answers;
  bool waylandAnswers;
  QtPlatformChoice choice;
};

// ctest lists each row by its name rather than by its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* out) {
  *out << c.name;
}

// X11 wins whenever it answers and was not ruled out by the request. Wayland is taken only under
// kDefault, and kOther gives kAsAsked even when nothing answers.
const ChoiceCase kChoiceCases[] = {
    {"X11WhereItAnswers", QtPlatformRequest::kDefault, true, false, QtPlatformChoice::kX11},
    {"X11BeforeWayland", QtPlatformRequest::kDefault, true, true, QtPlatformChoice::kX11},
    {"WaylandWhereOnlyItAnswers", QtPlatformRequest::kDefault, false, true,
     QtPlatformChoice::kWayland},
    {"NothingAnswers", QtPlatformRequest::kDefault, false, false, QtPlatformChoice::kNone},
    {"X11AskedFor", QtPlatformRequest::kX11Only, true, true, QtPlatformChoice::kX11},
    {"X11AskedForNeverFallsToWayland", QtPlatformRequest::kX11Only, false, true,
     QtPlatformChoice::kNone},
    {"OtherPlatformAsAsked", QtPlatformRequest::kOther, false, false, QtPlatformChoice::kAsAsked},
};

class PlatformChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(PlatformChoice, FromTheRequestAndWhatAnswers) {
  const ChoiceCase& c = GetParam();
  EXPECT_EQ(c.choice, ChooseQtPlatform(c.request, c.x11Answers, c.waylandAnswers));
}

INSTANTIATE_TEST_SUITE_P(Cases, PlatformChoice, testing::ValuesIn(kChoiceCases), CaseName());

// Both kAsAsked and kNone have an empty name, so the name alone cannot tell a platform left to Qt
// from no display at all.
TEST(PlatformChoice, NamedAsQtKnowsThem) {
  EXPECT_EQ("xcb", QtPlatformName(QtPlatformChoice::kX11));
  EXPECT_EQ("wayland", QtPlatformName(QtPlatformChoice::kWayland));
  EXPECT_EQ("", QtPlatformName(QtPlatformChoice::kAsAsked));
  EXPECT_EQ("", QtPlatformName(QtPlatformChoice::kNone));
}

// A display number no server uses: the X display check must fail on it.
constexpr const char* kDeadDisplay = ":4711";

TEST(DisplayProbe, NothingToConnectToIsRefused) {
  EXPECT_FALSE(Reachable(Env("", "")));
  EXPECT_FALSE(Reachable(Env("xcb", "")));
}

// Three ways to fail: a local display number, the same number over TCP, and text that is no
// display name.
TEST(DisplayProbe, DisplayWithoutServerIsRefused) {
  EXPECT_FALSE(Reachable(Env("", kDeadDisplay)));
  EXPECT_FALSE(Reachable(Env("", "127.0.0.1:4711")));
  EXPECT_FALSE(Reachable(Env("", "not a display")));
}

// A compositor's socket that takes connections, in a scratch runtime folder.
class WaylandSocket {
 public:
  // The path is built from dir_, which must therefore stay declared before path_, since members
  // are initialised in the order of their declaration.
  explicit WaylandSocket(const std::string& name) : path_(dir_ / name) {
    fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The address starts zeroed and the copy stops one byte short of the array, so sun_path always
    // ends in a null.
    std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
    // Nothing ever calls accept: the kernel completes a client's connect from the backlog once the
    // socket listens, so the test needs no thread to play the compositor.
    if (bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        listen(fd_, 4) != 0) {
      // A constructor cannot use the ASSERT macros, which return a value-less result, so the
      // failure is recorded and the test goes on.
      ADD_FAILURE() << "no socket at " << path_;
    }
  }
  ~WaylandSocket() { close(fd_); }
  // A copy would close the same descriptor a second time.
  WaylandSocket(const WaylandSocket&) = delete;
  WaylandSocket& operator=(const WaylandSocket&) = delete;

  std::string runtimeDir() const { return dir_.path().string(); }
  std::string path() const { return path_.string(); }

 private:
  ScratchDir dir_;
  std::filesystem::path path_;
  int fd_ = -1;
};

TEST(DisplayProbe, WaylandWithoutXRunsOnWayland) {
  WaylandSocket compositor("wayland-7");
  EXPECT_EQ("wayland", Platform(Env("", "", "wayland-7", compositor.runtimeDir())));
  // An X display that is named but dead must lead to Wayland just as an unset one does.
  EXPECT_EQ("wayland", Platform(Env("", kDeadDisplay, "wayland-7", compositor.runtimeDir())));
  // WAYLAND_DISPLAY may name the socket by its whole path.
  EXPECT_EQ("wayland", Platform(Env("", "", compositor.path(), "")));
}

TEST(DisplayProbe, WaylandThatDoesNotAnswerIsRefused) {
  WaylandSocket compositor("wayland-7");
  // The socket is live throughout; each refusal comes from what the environment says. Here the
  // name matches no socket in the folder, and two lines down no name is given at all.
  EXPECT_FALSE(Reachable(Env("", "", "wayland-8", compositor.runtimeDir())));
  EXPECT_FALSE(Reachable(Env("", "", "wayland-7", "")));  // no runtime folder to find it in
  EXPECT_FALSE(Reachable(Env("", "", "", compositor.runtimeDir())));
  // Asked for X11, a compositor is no stand-in.
  EXPECT_FALSE(Reachable(Env("xcb", "", "wayland-7", compositor.runtimeDir())));
}

TEST(DisplayProbe, OtherPlatformsAreLeftToQt) {
  EXPECT_TRUE(Reachable(Env("offscreen", "")));
  // The dead X display does not matter here: a list of two platforms is kOther, which counts as
  // reachable without X11 answering.
  EXPECT_TRUE(Reachable(Env("wayland;xcb", kDeadDisplay)));
}

// A real X server on a free display number, when Xvfb is installed. With a
// session client it stands for a desktop, where some client (the window
// manager) is always connected; without, for a bare server that resets each
// time its last client leaves.
class Xvfb {
 public:
  enum Clients { kBare, kWithSessionClient };
  // Every way of failing leaves display_ empty, which is what the tests check before they skip.
  explicit Xvfb(Clients clients) {
    const char* path = std::getenv("PATH");
    const std::string program = FindOnPath("Xvfb", path != nullptr ? path : "");
    if (program.empty()) return;
    // With -displayfd the server picks a free display itself and writes its number and a newline
    // to this pipe once it is ready, so reading the number also waits for the start.
    int ready[2];
    if (pipe(ready) != 0) return;
    // The child inherits the write end under the same descriptor number, so that number can go on
    // its command line.
    const std::string fd = std::to_string(ready[1]);
    std::vector<std::string> arguments{"Xvfb", "-displayfd", fd, "-nolisten", "tcp"};
    // These pointers lead into the strings of arguments, which must stay unchanged until the
    // spawn; the closing null ends the list.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    // A failed spawn leaves the pid unspecified, so it is set back to 0, which the destructor
    // takes as nothing to stop. Signalling pid 0 would hit the test's own process group.
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write end must be closed before the reading starts. Otherwise a server that
    // died early would never produce an end of file, and the read would wait forever.
    close(ready[1]);
    std::string number;
    char c;
    while (pid_ != 0 && read(ready[0], &c, 1) == 1 && c != '\n') number += c;
    close(ready[0]);
    // The server writes the bare number, so "99" becomes the display name ":99".
    if (!number.empty()) display_ = ":" + number;
    if (clients == kWithSessionClient && !display_.empty()) {
      session_ = xcb_connect(display_.c_str(), nullptr);
    }
  }
  // The wait after the signal reaps the child, so no zombie process outlives the test.
  ~Xvfb() {
    if (session_ != nullptr) xcb_disconnect(session_);
    if (pid_ == 0) return;
    kill(pid_, SIGTERM);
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
  // A connection already in error is refused at once. One that looks sound still has to return a
  // reply, because a drop by the server may show only when something is read.
  if (xcb_connection_has_error(connection) != 0) return false;
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  // The caller owns an xcb reply and frees it with free, which accepts the null of a failed
  // request.
  std::free(reply);
  return reply != nullptr;
}

TEST(DisplayProbe, RunningXServerIsAccepted) {
  // Each check below opens its own connection, and the session client keeps the server from
  // resetting between them.
  Xvfb server(Xvfb::kWithSessionClient);
  if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
  EXPECT_TRUE(Reachable(Env("", server.display())));
  EXPECT_TRUE(Reachable(Env("xcb", server.display())));
  // The suffix names screen 0 of the same display.
  EXPECT_TRUE(Reachable(Env("", server.display() + ".0")));
  EXPECT_EQ("xcb", Platform(Env("", server.display())));
}

TEST(DisplayProbe, XServerIsPreferredToWayland) {
  Xvfb server(Xvfb::kWithSessionClient);
  if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
  WaylandSocket compositor("wayland-7");
  EXPECT_EQ("xcb", Platform(Env("", server.display(), "wayland-7", compositor.runtimeDir())));
}

TEST(DisplayProbe, BareServerStillTakesTheNextConnection) {
  Xvfb server(Xvfb::kBare);
  if (server.display().empty()) GTEST_SKIP() << "Xvfb is not available";
  // This connection is the bare server's only client. Closing it before the next one is made would
  // start a reset, which could drop the newcomer.
  DisplayProbe probe(Env("", server.display()));
  ASSERT_TRUE(probe.reachable());
  // Qt connects while the probe is still open, so the server does not reset.
  xcb_connection_t* qt = xcb_connect(server.display().c_str(), nullptr);
  probe.Close();
  // A full round trip after the close shows that the second connection outlived the probe's.
  EXPECT_TRUE(AnswersARequest(qt));
  xcb_disconnect(qt);
}

}  // namespace
