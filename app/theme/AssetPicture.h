#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QSvgRenderer;

// A bundled picture (raster or SVG) covering its box, optionally with rounded corners and drawn in one
// colour. Qt Quick 6.4 without graphical effects can neither round an image's corners nor tint a raster
// picture, so both are done here while painting.
class AssetPicture : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // "assets/images/x.png", ":/assets/images/x.png", "qrc:/assets/images/x.png" or a flag URL.
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    // Transparent (the default) keeps the picture's own colours; any other colour replaces them, alpha kept.
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY sourceChanged)

public:
    explicit AssetPicture(QQuickItem* parent = nullptr);
    ~AssetPicture() override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isValid() const { return m_renderer != nullptr || !m_image.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void sourceChanged();
    void radiusChanged();
    void colorChanged();

private:
    QString m_source;
    qreal m_radius = 0;
    QColor m_color = Qt::transparent;
    QImage m_image;
    std::unique_ptr<QSvgRenderer> m_renderer;
};
