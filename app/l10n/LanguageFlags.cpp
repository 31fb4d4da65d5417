#include "LanguageFlags.h"

QString languageCode(LanguageFlags language) {
    return language == LanguageFlags::russia ? QStringLiteral("RU") : QStringLiteral("EN");
}

QString countryCode(LanguageFlags language) {
    return language == LanguageFlags::russia ? QStringLiteral("RU") : QStringLiteral("US");
}

QString fetchName(LanguageFlags language) {
    return language == LanguageFlags::russia ? QStringLiteral("Русский") : QStringLiteral("English");
}

QString toString(LanguageFlags language) {
    return language == LanguageFlags::russia ? QStringLiteral("LanguageFlags.russia")
                                             : QStringLiteral("LanguageFlags.english");
}

LanguageFlags languageForCode(const QString& code) {
    for (LanguageFlags language : Languages::all)
        if (languageCode(language).toLower() == code.toLower())
            return language;
    return LanguageFlags::english;
}
