#include "UrlLauncher.h"

#include "Log.h"

#include <QDesktopServices>
#include <QJSEngine>

#ifndef VEXIL_SITE_URL
#define VEXIL_SITE_URL "https://vexilvpn.app"
#endif
#ifndef VEXIL_CHANNEL_URL
#define VEXIL_CHANNEL_URL "https://channel.vexil.test/vexilvpn"
#endif
#ifndef VEXIL_SUPPORT_MAIL
#define VEXIL_SUPPORT_MAIL "support@vexil.test"
#endif

namespace {
bool systemOpen(const QUrl& url) { return QDesktopServices::openUrl(url); }
} // namespace

UrlLauncher::UrlLauncher()
    : m_opener(&systemOpen) {}

UrlLauncher& UrlLauncher::instance() {
    static UrlLauncher* launcher = new UrlLauncher; // for the life of the process
    return *launcher;
}

UrlLauncher* UrlLauncher::create(QQmlEngine*, QJSEngine*) {
    QJSEngine::setObjectOwnership(&instance(), QJSEngine::CppOwnership);
    return &instance();
}

bool UrlLauncher::isAllowed(const QUrl& url) {
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    // A bare address only: a query could fill in copies, a body or an attachment behind the user's back.
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty() && !url.hasQuery() && !url.hasFragment();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

QString UrlLauncher::siteUrl() { return QStringLiteral(VEXIL_SITE_URL); }
QString UrlLauncher::channelUrl() { return QStringLiteral(VEXIL_CHANNEL_URL); }
QString UrlLauncher::supportMail() { return QStringLiteral(VEXIL_SUPPORT_MAIL); }

QUrl UrlLauncher::mailUrl(const QString& address) {
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    // Decoded: a "?" or "%" is part of the address, never the start of a query or an escape.
    url.setPath(address.trimmed(), QUrl::DecodedMode);
    return url;
}

bool UrlLauncher::openMail(const QString& address) { return open(mailUrl(address)); }

bool UrlLauncher::openUrl(const QString& address) { return open(QUrl(address.trimmed(), QUrl::StrictMode)); }

bool UrlLauncher::open(const QUrl& url) {
    if (!isAllowed(url)) {
        Log::w(QStringLiteral("refused to open an address of scheme \"%1\"").arg(url.scheme()),
               QStringLiteral("UrlLauncher"));
        Q_EMIT refused(url.toString());
        return false;
    }
    return m_opener(url);
}

void UrlLauncher::setOpener(Opener opener) { m_opener = opener ? std::move(opener) : Opener(&systemOpen); }
