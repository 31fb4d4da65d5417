#include "ColorPalette.h"

#include <algorithm>

namespace {

QColor argb(QRgb value) { return QColor::fromRgba(value); }

ColorPalette base() {
    return {{{QStringLiteral("colorWhite"), argb(0xFFFFFFFF)},
             {QStringLiteral("colorBlack"), argb(0xFF000000)},
             {QStringLiteral("darkBlue"), argb(0xFF1A1D34)},
             {QStringLiteral("extraDarkBlue"), argb(0xFF2B2B2B)},
             {QStringLiteral("hintTextColor"), argb(0xFF7C7F90)},
             {QStringLiteral("textFieldHintGrey"), argb(0xFF7C7F90)},
             {QStringLiteral("buttonPrimaryBackgroundIcon"), argb(0xFF141624)},
             {QStringLiteral("redAccentColor"), argb(0xFFE54643)},
             {QStringLiteral("redDarkColor"), argb(0xFFFF0000)},
             {QStringLiteral("greyColor"), argb(0xFF3C3C3C)},
             {QStringLiteral("greyLightColor"), argb(0xFFAFAFAF)},
             {QStringLiteral("buttonBackgroundDisable"), argb(0xFFAAAAAA)},
             {QStringLiteral("greenLightColor"), argb(0xFF67D188)},
             {QStringLiteral("textColorActiveState"), argb(0xFF14AE5C)},
             {QStringLiteral("textColorPendingState"), argb(0xFFFFF600)},
             {QStringLiteral("activeSwitchColor"), argb(0xFF147AFF)},
             {QStringLiteral("inactiveSwitchColor"), argb(0xFF606875)},
             {QStringLiteral("inactiveText"), argb(0xFF9C9C9C)},
             {QStringLiteral("trackScrollbar"), argb(0xFF303348)},
             {QStringLiteral("textFieldBlack"), argb(0xFF2A2D44)},
             {QStringLiteral("textBlack"), argb(0xFF101010)},
             {QStringLiteral("pedingBackgroundColor"), argb(0xFF13101D)},
             {QStringLiteral("optionButtonIconGradientStart"), argb(0xFF3D83FF)},
             {QStringLiteral("optionButtonIconGradientEnd"), argb(0xFF236DDF)},
             {QStringLiteral("pendingLinearGradientStart"), argb(0xFF2A2B47)},
             {QStringLiteral("pendingLinearGradientEnd"), argb(0xFF05050B)}},
            {{QStringLiteral("mainBackgroundLinearGradient"), {argb(0xFF2A2B47), argb(0xFF05050B)}},
             {QStringLiteral("buttonGradientPrimary"), {argb(0xFF019E8B), argb(0xFF01564C)}},
             {QStringLiteral("buttonGradientSecondary"), {argb(0xFFD8AE35), argb(0xFFD4773C)}},
             {QStringLiteral("buttonGradientBlue"), {argb(0xFF3D83FF), argb(0xFF236DDF)}},
             {QStringLiteral("connectButtonLinearGradient"), {argb(0xFF564883), argb(0xFF13101D)}},
             {QStringLiteral("pendingLinearGradient"), {argb(0xFF2A2B47), argb(0xFF05050B)}}}};
}

} // namespace

QColor ColorPalette::color(const QString& name) const {
    for (const auto& [key, value] : colors)
        if (key == name)
            return value;
    return {};
}

QVariantMap ColorPalette::colorMap() const {
    QVariantMap map;
    for (const auto& [key, value] : colors)
        map.insert(key, value);
    return map;
}

QVariantList ColorPalette::gradient(const QString& name) const {
    for (const auto& [key, value] : gradients)
        if (key == name)
            return {value.first, value.second};
    return {};
}

ColorPalette ColorPalette::dark() { return base(); }

ColorPalette ColorPalette::light() {
    ColorPalette palette = base();
    for (auto& [key, value] : palette.colors)
        if (key == QLatin1String("inactiveSwitchColor"))
            value = argb(0xFFD9D9D9);
    return palette;
}

namespace {
// Any percentage, not only whole tenths: 5 % is a faint tint, not nothing.
int alphaOf(int percent) { return (std::clamp(percent, 0, 100) * 255 + 50) / 100; }
} // namespace

QColor ColorPalette::white(int percent) {
    QColor color(Qt::white);
    color.setAlpha(alphaOf(percent));
    return color;
}

QColor ColorPalette::black(int percent) {
    QColor color(Qt::black);
    color.setAlpha(alphaOf(percent));
    return color;
}
