#include "WindowService.h"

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
    auto* service = ServiceLocator::instance().get<WindowService>().get();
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
    emit preventCloseChanged();
}

void WindowService::show() {
    if (m_window)
        m_window->show();
}

void WindowService::hide() {
    if (!m_window)
        return;
    if (QSystemTrayIcon::isSystemTrayAvailable())
        m_window->hide();
    else
        m_window->showMinimized();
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

void WindowService::destroy() {
    if (m_window)
        m_window->deleteLater();
}

bool WindowService::eventFilter(QObject* watched, QEvent* event) {
    if (m_preventClose && watched == m_window && event->type() == QEvent::Close) {
        event->ignore();
        emit windowClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
