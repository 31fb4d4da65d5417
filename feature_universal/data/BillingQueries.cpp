#include "BillingQueries.h"

QueryParameters BillingQueries::plans() {
    return {{QStringLiteral("max_results"), QStringLiteral("100")}, {QStringLiteral("page"), QStringLiteral("1")}};
}

QueryParameters BillingQueries::paidInvoices() {
    return {where({{"state", 2}}),
            {QStringLiteral("sort"), QStringLiteral("-paid_date")},
            {QStringLiteral("max_results"), QStringLiteral("1000")}};
}

QueryParameters BillingQueries::invoiceByUuid(const QString& uuid) { return {where({{"uuid", uuid.toStdString()}})}; }

RecordJson BillingQueries::newPlanBody(qint64 planType) { return {{"plan_type", planType}}; }

std::pair<QString, QString> BillingQueries::where(const RecordJson& condition) {
    // Invalid UTF-8 cannot come from a QString; replacing instead of throwing keeps that a non-issue.
    return {QStringLiteral("where"),
            QString::fromStdString(condition.dump(-1, ' ', false, RecordJson::error_handler_t::replace))};
}
