#pragma once

#include "PaginationModel.h"
#include "Record.h"

// The queries and bodies the billing service sends. Filters are JSON made by the JSON library, never pasted
// together as text, so no value (an invoice's id with a quote in it, say) can change their shape.
struct BillingQueries {
    // The first page of up to 100 plans.
    static QueryParameters plans();
    // Paid invoices, newest payment first, all of them at once.
    static QueryParameters paidInvoices();
    // The invoice with this UUID.
    static QueryParameters invoiceByUuid(const QString& uuid);
    // {"plan_type": planType}: buys the plan of this type with the balance.
    static RecordJson newPlanBody(qint64 planType);
    // "where" = the compact JSON text of the condition.
    static std::pair<QString, QString> where(const RecordJson& condition);
};
