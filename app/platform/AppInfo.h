#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the about page tells of the program: its version from the package information and the publisher's
// legal details, both fixed when the program is built; and the web panel the backend's icon paths point into.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QString publisherName READ publisherName CONSTANT)
    Q_PROPERTY(QString registrationNumber READ registrationNumber CONSTANT)

public:
    static AppInfo* create(QQmlEngine*, QJSEngine*);

    // The application's version as the host registered it; empty until it has.
    QString version() const;
    QString publisherName() const;
    QString registrationNumber() const;

    // The web panel's address: a build constant, replaced by VEXIL_WEB_PANEL_URL in the develop flavour.
    static QUrl webPanelUrl();
    // The panel's address followed by `path` (an icon path of a backend record) as an http(s) URL; the empty
    // text for an empty path, and for anything that would leave the panel (another host, another scheme).
    Q_INVOKABLE static QString panelAsset(const QString& path);

private:
    AppInfo() = default;
};
