#include "AppInfo.h"

#include "EnvConstants.h"
#include "PlanTexts.h"

#include <QCoreApplication>
#include <QJSEngine>

#ifndef VEXIL_PUBLISHER_NAME
#define VEXIL_PUBLISHER_NAME "Vexil Test Publisher"
#endif
#ifndef VEXIL_WEB_PANEL_URL
#define VEXIL_WEB_PANEL_URL "https://panel.vexil.test"
#endif
#ifndef VEXIL_REGISTRATION_NUMBER
#define VEXIL_REGISTRATION_NUMBER "TEST-0000000"
#endif

AppInfo* AppInfo::create(QQmlEngine*, QJSEngine*) {
    static auto* info = new AppInfo; // for the life of the process
    QJSEngine::setObjectOwnership(info, QJSEngine::CppOwnership);
    return info;
}

QString AppInfo::version() const { return QCoreApplication::applicationVersion(); }
QString AppInfo::publisherName() const { return QStringLiteral(VEXIL_PUBLISHER_NAME); }
QString AppInfo::registrationNumber() const { return QStringLiteral(VEXIL_REGISTRATION_NUMBER); }

QUrl AppInfo::webPanelUrl() {
    const QString override = qEnvironmentVariable("VEXIL_WEB_PANEL_URL");
    if (EnvConstants::isDevelop() && !override.isEmpty())
        return QUrl(override);
    return QUrl(QStringLiteral(VEXIL_WEB_PANEL_URL));
}

QString AppInfo::panelAsset(const QString& path) { return planText::panelAddress(webPanelUrl(), path); }
