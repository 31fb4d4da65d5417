#pragma once

#include "BillingInfoModel.h"

// One invoice as the backend sends it.
struct BillingInfoData {
    qint64 id = 0;
    QString created;
    QString updated;
    double price = 0;
    QString currency;
    qint64 state = 0;
    qint64 payMethod = 0;
    QString payMethodStr;
    QString paidDate;
    QString externalId;
    QString promocode;
    QString couponCode;
    qint64 discount = 0;
    qint64 planId = 0;
    qint64 planType = 0;
    qint64 userId = 0;
    qint64 balanceId = 0;
    QString ipOfCreate;
    QString ipOfConfirm;
    QString closeDate;
    QString fileName;
    QString payLink;
    QString uuid;

    bool operator==(const BillingInfoData&) const = default;
};

template <> struct RecordTraits<BillingInfoData> {
    static constexpr const char* name = "BillingInfoData";
    static constexpr auto fields = std::make_tuple(
        field("_id", "id", &BillingInfoData::id), field("_created", "created", &BillingInfoData::created),
        field("_updated", "updated", &BillingInfoData::updated), field("price", &BillingInfoData::price),
        field("currency", &BillingInfoData::currency), field("state", &BillingInfoData::state),
        field("pay_method", "payMethod", &BillingInfoData::payMethod),
        field("pay_method_str", "payMethodStr", &BillingInfoData::payMethodStr),
        field("paid_date", "paidDate", &BillingInfoData::paidDate),
        field("external_id", "externalId", &BillingInfoData::externalId),
        field("promocode", &BillingInfoData::promocode),
        field("coupon_code", "couponCode", &BillingInfoData::couponCode), field("discount", &BillingInfoData::discount),
        field("plan_id", "planId", &BillingInfoData::planId),
        field("plan_type", "planType", &BillingInfoData::planType),
        field("user_id", "userId", &BillingInfoData::userId),
        field("balance_id", "balanceId", &BillingInfoData::balanceId),
        field("ip_of_create", "ipOfCreate", &BillingInfoData::ipOfCreate),
        field("ip_of_confirm", "ipOfConfirm", &BillingInfoData::ipOfConfirm),
        field("close_date", "closeDate", &BillingInfoData::closeDate),
        field("file_name", "fileName", &BillingInfoData::fileName),
        field("pay_link", "payLink", &BillingInfoData::payLink), field("uuid", &BillingInfoData::uuid));
};

struct BillingInfoDataMapper {
    static BillingInfoModel toModel(const BillingInfoData& data) {
        return {data.id,          data.created,      data.updated,
                data.price,       data.currency,     stateInvoicePaymentFromWire(data.state),
                data.payMethod,   data.payMethodStr, data.paidDate,
                data.externalId,  data.promocode,    data.couponCode,
                data.discount,    data.planId,       data.planType,
                data.userId,      data.balanceId,    data.ipOfCreate,
                data.ipOfConfirm, data.closeDate,    data.fileName,
                data.payLink,     data.uuid};
    }
};
