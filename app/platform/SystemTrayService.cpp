#include "SystemTrayService.h"

#include "Log.h"

#include <QCursor>
#include <QIcon>
#include <QMenu>

namespace {
const QString tag = QStringLiteral("Tray");
}

SystemTrayService::SystemTrayService()
    : m_menu(std::make_unique<QMenu>()) {
    // Without a tray the icon waits and appears once a tray does; the window is minimised instead of hidden.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        Log::w(QStringLiteral("this desktop has no system tray: the tray icon is not shown"), tag);
    connect(&m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
        case QSystemTrayIcon::Trigger:
            Q_EMIT leftButtonPressed();
            break;
        case QSystemTrayIcon::Context:
            Q_EMIT rightButtonPressed();
            break;
        default: // a double click also arrives as its first click; the middle button means nothing
            break;
        }
    });
}

SystemTrayService::~SystemTrayService() = default;

void SystemTrayService::setIcon(const QString& path) {
    m_icon.setIcon(QIcon(path));
    m_icon.show();
}

void SystemTrayService::setToolTip(const QString& text) { m_icon.setToolTip(text); }

void SystemTrayService::popUpContextMenu() {
    if (!m_menu->isEmpty())
        m_menu->popup(QCursor::pos());
}

bool SystemTrayService::showMessage(const QString& title, const QString& text) {
    // An icon that is not in a tray has nowhere to show it.
    if (!QSystemTrayIcon::isSystemTrayAvailable() || !m_icon.isVisible() || !QSystemTrayIcon::supportsMessages())
        return false;
    m_icon.showMessage(title, text, QSystemTrayIcon::Information);
    return true;
}

void SystemTrayService::showContextMenu(const QList<TrayMenuItem>& items) {
    m_menu->clear();
    for (const auto& item : items) {
        const bool separator = item.kind == TrayMenuItem::Kind::separator;
        QAction* action = separator ? m_menu->addSeparator() : m_menu->addAction(item.label);
        action->setEnabled(item.enabled);
        if (!separator)
            connect(action, &QAction::triggered, this, [this, id = item.id] { Q_EMIT menuItemClicked(id); });
    }
}
