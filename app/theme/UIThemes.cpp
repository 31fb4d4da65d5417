#include "UIThemes.h"

#include "AppPlatformConfig.h"
#include "Log.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJSEngine>

UIThemes* UIThemes::create(QQmlEngine*, QJSEngine*) {
    static UIThemes* instance = new UIThemes; // lives as long as the process, owned here
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

const ColorPalette& UIThemes::palette() { return AppPlatformConfig::darkModeColors(); }

int UIThemes::loadFonts() {
    int loaded = 0;
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.woff")});
    while (fonts.hasNext())
        loaded += QFontDatabase::addApplicationFont(fonts.next()) >= 0 ? 1 : 0;
    if (loaded == 0)
        Log::w(QStringLiteral("the Montserrat font is missing; the system font is used"), QStringLiteral("Theme"));
    else
        QGuiApplication::setFont(QFont(QStringLiteral("Montserrat")));
    return loaded;
}
