#pragma once

#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QSslConfiguration>
#include <QUrl>
#include <QUrlQuery>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>

// One request as the interceptors see it.
struct HttpRequest {
    QByteArray method = "GET";
    QString path; // appended to the client's base URL
    QUrlQuery query;
    std::optional<QByteArray> body; // JSON text
    QList<std::pair<QByteArray, QByteArray>> headers;
    bool resent = false; // set on the one resend after a token renewal
    QUrl base;           // set by the client that sends it
    // The sign-in session the request was made in, stamped when its token is attached: a resend never
    // crosses into another account's session.
    std::optional<quint64> session;

    QUrl url() const;

    void setHeader(const QByteArray& name, const QByteArray& value);
    QByteArray header(const QByteArray& name) const;
    bool hasHeader(const QByteArray& name) const;
};

struct HttpResponse {
    int status = 0;
    QByteArray body;
    HttpRequest request;
};

// A failed exchange, before it becomes a RemoteException.
class TransportError : public std::exception {
public:
    enum class Type {
        connectionTimeout,
        sendTimeout,
        receiveTimeout,
        badCertificate,
        badResponse,
        cancel,
        connectionError,
        unknown
    };

    TransportError(Type type, HttpRequest request, QString message, std::optional<HttpResponse> response = std::nullopt,
                   std::exception_ptr inner = nullptr);

    Type type() const { return m_type; }
    const HttpRequest& request() const { return m_request; }
    const std::optional<HttpResponse>& response() const { return m_response; }
    const QString& message() const { return m_message; }
    // For the "unknown" type: what went wrong inside, e.g. a RemoteException an interceptor raised.
    std::exception_ptr inner() const { return m_inner; }
    QUrl uri() const { return m_uri; }
    void setUri(QUrl uri) { m_uri = std::move(uri); }
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    Type m_type;
    HttpRequest m_request;
    QString m_message;
    std::optional<HttpResponse> m_response;
    std::exception_ptr m_inner;
    QUrl m_uri;
    std::string m_what;
};

// Hooks around every exchange of a client, run in the order they were added.
class Interceptor {
public:
    virtual ~Interceptor() = default;
    // Throw a TransportError to reject the request.
    virtual QCoro::Task<HttpRequest> onRequest(HttpRequest request);
    virtual QCoro::Task<HttpResponse> onResponse(HttpResponse response);
    // Return a response to resolve the failed request, or throw to pass an error on.
    virtual QCoro::Task<HttpResponse> onError(TransportError error);
};

// The platform HTTP client with an interceptor chain, JSON bodies and time-outs. 2xx is success; any other
// status is a failure. Lives for the process (an awaited reply must never lose its manager).
class HttpClient {
public:
    struct Options {
        QUrl baseUrl;
        std::chrono::milliseconds connectTimeout{90'000};
        std::chrono::milliseconds receiveTimeout{90'000};
    };
    // An answer's body past this ends the exchange as a connectionError; this backend's answers are far smaller.
    static constexpr qint64 maxAnswerBytes = qint64(16) << 20;

    explicit HttpClient(Options options, QList<std::shared_ptr<Interceptor>> interceptors = {});

    void addInterceptor(std::shared_ptr<Interceptor> interceptor) { m_interceptors << std::move(interceptor); }
    const QList<std::shared_ptr<Interceptor>>& interceptors() const { return m_interceptors; }
    const Options& options() const { return m_options; }

    // Throws TransportError.
    QCoro::Task<HttpResponse> send(HttpRequest request);

private:
    QCoro::Task<HttpResponse> perform(HttpRequest request);

    Options m_options;
    QList<std::shared_ptr<Interceptor>> m_interceptors;
    QNetworkAccessManager m_network;
    QString m_caFile;
    std::optional<QSslConfiguration> m_tls; // built at the first request, once the TLS defaults are ready
};
