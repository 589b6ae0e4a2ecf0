#include "help_opener.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "os.h"

extern char** environ;

namespace {

// Used when PATH is unset, as the shells do.
constexpr std::string_view kDefaultPath = "/usr/local/bin:/usr/bin:/bin";

constexpr const char* kOpener = "xdg-open";

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  return IsRegularFile(path) && access(path.c_str(), X_OK) == 0;
}

void CloseKeepingErrno(int fd) {
  const int saved = errno;
  close(fd);
  errno = saved;
}

// Between fork and exec only async-signal-safe calls are made: the caller may
// have other threads (Qt does), whose locks the child must not touch.
[[noreturn]] void RunGrandchild(const char* program, char* const* argv, int devNull, int report) {
  dup2(devNull, STDIN_FILENO);
  dup2(devNull, STDOUT_FILENO);
  dup2(devNull, STDERR_FILENO);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  execve(program, argv, environ);
  const int error = errno;
  (void)!write(report, &error, sizeof error);
  _exit(127);
}

[[noreturn]] void RunIntermediate(const char* program, char* const* argv, int devNull, int report) {
  setsid();
  const pid_t grandchild = fork();
  if (grandchild == 0) RunGrandchild(program, argv, devNull, report);
  if (grandchild < 0) {
    const int error = errno;
    (void)!write(report, &error, sizeof error);
    _exit(1);
  }
  _exit(0);
}

bool ReapedCleanly(pid_t child) {
  int status = 0;
  pid_t done;
  do {
    done = waitpid(child, &status, 0);
  } while (done < 0 && errno == EINTR);
  // With SIGCHLD ignored the system reaps it and keeps no status; the pipe
  // still tells whether the opener started.
  if (done < 0) return errno == ECHILD;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The pipe's write ends close on exec, so end of file with nothing read means
// the opener is running; an errno value means exec (or the fork) failed.
bool NothingReported(int report) {
  int error = 0;
  ssize_t got;
  do {
    got = read(report, &error, sizeof error);
  } while (got < 0 && errno == EINTR);
  return got == 0;
}

}  // namespace

std::string FindOnPath(std::string_view program, std::string_view pathVariable) {
  if (program.empty()) return {};
  if (program.find('/') != std::string_view::npos) {
    std::string path(program);
    return IsExecutableFile(path) ? path : std::string();
  }
  for (;;) {
    const std::size_t end = pathVariable.find(':');
    const std::string_view directory = pathVariable.substr(0, end);
    std::string candidate = directory.empty() ? std::string(".") : std::string(directory);
    candidate += '/';
    candidate += program;
    if (IsExecutableFile(candidate)) return candidate;
    if (end == std::string_view::npos) return {};
    pathVariable.remove_prefix(end + 1);
  }
}

bool StartDetached(const std::string& programPath, const std::vector<std::string>& arguments) {
  // Everything the children need is made before the fork.
  std::vector<char*> argv;
  argv.reserve(arguments.size() + 1);
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (devNull < 0) return false;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) {
    CloseKeepingErrno(devNull);
    return false;
  }

  const pid_t child = fork();
  if (child == 0) RunIntermediate(programPath.c_str(), argv.data(), devNull, report[1]);
  close(report[1]);
  close(devNull);
  bool started = false;
  if (child > 0) {
    const bool reaped = ReapedCleanly(child);
    started = NothingReported(report[0]) && reaped;
  }
  close(report[0]);
  return started;
}

bool LaunchHelp(const std::string& helpFilePath) {
  if (!IsRegularFile(helpFilePath)) return false;
  const char* pathVariable = std::getenv("PATH");
  const std::string opener =
      FindOnPath(kOpener, pathVariable != nullptr ? std::string_view(pathVariable) : kDefaultPath);
  if (opener.empty()) return false;
  // The opener reads a leading '-' as an option; "./-x" names the same file.
  const std::string file = helpFilePath.front() == '-' ? "./" + helpFilePath : helpFilePath;
  return StartDetached(opener, {kOpener, file});
}
