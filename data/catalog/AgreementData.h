#pragma once

#include "AgreementModel.h"
#include "Record.h"

#include <optional>

// The user agreement in one language, as the backend sends it.
struct AgreementTranslationData {
    qint64 languageId = 0;
    QString title;
    QString desc;
    QString text;
    std::optional<QString> logo; // none when absent or null

    bool operator==(const AgreementTranslationData&) const = default;
};

template <> struct RecordTraits<AgreementTranslationData> {
    static constexpr const char* name = "AgreementTranslationData";
    static constexpr auto fields = std::make_tuple(
        field("language_id", "languageId", &AgreementTranslationData::languageId),
        field("title", "title", &AgreementTranslationData::title),
        field("desc", "desc", &AgreementTranslationData::desc), field("text", "text", &AgreementTranslationData::text),
        field("logo", "logo", &AgreementTranslationData::logo));
};

// The "data" member of the agreement answer.
struct AgreementData {
    qint64 id = 0;
    QString date;
    QString slug;
    QList<AgreementTranslationData> translations;

    bool operator==(const AgreementData&) const = default;
};

template <> struct RecordTraits<AgreementData> {
    static constexpr const char* name = "AgreementData";
    static constexpr auto fields =
        std::make_tuple(field("id", "id", &AgreementData::id), field("date", "date", &AgreementData::date),
                        field("slug", "slug", &AgreementData::slug),
                        field("translations", "translations", &AgreementData::translations));
};

struct AgreementDataMapper {
    static AgreementTranslationModel toModel(const AgreementTranslationData& data) {
        return {data.languageId, data.title, data.desc, data.text, data.logo};
    }
    static AgreementModel toModel(const AgreementData& data) {
        AgreementModel model{data.id, data.date, data.slug, {}};
        for (const auto& translation : data.translations)
            model.translations << toModel(translation);
        return model;
    }
};
