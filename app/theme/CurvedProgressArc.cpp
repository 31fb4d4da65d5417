#include "CurvedProgressArc.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

CurvedProgressArc::CurvedProgressArc(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void CurvedProgressArc::setProgress(qreal progress) {
    // NaN fails every comparison, so it lands on 0 rather than slipping through std::clamp.
    const qreal clamped = progress > 0 ? std::min<qreal>(progress, 1) : 0;
    if (clamped == m_progress)
        return;
    m_progress = clamped;
    update();
    Q_EMIT progressChanged();
}

void CurvedProgressArc::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void CurvedProgressArc::paint(QPainter* painter) {
    const qreal outer = std::min(width(), height()) / 2;
    if (m_progress <= 0 || outer <= 0)
        return;
    const QPointF centre(width() / 2, height() / 2);
    const qreal band = std::min(bandWidth, outer);
    const qreal middle = outer - band / 2;
    const qreal sweep = m_progress * 2 * std::numbers::pi;

    painter->setRenderHint(QPainter::Antialiasing);

    // The band as a stroke along its middle circle. QPainterPath counts degrees counter-clockwise, the
    // screen angles here run clockwise, hence the signs.
    QPainterPath arc;
    const QRectF circle(centre.x() - middle, centre.y() - middle, 2 * middle, 2 * middle);
    arc.arcMoveTo(circle, -qRadiansToDegrees(startAngle));
    arc.arcTo(circle, -qRadiansToDegrees(startAngle), -qRadiansToDegrees(sweep));
    QPen pen(m_color, band, Qt::SolidLine, Qt::FlatCap);
    painter->strokePath(arc, pen);

    // The ends: squares centred on the band, each turned so that one side follows the radius.
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    for (const qreal angle : {startAngle, startAngle + sweep}) {
        painter->save();
        painter->translate(centre.x() + middle * std::cos(angle), centre.y() + middle * std::sin(angle));
        painter->rotate(qRadiansToDegrees(angle));
        painter->drawRoundedRect(QRectF(-band / 2, -band / 2, band, band), capRadius * band / bandWidth,
                                 capRadius * band / bandWidth);
        painter->restore();
    }
}
