#pragma once

#include "SubDurationModel.h"

// One subscription of the user. A plan of type 1 is the free plan.
struct UserPlanModel {
    static constexpr qint64 freePlanType = 1;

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
    qint64 numberOfVpnConnects = 0;
    qint64 countOfActivePrivateVpn = 0;
    SubDurationModel activePlanDetails;

    bool operator==(const UserPlanModel&) const = default;
    bool isFree() const { return type == freePlanType; }
};

template <> struct RecordTraits<UserPlanModel> {
    static constexpr const char* name = "UserPlanModel";
    static constexpr auto fields = std::make_tuple(
        field("created", &UserPlanModel::created), field("id", &UserPlanModel::id),
        field("updated", &UserPlanModel::updated), field("expireDate", &UserPlanModel::expireDate),
        field("invoiceId", &UserPlanModel::invoiceId), field("startDate", &UserPlanModel::startDate),
        field("state", &UserPlanModel::state), field("type", &UserPlanModel::type),
        field("userId", &UserPlanModel::userId), field("approved", &UserPlanModel::approved),
        field("locked", &UserPlanModel::locked), field("autoRenewal", &UserPlanModel::autoRenewal),
        field("balanceId", &UserPlanModel::balanceId), field("lockDate", &UserPlanModel::lockDate),
        field("lockDuration", &UserPlanModel::lockDuration), field("lockEndDate", &UserPlanModel::lockEndDate),
        field("numberOfVpnConnects", &UserPlanModel::numberOfVpnConnects),
        field("countOfActivePrivateVpn", &UserPlanModel::countOfActivePrivateVpn),
        field("activePlanDetails", &UserPlanModel::activePlanDetails));
};
