// Start-up to the first painted frame, measured from outside the program.
//
//   first_frame_probe ROUNDS PROGRAM...
//
// Runs on the X display in DISPLAY (a private Xvfb with a window manager, see
// measure_first_frame.sh). For each round and each program, interleaved, it
// spawns the program and takes the time from just before the spawn to the first
// moment the program's top-level client window, read back from the server, is no
// longer one colour. At that moment it reads the program's peak resident set
// (VmHWM), then focuses the window and sends Escape through XTest and waits for
// the program to end. A round that has not painted within ten seconds fails.
//
// The probe wakes only on the server's damage and structure events, never by
// polling the screen, so it does not compete with the program for the server.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/keysym.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kPaintLimit = std::chrono::seconds(10);
constexpr auto kExitLimit = std::chrono::seconds(10);

struct Sample {
  double milliseconds;
  long peak_kb;
};

// Errors about windows that vanished between two requests are expected here.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

std::optional<long> peakResidentKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return std::nullopt;
}

std::optional<unsigned long> windowPid(Display* display, Window window, Atom net_wm_pid) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::optional<unsigned long> pid;
  if (XGetWindowProperty(display, window, net_wm_pid, 0, 1, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) == Success &&
      data != nullptr && format == 32 && count == 1) {
    pid = *reinterpret_cast<unsigned long*>(data);
  }
  if (data != nullptr) XFree(data);
  return pid;
}

bool viewable(Display* display, Window window, int* width, int* height) {
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, window, &attributes) == 0) return false;
  *width = attributes.width;
  *height = attributes.height;
  return attributes.map_state == IsViewable && attributes.c_class == InputOutput;
}

// The program's viewable client window: a child of the root, or of a window
// manager's frame one level down, whose _NET_WM_PID is the program's.
std::optional<Window> findClient(Display* display, pid_t pid, Atom net_wm_pid) {
  const Window root = DefaultRootWindow(display);
  Window unused_root = 0, unused_parent = 0, *tops = nullptr;
  unsigned int top_count = 0;
  if (XQueryTree(display, root, &unused_root, &unused_parent, &tops, &top_count) == 0) {
    return std::nullopt;
  }
  std::optional<Window> found;
  auto consider = [&](Window window) {
    int width = 0, height = 0;
    if (!found && windowPid(display, window, net_wm_pid) == static_cast<unsigned long>(pid) &&
        viewable(display, window, &width, &height) && width > 1 && height > 1) {
      found = window;
    }
  };
  for (unsigned int i = 0; i < top_count && !found; ++i) {
    consider(tops[i]);
    Window* children = nullptr;
    unsigned int child_count = 0;
    if (XQueryTree(display, tops[i], &unused_root, &unused_parent, &children, &child_count) != 0) {
      for (unsigned int j = 0; j < child_count; ++j) consider(children[j]);
      if (children != nullptr) XFree(children);
    }
  }
  if (tops != nullptr) XFree(tops);
  return found;
}

// True when the window's pixels, as the server holds them, are not all alike.
bool paintedSomething(Display* display, Window window) {
  int width = 0, height = 0;
  if (!viewable(display, window, &width, &height)) return false;
  XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned int>(width),
                            static_cast<unsigned int>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool varied = false;
  if (image->bits_per_pixel == 32) {
    // The common case, read row by row without a call per pixel.
    const auto* bytes = reinterpret_cast<const unsigned char*>(image->data);
    std::uint32_t first = 0;
    std::memcpy(&first, bytes, sizeof first);
    for (int y = 0; y < height && !varied; ++y) {
      const unsigned char* row = bytes + static_cast<std::ptrdiff_t>(y) * image->bytes_per_line;
      for (int x = 0; x < width && !varied; ++x) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, row + 4 * x, sizeof pixel);
        varied = ((pixel ^ first) & 0x00FFFFFFu) != 0;
      }
    }
  } else {
    const unsigned long first = XGetPixel(image, 0, 0);
    for (int y = 0; y < height && !varied; ++y) {
      for (int x = 0; x < width && !varied; ++x) varied = XGetPixel(image, x, y) != first;
    }
  }
  XDestroyImage(image);
  return varied;
}

// Waits up to the deadline for the next event from the server.
bool awaitEvent(Display* display, Clock::time_point deadline) {
  if (XPending(display) > 0) return true;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  if (left.count() <= 0) return false;
  pollfd descriptor{ConnectionNumber(display), POLLIN, 0};
  return poll(&descriptor, 1, static_cast<int>(std::min<long>(left.count(), 1000))) > 0 ||
         Clock::now() < deadline;
}

void drainEvents(Display* display, Damage damage) {
  while (XPending(display) > 0) {
    XEvent event;
    XNextEvent(display, &event);
  }
  XDamageSubtract(display, damage, None, None);
}

void pressEscape(Display* display, Window window) {
  XSetInputFocus(display, window, RevertToPointerRoot, CurrentTime);
  const KeyCode escape = XKeysymToKeycode(display, XK_Escape);
  XTestFakeKeyEvent(display, escape, True, CurrentTime);
  XTestFakeKeyEvent(display, escape, False, CurrentTime);
  XFlush(display);
}

std::optional<int> waitExit(pid_t pid, Clock::time_point deadline) {
  while (Clock::now() < deadline) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    usleep(2000);
  }
  return std::nullopt;
}

void reap(pid_t pid) {
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
}

std::optional<Sample> measure(Display* display, Damage damage, Atom net_wm_pid,
                              const char* program) {
  drainEvents(display, damage);
  char* argv[] = {const_cast<char*>(program), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, program, nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot start %s\n", program);
    return std::nullopt;
  }
  const Clock::time_point deadline = start + kPaintLimit;
  std::optional<Window> client;
  std::optional<Sample> sample;
  while (!sample && awaitEvent(display, deadline)) {
    drainEvents(display, damage);
    if (!client) client = findClient(display, pid, net_wm_pid);
    if (client && paintedSomething(display, *client)) {
      const Clock::time_point painted = Clock::now();
      const std::optional<long> peak = peakResidentKb(pid);
      sample = Sample{std::chrono::duration<double, std::milli>(painted - start).count(),
                      peak.value_or(-1)};
    }
  }
  if (!sample) {
    std::fprintf(stderr, "%s: no painted window within %lld s\n", program,
                 static_cast<long long>(kPaintLimit.count()));
    reap(pid);
    return std::nullopt;
  }
  pressEscape(display, *client);
  const std::optional<int> status = waitExit(pid, Clock::now() + kExitLimit);
  if (status != 0) {
    std::fprintf(stderr, "%s: %s after Escape\n", program,
                 status ? ("exit status " + std::to_string(*status)).c_str() : "still running");
    if (!status) reap(pid);
    return std::nullopt;
  }
  return sample;
}

template <typename T>
T median(std::vector<T> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

const char* baseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash != nullptr ? slash + 1 : path;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3 || std::atoi(argv[1]) < 1) {
    std::fprintf(stderr, "usage: %s ROUNDS PROGRAM...\n", argv[0]);
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  const std::vector<const char*> programs(argv + 2, argv + argc);

  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  int damage_event = 0, damage_error = 0, xtest_event = 0, xtest_error = 0, major = 0, minor = 0;
  if (!XDamageQueryExtension(display, &damage_event, &damage_error) ||
      !XTestQueryExtension(display, &xtest_event, &xtest_error, &major, &minor)) {
    std::fprintf(stderr, "the display lacks the DAMAGE or XTEST extension\n");
    return 1;
  }
  XSetErrorHandler(ignoreXError);
  const Window root = DefaultRootWindow(display);
  XSelectInput(display, root, SubstructureNotifyMask);
  const Damage damage = XDamageCreate(display, root, XDamageReportNonEmpty);
  const Atom net_wm_pid = XInternAtom(display, "_NET_WM_PID", False);

  // Round 0 warms the page and font caches and is not counted.
  std::vector<std::vector<Sample>> samples(programs.size());
  for (int round = 0; round <= rounds; ++round) {
    for (size_t p = 0; p < programs.size(); ++p) {
      const std::optional<Sample> sample = measure(display, damage, net_wm_pid, programs[p]);
      if (!sample) return 1;
      if (round > 0) samples[p].push_back(*sample);
      std::printf("round %2d  %-20s %8.2f ms  %7ld kB\n", round, baseName(programs[p]),
                  sample->milliseconds, sample->peak_kb);
      std::fflush(stdout);
      usleep(100000);  // let the window manager finish with the last window
    }
  }

  std::printf("\nmedian of %d interleaved rounds, exec to first painted frame:\n", rounds);
  std::vector<double> times(programs.size());
  std::vector<long> peaks(programs.size());
  for (size_t p = 0; p < programs.size(); ++p) {
    std::vector<double> ms;
    std::vector<long> kb;
    for (const Sample& s : samples[p]) {
      ms.push_back(s.milliseconds);
      kb.push_back(s.peak_kb);
    }
    times[p] = median(ms);
    peaks[p] = median(kb);
    std::printf("  %-20s %8.2f ms  peak RSS %7ld kB\n", baseName(programs[p]), times[p], peaks[p]);
  }
  for (size_t p = 1; p < programs.size(); ++p) {
    std::printf("%s / %s: time ratio %.3f, peak RSS difference %+.2f MB\n", baseName(programs[p]),
                baseName(programs[0]), times[p] / times[0],
                static_cast<double>(peaks[p] - peaks[0]) / 1024.0);
  }
  XDamageDestroy(display, damage);
  XCloseDisplay(display);
  return 0;
}
