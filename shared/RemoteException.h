#pragma once

#include "ServerError.h"

#include <QString>

#include <exception>
#include <optional>
#include <string>

enum class AppExceptionType { remote };
QString toString(AppExceptionType type);

// Base of the application's failures.
class AppException : public std::exception {
public:
    explicit AppException(AppExceptionType type)
        : m_type(type) {}
    AppExceptionType type() const { return m_type; }

private:
    AppExceptionType m_type;
};

// The declaration order is part of the contract: the request handler picks its dialog by position
// (0 and 6 are connection failures with dialogs of their own, 2, 3 and 5 share the failed-connect dialog,
// 7 shows nothing).
enum class RemoteExceptionKind {
    noInternet,         // 0  connection: no network interface is up
    network,            // 1  connection: the connection failed
    serverDefined,      // 2  the server answered an error status with a body
    serverUndefined,    // 3  the server answered an error status without a body
    badCertificate,     // 4  connection: TLS certificate or handshake rejected
    invalidResponse,    // 5  the answer did not have the expected shape
    timeout,            // 6  connection: connect, send or receive took too long
    cancellation,       // 7  the request was cancelled
    refreshTokenFailed, // 8  renewing the access token failed
    unknown,            // 9  anything else
};
QString toString(RemoteExceptionKind kind);
bool isConnectionKind(RemoteExceptionKind kind);

// The one failure of a backend call.
class RemoteException : public AppException {
public:
    explicit RemoteException(RemoteExceptionKind kind, std::optional<int> httpErrorCode = std::nullopt,
                             std::optional<ServerError> serverError = std::nullopt, QString rootException = {});

    static RemoteException cancellation() { return RemoteException(RemoteExceptionKind::cancellation); }
    static RemoteException noInternet() { return RemoteException(RemoteExceptionKind::noInternet); }
    static RemoteException refreshTokenFailed() { return RemoteException(RemoteExceptionKind::refreshTokenFailed); }

    RemoteExceptionKind kind() const { return m_kind; }
    std::optional<int> httpErrorCode() const { return m_httpErrorCode; }
    const std::optional<ServerError>& serverError() const { return m_serverError; }
    // The text form of the underlying cause, empty when there is none.
    const QString& rootException() const { return m_rootException; }

    QVariantMap generalMessages() const { return m_serverError ? m_serverError->generalMessages : QVariantMap(); }
    int generalServerErrorCode() const {
        return m_serverError && m_serverError->generalServerStatusCode ? *m_serverError->generalServerStatusCode : -1;
    }
    QString generalServerErrorId() const { return {}; }

    RemoteException copyWith(ServerError serverError) const;
    QString toString() const;
    const char* what() const noexcept override { return m_what.c_str(); }

private:
    RemoteExceptionKind m_kind;
    std::optional<int> m_httpErrorCode;
    std::optional<ServerError> m_serverError;
    QString m_rootException;
    std::string m_what;
};

// The backend's message in an error body: "_error"."message" (a text, or an object with "field" and "name"),
// followed by the values of "_issues"; empty when the body holds none of it.
QString errorMessageFromBody(const QByteArray& body);
