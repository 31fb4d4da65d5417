// libFuzzer target: any bytes as the backend's account, personal information, plan and promo-code records.
// Each either reads or fails with RecordError; a record read writes back to JSON that reads as the same
// record, its model keeps what the screens rely on, and no number is left non-finite.
#include "CouponData.h"
#include "PersonalInfoData.h"
#include "UserDetailData.h"

#include "FuzzCheck.h"
#include "OutsideJson.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

template <class T> std::optional<T> readRecord(const RecordJson& json) {
    try {
        T value = record::fromJson<T>(json);
        fuzzCheck(record::fromJson<T>(record::toJson(value)) == value);
        (void)record::toString(value);
        return value;
    } catch (const RecordError&) {
        return std::nullopt;
    }
}

bool finite(const SubDurationModel& plan) {
    return std::isfinite(plan.fakePrice) && std::isfinite(plan.price) && std::isfinite(plan.totalPrice) &&
           std::isfinite(plan.priceOfConnect);
}

void checkPlan(const UserPlanModel& plan) { fuzzCheck(finite(plan.activePlanDetails)); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    silenceQtMessages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const RecordJson json = outsidejson::parse<RecordJson>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (json.is_discarded())
        return 0;

    if (const auto user = readRecord<UserDetailData>(json)) {
        const UserDetailModel model = UserDetailDataMapper::toModel(*user);
        fuzzCheck(model.lastPlan.has_value()); // always a plan, if only the empty one
        fuzzCheck(json.contains("number_of_vpn_connects") || model.numberOfVpnConnects == -1);
        fuzzCheck(std::isfinite(model.invitedAmount));
        checkPlan(*model.lastPlan);
        fuzzCheck(model.activePlans.has_value() == user->activePlans.has_value());
        if (model.activePlans)
            for (const UserPlanModel& plan : *model.activePlans)
                checkPlan(plan);
        (void)record::toVariantMap(model);
    }
    if (const auto plan = readRecord<UserPlanData>(json))
        checkPlan(UserPlanDataMapper::toModel(*plan));
    if (const auto info = readRecord<PersonalInfoData>(json)) {
        // Only the string fields can fail it; the lenient three never do.
        fuzzCheck(std::isfinite(info->latitude) && std::isfinite(info->longitude));
        (void)record::toVariantMap(PersonalInfoDataMapper::toModel(*info));
    }
    if (const auto coupon = readRecord<CouponData>(json))
        fuzzCheck(CouponDataMapper::toModel(*coupon).code == coupon->code);
    return 0;
}
