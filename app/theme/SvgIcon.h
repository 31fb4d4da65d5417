#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

class QSvgRenderer;

// A vector icon from the bundled assets, drawn in one colour: the artwork paints with "currentColor",
// which is replaced by `color`, so one file serves every tint.
class SvgIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // "assets/icons/x.svg", ":/assets/icons/x.svg" or "qrc:/assets/icons/x.svg".
    Q_PROPERTY(QString source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(bool valid READ isValid NOTIFY sourceChanged)

public:
    explicit SvgIcon(QQuickItem* parent = nullptr);
    ~SvgIcon() override;

    QString source() const { return m_source; }
    void setSource(const QString& source);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    bool isValid() const { return m_renderer != nullptr; }

    void paint(QPainter* painter) override;

    // The resource path of an asset, whichever of the accepted forms it is given in.
    static QString resourcePath(const QString& source);

Q_SIGNALS:
    void sourceChanged();
    void colorChanged();

private:
    void reload();

    QString m_source;
    QColor m_color = Qt::white;
    QByteArray m_svg;
    std::unique_ptr<QSvgRenderer> m_renderer;
};
