#pragma once

#include "HttpClient.h"

// Rejects requests while no network interface is up. Registered, but no client of this system installs it.
class ConnectivityInterceptor : public Interceptor {
public:
    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override;
};
