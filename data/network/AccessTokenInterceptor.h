#pragma once

#include "AppPreferences.h"
#include "HttpClient.h"

#include <functional>
#include <memory>

// Puts the bearer token and the interface language on every request.
class AccessTokenInterceptor : public Interceptor {
public:
    using SystemLanguage = std::function<QString()>;
    explicit AccessTokenInterceptor(std::shared_ptr<AppPreferences> preferences, SystemLanguage systemLanguage = {});

    QCoro::Task<HttpRequest> onRequest(HttpRequest request) override;

private:
    std::shared_ptr<AppPreferences> m_preferences;
    SystemLanguage m_systemLanguage;
};
