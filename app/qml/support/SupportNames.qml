import QtQml

// The names of the ticket priorities and departments in the interface language (the same texts as the
// application's own fetchName), by their backend codes, in declaration order.
QtObject {
    readonly property var priorityCodes: [1, 2, 3, 4]
    readonly property var departmentCodes: [1, 2, 3, 4]

    function priorityName(code: int): string {
        switch (code) {
        case 1: return qsTranslate("SupportTypes", "Low")
        case 2: return qsTranslate("SupportTypes", "Medium")
        case 3: return qsTranslate("SupportTypes", "High")
        case 4: return qsTranslate("SupportTypes", "Critical")
        }
        return ""
    }
    function departmentName(code: int): string {
        switch (code) {
        case 1: return qsTranslate("SupportTypes", "Support")
        case 2: return qsTranslate("SupportTypes", "Refund")
        case 3: return qsTranslate("SupportTypes", "Recommendations")
        case 4: return qsTranslate("SupportTypes", "Project administration")
        }
        return ""
    }
}
