// close_window.cpp -- asks an X11 window to close, as a window manager's
// close button does: the WM_DELETE_WINDOW message of WM_PROTOCOLS.
//
//   close_window WINDOW_ID
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: close_window WINDOW_ID\n");
        return 2;
    }
    Display *d = XOpenDisplay(nullptr);
    if (!d)
    {
        fprintf(stderr, "close_window: no display\n");
        return 1;
    }
    Window w = (Window)strtoul(argv[1], nullptr, 0);
    XEvent e = {};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(d, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(d, w, False, NoEventMask, &e);
    XFlush(d);
    XCloseDisplay(d);
    return 0;
}
