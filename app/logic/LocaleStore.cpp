#include "LocaleStore.h"

#include "Launch.h"
#include "LocaleService.h"
#include "ServiceLocator.h"

LocaleStore::LocaleStore(QObject* parent)
    : LocaleStore(ServiceLocator::instance().find<LocaleService>(), parent) {}

LocaleStore::LocaleStore(std::shared_ptr<LocaleService> service, QObject* parent)
    : QObject(parent)
    , m_service(std::move(service)) {
    if (!m_service) {
        // Created by QML where no service is registered (a test, a preview): it shows the defaults.
        qWarning("LocaleStore: no LocaleService is registered; showing the default language");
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
bool LocaleStore::isLoadingLocale() const { return m_service && m_service->isLoadingLocale(); }

void LocaleStore::changeLocalization(LanguageFlags language) {
    if (m_service)
        launch(m_service->changeLocalization(language));
}

QString LocaleStore::toString() const {
    return QStringLiteral("selectedLanguage: %1,\nselectLocalization: %2,\nisLoadingLocale: %3")
        .arg(::toString(selectedLanguage()), selectLocalization(),
             isLoadingLocale() ? QStringLiteral("true") : QStringLiteral("false"));
}
