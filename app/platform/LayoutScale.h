#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Scales layout sizes from the 360 × 690 design to the window. Font sizes follow the width.
// Everything bound to these values is rebuilt when the window changes size.
class LayoutScale : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(qreal designWidth READ designWidth CONSTANT)
    Q_PROPERTY(qreal designHeight READ designHeight CONSTANT)
    Q_PROPERTY(qreal scaleWidth READ scaleWidth NOTIFY scaleChanged)
    Q_PROPERTY(qreal scaleHeight READ scaleHeight NOTIFY scaleChanged)

public:
    static constexpr QSizeF designSize{360, 690};

    explicit LayoutScale(QWindow* window);

    static LayoutScale* create(QQmlEngine*, QJSEngine*);

    qreal designWidth() const { return designSize.width(); }
    qreal designHeight() const { return designSize.height(); }
    qreal scaleWidth() const { return m_scaleWidth; }
    qreal scaleHeight() const { return m_scaleHeight; }

    Q_INVOKABLE qreal w(qreal value) const { return value * m_scaleWidth; }
    Q_INVOKABLE qreal h(qreal value) const { return value * m_scaleHeight; }
    Q_INVOKABLE qreal r(qreal value) const { return value * std::min(m_scaleWidth, m_scaleHeight); }
    Q_INVOKABLE qreal sp(qreal value) const { return value * m_scaleWidth; }

Q_SIGNALS:
    void scaleChanged();

private:
    void update();

    QPointer<QWindow> m_window;
    qreal m_scaleWidth = 1;
    qreal m_scaleHeight = 1;
};
