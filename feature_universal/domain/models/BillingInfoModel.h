#pragma once

#include "Record.h"
#include "StateInvoicePayment.h"

// One invoice of the user.
struct BillingInfoModel {
    qint64 id = 0;
    QString created; // ISO-8601
    QString updated;
    double price = 0;
    QString currency;
    StateInvoicePayment state = StateInvoicePayment::unknown;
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

    bool operator==(const BillingInfoModel&) const = default;
};

template <> struct RecordTraits<BillingInfoModel> {
    static constexpr const char* name = "BillingInfoModel";
    static constexpr auto fields = std::make_tuple(
        field("id", &BillingInfoModel::id), field("created", &BillingInfoModel::created),
        field("updated", &BillingInfoModel::updated), field("price", &BillingInfoModel::price),
        field("currency", &BillingInfoModel::currency), field("state", &BillingInfoModel::state),
        field("payMethod", &BillingInfoModel::payMethod), field("payMethodStr", &BillingInfoModel::payMethodStr),
        field("paidDate", &BillingInfoModel::paidDate), field("externalId", &BillingInfoModel::externalId),
        field("promocode", &BillingInfoModel::promocode), field("couponCode", &BillingInfoModel::couponCode),
        field("discount", &BillingInfoModel::discount), field("planId", &BillingInfoModel::planId),
        field("planType", &BillingInfoModel::planType), field("userId", &BillingInfoModel::userId),
        field("balanceId", &BillingInfoModel::balanceId), field("ipOfCreate", &BillingInfoModel::ipOfCreate),
        field("ipOfConfirm", &BillingInfoModel::ipOfConfirm), field("closeDate", &BillingInfoModel::closeDate),
        field("fileName", &BillingInfoModel::fileName), field("payLink", &BillingInfoModel::payLink),
        field("uuid", &BillingInfoModel::uuid));
};

// The record helpers know no enumerations, and their per-type helpers cannot be added to from here; the text
// form and the QML map of an invoice are made by the same walk over the field table, with the state as
// "StateInvoicePayment.paid" in the text and as its number (0 unknown … 3 closed) in the map. An invoice is
// never read from or written to JSON as a model.
namespace billing_record {
inline QString text(StateInvoicePayment state) { return toString(state); }
template <class V> QString text(const V& value) { return record::detail::text(value); }
inline QVariant variant(StateInvoicePayment state) { return static_cast<int>(state); }
template <class V> QVariant variant(const V& value) { return record::detail::variant(value); }
} // namespace billing_record

namespace record {
template <> inline QString toString<BillingInfoModel>(const BillingInfoModel& value) {
    QStringList parts;
    std::apply(
        [&](const auto&... fields) {
            ((parts << QString::fromLatin1(fields.name) + QStringLiteral(": ") +
                           billing_record::text(value.*(fields.member))),
             ...);
        },
        RecordTraits<BillingInfoModel>::fields);
    return QStringLiteral("BillingInfoModel(") + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}
template <> inline QVariantMap toVariantMap<BillingInfoModel>(const BillingInfoModel& value) {
    QVariantMap map;
    std::apply(
        [&](const auto&... fields) {
            ((map[QString::fromLatin1(fields.name)] = billing_record::variant(value.*(fields.member))), ...);
        },
        RecordTraits<BillingInfoModel>::fields);
    return map;
}
} // namespace record
