#include "FrameHoverTargets.h"

#include <QInputDevice>
#include <QQuickWindow>
#include <QtQuick/private/qquickdeliveryagent_p_p.h>
#include <QtQuick/private/qquickpointerhandler_p_p.h>
#include <QtQuick/private/qquickwindow_p.h>

void keepFrameHoverTargetsBounded(QQuickWindow* window) {
    // afterAnimating comes once per frame, right after the frame's own hover, in every render loop.
    QObject::connect(window, &QQuickWindow::afterAnimating, window, [window] {
        // A frame drawn inside a pointer event's delivery (a nested event loop) leaves the list to it.
        const QQuickDeliveryAgentPrivate* agent = QQuickWindowPrivate::get(window)->deliveryAgentPrivate();
        if (!agent || !agent->eventsInDelivery.isEmpty())
            return;
        for (const QInputDevice* device : QInputDevice::devices()) {
            if (device->type() != QInputDevice::DeviceType::Keyboard)
                QQuickPointerHandlerPrivate::deviceDeliveryTargets(device).clear();
        }
    });
}
