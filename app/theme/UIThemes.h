#pragma once

#include "ColorPalette.h"
#include "ThemeColors.h"
#include "ThemeUnits.h"

#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The palette a view draws with: UIThemes.colors.darkBlue, UIThemes.gradients.buttonGradientPrimary[0], …
// The interface is dark, so the dark palette answers.
class UIThemes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ThemeColors* colors READ colors CONSTANT)
    Q_PROPERTY(ThemeGradients* gradients READ gradients CONSTANT)
    Q_PROPERTY(ThemeUnits* units READ units CONSTANT)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    // Montserrat has no "⦁", the character that hides passwords; hidden text is set in this face.
    Q_PROPERTY(QString symbolFontFamily READ symbolFontFamily CONSTANT)
    Q_PROPERTY(bool dark READ isDark CONSTANT)
    // The root theme's text cursor and selection, for the inputs.
    Q_PROPERTY(QColor cursorColor READ cursorColor CONSTANT)
    Q_PROPERTY(QColor selectionColor READ selectionColor CONSTANT)

public:
    // The named text styles AppText draws with (size and weight of the Montserrat face).
    enum TextStyle {
        Display,        // 34, bold
        Headline,       // 28, bold
        HeadlineSmall,  // 26, bold
        TitleLarge,     // 24, bold
        Title,          // 20, bold
        TitleSmall,     // 18, semi-bold
        Subtitle,       // 16, semi-bold
        SubtitleMedium, // 16, medium
        BodyLarge,      // 16
        Label,          // 15, semi-bold
        BodyStrong,     // 14, semi-bold
        BodyMedium,     // 14, medium
        Body,           // 14
        Caption,        // 13
        CaptionMedium,  // 13, medium
        Small,          // 12
        SmallMedium,    // 12, medium
        Overline,       // 12, bold: a small heading over a group
        Tiny,           // 11
    };
    Q_ENUM(TextStyle)

    static UIThemes* create(QQmlEngine*, QJSEngine*);
    static const ColorPalette& palette();

    ThemeColors* colors() const { return m_colors; }
    ThemeGradients* gradients() const { return m_gradients; }
    ThemeUnits* units() const { return m_units; }
    // A style's pixel size and weight (QFont::Weight); an unknown style is Body's.
    Q_INVOKABLE static int fontSize(int style);
    Q_INVOKABLE static int fontWeight(int style);
    // A style's whole face, for the inputs (AppText draws every other text): `font: UIThemes.font(style)`.
    // symbolFont is the same size and weight in the face of hidden passwords.
    Q_INVOKABLE static QFont font(int style);
    Q_INVOKABLE static QFont symbolFont(int style);
    static QString fontFamily() { return QStringLiteral("Montserrat"); }
    static QString symbolFontFamily() { return QStringLiteral("Noto Sans Math"); }
    bool isDark() const { return true; }
    QColor cursorColor() const { return rootTheme().value(QStringLiteral("cursorColor")).value<QColor>(); }
    QColor selectionColor() const { return rootTheme().value(QStringLiteral("selectionColor")).value<QColor>(); }

    // The root theme the shell is given. Light and dark are the same object, and the shell uses the light one.
    Q_INVOKABLE QVariantMap lightTheme() const { return rootTheme(); }
    Q_INVOKABLE QVariantMap darkTheme() const { return rootTheme(); }
    static QVariantMap rootTheme();

    Q_INVOKABLE QColor white(int percent) const { return ColorPalette::white(percent); }
    Q_INVOKABLE QColor black(int percent) const { return ColorPalette::black(percent); }

    // Registers the bundled Montserrat faces; returns how many were loaded.
    static int loadFonts();
    // The two halves of loadFonts(): the registration may run on any thread (the font database is
    // thread-safe); making the faces the application's font belongs to the UI thread.
    static int registerFonts();
    static void useFonts(int loaded);

private:
    UIThemes();

    ThemeColors* m_colors;
    ThemeGradients* m_gradients;
    ThemeUnits* m_units;
};
