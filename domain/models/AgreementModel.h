/*
 * Defines the user agreement and its translations as plain values, each with a RecordTraits table
 * that pairs key names with members. The agreement's table includes the list of translations, so
 * the two records nest.
 */
#pragma once

#include "Record.h"

#include <optional>

// The user agreement in one language; `text` is HTML.
struct AgreementTranslationModel {
    qint64 languageId = 0;
    QString title;
    QString desc;
    QString text;
    // Optional, so that having no logo stays distinct from an empty text.
    std::optional<QString> logo;

    bool operator==(const AgreementTranslationModel&) const = default;
};

// The keys are strings separate from the C++ names, so renaming a member leaves its key alone. A
// new member needs an entry here to be part of the record.
template <> struct RecordTraits<AgreementTranslationModel> {
    static constexpr const char* name = "AgreementTranslationModel";
    static constexpr auto fields = std::make_tuple(
        field("languageId", &AgreementTranslationModel::languageId), field("title", &AgreementTranslationModel::title),
        field("desc", &AgreementTranslationModel::desc), field("text", &AgreementTranslationModel::text),
        field("logo", &AgreementTranslationModel::logo));
};

// The user agreement; the backend puts the translation in the request's language first.
struct AgreementModel {
    qint64 id = 0;
    QString date;
    QString slug;
    QList<AgreementTranslationModel> translations;

    // Compares the translations in order too, so the same ones in another order make a different
    // agreement.
    bool operator==(const AgreementModel&) const = default;
};

template <> struct RecordTraits<AgreementModel> {
    static constexpr const char* name = "AgreementModel";
    static constexpr auto fields =
        std::make_tuple(field("id", &AgreementModel::id), field("date", &AgreementModel::date),
                        field("slug", &AgreementModel::slug), field("translations", &AgreementModel::translations));
};
