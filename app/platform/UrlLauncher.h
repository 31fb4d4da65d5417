#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// Opens addresses outside the program: web pages in the system browser, mail addresses in the mail program.
// Only http, https and mailto addresses are ever handed on; anything else could start a program.
class UrlLauncher : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Opener = std::function<bool(const QUrl&)>;

    static UrlLauncher& instance();
    static UrlLauncher* create(QQmlEngine*, QJSEngine*);

    static bool isAllowed(const QUrl& url);
    // The product's web site, its Telegram channel and the support mail address: build settings.
    Q_INVOKABLE static QString siteUrl();
    Q_INVOKABLE static QString channelUrl();
    Q_INVOKABLE static QString supportMail();
    // A "mailto:" address for a mail address; nothing in it can add headers or a body to the message.
    static QUrl mailUrl(const QString& address);

    // False for an address that is not allowed or that the system could not open.
    Q_INVOKABLE bool openUrl(const QString& address);
    bool open(const QUrl& url);
    // Opens a new message to the address in the mail program.
    Q_INVOKABLE bool openMail(const QString& address);

    // Tests put a recording opener here; an empty one restores the system's.
    void setOpener(Opener opener);

Q_SIGNALS:
    void refused(const QString& address);

private:
    UrlLauncher();
    Opener m_opener;
};
