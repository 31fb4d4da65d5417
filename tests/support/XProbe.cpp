#include "XProbe.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <unistd.h>

namespace {
int ignoreErrors(Display*, XErrorEvent*) { return 0; } // windows may vanish while we look
} // namespace

XProbe::XProbe() {
    // An X server that has just lost its last client resets and refuses connections for a moment.
    for (int attempt = 0; attempt < 50 && !m_display; ++attempt) {
        m_display = XOpenDisplay(nullptr);
        if (!m_display)
            usleep(100'000);
    }
    XSetErrorHandler(ignoreErrors);
}

XProbe::~XProbe() {
    if (m_display)
        XCloseDisplay(m_display);
}

std::optional<XProbe::Window> XProbe::findWindow(const QString& title) {
    XSync(m_display, False);
    return search(DefaultRootWindow(m_display), title);
}

std::optional<XProbe::Window> XProbe::search(XID window, const QString& title) {
    char* name = nullptr;
    if (XFetchName(m_display, window, &name) && name) {
        const QString windowTitle = QString::fromUtf8(name);
        XFree(name);
        XWindowAttributes attributes;
        if (windowTitle == title && XGetWindowAttributes(m_display, window, &attributes)) {
            int x = 0, y = 0;
            ::Window child;
            XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
            return Window{window, windowTitle, QRect(x, y, attributes.width, attributes.height),
                          attributes.map_state == IsViewable};
        }
    }
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
        return std::nullopt;
    // Other windows of the program may carry its title too (the tray icon's): a viewable one wins.
    std::optional<Window> found;
    for (unsigned i = 0; i < count && !(found && found->viewable); ++i)
        if (auto candidate = search(children[i], title); candidate && (!found || candidate->viewable))
            found = candidate;
    if (children)
        XFree(children);
    return found;
}

void XProbe::sendCloseRequest(XID window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    XFlush(m_display);
}

std::optional<unsigned> XProbe::pixel(XID window, int x, int y) {
    XImage* image = XGetImage(m_display, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image)
        return std::nullopt;
    const unsigned long value = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return static_cast<unsigned>(value & 0xFFFFFF);
}

bool XProbe::hasSystemTray() {
    const Atom selection = XInternAtom(m_display, "_NET_SYSTEM_TRAY_S0", False);
    return XGetSelectionOwner(m_display, selection) != None;
}
