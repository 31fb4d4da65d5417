#include "AppPlatformConfig.h"

QString toString(AppOS os) {
    return os == AppOS::windows ? QStringLiteral("AppOS.windows") : QStringLiteral("AppOS.linux");
}

QString toString(AppFormFactor formFactor) {
    return formFactor == AppFormFactor::desktop ? QStringLiteral("AppFormFactor.desktop")
                                                : QStringLiteral("AppFormFactor.phone");
}

void AppPlatformConfig::init() {
    if (s_initialized)
        return;
#ifdef Q_OS_WIN
    setOs(AppOS::windows);
#else
    // The product ships for Windows; Linux is where it is built and tested, with the same desktop layout.
    setOs(AppOS::linux);
#endif
    setFormFactor(AppFormFactor::desktop);
    // One set of colours serves both form factors.
    s_lightModeColors.set(ColorPalette::light());
    s_darkModeColors.set(ColorPalette::dark());
    s_initialized = true;
}

void AppPlatformConfig::resetForTesting() {
    s_initialized = false;
    s_os.resetForTesting();
    s_formFactor.resetForTesting();
    s_lightModeColors.resetForTesting();
    s_darkModeColors.resetForTesting();
}
