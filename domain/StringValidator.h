#pragma once

#include <QString>

// Checks of what users type.
class StringValidator {
public:
    // An e-mail address: a local part of letters, digits and . _ % + - that starts and ends with a letter or
    // digit, "@", a first label that neither starts nor ends with a hyphen, then labels of two or more
    // letters; never two dots in a row.
    static bool validateEmail(const QString& text);
};
