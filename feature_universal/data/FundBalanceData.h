#pragma once

#include "FundBalanceModel.h"

// The backend's answer to a top-up request.
struct FundBalanceData {
    QString action;
    qint64 invoiceId = 0;
    QString invoiceUUID;
    QString externalId;
    QString paymentUrl;
    QString status;

    bool operator==(const FundBalanceData&) const = default;
};

template <> struct RecordTraits<FundBalanceData> {
    static constexpr const char* name = "FundBalanceData";
    static constexpr auto fields = std::make_tuple(
        field("action", &FundBalanceData::action), field("invoice_id", "invoiceId", &FundBalanceData::invoiceId),
        field("invoice_uuid", "invoiceUUID", &FundBalanceData::invoiceUUID),
        field("external_id", "externalId", &FundBalanceData::externalId),
        field("payment_url", "paymentUrl", &FundBalanceData::paymentUrl), field("status", &FundBalanceData::status));
};

struct FundBalanceDataMapper {
    static FundBalanceModel toModel(const FundBalanceData& data) {
        return {data.action, data.invoiceId, data.invoiceUUID, data.externalId, data.paymentUrl, data.status};
    }
};
