#pragma once

#include <QCoroTask>
#include <QStringList>

class QQuickView;

struct LaunchArguments {
    QStringList values;
};

// The start-up sequence: platform constants, window service, the layers in their order, and finally the
// root handed to the window. Throws when a step fails; the root is then never shown.
QCoro::Task<> runMyApp(QQuickView* window);

// Runs the start-up sequence detached. A failure is logged and ends the event loop with exit code 1,
// so a broken start never lingers as an invisible process.
void startApplication(QQuickView* window, const QStringList& arguments);

// Releases every registered service; the end of the process.
void shutdownApplication();
