// Qt Quick Test runner for the application's QML: the app library is linked, so its module and resources
// are there; tests import Vexil.App.
#include "AppPlatformConfig.h"

#include <QQmlEngine>
#include <QtQuickTest>

class Setup : public QObject {
    Q_OBJECT

public slots:
    void applicationAvailable() { AppPlatformConfig::init(); }
    void qmlEngineAvailable(QQmlEngine* engine) { engine->addImportPath(QStringLiteral("qrc:/")); }
};

QUICK_TEST_MAIN_WITH_SETUP(vexil_qml, Setup)

#include "QmlTestMain.moc"
