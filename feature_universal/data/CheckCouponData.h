#pragma once

#include "CheckCouponModel.h"

// The backend's answer to a coupon check.
struct CheckCouponData {
    bool canApply = false;
    qint64 discount = 0;
    QString reason;

    bool operator==(const CheckCouponData&) const = default;
};

template <> struct RecordTraits<CheckCouponData> {
    static constexpr const char* name = "CheckCouponData";
    static constexpr auto fields =
        std::make_tuple(field("can_apply", "canApply", &CheckCouponData::canApply),
                        field("discount", &CheckCouponData::discount), field("reason", &CheckCouponData::reason));
};

struct CheckCouponDataMapper {
    static CheckCouponModel toModel(const CheckCouponData& data) { return {data.canApply, data.discount, data.reason}; }
};
