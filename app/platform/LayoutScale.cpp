#include "LayoutScale.h"

#include "ServiceLocator.h"

#include <QJSEngine>

LayoutScale::LayoutScale(QWindow* window)
    : m_window(window) {
    if (m_window) {
        connect(m_window, &QWindow::widthChanged, this, &LayoutScale::update);
        connect(m_window, &QWindow::heightChanged, this, &LayoutScale::update);
    }
    update();
}

LayoutScale* LayoutScale::create(QQmlEngine*, QJSEngine*) {
    auto* scale = ServiceLocator::instance().find<LayoutScale>().get();
    if (!scale) {
        qWarning("LayoutScale: no instance is registered; QML gets none");
        return nullptr;
    }
    QJSEngine::setObjectOwnership(scale, QJSEngine::CppOwnership);
    return scale;
}

void LayoutScale::update() {
    if (!m_window || m_window->width() <= 0 || m_window->height() <= 0)
        return;
    const qreal scaleWidth = m_window->width() / designSize.width();
    const qreal scaleHeight = m_window->height() / designSize.height();
    if (qFuzzyCompare(scaleWidth, m_scaleWidth) && qFuzzyCompare(scaleHeight, m_scaleHeight))
        return;
    m_scaleWidth = scaleWidth;
    m_scaleHeight = scaleHeight;
    Q_EMIT scaleChanged();
}
