/*
 * Decodes one subscription and maps it to the app's model. It serves both as an answer of its own,
 * for the active subscription, and as a part of UserDetailData, for the last and active plans. The
 * plan a subscription is for is nested as a SubDurationData and mapped by its own mapper. A
 * default-constructed record has to remain valid input for toModel, because UserDetailDataMapper
 * passes one for an account without a last plan.
 */
#pragma once

#include "SubDurationData.h"
#include "UserPlanModel.h"

// One subscription of the user as the backend sends it; "plan" embeds the plan it is for.
struct UserPlanData {
    QString created;
    qint64 id = 0;
    QString updated;
    QString expireDate;
    qint64 invoiceId = 0;
    QString startDate;
    qint64 state = 0;
    qint64 type = 0;
    qint64 userId = 0;
    bool approved = false;
    bool locked = false;
    bool autoRenewal = false;
    qint64 balanceId = 0;
    QString lockDate;
    qint64 lockDuration = 0;
    QString lockEndDate;
    // Held by value and not as an optional, so there is a plan object to map even when nothing
    // filled it; its fields then have their defaults.
    SubDurationData activePlanDetails;
    // Starts at 0, unlike the field of the same name in UserDetailData, which starts at -1 for
    // "unknown".
    qint64 numberOfVpnConnects = 0;
    qint64 countOfActivePrivateVpn = 0;

    // Also compares the nested plan, so SubDurationData has to stay comparable. UserDetailData's
    // own comparison relies on this one.
    bool operator==(const UserPlanData&) const = default;
};

// Some backend keys differ from the member by more than style: "type_" fills type and "plan" fills
// activePlanDetails. Renaming a member must leave the first string of its entry alone.
template <> struct RecordTraits<UserPlanData> {
    static constexpr const char* name = "UserPlanData";
    static constexpr auto fields = std::make_tuple(
        field("_created", "created", &UserPlanData::created), field("_id", "id", &UserPlanData::id),
        field("_updated", "updated", &UserPlanData::updated),
        field("expire_date", "expireDate", &UserPlanData::expireDate),
        field("invoice_id", "invoiceId", &UserPlanData::invoiceId),
        field("start_date", "startDate", &UserPlanData::startDate), field("state", &UserPlanData::state),
        field("type_", "type", &UserPlanData::type), field("user_id", "userId", &UserPlanData::userId),
        field("approved", &UserPlanData::approved), field("locked", &UserPlanData::locked),
        field("auto_renewal", "autoRenewal", &UserPlanData::autoRenewal),
        field("balance_id", "balanceId", &UserPlanData::balanceId),
        field("lock_date", "lockDate", &UserPlanData::lockDate),
        field("lock_duration", "lockDuration", &UserPlanData::lockDuration),
        field("lock_end_date", "lockEndDate", &UserPlanData::lockEndDate),
        field("plan", "activePlanDetails", &UserPlanData::activePlanDetails),
        field("number_of_vpn_connects", "numberOfVpnConnects", &UserPlanData::numberOfVpnConnects),
        field("count_of_active_private_vpn", "countOfActivePrivateVpn", &UserPlanData::countOfActivePrivateVpn));
};

struct UserPlanDataMapper {
    static UserPlanModel toModel(const UserPlanData& data) {
        // Matched by position: the order follows the struct up to lockEndDate, then come the two
        // counts, and the nested plan goes last. The runs state, type, userId and approved,
        // locked, autoRenewal each hold a single type, so a mix-up within them would compile.
        return {data.created,
                data.id,
                data.updated,
                data.expireDate,
                data.invoiceId,
                data.startDate,
                data.state,
                data.type,
                data.userId,
                data.approved,
                data.locked,
                data.autoRenewal,
                data.balanceId,
                data.lockDate,
                data.lockDuration,
                data.lockEndDate,
                data.numberOfVpnConnects,
                data.countOfActivePrivateVpn,
                SubDurationDataMapper::toModel(data.activePlanDetails)};
    }
};
