#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace Languages {
Q_NAMESPACE
QML_ELEMENT

// The two interface languages, in the order the language screen lists them.
enum class LanguageFlags { russia, english };
Q_ENUM_NS(LanguageFlags)

inline constexpr LanguageFlags all[] = {LanguageFlags::russia, LanguageFlags::english};

} // namespace Languages

using Languages::LanguageFlags;

// The code stored, shown and sent as Accept-Language: "RU" or "EN".
QString languageCode(LanguageFlags language);
// The flag shown beside it.
QString countryCode(LanguageFlags language);
// The language's own name, the same in either interface language.
QString fetchName(LanguageFlags language);
QString toString(LanguageFlags language);
// The first language whose lower-cased code equals the lower-cased code, else English.
LanguageFlags languageForCode(const QString& code);
