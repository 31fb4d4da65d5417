#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The named sizes the screens and controls lay out with, in design pixels: UIThemes.units.spacingLarge, ...
// One place to change a spacing, a radius or a control's size for every screen at once.
class ThemeUnits : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the sizes are UIThemes.units")
    // Gaps between and around items.
    Q_PROPERTY(int spacingHairline READ spacingHairline CONSTANT FINAL)
    Q_PROPERTY(int spacingTiny READ spacingTiny CONSTANT FINAL)
    Q_PROPERTY(int spacingXSmall READ spacingXSmall CONSTANT FINAL)
    Q_PROPERTY(int spacingSmall READ spacingSmall CONSTANT FINAL)
    Q_PROPERTY(int spacingCompact READ spacingCompact CONSTANT FINAL)
    Q_PROPERTY(int spacingMedium READ spacingMedium CONSTANT FINAL)
    Q_PROPERTY(int spacingLarge READ spacingLarge CONSTANT FINAL)
    Q_PROPERTY(int spacingXLarge READ spacingXLarge CONSTANT FINAL)
    Q_PROPERTY(int spacingHuge READ spacingHuge CONSTANT FINAL)
    Q_PROPERTY(int spacingXHuge READ spacingXHuge CONSTANT FINAL)
    Q_PROPERTY(int spacingGiant READ spacingGiant CONSTANT FINAL)
    // Corner radii.
    Q_PROPERTY(int radiusSmall READ radiusSmall CONSTANT FINAL)
    Q_PROPERTY(int radiusCompact READ radiusCompact CONSTANT FINAL)
    Q_PROPERTY(int radiusMedium READ radiusMedium CONSTANT FINAL)
    Q_PROPERTY(int radiusRounded READ radiusRounded CONSTANT FINAL)
    Q_PROPERTY(int radiusLarge READ radiusLarge CONSTANT FINAL)
    // Icons.
    Q_PROPERTY(int iconTiny READ iconTiny CONSTANT FINAL)
    Q_PROPERTY(int iconSmall READ iconSmall CONSTANT FINAL)
    Q_PROPERTY(int iconCompact READ iconCompact CONSTANT FINAL)
    Q_PROPERTY(int iconMedium READ iconMedium CONSTANT FINAL)
    Q_PROPERTY(int iconLarge READ iconLarge CONSTANT FINAL)
    Q_PROPERTY(int iconXLarge READ iconXLarge CONSTANT FINAL)
    Q_PROPERTY(int iconHuge READ iconHuge CONSTANT FINAL)
    // A language's flag beside its name.
    Q_PROPERTY(int flagWidth READ flagWidth CONSTANT FINAL)
    Q_PROPERTY(int flagHeight READ flagHeight CONSTANT FINAL)
    // Controls and rows.
    Q_PROPERTY(int controlHeightSmall READ controlHeightSmall CONSTANT FINAL)
    Q_PROPERTY(int controlHeightCompact READ controlHeightCompact CONSTANT FINAL)
    Q_PROPERTY(int controlHeight READ controlHeight CONSTANT FINAL)
    Q_PROPERTY(int controlHeightLarge READ controlHeightLarge CONSTANT FINAL)
    Q_PROPERTY(int rowHeightCompact READ rowHeightCompact CONSTANT FINAL)
    Q_PROPERTY(int rowHeight READ rowHeight CONSTANT FINAL)
    Q_PROPERTY(int rowHeightLarge READ rowHeightLarge CONSTANT FINAL)
    // The width a control takes when its owner sets none.
    Q_PROPERTY(int controlWidth READ controlWidth CONSTANT FINAL)
    // The widest a page's main button and a dialog's box grow.
    Q_PROPERTY(int buttonMaxWidth READ buttonMaxWidth CONSTANT FINAL)
    Q_PROPERTY(int dialogWidth READ dialogWidth CONSTANT FINAL)
    // The product's word mark on the greeting and the about page.
    Q_PROPERTY(int wordmarkWidth READ wordmarkWidth CONSTANT FINAL)
    Q_PROPERTY(int wordmarkHeight READ wordmarkHeight CONSTANT FINAL)
    // Lines: borders, dividers and the keyboard focus ring.
    Q_PROPERTY(int borderWidth READ borderWidth CONSTANT FINAL)
    // The coloured edge of a dialog, an alert or a message.
    Q_PROPERTY(int borderWidthThick READ borderWidthThick CONSTANT FINAL)
    Q_PROPERTY(int focusRingWidth READ focusRingWidth CONSTANT FINAL)

public:
    explicit ThemeUnits(QObject* parent = nullptr)
        : QObject(parent) {}

    int spacingHairline() const { return 2; }
    int spacingTiny() const { return 4; }
    int spacingXSmall() const { return 6; }
    int spacingSmall() const { return 8; }
    int spacingCompact() const { return 10; }
    int spacingMedium() const { return 12; }
    int spacingLarge() const { return 16; }
    int spacingXLarge() const { return 20; }
    int spacingHuge() const { return 24; }
    int spacingXHuge() const { return 32; }
    int spacingGiant() const { return 40; }

    int radiusSmall() const { return 8; }
    int radiusCompact() const { return 10; }
    int radiusMedium() const { return 12; }
    int radiusRounded() const { return 14; }
    int radiusLarge() const { return 16; }

    int iconTiny() const { return 12; }
    int iconSmall() const { return 16; }
    int iconCompact() const { return 18; }
    int iconMedium() const { return 20; }
    int iconLarge() const { return 24; }
    int iconXLarge() const { return 28; }
    int iconHuge() const { return 36; }
    int flagWidth() const { return 28; }
    int flagHeight() const { return 20; }

    int controlHeightSmall() const { return 36; }
    int controlHeightCompact() const { return 40; }
    int controlHeight() const { return 44; }
    int controlHeightLarge() const { return 48; }
    int rowHeightCompact() const { return 52; }
    int rowHeight() const { return 56; }
    int rowHeightLarge() const { return 72; }

    int controlWidth() const { return 320; }
    int buttonMaxWidth() const { return 320; }
    int dialogWidth() const { return 400; }
    int wordmarkWidth() const { return 200; }
    int wordmarkHeight() const { return 45; }

    int borderWidth() const { return 1; }
    int borderWidthThick() const { return 2; }
    int focusRingWidth() const { return 2; }
};
