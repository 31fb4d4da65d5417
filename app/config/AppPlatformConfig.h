#pragma once

#include "ColorPalette.h"
#include "WriteOnce.h"

#include <QString>

enum class AppOS { windows, linux };
enum class AppFormFactor { desktop, phone };

QString toString(AppOS os);
QString toString(AppFormFactor formFactor);

// Platform constants, written once at the very start; everything after reads them.
class AppPlatformConfig {
public:
    // Idempotent: a second call returns at once.
    static void init();

    static AppOS os() { return s_os.get(); }
    static AppFormFactor formFactor() { return s_formFactor.get(); }
    static bool isDesktop() { return formFactor() == AppFormFactor::desktop; }
    static const ColorPalette& lightModeColors() { return s_lightModeColors.get(); }
    static const ColorPalette& darkModeColors() { return s_darkModeColors.get(); }

    // Writes outside init() are allowed once; a second write of a field throws, naming it.
    static void setOs(AppOS os) { s_os.set(os); }
    static void setFormFactor(AppFormFactor formFactor) { s_formFactor.set(formFactor); }

    // Brings the constants back to their first state; tests only.
    static void resetForTesting();

private:
    static inline bool s_initialized = false;
    static inline WriteOnce<AppOS> s_os{"AppPlatformConfig.os"};
    static inline WriteOnce<AppFormFactor> s_formFactor{"AppPlatformConfig.formFactor"};
    static inline WriteOnce<ColorPalette> s_lightModeColors{"AppPlatformConfig.lightModeColors"};
    static inline WriteOnce<ColorPalette> s_darkModeColors{"AppPlatformConfig.darkModeColors"};
};
