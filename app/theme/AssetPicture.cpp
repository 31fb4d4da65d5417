#include "AssetPicture.h"

#include "SvgIcon.h"

#include <QPainter>
#include <QSvgRenderer>

AssetPicture::AssetPicture(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

AssetPicture::~AssetPicture() = default;

void AssetPicture::setSource(const QString& source) {
    if (source == m_source)
        return;
    m_source = source;
    m_image = QImage();
    m_renderer.reset();
    if (!source.isEmpty()) {
        const QString path = SvgIcon::resourcePath(source);
        if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
            auto renderer = std::make_unique<QSvgRenderer>(path);
            if (renderer->isValid() && !renderer->defaultSize().isEmpty())
                m_renderer = std::move(renderer);
        } else {
            m_image = QImage(path);
        }
    }
    const QSize natural = m_renderer ? m_renderer->defaultSize() : m_image.size();
    setImplicitSize(natural.width(), natural.height());
    update();
    Q_EMIT sourceChanged();
}

void AssetPicture::setRadius(qreal radius) {
    if (radius == m_radius)
        return;
    m_radius = radius;
    update();
    Q_EMIT radiusChanged();
}

void AssetPicture::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    update();
    Q_EMIT colorChanged();
}

void AssetPicture::paint(QPainter* painter) {
    if (!isValid())
        return;
    const qreal ratio = painter->device()->devicePixelRatioF();
    const QSize pixels = (size() * ratio).toSize();
    if (pixels.isEmpty())
        return;

    // Composed in an image of its own so that the tint and the corners touch only the picture.
    QImage canvas(pixels, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter p(&canvas);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);

    // Cover the box: scale until both sides are filled, centre, and let the overflow fall off.
    const QSizeF natural = m_renderer ? QSizeF(m_renderer->defaultSize()) : QSizeF(m_image.size());
    const QSizeF covered = natural.scaled(QSizeF(pixels), Qt::KeepAspectRatioByExpanding);
    const QRectF target(QPointF((pixels.width() - covered.width()) / 2, (pixels.height() - covered.height()) / 2),
                        covered);
    if (m_renderer)
        m_renderer->render(&p, target);
    else
        p.drawImage(target, m_image);

    if (m_color.alpha() > 0) {
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(canvas.rect(), m_color);
    }
    if (m_radius > 0) {
        QImage mask(pixels, QImage::Format_ARGB32_Premultiplied);
        mask.fill(Qt::transparent);
        QPainter m(&mask);
        m.setRenderHint(QPainter::Antialiasing);
        m.setPen(Qt::NoPen);
        m.setBrush(Qt::black);
        m.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(pixels)), m_radius * ratio, m_radius * ratio);
        m.end();
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    p.end();
    painter->drawImage(QRectF(0, 0, width(), height()), canvas);
}
