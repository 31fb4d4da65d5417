#pragma once

#include "AppPreferences.h"
#include "HttpClient.h"
#include "RefreshTokenRepository.h"

#include <memory>

// Answers a 401 by signing in again with the stored credentials and sending the request once more. Every
// failure of that renewal ends as a refreshTokenFailed failure; nothing else is touched.
class UpdateTokenInterceptor : public Interceptor {
public:
    UpdateTokenInterceptor(std::shared_ptr<AppPreferences> preferences,
                           std::shared_ptr<RefreshTokenRepository> refresh);

    // The client that resends; set by the REST client that installs this interceptor.
    void attach(HttpClient* client) { m_client = client; }

    QCoro::Task<HttpResponse> onError(TransportError error) override;

private:
    [[noreturn]] static void reject(const TransportError& error);
    // The user signed out while the renewal ran: the request ends as cancelled, nothing is shown for it.
    [[noreturn]] static void drop(const TransportError& error);

    std::shared_ptr<AppPreferences> m_preferences;
    std::shared_ptr<RefreshTokenRepository> m_refresh;
    HttpClient* m_client = nullptr;
};
