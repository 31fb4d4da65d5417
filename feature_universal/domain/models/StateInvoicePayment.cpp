#include "StateInvoicePayment.h"

QString toString(StateInvoicePayment state) {
    static constexpr const char* names[] = {"unknown", "pending", "paid", "closed"};
    return QStringLiteral("StateInvoicePayment.") + QLatin1String(names[static_cast<int>(state)]);
}

StateInvoicePayment stateInvoicePaymentFromWire(qint64 state) {
    switch (state) {
    case 1:
        return StateInvoicePayment::pending;
    case 2:
        return StateInvoicePayment::paid;
    case 3:
        return StateInvoicePayment::closed;
    default:
        return StateInvoicePayment::unknown;
    }
}
