/*
 * Adds the stored token and a language to an outgoing request. Both are looked up per request, so
 * a changed language setting also applies from the next request on.
 */
#include "AccessTokenInterceptor.h"

#include <QLocale>

AccessTokenInterceptor::AccessTokenInterceptor(std::shared_ptr<AppPreferences> preferences,
                                               SystemLanguage systemLanguage)
    : m_preferences(std::move(preferences))
    , m_systemLanguage(systemLanguage ? std::move(systemLanguage) : SystemLanguage([] {
        // Gives the bare language code, such as "de", without a country. An empty function would
        // throw when called, hence this fallback.
        return QLocale::languageToCode(QLocale::system().language());
    })) {}

QCoro::Task<HttpRequest> AccessTokenInterceptor::onRequest(HttpRequest request) {
    // Read on every request: a renewed token is used at once.
    const QString token = co_await m_preferences->accessToken();
    // Without a token the request goes out with its Authorization header untouched.
    if (!token.isEmpty())
        request.setHeader("Authorization", "Bearer " + token.toUtf8());
    const QString language = m_preferences->localization();
    request.setHeader("Accept-Language", (language.isEmpty() ? m_systemLanguage() : language).toUtf8());
    co_return request;
}
