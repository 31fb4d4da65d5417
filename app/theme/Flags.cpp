#include "Flags.h"

#include <QFile>
#include <QJSEngine>
#include <QRegularExpression>

Flags* Flags::create(QQmlEngine*, QJSEngine*) {
    static Flags* instance = new Flags;
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

QString Flags::source(const QString& countryCode) {
    static const QRegularExpression twoLetters(QStringLiteral("^[A-Za-z]{2}$"));
    // "ZZ" is the set's picture for an unknown country: for us that is no flag at all.
    if (!twoLetters.match(countryCode).hasMatch() || countryCode.compare(QLatin1String("zz"), Qt::CaseInsensitive) == 0)
        return {};
    const QString path = QStringLiteral(":/flags/%1.svg").arg(countryCode.toLower());
    return QFile::exists(path) ? QStringLiteral("qrc") + path : QString();
}
