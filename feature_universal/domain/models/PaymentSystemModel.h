#pragma once

#include "Record.h"

// A network a payment option can be paid over, such as a blockchain for a coin.
struct NetworkModel {
    QString name;
    QString network;

    bool operator==(const NetworkModel&) const = default;
};

template <> struct RecordTraits<NetworkModel> {
    static constexpr const char* name = "NetworkModel";
    static constexpr auto fields =
        std::make_tuple(field("name", &NetworkModel::name), field("network", &NetworkModel::network));
};

// One option of a payment system; its name is sent both as the payment system and as the target currency of a
// top-up. The default value is the empty option.
struct PaymentOptionModel {
    QString currency;
    QString descriptionEn;
    QString descriptionRu;
    QString icon; // a path on the web panel
    QString name;
    QList<NetworkModel> networks;

    bool operator==(const PaymentOptionModel&) const = default;
};

template <> struct RecordTraits<PaymentOptionModel> {
    static constexpr const char* name = "PaymentOptionModel";
    static constexpr auto fields = std::make_tuple(
        field("currency", &PaymentOptionModel::currency), field("descriptionEn", &PaymentOptionModel::descriptionEn),
        field("descriptionRu", &PaymentOptionModel::descriptionRu), field("icon", &PaymentOptionModel::icon),
        field("name", &PaymentOptionModel::name), field("networks", &PaymentOptionModel::networks));
};

// A payment system offered for top-ups. The default value is the empty system: no icon, no name, paid on the
// web, no options.
struct PaymentSystemModel {
    QString icon; // a path on the web panel
    bool isWebPayment = true;
    QString name;
    QList<PaymentOptionModel> options;

    bool operator==(const PaymentSystemModel&) const = default;
};

template <> struct RecordTraits<PaymentSystemModel> {
    static constexpr const char* name = "PaymentSystemModel";
    static constexpr auto fields = std::make_tuple(
        field("icon", &PaymentSystemModel::icon), field("isWebPayment", &PaymentSystemModel::isWebPayment),
        field("name", &PaymentSystemModel::name), field("options", &PaymentSystemModel::options));
};
