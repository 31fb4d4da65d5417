#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <numbers>

// The connect button's progress ring: a 20-pixel band inside the item's edge that starts just clockwise
// of twelve o'clock and sweeps clockwise by `progress` of a full turn; both ends carry a rounded square.
class CurvedProgressArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Kept within 0..1 (anything else, NaN included, is clamped), so a caller's overshoot cannot wrap around.
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit CurvedProgressArc(QQuickItem* parent = nullptr);

    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    static constexpr qreal bandWidth = 20;
    static constexpr qreal capRadius = 8;
    // Radians clockwise from three o'clock on screen: a hair past twelve.
    static constexpr qreal startAngle = -(std::numbers::pi / 2 - 0.05);

Q_SIGNALS:
    void progressChanged();
    void colorChanged();

private:
    qreal m_progress = 0;
    QColor m_color = QColor(0x67, 0xD1, 0x88);
};
