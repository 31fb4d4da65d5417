#include "PrettyLogInterceptor.h"

#include "Log.h"
#include "OutsideJson.h"

#include <nlohmann/json.hpp>

namespace {

const QString tag = QStringLiteral("HTTP");

bool isSecretKey(const std::string& key) {
    const QString name = QString::fromStdString(key).toLower();
    // A connection's share link and configuration carry the user's credential.
    return name.contains(QLatin1String("password")) || name.contains(QLatin1String("token")) ||
           name.contains(QLatin1String("secret")) || name == QLatin1String("config") ||
           name.contains(QLatin1String("connection_string")) || name.contains(QLatin1String("connectionstring"));
}

void maskSecrets(nlohmann::ordered_json& value) {
    if (value.is_object()) {
        for (auto& [key, item] : value.items()) {
            if (isSecretKey(key) && !item.is_null())
                item = PrettyLogInterceptor::mask.toStdString();
            else
                maskSecrets(item);
        }
    } else if (value.is_array()) {
        for (auto& item : value)
            maskSecrets(item);
    }
}

QString joined(QStringList lines) {
    QString text = lines.join(QLatin1Char('\n'));
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

QString headerMap(const HttpRequest& request) {
    QStringList headers;
    for (const auto& [name, value] : request.headers)
        headers << QString::fromLatin1(name) + QStringLiteral(": ") +
                       (name.compare("Authorization", Qt::CaseInsensitive) == 0 ? PrettyLogInterceptor::mask
                                                                                : QString::fromUtf8(value));
    return QLatin1Char('{') + headers.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

QString PrettyLogInterceptor::pretty(const QByteArray& value, bool maskSecretFields) {
    auto json = outsidejson::parse<nlohmann::ordered_json>(value.toStdString());
    if (json.is_discarded()) // with nothing to tell secret fields from others, none of it is shown
        return maskSecretFields ? QStringLiteral("<%1 bytes, not JSON>").arg(value.size()) : QString::fromUtf8(value);
    if (maskSecretFields)
        maskSecrets(json);
    return QString::fromStdString(json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
}

QCoro::Task<HttpRequest> PrettyLogInterceptor::onRequest(HttpRequest request) {
    QStringList lines{QStringLiteral("→ [%1] %2").arg(QString::fromLatin1(request.method), request.url().toString()),
                      QStringLiteral("  headers: ") + headerMap(request)};
    if (!request.query.isEmpty()) {
        QStringList items;
        for (const auto& [key, value] : request.query.queryItems(QUrl::FullyDecoded))
            items << key + QStringLiteral(": ") + value;
        lines << QStringLiteral("  query: {") + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    if (request.body)
        lines << QStringLiteral("  body: ") + pretty(*request.body, true);
    Log::d(joined(lines), tag);
    co_return request;
}

QCoro::Task<HttpResponse> PrettyLogInterceptor::onResponse(HttpResponse response) {
    Log::d(QStringLiteral("← [%1] %2 %3")
               .arg(response.status)
               .arg(QString::fromLatin1(response.request.method), response.request.path),
           tag);
    co_return response;
}

QCoro::Task<HttpResponse> PrettyLogInterceptor::onError(TransportError error) {
    const auto& response = error.response();
    QStringList lines{QStringLiteral("✗ [%1] %2 %3")
                          .arg(response ? QString::number(response->status) : QStringLiteral("-"),
                               QString::fromLatin1(error.request().method), error.uri().toString()),
                      QStringLiteral("  message: ") +
                          (error.message().isEmpty() ? QStringLiteral("TransportError") : error.message())};
    if (response && !response->body.isEmpty())
        lines << QStringLiteral("  response: ") + pretty(response->body, true);
    Log::e(joined(lines), tag);
    throw error;
}
