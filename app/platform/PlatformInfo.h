#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The platform constants as views see them ("desktop"/"phone", "windows"/"linux").
class PlatformInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString formFactor READ formFactor CONSTANT)
    Q_PROPERTY(QString os READ os CONSTANT)

public:
    static PlatformInfo* create(QQmlEngine*, QJSEngine*);

    QString formFactor() const;
    QString os() const;

private:
    PlatformInfo() = default;
};
