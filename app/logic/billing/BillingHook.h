#pragma once

#include <QString>

#include <memory>

class ServiceLocator;

// The balance for parts of the program outside billing, read from the registered billing store on every call,
// so it works before the main area has made one and after.
class BillingHook {
public:
    virtual ~BillingHook() = default;
    virtual bool isBalanceAvailable() const = 0;
    virtual double currentBalanceAmount() const = 0;
    // "€" for a balance in EUR; empty otherwise and while no store is registered.
    virtual QString currentBalanceCurrency() const = 0;

    // The personal menu's text: the sign and the amount with two decimals ("€15.01"); empty without a balance.
    QString balanceText() const;
};

class BillingStoreHook final : public BillingHook {
public:
    explicit BillingStoreHook(ServiceLocator& locator);
    bool isBalanceAvailable() const override;
    double currentBalanceAmount() const override;
    QString currentBalanceCurrency() const override;

private:
    ServiceLocator& m_locator;
};
