#pragma once

#include "SandboxDatabase.h"

#include <QJsonValue>

#include <optional>

// Money in the sandbox is kept in whole cents, so top-ups and purchases add up exactly; answers carry it as a
// JSON number of the currency.
namespace sandboxmoney {
// A non-negative amount with at most two decimals, from a JSON number (25, 3.5) or a decimal text ("22.50").
std::optional<qint64> centsOf(const QJsonValue& value);
double amountOf(qint64 cents);
} // namespace sandboxmoney

// Fills the seed's "billing" section in: the plan catalogue (in place of any older one), payment systems,
// discount coupons, and the balances and invoices of accounts named by e-mail. Done once per database.
void seedBilling(SandboxDatabase& database, const QJsonObject& seed);
