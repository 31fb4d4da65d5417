#include "SandboxServer.h"
#include "SandboxReplies.h"

#include "Crypto.h"
#include "SandboxAssets.h"

#include <QDateTime>
#include <QHttpServerRequest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRegularExpression>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <variant>

namespace {

using sandbox_reply::error;
using sandbox_reply::json;
using sandbox_reply::ok;

QByteArray reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 422:
        return "Unprocessable Entity";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

void write(QTcpSocket* socket, const SandboxServer::Reply& reply) {
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    head += "Content-Type: " + reply.contentType + "\r\nContent-Length: " + QByteArray::number(reply.body.size()) +
            "\r\n\r\n";
    socket->write(head + reply.body);
}

// A 200 answer of a JSON list that goes on: 32 MiB with their Content-Length, or without a length until the
// caller goes. The next piece is written once the last has gone out, so the sandbox never holds it whole.
void flood(QTcpSocket* socket, bool endless) {
    static constexpr qint64 declaredSize = qint64(32) << 20;
    static const QByteArray piece = QByteArray("0,").repeated(32 * 1024);
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n";
    head += endless ? QByteArray("Connection: close\r\n\r\n")
                    : "Content-Length: " + QByteArray::number(declaredSize) + "\r\n\r\n";
    auto left = std::make_shared<qint64>(declaredSize - 1);
    auto more = [socket, left, endless] {
        if (socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > piece.size())
            return;
        const qint64 size = endless ? piece.size() : std::min<qint64>(piece.size(), *left);
        if (size > 0)
            socket->write(piece.left(size));
        *left -= size;
    };
    QObject::connect(socket, &QTcpSocket::bytesWritten, socket, more);
    socket->write(head + "[");
    more();
}

bool strongPassword(const QString& password) {
    static const QRegularExpression upper(QStringLiteral("[A-Z]")), lower(QStringLiteral("[a-z]")),
        digit(QStringLiteral("[0-9]")), special(QStringLiteral("[^A-Za-z0-9]"));
    return password.size() >= 8 && password.contains(upper) && password.contains(lower) && password.contains(digit) &&
           password.contains(special);
}

} // namespace

QJsonObject Faults::toJson() const {
    QJsonObject forced;
    for (auto it = forcedStatus.begin(); it != forcedStatus.end(); ++it)
        forced.insert(it.key(), it.value());
    QJsonObject perPath;
    for (auto it = delays.begin(); it != delays.end(); ++it)
        perPath.insert(it.key(), it.value());
    return {{QStringLiteral("delay_ms"), delayMs},
            {QStringLiteral("delays"), perPath},
            {QStringLiteral("force_status"), forced},
            {QStringLiteral("malformed"), QJsonArray::fromStringList(malformed.values())},
            {QStringLiteral("drop"), QJsonArray::fromStringList(dropped.values())},
            {QStringLiteral("untrusted_certificate"), untrustedCertificate},
            {QStringLiteral("flood"),
             [this] {
                 QJsonObject paths;
                 for (auto it = floods.begin(); it != floods.end(); ++it)
                     paths.insert(it.key(), it.value());
                 return paths;
             }()},
            {QStringLiteral("respond"), [this] {
                 QJsonObject answers;
                 for (auto it = canned.begin(); it != canned.end(); ++it) {
                     const QJsonDocument body = QJsonDocument::fromJson(it.value().second);
                     answers.insert(it.key(),
                                    QJsonObject{{QStringLiteral("status"), it.value().first},
                                                {QStringLiteral("body"), body.isArray() ? QJsonValue(body.array())
                                                                                        : QJsonValue(body.object())}});
                 }
                 return answers;
             }()}};
}

Faults Faults::fromJson(const QJsonObject& object) {
    Faults faults;
    faults.delayMs = object.value(QStringLiteral("delay_ms")).toInt();
    const QJsonObject perPath = object.value(QStringLiteral("delays")).toObject();
    for (auto it = perPath.begin(); it != perPath.end(); ++it)
        faults.delays.insert(it.key(), it.value().toInt());
    const QJsonObject forced = object.value(QStringLiteral("force_status")).toObject();
    for (auto it = forced.begin(); it != forced.end(); ++it)
        faults.forcedStatus.insert(it.key(), it.value().toInt());
    for (const QJsonValue& path : object.value(QStringLiteral("malformed")).toArray())
        faults.malformed.insert(path.toString());
    for (const QJsonValue& path : object.value(QStringLiteral("drop")).toArray())
        faults.dropped.insert(path.toString());
    faults.untrustedCertificate = object.value(QStringLiteral("untrusted_certificate")).toBool();
    const QJsonObject floods = object.value(QStringLiteral("flood")).toObject();
    for (auto it = floods.begin(); it != floods.end(); ++it)
        faults.floods.insert(it.key(), it.value().toString());
    const QJsonObject answers = object.value(QStringLiteral("respond")).toObject();
    for (auto it = answers.begin(); it != answers.end(); ++it) {
        const QJsonObject answer = it.value().toObject();
        // A list too: some answers are bare lists.
        const QJsonValue body = answer.value(QStringLiteral("body"));
        faults.canned.insert(it.key(),
                             {answer.value(QStringLiteral("status")).toInt(200),
                              (body.isArray() ? QJsonDocument(body.toArray()) : QJsonDocument(body.toObject()))
                                  .toJson(QJsonDocument::Compact)});
    }
    return faults;
}

SandboxServer::SandboxServer(SandboxDatabase& database, SandboxSettings settings, Faults faults)
    : m_database(database)
    , m_settings(std::move(settings))
    , m_faults(std::move(faults)) {}

bool SandboxServer::handleRequest(const QHttpServerRequest& httpRequest, QTcpSocket* socket) {
    Request request;
    request.method = QByteArray(httpRequest.method() == QHttpServerRequest::Method::Get      ? "GET"
                                : httpRequest.method() == QHttpServerRequest::Method::Post   ? "POST"
                                : httpRequest.method() == QHttpServerRequest::Method::Put    ? "PUT"
                                : httpRequest.method() == QHttpServerRequest::Method::Patch  ? "PATCH"
                                : httpRequest.method() == QHttpServerRequest::Method::Delete ? "DELETE"
                                                                                             : "OTHER");
    request.query = httpRequest.query();
    request.authorization = httpRequest.value("authorization");
    request.acceptLanguage = httpRequest.value("accept-language");
    request.fromLoopback = socket->peerAddress().isLoopback();
    bool isV4 = false;
    const quint32 v4 = socket->peerAddress().toIPv4Address(&isV4); // an IPv4 caller on a dual-stack socket
    request.peerAddress = isV4 ? QHostAddress(v4).toString() : socket->peerAddress().toString();
    const QString path = httpRequest.url().path();
    request.path = path.startsWith(QLatin1String("/api/")) ? path.mid(4) : path;
    if (!httpRequest.body().isEmpty()) {
        const auto document = QJsonDocument::fromJson(httpRequest.body());
        request.bodyIsValid = document.isObject();
        request.body = document.object();
    }

    const bool drop = m_faults.dropped.contains(request.path);
    // The web panel's icons, public like the panel's own static files.
    const bool isStatic = path.startsWith(QLatin1String("/static/"));
    Reply reply;
    if (!path.startsWith(QLatin1String("/api/")) && !path.startsWith(QLatin1String("/__sandbox/")) && !isStatic)
        reply = error(404, QStringLiteral("The requested URL was not found on the server."));
    else if (m_faults.forcedStatus.contains(request.path))
        reply = error(m_faults.forcedStatus.value(request.path), QStringLiteral("forced by the sandbox"));
    else if (m_faults.malformed.contains(request.path))
        reply = {200, QByteArray(R"({"_items": [{"_id": 1, "name": )")};
    else if (m_faults.canned.contains(request.path))
        reply = {m_faults.canned.value(request.path).first, m_faults.canned.value(request.path).second};
    else if (isStatic)
        reply = staticFile(request);
    else
        reply = answer(request);
    std::printf("%s %s -> %d\n", request.method.constData(), qPrintable(path), drop ? 0 : reply.status);
    std::fflush(stdout);

    QPointer<QTcpSocket> guard(socket);
    const QString flooding = m_faults.floods.value(request.path);
    auto respond = [guard, reply, drop, flooding] {
        if (!guard)
            return;
        if (drop)
            guard->abort();
        else if (!flooding.isEmpty())
            flood(guard, flooding == u"endless");
        else
            write(guard, reply);
    };
    const int delay = m_faults.delays.value(request.path, m_faults.delayMs);
    if (delay > 0 && !request.path.startsWith(QLatin1String("/__sandbox/")))
        QTimer::singleShot(delay, socket, respond);
    else
        respond();
    return true;
}

void SandboxServer::missingHandler(const QHttpServerRequest&, QTcpSocket* socket) {
    write(socket, error(404, QStringLiteral("The requested URL was not found on the server.")));
}

SandboxServer::Reply SandboxServer::answer(const Request& request) {
    // A browser's form, whatever body it sends.
    if (request.path.startsWith(QLatin1String("/__sandbox/pay/")))
        return paymentPage(request);
    if (!request.bodyIsValid)
        return error(400, QStringLiteral("The request body is not a JSON object."));
    const QString& path = request.path;
    const QByteArray& method = request.method;
    if (path == QLatin1String("/__sandbox/faults"))
        return administerFaults(request);
    if (path == QLatin1String("/__sandbox/exit"))
        return administerExit(request);
    if (path == QLatin1String("/__sandbox/account") && method == "POST")
        return administerAccount(request);
    if (path == QLatin1String("/__sandbox/confirm") && method == "GET")
        return confirmAccount(request);
    if (path == QLatin1String("/__sandbox/echo") || path == QLatin1String("/__sandbox/request"))
        return testEndpoint(request);
    if (path == QLatin1String("/auth/login") && method == "POST")
        return login(request);
    if (path == QLatin1String("/account") && method == "POST")
        return registerAccount(request);
    if (path == QLatin1String("/auth/reset_password") && method == "POST")
        return resetPassword(request);
    if (path == QLatin1String("/system/status") && method == "GET")
        return ok(
            {{QStringLiteral("status"), QStringLiteral("ok")}, {QStringLiteral("service"), QStringLiteral("sandbox")}});

    if (path == QLatin1String("/nation") && method == "GET")
        return nations(request);
    if (path == QLatin1String("/faq") && method == "GET")
        return faq(request);
    if (path == QLatin1String("/blog/private-policy") && method == "GET")
        return agreement(request);
    if (path == QLatin1String("/subscriptions/all") && method == "GET")
        return plans(request);
    if (path == QLatin1String("/billing/options") && method == "GET")
        return paymentOptions(request);

    const auto accountId = authenticated(request);
    static const QStringList signedInPaths{QStringLiteral("/account/own"),
                                           QStringLiteral("/network/users_stat"),
                                           QStringLiteral("/user/info"),
                                           QStringLiteral("/subscription/active"),
                                           QStringLiteral("/promo"),
                                           QStringLiteral("/support"),
                                           QStringLiteral("/support_message"),
                                           QStringLiteral("/user/remove"),
                                           QStringLiteral("/network_node"),
                                           QStringLiteral("/favorites/servers"),
                                           QStringLiteral("/network/start"),
                                           QStringLiteral("/billing"),
                                           QStringLiteral("/balance/own"),
                                           QStringLiteral("/payment/fund_balance"),
                                           QStringLiteral("/promocodes/verify"),
                                           QStringLiteral("/billing/use_credit")};
    static const QRegularExpression accountPath(QStringLiteral("^/account/[0-9]+$"));
    static const QRegularExpression favouritePath(QStringLiteral("^/favorites/servers/[0-9]+$"));
    static const QRegularExpression ticketPath(QStringLiteral("^/support/[0-9]+$"));
    const bool isAccountPath = accountPath.match(path).hasMatch();
    const bool isFavouritePath = favouritePath.match(path).hasMatch();
    const bool isTicketPath = ticketPath.match(path).hasMatch();
    const bool known = signedInPaths.contains(path) || isAccountPath || isFavouritePath || isTicketPath;
    if (!known)
        return error(404, QStringLiteral("The requested URL was not found on the server."));
    if (!accountId)
        return error(401, QStringLiteral("Please provide proper credentials"));
    if (path == QLatin1String("/account/own") && method == "GET")
        return ownAccount(request, *accountId);
    if (path == QLatin1String("/network/users_stat") && method == "GET")
        return usersStat(*accountId);
    if (path == QLatin1String("/user/info") && method == "GET")
        return personalInfo(request, *accountId);
    if (path == QLatin1String("/subscription/active") && method == "GET")
        return activePlan(*accountId);
    if (path == QLatin1String("/promo") && method == "GET")
        return ownList(request, QStringLiteral("coupon"), *accountId);
    if (path == QLatin1String("/promo") && method == "POST")
        return createCoupon(request, *accountId);
    if (path == QLatin1String("/support") && method == "GET")
        return tickets(request, *accountId);
    if (path == QLatin1String("/support") && method == "POST")
        return createTicket(request, *accountId);
    if (isTicketPath && method == "GET")
        return ticket(request, *accountId);
    if (path == QLatin1String("/support_message") && method == "GET")
        return ticketMessages(request, *accountId);
    if (path == QLatin1String("/support_message") && method == "POST")
        return createTicketMessage(request, *accountId);
    if (path == QLatin1String("/user/remove") && method == "DELETE")
        return removeAccount(*accountId);
    if (isAccountPath && method == "PATCH")
        return changePassword(request, *accountId);
    if (path == QLatin1String("/network_node") && method == "GET")
        return networkNodes(request, *accountId);
    if (path == QLatin1String("/favorites/servers") && method == "POST")
        return addFavourite(request, *accountId);
    if (isFavouritePath && method == "DELETE")
        return removeFavourite(request, *accountId);
    if (path == QLatin1String("/network/start") && method == "POST")
        return startConnection(request, *accountId);
    if (path == QLatin1String("/billing") && method == "GET")
        return invoices(request, *accountId);
    if (path == QLatin1String("/balance/own") && method == "GET")
        return ownBalance(*accountId);
    if (path == QLatin1String("/payment/fund_balance") && method == "POST")
        return fundBalance(request, *accountId);
    if (path == QLatin1String("/promocodes/verify") && method == "POST")
        return verifyCoupon(request);
    if (path == QLatin1String("/billing/use_credit") && method == "POST")
        return useCredit(request, *accountId);
    return error(405, QStringLiteral("The method is not allowed for the requested URL."));
}

std::optional<qint64> SandboxServer::authenticated(const Request& request) const {
    if (!request.authorization.startsWith("Bearer "))
        return std::nullopt;
    const auto claims = sandboxcrypto::verifyJwt(QString::fromLatin1(request.authorization.mid(7)),
                                                 m_settings.jwtSecret, QDateTime::currentSecsSinceEpoch());
    if (!claims)
        return std::nullopt;
    const qint64 id = claims->value(QStringLiteral("sub")).toString().toLongLong();
    return m_database.find(QStringLiteral("account"), id) ? std::optional(id) : std::nullopt;
}

SandboxServer::Reply SandboxServer::login(const Request& request) {
    const QString username = request.body.value(QStringLiteral("username")).toString().trimmed();
    const QString password = request.body.value(QStringLiteral("password")).toString();
    const auto credentials = m_database.credentials(username);
    // One answer for an unknown user and a wrong password alike.
    if (!credentials || !sandboxcrypto::verifyPassword(password, credentials->passwordHash))
        return error(422, QStringLiteral("error.wrong_auth"));
    const auto account = m_database.find(QStringLiteral("account"), credentials->accountId);
    if (account->value(QStringLiteral("locked")).toBool())
        return error(422, QStringLiteral("error.user_locked"));
    if (!account->value(QStringLiteral("approved")).toBool())
        return ok({{QStringLiteral("approved"), false}});
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const QString token = sandboxcrypto::signJwt({{QStringLiteral("sub"), QString::number(credentials->accountId)},
                                                  {QStringLiteral("username"), username},
                                                  {QStringLiteral("iat"), now},
                                                  {QStringLiteral("exp"), now + m_settings.tokenLifetimeSeconds}},
                                                 m_settings.jwtSecret);
    return ok({{QStringLiteral("token"), token}, {QStringLiteral("approved"), true}});
}

SandboxServer::Reply SandboxServer::registerAccount(const Request& request) {
    const QString username = request.body.value(QStringLiteral("username")).toString().trimmed();
    const QString password = request.body.value(QStringLiteral("password")).toString();
    static const QRegularExpression email(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!email.match(username).hasMatch())
        return error(422, QStringLiteral("Validation failed"),
                     {{QStringLiteral("username"), QStringLiteral("must be an e-mail address")}});
    if (!strongPassword(password))
        return error(422, QStringLiteral("error.password"));
    if (m_database.credentials(username))
        return error(422, QStringLiteral("error.username_not_unique"));
    // An invitation is another account's own code.
    const QString inviteLink = request.body.value(QStringLiteral("invite_link")).toString();
    std::optional<QJsonObject> inviter;
    if (!inviteLink.isEmpty()) {
        ListQuery byCode;
        byCode.where = {{QStringLiteral("invite_link"), inviteLink}};
        byCode.maxResults = 1;
        const QJsonArray found =
            m_database.list(QStringLiteral("account"), byCode).value(QStringLiteral("_items")).toArray();
        if (found.isEmpty())
            return error(422, QStringLiteral("error.invalid_invite_link"));
        inviter = found.first().toObject();
    }

    QJsonObject document{
        {QStringLiteral("username"), username},
        {QStringLiteral("approved"), false},
        {QStringLiteral("locked"), false},
        {QStringLiteral("own"), true},
        {QStringLiteral("plan_type"), 1},
        {QStringLiteral("invite_link"), QString::fromLatin1(sandboxcrypto::randomBytes(5).toHex().toUpper())},
        {QStringLiteral("invited_count"), 0}};
    if (inviter)
        document.insert(QStringLiteral("inviter_id"), inviter->value(QStringLiteral("_id")));
    const qint64 id = m_database.insert(QStringLiteral("account"), document);
    if (inviter)
        m_database.update(
            QStringLiteral("account"), inviter->value(QStringLiteral("_id")).toInteger(),
            {{QStringLiteral("invited_count"), inviter->value(QStringLiteral("invited_count")).toInt() + 1}});
    const QString confirmToken =
        QString::fromLatin1(sandboxcrypto::randomBytes(18).toBase64(QByteArray::Base64UrlEncoding));
    m_database.addCredentials(id, username, sandboxcrypto::hashPassword(password), confirmToken);
    // Stands in for the confirmation e-mail.
    std::printf("sandbox: confirm %s at %s/__sandbox/confirm?token=%s\n", qPrintable(username),
                qPrintable(m_settings.publicBaseUrl), qPrintable(confirmToken));
    std::fflush(stdout);
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")}, {QStringLiteral("_id"), id}}, 201);
}

SandboxServer::Reply SandboxServer::confirmAccount(const Request& request) {
    const auto id = m_database.confirm(request.query.queryItemValue(QStringLiteral("token")));
    if (!id)
        return error(404, QStringLiteral("unknown or used confirmation link"));
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")}, {QStringLiteral("_id"), *id}});
}

SandboxServer::Reply SandboxServer::resetPassword(const Request& request) {
    const QString username = request.body.value(QStringLiteral("username")).toString().trimmed();
    if (username.isEmpty())
        return error(422, QStringLiteral("Validation failed"),
                     {{QStringLiteral("username"), QStringLiteral("required field")}});
    // The same answer whether or not the account exists; only the sandbox log tells.
    if (const auto credentials = m_database.credentials(username)) {
        std::printf("sandbox: password reset requested for %s\n", qPrintable(username));
        std::fflush(stdout);
    }
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")}});
}

QJsonObject SandboxServer::embed(QJsonObject document, const QUrlQuery& query) const {
    const QJsonObject embedded =
        QJsonDocument::fromJson(query.queryItemValue(QStringLiteral("embedded"), QUrl::FullyDecoded).toUtf8()).object();
    for (auto it = embedded.begin(); it != embedded.end(); ++it) {
        if (it.value().toInt() != 1 || !document.contains(it.key()))
            continue;
        // References hold the ids of "plan" documents.
        const QJsonValue reference = document.value(it.key());
        if (reference.isArray()) {
            QJsonArray resolved;
            for (const QJsonValue& id : reference.toArray())
                if (const auto plan = m_database.find(QStringLiteral("plan"), id.toInteger()))
                    resolved.append(withPlanDetails(*plan));
            document.insert(it.key(), resolved);
        } else if (const auto plan = m_database.find(QStringLiteral("plan"), reference.toInteger())) {
            document.insert(it.key(), withPlanDetails(*plan));
        }
    }
    return document;
}

SandboxServer::Reply SandboxServer::ownAccount(const Request& request, qint64 accountId) {
    return ok(embed(*m_database.find(QStringLiteral("account"), accountId), request.query));
}

QJsonObject SandboxServer::withPlanDetails(QJsonObject plan) const {
    ListQuery ofType;
    ofType.where = {{QStringLiteral("type_"), plan.value(QStringLiteral("type_"))}};
    ofType.maxResults = 1;
    const QJsonArray found =
        m_database.list(QStringLiteral("subscription"), ofType).value(QStringLiteral("_items")).toArray();
    if (!found.isEmpty())
        plan.insert(QStringLiteral("plan"), found.first());
    return plan;
}

SandboxServer::Reply SandboxServer::personalInfo(const Request& request, qint64 accountId) {
    // No geolocation here: every caller is placed in the Netherlands, as the catalogue's country when it has
    // it. Coordinates and the country id come as texts, as geolocation services often send them.
    ListQuery netherlands;
    netherlands.where = {{QStringLiteral("iso_name"), QStringLiteral("NL")}};
    netherlands.maxResults = 1;
    const QJsonArray found =
        m_database.list(QStringLiteral("nation"), netherlands).value(QStringLiteral("_items")).toArray();
    const qint64 countryId = found.isEmpty() ? 0 : found.first().toObject().value(QStringLiteral("_id")).toInteger();
    const auto account = m_database.find(QStringLiteral("account"), accountId);
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")},
               {QStringLiteral("browser"), QString()},
               {QStringLiteral("city"), QStringLiteral("Amsterdam")},
               {QStringLiteral("country"), QStringLiteral("Netherlands")},
               {QStringLiteral("country_code"), QStringLiteral("NL")},
               {QStringLiteral("country_code_3"), QStringLiteral("NLD")},
               {QStringLiteral("country_id"), QString::number(countryId)},
               {QStringLiteral("ip"), request.peerAddress},
               {QStringLiteral("latitude"), QStringLiteral("52.3676")},
               {QStringLiteral("longitude"), QStringLiteral("4.9041")},
               {QStringLiteral("platform"), account->value(QStringLiteral("platform")).toString()},
               {QStringLiteral("provider"), QStringLiteral("Sandbox Networks")}});
}

std::optional<QJsonObject> SandboxServer::currentPlan(qint64 accountId) const {
    const auto account = m_database.find(QStringLiteral("account"), accountId);
    const QJsonArray active = account->value(QStringLiteral("_active_plans")).toArray();
    const QJsonValue id = active.isEmpty() ? account->value(QStringLiteral("_last_plan")) : active.first();
    return m_database.find(QStringLiteral("plan"), id.toInteger());
}

SandboxServer::Reply SandboxServer::activePlan(qint64 accountId) {
    const auto plan = currentPlan(accountId);
    if (!plan)
        return error(404, QStringLiteral("error.no_active_plan"));
    return ok(withPlanDetails(*plan));
}

SandboxServer::Reply SandboxServer::ownList(const Request& request, const QString& resource, qint64 accountId) {
    ListQuery query;
    try {
        query = ListQuery::fromUrlQuery(request.query);
    } catch (const std::invalid_argument& invalid) {
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("query"), QString::fromUtf8(invalid.what())}});
    }
    query.where.insert(QStringLiteral("user_id"), accountId);
    return ok(m_database.list(resource, query));
}

SandboxServer::Reply SandboxServer::createCoupon(const Request& request, qint64 accountId) {
    static constexpr int limit = 10; // partner codes per account
    const QJsonValue owner = request.body.value(QStringLiteral("user_id"));
    if (!owner.isDouble() || owner.toInteger() != accountId)
        return error(403, QStringLiteral("error.forbidden"));
    const QString code = request.body.value(QStringLiteral("code")).toString();
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9]{6,32}$"));
    if (!shape.match(code).hasMatch())
        return error(422, QStringLiteral("Validation failed"),
                     {{QStringLiteral("code"), QStringLiteral("6 to 32 letters and digits")}});
    ListQuery mine;
    mine.where = {{QStringLiteral("user_id"), accountId}};
    mine.maxResults = 1;
    const qint64 owned = m_database.list(QStringLiteral("coupon"), mine)
                             .value(QStringLiteral("_meta"))
                             .toObject()
                             .value(QStringLiteral("total"))
                             .toInteger();
    if (owned >= limit)
        return error(422, QStringLiteral("error.coupon_limit"));
    ListQuery same;
    same.where = {{QStringLiteral("code"), code}};
    same.maxResults = 1;
    if (!m_database.list(QStringLiteral("coupon"), same).value(QStringLiteral("_items")).toArray().isEmpty())
        return error(422, QStringLiteral("error.code_not_unique"));
    // A new code is active and unused, whatever the request says.
    const qint64 id = m_database.insert(QStringLiteral("coupon"), {{QStringLiteral("code"), code},
                                                                   {QStringLiteral("user_id"), accountId},
                                                                   {QStringLiteral("active"), true},
                                                                   {QStringLiteral("usage_count"), 0}});
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")}, {QStringLiteral("_id"), id}}, 201);
}

SandboxServer::Reply SandboxServer::removeAccount(qint64 accountId) {
    const auto account = m_database.find(QStringLiteral("account"), accountId);
    removeTicketMessages(accountId);
    for (const QString& resource :
         {QStringLiteral("coupon"), QStringLiteral("ticket"), QStringLiteral("plan"), QStringLiteral("favorite_server"),
          QStringLiteral("balance"), QStringLiteral("invoice")}) {
        ListQuery owned;
        owned.where = {{QStringLiteral("user_id"), accountId}};
        owned.maxResults = 200;
        for (bool more = true; more;) {
            const QJsonArray items = m_database.list(resource, owned).value(QStringLiteral("_items")).toArray();
            for (const QJsonValue& item : items)
                m_database.remove(resource, item.toObject().value(QStringLiteral("_id")).toInteger());
            more = !items.isEmpty();
        }
    }
    m_database.remove(QStringLiteral("account"), accountId);
    m_database.removeCredentials(accountId);
    std::printf("sandbox: account %s deleted\n", qPrintable(account->value(QStringLiteral("username")).toString()));
    std::fflush(stdout);
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")}});
}

SandboxServer::Reply SandboxServer::changePassword(const Request& request, qint64 accountId) {
    if (request.path.section(QLatin1Char('/'), 2).toLongLong() != accountId)
        return error(403, QStringLiteral("error.forbidden"));
    const auto hash = m_database.passwordHash(accountId);
    const QString oldPassword = request.body.value(QStringLiteral("old_password")).toString();
    if (!hash || !sandboxcrypto::verifyPassword(oldPassword, *hash))
        return error(422, QStringLiteral("error.old_password_incorrect"));
    const QString password = request.body.value(QStringLiteral("password")).toString();
    if (!strongPassword(password))
        return error(422, QStringLiteral("error.password"));
    m_database.setPasswordHash(accountId, sandboxcrypto::hashPassword(password));
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")}, {QStringLiteral("_id"), accountId}});
}

SandboxServer::Reply SandboxServer::usersStat(qint64 accountId) {
    const auto account = m_database.find(QStringLiteral("account"), accountId);
    return ok({{QStringLiteral("connected_devices"), account->value(QStringLiteral("connected_devices")).toInt()}});
}

namespace {

// Eve's list parameters, or the 400 answer that names what is wrong with them.
std::variant<ListQuery, SandboxServer::Reply> listQuery(const QUrlQuery& query) {
    try {
        return ListQuery::fromUrlQuery(query);
    } catch (const std::invalid_argument& invalid) {
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("query"), QString::fromUtf8(invalid.what())}});
    }
}

// The first language of an Accept-Language header as a lower-case primary tag: "RU", "ru-RU,en;q=0.8" → "ru".
QString primaryLanguage(const QByteArray& header) {
    return QString::fromLatin1(header)
        .section(QLatin1Char(','), 0, 0)
        .section(QLatin1Char(';'), 0, 0)
        .section(QLatin1Char('-'), 0, 0)
        .trimmed()
        .toLower();
}

// The language ids of the backend's translated texts.
int languageId(const QString& language) { return language == QLatin1String("ru") ? 2 : 1; }

} // namespace

SandboxServer::Reply SandboxServer::nations(const Request& request) {
    const auto query = listQuery(request.query);
    if (const auto* invalid = std::get_if<Reply>(&query))
        return *invalid;
    return ok(m_database.list(QStringLiteral("nation"), std::get<ListQuery>(query)));
}

SandboxServer::Reply SandboxServer::faq(const Request& request) {
    auto query = listQuery(request.query);
    if (const auto* invalid = std::get_if<Reply>(&query))
        return *invalid;
    ListQuery& list = std::get<ListQuery>(query);
    if (list.sort.isEmpty())
        list.sort = {QStringLiteral("priority")};
    QJsonObject page = m_database.list(QStringLiteral("faq"), list);
    // "question" and "answer" in the request's language; English where there is no translation.
    const QString suffix =
        primaryLanguage(request.acceptLanguage) == QLatin1String("ru") ? QStringLiteral("_ru") : QStringLiteral("_en");
    QJsonArray items;
    for (const QJsonValue& value : page.value(QStringLiteral("_items")).toArray()) {
        QJsonObject entry = value.toObject();
        for (const QString& field : {QStringLiteral("question"), QStringLiteral("answer")}) {
            const QString translated = entry.value(field + suffix).toString();
            entry.insert(field,
                         translated.isEmpty() ? entry.value(field + QStringLiteral("_en")).toString() : translated);
        }
        items.append(entry);
    }
    page.insert(QStringLiteral("_items"), items);
    return ok(page);
}

SandboxServer::Reply SandboxServer::agreement(const Request& request) {
    ListQuery bySlug;
    bySlug.where = {{QStringLiteral("slug"), QStringLiteral("private-policy")}};
    bySlug.maxResults = 1;
    const QJsonArray found = m_database.list(QStringLiteral("blog"), bySlug).value(QStringLiteral("_items")).toArray();
    if (found.isEmpty())
        return error(404, QStringLiteral("The requested URL was not found on the server."));
    const QJsonObject post = found.first().toObject();
    // The translation in the request's language first, the others after it in their order.
    const int wanted = languageId(primaryLanguage(request.acceptLanguage));
    QJsonArray first, rest;
    for (const QJsonValue& translation : post.value(QStringLiteral("translations")).toArray())
        (translation.toObject().value(QStringLiteral("language_id")).toInt() == wanted ? first : rest)
            .append(translation);
    for (const QJsonValue& translation : rest)
        first.append(translation);
    return ok({{QStringLiteral("data"), QJsonObject{{QStringLiteral("id"), post.value(QStringLiteral("_id"))},
                                                    {QStringLiteral("date"), post.value(QStringLiteral("date"))},
                                                    {QStringLiteral("slug"), post.value(QStringLiteral("slug"))},
                                                    {QStringLiteral("translations"), first}}}});
}

namespace {

// A record's id in a request: a whole JSON number from 1.
std::optional<qint64> idOf(const QJsonValue& value) {
    if (!value.isDouble() || value.toDouble() < 1 || value.toDouble() != double(value.toInteger()))
        return std::nullopt;
    return value.toInteger();
}

// Who owns a private node is the backend's own business: never published, never a filter or a sort key.
const QString nodeOwner = QStringLiteral("owner_id");

} // namespace

QSet<qint64> SandboxServer::favouriteNodes(qint64 accountId) const {
    ListQuery mine;
    mine.where = {{QStringLiteral("user_id"), accountId}};
    mine.maxResults = 200;
    QSet<qint64> ids;
    for (QJsonArray items;
         !(items = m_database.list(QStringLiteral("favorite_server"), mine).value(QStringLiteral("_items")).toArray())
              .isEmpty();
         ++mine.page)
        for (const QJsonValue& item : items)
            ids.insert(item.toObject().value(QStringLiteral("node_id")).toInteger());
    return ids;
}

SandboxServer::Reply SandboxServer::networkNodes(const Request& request, qint64 accountId) {
    auto query = listQuery(request.query);
    if (const auto* invalid = std::get_if<Reply>(&query))
        return *invalid;
    ListQuery& list = std::get<ListQuery>(query);
    list.where.remove(nodeOwner);
    list.patterns.remove(nodeOwner);
    // A private node is listed to its owner only, and counted for nobody else.
    list.ownerOnly = ListQuery::OwnerOnly{QStringLiteral("private"), nodeOwner, accountId};
    list.sort.removeIf([](const QString& field) { return field == nodeOwner || field == u'-' + nodeOwner; });
    const bool withCountry =
        QJsonDocument::fromJson(request.query.queryItemValue(QStringLiteral("embedded"), QUrl::FullyDecoded).toUtf8())
            .object()
            .value(QStringLiteral("_country"))
            .toInt() == 1;
    const QSet<qint64> favourites = favouriteNodes(accountId);
    QJsonObject page = m_database.list(QStringLiteral("network_node"), list);
    QJsonArray items;
    for (const QJsonValue& value : page.value(QStringLiteral("_items")).toArray()) {
        QJsonObject node = value.toObject();
        node.remove(nodeOwner);
        node.insert(QStringLiteral("is_favorite"), favourites.contains(node.value(QStringLiteral("_id")).toInteger()));
        if (withCountry)
            if (const auto country =
                    m_database.find(QStringLiteral("nation"), node.value(QStringLiteral("country_id")).toInteger()))
                node.insert(QStringLiteral("_country"), *country);
        items.append(node);
    }
    page.insert(QStringLiteral("_items"), items);
    return ok(page);
}

SandboxServer::Reply SandboxServer::addFavourite(const Request& request, qint64 accountId) {
    const auto nodeId = idOf(request.body.value(QStringLiteral("server_id")));
    if (!nodeId)
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("server_id"), QStringLiteral("required, a server's id")}});
    if (!m_database.find(QStringLiteral("network_node"), *nodeId))
        return error(404, QStringLiteral("error.server_not_found"));
    if (!favouriteNodes(accountId).contains(*nodeId))
        m_database.insert(QStringLiteral("favorite_server"),
                          {{QStringLiteral("user_id"), accountId}, {QStringLiteral("node_id"), *nodeId}});
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")},
               {QStringLiteral("server_id"), *nodeId},
               {QStringLiteral("is_favorite"), true}});
}

SandboxServer::Reply SandboxServer::removeFavourite(const Request& request, qint64 accountId) {
    const qint64 nodeId = request.path.section(QLatin1Char('/'), 3).toLongLong();
    if (!m_database.find(QStringLiteral("network_node"), nodeId))
        return error(404, QStringLiteral("error.server_not_found"));
    ListQuery mark;
    mark.where = {{QStringLiteral("user_id"), accountId}, {QStringLiteral("node_id"), nodeId}};
    mark.maxResults = 200;
    for (const QJsonValue& item :
         m_database.list(QStringLiteral("favorite_server"), mark).value(QStringLiteral("_items")).toArray())
        m_database.remove(QStringLiteral("favorite_server"), item.toObject().value(QStringLiteral("_id")).toInteger());
    return ok({{QStringLiteral("_status"), QStringLiteral("OK")},
               {QStringLiteral("server_id"), nodeId},
               {QStringLiteral("is_favorite"), false}});
}

SandboxServer::Reply SandboxServer::startConnection(const Request& request, qint64 accountId) {
    const auto countryId = idOf(request.body.value(QStringLiteral("country_id")));
    if (!countryId)
        return error(400, QStringLiteral("Validation failed"),
                     {{QStringLiteral("country_id"), QStringLiteral("required, a country's id")}});
    const auto country = m_database.find(QStringLiteral("nation"), *countryId);
    ListQuery inCountry;
    inCountry.where = {{QStringLiteral("country_id"), *countryId}, {QStringLiteral("active"), true}};
    inCountry.maxResults = 200;
    const QJsonArray nodes =
        country ? m_database.list(QStringLiteral("network_node"), inCountry).value(QStringLiteral("_items")).toArray()
                : QJsonArray();
    if (nodes.isEmpty())
        return error(404, QStringLiteral("error.no_server_in_country"));

    // As the client tells: a plan of type 1 is the free plan, and no plan at all is no better.
    const auto plan = currentPlan(accountId);
    const bool paid = plan && plan->value(QStringLiteral("type_")).toInteger() != 1;
    // The best node the caller may use: one's own private node, then a premium one, then a free one.
    std::optional<QJsonObject> chosen;
    int chosenRank = 0;
    bool premiumRefused = false;
    for (const QJsonValue& value : nodes) {
        const QJsonObject node = value.toObject();
        int rank = 1;
        if (node.value(QStringLiteral("private")).toBool()) {
            if (node.value(nodeOwner).toInteger() != accountId)
                continue;
            rank = 3;
        } else if (!node.value(QStringLiteral("for_free_use")).toBool()) {
            premiumRefused = premiumRefused || !paid;
            if (!paid)
                continue;
            rank = 2;
        }
        if (rank > chosenRank) {
            chosen = node;
            chosenRank = rank;
        }
    }
    if (!chosen)
        return error(403,
                     premiumRefused ? QStringLiteral("error.premium_server") : QStringLiteral("error.private_server"));

    const VpnExits& exits = m_settings.vpn;
    if (!exits.unavailable.isEmpty())
        return error(503, exits.unavailable);
    const QString address = chosen->value(QStringLiteral("domain")).toString();
    const int proto = chosen->value(QStringLiteral("proto")).toInt();
    const quint16 port = exits.ports.value(VpnExits::key(address, proto));
    if (port == 0)
        return error(503, QStringLiteral("no VPN exit serves the node at %1").arg(address));
    const QString isoCode = country->value(QStringLiteral("iso_name")).toString();
    const bool vless = proto == int(NodeProtocol::vless);
    // The link is what the client connects with; "config" describes the same exit as a core's outbound.
    QJsonObject outbound;
    QString link;
    if (vless) {
        outbound = {
            {QStringLiteral("protocol"), QStringLiteral("vless")},
            {QStringLiteral("settings"),
             QJsonObject{{QStringLiteral("vnext"),
                          QJsonArray{QJsonObject{
                              {QStringLiteral("address"), address},
                              {QStringLiteral("port"), port},
                              {QStringLiteral("users"),
                               QJsonArray{QJsonObject{{QStringLiteral("id"), exits.userId},
                                                      {QStringLiteral("encryption"), QStringLiteral("none")}}}}}}}}},
            {QStringLiteral("streamSettings"), QJsonObject{{QStringLiteral("network"), QStringLiteral("tcp")},
                                                           {QStringLiteral("security"), QStringLiteral("none")}}}};
        link = QStringLiteral("vless://%1@%2:%3?type=tcp&security=none&encryption=none#%4")
                   .arg(exits.userId, address, QString::number(port), isoCode);
    } else {
        const QString method = QString::fromLatin1(VpnExits::shadowsocksMethod);
        outbound = {{QStringLiteral("protocol"), QStringLiteral("shadowsocks")},
                    {QStringLiteral("settings"),
                     QJsonObject{{QStringLiteral("servers"),
                                  QJsonArray{QJsonObject{{QStringLiteral("address"), address},
                                                         {QStringLiteral("port"), port},
                                                         {QStringLiteral("method"), method},
                                                         {QStringLiteral("password"), exits.shadowsocksPassword}}}}}}};
        const QByteArray user = (method + QLatin1Char(':') + exits.shadowsocksPassword)
                                    .toUtf8()
                                    .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        link =
            QStringLiteral("ss://%1@%2:%3#%4").arg(QString::fromLatin1(user), address, QString::number(port), isoCode);
    }
    return ok({{QStringLiteral("protocol"), vless ? QStringLiteral("vless") : QStringLiteral("shadowsocks")},
               {QStringLiteral("config"),
                QString::fromLatin1(QJsonDocument(outbound).toJson(QJsonDocument::Compact).toBase64())},
               {QStringLiteral("ip"), address},
               {QStringLiteral("country_code"), isoCode},
               {QStringLiteral("connection_string"), link},
               {QStringLiteral("user_ip"), request.peerAddress}});
}

// Loopback-only helpers for the client's tests: any status with any body, and the headers as received.
SandboxServer::Reply SandboxServer::testEndpoint(const Request& request) {
    if (!request.fromLoopback)
        return error(403, QStringLiteral("test endpoints answer on loopback only"));
    if (request.path == QLatin1String("/__sandbox/request"))
        return ok({{QStringLiteral("authorization"), QString::fromUtf8(request.authorization)},
                   {QStringLiteral("accept_language"), QString::fromUtf8(request.acceptLanguage)},
                   {QStringLiteral("query"), request.query.toString(QUrl::FullyDecoded)},
                   {QStringLiteral("body"), request.body},
                   {QStringLiteral("peer"), request.peerAddress}});
    const int status = request.body.value(QStringLiteral("status")).toInt(200);
    if (request.body.contains(QStringLiteral("raw")))
        return {status, request.body.value(QStringLiteral("raw")).toString().toUtf8()};
    const QJsonValue body = request.body.value(QStringLiteral("body"));
    if (body.isUndefined())
        return {status, QByteArray()};
    return {status, QJsonDocument::fromVariant(body.toVariant()).toJson(QJsonDocument::Compact)};
}

SandboxServer::Reply SandboxServer::staticFile(const Request& request) {
    if (request.method != "GET")
        return error(405, QStringLiteral("The method is not allowed for the requested URL."));
    const auto icon = sandboxassets::icon(request.path);
    if (!icon)
        return error(404, QStringLiteral("The requested URL was not found on the server."));
    return {200, *icon, "image/svg+xml"};
}

SandboxServer::Reply SandboxServer::administerAccount(const Request& request) {
    if (!request.fromLoopback)
        return error(403, QStringLiteral("account switches answer on loopback only"));
    const auto credentials = m_database.credentials(request.body.value(QStringLiteral("username")).toString());
    if (!credentials)
        return error(404, QStringLiteral("no such account"));
    QJsonObject changes;
    for (const QString& flag : {QStringLiteral("approved"), QStringLiteral("locked")})
        if (request.body.value(flag).isBool())
            changes.insert(flag, request.body.value(flag).toBool());
    // The shown name only: the account still signs in with its e-mail.
    if (request.body.value(QStringLiteral("rename")).isString())
        changes.insert(QStringLiteral("username"), request.body.value(QStringLiteral("rename")).toString());
    m_database.update(QStringLiteral("account"), credentials->accountId, changes);
    return ok(*m_database.find(QStringLiteral("account"), credentials->accountId));
}

SandboxServer::Reply SandboxServer::administerFaults(const Request& request) {
    if (!request.fromLoopback)
        return error(403, QStringLiteral("fault switches answer on loopback only"));
    if (request.method == "POST") {
        const Faults asked = Faults::fromJson(request.body);
        if (asked.untrustedCertificate && !m_tls)
            return error(400, QStringLiteral("the sandbox serves plain HTTP: it has no certificate to change"));
        const int downMs = request.body.value(QStringLiteral("down_ms")).toInt();
        if (downMs < 0 || downMs > 600000)
            return error(400, QStringLiteral("\"down_ms\" is from 0 to 600000"));
        const bool certificateChanged = asked.untrustedCertificate != m_faults.untrustedCertificate;
        m_faults = asked;
        // After this answer has gone out: its own connection is among those cut.
        if (certificateChanged)
            QTimer::singleShot(200, this, [this] { applyCertificate(); });
        if (downMs > 0)
            QTimer::singleShot(200, this, [this, downMs] { goDown(downMs); });
        if (request.body.contains(QStringLiteral("token_lifetime")))
            m_settings.tokenLifetimeSeconds = request.body.value(QStringLiteral("token_lifetime")).toInt();
        if (request.body.contains(QStringLiteral("invoice_lifetime")))
            m_settings.invoiceLifetimeSeconds = request.body.value(QStringLiteral("invoice_lifetime")).toInt();
    }
    QJsonObject state = m_faults.toJson();
    state.insert(QStringLiteral("token_lifetime"), m_settings.tokenLifetimeSeconds);
    state.insert(QStringLiteral("invoice_lifetime"), m_settings.invoiceLifetimeSeconds);
    return ok(state);
}

void SandboxServer::setTlsConfigurations(const QSslConfiguration& trusted, const QSslConfiguration& untrusted) {
    m_tls = std::make_pair(trusted, untrusted);
}

void SandboxServer::cutConnections() {
    // Accepted connections are the listening socket's children.
    for (QTcpServer* server : servers())
        for (QTcpSocket* socket : server->findChildren<QTcpSocket*>())
            socket->abort();
}

void SandboxServer::applyCertificate() {
    if (!m_tls)
        return;
    for (QTcpServer* server : servers())
        if (auto* tls = qobject_cast<QSslServer*>(server))
            tls->setSslConfiguration(m_faults.untrustedCertificate ? m_tls->second : m_tls->first);
    cutConnections();
    std::printf("sandbox: serving the %s certificate\n", m_faults.untrustedCertificate ? "untrusted" : "trusted");
    std::fflush(stdout);
}

void SandboxServer::goDown(int milliseconds) {
    if (m_down)
        return;
    QList<std::pair<QTcpServer*, std::pair<QHostAddress, quint16>>> listening;
    for (QTcpServer* server : servers()) {
        listening.append({server, {server->serverAddress(), server->serverPort()}});
        server->close();
    }
    cutConnections();
    m_down = true;
    std::printf("sandbox: down for %d ms\n", milliseconds);
    std::fflush(stdout);
    auto up = std::make_shared<std::function<void()>>();
    *up = [this, listening, up] {
        bool all = true;
        for (const auto& [server, where] : listening)
            if (!server->isListening() && !server->listen(where.first, where.second))
                all = false;
        if (!all) { // the port not yet free again: soon
            QTimer::singleShot(100, this, *up);
            return;
        }
        m_down = false;
        std::printf("sandbox: listening again\n");
        std::fflush(stdout);
        *up = nullptr; // the cycle through the capture ends
    };
    QTimer::singleShot(milliseconds, this, *up);
}

void SandboxServer::setExitSwitch(ExitSwitch* exits) {
    m_exitSwitch = exits;
    if (exits)
        exits->onEnded([this](const QString& reason) {
            std::fprintf(stderr, "sandbox: %s; /network/start answers 503\n", qPrintable(reason));
            m_settings.vpn.unavailable = reason;
        });
}

SandboxServer::Reply SandboxServer::administerExit(const Request& request) {
    if (!request.fromLoopback)
        return error(403, QStringLiteral("exit switches answer on loopback only"));
    if (request.method != "GET" && request.method != "POST")
        return error(405, QStringLiteral("The method is not allowed for the requested URL."));
    if (!m_exitSwitch)
        return error(503, m_settings.vpn.unavailable.isEmpty() ? QStringLiteral("the sandbox has no VPN exit server")
                                                               : m_settings.vpn.unavailable);
    if (request.method == "POST") {
        const QJsonValue asked = request.body.value(QStringLiteral("state"));
        const auto state = exitStateNamed(asked.toString());
        if (!state)
            return error(400, (asked.isString() ? QStringLiteral("unknown exit state \"%1\": ").arg(asked.toString())
                                                : QStringLiteral("the exit state is missing or not a text: ")) +
                                  QStringLiteral("\"state\" must be \"running\", \"stopped\" or \"swallowing\""));
        // A stop asked for keeps the links coming: they lead to a dead exit, like a real server that went away.
        m_settings.vpn.unavailable.clear();
        try {
            m_exitSwitch->set(*state);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "sandbox: %s\n", failure.what());
            return error(503, QString::fromUtf8(failure.what()));
        }
        std::fprintf(stderr, "sandbox: the VPN exits are %s\n", qPrintable(exitStateName(*state)));
    }
    QJsonObject state{{QStringLiteral("state"), exitStateName(m_exitSwitch->state())}};
    if (!m_exitSwitch->ended().isEmpty())
        state.insert(QStringLiteral("ended"), m_exitSwitch->ended());
    return ok(state);
}
