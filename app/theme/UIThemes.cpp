#include "UIThemes.h"

#include "AppPlatformConfig.h"
#include "Log.h"

#include <QApplication>
#include <QDirIterator>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QJSEngine>
#include <QResource>

UIThemes* UIThemes::create(QQmlEngine*, QJSEngine*) {
    static UIThemes* instance = new UIThemes; // lives as long as the process, owned here
    QJSEngine::setObjectOwnership(instance, QJSEngine::CppOwnership);
    return instance;
}

UIThemes::UIThemes()
    : m_colors(new ThemeColors(palette(), this))
    , m_gradients(new ThemeGradients(palette(), this))
    , m_units(new ThemeUnits(this)) {}

namespace {
struct StyleFace {
    int size;
    QFont::Weight weight;
};

StyleFace styleFace(int style) {
    switch (style) {
    case UIThemes::Display:
        return {34, QFont::Bold};
    case UIThemes::Headline:
        return {28, QFont::Bold};
    case UIThemes::HeadlineSmall:
        return {26, QFont::Bold};
    case UIThemes::TitleLarge:
        return {24, QFont::Bold};
    case UIThemes::Title:
        return {20, QFont::Bold};
    case UIThemes::TitleSmall:
        return {18, QFont::DemiBold};
    case UIThemes::Subtitle:
        return {16, QFont::DemiBold};
    case UIThemes::SubtitleMedium:
        return {16, QFont::Medium};
    case UIThemes::BodyLarge:
        return {16, QFont::Normal};
    case UIThemes::Label:
        return {15, QFont::DemiBold};
    case UIThemes::BodyStrong:
        return {14, QFont::DemiBold};
    case UIThemes::BodyMedium:
        return {14, QFont::Medium};
    case UIThemes::Caption:
        return {13, QFont::Normal};
    case UIThemes::CaptionMedium:
        return {13, QFont::Medium};
    case UIThemes::Small:
        return {12, QFont::Normal};
    case UIThemes::SmallMedium:
        return {12, QFont::Medium};
    case UIThemes::Overline:
        return {12, QFont::Bold};
    case UIThemes::Tiny:
        return {11, QFont::Normal};
    default:
        return {14, QFont::Normal};
    }
}
} // namespace

int UIThemes::fontSize(int style) { return styleFace(style).size; }
int UIThemes::fontWeight(int style) { return styleFace(style).weight; }

namespace {
QFont faceOf(const QString& family, int style) {
    QFont font;
    font.setFamily(family);
    font.setPixelSize(UIThemes::fontSize(style));
    font.setWeight(styleFace(style).weight);
    return font;
}
} // namespace

QFont UIThemes::font(int style) { return faceOf(fontFamily(), style); }
QFont UIThemes::symbolFont(int style) { return faceOf(symbolFontFamily(), style); }

const ColorPalette& UIThemes::palette() { return AppPlatformConfig::darkModeColors(); }

QVariantMap UIThemes::rootTheme() {
    const QColor hint(0x7C, 0x7F, 0x90);
    QColor selection = hint;
    selection.setAlphaF(0.3);
    return {
        {QStringLiteral("brightness"), QStringLiteral("dark")},
        {QStringLiteral("colorScheme"), QVariantMap{{QStringLiteral("primary"), QColor(Qt::white)},
                                                    {QStringLiteral("onPrimary"), QColor(Qt::black)},
                                                    {QStringLiteral("secondary"), QColor(0x03, 0xDA, 0xC6)},
                                                    {QStringLiteral("onSecondary"), QColor(Qt::white)},
                                                    {QStringLiteral("error"), QColor(0xCF, 0x66, 0x79)},
                                                    {QStringLiteral("onError"), QColor(Qt::black)},
                                                    {QStringLiteral("surface"), QColor(0x12, 0x12, 0x12)},
                                                    {QStringLiteral("background"), QColor(0x12, 0x12, 0x12)},
                                                    {QStringLiteral("onSurface"), QColor(Qt::white)},
                                                    {QStringLiteral("onBackground"), QColor(Qt::white)}}},
        {QStringLiteral("pageBackground"), QColor(Qt::transparent)},
        {QStringLiteral("divider"), QColor(Qt::transparent)},
        {QStringLiteral("appBarCenterTitle"), true},
        {QStringLiteral("cursorColor"), hint},
        {QStringLiteral("selectionHandleColor"), hint},
        {QStringLiteral("selectionColor"), selection},
    };
}

int UIThemes::registerFonts() {
    int loaded = 0;
    QDirIterator fonts(QStringLiteral(":/fonts"), {QStringLiteral("*.ttf")});
    while (fonts.hasNext()) {
        // Stored uncompressed, so the bytes can be handed over in place instead of being read into a copy.
        const QResource resource(fonts.next());
        const QByteArray bytes =
            resource.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()), resource.size())
                : resource.uncompressedData();
        loaded += QFontDatabase::addApplicationFontFromData(bytes) >= 0 ? 1 : 0;
    }
    return loaded;
}

void UIThemes::useFonts(int loaded) {
    if (loaded == 0)
        Log::w(QStringLiteral("the Montserrat font is missing; the system font is used"), QStringLiteral("Theme"));
    else if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setFont(QFont(QStringLiteral("Montserrat"))); // reaches widgets made before, like the tray menu
    else
        QGuiApplication::setFont(QFont(QStringLiteral("Montserrat")));
}

int UIThemes::loadFonts() {
    const int loaded = registerFonts();
    useFonts(loaded);
    return loaded;
}
