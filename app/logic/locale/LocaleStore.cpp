/*
 * Exposes LocaleService to QML by forwarding its getters and change signals, holding no language
 * state of its own. Without a service the getters return defaults and changes are ignored.
 */
#include "LocaleStore.h"

#include "Launch.h"
#include "LocaleService.h"
#include "ServiceLocator.h"

#include <QVariantMap>

LocaleStore::LocaleStore(QObject* parent)
    : LocaleStore(ServiceLocator::instance().find<LocaleService>(), parent) {}

LocaleStore::LocaleStore(std::shared_ptr<LocaleService> service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service)) {
    if (!m_service) {
        // Created by QML where no service is registered (a test, a preview): it shows the defaults.
        qWarning("LocaleStore: no LocaleService is registered; showing the default language");
        // There is nothing to connect to; the getters below check for the missing service
        // themselves.
        return;
    }
    connect(m_service.get(), &LocaleService::selectLocalizationChanged, this, &LocaleStore::selectLocalizationChanged);
    connect(m_service.get(), &LocaleService::selectedLanguageChanged, this, &LocaleStore::selectedLanguageChanged);
    connect(m_service.get(), &LocaleService::isLoadingLocaleChanged, this, &LocaleStore::isLoadingLocaleChanged);
}

QString LocaleStore::selectLocalization() const { return m_service ? m_service->selectLocalization() : QString(); }
LanguageFlags LocaleStore::selectedLanguage() const {
    return m_service ? m_service->selectedLanguage() : LanguageFlags::english;
}
// False without a service, although the service itself starts as loading: nothing would ever end
// that wait.
bool LocaleStore::isLoadingLocale() const { return m_service && m_service->isLoadingLocale(); }

QVariantList LocaleStore::languages() const {
    QVariantList rows;
    // The "selected" flag is worked out while the list is built, so a list fetched before a
    // language change keeps the old mark.
    for (LanguageFlags language : Languages::all)
        rows << QVariantMap{{QStringLiteral("language"), int(language)},
                            {QStringLiteral("name"), fetchName(language)},
                            {QStringLiteral("code"), ::languageCode(language)},
                            {QStringLiteral("flag"), flagSource(language)},
                            {QStringLiteral("selected"), language == selectedLanguage()}};
    return rows;
}

QString LocaleStore::flagSource(LanguageFlags language) const {
    return QStringLiteral("assets/languages_flags/%1_pc.svg").arg(countryCode(language).toLower());
}

void LocaleStore::changeLocalization(LanguageFlags language) {
    // Started without waiting, since this function is no coroutine and QML gets no result.
    if (m_service)
        launch(m_service->changeLocalization(language));
}

QString LocaleStore::toString() const {
    // The leading "::" is needed because this member hides the free toString. Passing all three
    // texts to one arg() call keeps a "%" inside them from being taken as a placeholder.
    return QStringLiteral("selectedLanguage: %1,\nselectLocalization: %2,\nisLoadingLocale: %3")
        .arg(::toString(selectedLanguage()), selectLocalization(),
             isLoadingLocale() ? QStringLiteral("true") : QStringLiteral("false"));
}
