#include "HttpClient.h"

#include "BackendConfig.h"
#include "Log.h"

#include <QCoroFuture>
#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>

// Removes every entry of that name, whatever its case, before appending, so "accept" and "Accept"
// cannot both be sent.
void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    headers.removeIf([&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
}

// An empty result means either a missing header or an empty value; hasHeader tells them apart.
QByteArray HttpRequest::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

bool HttpRequest::hasHeader(const QByteArray& name) const {
    return std::any_of(headers.begin(), headers.end(),
                       [&](const auto& header) { return header.first.compare(name, Qt::CaseInsensitive) == 0; });
}

// m_what is built from m_message, because `message` has been moved from by then. This relies on
// m_message being declared before m_what.
TransportError::TransportError(Type type, HttpRequest request, QString message, std::optional<HttpResponse> response,
                               std::exception_ptr inner)
    : m_type(type)
    , m_request(std::move(request))
    , m_message(std::move(message))
    , m_response(std::move(response))
    , m_inner(inner)
    , m_what("TransportError: " + m_message.toStdString()) {}

QCoro::Task<HttpRequest> Interceptor::onRequest(HttpRequest request) { co_return request; }
QCoro::Task<HttpResponse> Interceptor::onResponse(HttpResponse response) { co_return response; }
QCoro::Task<HttpResponse> Interceptor::onError(TransportError error) {
    throw error;
    // Not reached, but the co_return makes this function a coroutine, so the error is stored in
    // the task and raised where it is awaited.
    co_return {};
}

HttpClient::HttpClient(Options options, QList<std::shared_ptr<Interceptor>> interceptors)
    : m_options(std::move(options))
    , m_interceptors(std::move(interceptors))
    , m_caFile(BackendConfig::developCaFile()) {
    BackendConfig::tlsDefaultsAsync(); // the TLS library loads while the rest of the start-up goes on
}

// The paths are simply joined: a base path "/api" and the path "/nation" give "/api/nation", so
// `path` needs its leading slash.
QUrl HttpRequest::url() const {
    QUrl result = base;
    result.setPath(result.path() + path);
    if (!query.isEmpty())
        result.setQuery(query);
    return result;
}

QCoro::Task<HttpResponse> HttpClient::send(HttpRequest request) {
    // Set before the hooks run, so that url() is complete for interceptors and for error reports.
    request.base = m_options.baseUrl;
    // The chain as it is now: an interceptor added while this call waits must not change it under us.
    const QList<std::shared_ptr<Interceptor>> interceptors = m_interceptors;
    // co_await is not allowed inside a catch handler, so the error is kept here and the onError
    // hooks run after the handler. Exceptions of other types skip these hooks and go straight to
    // the caller.
    std::optional<TransportError> failure;
    try {
        for (const auto& interceptor : interceptors)
            request = co_await interceptor->onRequest(std::move(request));
        HttpResponse response = co_await perform(request);
        for (const auto& interceptor : interceptors)
            response = co_await interceptor->onResponse(std::move(response));
        co_return response;
    } catch (const TransportError& error) {
        failure = error;
    }
    failure->setUri(failure->request().url());
    // All interceptors are asked, from the first on, even those whose onRequest was not reached.
    // Each sees the error its predecessor left. The first returned response ends the loop and does
    // not pass through the onResponse hooks.
    for (const auto& interceptor : interceptors) {
        std::optional<HttpResponse> resolved;
        try {
            resolved = co_await interceptor->onError(*failure);
        } catch (const TransportError& error) {
            failure = error;
            // A hook may throw a new error without an address or pass on one that already has it;
            // only the former is filled in.
            if (failure->uri().isEmpty())
                failure->setUri(failure->request().url());
        }
        if (resolved)
            co_return *resolved;
    }
    throw *failure;
}

QCoro::Task<HttpResponse> HttpClient::perform(HttpRequest request) {
    if (!m_tls) {
        const QFuture<QSslConfiguration> defaults = BackendConfig::tlsDefaultsAsync();
        QString problem;
        m_tls = BackendConfig::tlsConfiguration(co_await defaults, m_caFile, &problem);
        if (!problem.isEmpty())
            Log::w(problem, QStringLiteral("HTTP"));
    }
    QNetworkRequest networkRequest(request.url());
    networkRequest.setSslConfiguration(*m_tls);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    for (const auto& [name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    if (request.body && !request.hasHeader("Content-Type"))
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    if (!request.hasHeader("Accept"))
        networkRequest.setRawHeader("Accept", "application/json");

    QNetworkReply* reply =
        m_network.sendCustomRequest(networkRequest, request.method, request.body.value_or(QByteArray()));
    std::unique_ptr<QNetworkReply> owner(reply);
    // The body is taken as it comes, so an answer past the cap is never held whole: it ends the exchange.
    QByteArray body;
    bool tooLarge = false;
    const auto refuseTooLarge = [&] {
        tooLarge = true;
        body.clear();
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [&] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid() && length.toLongLong() > maxAnswerBytes)
            refuseTooLarge();
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, [&] {
        if (tooLarge)
            return;
        if (body.size() + reply->bytesAvailable() > maxAnswerBytes)
            refuseTooLarge();
        else
            body += reply->readAll();
    });
    // Time-outs: for the answer to begin, then between the pieces of it.
    bool started = false;
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &timer, [&] {
        started = true;
        timer.start(m_options.receiveTimeout);
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, &timer, [&] { timer.start(m_options.receiveTimeout); });
    timer.start(m_options.connectTimeout);
    // Named before it is awaited: g++ 12 destroys temporaries inside a co_await expression twice.
    auto device = qCoro(reply);
    auto finished = device.waitForFinished();
    co_await finished;
    timer.stop();

    using Type = TransportError::Type;
    if (!tooLarge && body.size() + reply->bytesAvailable() > maxAnswerBytes)
        refuseTooLarge();
    // Like a connection that broke off: nothing of the answer is used.
    if (tooLarge)
        throw TransportError(Type::connectionError, request,
                             QStringLiteral("the answer is larger than %1 MiB").arg(maxAnswerBytes >> 20));
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    body += reply->readAll();
    HttpResponse response{statusAttribute.toInt(), std::move(body), request};
    if (timedOut)
        throw TransportError(started ? Type::receiveTimeout : Type::connectionTimeout, request,
                             QStringLiteral("no answer within the time-out"));
    if (statusAttribute.isValid()) {
        if (response.status >= 200 && response.status < 300)
            co_return response;
        throw TransportError(Type::badResponse, request,
                             QStringLiteral("status %1 %2")
                                 .arg(response.status)
                                 .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString()),
                             response);
    }
    switch (reply->error()) {
    case QNetworkReply::SslHandshakeFailedError:
        throw TransportError(Type::badCertificate, request, reply->errorString());
    case QNetworkReply::OperationCanceledError:
        throw TransportError(Type::cancel, request, reply->errorString());
    case QNetworkReply::TimeoutError:
        throw TransportError(Type::connectionTimeout, request, reply->errorString());
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::UnknownNetworkError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyNotFoundError:
    case QNetworkReply::ProxyTimeoutError:
        throw TransportError(Type::connectionError, request, reply->errorString());
    default:
        throw TransportError(Type::unknown, request, reply->errorString());
    }
}
