#include "HostWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSystemTrayIcon>

HostWindow::HostWindow() {
    setTitle(QStringLiteral("VexilVPN"));
    setFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
             Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Logical pixels: Qt multiplies by the scale of the screen that holds the origin.
    if (QScreen* screen = QGuiApplication::screenAt(origin))
        setScreen(screen);
    setGeometry(QRect(origin, size));
    setMinimumSize(size);
    setMaximumSize(size);
    // The caption colour, so that nothing white flashes before the first scene is drawn.
    setColor(QColor(42, 43, 71));
    connect(this, &QQuickView::statusChanged, this, &HostWindow::showWhenRootIsReady);
}

void HostWindow::showWhenRootIsReady(QQuickView::Status status) {
    // The application sets its root as the last step of its start-up; the frame drawn right after is
    // the first one. A start-up that fails never gets here, so its window is never seen.
    if (status != QQuickView::Ready || !rootObject() || m_shownOnce)
        return;
    m_shownOnce = true;
    show();
}

bool HostWindow::event(QEvent* event) {
    if (event->type() == QEvent::Close) {
        // The close box never ends the process. Without a tray to come back from, minimise instead.
        event->ignore();
        if (QSystemTrayIcon::isSystemTrayAvailable())
            hide();
        else
            showMinimized();
        return true;
    }
    return QQuickView::event(event);
}
