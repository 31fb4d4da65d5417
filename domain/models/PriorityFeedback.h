#pragma once

#include <QString>
#include <QtGlobal>

// How urgent a ticket is, in declaration order; `empty` is "not chosen yet" and is never sent.
enum class PriorityFeedback { low, medium, high, critical, empty };

inline constexpr PriorityFeedback allPriorities[] = {PriorityFeedback::low, PriorityFeedback::medium,
                                                     PriorityFeedback::high, PriorityFeedback::critical};

// The backend's number, 1 to 4; 0 for `empty`.
qint64 code(PriorityFeedback priority);
// The value of a backend number; `empty` for any other number.
PriorityFeedback priorityFeedbackFromCode(qint64 code);
// "PriorityFeedback.low"
QString toString(PriorityFeedback priority);
