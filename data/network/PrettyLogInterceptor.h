#pragma once

#include "HttpClient.h"

// The request log of the develop flavour: one entry per request, answer or failure, tag "HTTP". The token of
// "Authorization" and every password or token field of a body are masked.
class PrettyLogInterceptor : public Interceptor {
public:
    static inline const QString mask = QStringLiteral("***");

    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override;
    QCoro::Task<HttpResponse> onResponse(HttpResponse response) override;
    QCoro::Task<HttpResponse> onError(TransportError error) override;

    // A JSON text indented by two spaces, or the text as it is when it is not JSON.
    static QString pretty(const QByteArray& value, bool maskSecrets = false);
};
