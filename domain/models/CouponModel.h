/*
 * Holds one promo code as a plain value and lists its members by key for the record code.
 */
#pragma once

#include "Record.h"

// A promo code owned by the user.
struct CouponModel {
    qint64 id = 0;
    QString created;
    QString updated;
    QString code;
    qint64 userId = 0;
    bool active = false;
    qint64 usageCount = 0;

    bool operator==(const CouponModel&) const = default;
};

// Each key must stay paired with its own member: created and updated share a type, so swapping
// them would still compile.
template <> struct RecordTraits<CouponModel> {
    static constexpr const char* name = "CouponModel";
    static constexpr auto fields = std::make_tuple(
        field("id", &CouponModel::id), field("created", &CouponModel::created), field("updated", &CouponModel::updated),
        field("code", &CouponModel::code), field("userId", &CouponModel::userId), field("active", &CouponModel::active),
        field("usageCount", &CouponModel::usageCount));
};
