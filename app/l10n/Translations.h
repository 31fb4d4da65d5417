#pragma once

#include "LanguageFlags.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QTranslator>

#include <memory>

// Puts the interface into a language: English is the source text, Russian comes from the compiled
// translation; every QML text is re-evaluated on the spot.
class Translations : public QObject {
    Q_OBJECT

public:
    explicit Translations(QQmlEngine* engine, QString translationBase = QStringLiteral(":/i18n/app"));
    ~Translations() override;

    void apply(LanguageFlags language);

private:
    QPointer<QQmlEngine> m_engine;
    QString m_translationBase;
    std::unique_ptr<QTranslator> m_translator;
};
