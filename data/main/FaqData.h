#pragma once

#include "FaqModel.h"
#include "Record.h"

// One FAQ entry as the backend sends it; "question" and "answer" come in the request's language.
struct FaqData {
    qint64 id = 0;
    QString created;
    QString updated;
    qint64 priority = 0;
    QString answer;
    QString answerEN;
    QString answerRU;
    QString question;
    QString questionEN;
    QString questionRU;

    bool operator==(const FaqData&) const = default;
};

template <> struct RecordTraits<FaqData> {
    static constexpr const char* name = "FaqData";
    static constexpr auto fields = std::make_tuple(
        field("_id", "id", &FaqData::id), field("_created", "created", &FaqData::created),
        field("_updated", "updated", &FaqData::updated), field("priority", "priority", &FaqData::priority),
        field("answer", "answer", &FaqData::answer), field("answer_en", "answerEN", &FaqData::answerEN),
        field("answer_ru", "answerRU", &FaqData::answerRU), field("question", "question", &FaqData::question),
        field("question_en", "questionEN", &FaqData::questionEN),
        field("question_ru", "questionRU", &FaqData::questionRU));
};

struct FaqDataMapper {
    // A translation left empty falls back to the plain text.
    static FaqModel toModel(const FaqData& data) {
        const auto translations = [](const QString& plain, const QString& en, const QString& ru) {
            return QMap<QString, QString>{{QStringLiteral("EN"), en.isEmpty() ? plain : en},
                                          {QStringLiteral("RU"), ru.isEmpty() ? plain : ru}};
        };
        return {data.id,
                data.created,
                data.updated,
                data.priority,
                translations(data.question, data.questionEN, data.questionRU),
                translations(data.answer, data.answerEN, data.answerRU),
                data.question,
                data.answer};
    }
};
