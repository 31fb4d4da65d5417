// libFuzzer target: any bytes as the backend's billing answers: the plan list, the payment systems, the invoice
// list, and the balance, top-up and coupon records. Each either reads or fails with what the client turns into
// invalidResponse; a record read writes back to JSON that reads as the same record; only plans that can be drawn
// are kept; the same bytes as an invoice's UUID make a filter that reads back as exactly that UUID.
#include "BillingInfoData.h"
#include "BillingQueries.h"
#include "CheckCouponData.h"
#include "FundBalanceData.h"
#include "HttpExceptionMapper.h"
#include "PaymentSystemData.h"
#include "UniversalBillingRemoteDataSource.h"
#include "UserBalanceData.h"

#include "FuzzCheck.h"
#include "OutsideJson.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Passed as a Decoder below, so the round trip is checked for each list element as it is decoded.
// A mismatch traps instead of throwing, so the catch in decode cannot take it for a rejected
// record.
template <class T> T readRecord(const Json& json) {
    T value = record::fromJson<T>(json);
    fuzzCheck(record::fromJson<T>(record::toJson(value)) == value);
    (void)record::toString(value);
    return value;
}

// Each answer shape gets its own call, so input that one shape rejects still reaches the next. The
// mapping has to happen inside the handler, because std::current_exception() is null once it is
// left.
template <class Body> void decode(Body&& body) {
    try {
        body();
    } catch (...) {
        fuzzCheck(HttpExceptionMapper::map(std::current_exception()).kind() == RemoteExceptionKind::invalidResponse);
    }
}

} // namespace

// libFuzzer calls this once, before the first input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString uuid = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QueryParameters filter = BillingQueries::invoiceByUuid(uuid);
    fuzzCheck(filter.size() == 1 && filter[0].first == QLatin1String("where"));
    // Compared as parsed JSON, so escaping is covered: the input a"b must come back as a"b, not
    // end the string early. This runs outside decode, so a parse failure here ends the run.
    fuzzCheck(Json::parse(filter[0].second.toStdString()) == Json({{"uuid", uuid.toStdString()}}));

    const Json body = outsidejson::parse<Json>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (body.is_discarded())
        return 0;

    decode([&] {
        const Decoder<SubDurationData> plan = &readRecord<SubDurationData>;
        auto parts = envelope::decodeListEnvelope(body, "data", "meta", plan);
        const DataListResponse<SubDurationData> answer{std::move(parts.items), std::move(parts.meta)};
        const PaginationModel<SubDurationModel> page = UniversalBillingRemoteDataSource::plansPage(answer);
        // An answer without a list counts as empty, so its page must be empty too.
        fuzzCheck(page.items.size() <= answer.data.value_or(QList<SubDurationData>()).size());
        // The total is the backend's count, not the number of plans kept: a meta total of 5 stays
        // 5 when only 2 plans can be drawn, and a missing one gives 0.
        fuzzCheck(page.total == (answer.meta && answer.meta->total ? *answer.meta->total : 0));
        for (const SubDurationModel& kept : page.items) {
            fuzzCheck(!kept.translations.isEmpty() && !kept.translations.first().logo.isEmpty());
            (void)record::toVariantMap(kept);
        }
    });
    decode([&] {
        const QList<PaymentSystemModel> systems = UniversalBillingRemoteDataSource::paymentSystems(body);
        // A body that is not an array must throw before this line; even an empty result would
        // trap. Equal sizes also make the index pairing below valid.
        fuzzCheck(body.is_array() && systems.size() == static_cast<qsizetype>(body.size()));
        for (qsizetype i = 0; i < systems.size(); ++i) {
            const Json& element = body[static_cast<std::size_t>(i)];
            const auto web = element.find("is_web_payment");
            // A missing or null flag reads as true, so only an explicit false turns it off.
            fuzzCheck(systems[i].isWebPayment == (web == element.end() || web->is_null() || web->get<bool>()));
            (void)record::toVariantMap(systems[i]);
        }
    });
    decode([&] {
        const Decoder<BillingInfoData> invoice = &readRecord<BillingInfoData>;
        const auto parts = envelope::decodeListEnvelope(body, "_items", "_meta", invoice);
        for (const BillingInfoData& item : parts.items.value_or(QList<BillingInfoData>())) {
            const BillingInfoModel model = BillingInfoDataMapper::toModel(item);
            // States 1 to 3 have names; 0 and 4, for example, must both become unknown.
            fuzzCheck((model.state == StateInvoicePayment::unknown) == (item.state < 1 || item.state > 3));
            fuzzCheck(std::isfinite(model.price));
            (void)record::toString(model);
            (void)record::toVariantMap(model);
        }
    });
    decode([&] {
        const UserBalanceData balance = readRecord<UserBalanceData>(envelope::requireObject(body, "response"));
        // JSON has no form for infinity or NaN, and a NaN would also fail the equality check
        // below.
        fuzzCheck(std::isfinite(balance.amount) && std::isfinite(balance.refAmountAvailable));
        fuzzCheck(UserBalanceDataMapper::toModel(balance).amount == balance.amount);
    });
    decode([&] {
        (void)FundBalanceDataMapper::toModel(readRecord<FundBalanceData>(envelope::requireObject(body, "response")));
    });
    decode([&] {
        (void)CheckCouponDataMapper::toModel(readRecord<CheckCouponData>(envelope::requireObject(body, "response")));
    });
    return 0;
}
