#pragma once

#include "PriorityFeedback.h"
#include "SupportDepartmentType.h"

#include <QColor>
#include <QString>

// What the support screens show of the ticket enums and of message times.

// The name in the interface language; empty for `empty`.
QString fetchName(PriorityFeedback priority);
QString fetchName(SupportDepartmentType department);

namespace SupportTypes {
// The bell's colour in the ticket list: medium, high and critical have their own, any other code is low's.
QColor priorityColor(qint64 priorityCode);
// A message's ISO 8601 (or RFC 2822) time as local "HH:mm  dd.MM.yyyy"; empty when it is no valid time.
QString chatTime(const QString& created);
} // namespace SupportTypes
