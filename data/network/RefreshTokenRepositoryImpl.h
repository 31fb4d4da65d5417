#pragma once

#include "AppPreferences.h"
#include "HttpClient.h"
#include "RefreshTokenRepository.h"

#include <memory>

// Signs in through an HTTP client of its own, without any interceptor: no token header, no request log.
class RefreshTokenRepositoryImpl final : public RefreshTokenRepository {
public:
    explicit RefreshTokenRepositoryImpl(std::shared_ptr<AppPreferences> preferences,
                                        HttpClient::Options options = defaultClientOptions());
    static HttpClient::Options defaultClientOptions();

    QCoro::Task<std::optional<QString>> refreshToken() override;

private:
    std::shared_ptr<AppPreferences> m_preferences;
    HttpClient m_http;
};
