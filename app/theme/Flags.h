#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Country flags by two-letter code, in either letter case.
class Flags : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Flags* create(QQmlEngine*, QJSEngine*);

    // The image URL of the flag, or empty for a code without one, so nothing broken is ever drawn.
    Q_INVOKABLE static QString source(const QString& countryCode);

private:
    Flags() = default;
};
