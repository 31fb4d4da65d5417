// Renders the application's raster assets from our own SVG sources at build time:
//   asset-render png <in.svg> <out.png> <width> <height> [font files ...]
//   asset-render ico <in.svg> <out.ico> <size> [size ...]
//   asset-render sfnt <in.woff> <out.ttf>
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
#include <optional>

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

// Unpacks a WOFF 1.0 font into the plain TrueType/OpenType file it wraps, so that the program registers it
// without inflating every table at each start.
std::optional<QByteArray> sfntFromWoff(const QByteArray& woff) {
    const auto u16 = [&](qsizetype at) { return qFromBigEndian<quint16>(woff.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromBigEndian<quint32>(woff.constData() + at); };
    constexpr qsizetype headerSize = 44, entrySize = 20;
    if (woff.size() < headerSize || !woff.startsWith("wOFF"))
        return std::nullopt;
    const quint16 tables = u16(12);
    if (tables == 0 || woff.size() < headerSize + tables * entrySize)
        return std::nullopt;
    quint16 power = 1, log = 0;
    while (power * 2 <= tables) {
        power *= 2;
        ++log;
    }
    QByteArray sfnt(12 + 16 * tables, '\0');
    qToBigEndian<quint32>(u32(4), sfnt.data()); // the wrapped font's own version tag
    qToBigEndian<quint16>(tables, sfnt.data() + 4);
    qToBigEndian<quint16>(quint16(power * 16), sfnt.data() + 6);
    qToBigEndian<quint16>(log, sfnt.data() + 8);
    qToBigEndian<quint16>(quint16(tables * 16 - power * 16), sfnt.data() + 10);
    for (quint16 i = 0; i < tables; ++i) {
        const qsizetype entry = headerSize + i * entrySize;
        const quint32 offset = u32(entry + 4), packed = u32(entry + 8), length = u32(entry + 12);
        if (qsizetype(offset) + qsizetype(packed) > woff.size() || packed > length)
            return std::nullopt;
        QByteArray table = woff.mid(offset, packed);
        if (packed < length) {
            QByteArray framed(4, '\0'); // qUncompress wants the expected size in front of the zlib stream
            qToBigEndian<quint32>(length, framed.data());
            table = qUncompress(framed + table);
            if (table.size() != qsizetype(length))
                return std::nullopt;
        }
        char* record = sfnt.data() + 12 + 16 * i;
        qToBigEndian<quint32>(u32(entry), record);          // tag
        qToBigEndian<quint32>(u32(entry + 16), record + 4); // checksum of the original table
        qToBigEndian<quint32>(quint32(sfnt.size()), record + 8);
        qToBigEndian<quint32>(length, record + 12);
        sfnt += table;
        sfnt += QByteArray((4 - sfnt.size() % 4) % 4, '\0');
    }
    return sfnt;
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
    if (args.size() == 4 && args[1] == QLatin1String("sfnt")) {
        QFile in(args[2]);
        if (!in.open(QIODevice::ReadOnly))
            return fail("the WOFF font cannot be read");
        const auto sfnt = sfntFromWoff(in.readAll());
        if (!sfnt)
            return fail("the WOFF font is damaged");
        return write(args[3], *sfnt) ? 0 : fail("the font cannot be written");
    }
    if (args.size() < 5)
        return fail("usage: asset-render png <in.svg> <out.png> <w> <h> [fonts] | ico <in.svg> <out.ico> <sizes> | "
                    "sfnt <in.woff> "
                    "<out.ttf>");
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
