#pragma once

#include "Record.h"

// The user's balance: `amount` is what can be spent, the referral figures are apart from it. The default value
// has every number 0, every text empty and `own` false.
struct UserBalanceModel {
    qint64 id = 0;
    QString created;
    QString updated;
    double amount = 0;
    double amountHold = 0;
    double amountAvailable = 0;
    QString currency;
    qint64 numberOfFunding = 0;
    qint64 numberOfWriteoffs = 0;
    qint64 numberOfWithdrawals = 0;
    qint64 userId = 0;
    bool own = false;
    double refAmount = 0;          // all referral income
    double refAmountAvailable = 0; // the referral balance
    double refAmountHold = 0;

    bool operator==(const UserBalanceModel&) const = default;
};

template <> struct RecordTraits<UserBalanceModel> {
    static constexpr const char* name = "UserBalanceModel";
    static constexpr auto fields = std::make_tuple(
        field("id", &UserBalanceModel::id), field("created", &UserBalanceModel::created),
        field("updated", &UserBalanceModel::updated), field("amount", &UserBalanceModel::amount),
        field("amountHold", &UserBalanceModel::amountHold),
        field("amountAvailable", &UserBalanceModel::amountAvailable), field("currency", &UserBalanceModel::currency),
        field("numberOfFunding", &UserBalanceModel::numberOfFunding),
        field("numberOfWriteoffs", &UserBalanceModel::numberOfWriteoffs),
        field("numberOfWithdrawals", &UserBalanceModel::numberOfWithdrawals),
        field("userId", &UserBalanceModel::userId), field("own", &UserBalanceModel::own),
        field("refAmount", &UserBalanceModel::refAmount),
        field("refAmountAvailable", &UserBalanceModel::refAmountAvailable),
        field("refAmountHold", &UserBalanceModel::refAmountHold));
};
