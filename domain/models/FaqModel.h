#pragma once

#include "Record.h"

// One question of the FAQ with its translations by language key ("EN", "RU"); `question` and `answer` are the
// texts shown when there is no translation for the interface language.
struct FaqModel {
    qint64 id = 0;
    QString created;
    QString updated;
    qint64 priority = 0;
    QMap<QString, QString> questionTranslations;
    QMap<QString, QString> answerTranslations;
    QString question;
    QString answer;

    bool operator==(const FaqModel&) const = default;
};

template <> struct RecordTraits<FaqModel> {
    static constexpr const char* name = "FaqModel";
    static constexpr auto fields = std::make_tuple(
        field("id", &FaqModel::id), field("created", &FaqModel::created), field("updated", &FaqModel::updated),
        field("priority", &FaqModel::priority), field("questionTranslations", &FaqModel::questionTranslations),
        field("answerTranslations", &FaqModel::answerTranslations), field("question", &FaqModel::question),
        field("answer", &FaqModel::answer));
};
