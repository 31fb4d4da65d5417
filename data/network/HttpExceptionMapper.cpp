/*
 * Folds whatever exception was caught around an HTTP exchange into one RemoteException, so callers
 * handle a single failure type. The entry point rethrows the stored exception and lets the catch
 * clauses sort it by type; a TransportError goes on to a second step that picks the kind from the
 * transport's own type. Failed status codes pass through a debug report on the way, which does not
 * influence the result. No state is kept between calls.
 */
#include "HttpExceptionMapper.h"

#include "EnvConstants.h"
#include "HttpClient.h"
#include "PrettyLogInterceptor.h"

#include <QDebug>

#include <nlohmann/json.hpp>

#include <system_error>

namespace {

// The developer's view of a failed answer; not part of the application log. It shows where the request went and
// what it carried, so like the request log it exists in the develop flavour only.
void diagnose(const TransportError& error, const QString& messages) {
    if (!EnvConstants::isDevelop())
        return;
    const QString banner = QStringLiteral("⛔⛔⛔") + QString(57, QLatin1Char('-')) + QStringLiteral("⛔⛔⛔");
    const auto& response = error.response();
    // -1 stands for "no response"; the branch for bad answers uses the same number as its status.
    const QString code = response ? QString::number(response->status) : QStringLiteral("-1");
    // An answer's body is preferred and printed with its secrets masked. Without one, for example
    // on an empty 502, the transport's own message fills both message lines.
    const QString detail = messages.isEmpty() ? error.message() : PrettyLogInterceptor::pretty(messages.toUtf8(), true);
    QStringList lines{
        banner,
        QStringLiteral("NETWORK ERROR WITH STATUS CODE %1: %2").arg(code, detail),
        QString(),
        QStringLiteral("🔴 BACKEND CODE: ") + code,
        QStringLiteral("🔴 BACKEND MESSAGE: ") + detail,
        QString(),
        QStringLiteral("🟣 REQUEST TO: ") + error.uri().toString(),
        QStringLiteral("🟣 PARAMETERS: ") +
            (error.request().body ? PrettyLogInterceptor::pretty(*error.request().body, true) : QString())};
    // Headers are listed only when there is no body to show. The Authorization value is replaced
    // whatever the case of its name, since the token would otherwise reach the debug output in
    // clear text.
    if (!error.request().body) {
        QStringList headers;
        for (const auto& [name, value] : error.request().headers)
            headers << QString::fromLatin1(name) + QStringLiteral(": ") +
                           (name.compare("Authorization", Qt::CaseInsensitive) == 0 ? QStringLiteral("***")
                                                                                    : QString::fromLatin1(value));
        lines << QStringLiteral("🟣 HEADERS: {") + headers.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    lines << QString() << banner << QString();
    qDebug().noquote() << lines.join(QLatin1Char('\n'));
}

RemoteException fromTransport(const TransportError& error) {
    using Type = TransportError::Type;
    using Kind = RemoteExceptionKind;
    // Each case returns except unknown, which breaks out to the unwrapping of the inner exception
    // below the switch.
    switch (error.type()) {
    case Type::connectionTimeout:
    case Type::sendTimeout:
    case Type::receiveTimeout:
        return RemoteException(Kind::timeout, std::nullopt, std::nullopt, error.message());
    case Type::badCertificate:
        return RemoteException(Kind::badCertificate, std::nullopt, std::nullopt, error.message());
    case Type::badResponse: {
        const auto& response = error.response();
        const int status = response ? response->status : -1;
        // A body of whitespace alone counts as none. A 422 with JSON text becomes serverDefined
        // with status 422 and no message from here; a 502 whose body is just a line break becomes
        // serverUndefined with the transport's message.
        const bool hasBody = response && !response->body.trimmed().isEmpty();
        diagnose(error, hasBody ? QString::fromUtf8(response->body) : QString());
        return hasBody ? RemoteException(Kind::serverDefined, status)
                       : RemoteException(Kind::serverUndefined, status, std::nullopt, error.message());
    }
    case Type::cancel:
        return RemoteException::cancellation();
    case Type::connectionError:
        return RemoteException(Kind::network, std::nullopt, std::nullopt, error.message());
    case Type::unknown:
        break;
    }
    // An exception_ptr can only be inspected by rethrowing it. A failed token renewal arrives this
    // way: UpdateTokenInterceptor wraps its RemoteException in a TransportError of type unknown.
    // Any other inner exception is swallowed and the outer message is used.
    if (error.inner()) {
        try {
            std::rethrow_exception(error.inner());
        } catch (const RemoteException& raised) {
            return raised; // an interceptor's verdict, unchanged
        } catch (...) {
        }
    }
    qDebug().noquote() << "transport error of an unknown kind:" << error.message() << "at" << error.uri().toString();
    return RemoteException(Kind::unknown, std::nullopt, std::nullopt, error.message());
}

} // namespace

// The pointer must hold an exception, as rethrowing a null one is undefined. The std::exception
// clause has to stay behind the specific ones, because it would match them first and turn them all
// into unknown.
RemoteException HttpExceptionMapper::map(std::exception_ptr error) {
    using Kind = RemoteExceptionKind;
    try {
        std::rethrow_exception(error);
    } catch (const TransportError& transport) {
        return fromTransport(transport);
    } catch (const RemoteException& remote) {
        // Passed through unchanged, so mapping an already mapped failure keeps its kind and
        // status.
        return remote;
    } catch (const RecordError& decode) {
        // DecodeError derives from RecordError and is caught here as well.
        qDebug().noquote() << "⚠️ TypeError in mapper -> invalidResponse:" << decode.what();
        return RemoteException(Kind::invalidResponse, std::nullopt, std::nullopt, QString::fromUtf8(decode.what()));
    } catch (const nlohmann::json::type_error& decode) {
        qDebug().noquote() << "⚠️ TypeError in mapper -> invalidResponse:" << decode.what();
        return RemoteException(Kind::invalidResponse, std::nullopt, std::nullopt, QString::fromUtf8(decode.what()));
    } catch (const nlohmann::json::parse_error& format) {
        // Text that is not JSON at all counts as a network failure, while valid JSON of the wrong
        // type is an invalidResponse above.
        return RemoteException(Kind::network, std::nullopt, std::nullopt, QString::fromUtf8(format.what()));
    } catch (const std::system_error& system) {
        return RemoteException(Kind::network, std::nullopt, std::nullopt, QString::fromUtf8(system.what()));
    } catch (const std::exception& other) {
        return RemoteException(Kind::unknown, std::nullopt, std::nullopt, QString::fromUtf8(other.what()));
    } catch (...) {
        return RemoteException(Kind::unknown);
    }
}
