#include "AccessTokenInterceptor.h"

#include "Session.h"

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
    if (!request.session)
        request.session = Session::current();
    // A request of an account that has signed out since never goes out with the next account's token.
    if (!Session::isCurrent(*request.session))
        throw TransportError(TransportError::Type::cancel, request, QStringLiteral("the session has ended"));
    // Read on every request: a renewed token is used at once.
    const QString token = co_await m_preferences->accessToken();
    if (!token.isEmpty())
        request.setHeader("Authorization", "Bearer " + token.toUtf8());
    const QString language = m_preferences->localization();
    request.setHeader("Accept-Language", (language.isEmpty() ? m_systemLanguage() : language).toUtf8());
    co_return request;
}
