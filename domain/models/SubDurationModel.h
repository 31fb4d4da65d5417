#pragma once

#include "Record.h"

// A feature line of a plan with its icon (a path on the web panel; empty when there is none).
struct FeatureModel {
    QString text;
    QString icon;

    bool operator==(const FeatureModel&) const = default;
};

template <> struct RecordTraits<FeatureModel> {
    static constexpr const char* name = "FeatureModel";
    static constexpr auto fields =
        std::make_tuple(field("text", &FeatureModel::text), field("icon", &FeatureModel::icon));
};

// The texts of a plan in one language.
struct TranslationModel {
    QString desc;
    QString extraDesc;
    QStringList features;
    QList<FeatureModel> featuresItems;
    qint64 languageId = 0;
    QString logo;
    QString priceDesc;

    bool operator==(const TranslationModel&) const = default;
};

template <> struct RecordTraits<TranslationModel> {
    static constexpr const char* name = "TranslationModel";
    static constexpr auto fields = std::make_tuple(
        field("desc", &TranslationModel::desc), field("extraDesc", &TranslationModel::extraDesc),
        field("features", &TranslationModel::features), field("featuresItems", &TranslationModel::featuresItems),
        field("languageId", &TranslationModel::languageId), field("logo", &TranslationModel::logo),
        field("priceDesc", &TranslationModel::priceDesc));
};

// One plan of the catalogue, also the plan a subscription of the user is for. The default value is the
// empty plan: all numbers 0, texts empty, no features, no translations.
struct SubDurationModel {
    QString created;
    QString updated;
    qint64 id = 0;
    bool active = false;
    QString currency;
    QString description;
    qint64 duration = 0; // months; 0 is unlimited
    double fakePrice = 0;
    QStringList features;
    QString logo;
    double price = 0;
    QString priceDesc;
    double totalPrice = 0;
    qint64 type = 0;
    QString extraDesc;
    qint64 numberOfVpnConnects = 0;
    QString startDate;
    QString expireDate;
    double priceOfConnect = 0;
    QString productId;
    QList<TranslationModel> translations;
    qint64 newId = 0;
    qint64 typE = 0; // the type a purchase sends; not `type`

    bool operator==(const SubDurationModel&) const = default;
};

template <> struct RecordTraits<SubDurationModel> {
    static constexpr const char* name = "SubDurationModel";
    static constexpr auto fields = std::make_tuple(
        field("created", &SubDurationModel::created), field("updated", &SubDurationModel::updated),
        field("id", &SubDurationModel::id), field("active", &SubDurationModel::active),
        field("currency", &SubDurationModel::currency), field("description", &SubDurationModel::description),
        field("duration", &SubDurationModel::duration), field("fakePrice", &SubDurationModel::fakePrice),
        field("features", &SubDurationModel::features), field("logo", &SubDurationModel::logo),
        field("price", &SubDurationModel::price), field("priceDesc", &SubDurationModel::priceDesc),
        field("totalPrice", &SubDurationModel::totalPrice), field("type", &SubDurationModel::type),
        field("extraDesc", &SubDurationModel::extraDesc),
        field("numberOfVpnConnects", &SubDurationModel::numberOfVpnConnects),
        field("startDate", &SubDurationModel::startDate), field("expireDate", &SubDurationModel::expireDate),
        field("priceOfConnect", &SubDurationModel::priceOfConnect), field("productId", &SubDurationModel::productId),
        field("translations", &SubDurationModel::translations), field("newId", &SubDurationModel::newId),
        field("typE", &SubDurationModel::typE));
};
