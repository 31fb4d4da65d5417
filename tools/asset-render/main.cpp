// Renders the application's raster assets from our own SVG sources at build time:
//   asset-render png <in.svg> <out.png> <width> <height> [font files ...]
//   asset-render ico <in.svg> <out.ico> <size> [size ...]
// The fonts let word marks use Montserrat without it being installed on the build machine.
#include <QBuffer>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QtEndian>

#include <cstdio>

namespace {

QImage render(QSvgRenderer& svg, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    svg.render(&painter);
    return image;
}

QByteArray png(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// An .ico holding one PNG per size, the form Windows reads since Vista.
QByteArray ico(QSvgRenderer& svg, const QList<int>& sizes) {
    QByteArray header(6, '\0');
    qToLittleEndian<quint16>(1, header.data() + 2);
    qToLittleEndian<quint16>(quint16(sizes.size()), header.data() + 4);
    QByteArray directory, images;
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (int size : sizes) {
        const QByteArray image = png(render(svg, QSize(size, size)));
        QByteArray entry(16, '\0');
        entry[0] = char(size >= 256 ? 0 : size);
        entry[1] = char(size >= 256 ? 0 : size);
        qToLittleEndian<quint16>(1, entry.data() + 4);  // planes
        qToLittleEndian<quint16>(32, entry.data() + 6); // bits per pixel
        qToLittleEndian<quint32>(quint32(image.size()), entry.data() + 8);
        qToLittleEndian<quint32>(offset, entry.data() + 12);
        offset += quint32(image.size());
        directory += entry;
        images += image;
    }
    return header + directory + images;
}

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int fail(const char* what) {
    std::fprintf(stderr, "asset-render: %s\n", what);
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 5)
        return fail("usage: asset-render png <in.svg> <out.png> <w> <h> [fonts] | ico <in.svg> <out.ico> <sizes>");
    QSvgRenderer svg(args[2]);
    if (!svg.isValid())
        return fail("the SVG source cannot be read");
    if (args[1] == QLatin1String("png") && args.size() >= 6) {
        for (const auto& font : args.mid(6))
            if (QFontDatabase::addApplicationFont(font) < 0)
                return fail("a font cannot be loaded");
        const QSize size(args[4].toInt(), args[5].toInt());
        if (size.isEmpty())
            return fail("bad size");
        return write(args[3], png(render(svg, size))) ? 0 : fail("the PNG cannot be written");
    }
    if (args[1] == QLatin1String("ico")) {
        QList<int> sizes;
        for (const auto& size : args.mid(4))
            if (const int value = size.toInt(); value > 0 && value <= 256)
                sizes << value;
        if (sizes.isEmpty())
            return fail("no sizes");
        return write(args[3], ico(svg, sizes)) ? 0 : fail("the icon cannot be written");
    }
    return fail("unknown mode");
}
