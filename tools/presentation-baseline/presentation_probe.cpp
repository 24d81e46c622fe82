// Watches a program's window from outside, through the X server, for the
// presentation figures:
//
//   presentation-probe first-frame PROGRAM [ARG...]
//     starts PROGRAM and prints the milliseconds from its start to the first
//     picture in its window with a pixel that is not black, its process id
//     and its window; the program keeps running.
//   presentation-probe keys PID XSERVER-PID COUNT KEYSYM...
//     presses COUNT keys (the KEYSYMs in turn) into the window of process
//     PID, each when the window has shown the last, and prints the median
//     time from a key to the window's next change, and the processor time
//     PID and the X server used per key.
//
// A change of the window is a DAMAGE extension report: whatever draws into
// the window (shared-memory images, OpenGL, plain requests) reports one.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "presentation-probe: %s\n", what);
  std::exit(1);
}

// Processor time of every thread of a process so far, in nanoseconds.
double CpuNs(long pid) {
  double total = 0;
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream stat(task.path() / "schedstat");
    double ns = 0;
    if (stat >> ns) total += ns;
  }
  return total;
}

long WindowPid(Display* display, Window window) {
  static const Atom kPid = XInternAtom(display, "_NET_WM_PID", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  long pid = -1;
  if (XGetWindowProperty(display, window, kPid, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr && count == 1)
    pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
  if (data != nullptr) XFree(data);
  return pid;
}

// The viewable top-level window of a process, or 0.
Window FindWindow(Display* display, long pid) {
  Window root, parent, *children = nullptr, found = 0;
  unsigned count = 0;
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        WindowPid(display, children[i]) == pid)
      found = children[i];
  }
  if (children != nullptr) XFree(children);
  return found;
}

bool ShowsSomething(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  bool something = false;
  for (int y = 0; y < image->height && !something; y += 2)
    for (int x = 0; x < image->width && !something; x += 2) something = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
  XDestroyImage(image);
  return something;
}

// Waits up to `ms` for a damage report on the window; false when none came.
bool WaitDamage(Display* display, int damageEvent, double ms) {
  const auto start = Clock::now();
  for (;;) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == damageEvent + XDamageNotify) {
        XDamageSubtract(display, reinterpret_cast<XDamageNotifyEvent&>(event).damage, None, None);
        return true;
      }
    }
    const double left = ms - MsSince(start);
    if (left <= 0) return false;
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, std::max(1, static_cast<int>(left)));
  }
}

int FirstFrame(Display* display, char** command) {
  int damageEvent, damageError;
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) Fail("the X server has no DAMAGE extension");
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  const auto start = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    // Its output must not hold the probe's own open for whoever reads it.
    const int null = open("/dev/null", O_RDWR);
    dup2(null, STDOUT_FILENO);
    dup2(null, STDERR_FILENO);
    execvp(command[0], command);
    _exit(127);
  }
  // The window is looked for again each time round: SDL may replace the
  // first window it makes before it draws anything.
  Window window = 0;
  for (;;) {
    if (MsSince(start) > 20000) Fail("no picture within 20 s");
    const Window now = FindWindow(display, pid);
    if (now != 0 && now != window) {
      window = now;
      XDamageCreate(display, window, XDamageReportNonEmpty);
      XSync(display, False);
    }
    if (window != 0 && ShowsSomething(display, window)) break;
    WaitDamage(display, damageEvent, 5);
  }
  std::printf("first_frame_ms=%.1f pid=%ld window=0x%lx\n", MsSince(start), static_cast<long>(pid), window);
  return 0;
}

int Keys(Display* display, long pid, long xserverPid, int count, char** keysyms, int keysymCount) {
  int damageEvent, damageError, xtest[4];
  if (!XDamageQueryExtension(display, &damageEvent, &damageError)) Fail("the X server has no DAMAGE extension");
  if (!XTestQueryExtension(display, &xtest[0], &xtest[1], &xtest[2], &xtest[3])) Fail("no XTEST extension");
  const Window window = FindWindow(display, pid);
  if (window == 0) Fail("the process has no window");
  std::vector<KeyCode> codes;
  for (int i = 0; i < keysymCount; ++i) {
    const KeySym sym = XStringToKeysym(keysyms[i]);
    if (sym == NoSymbol) Fail("unknown key name");
    codes.push_back(XKeysymToKeycode(display, sym));
  }
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  const Damage damage = XDamageCreate(display, window, XDamageReportNonEmpty);
  XSync(display, False);
  WaitDamage(display, damageEvent, 300);  // whatever was pending
  std::vector<double> latencies;
  int missed = 0;
  const double cpuBefore = CpuNs(pid), serverBefore = CpuNs(xserverPid);
  for (int i = 0; i < count; ++i) {
    XDamageSubtract(display, damage, None, None);
    XSync(display, False);
    const KeyCode code = codes[static_cast<std::size_t>(i) % codes.size()];
    const auto pressed = Clock::now();
    XTestFakeKeyEvent(display, code, True, CurrentTime);
    XTestFakeKeyEvent(display, code, False, CurrentTime);
    XFlush(display);
    if (WaitDamage(display, damageEvent, 1000))
      latencies.push_back(MsSince(pressed));
    else
      ++missed;
    // Let the picture settle: more drawing for the same key comes now.
    while (WaitDamage(display, damageEvent, 5)) {
    }
  }
  const double cpu = (CpuNs(pid) - cpuBefore) / 1e6 / count;
  const double server = (CpuNs(xserverPid) - serverBefore) / 1e6 / count;
  std::sort(latencies.begin(), latencies.end());
  const double median = latencies.empty() ? -1 : latencies[latencies.size() / 2];
  std::printf("keys=%d missed=%d latency_median_ms=%.2f cpu_ms_per_key=%.3f xserver_cpu_ms_per_key=%.3f\n", count,
              missed, median, cpu, server);
  return 0;
}

}  // namespace

// Windows come and go while the probe looks at them (SDL may replace the
// first window it makes): a request on one that went is no failure.
int IgnoreGoneWindows(Display*, XErrorEvent* error) {
  if (error->error_code != BadWindow && error->error_code != BadDrawable && error->error_code != BadMatch)
    Fail("an X request failed");
  return 0;
}

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) Fail("cannot open the display");
  XSetErrorHandler(IgnoreGoneWindows);
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "first-frame" && argc > 2) return FirstFrame(display, argv + 2);
  if (mode == "keys" && argc > 5)
    return Keys(display, std::atol(argv[2]), std::atol(argv[3]), std::atoi(argv[4]), argv + 5, argc - 5);
  std::fprintf(stderr,
               "usage: presentation-probe first-frame PROGRAM [ARG...]\n"
               "       presentation-probe keys PID XSERVER-PID COUNT KEYSYM...\n");
  return 2;
}
