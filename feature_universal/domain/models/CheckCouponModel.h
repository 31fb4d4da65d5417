#pragma once

#include "Record.h"

// The backend's verdict on a discount coupon; `discount` is a percentage.
struct CheckCouponModel {
    bool canApply = false;
    qint64 discount = 0;
    QString reason;

    bool operator==(const CheckCouponModel&) const = default;
};

template <> struct RecordTraits<CheckCouponModel> {
    static constexpr const char* name = "CheckCouponModel";
    static constexpr auto fields =
        std::make_tuple(field("canApply", &CheckCouponModel::canApply), field("discount", &CheckCouponModel::discount),
                        field("reason", &CheckCouponModel::reason));
};
