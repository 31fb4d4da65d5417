/*
 * Builds the balance text from separate registry lookups for availability, currency and amount, so
 * no store is held between calls.
 */
#include "BillingHook.h"

#include "BillingStore.h"
#include "ServiceLocator.h"
#include "TextHelpers.h"

QString BillingHook::balanceText() const {
    return isBalanceAvailable() ? text::moneyText(currentBalanceCurrency(), currentBalanceAmount()) : QString();
}

BillingStoreHook::BillingStoreHook(ServiceLocator& locator)
    : m_locator(locator) {}

bool BillingStoreHook::isBalanceAvailable() const { return m_locator.isRegistered<BillingStore>(); }

double BillingStoreHook::currentBalanceAmount() const {
    const auto store = m_locator.find<BillingStore>();
    // Zero means no store as well as an empty balance; isBalanceAvailable tells them apart.
    return store ? store->balanceAmount() : 0;
}

QString BillingStoreHook::currentBalanceCurrency() const {
    const auto store = m_locator.find<BillingStore>();
    return store ? text::currencySign(store->balanceCurrency()) : QString();
}
