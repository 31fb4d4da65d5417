/*
 * Describes a plan with its translations and their feature lines, three record types nested inside
 * one another, each with a table that ties JSON keys to members. The mappers rebuild that nesting
 * for the models: SubDurationDataMapper has each translation converted, and that in turn converts
 * each of its feature lines. Model values are passed by position, so the order in a mapper must
 * follow the model and not the record.
 */
#pragma once

#include "Record.h"
#include "SubDurationModel.h"

// A feature line of a plan as the backend sends it; the icon may be missing.
struct FeatureItemData {
    QString text;
    // Absent and empty stay distinct in the record and in its comparison, until toFeatureModel()
    // turns an absent icon into an empty string.
    std::optional<QString> icon;

    bool operator==(const FeatureItemData&) const = default;
};

template <> struct RecordTraits<FeatureItemData> {
    static constexpr const char* name = "FeatureItemData";
    static constexpr auto fields =
        std::make_tuple(field("text", &FeatureItemData::text), field("icon", &FeatureItemData::icon));
};

struct TranslationData {
    QString desc;
    QString extraDesc;
    qint64 languageId = 0;
    QString logo;
    QStringList features;
    QList<FeatureItemData> featuresItems;
    QString priceDesc;

    bool operator==(const TranslationData&) const = default;
};

template <> struct RecordTraits<TranslationData> {
    static constexpr const char* name = "TranslationData";
    // With two names the first is the JSON key, so extra_desc fills extraDesc; with one, as for
    // logo, key and member agree.
    static constexpr auto fields = std::make_tuple(
        field("desc", &TranslationData::desc), field("extra_desc", "extraDesc", &TranslationData::extraDesc),
        field("language_id", "languageId", &TranslationData::languageId), field("logo", &TranslationData::logo),
        field("features", &TranslationData::features),
        field("features_items", "featuresItems", &TranslationData::featuresItems),
        field("price_desc", "priceDesc", &TranslationData::priceDesc));
};

// One plan of the catalogue. Two pairs of like keys: "_id" and "id", "type_" and "type".
struct SubDurationData {
    QString created;
    QString updated;
    qint64 id = 0;
    bool active = false;
    QString currency;
    QString description;
    qint64 duration = 0;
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
    QList<TranslationData> translations;
    // Filled from the key "id", while the member id takes "_id": {"_id": 7, "id": 12} gives id 7
    // and newId 12.
    qint64 newId = 0;
    // Filled from "type", while the member type takes "type_"; the two member names differ only in
    // the case of the last letter, so they are easily mixed up.
    qint64 typE = 0;

    bool operator==(const SubDurationData&) const = default;
};

template <> struct RecordTraits<SubDurationData> {
    static constexpr const char* name = "SubDurationData";
    // The key "desc" fills description here, whereas in a translation it fills a member of the
    // same name.
    static constexpr auto fields = std::make_tuple(
        field("_created", "created", &SubDurationData::created),
        field("_updated", "updated", &SubDurationData::updated), field("_id", "id", &SubDurationData::id),
        field("active", &SubDurationData::active), field("currency", &SubDurationData::currency),
        field("desc", "description", &SubDurationData::description), field("duration", &SubDurationData::duration),
        field("fake_price", "fakePrice", &SubDurationData::fakePrice), field("features", &SubDurationData::features),
        field("logo", &SubDurationData::logo), field("price", &SubDurationData::price),
        field("price_desc", "priceDesc", &SubDurationData::priceDesc),
        field("total_price", "totalPrice", &SubDurationData::totalPrice),
        field("type_", "type", &SubDurationData::type), field("extra_desc", "extraDesc", &SubDurationData::extraDesc),
        field("number_of_vpn_connects", "numberOfVpnConnects", &SubDurationData::numberOfVpnConnects),
        field("start_date", "startDate", &SubDurationData::startDate),
        field("expire_date", "expireDate", &SubDurationData::expireDate),
        field("price_of_connect", "priceOfConnect", &SubDurationData::priceOfConnect),
        field("product_id", "productId", &SubDurationData::productId),
        field("translations", &SubDurationData::translations), field("id", "newId", &SubDurationData::newId),
        field("type", "typE", &SubDurationData::typE));
};

struct TranslationsDataMapper {
    static FeatureModel toFeatureModel(const FeatureItemData& data) {
        return {data.text, data.icon.value_or(QString())};
    }
    static TranslationModel toModel(const TranslationData& data) {
        QList<FeatureModel> items;
        for (const FeatureItemData& item : data.featuresItems)
            items << toFeatureModel(item);
        // The order differs from the record's: features and the converted items come before
        // languageId and logo. Since desc and extraDesc are both strings, a swap of those would
        // compile unnoticed.
        return {data.desc, data.extraDesc, data.features, items, data.languageId, data.logo, data.priceDesc};
    }
};

struct SubDurationDataMapper {
    static SubDurationModel toModel(const SubDurationData& data) {
        QList<TranslationModel> translations;
        // The order of the translations is kept, and an empty list gives an empty list.
        for (const TranslationData& translation : data.translations)
            translations << TranslationsDataMapper::toModel(translation);
        // The order here is the record's own declaration order. The value from "type_" follows
        // totalPrice, while those from the keys "id" and "type" close the list; these are all
        // integers, so exchanging them would compile and mix up the fields.
        return {data.created,
                data.updated,
                data.id,
                data.active,
                data.currency,
                data.description,
                data.duration,
                data.fakePrice,
                data.features,
                data.logo,
                data.price,
                data.priceDesc,
                data.totalPrice,
                data.type,
                data.extraDesc,
                data.numberOfVpnConnects,
                data.startDate,
                data.expireDate,
                data.priceOfConnect,
                data.productId,
                translations,
                data.newId,
                data.typE};
    }
};
