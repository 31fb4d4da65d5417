#pragma once

#include "ColorPalette.h"

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The palette's named colours as typed, read-only properties, so that QML tooling can check every name:
// UIThemes.colors.darkBlue. Each one answers from the palette it was made with.
class ThemeColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the palette is UIThemes.colors")
    Q_PROPERTY(QColor colorWhite READ colorWhite CONSTANT FINAL)
    Q_PROPERTY(QColor colorBlack READ colorBlack CONSTANT FINAL)
    Q_PROPERTY(QColor darkBlue READ darkBlue CONSTANT FINAL)
    Q_PROPERTY(QColor extraDarkBlue READ extraDarkBlue CONSTANT FINAL)
    Q_PROPERTY(QColor hintTextColor READ hintTextColor CONSTANT FINAL)
    Q_PROPERTY(QColor textFieldHintGrey READ textFieldHintGrey CONSTANT FINAL)
    Q_PROPERTY(QColor buttonPrimaryBackgroundIcon READ buttonPrimaryBackgroundIcon CONSTANT FINAL)
    Q_PROPERTY(QColor redAccentColor READ redAccentColor CONSTANT FINAL)
    Q_PROPERTY(QColor redDarkColor READ redDarkColor CONSTANT FINAL)
    Q_PROPERTY(QColor greyColor READ greyColor CONSTANT FINAL)
    Q_PROPERTY(QColor greyLightColor READ greyLightColor CONSTANT FINAL)
    Q_PROPERTY(QColor buttonBackgroundDisable READ buttonBackgroundDisable CONSTANT FINAL)
    Q_PROPERTY(QColor greenLightColor READ greenLightColor CONSTANT FINAL)
    Q_PROPERTY(QColor textColorActiveState READ textColorActiveState CONSTANT FINAL)
    Q_PROPERTY(QColor textColorPendingState READ textColorPendingState CONSTANT FINAL)
    Q_PROPERTY(QColor activeSwitchColor READ activeSwitchColor CONSTANT FINAL)
    Q_PROPERTY(QColor inactiveSwitchColor READ inactiveSwitchColor CONSTANT FINAL)
    Q_PROPERTY(QColor inactiveText READ inactiveText CONSTANT FINAL)
    Q_PROPERTY(QColor trackScrollbar READ trackScrollbar CONSTANT FINAL)
    Q_PROPERTY(QColor textFieldBlack READ textFieldBlack CONSTANT FINAL)
    Q_PROPERTY(QColor textBlack READ textBlack CONSTANT FINAL)
    Q_PROPERTY(QColor pedingBackgroundColor READ pedingBackgroundColor CONSTANT FINAL)
    Q_PROPERTY(QColor optionButtonIconGradientStart READ optionButtonIconGradientStart CONSTANT FINAL)
    Q_PROPERTY(QColor optionButtonIconGradientEnd READ optionButtonIconGradientEnd CONSTANT FINAL)
    Q_PROPERTY(QColor pendingLinearGradientStart READ pendingLinearGradientStart CONSTANT FINAL)
    Q_PROPERTY(QColor pendingLinearGradientEnd READ pendingLinearGradientEnd CONSTANT FINAL)

public:
    explicit ThemeColors(const ColorPalette& palette, QObject* parent = nullptr)
        : QObject(parent)
        , m_palette(palette) {}

    QColor colorWhite() const { return m_palette.color(QStringLiteral("colorWhite")); }
    QColor colorBlack() const { return m_palette.color(QStringLiteral("colorBlack")); }
    QColor darkBlue() const { return m_palette.color(QStringLiteral("darkBlue")); }
    QColor extraDarkBlue() const { return m_palette.color(QStringLiteral("extraDarkBlue")); }
    QColor hintTextColor() const { return m_palette.color(QStringLiteral("hintTextColor")); }
    QColor textFieldHintGrey() const { return m_palette.color(QStringLiteral("textFieldHintGrey")); }
    QColor buttonPrimaryBackgroundIcon() const {
        return m_palette.color(QStringLiteral("buttonPrimaryBackgroundIcon"));
    }
    QColor redAccentColor() const { return m_palette.color(QStringLiteral("redAccentColor")); }
    QColor redDarkColor() const { return m_palette.color(QStringLiteral("redDarkColor")); }
    QColor greyColor() const { return m_palette.color(QStringLiteral("greyColor")); }
    QColor greyLightColor() const { return m_palette.color(QStringLiteral("greyLightColor")); }
    QColor buttonBackgroundDisable() const { return m_palette.color(QStringLiteral("buttonBackgroundDisable")); }
    QColor greenLightColor() const { return m_palette.color(QStringLiteral("greenLightColor")); }
    QColor textColorActiveState() const { return m_palette.color(QStringLiteral("textColorActiveState")); }
    QColor textColorPendingState() const { return m_palette.color(QStringLiteral("textColorPendingState")); }
    QColor activeSwitchColor() const { return m_palette.color(QStringLiteral("activeSwitchColor")); }
    QColor inactiveSwitchColor() const { return m_palette.color(QStringLiteral("inactiveSwitchColor")); }
    QColor inactiveText() const { return m_palette.color(QStringLiteral("inactiveText")); }
    QColor trackScrollbar() const { return m_palette.color(QStringLiteral("trackScrollbar")); }
    QColor textFieldBlack() const { return m_palette.color(QStringLiteral("textFieldBlack")); }
    QColor textBlack() const { return m_palette.color(QStringLiteral("textBlack")); }
    QColor pedingBackgroundColor() const { return m_palette.color(QStringLiteral("pedingBackgroundColor")); }
    QColor optionButtonIconGradientStart() const {
        return m_palette.color(QStringLiteral("optionButtonIconGradientStart"));
    }
    QColor optionButtonIconGradientEnd() const {
        return m_palette.color(QStringLiteral("optionButtonIconGradientEnd"));
    }
    QColor pendingLinearGradientStart() const { return m_palette.color(QStringLiteral("pendingLinearGradientStart")); }
    QColor pendingLinearGradientEnd() const { return m_palette.color(QStringLiteral("pendingLinearGradientEnd")); }

private:
    ColorPalette m_palette;
};

// The palette's two-colour gradients, each as [start, end]: UIThemes.gradients.buttonGradientPrimary[0].
class ThemeGradients : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the gradients are UIThemes.gradients")
    Q_PROPERTY(QVariantList mainBackgroundLinearGradient READ mainBackgroundLinearGradient CONSTANT FINAL)
    Q_PROPERTY(QVariantList buttonGradientPrimary READ buttonGradientPrimary CONSTANT FINAL)
    Q_PROPERTY(QVariantList buttonGradientSecondary READ buttonGradientSecondary CONSTANT FINAL)
    Q_PROPERTY(QVariantList buttonGradientBlue READ buttonGradientBlue CONSTANT FINAL)
    Q_PROPERTY(QVariantList connectButtonLinearGradient READ connectButtonLinearGradient CONSTANT FINAL)
    Q_PROPERTY(QVariantList pendingLinearGradient READ pendingLinearGradient CONSTANT FINAL)

public:
    explicit ThemeGradients(const ColorPalette& palette, QObject* parent = nullptr)
        : QObject(parent)
        , m_palette(palette) {}

    QVariantList mainBackgroundLinearGradient() const {
        return m_palette.gradient(QStringLiteral("mainBackgroundLinearGradient"));
    }
    QVariantList buttonGradientPrimary() const { return m_palette.gradient(QStringLiteral("buttonGradientPrimary")); }
    QVariantList buttonGradientSecondary() const {
        return m_palette.gradient(QStringLiteral("buttonGradientSecondary"));
    }
    QVariantList buttonGradientBlue() const { return m_palette.gradient(QStringLiteral("buttonGradientBlue")); }
    QVariantList connectButtonLinearGradient() const {
        return m_palette.gradient(QStringLiteral("connectButtonLinearGradient"));
    }
    QVariantList pendingLinearGradient() const { return m_palette.gradient(QStringLiteral("pendingLinearGradient")); }

private:
    ColorPalette m_palette;
};
