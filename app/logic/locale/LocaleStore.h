#pragma once

#include "LanguageFlags.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

class LocaleService;

// The language as screens see it: a view over LocaleService, so every instance shows the same state.
class LocaleStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString selectLocalization READ selectLocalization NOTIFY selectLocalizationChanged)
    Q_PROPERTY(Languages::LanguageFlags selectedLanguage READ selectedLanguage NOTIFY selectedLanguageChanged)
    Q_PROPERTY(bool isLoadingLocale READ isLoadingLocale NOTIFY isLoadingLocaleChanged)
    // The language screen's rows, in its order: "language" (the value as a number), "name", "code", "flag" (the
    // picture's asset path) and "selected".
    Q_PROPERTY(QVariantList languages READ languages NOTIFY selectedLanguageChanged)

public:
    // Over the registry's LocaleService.
    explicit LocaleStore(QObject* parent = nullptr);
    explicit LocaleStore(std::shared_ptr<LocaleService> service, QObject* parent = nullptr);

    QString selectLocalization() const;
    LanguageFlags selectedLanguage() const;
    bool isLoadingLocale() const;
    QVariantList languages() const;

    Q_INVOKABLE void changeLocalization(Languages::LanguageFlags language);
    Q_INVOKABLE QString languageName(Languages::LanguageFlags language) const { return fetchName(language); }
    // The code shown beside the language ("RU", "EN") and the picture of its flag.
    Q_INVOKABLE QString languageCode(Languages::LanguageFlags language) const { return ::languageCode(language); }
    Q_INVOKABLE QString flagSource(Languages::LanguageFlags language) const;
    QString toString() const;

Q_SIGNALS:
    void selectLocalizationChanged();
    void selectedLanguageChanged();
    void isLoadingLocaleChanged();

private:
    std::shared_ptr<LocaleService> m_service;
};
