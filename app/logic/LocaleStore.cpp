#include "LocaleStore.h"

#include "Launch.h"
#include "LocaleService.h"
#include "ServiceLocator.h"

LocaleStore::LocaleStore(QObject* parent)
    : LocaleStore(ServiceLocator::instance().get<LocaleService>(), parent) {}

LocaleStore::LocaleStore(std::shared_ptr<LocaleService> service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service)) {
    connect(m_service.get(), &LocaleService::selectLocalizationChanged, this, &LocaleStore::selectLocalizationChanged);
    connect(m_service.get(), &LocaleService::selectedLanguageChanged, this, &LocaleStore::selectedLanguageChanged);
    connect(m_service.get(), &LocaleService::isLoadingLocaleChanged, this, &LocaleStore::isLoadingLocaleChanged);
}

QString LocaleStore::selectLocalization() const { return m_service->selectLocalization(); }
LanguageFlags LocaleStore::selectedLanguage() const { return m_service->selectedLanguage(); }
bool LocaleStore::isLoadingLocale() const { return m_service->isLoadingLocale(); }

void LocaleStore::changeLocalization(LanguageFlags language) { launch(m_service->changeLocalization(language)); }

QString LocaleStore::toString() const {
    return QStringLiteral("selectedLanguage: %1,\nselectLocalization: %2,\nisLoadingLocale: %3")
        .arg(::toString(selectedLanguage()), selectLocalization(),
             isLoadingLocale() ? QStringLiteral("true") : QStringLiteral("false"));
}
