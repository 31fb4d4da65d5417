/*
 * Builds the referral screen's two texts from a code and the product's addresses. The static
 * versions take the addresses as arguments; the QML versions fill in the product's own and call
 * them.
 */
#include "ReferralTexts.h"

#include "AppInfo.h"
#include "UrlLauncher.h"

#include <QJSEngine>

ReferralTexts* ReferralTexts::create(QQmlEngine*, QJSEngine*) {
    static auto* texts = new ReferralTexts; // for the life of the process
    // Each call returns the same object, so the QML engine must not take ownership and delete it.
    QJSEngine::setObjectOwnership(texts, QJSEngine::CppOwnership);
    return texts;
}

QString ReferralTexts::invitation(const QString& code, const QUrl& site) {
    // Each value is put into its own line before joining, so a "%1" inside the address or the code
    // is not replaced. The empty strings become blank lines.
    const QStringList lines = {
        QStringLiteral("Привет!"),
        QString(),
        QStringLiteral("У VexilVPN есть версии для разных платформ, поэтому можно выбрать удобный вариант для "
                       "себя: %1!")
            .arg(site.toString()),
        QString(),
        QStringLiteral("При регистрации, пожалуйста, укажи мой код в поле «Реферальный код»:"),
        QStringLiteral("`%1`.").arg(code),
    };
    return lines.join(QLatin1Char('\n'));
}

QString ReferralTexts::hint(const QString& code, const QUrl& site, const QUrl& panel) {
    // One pass over the placeholders: a code holding "%2" stays as it is.
    return tr("You can add your parameter ref=%1 or line=%1 to any public page of %2 or %3.")
        .arg(code, site.host(), panel.host());
}

QString ReferralTexts::invitation(const QString& code) const { return invitation(code, QUrl(UrlLauncher::siteUrl())); }

QString ReferralTexts::hint(const QString& code) const {
    return hint(code, QUrl(UrlLauncher::siteUrl()), AppInfo::webPanelUrl());
}
