// key_latency.cpp -- how soon a key reaches the screen: sends Down and Up
// in turn to a window through the X server's test extension, as if typed,
// and times each until the window's contents change, as the X server's
// damage extension reports them.
//
//   key_latency WINDOW_ID [KEYS]    prints the median, 90th percentile
//                                   and worst, in milliseconds
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <poll.h>
#include <vector>

static double now_ms()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// Waits up to ms for the window's damage; 1 when it came.
static int wait_damage(Display *d, int damage_event, int ms)
{
    double until = now_ms() + ms;
    for (;;)
    {
        while (XPending(d))
        {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == damage_event + XDamageNotify)
            {
                return 1;
            }
        }
        int left = (int)(until - now_ms());
        if (left <= 0)
        {
            return 0;
        }
        struct pollfd p = {ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, left);
    }
}

int main(int argc, char **argv)
{
    if (argc < 2)
    {
        fprintf(stderr, "usage: key_latency WINDOW_ID [KEYS]\n");
        return 2;
    }
    Window w = (Window)strtoul(argv[1], nullptr, 0);
    int keys = argc > 2 ? atoi(argv[2]) : 100;
    Display *d = XOpenDisplay(nullptr);
    int damage_event, damage_error, xtest_event, xtest_error, major, minor;
    if (!d || !XDamageQueryExtension(d, &damage_event, &damage_error) ||
        !XTestQueryExtension(d, &xtest_event, &xtest_error, &major, &minor))
    {
        fprintf(stderr, "key_latency: no display with damage and test\n");
        return 1;
    }
    Damage damage = XDamageCreate(d, w, XDamageReportNonEmpty);
    XSetInputFocus(d, w, RevertToParent, CurrentTime);
    KeyCode codes[2] = {XKeysymToKeycode(d, XK_Down),
                        XKeysymToKeycode(d, XK_Up)};
    std::vector<double> times;
    int lost = 0;
    for (int i = 0; i < keys; i++)
    {
        // Let the last change settle, then start from no damage.
        wait_damage(d, damage_event, 150);
        XDamageSubtract(d, damage, None, None);
        XSync(d, False);
        while (XPending(d))
        {
            XEvent e;
            XNextEvent(d, &e);
        }
        double sent = now_ms();
        XTestFakeKeyEvent(d, codes[i & 1], True, CurrentTime);
        XTestFakeKeyEvent(d, codes[i & 1], False, CurrentTime);
        XFlush(d);
        if (wait_damage(d, damage_event, 1000))
        {
            times.push_back(now_ms() - sent);
        }
        else
        {
            lost++;
        }
    }
    if (times.empty())
    {
        printf("no key reached the screen\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    auto at = [&](double q) {
        return times[std::min(times.size() - 1,
                              (size_t)(q * (double)times.size()))];
    };
    printf("key to screen over %zu keys: median %.1f ms, 90th percentile "
           "%.1f ms, worst %.1f ms",
           times.size(), at(0.5), at(0.9), times.back());
    if (lost)
    {
        printf(" (%d keys changed nothing)", lost);
    }
    printf("\n");
    XDamageDestroy(d, damage);
    XCloseDisplay(d);
    return 0;
}
