#include "WindowService.h"

#include "Log.h"
#include "ServiceLocator.h"

#include <QEvent>
#include <QJSEngine>
#include <QSystemTrayIcon>

WindowService::WindowService(QWindow* window)
    : m_window(window) {}

WindowService::~WindowService() {
    if (m_window)
        m_window->removeEventFilter(this);
}

WindowService* WindowService::create(QQmlEngine*, QJSEngine*) {
    auto* service = ServiceLocator::instance().find<WindowService>().get();
    if (!service) {
        qWarning("WindowService: no instance is registered; QML gets none");
        return nullptr;
    }
    QJSEngine::setObjectOwnership(service, QJSEngine::CppOwnership);
    return service;
}

void WindowService::ensureInitialized() {
    if (!m_window)
        throw std::runtime_error("WindowService: there is no main window");
    m_window->installEventFilter(this);
}

void WindowService::setPreventClose(bool prevent) {
    if (m_preventClose == prevent)
        return;
    m_preventClose = prevent;
    Q_EMIT preventCloseChanged();
}

void WindowService::show() {
    if (m_window)
        m_window->show();
}

void WindowService::hide() {
    if (!m_window)
        return;
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_window->hide();
        Log::d(QStringLiteral("hidden to the tray"), QStringLiteral("Window"));
    } else {
        m_window->showMinimized();
        Log::d(QStringLiteral("minimised: there is no tray to hide it in"), QStringLiteral("Window"));
    }
}

void WindowService::focus() {
    if (!m_window)
        return;
    m_window->raise();
    m_window->requestActivate();
}

void WindowService::restore() {
    if (m_window)
        m_window->showNormal();
}

void WindowService::bringToFront() {
    if (isMinimized())
        restore();
    show();
    focus();
}

bool WindowService::isMinimized() const { return m_window && (m_window->windowStates() & Qt::WindowMinimized); }

void WindowService::destroy() {
    if (m_window)
        m_window->deleteLater();
}

bool WindowService::eventFilter(QObject* watched, QEvent* event) {
    if (m_preventClose && watched == m_window && event->type() == QEvent::Close) {
        event->ignore();
        Q_EMIT windowClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
