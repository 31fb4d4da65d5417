#pragma once

#include "UserPlanModel.h"

// The signed-in account. `id` is the account in the password-change path and in new promo codes;
// `approved` tells whether the e-mail was confirmed.
struct UserDetailModel {
    QString created;
    qint64 id = 0;
    std::optional<UserPlanModel> lastPlan; // the mapper always fills it; none only before the first load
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
    qint64 numberOfVpnConnects = -1;
    bool couponUsed = false;
    QString inviteLink;
    double invitedAmount = 0;
    qint64 invitedCount = 0;
    qint64 inviterId = 0;
    bool usernameChanged = false;
    qint64 countOfActivePrivateVpn = 0;
    std::optional<QList<UserPlanModel>> activePlans;

    bool operator==(const UserDetailModel&) const = default;
};

template <> struct RecordTraits<UserDetailModel> {
    static constexpr const char* name = "UserDetailModel";
    static constexpr auto fields = std::make_tuple(
        field("created", &UserDetailModel::created), field("id", &UserDetailModel::id),
        field("lastPlan", &UserDetailModel::lastPlan), field("updated", &UserDetailModel::updated),
        field("approved", &UserDetailModel::approved), field("browser", &UserDetailModel::browser),
        field("countryId", &UserDetailModel::countryId), field("ip", &UserDetailModel::ip),
        field("languageId", &UserDetailModel::languageId), field("lastauth", &UserDetailModel::lastauth),
        field("locked", &UserDetailModel::locked), field("own", &UserDetailModel::own),
        field("planType", &UserDetailModel::planType), field("platform", &UserDetailModel::platform),
        field("userId", &UserDetailModel::userId), field("username", &UserDetailModel::username),
        field("numberOfVpnConnects", &UserDetailModel::numberOfVpnConnects),
        field("couponUsed", &UserDetailModel::couponUsed), field("inviteLink", &UserDetailModel::inviteLink),
        field("invitedAmount", &UserDetailModel::invitedAmount), field("invitedCount", &UserDetailModel::invitedCount),
        field("inviterId", &UserDetailModel::inviterId), field("usernameChanged", &UserDetailModel::usernameChanged),
        field("countOfActivePrivateVpn", &UserDetailModel::countOfActivePrivateVpn),
        field("activePlans", &UserDetailModel::activePlans));
};
