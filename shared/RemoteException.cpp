#include "RemoteException.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaEnum>

namespace {

QString messagesText(const QVariantMap& messages) {
    QStringList parts;
    for (auto it = messages.begin(); it != messages.end(); ++it)
        parts << it.key() + QStringLiteral(": ") + it.value().toString();
    return QLatin1Char('{') + parts.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString optionalText(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

QString jsonText(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isArray())
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    if (value.isObject())
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return {};
}

} // namespace

QString toString(AppExceptionType) { return QStringLiteral("AppExceptionType.remote"); }

QString toString(RemoteExceptionKind kind) {
    static constexpr const char* names[] = {"noInternet",         "network",         "serverDefined", "serverUndefined",
                                            "badCertificate",     "invalidResponse", "timeout",       "cancellation",
                                            "refreshTokenFailed", "unknown"};
    return QStringLiteral("RemoteExceptionKind.") + QLatin1String(names[static_cast<int>(kind)]);
}

bool isConnectionKind(RemoteExceptionKind kind) {
    return kind == RemoteExceptionKind::noInternet || kind == RemoteExceptionKind::network ||
           kind == RemoteExceptionKind::timeout || kind == RemoteExceptionKind::badCertificate;
}

QString ServerError::toString() const {
    return QStringLiteral("ServerError(generalServerStatusCode: %1, generalServerErrorId: %2, generalMessages: %3)")
        .arg(optionalText(generalServerStatusCode), generalServerErrorId.value_or(QStringLiteral("null")),
             messagesText(generalMessages));
}

RemoteException::RemoteException(RemoteExceptionKind kind, std::optional<int> httpErrorCode,
                                 std::optional<ServerError> serverError, QString rootException)
    : AppException(AppExceptionType::remote)
    , m_kind(kind)
    , m_httpErrorCode(httpErrorCode)
    , m_serverError(std::move(serverError))
    , m_rootException(std::move(rootException))
    , m_what(toString().toStdString()) {}

RemoteException RemoteException::copyWith(ServerError serverError) const {
    return RemoteException(m_kind, m_httpErrorCode, std::move(serverError), m_rootException);
}

QString RemoteException::toString() const {
    return QStringLiteral(
               "RemoteException: {\n      kind: %1\n      httpErrorCode: %2,\n      serverError: %3,\n"
               "      rootException: %4,\n      generalServerMessage: %5,\n      generalServerErrorCode: %6,\n"
               "      generalServerErrorId: %7,\n      stackTrace: %8\n}")
        .arg(::toString(m_kind), optionalText(m_httpErrorCode),
             m_serverError ? m_serverError->toString() : QStringLiteral("null"),
             m_rootException.isEmpty() ? QStringLiteral("null") : m_rootException, messagesText(generalMessages()),
             QString::number(generalServerErrorCode()), generalServerErrorId(), QString());
}

QString errorMessageFromBody(const QByteArray& body) {
    const QJsonObject object = QJsonDocument::fromJson(body).object();
    QString text;
    const QJsonValue error = object.value(QStringLiteral("_error"));
    if (error.isObject()) {
        const QJsonValue message = error.toObject().value(QStringLiteral("message"));
        if (message.isObject()) {
            const QJsonObject parts = message.toObject();
            const QString name = parts.contains(QStringLiteral("name")) ? jsonText(parts.value(QStringLiteral("name")))
                                                                        : QStringLiteral("Unknown error");
            const QString field = jsonText(parts.value(QStringLiteral("field")));
            text = field.isEmpty() ? name : field + QLatin1Char(' ') + name;
        } else if (message.isString()) {
            text = message.toString();
        }
    }
    const QJsonValue issues = object.value(QStringLiteral("_issues"));
    if (issues.isObject()) {
        QStringList values;
        for (const QJsonValue& value : issues.toObject())
            if (!value.isNull() && !value.isUndefined())
                values << jsonText(value);
        if (!values.isEmpty())
            text = text.isEmpty() ? values.join(QStringLiteral(", "))
                                  : text + QStringLiteral(", ") + values.join(QStringLiteral(", "));
    }
    return text;
}
