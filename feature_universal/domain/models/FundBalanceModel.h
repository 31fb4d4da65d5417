#pragma once

#include "Record.h"

// The backend's answer to a top-up: the invoice made for it and the page where it is paid. The default value
// has every text empty and `invoiceId` 0.
struct FundBalanceModel {
    QString action;
    qint64 invoiceId = 0;
    QString invoiceUUID;
    QString externalId;
    QString paymentUrl;
    QString status;

    bool operator==(const FundBalanceModel&) const = default;
};

template <> struct RecordTraits<FundBalanceModel> {
    static constexpr const char* name = "FundBalanceModel";
    static constexpr auto fields = std::make_tuple(
        field("action", &FundBalanceModel::action), field("invoiceId", &FundBalanceModel::invoiceId),
        field("invoiceUUID", &FundBalanceModel::invoiceUUID), field("externalId", &FundBalanceModel::externalId),
        field("paymentUrl", &FundBalanceModel::paymentUrl), field("status", &FundBalanceModel::status));
};
