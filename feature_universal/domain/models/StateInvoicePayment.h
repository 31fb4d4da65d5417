#pragma once

#include <QString>
#include <QtGlobal>

// The state of an invoice.
enum class StateInvoicePayment { unknown, pending, paid, closed };

// "StateInvoicePayment.paid"
QString toString(StateInvoicePayment state);

// The backend's number: 1 pending, 2 paid, 3 closed; anything else is unknown.
StateInvoicePayment stateInvoicePaymentFromWire(qint64 state);
