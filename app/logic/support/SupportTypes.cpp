/*
 * Turns support priorities, departments and message times into what the support screens show:
 * translated names, colours and local time. Values without a name and times that cannot be read
 * give an empty string.
 */
#include "SupportTypes.h"

#include <QCoreApplication>
#include <QDateTime>

QString fetchName(PriorityFeedback priority) {
    // There is no default case, so a compiler that checks enum switches can point out a new value
    // without a name. The literals stay inside translate() so that lupdate finds them.
    switch (priority) {
    case PriorityFeedback::low:
        return QCoreApplication::translate("SupportTypes", "Low");
    case PriorityFeedback::medium:
        return QCoreApplication::translate("SupportTypes", "Medium");
    case PriorityFeedback::high:
        return QCoreApplication::translate("SupportTypes", "High");
    case PriorityFeedback::critical:
        return QCoreApplication::translate("SupportTypes", "Critical");
    case PriorityFeedback::empty:
        break;
    }
    return {};
}

QString fetchName(SupportDepartmentType department) {
    switch (department) {
    case SupportDepartmentType::support:
        return QCoreApplication::translate("SupportTypes", "Support");
    case SupportDepartmentType::refund:
        return QCoreApplication::translate("SupportTypes", "Refund");
    case SupportDepartmentType::recommendation:
        return QCoreApplication::translate("SupportTypes", "Recommendations");
    case SupportDepartmentType::administration:
        return QCoreApplication::translate("SupportTypes", "Project administration");
    case SupportDepartmentType::empty:
        break;
    }
    return {};
}

QColor SupportTypes::priorityColor(qint64 priorityCode) {
    switch (priorityFeedbackFromCode(priorityCode)) {
    case PriorityFeedback::medium:
        return QColor(0x60, 0xC3, 0x7F);
    case PriorityFeedback::high:
        return QColor(0xD7, 0xAA, 0x35);
    case PriorityFeedback::critical:
        return QColor(0xF4, 0x43, 0x36);
    // Low, empty and whatever else the code maps to share this colour.
    default:
        return QColor(0x43, 0x43, 0x63);
    }
}

QString SupportTypes::chatTime(const QString& created) {
    // ISO text without a zone is taken as local time, so the conversion at the end leaves it
    // unchanged.
    QDateTime time = QDateTime::fromString(created, Qt::ISODateWithMs);
    if (!time.isValid()) {
        // The backend framework's own default, "Fri, 07 Mar 2025 06:05:00 GMT"; Qt reads the zone only as an offset.
        QString rfc = created;
        // The last three characters become the offset: "06:05:00 GMT" turns into "06:05:00 +0000".
        if (rfc.endsWith(QLatin1String(" GMT")) || rfc.endsWith(QLatin1String(" UTC")))
            rfc.replace(rfc.size() - 3, 3, QStringLiteral("+0000"));
        time = QDateTime::fromString(rfc, Qt::RFC2822Date);
    }
    if (!time.isValid())
        return {};
    // At UTC+3, 06:05 GMT on 7 March 2025 is shown as "09:05  07.03.2025".
    return time.toLocalTime().toString(QStringLiteral("HH:mm  dd.MM.yyyy"));
}
