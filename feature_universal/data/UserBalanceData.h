#pragma once

#include "UserBalanceModel.h"

// The user's balance as the backend sends it.
struct UserBalanceData {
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
    double refAmount = 0;
    double refAmountAvailable = 0;
    double refAmountHold = 0;

    bool operator==(const UserBalanceData&) const = default;
};

template <> struct RecordTraits<UserBalanceData> {
    static constexpr const char* name = "UserBalanceData";
    static constexpr auto fields = std::make_tuple(
        field("_id", "id", &UserBalanceData::id), field("_created", "created", &UserBalanceData::created),
        field("_updated", "updated", &UserBalanceData::updated), field("amount", &UserBalanceData::amount),
        field("amount_hold", "amountHold", &UserBalanceData::amountHold),
        field("amount_available", "amountAvailable", &UserBalanceData::amountAvailable),
        field("currency", &UserBalanceData::currency),
        field("number_of_funding", "numberOfFunding", &UserBalanceData::numberOfFunding),
        field("number_of_writeoffs", "numberOfWriteoffs", &UserBalanceData::numberOfWriteoffs),
        field("number_of_withdrawals", "numberOfWithdrawals", &UserBalanceData::numberOfWithdrawals),
        field("user_id", "userId", &UserBalanceData::userId), field("own", &UserBalanceData::own),
        field("ref_amount", "refAmount", &UserBalanceData::refAmount),
        field("ref_amount_available", "refAmountAvailable", &UserBalanceData::refAmountAvailable),
        field("ref_amount_hold", "refAmountHold", &UserBalanceData::refAmountHold));
};

struct UserBalanceDataMapper {
    static UserBalanceModel toModel(const UserBalanceData& data) {
        return {data.id,
                data.created,
                data.updated,
                data.amount,
                data.amountHold,
                data.amountAvailable,
                data.currency,
                data.numberOfFunding,
                data.numberOfWriteoffs,
                data.numberOfWithdrawals,
                data.userId,
                data.own,
                data.refAmount,
                data.refAmountAvailable,
                data.refAmountHold};
    }
};
