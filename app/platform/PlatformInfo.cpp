#include "PlatformInfo.h"

#include "AppPlatformConfig.h"

#include <QJSEngine>

PlatformInfo* PlatformInfo::create(QQmlEngine*, QJSEngine*) {
    static auto* info = new PlatformInfo; // for the life of the process
    QJSEngine::setObjectOwnership(info, QJSEngine::CppOwnership);
    return info;
}

QString PlatformInfo::formFactor() const {
    return AppPlatformConfig::formFactor() == AppFormFactor::desktop ? QStringLiteral("desktop")
                                                                     : QStringLiteral("phone");
}

QString PlatformInfo::os() const {
    return AppPlatformConfig::os() == AppOS::windows ? QStringLiteral("windows") : QStringLiteral("linux");
}
