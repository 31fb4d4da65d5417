#include "GrpcUnary.h"

#include <QUrl>

namespace grpcunary {

namespace {

constexpr int prefixSize = 5;

// The last value wins: trailers come after the headers, and a trailers-only answer has only the headers.
// Qt joins the values of a name that comes twice with commas.
std::optional<QByteArray> field(const QList<QPair<QByteArray, QByteArray>>& fields, const QByteArray& name) {
    std::optional<QByteArray> value;
    for (const auto& [key, text] : fields)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            value = text;
    if (value && name != "grpc-message")
        value = value->mid(value->lastIndexOf(',') + 1).trimmed();
    return value;
}

Answer failure(QString error) { return {std::nullopt, std::move(error)}; }

} // namespace

QByteArray frame(const std::string& message) {
    const auto size = static_cast<quint32>(message.size());
    QByteArray body;
    body.reserve(prefixSize + static_cast<qsizetype>(message.size()));
    body.append('\0'); // not compressed
    for (int shift = 24; shift >= 0; shift -= 8)
        body.append(static_cast<char>((size >> shift) & 0xff));
    body.append(message.data(), static_cast<qsizetype>(message.size()));
    return body;
}

Answer decode(const QList<QPair<QByteArray, QByteArray>>& fields, const QByteArray& body) {
    const auto status = field(fields, QByteArrayLiteral("grpc-status"));
    if (!status)
        return failure(QStringLiteral("the answer carries no gRPC status"));
    bool isNumber = false;
    const int code = status->toInt(&isNumber);
    if (!isNumber)
        return failure(QStringLiteral("the answer carries an unreadable gRPC status"));
    if (code != 0) {
        // The message is percent-encoded; it is the core's own text, cut short for the log.
        const QString text =
            QUrl::fromPercentEncoding(field(fields, QByteArrayLiteral("grpc-message")).value_or(QByteArray()))
                .left(200);
        return failure(text.isEmpty() ? QStringLiteral("gRPC status %1").arg(code)
                                      : QStringLiteral("gRPC status %1: %2").arg(code).arg(text));
    }
    if (body.size() < prefixSize)
        return failure(QStringLiteral("the answer holds no message"));
    if (body[0] != '\0')
        return failure(QStringLiteral("the answer's message is compressed"));
    quint32 size = 0;
    for (int i = 1; i < prefixSize; ++i)
        size = (size << 8) | static_cast<quint8>(body[i]);
    if (static_cast<quint64>(size) != static_cast<quint64>(body.size() - prefixSize))
        return failure(QStringLiteral("the answer's message is not one whole message"));
    return {std::string(body.constData() + prefixSize, size), QString()};
}

} // namespace grpcunary
