#include "Translations.h"

#include "Log.h"

#include <QCoreApplication>

Translations::Translations(QQmlEngine* engine, QString translationBase)
    : m_engine(engine)
    , m_translationBase(std::move(translationBase)) {}

Translations::~Translations() {
    if (m_translator)
        QCoreApplication::removeTranslator(m_translator.get());
}

void Translations::apply(LanguageFlags language) {
    if (m_translator) {
        QCoreApplication::removeTranslator(m_translator.get());
        m_translator.reset();
    }
    if (language == LanguageFlags::russia) {
        auto translator = std::make_unique<QTranslator>();
        if (translator->load(m_translationBase + QStringLiteral("_ru.qm"))) {
            QCoreApplication::installTranslator(translator.get());
            m_translator = std::move(translator);
        } else {
            Log::w(QStringLiteral("the Russian translation is missing; showing English"), QStringLiteral("L10n"));
        }
    }
    if (m_engine) {
        m_engine->setUiLanguage(languageCode(language).toLower());
        m_engine->retranslate();
    }
}
