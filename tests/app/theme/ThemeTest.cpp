/*
 * Checks the app's look from registered fonts up to QML: the faces must load and really draw the
 * text, and the palette, text styles and sizes of UIThemes must reach QML with the expected
 * values. The font tests call loadFonts themselves and read the glyph runs of a QTextLayout, which
 * tell the face that was used. The QML tests go through QmlProbe, which sets up the application,
 * compiles a snippet against its module and keeps the object or the error text. The test then
 * reads the object's properties by name and compares them with literals or with the C++ side of
 * UIThemes.
 */
#include "AppPlatformConfig.h"
#include "UIThemes.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QMetaEnum>
#include <QQmlComponent>
#include <QQmlEngine>

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

TEST(ThemeTest, MontserratLoadsInItsFourWeights) {
    EXPECT_EQ(UIThemes::loadFonts(), 5) << "400 to 700, and the symbol face";
    ASSERT_TRUE(QFontDatabase::families().contains("Montserrat"));
    for (int weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        QFont font(QStringLiteral("Montserrat"));
        font.setWeight(static_cast<QFont::Weight>(weight));
        // QFont merely holds the family asked for; QFontInfo tells the one that was matched, so a
        // silent substitution shows up here.
        EXPECT_EQ(QFontInfo(font).family(), "Montserrat") << weight;
    }
}

// Every weight draws Latin and Cyrillic with Montserrat's own glyphs, not a fallback face.
TEST(ThemeTest, MontserratDrawsBothScriptsInEveryWeight) {
    UIThemes::loadFonts();
    for (int weight : {QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold}) {
        for (const QString& text : {QStringLiteral("Connect VPN"), QStringLiteral("Подключиться")}) {
            QFont font(QStringLiteral("Montserrat"));
            font.setWeight(static_cast<QFont::Weight>(weight));
            QTextLayout layout(text, font);
            // Glyph runs exist only for lines that have been laid out, so one line is created
            // between beginLayout and endLayout before they are read.
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            // Text that needs a second face is split into another run, so checking the runs one by
            // one catches a fallback for even a single letter.
            for (const auto& run : layout.glyphRuns()) {
                EXPECT_EQ(run.rawFont().weight(), weight) << "the face of that weight, not a synthesised one";
                EXPECT_EQ(run.rawFont().familyName(), "Montserrat")
                    << weight << " " << text.toStdString() << " drawn with "
                    << run.rawFont().familyName().toStdString();
            }
        }
    }
}

TEST(ThemeTest, TheCharacterThatHidesPasswordsHasAGlyph) {
    UIThemes::loadFonts();
    QTextLayout layout(QStringLiteral("\u2981"), QFont(QStringLiteral("Noto Sans Math")));
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const auto runs = layout.glyphRuns();
    // One character drawn by one face gives one run with one glyph. The assertion also guards the
    // front() calls below, which must not run on an empty list.
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs.front().rawFont().familyName(), "Noto Sans Math");
    ASSERT_EQ(runs.front().glyphIndexes().size(), 1);
    // Index 0 is the glyph a font draws for characters it lacks, so the right family name alone
    // would not prove that the character is there.
    EXPECT_NE(runs.front().glyphIndexes().front(), 0u) << "not the missing-glyph box";
}

// A QML object made from text that imports the application's module; its engine outlives it.
struct QmlProbe {
    // Declared before the object, so it is destroyed after it: members go in reverse order, and a
    // QML object must not outlive its engine.
    QQmlEngine engine;
    std::unique_ptr<QObject> object;
    QString error;
    QmlProbe(const char* body, const char* name) {
        // Runs before the component is compiled, so that the application's own set-up is in place
        // when the import of Vexil.App is resolved.
        AppPlatformConfig::init();
        engine.addImportPath(QStringLiteral("qrc:/"));
        QQmlComponent component(&engine);
        // The two imports are put before the body, so a line number in a QML error is two higher
        // than in the snippet. The URL gives the snippet a name in messages and a base for
        // relative paths.
        component.setData(QByteArray("import QtQuick\nimport Vexil.App\n") + body,
                          QUrl(QStringLiteral("qrc:/") + QLatin1String(name)));
        // create() gives null when the snippet does not compile. The error text is copied out
        // because the component ends with the constructor; tests assert on the object first and
        // print that text.
        object.reset(component.create());
        error = component.errorString();
    }
};

TEST(ThemeTest, ScreensReachThePaletteThroughUIThemes) {
    QmlProbe qml(R"(QtObject {
    property color panel: UIThemes.colors.darkBlue
    property color primaryStart: UIThemes.gradients.buttonGradientPrimary[0]
    property color halfWhite: UIThemes.white(50)
    property color blackThirty: UIThemes.black(30)
    property color whiteFive: UIThemes.white(5)
    property string family: UIThemes.fontFamily
    property color selection: UIThemes.lightTheme().selectionColor
    property bool sameThemes: JSON.stringify(UIThemes.lightTheme()) === JSON.stringify(UIThemes.darkTheme())
})",
                 "ThemeProbe.qml");
    ASSERT_TRUE(qml.object) << qml.error.toStdString();
    QObject* probe = qml.object.get();
    EXPECT_EQ(probe->property("panel").value<QColor>(), QColor(0x1A, 0x1D, 0x34));
    EXPECT_EQ(probe->property("primaryStart").value<QColor>(), QColor(0x01, 0x9E, 0x8B));
    // The value is 0xAARRGGBB and the percentage becomes the alpha, rounded to nearest: 50 % of
    // 255 is 127.5, giving 0x80; 30 % is 76.5, giving 0x4D; 5 % is 12.75, giving 0x0D.
    EXPECT_EQ(probe->property("halfWhite").value<QColor>().rgba(), 0x80FFFFFFu);
    EXPECT_EQ(probe->property("blackThirty").value<QColor>().rgba(), 0x4D000000u);
    EXPECT_EQ(probe->property("whiteFive").value<QColor>().rgba(), 0x0DFFFFFFu) << "5 % is not rounded down to 0";
    EXPECT_EQ(probe->property("family").toString(), "Montserrat");
    EXPECT_EQ(probe->property("selection").value<QColor>().rgba(), 0x4D7C7F90u) << "#7C7F90 at 30 %";
    EXPECT_TRUE(probe->property("sameThemes").toBool());

    // The two palettes differ in the inactive switch colour only.
    const QVariantMap dark = ColorPalette::dark().colorMap(), light = ColorPalette::light().colorMap();
    QStringList different;
    // Walks the dark map and looks each key up in the light one. A key that light lacks yields an
    // invalid QVariant and is therefore listed as different too.
    for (auto it = dark.begin(); it != dark.end(); ++it)
        if (light.value(it.key()) != it.value())
            different << it.key();
    EXPECT_EQ(different, QStringList{"inactiveSwitchColor"});
    EXPECT_EQ(light.value("inactiveSwitchColor").value<QColor>(), QColor(0xD9, 0xD9, 0xD9));

    // QML reads the palette through typed properties: one for every named colour and gradient.
    UIThemes* themes = UIThemes::create(nullptr, nullptr);
    const ColorPalette& palette = UIThemes::palette();
    // A colour without a matching property reads as an invalid QColor and fails the comparison, so
    // a name added to the palette needs its typed property as well.
    for (const auto& [name, color] : palette.colors)
        EXPECT_EQ(themes->colors()->property(name.toUtf8()).value<QColor>(), color) << name.toStdString();
    for (const auto& [name, colors] : palette.gradients)
        EXPECT_EQ(themes->gradients()->property(name.toUtf8()).toList(), (QVariantList{colors.first, colors.second}))
            << name.toStdString();
    // The loops above prove that no property is missing; the counts prove that none is left over.
    // QObject's own properties are subtracted because propertyCount() includes inherited ones.
    EXPECT_EQ(themes->colors()->metaObject()->propertyCount() - QObject::staticMetaObject.propertyCount(),
              palette.colors.size());
    EXPECT_EQ(themes->gradients()->metaObject()->propertyCount() - QObject::staticMetaObject.propertyCount(),
              palette.gradients.size());
}

// Screens set text through AppText's named styles and lay out with UIThemes.units; an instance may still
// override one part of its style.
TEST(ThemeTest, AppTextDrawsItsNamedStyleAndScreensReadNamedSizes) {
    QmlProbe qml(R"(Item {
    property alias title: title
    property alias caption: caption
    property int gap: UIThemes.units.spacingLarge
    property int radius: UIThemes.units.radiusMedium
    AppText { id: title; textStyle: UIThemes.Title; text: "Servers" }
    AppText { id: caption; textStyle: UIThemes.Caption; font.weight: Font.Medium; text: "Two" }
})",
                 "AppTextProbe.qml");
    ASSERT_TRUE(qml.object) << qml.error.toStdString();
    QObject* probe = qml.object.get();
    // The alias holds the AppText item itself, so its font is read in a second step from that
    // object.
    const auto font = [&](const char* name) {
        return probe->property(name).value<QObject*>()->property("font").value<QFont>();
    };
    EXPECT_EQ(font("title").family(), "Montserrat");
    EXPECT_EQ(font("title").pixelSize(), 20);
    EXPECT_EQ(font("title").weight(), QFont::Bold);
    EXPECT_EQ(font("caption").pixelSize(), 13);
    EXPECT_EQ(font("caption").weight(), QFont::Medium) << "an instance's own weight wins over its style's";
    EXPECT_EQ(probe->property("gap").toInt(), 16);
    EXPECT_EQ(probe->property("radius").toInt(), 12);
    EXPECT_EQ(UIThemes::fontSize(-1), UIThemes::fontSize(UIThemes::Body)) << "an unknown style falls back to Body";
}

// The inputs take their face from UIThemes.font: in every named style, what is typed into a field looks like
// the label drawn beside it; a hidden password only changes the face.
TEST(ThemeTest, InputsDrawEveryStyleAsAppTextDoes) {
    QmlProbe qml(R"(AppText {}
)",
                 "AppTextFaceProbe.qml");
    ASSERT_TRUE(qml.object) << qml.error.toStdString();
    QObject* label = qml.object.get();
    const QMetaEnum styles = QMetaEnum::fromType<UIThemes::TextStyle>();
    // Walks the enum through its meta-object, so a style added to TextStyle is checked here
    // without touching the test.
    for (int i = 0; i < styles.keyCount(); ++i) {
        const int style = styles.value(i);
        label->setProperty("textStyle", style);
        const QFont drawn = label->property("font").value<QFont>();
        // Size and weight must match for both faces, or a field would change its look when the
        // password is hidden. The family is compared separately below, since there the two fonts
        // differ on purpose.
        for (const QFont& typed : {UIThemes::font(style), UIThemes::symbolFont(style)}) {
            EXPECT_EQ(typed.pixelSize(), drawn.pixelSize()) << styles.key(i);
            EXPECT_EQ(typed.weight(), drawn.weight()) << styles.key(i);
        }
        EXPECT_EQ(UIThemes::font(style).family(), drawn.family()) << styles.key(i);
        EXPECT_EQ(UIThemes::symbolFont(style).family(), UIThemes::symbolFontFamily()) << styles.key(i);
    }
}

} // namespace
