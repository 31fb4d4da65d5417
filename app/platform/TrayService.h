#pragma once

#include <QList>
#include <QObject>
#include <QString>

// One entry of the tray icon's context menu. The id is given by the tray service each time a menu is set.
struct TrayMenuItem {
    enum class Kind { normal, separator };

    Kind kind = Kind::normal;
    QString key;
    QString label;
    bool enabled = false;
    int id = 0;

    bool operator==(const TrayMenuItem&) const = default;
};

// The system tray icon: its picture, tooltip and context menu, and what the user does with it.
// SystemTrayService is the real one; tests use a fake.
class TrayService : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // A resource path such as ":/assets/icons/tray_icon_connected.ico".
    virtual void setIcon(const QString& path) = 0;
    virtual void setToolTip(const QString& text) = 0;
    // Gives every item a fresh id, never used before by this service, and makes the list the context menu.
    // Returns the items with their ids; a click reports the id.
    QList<TrayMenuItem> setContextMenu(QList<TrayMenuItem> items);
    virtual void popUpContextMenu() = 0;
    // A message beside the icon (a toast on Windows). False when this tray cannot show one now.
    virtual bool showMessage(const QString& title, const QString& text) {
        Q_UNUSED(title);
        Q_UNUSED(text);
        return false;
    }

Q_SIGNALS:
    void leftButtonPressed();
    void rightButtonPressed();
    void buttonReleased();
    void menuItemClicked(int id);

protected:
    virtual void showContextMenu(const QList<TrayMenuItem>& items) = 0;

private:
    int m_lastId = 0;
};
