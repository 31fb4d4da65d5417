/*
 * Checks reachability before a request is sent and rejects it only when the platform reports
 * Disconnected. Every other state, including an unknown one, lets the request pass, and so does a
 * platform without a network information backend.
 */
#include "ConnectivityInterceptor.h"

#include "Log.h"
#include "RemoteException.h"

#include <QNetworkInformation>

QCoro::Task<HttpRequest> ConnectivityInterceptor::onRequest(HttpRequest request) {
    if (!QNetworkInformation::instance())
        QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability);
    const QNetworkInformation* information = QNetworkInformation::instance();
    if (!information) {
        Log::e(QStringLiteral("Connectivity check failed, allowing request"), QStringLiteral("ConnectivityInterceptor"),
               QStringLiteral("no network information backend"));
        co_return request;
    }
    if (information->reachability() == QNetworkInformation::Reachability::Disconnected) {
        Log::w(QStringLiteral("No network for %1 %2").arg(QString::fromLatin1(request.method), request.path),
               QStringLiteral("Connectivity"));
        // HttpClient::send catches only TransportError, so the real cause travels as the inner
        // exception. The type must be unknown, because that is the one for which
        // HttpExceptionMapper unwraps the inner RemoteException.
        throw TransportError(TransportError::Type::unknown, request, QStringLiteral("no network"), std::nullopt,
                             std::make_exception_ptr(RemoteException::noInternet()));
    }
    co_return request;
}
