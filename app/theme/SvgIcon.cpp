#include "SvgIcon.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

SvgIcon::SvgIcon(QQuickItem* parent)
    : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

SvgIcon::~SvgIcon() = default;

QString SvgIcon::resourcePath(const QString& source) {
    if (source.startsWith(QLatin1String("qrc:/")))
        return source.mid(3);
    if (source.startsWith(QLatin1String(":/")))
        return source;
    return QStringLiteral(":/") + source;
}

void SvgIcon::setSource(const QString& source) {
    if (source == m_source)
        return;
    m_source = source;
    QFile file(resourcePath(source));
    m_svg = !source.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    reload();
    Q_EMIT sourceChanged();
}

void SvgIcon::setColor(const QColor& color) {
    if (color == m_color)
        return;
    m_color = color;
    reload();
    Q_EMIT colorChanged();
}

void SvgIcon::reload() {
    m_renderer.reset();
    if (!m_svg.isEmpty()) {
        QByteArray tinted = m_svg;
        tinted.replace("currentColor", m_color.name(QColor::HexRgb).toLatin1());
        if (m_color.alpha() < 255)
            tinted.replace("<svg ", "<svg opacity=\"" + QByteArray::number(m_color.alphaF(), 'f', 3) + "\" ");
        auto renderer = std::make_unique<QSvgRenderer>(tinted);
        if (renderer->isValid())
            m_renderer = std::move(renderer);
    }
    const QSize natural = m_renderer ? m_renderer->defaultSize() : QSize();
    setImplicitSize(natural.width(), natural.height());
    update();
}

void SvgIcon::paint(QPainter* painter) {
    if (!m_renderer)
        return;
    // Keep the artwork's proportions inside whatever box the layout gives.
    const QSizeF natural = m_renderer->defaultSize();
    QSizeF fitted = natural.scaled(size(), Qt::KeepAspectRatio);
    const QRectF target((width() - fitted.width()) / 2, (height() - fitted.height()) / 2, fitted.width(),
                        fitted.height());
    m_renderer->render(painter, target);
}
