#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// What the about page tells of the program: its version from the package information and the publisher's
// legal details, both fixed when the program is built.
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

private:
    AppInfo() = default;
};
