#include "RemoteException.h"

#include "OutsideJson.h"

#include <QMetaEnum>
#include <QStringList>

#include <nlohmann/json.hpp>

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

using OrderedJson = nlohmann::ordered_json;

QString jsonText(const OrderedJson& value) {
    if (value.is_string())
        return QString::fromStdString(value.get<std::string>());
    if (value.is_number_integer())
        return QString::number(value.get<qint64>());
    if (value.is_number())
        return QString::number(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.is_array() || value.is_object())
        return QString::fromStdString(value.dump(-1, ' ', false, OrderedJson::error_handler_t::replace));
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
    // Ordered: the backend lists the issues of a form in the order of its fields.
    const OrderedJson object = outsidejson::parse<OrderedJson>(body.toStdString());
    if (!object.is_object())
        return {};
    QString text;
    const auto error = object.find("_error");
    if (error != object.end() && error->is_object()) {
        const auto message = error->find("message");
        if (message != error->end() && message->is_object()) {
            const auto name = message->find("name");
            const auto field = message->find("field");
            const QString nameText = name != message->end() ? jsonText(*name) : QStringLiteral("Unknown error");
            const QString fieldText = field != message->end() ? jsonText(*field) : QString();
            text = fieldText.isEmpty() ? nameText : fieldText + QLatin1Char(' ') + nameText;
        } else if (message != error->end() && message->is_string()) {
            text = jsonText(*message);
        }
    }
    const auto issues = object.find("_issues");
    if (issues != object.end() && issues->is_object()) {
        QStringList values;
        for (const auto& value : *issues)
            if (!value.is_null())
                values << jsonText(value);
        if (!values.isEmpty())
            text = text.isEmpty() ? values.join(QStringLiteral(", "))
                                  : text + QStringLiteral(", ") + values.join(QStringLiteral(", "));
    }
    return text;
}
