#pragma once

#include <QString>
#include <QtGlobal>

// Which team a ticket goes to, in declaration order; `empty` is "not chosen yet" and is never sent.
enum class SupportDepartmentType { support, refund, recommendation, administration, empty };

inline constexpr SupportDepartmentType allDepartments[] = {
    SupportDepartmentType::support, SupportDepartmentType::refund, SupportDepartmentType::recommendation,
    SupportDepartmentType::administration};

// The backend's number, 1 to 4; 0 for `empty`.
qint64 code(SupportDepartmentType department);
// The value of a backend number; `empty` for any other number.
SupportDepartmentType supportDepartmentTypeFromCode(qint64 code);
// "SupportDepartmentType.support"
QString toString(SupportDepartmentType department);
