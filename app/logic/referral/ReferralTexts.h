#pragma once

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The texts of the referral screen built around the user's referral code.
class ReferralTexts : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static ReferralTexts* create(QQmlEngine*, QJSEngine*);

    // The invitation a user sends to friends, naming the product's web page; Russian in every interface
    // language, since that is who it is written for.
    static QString invitation(const QString& code, const QUrl& site);
    // Where the code works as a link parameter: the web site's and the web panel's domains, in the interface
    // language.
    static QString hint(const QString& code, const QUrl& site, const QUrl& panel);

    // The same with the product's own site and panel.
    Q_INVOKABLE QString invitation(const QString& code) const;
    Q_INVOKABLE QString hint(const QString& code) const;

private:
    ReferralTexts() = default;
};
