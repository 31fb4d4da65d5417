#pragma once

#include <QRect>
#include <QString>

#include <optional>

typedef struct _XDisplay Display;
typedef unsigned long XID;

// Looks at the X server the way a user would: which top-level windows exist, where, and whether mapped.
class XProbe {
public:
    struct Window {
        XID id = 0;
        QString title;
        QRect geometry; // physical pixels, root coordinates
        bool viewable = false;
    };

    XProbe();
    ~XProbe();
    XProbe(const XProbe&) = delete;
    XProbe& operator=(const XProbe&) = delete;

    bool isOpen() const { return m_display != nullptr; }
    std::optional<Window> findWindow(const QString& title);
    // What a window manager sends when the user clicks the close box.
    void sendCloseRequest(XID window);
    // The colour of one pixel of a window, as 0xRRGGBB.
    std::optional<unsigned> pixel(XID window, int x, int y);
    bool hasSystemTray();

private:
    std::optional<Window> search(XID window, const QString& title);

    Display* m_display = nullptr;
};
