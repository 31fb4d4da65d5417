#include "LocaleService.h"

#include "Launch.h"

#include <QLocale>

QString LocaleService::systemLanguage() {
    // QLocale reports current ISO codes, so old ones such as "iw" arrive as "he".
    return QLocale::languageToCode(QLocale::system().language());
}

LocaleService::LocaleService(std::shared_ptr<AppUseCases> useCases, SystemLanguage system)
    : m_useCases(std::move(useCases))
    , m_systemLanguage(std::move(system)) {}

QCoro::Task<> LocaleService::init() { co_await fetchLocalization(); }

QCoro::Task<> LocaleService::fetchLocalization() {
    QString code = m_useCases->fetchLocalizationUseCase->execute();
    if (code.isEmpty()) {
        const QString system = m_systemLanguage().toLower();
        LanguageFlags language = LanguageFlags::english;
        for (LanguageFlags candidate : Languages::all)
            if (languageCode(candidate).toLower() == system) {
                language = candidate;
                break;
            }
        launch(changeLocalization(language)); // stores the choice; nothing waits for it
        code = languageCode(language);
    }
    // An unknown stored code shows English but is kept as it is.
    select(code, languageForCode(code));
    co_return;
}

QCoro::Task<> LocaleService::changeLocalization(LanguageFlags language) {
    const QString code = languageCode(language);
    select(code, language);
    co_await m_useCases->updateLocalizationUseCase->execute(code);
}

void LocaleService::select(const QString& code, LanguageFlags language) {
    Action action(*this);
    assign(m_isLoadingLocale, true, &LocaleService::isLoadingLocaleChanged);
    assign(m_selectLocalization, code, &LocaleService::selectLocalizationChanged);
    assign(m_selectedLanguage, language, &LocaleService::selectedLanguageChanged);
    assign(m_isLoadingLocale, false, &LocaleService::isLoadingLocaleChanged);
}
