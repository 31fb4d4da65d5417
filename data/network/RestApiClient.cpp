#include "RestApiClient.h"

#include "BackendConfig.h"
#include "EnvConstants.h"
#include "Log.h"
#include "OutsideJson.h"
#include "PrettyLogInterceptor.h"
#include "UpdateTokenInterceptor.h"

QString toString(RestMethod method) {
    static constexpr const char* names[] = {"get", "post", "put", "patch", "delete"};
    return QStringLiteral("RestMethod.") + QLatin1String(names[static_cast<int>(method)]);
}

namespace {
QByteArray verb(RestMethod method) {
    static constexpr const char* verbs[] = {"GET", "POST", "PUT", "PATCH", "DELETE"};
    return verbs[static_cast<int>(method)];
}
} // namespace

HttpClient::Options RestApiClient::defaultOptions() {
    return {BackendConfig::baseUrl(), std::chrono::seconds(90), std::chrono::seconds(90)};
}

RestApiClient::RestApiClient(QList<std::shared_ptr<Interceptor>> interceptors, HttpClient::Options options)
    : m_http(std::move(options), std::move(interceptors)) {
    if (EnvConstants::isDevelop())
        m_http.addInterceptor(std::make_shared<PrettyLogInterceptor>());
    for (const auto& interceptor : m_http.interceptors())
        if (auto update = std::dynamic_pointer_cast<UpdateTokenInterceptor>(interceptor)) {
            update->attach(&m_http);
            Log::d(QStringLiteral("UpdateTokenInterceptor attached to its client"), QStringLiteral("HTTP"));
            break;
        }
}

QCoro::Task<Json> RestApiClient::request(RestMethod method, QString path, RequestOptions options) {
    return exchange(method, std::move(path), std::move(options));
}

QCoro::Task<DataWithoutDataResponse> RestApiClient::requestDataWithoutData(RestMethod method, QString path,
                                                                           RequestOptions options) {
    return mapped<DataWithoutDataResponse>(method, std::move(path), std::move(options),
                                           [](const Json& body) { return DataWithoutDataResponse::fromJson(body); });
}

QCoro::Task<Json> RestApiClient::exchange(RestMethod method, QString path, RequestOptions options) {
    HttpRequest request;
    request.method = verb(method);
    request.path = std::move(path);
    // Every name and value fully percent-encoded, so JSON text such as "where" arrives exactly as given.
    QStringList pairs;
    for (const auto& [name, value] : options.queryParameters)
        pairs << QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value));
    if (!pairs.isEmpty())
        request.query = QUrlQuery(pairs.join(QLatin1Char('&')));
    if (options.body && method != RestMethod::get)
        request.body = QByteArray::fromStdString(options.body->dump());
    request.headers = std::move(options.headers);

    std::optional<HttpResponse> response;
    try {
        response = co_await m_http.send(std::move(request));
    } catch (...) {
        fail(std::current_exception());
    }
    try {
        co_return response->body.trimmed().isEmpty() ? Json()
                                                     : outsidejson::parseOrThrow<Json>(response->body.toStdString());
    } catch (...) {
        fail(std::current_exception());
    }
}

void RestApiClient::fail(std::exception_ptr error) {
    QString text;
    int status = 0;
    QString description = QStringLiteral("unknown error");
    try {
        std::rethrow_exception(error);
    } catch (const TransportError& transport) {
        if (transport.response()) {
            status = transport.response()->status;
            text = errorMessageFromBody(transport.response()->body);
        }
        description = QString::fromUtf8(transport.what());
    } catch (const std::exception& other) {
        description = QString::fromUtf8(other.what());
    } catch (...) {
    }
    Log::e(QStringLiteral("API request failed"), QStringLiteral("RestApiClient"), description);
    const RemoteException mapped = HttpExceptionMapper::map(error);
    throw mapped.copyWith(ServerError{status, std::nullopt, {{QStringLiteral("message"), text}}});
}
