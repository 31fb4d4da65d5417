#include "SupportDepartmentType.h"

qint64 code(SupportDepartmentType department) {
    return department == SupportDepartmentType::empty ? 0 : static_cast<qint64>(department) + 1;
}

SupportDepartmentType supportDepartmentTypeFromCode(qint64 code) {
    for (SupportDepartmentType department : allDepartments)
        if (::code(department) == code)
            return department;
    return SupportDepartmentType::empty;
}

QString toString(SupportDepartmentType department) {
    static const char* const names[] = {"support", "refund", "recommendation", "administration", "empty"};
    return QStringLiteral("SupportDepartmentType.") + QLatin1String(names[static_cast<int>(department)]);
}
