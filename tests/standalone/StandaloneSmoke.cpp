// Drives the standalone program for its smoke test: starts it, waits for its window, asks it to
// quit (the window's close request, as a window manager's close button sends it, or Ctrl+C)
// and checks that it ends by itself with status 0. Needs an X display but no window manager.
#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace
{
using Clock = std::chrono::steady_clock;

int ignoreXError (Display*, XErrorEvent*)
{
    return 0; // windows may vanish while the tree is walked
}

bool hasTitle (Display* display, Window window, const std::string& title)
{
    XTextProperty name {};
    if (XGetWMName (display, window, &name) == 0 || name.value == nullptr)
        return false;

    const std::string text (reinterpret_cast<const char*> (name.value), name.nitems);
    XFree (name.value);
    return text == title;
}

/** The process id the window's owner declares (_NET_WM_PID), or 0. */
long ownerPid (Display* display, Window window)
{
    const auto property = XInternAtom (display, "_NET_WM_PID", True);
    if (property == None)
        return 0;

    Atom type = None;
    int format = 0;
    unsigned long count = 0, remaining = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    if (XGetWindowProperty (display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &count, &remaining,
                            &data)
            == Success
        && data != nullptr)
    {
        if (format == 32 && count == 1)
            pid = *reinterpret_cast<long*> (data);
        XFree (data);
    }
    return pid;
}

bool isViewable (Display* display, Window window)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

/** The first viewable window below `parent` with the title, owned by the process, or 0. Several
    smoke tests may run side by side on one display, so the owner matters. */
Window findWindow (Display* display, Window parent, const std::string& title, pid_t owner)
{
    Window root = 0, ancestor = 0, *children = nullptr;
    unsigned int count = 0;
    if (XQueryTree (display, parent, &root, &ancestor, &children, &count) == 0)
        return 0;

    Window found = 0;
    for (unsigned int i = 0; i < count && found == 0; ++i)
        if (hasTitle (display, children[i], title) && ownerPid (display, children[i]) == (long) owner
            && isViewable (display, children[i]))
            found = children[i];

    for (unsigned int i = 0; i < count && found == 0; ++i)
        found = findWindow (display, children[i], title, owner);

    if (children != nullptr)
        XFree (children);
    return found;
}

void requestClose (Display* display, Window window, Atom protocols, Atom deleteWindow)
{
    XEvent event {};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = protocols;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long) deleteWindow;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent (display, window, False, NoEventMask, &event);
    XFlush (display);
}

/** Waits for the child to end; returns its wait status, or -1 after the time is up. */
int waitForExit (pid_t child, double seconds)
{
    const auto deadline = Clock::now() + std::chrono::duration<double> (seconds);
    while (Clock::now() < deadline)
    {
        int status = 0;
        if (waitpid (child, &status, WNOHANG) == child)
            return status;
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
    }
    return -1;
}

int fail (pid_t child, const char* why)
{
    std::fprintf (stderr, "FAIL: %s\n", why);
    if (child > 0)
    {
        kill (child, SIGKILL);
        waitpid (child, nullptr, 0);
    }
    return 1;
}
} // namespace

int main (int argc, char** argv)
{
    if (argc != 4 || (std::strcmp (argv[3], "close") != 0 && std::strcmp (argv[3], "interrupt") != 0))
    {
        std::fprintf (stderr, "usage: %s <program> <window title> close|interrupt\n", argv[0]);
        return 2;
    }
    const std::string title = argv[2];
    const bool viaWindow = std::strcmp (argv[3], "close") == 0;

    auto* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return fail (0, "no X display");
    XSetErrorHandler (ignoreXError);

    // A window manager creates these atoms; JUCE only looks them up, so they must exist before the
    // program starts. This connection stays open, so the server keeps them.
    const auto protocols = XInternAtom (display, "WM_PROTOCOLS", False);
    const auto deleteWindow = XInternAtom (display, "WM_DELETE_WINDOW", False);
    XSync (display, False);

    pid_t child = 0;
    char* childArgs[] = { argv[1], nullptr };
    if (posix_spawn (&child, argv[1], nullptr, nullptr, childArgs, environ) != 0)
        return fail (0, "could not start the program");

    Window window = 0;
    for (auto deadline = Clock::now() + std::chrono::seconds (30); window == 0 && Clock::now() < deadline;)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (100));
        if (waitpid (child, nullptr, WNOHANG) == child)
            return fail (0, "the program ended before it showed its window");
        window = findWindow (display, DefaultRootWindow (display), title, child);
    }
    if (window == 0)
        return fail (child, "no window with the expected title was shown");

    std::this_thread::sleep_for (std::chrono::seconds (1)); // its first timers and paints
    if (waitpid (child, nullptr, WNOHANG) == child)
        return fail (0, "the program ended on its own");

    // JUCE may replace the native window while it sets the window up, so look it up again.
    window = findWindow (display, DefaultRootWindow (display), title, child);
    if (window == 0)
        return fail (child, "the window disappeared");

    if (viaWindow)
        requestClose (display, window, protocols, deleteWindow);
    else
        kill (child, SIGINT);

    const auto status = waitForExit (child, 15.0);
    XCloseDisplay (display);

    if (status == -1)
        return fail (child, "still running 15 s after the request to quit");
    if (WIFSIGNALED (status))
        return fail (0, "ended by a signal");
    if (WEXITSTATUS (status) != 0)
        return fail (0, "ended with a non-zero status");

    std::printf ("PASS: window shown, quit on '%s' with status 0\n", argv[3]);
    return 0;
}
