#include "StringValidator.h"

#include <QRegularExpression>

bool StringValidator::validateEmail(const QString& text) {
    // Static, so the pattern is compiled once. The local part may have 1 to 65 characters: one
    // alone, or 1 + 63 + 1.
    static const QRegularExpression email(
        QStringLiteral("^(?!.*\\.\\.)[a-zA-Z0-9](?:[a-zA-Z0-9._%+-]{0,63}[a-zA-Z0-9])?@(?!-)[a-zA-Z0-9-]+(?<!-)"
                       "(?:\\.[a-zA-Z]{2,})+$"));
    return email.match(text).hasMatch();
}
