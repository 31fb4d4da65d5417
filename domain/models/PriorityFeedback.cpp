/*
 * Converts ticket priorities to and from the backend's numbers and to text, relying on the enum's
 * declaration order.
 */
#include "PriorityFeedback.h"

qint64 code(PriorityFeedback priority) {
    // Shifts the position by one: low, at 0, gives 1 and critical, at 3, gives 4.
    return priority == PriorityFeedback::empty ? 0 : static_cast<qint64>(priority) + 1;
}

PriorityFeedback priorityFeedbackFromCode(qint64 code) {
    // Searches with code() itself, so both directions always agree.
    for (PriorityFeedback priority : allPriorities)
        if (::code(priority) == code)
            return priority;
    return PriorityFeedback::empty;
}

QString toString(PriorityFeedback priority) {
    static const char* const names[] = {"low", "medium", "high", "critical", "empty"};
    return QStringLiteral("PriorityFeedback.") + QLatin1String(names[static_cast<int>(priority)]);
}
