/*
 * Holds the current language as a code and an enum value, and signals changes to both. init() runs
 * fetchLocalization(), which reads the stored code or matches the system's; both that path and
 * changeLocalization() publish through select().
 */
#pragma once

#include "AppUseCases.h"
#include "LanguageFlags.h"
#include "ObservableObject.h"

#include <QCoroTask>

#include <functional>
#include <memory>

// The interface language: restored from the preferences, or taken from the system on first run.
class LocaleService : public ObservableObject {
    Q_OBJECT
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY selectLocalizationChanged)
    Q_PROPERTY(Languages::LanguageFlags selectedLanguage READ selectedLanguage NOTIFY selectedLanguageChanged)
    Q_PROPERTY(bool isLoadingLocale READ isLoadingLocale NOTIFY isLoadingLocaleChanged)

public:
    // The system's language code (ISO 639, current form); replaceable for tests.
    using SystemLanguage = std::function<QString()>;
    static QString systemLanguage();

    // The use cases must not be null, and the localization ones must be set: they are called
    // unchecked.
    explicit LocaleService(std::shared_ptr<AppUseCases> useCases,
                           SystemLanguage system = &LocaleService::systemLanguage);

    const QString& selectLocalization() const { return m_selectLocalization; }
    LanguageFlags selectedLanguage() const { return m_selectedLanguage; }
    bool isLoadingLocale() const { return m_isLoadingLocale; }

    QCoro::Task<> init();
    QCoro::Task<> fetchLocalization();
    // Switches the language first and stores it afterwards, so observers need not wait for the
    // storing.
    QCoro::Task<> changeLocalization(LanguageFlags language);

Q_SIGNALS:
    void selectLocalizationChanged();
    void selectedLanguageChanged();
    void isLoadingLocaleChanged();

private:
    void select(const QString& code, LanguageFlags language);

    std::shared_ptr<AppUseCases> m_useCases;
    SystemLanguage m_systemLanguage;
    QString m_selectLocalization;
    LanguageFlags m_selectedLanguage = LanguageFlags::english;
    // Starts true and turns false at the end of the first select().
    bool m_isLoadingLocale = true;
};
