#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class ClipboardService;
class QQmlEngine;
class QJSEngine;

// The clipboard for the screens: Clipboard.copy(text) is true only when the clipboard took the text.
class Clipboard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static Clipboard& instance();
    static Clipboard* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE bool copy(const QString& text);

    // Tests put a fake here; null restores the system clipboard. The service must outlive its use.
    void setService(ClipboardService* service);

private:
    Clipboard();
    ClipboardService* m_service;
};
