// SPDX-License-Identifier: GPL-3.0-or-later
// Starts a program and times, from the moment it is started, until its first top-level window is
// mapped and until that window first receives drawing (the first paint the user sees), as the X server
// reports them: a program's own clock would miss the time spent loading its libraries.
//   first_window [--hold SECONDS] -- program [arguments...]
// Prints "map_ms paint_ms" (-1 for a moment that never came), then ends the program with SIGTERM.
// Needs an X display of its own (xvfb-run), where nothing else opens windows meanwhile.

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double nowMs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

int ignoreXErrors(Display*, XErrorEvent*) { return 0; } // a window may be gone before we ask about it

} // namespace

int main(int argc, char** argv)
{
    double hold = 0;
    int first = 1;
    for (; first < argc; ++first) {
        if (!std::strcmp(argv[first], "--hold") && first + 1 < argc) hold = std::atof(argv[++first]);
        else if (!std::strcmp(argv[first], "--")) {
            ++first;
            break;
        } else break;
    }
    if (first >= argc) {
        std::fprintf(stderr, "usage: first_window [--hold SECONDS] -- program [arguments...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_window: no X display\n");
        return 2;
    }
    int damageEvent = 0, damageError = 0;
    if (!XDamageQueryExtension(display, &damageEvent, &damageError)) {
        std::fprintf(stderr, "first_window: the X server has no DAMAGE extension\n");
        return 2;
    }
    XSetErrorHandler(ignoreXErrors);
    const Window root = DefaultRootWindow(display);
    XSelectInput(display, root, SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[first], argv + first);
        std::perror("first_window: exec");
        _exit(127);
    }
    double mapped = -1, painted = -1;
    // Damage is watched from the window's creation, so a paint that follows the map at once is not
    // missed; a window without a background of its own (as toolkits make them) shows no damage before.
    std::set<Window> shown;
    const int fd = ConnectionNumber(display);
    while (painted < 0 && nowMs() - start < 20000) {
        if (!XPending(display)) {
            pollfd p{fd, POLLIN, 0};
            if (poll(&p, 1, 50) <= 0) {
                if (waitpid(child, nullptr, WNOHANG) == child) break;
                continue;
            }
        }
        XEvent e;
        XNextEvent(display, &e);
        const double t = nowMs() - start;
        if (e.type == CreateNotify && e.xcreatewindow.parent == root) {
            XDamageCreate(display, e.xcreatewindow.window, XDamageReportNonEmpty);
        } else if (e.type == MapNotify && e.xmap.event == root) {
            shown.insert(e.xmap.window);
            if (mapped < 0) mapped = t;
        } else if (e.type == damageEvent + XDamageNotify) {
            const auto& d = reinterpret_cast<const XDamageNotifyEvent&>(e);
            if (shown.count(d.drawable)) painted = t;
            XDamageSubtract(display, d.damage, None, None);
        }
    }
    std::printf("%.1f %.1f\n", mapped, painted);
    std::fflush(stdout);
    if (hold > 0) usleep(useconds_t(hold * 1e6));
    kill(child, SIGTERM);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {}
    XCloseDisplay(display);
    return painted < 0 ? 1 : 0;
}
