/*
 * Brings the account from the backend's JSON to the app's model in two steps. RecordTraits ties
 * each JSON key to a member for record::fromJson, then UserDetailDataMapper builds the model from
 * the filled struct, passing the plans through UserPlanDataMapper. A missing list of active plans
 * stays missing in the model, while a missing last plan is replaced by a default one. A new field
 * therefore needs a member, an entry in the tuple and, if the app is to see it, a place in the
 * mapper.
 */
#pragma once

#include "UserDetailModel.h"
#include "UserPlanData.h"

// The account as the backend sends it; the plans are there when the request embeds them.
struct UserDetailData {
    QString created;
    qint64 id = 0;
    // Optional so that a list that was not given differs from an empty one; toModel keeps that
    // difference.
    std::optional<QList<UserPlanData>> activePlans;
    std::optional<UserPlanData> lastPlan;
    QString updated;
    bool approved = false;
    QString browser;
    qint64 countryId = 0;
    QString ip;
    qint64 languageId = 0;
    QString lastauth;
    bool locked = false;
    bool own = false;
    qint64 planType = 0;
    QString platform;
    qint64 userId = 0;
    QString username;
    qint64 numberOfVpnConnects = -1; // absent is "unknown", not "none"
    bool couponUsed = false;
    QString inviteLink;
    double invitedAmount = 0;
    qint64 invitedCount = 0;
    qint64 inviterId = 0;
    bool usernameChanged = false;
    qint64 countOfActivePrivateVpn = 0;

    // Compares every member, the plans included, so a new member takes part without a change here.
    // It needs UserPlanData to be comparable too.
    bool operator==(const UserDetailData&) const = default;
};

// Where an entry has two names, the first is the backend's key and the second the member's; one
// name alone serves as both, as with "approved". The compiler checks the member pointers but not
// the strings, so a misspelt key still builds.
template <> struct RecordTraits<UserDetailData> {
    static constexpr const char* name = "UserDetailData";
    static constexpr auto fields = std::make_tuple(
        field("_created", "created", &UserDetailData::created), field("_id", "id", &UserDetailData::id),
        field("_active_plans", "activePlans", &UserDetailData::activePlans),
        field("_last_plan", "lastPlan", &UserDetailData::lastPlan),
        field("_updated", "updated", &UserDetailData::updated), field("approved", &UserDetailData::approved),
        field("browser", &UserDetailData::browser), field("country_id", "countryId", &UserDetailData::countryId),
        field("ip", &UserDetailData::ip), field("language_id", "languageId", &UserDetailData::languageId),
        field("lastauth", &UserDetailData::lastauth), field("locked", &UserDetailData::locked),
        field("own", &UserDetailData::own), field("plan_type", "planType", &UserDetailData::planType),
        field("platform", &UserDetailData::platform), field("user_id", "userId", &UserDetailData::userId),
        field("username", &UserDetailData::username),
        field("number_of_vpn_connects", "numberOfVpnConnects", &UserDetailData::numberOfVpnConnects),
        field("coupon_used", "couponUsed", &UserDetailData::couponUsed),
        field("invite_link", "inviteLink", &UserDetailData::inviteLink),
        field("invited_amount", "invitedAmount", &UserDetailData::invitedAmount),
        field("invited_count", "invitedCount", &UserDetailData::invitedCount),
        field("inviter_id", "inviterId", &UserDetailData::inviterId),
        field("username_changed", "usernameChanged", &UserDetailData::usernameChanged),
        field("count_of_active_private_vpn", "countOfActivePrivateVpn", &UserDetailData::countOfActivePrivateVpn));
};

struct UserDetailDataMapper {
    // An account without a last plan gets one with every field at its default, so readers need no check.
    static UserDetailModel toModel(const UserDetailData& data) {
        std::optional<QList<UserPlanModel>> activePlans;
        if (data.activePlans) {
            // Gives the optional an empty list before the loop appends through it, as
            // dereferencing an optional without a value is undefined. An account with a present
            // but empty list thus ends up with an empty list, and one with two plans with a list
            // of two in the same order.
            activePlans.emplace();
            for (const UserPlanData& plan : *data.activePlans)
                activePlans->append(UserPlanDataMapper::toModel(plan));
        }
        // The values are matched by position, in the model's order and not the struct's: the last
        // plan comes third and the active plans come last. Neighbours of one type, such as
        // invitedCount and inviterId or locked and own, could be swapped without a compile error.
        return {data.created,
                data.id,
                UserPlanDataMapper::toModel(data.lastPlan.value_or(UserPlanData())),
                data.updated,
                data.approved,
                data.browser,
                data.countryId,
                data.ip,
                data.languageId,
                data.lastauth,
                data.locked,
                data.own,
                data.planType,
                data.platform,
                data.userId,
                data.username,
                data.numberOfVpnConnects,
                data.couponUsed,
                data.inviteLink,
                data.invitedAmount,
                data.invitedCount,
                data.inviterId,
                data.usernameChanged,
                data.countOfActivePrivateVpn,
                std::move(activePlans)};
    }
};
