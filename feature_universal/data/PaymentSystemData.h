#pragma once

#include "PaymentSystemModel.h"

struct NetworkData {
    QString name;
    QString network;

    bool operator==(const NetworkData&) const = default;
};

template <> struct RecordTraits<NetworkData> {
    static constexpr const char* name = "NetworkData";
    static constexpr auto fields =
        std::make_tuple(field("name", &NetworkData::name), field("network", &NetworkData::network));
};

struct PaymentOptionData {
    QString currency;
    QString descriptionEn;
    QString descriptionRu;
    QString icon;
    QString name;
    QList<NetworkData> networks;

    bool operator==(const PaymentOptionData&) const = default;
};

template <> struct RecordTraits<PaymentOptionData> {
    static constexpr const char* name = "PaymentOptionData";
    static constexpr auto fields =
        std::make_tuple(field("currency", &PaymentOptionData::currency),
                        field("description_en", "descriptionEn", &PaymentOptionData::descriptionEn),
                        field("description_ru", "descriptionRu", &PaymentOptionData::descriptionRu),
                        field("icon", &PaymentOptionData::icon), field("name", &PaymentOptionData::name),
                        field("networks", &PaymentOptionData::networks));
};

// A payment system as the backend lists it; one that does not say is paid on the web.
struct PaymentSystemData {
    QString icon;
    bool isWebPayment = true;
    QString name;
    QList<PaymentOptionData> options;

    bool operator==(const PaymentSystemData&) const = default;
};

template <> struct RecordTraits<PaymentSystemData> {
    static constexpr const char* name = "PaymentSystemData";
    static constexpr auto fields =
        std::make_tuple(field("icon", &PaymentSystemData::icon),
                        field("is_web_payment", "isWebPayment", &PaymentSystemData::isWebPayment),
                        field("name", &PaymentSystemData::name), field("options", &PaymentSystemData::options));
};

struct NetworkDataMapper {
    static NetworkModel toModel(const NetworkData& data) { return {data.name, data.network}; }
};

struct PaymentOptionDataMapper {
    static PaymentOptionModel toModel(const PaymentOptionData& data) {
        QList<NetworkModel> networks;
        networks.reserve(data.networks.size());
        for (const NetworkData& network : data.networks)
            networks << NetworkDataMapper::toModel(network);
        return {data.currency, data.descriptionEn, data.descriptionRu, data.icon, data.name, networks};
    }
};

struct PaymentSystemDataMapper {
    static PaymentSystemModel toModel(const PaymentSystemData& data) {
        QList<PaymentOptionModel> options;
        options.reserve(data.options.size());
        for (const PaymentOptionData& option : data.options)
            options << PaymentOptionDataMapper::toModel(option);
        return {data.icon, data.isWebPayment, data.name, options};
    }
};
