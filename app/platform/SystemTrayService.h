#pragma once

#include "TrayService.h"

#include <QSystemTrayIcon>

#include <memory>

class QMenu;

// The tray icon of the desktop, through QSystemTrayIcon. Needs a QApplication: the menu is a QMenu.
// The menu is never handed to QSystemTrayIcon, which would open it by itself on a right click; it opens
// only through popUpContextMenu(), so a right click shows it exactly once.
class SystemTrayService : public TrayService {
    Q_OBJECT

public:
    SystemTrayService();
    ~SystemTrayService() override;

    void setIcon(const QString& path) override;
    void setToolTip(const QString& text) override;
    void popUpContextMenu() override;
    bool showMessage(const QString& title, const QString& text) override;

    QSystemTrayIcon& icon() { return m_icon; }
    QMenu& menu() { return *m_menu; }

protected:
    void showContextMenu(const QList<TrayMenuItem>& items) override;

private:
    QSystemTrayIcon m_icon;
    std::unique_ptr<QMenu> m_menu;
};
