/*
 * Describes a coupon record, the table that ties its JSON keys to its members, and its conversion
 * to a CouponModel.
 */
#pragma once

#include "CouponModel.h"
#include "Record.h"

// A promo code owned by the user, as the backend sends it.
struct CouponData {
    qint64 id = 0;
    QString created;
    QString updated;
    QString code;
    qint64 userId = 0;
    bool active = false;
    qint64 usageCount = 0;

    bool operator==(const CouponData&) const = default;
};

template <> struct RecordTraits<CouponData> {
    static constexpr const char* name = "CouponData";
    // Where the two names are equal, as for "code", one serves as both key and member name.
    static constexpr auto fields =
        std::make_tuple(field("_id", "id", &CouponData::id), field("_created", "created", &CouponData::created),
                        field("_updated", "updated", &CouponData::updated), field("code", &CouponData::code),
                        field("user_id", "userId", &CouponData::userId), field("active", &CouponData::active),
                        field("usage_count", "usageCount", &CouponData::usageCount));
};

struct CouponDataMapper {
    static CouponModel toModel(const CouponData& data) {
        // Passed by position: created, updated and code are all strings, so swapping them would
        // still compile.
        return {data.id, data.created, data.updated, data.code, data.userId, data.active, data.usageCount};
    }
};
