#pragma once

#include "TrayService.h"

#include <QStringList>

// Records what the application draws into the tray. Tests fire the tray's events by emitting its signals.
class FakeTrayService : public TrayService {
public:
    void setIcon(const QString& path) override { icon = path; }
    void setToolTip(const QString& text) override { toolTip = text; }
    void popUpContextMenu() override { ++popUps; }

    QString statusLine() const { return menu.value(0).label; }

    QString icon;
    QString toolTip;
    QList<TrayMenuItem> menu;
    // The first line of every menu set, in order.
    QStringList statusLines;
    int popUps = 0;

protected:
    void showContextMenu(const QList<TrayMenuItem>& items) override {
        menu = items;
        statusLines << statusLine();
    }
};
