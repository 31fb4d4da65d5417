#pragma once

#include "ExitServer.h"
#include "SandboxDatabase.h"

#include <QAbstractHttpServer>
#include <QHash>
#include <QJsonObject>
#include <QSet>
#include <QSslConfiguration>

#include <optional>
#include <utility>

class QHttpServerRequest;
class QTcpSocket;

// Switches that make the sandbox misbehave on purpose, so every failure the client must survive can be
// provoked. Paths are given without the "/api" prefix.
struct Faults {
    int delayMs = 0;
    // PATH answered after this many milliseconds instead of delayMs, so one call can be held back alone.
    QHash<QString, int> delays;
    QHash<QString, int> forcedStatus;
    QSet<QString> malformed;
    QSet<QString> dropped;
    // PATH answered with this status and JSON body, whatever was asked: answers a real backend may give
    // but the sandbox's own data never does.
    QHash<QString, std::pair<int, QByteArray>> canned;
    // PATH answered 200 with a body larger than any client should read: "declared" states its 32 MiB in
    // Content-Length, "endless" states no length and never ends. Sent bit by bit while the caller reads.
    QHash<QString, QString> floods;
    // Every new TLS connection gets a certificate of a CA no client trusts (pooled connections are cut).
    bool untrustedCertificate = false;

    QJsonObject toJson() const;
    static Faults fromJson(const QJsonObject& object);
};

struct SandboxSettings {
    QByteArray jwtSecret;
    int tokenLifetimeSeconds = 3600;
    QString publicBaseUrl;             // where the confirmation links point
    int invoiceLifetimeSeconds = 1800; // a top-up not paid by then is closed
    VpnExits vpn;                      // what the connection answers hand out
};

// The local backend: the /api endpoints the client relies on, over a real HTTP(S) server and a real database.
class SandboxServer : public QAbstractHttpServer {
    Q_OBJECT

public:
    SandboxServer(SandboxDatabase& database, SandboxSettings settings, Faults faults);

    Faults& faults() { return m_faults; }
    SandboxSettings& settings() { return m_settings; }
    // The exits' switch, kept by the caller; without one the exit switch answers 503. An end of v2ray nobody
    // asked for makes /network/start answer 503 until the switch starts it again.
    void setExitSwitch(ExitSwitch* exits);
    // The TLS settings served normally and under the untrusted-certificate switch; without them the switch
    // is refused (plain HTTP).
    void setTlsConfigurations(const QSslConfiguration& trusted, const QSslConfiguration& untrusted);

    struct Request {
        QByteArray method;
        QString path; // without "/api"
        QUrlQuery query;
        QJsonObject body;
        bool bodyIsValid = true;
        QByteArray authorization;
        QByteArray acceptLanguage;
        bool fromLoopback = false;
        QString peerAddress;
    };
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "application/json";
    };
    // Answers one request; public so the answering can be followed without a socket.
    Reply answer(const Request& request);

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override;
    void missingHandler(const QHttpServerRequest& request, QTcpSocket* socket) override;

private:
    Reply login(const Request& request);
    Reply registerAccount(const Request& request);
    Reply resetPassword(const Request& request);
    Reply ownAccount(const Request& request, qint64 accountId);
    Reply usersStat(qint64 accountId);
    // The public catalogue: countries, the FAQ in the request's language, the user agreement.
    Reply nations(const Request& request);
    Reply faq(const Request& request);
    Reply agreement(const Request& request);
    // The account's own records: the owner is always the token's account, never a field of the request.
    Reply personalInfo(const Request& request, qint64 accountId);
    Reply activePlan(qint64 accountId);
    Reply ownList(const Request& request, const QString& resource, qint64 accountId);
    Reply createCoupon(const Request& request, qint64 accountId);
    Reply removeAccount(qint64 accountId);
    Reply changePassword(const Request& request, qint64 accountId);
    Reply administerFaults(const Request& request);
    // The TLS settings of the switch on every listening socket, the open connections cut so the next call
    // meets them.
    void applyCertificate();
    // Stops listening and cuts every connection, then listens again on the same port after `milliseconds`.
    void goDown(int milliseconds);
    void cutConnections();
    // Tells or sets what the exits do: {"state": "running" | "stopped" | "swallowing"}.
    Reply administerExit(const Request& request);
    // Makes an account approved or not, locked or not: {"username", "approved", "locked"}.
    Reply administerAccount(const Request& request);
    // The VPN nodes with the caller's favourites, the favourites themselves, and a connection to a country.
    Reply networkNodes(const Request& request, qint64 accountId);
    Reply addFavourite(const Request& request, qint64 accountId);
    Reply removeFavourite(const Request& request, qint64 accountId);
    Reply startConnection(const Request& request, qint64 accountId);
    QSet<qint64> favouriteNodes(qint64 accountId) const;
    std::optional<QJsonObject> currentPlan(qint64 accountId) const;
    Reply testEndpoint(const Request& request);
    Reply confirmAccount(const Request& request);
    // Billing: the plan catalogue and the payment systems are public; the balance, invoices, top-ups, coupon
    // checks and purchases are the token's account's. A top-up is paid or cancelled on a page on loopback.
    Reply plans(const Request& request);
    Reply paymentOptions(const Request& request);
    Reply invoices(const Request& request, qint64 accountId);
    Reply ownBalance(qint64 accountId);
    Reply fundBalance(const Request& request, qint64 accountId);
    Reply verifyCoupon(const Request& request);
    Reply useCredit(const Request& request, qint64 accountId);
    Reply paymentPage(const Request& request);
    // Support: the caller's tickets (searched by name, latest message first), one of them, a new one with its
    // first message, and a ticket's messages; every message of the user gets an automatic reply a moment later.
    Reply tickets(const Request& request, qint64 accountId);
    Reply ticket(const Request& request, qint64 accountId);
    Reply createTicket(const Request& request, qint64 accountId);
    Reply ticketMessages(const Request& request, qint64 accountId);
    Reply createTicketMessage(const Request& request, qint64 accountId);
    void answerLater(qint64 ticketId, const QByteArray& acceptLanguage);
    // The messages of the account's tickets, before the tickets themselves go.
    void removeTicketMessages(qint64 accountId);
    // The web panel's icons at "/static/…" (a fixed table, see SandboxAssets).
    Reply staticFile(const Request& request);
    // Pending invoices older than the invoice lifetime become closed.
    void expireInvoices();
    std::optional<qint64> authenticated(const Request& request) const;
    QJsonObject embed(QJsonObject document, const QUrlQuery& query) const;
    // A plan of the user with the catalogue plan of its type in "plan".
    QJsonObject withPlanDetails(QJsonObject plan) const;

    SandboxDatabase& m_database;
    SandboxSettings m_settings;
    Faults m_faults;
    ExitSwitch* m_exitSwitch = nullptr;
    std::optional<std::pair<QSslConfiguration, QSslConfiguration>> m_tls;
    bool m_down = false;
};
