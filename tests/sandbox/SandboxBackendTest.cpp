// The sandbox backend as the client will meet it: a real process on loopback, spoken to over HTTP(S).
#include "SandboxDatabase.h"

#include "SandboxProcess.h"

#include <QDir>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

// Readable failures: texts and JSON values as text rather than bytes.
static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
// QJsonDocument holds only an array or an object at the top, so the value is wrapped in an array
// and the text x prints as ["x"]. Both printers stand outside the anonymous namespace because
// gtest finds them through the namespace of the printed type.
static void PrintTo(const QJsonValue& value, std::ostream* out) {
    *out << QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact).toStdString();
}

namespace {

// What is left of a finished reply. The status is 0 when no HTTP answer came, because the missing
// attribute converts to 0; the network error then tells what happened.
struct Answer {
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    // A body that is broken or is not an object gives an empty object, so a lookup in it yields an
    // undefined value and the comparison fails readably. A top-level array has to be parsed from
    // the body directly.
    QJsonObject json() const { return QJsonDocument::fromJson(body).object(); }
};

// A sandbox process and a plain network client to speak to it.
class Sandbox : public SandboxProcess {
public:
    using SandboxProcess::SandboxProcess;

    // Sends one request and waits for its end, so tests read as a plain sequence of calls. After
    // 20 seconds it takes the reply as it stands.
    Answer call(const QByteArray& method, const QString& path, const QJsonObject& body = {},
                const QByteArray& token = {}, const QSslConfiguration* tls = nullptr) {
        // The maintenance paths starting with /__ hang off the server's root, the backend's own
        // paths off its API base. So "/system/status" is logged by the sandbox as
        // "/api/system/status", while "/__sandbox/faults" goes out unchanged.
        QNetworkRequest request(QUrl(path.startsWith(QLatin1String("/__")) ? root() + path : base() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
        // Without a token no Authorization header is sent at all, which is how the tests make an
        // anonymous call.
        if (!token.isEmpty())
            request.setRawHeader("Authorization", "Bearer " + token);
        // Settings named by the call win over the stored ones. With neither, Qt's defaults apply,
        // and these do not know the sandbox's CA.
        if (tls || trust)
            request.setSslConfiguration(tls ? *tls : *trust);
        // An empty object is sent as no body, not as "{}". Cases below that pass {} therefore test
        // a request with an empty body.
        QNetworkReply* reply =
            network.sendCustomRequest(request, method, body.isEmpty() ? QByteArray() : QJsonDocument(body).toJson());
        waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20));
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
                      reply->readAll()};
        reply->deleteLater();
        return answer;
    }
    // Signs in and returns the token, by default for the seeded demo account. A refused or
    // unconfirmed sign-in has no token member, so the chain ends in an empty array; callers check
    // for that before they use it.
    QByteArray login(const QString& user = QStringLiteral("demo@vexil.test"),
                     const QString& password = QStringLiteral("Demo-Password-1")) {
        return call("POST", QStringLiteral("/auth/login"), {{"username", user}, {"password", password}})
            .json()
            .value(QStringLiteral("token"))
            .toString()
            .toLatin1();
    }

    // The sandbox's own CA, for every call that names no TLS settings of its own.
    QSslConfiguration trustItsCa() {
        // Adds the CA the sandbox wrote into its data folder to Qt's default settings. The result
        // is stored for later calls and also returned, for requests that go through another
        // network manager.
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.addCaCertificates(QDir(folder()).filePath(QStringLiteral("sandbox-ca.pem")));
        trust = tls;
        return tls;
    }

    // One manager for all calls, so connections are pooled between them. It is public because some
    // tests start a request without waiting, or need headers that call() does not set.
    QNetworkAccessManager network;
    // Empty until trustItsCa() runs, so a fresh HTTPS sandbox is not trusted.
    std::optional<QSslConfiguration> trust;
};

// Follows one session: a refused sign-in, a good one, reads with the token, reads with bad tokens,
// and finally a token that runs out.
TEST(SandboxBackendTest, SignInTokensAndErrorsFollowTheBackendsConventions) {
    Sandbox sandbox({QStringLiteral("--http")});
    ASSERT_TRUE(sandbox.base().startsWith("http://127.0.0.1:")) << sandbox.output().toStdString();

    const Answer wrong =
        sandbox.call("POST", QStringLiteral("/auth/login"), {{"username", "demo@vexil.test"}, {"password", "nope"}});
    // Wrong credentials are a 422 with a message key. The 401 further down is the answer to a
    // missing or bad token, so a client can tell the two apart.
    EXPECT_EQ(wrong.status, 422);
    EXPECT_EQ(wrong.json().value("_error").toObject().value("message"), "error.wrong_auth");

    const QByteArray token = sandbox.login();
    ASSERT_FALSE(token.isEmpty());
    // The "embedded" parameter asks for related records inside the answer: the last plan as one
    // object and the active plans as a list.
    QUrlQuery embedded;
    embedded.addQueryItem(QStringLiteral("embedded"), QStringLiteral(R"({"_last_plan":1,"_active_plans":1})"));
    const Answer own =
        sandbox.call("GET", QStringLiteral("/account/own?") + embedded.toString(QUrl::FullyEncoded), {}, token);
    EXPECT_EQ(own.status, 200);
    EXPECT_EQ(own.json().value("username"), "demo@vexil.test");
    EXPECT_EQ(own.json().value("_last_plan").toObject().value("type_"), 1);
    EXPECT_EQ(own.json().value("_active_plans").toArray().size(), 1);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/network/users_stat"), {}, token).json().value("connected_devices"),
              1);

    // Three ways to have no valid token: none, a text that is no token, and the real one with its
    // last two characters replaced, which leaves everything but the end of its signature intact.
    for (const QByteArray& bad : {QByteArray(), QByteArray("not.a.jwt"), token.left(token.size() - 2) + "xx"}) {
        const Answer refused = sandbox.call("GET", QStringLiteral("/account/own"), {}, bad);
        EXPECT_EQ(refused.status, 401) << bad.toStdString();
        EXPECT_TRUE(refused.json().value("_error").isObject());
    }
    // The status is public while an unknown path is a 404 even for a signed-in caller.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).status, 200);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/no/such/thing"), {}, token).status, 404);

    // Tokens expire.
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/__sandbox/faults"), {{"token_lifetime", 2}}).status, 200);
    // Signed in after the switch was set, so this token has the two-second lifetime. It must work
    // first; otherwise the wait for a 401 would prove nothing.
    const QByteArray shortLived = sandbox.login();
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/account/own"), {}, shortLived).status, 200);
    EXPECT_TRUE(
        waitUntil([&] { return sandbox.call("GET", QStringLiteral("/account/own"), {}, shortLived).status == 401; }));
}

// Walks an account from refused registrations through the confirmation link to its first sign-in,
// then opens the sandbox's database file to see what was stored.
TEST(SandboxBackendTest, RegistrationNeedsAConfirmedAccountAndKeepsPasswordsHashed) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QString user = QStringLiteral("new@vexil.test");
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/account"), {{"username", user}, {"password", "short"}})
                  .json()
                  .value("_error")
                  .toObject()
                  .value("message"),
              "error.password");
    EXPECT_EQ(
        sandbox.call("POST", QStringLiteral("/account"), {{"username", user}, {"password", "Strong-Pass-9"}}).status,
        201);
    // The name is taken from the moment of registration, although the first account has not been
    // confirmed yet.
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/account"), {{"username", user}, {"password", "Strong-Pass-9"}})
                  .json()
                  .value("_error")
                  .toObject()
                  .value("message"),
              "error.username_not_unique");
    // A field that fails validation is reported under "_issues" by its name, not as a message
    // under "_error".
    const Answer issues =
        sandbox.call("POST", QStringLiteral("/account"), {{"username", "not-an-email"}, {"password", "Strong-Pass-9"}});
    EXPECT_EQ(issues.json().value("_issues").toObject().value("username"), "must be an e-mail address");

    const Answer unconfirmed =
        sandbox.call("POST", QStringLiteral("/auth/login"), {{"username", user}, {"password", "Strong-Pass-9"}});
    // The whole body is compared: an unconfirmed account gets only this flag and no token.
    EXPECT_EQ(unconfirmed.json(), QJsonObject({{"approved", false}}));
    // The sandbox prints the confirmation link to its output. The group starts at "/__sandbox/",
    // leaving out the scheme and host, because call() puts the root in front itself.
    static const QRegularExpression link(
        QStringLiteral("confirm new@vexil.test at \\S+(/__sandbox/confirm\\?token=\\S+)"));
    const QString confirm = link.match(QString::fromUtf8(sandbox.output())).captured(1);
    ASSERT_FALSE(confirm.isEmpty()) << sandbox.output().toStdString();
    EXPECT_EQ(sandbox.call("GET", confirm).status, 200);
    EXPECT_FALSE(sandbox.login(user, QStringLiteral("Strong-Pass-9")).isEmpty());

    // A second connection to the SQLite file while the sandbox is still running. It has a name of
    // its own so that it can be removed without touching a default connection.
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("inspect"));
    database.setDatabaseName(QDir(sandbox.folder()).filePath(QStringLiteral("sandbox.sqlite")));
    ASSERT_TRUE(database.open());
    QSqlQuery rows(QStringLiteral("SELECT password_hash FROM credentials"), database);
    int count = 0;
    while (rows.next()) {
        ++count;
        // The prefix names the hash scheme; the second check makes sure that the password does not
        // also appear in the stored text.
        EXPECT_TRUE(rows.value(0).toString().startsWith("pbkdf2-sha256$"));
        EXPECT_FALSE(rows.value(0).toString().contains("Strong-Pass-9"));
    }
    EXPECT_EQ(count, 3) << "the two seeded accounts and the new one";
    database.close();
    // Qt wants no QSqlDatabase object left on a connection that is being removed, so the handle is
    // overwritten first.
    database = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("inspect"));
}

// Faults come from the command line or from the maintenance path. Each kind shows differently to a
// client: a forced status, a broken body, a cut connection or a late answer.
TEST(SandboxBackendTest, FaultSwitchesProvokeEveryFailure) {
    Sandbox sandbox(
        {QStringLiteral("--http"), QStringLiteral("--force-status"), QStringLiteral("/network/users_stat=503")});
    // Asked without a token and still 503: the forced status comes before authentication, which
    // would answer 401.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/network/users_stat")).status, 503);
    // This post does not mention the forced status from the command line, so that one is gone
    // afterwards; the 401 below shows it.
    sandbox.call("POST", QStringLiteral("/__sandbox/faults"),
                 {{"malformed", QJsonArray{"/system/status"}}, {"drop", QJsonArray{"/auth/login"}}, {"delay_ms", 300}});
    // Only the body is broken. The status stays 200, so a client notices nothing until it parses.
    const Answer malformed = sandbox.call("GET", QStringLiteral("/system/status"));
    EXPECT_EQ(malformed.status, 200);
    EXPECT_TRUE(QJsonDocument::fromJson(malformed.body).isNull()) << "the body is broken on purpose";
    // The connection closes before any HTTP answer, so there is no status to read and the failure
    // shows only as a network error.
    const Answer dropped = sandbox.call("POST", QStringLiteral("/auth/login"), {{"username", "x"}});
    EXPECT_EQ(dropped.status, 0);
    EXPECT_EQ(dropped.error, QNetworkReply::RemoteHostClosedError);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/network/users_stat")).status, 401)
        << "switches are replaced as a whole";

    // One path held back while the others answer at once.
    const Answer set =
        sandbox.call("POST", QStringLiteral("/__sandbox/faults"), {{"delays", QJsonObject{{"/network/start", 3000}}}});
    // The answer to the post repeats the switches now in force.
    EXPECT_EQ(set.json().value("delays").toObject(), QJsonObject({{"/network/start", 3000}}));
    // Posted through the manager directly because call() would wait for the answer. The request
    // stays pending while the next call runs the event loop.
    QNetworkReply* held =
        sandbox.network.post(QNetworkRequest(QUrl(sandbox.base() + QStringLiteral("/network/start"))), QByteArray());
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).status, 200);
    EXPECT_FALSE(held->isFinished()) << "answered before the other call";
    EXPECT_TRUE(waitUntil([&] { return held->isFinished(); }));
    // No token was sent, so this is the usual refusal, only three seconds late: the delay holds
    // back refusals too.
    EXPECT_EQ(held->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 401);
    held->deleteLater();
}

// The same sandbox is first met with Qt's default trust and then with its CA added. Only the
// second succeeds, which shows that the certificate is really checked.
TEST(SandboxBackendTest, HttpsIsTrustedOnlyThroughTheSandboxCa) {
    // Without arguments the sandbox serves HTTPS.
    Sandbox sandbox;
    ASSERT_TRUE(sandbox.base().startsWith("https://")) << sandbox.output().toStdString();
    const Answer untrusted = sandbox.call("GET", QStringLiteral("/system/status"));
    EXPECT_EQ(untrusted.error, QNetworkReply::SslHandshakeFailedError);

    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    ASSERT_TRUE(tls.addCaCertificates(QDir(sandbox.folder()).filePath(QStringLiteral("sandbox-ca.pem"))));
    sandbox.network.clearConnectionCache(); // pooled connections keep the TLS settings they were made with
    const Answer trusted = sandbox.call("GET", QStringLiteral("/system/status"), {}, {}, &tls);
    EXPECT_EQ(trusted.status, 200) << trusted.error;
    // The key file is readable and writable by its owner alone. On Unix, Qt reports the owner's
    // rights a second time as those of the current user when both are the same, so both pairs are
    // expected.
    EXPECT_EQ(QFile::permissions(QDir(sandbox.folder()).filePath(QStringLiteral("server-key.pem"))),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
}

// A certificate nobody trusts and a backend that is gone, both switched at run time and lifted again.
TEST(SandboxBackendTest, TheCertificateAndDownSwitchesActOnTheRunningSandboxAndAreLifted) {
    Sandbox sandbox;
    // Trusted for the whole test, so a handshake failure below comes from the switched certificate
    // and not from a missing CA.
    sandbox.trustItsCa();
    ASSERT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).status, 200); // a pooled connection is open
    const Answer switched =
        sandbox.call("POST", QStringLiteral("/__sandbox/faults"), {{"untrusted_certificate", true}});
    EXPECT_EQ(switched.json().value("untrusted_certificate"), QJsonValue(true));
    // The answer to the switch can arrive before the new certificate is in use, so the log line is
    // waited for.
    ASSERT_TRUE(waitUntil([&] { return sandbox.output().contains("serving the untrusted certificate"); }));
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).error, QNetworkReply::SslHandshakeFailedError)
        << "the pooled connection is cut and the new one meets the stranger's certificate";

    // The switch itself answers under that certificate: lifted by a caller that does not check it.
    QSslConfiguration unchecked = QSslConfiguration::defaultConfiguration();
    // Without this the handshake would fail before the request could be sent, and the switch could
    // not be lifted over HTTPS.
    unchecked.setPeerVerifyMode(QSslSocket::VerifyNone);
    sandbox.network.clearConnectionCache();
    // Switches are replaced as a whole, so a post that names none of them lifts them all.
    const Answer lifted = sandbox.call("POST", QStringLiteral("/__sandbox/faults"), QJsonObject{}, {}, &unchecked);
    EXPECT_EQ(lifted.status, 200) << lifted.error << sandbox.output().toStdString();
    ASSERT_TRUE(waitUntil([&] { return sandbox.output().contains("serving the trusted certificate"); }));
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).status, 200);

    // A negative time is refused, so the sandbox keeps listening and the next call can reach it.
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/__sandbox/faults"), {{"down_ms", -1}}).status, 400);
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/__sandbox/faults"), {{"down_ms", 2000}}).status, 200);
    // The post is answered before the port closes. Waiting for this line keeps the next call from
    // still finding the old listener.
    ASSERT_TRUE(waitUntil([&] { return sandbox.output().contains("sandbox: down for 2000 ms"); }));
    // Refused, not timed out: nothing listens on the port during the two seconds. The check has to
    // run within that time.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).error, QNetworkReply::ConnectionRefusedError);
    ASSERT_TRUE(waitUntil([&] { return sandbox.output().contains("sandbox: listening again"); }));
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).status, 200) << "back on the same port";
}

// Plain HTTP has no certificate to swap, so the switch is a client error, and the refusal leaves
// the sandbox serving as before.
TEST(SandboxBackendTest, APlainSandboxRefusesTheCertificateSwitch) {
    Sandbox sandbox({QStringLiteral("--http")});
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/__sandbox/faults"), {{"untrusted_certificate", true}}).status, 400);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/system/status")).status, 200);
}

// Its maintenance switches have no authentication: it stays on loopback unless told otherwise.
TEST(SandboxBackendTest, ListensOnlyOnLoopbackUnlessAllowedExplicitly) {
    // Started as a bare process because it is expected to exit at once and never to give an
    // address. The data folder is a temporary one, and port 0 asks for a free port.
    QTemporaryDir folder;
    QProcess refused;
    // Merged, so the message is found whichever stream it is written to.
    refused.setProcessChannelMode(QProcess::MergedChannels);
    refused.start(QStringLiteral(VEXIL_SANDBOX_PATH),
                  {QStringLiteral("--host"), QStringLiteral("0.0.0.0"), QStringLiteral("--port"), QStringLiteral("0"),
                   QStringLiteral("--data-dir"), folder.path()});
    ASSERT_TRUE(refused.waitForFinished(20000));
    // A host that is not allowed ends with 2; the unknown exit state in a later test ends with 1.
    EXPECT_EQ(refused.exitCode(), 2);
    // The message has to name the switch that would allow it.
    EXPECT_TRUE(refused.readAll().contains("--allow-remote"));

    // Any loopback address is fine without the switch.
    Sandbox other({QStringLiteral("--host"), QStringLiteral("127.0.0.2"), QStringLiteral("--http")});
    EXPECT_TRUE(other.base().startsWith("http://127.0.0.2:")) << other.output().toStdString();
    EXPECT_EQ(other.call("GET", QStringLiteral("/system/status")).status, 200);
}

// A second account, registered and confirmed; its token.
QByteArray confirmedAccount(Sandbox& sandbox, const QString& user, const QString& inviteLink = {}) {
    // Registers the account, follows the link from the log and signs in. It returns an empty token
    // when registration is not answered with 201 or the sign-in fails. Callers can pass an
    // invitation code, which is sent only when there is one.
    QJsonObject body{{"username", user}, {"password", "Other-Pass-9"}};
    if (!inviteLink.isEmpty())
        body.insert("invite_link", inviteLink);
    if (sandbox.call("POST", QStringLiteral("/account"), body).status != 201)
        return {};
    // The user is part of the pattern because the log can hold links of several accounts. It is
    // escaped since the dot in an address would otherwise match any character.
    const QRegularExpression link(
        QStringLiteral("confirm %1 at \\S+(/__sandbox/confirm\\?token=\\S+)").arg(QRegularExpression::escape(user)));
    sandbox.call("GET", link.match(QString::fromUtf8(sandbox.output())).captured(1));
    return sandbox.login(user, QStringLiteral("Other-Pass-9"));
}

// Two accounts on one sandbox. Requests name one account while carrying the other's token, or
// none, and the token has to decide each time.
TEST(SandboxBackendTest, AnAccountsRecordsAreTheTokensOwnWhateverTheRequestSays) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QByteArray demo = sandbox.login();
    const QByteArray other = confirmedAccount(sandbox, QStringLiteral("other@vexil.test"));
    ASSERT_FALSE(demo.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    const qint64 demoId = sandbox.call("GET", QStringLiteral("/account/own"), {}, demo).json().value("_id").toInteger();
    const qint64 otherId =
        sandbox.call("GET", QStringLiteral("/account/own"), {}, other).json().value("_id").toInteger();
    const QString demoPath = QStringLiteral("/account/%1").arg(demoId);

    // Each of these needs a token. They are sent without one but with a real account's id in the
    // body, which must not count as identification.
    const std::pair<QByteArray, QString> signedIn[] = {
        {"GET", "/user/info"}, {"GET", "/subscription/active"}, {"GET", "/promo"},   {"POST", "/promo"},
        {"GET", "/support"},   {"DELETE", "/user/remove"},      {"PATCH", demoPath},
    };
    for (const auto& [method, path] : signedIn)
        EXPECT_EQ(sandbox.call(method, path, {{"user_id", demoId}}).status, 401) << path.toStdString();
    // With a valid token an unknown path and an account id that is not a number are both 404.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/user/nothing"), {}, demo).status, 404);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/account/x1"), {}, demo).status, 404);

    const QJsonObject info = sandbox.call("GET", QStringLiteral("/user/info"), {}, demo).json();
    EXPECT_EQ(info.value("ip"), "127.0.0.1");
    EXPECT_EQ(info.value("country_code"), "NL");
    const QJsonObject plan = sandbox.call("GET", QStringLiteral("/subscription/active"), {}, demo).json();
    EXPECT_EQ(plan.value("type_"), 1);
    EXPECT_EQ(plan.value("user_id").toInteger(), demoId);
    EXPECT_EQ(plan.value("plan").toObject().value("product_id"), "free");
    // The new account has no tickets, and the total tells it of none.
    EXPECT_EQ(
        sandbox.call("GET", QStringLiteral("/support"), {}, other).json().value("_meta").toObject().value("total"), 0);

    // Codes: made only for oneself, listed only to oneself, ten at most.
    const auto coupon = [&](const QByteArray& token, qint64 owner, const QString& code) {
        // Asks for a code that is switched off and already used 40 times, so that the check below
        // can see both wishes being ignored.
        return sandbox.call("POST", QStringLiteral("/promo"),
                            {{"code", code}, {"user_id", owner}, {"active", false}, {"usage_count", 40}}, token);
    };
    EXPECT_EQ(coupon(other, demoId, QStringLiteral("ForDemo00001")).status, 403);
    EXPECT_EQ(coupon(other, otherId, QStringLiteral("Others000001")).status, 201);
    // Codes are unique across accounts: demo is refused a code that it cannot even see in its own
    // list.
    EXPECT_EQ(coupon(demo, demoId, QStringLiteral("Others000001")).json().value("_error").toObject().value("message"),
              "error.code_not_unique");
    // The filter reads {"user_id":<demo's id>} once decoded. arg() fills only the lowest-numbered
    // marker, %1; the encoded parts %22, %3A and %7B look like markers too and survive because
    // their numbers are higher.
    const QJsonObject mine =
        sandbox.call("GET", QStringLiteral("/promo?where=%7B%22user_id%22%3A%1%7D").arg(demoId), {}, other).json();
    // Asked for demo's codes with the other account's token, the sandbox lists the caller's own
    // single code.
    ASSERT_EQ(mine.value("_items").toArray().size(), 1);
    const QJsonObject made = mine.value("_items").toArray().first().toObject();
    EXPECT_EQ(made.value("code"), "Others000001");
    EXPECT_EQ(made.value("active"), true) << "a new code is active and unused, whatever was asked";
    EXPECT_EQ(made.value("usage_count"), 0);
    // One code exists already, so numbers 2 to 10 bring it to ten. arg() pads to six digits, as in
    // Others000002. The next code is the eleventh and is refused.
    for (int i = 2; i <= 10; ++i)
        EXPECT_EQ(coupon(other, otherId, QStringLiteral("Others%1").arg(i, 6, 10, QLatin1Char('0'))).status, 201);
    EXPECT_EQ(
        coupon(other, otherId, QStringLiteral("Others0000099")).json().value("_error").toObject().value("message"),
        "error.coupon_limit");
    // The total counts all ten codes, not the two on this page.
    const QJsonObject page = sandbox.call("GET", QStringLiteral("/promo?page=2&max_results=2"), {}, other).json();
    EXPECT_EQ(page.value("_meta").toObject(), QJsonObject({{"max_results", 2}, {"page", 2}, {"total", 10}}));
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/promo"), {}, demo).json().value("_items").toArray().size(), 0);

    // A rename shows in the account's record and leaves its sign-in alone.
    EXPECT_EQ(sandbox
                  .call("POST", QStringLiteral("/__sandbox/account"),
                        {{"username", "demo@vexil.test"}, {"rename", "Renamed Demo"}})
                  .status,
              200);
    // The token issued before the rename still works. The sign-in after the password change below
    // still uses the old address.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/account/own"), {}, demo).json().value("username"), "Renamed Demo");

    // The password: only one's own, only with the current one.
    EXPECT_EQ(
        sandbox.call("PATCH", demoPath, {{"password", "Taken-Over-1"}, {"old_password", "Other-Pass-9"}}, other).status,
        403);
    // The right account with a wrong current password gets a message key, whereas another
    // account's token is refused with 403 before this.
    EXPECT_EQ(sandbox.call("PATCH", demoPath, {{"password", "Changed-Pass-1"}, {"old_password", "Wrong-Pass-1"}}, demo)
                  .json()
                  .value("_error")
                  .toObject()
                  .value("message"),
              "error.old_password_incorrect");
    EXPECT_EQ(
        sandbox.call("PATCH", demoPath, {{"password", "Changed-Pass-1"}, {"old_password", "Demo-Password-1"}}, demo)
            .status,
        200);
    // The new password signs in, which shows that the change was stored and not only answered with
    // 200.
    EXPECT_FALSE(sandbox.login(QStringLiteral("demo@vexil.test"), QStringLiteral("Changed-Pass-1")).isEmpty());

    // Deletion ends the caller's account and nobody else's.
    EXPECT_EQ(sandbox.call("DELETE", QStringLiteral("/user/remove"), {}, other).status, 200);
    // The token has not expired, but its account is gone, so it no longer identifies anybody.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/account/own"), {}, other).status, 401);
    EXPECT_TRUE(sandbox.login(QStringLiteral("other@vexil.test"), QStringLiteral("Other-Pass-9")).isEmpty());
    // Demo's token outlives both its own password change and the other account's deletion.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/account/own"), {}, demo).status, 200);
}

// An unknown code stops a registration, while an existing one is accepted and shows on both sides:
// as the inviter's id on the new account and as a count on the old.
TEST(SandboxBackendTest, AnInvitationCodeIsAnotherAccountsOwnAndRecordsTheInviter) {
    Sandbox sandbox({QStringLiteral("--http")});
    EXPECT_EQ(sandbox
                  .call("POST", QStringLiteral("/account"),
                        {{"username", "x@vexil.test"}, {"password", "Other-Pass-9"}, {"invite_link", "DEMO2027"}})
                  .json()
                  .value("_error")
                  .toObject()
                  .value("message"),
              "error.invalid_invite_link");
    const QByteArray invited =
        confirmedAccount(sandbox, QStringLiteral("invited@vexil.test"), QStringLiteral("DEMO2026"));
    ASSERT_FALSE(invited.isEmpty()) << sandbox.output().toStdString();
    // Read after the invited account was registered and confirmed, so the count already includes
    // it.
    const QJsonObject demo = sandbox.call("GET", QStringLiteral("/account/own"), {}, sandbox.login()).json();
    const QJsonObject account = sandbox.call("GET", QStringLiteral("/account/own"), {}, invited).json();
    EXPECT_EQ(account.value("inviter_id").toInteger(), demo.value("_id").toInteger());
    EXPECT_EQ(demo.value("invited_count"), 1);
    EXPECT_FALSE(account.value("invite_link").toString().isEmpty()) << "a code of its own to invite others";
    // The new code has to differ from the inviter's, or a later registration could not tell whose
    // it is.
    EXPECT_NE(account.value("invite_link"), demo.value("invite_link"));
}

// Uses the database class directly, without a process, so that queries and their exceptions can be
// checked at the source.
TEST(SandboxDatabaseTest, ListsFilterSortAndPageWithoutLettingFieldsIntoSql) {
    QTemporaryDir folder;
    // The four titles are stored in this order. The two that contain "onn", the first and the
    // third, are also the open ones, so the text filter and the boolean filter must each find two.
    SandboxDatabase database(folder.filePath(QStringLiteral("db.sqlite")), QString());
    for (const char* title : {"Cannot connect", "Billing question", "connection drops", "Refund"})
        database.insert(QStringLiteral("ticket"), {{"title", title}, {"open", QString(title).contains("onn")}});

    // Reads the query the way a request's query is read, so the encoded texts below go through the
    // same parsing.
    auto list = [&](const QString& query) {
        return database.list(QStringLiteral("ticket"), ListQuery::fromUrlQuery(QUrlQuery(query)));
    };
    // Decoded, the filter is {"title":"ilike(\"%CONN%\")"}, and the minus sorts by falling id.
    // "connection drops" was inserted after "Cannot connect", so it comes first.
    const QJsonObject search =
        list(QStringLiteral("where=%7B%22title%22%3A%22ilike(%5C%22%25CONN%25%5C%22)%22%7D&sort=-_id"));
    ASSERT_EQ(search.value("_items").toArray().size(), 2);
    EXPECT_EQ(search.value("_items").toArray()[0].toObject().value("title"), "connection drops");
    EXPECT_EQ(list(QStringLiteral("where=%7B%22open%22%3Atrue%7D")).value("_meta").toObject().value("total"), 2);
    // Sorted by bytes, capitals come before small letters: Billing question, Cannot connect,
    // Refund, connection drops. With three to a page, the second page holds only the fourth.
    const QJsonObject page = list(QStringLiteral("sort=title&page=2&max_results=3"));
    EXPECT_EQ(page.value("_meta").toObject(), QJsonObject({{"max_results", 3}, {"page", 2}, {"total", 4}}));
    EXPECT_EQ(page.value("_items").toArray()[0].toObject().value("title"), "connection drops");
    // The field name itself carries a piece of SQL. Taken as a plain name it matches no record;
    // had it become part of the statement, the total would be 4.
    EXPECT_EQ(list(QStringLiteral("where=%7B%22title') OR 1=1 --%22%3A1%7D")).value("_meta").toObject().value("total"),
              0);
    // Pages count from 1, and "where" has to be a JSON object; the second query gives the list
    // [1].
    EXPECT_THROW(list(QStringLiteral("page=0")), std::invalid_argument);
    EXPECT_THROW(list(QStringLiteral("where=%5B1%5D")), std::invalid_argument);
}

// Covers both ways a text reaches a filter: as a pattern when a request carries it, and as an
// exact value when the program sets it.
TEST(SandboxDatabaseTest, PatternsComeOnlyFromARequestAndIgnoreCaseForEveryLetter) {
    QTemporaryDir folder;
    SandboxDatabase database(folder.filePath(QStringLiteral("db.sqlite")), QString());
    // The third title is itself written like a pattern, so a lookup that interprets its value can
    // be told from one that compares it.
    for (const char* title : {"Роутер не подключается", "Straße gesperrt", "ilike(\"%\")", "Refund"})
        database.insert(QStringLiteral("ticket"), {{"title", QString::fromUtf8(title)}});
    const auto titles = [&](const ListQuery& query) {
        QStringList found;
        for (const QJsonValue& item : database.list(QStringLiteral("ticket"), query).value("_items").toArray())
            found << item["title"].toString();
        return found;
    };
    // Builds the filter as a request would and passes it through fromUrlQuery, the step after
    // which ilike(...) counts as a pattern. The JSON writer escapes the quotes and backslashes.
    const auto search = [&](const QString& pattern) {
        QUrlQuery query;
        query.addQueryItem(
            QStringLiteral("where"),
            QString::fromUtf8(
                QJsonDocument(QJsonObject{{"title", "ilike(\"" + pattern + "\")"}}).toJson(QJsonDocument::Compact)));
        return titles(ListQuery::fromUrlQuery(query));
    };
    // A % stands for any run of characters, so "refund" without one has to match the whole title.
    // Once C++ has read it, the last pattern is %\%%: anything, a literal percent sign, anything.
    // Only the title containing a percent sign fits.
    const std::pair<QString, QStringList> cases[] = {
        {QStringLiteral("%РОУТЕР%"), {QStringLiteral("Роутер не подключается")}},
        {QStringLiteral("роутер НЕ%"), {QStringLiteral("Роутер не подключается")}},
        {QStringLiteral("%STRASSE%"), {}}, // simple folding, one letter for one, as ILIKE
        {QStringLiteral("%STRAßE%"), {QStringLiteral("Straße gesperrt")}},
        {QStringLiteral("refund"), {QStringLiteral("Refund")}},
        {QStringLiteral("%\\%%"), {QStringLiteral("ilike(\"%\")")}},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(search(pattern), expected) << pattern.toStdString();

    // What the server looks up itself matches exactly, even a text that reads like a pattern.
    ListQuery exact;
    // Set on the query directly instead of being parsed from a request. The value equals the
    // stored title character for character, so it is found.
    exact.where = {{"title", "ilike(\"%\")"}};
    EXPECT_EQ(titles(exact), QStringList{QStringLiteral("ilike(\"%\")")});
    // Read as a pattern this would find "Refund"; compared exactly it finds nothing.
    exact.where = {{"title", "ilike(\"%und\")"}};
    EXPECT_EQ(titles(exact), QStringList());
}

// A database made before the sandbox had nodes gets them, owners and countries resolved, and nothing else again.
TEST(SandboxDatabaseTest, AnOlderDatabaseGetsTheSeededNodesOnly) {
    QTemporaryDir folder;
    // Writes a seed as JSON and returns its path. The file object ends with the lambda, which
    // flushes and closes the file before the database reads it.
    const auto seedFile = [&](const QString& name, const QJsonObject& seed) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(seed).toJson());
        return file.fileName();
    };
    // A seed from before there were nodes: one account and one country.
    const QJsonObject old{
        {"accounts", QJsonArray{QJsonObject{{"email", "a@vexil.test"},
                                            {"password", "A-Password-1"},
                                            {"document", QJsonObject{{"username", "a@vexil.test"}}}}}},
        {"resources", QJsonObject{{"nation", QJsonArray{QJsonObject{{"iso_name", "NL"}}}}}}};
    // The same seed plus two nodes. The second names an owner with no account, to see how an
    // unresolved owner is stored.
    QJsonObject current = old;
    current.insert("network_nodes",
                   QJsonArray{QJsonObject{{"country", "NL"}, {"owner", "a@vexil.test"}, {"private", true}},
                              QJsonObject{{"country", "NL"}, {"owner", "gone@vexil.test"}}});
    const QString file = folder.filePath(QStringLiteral("db.sqlite"));
    // A temporary object: it creates and seeds the file and is gone at the end of the statement,
    // so the loop opens a database that already exists.
    SandboxDatabase(file, seedFile(QStringLiteral("old.json"), old));
    // The first start adds the nodes. The second must leave everything as it is, so the counts are
    // the same both times.
    for (int start = 0; start < 2; ++start) {
        SandboxDatabase database(file, seedFile(QStringLiteral("current.json"), current));
        ListQuery all;
        const QJsonArray nodes = database.list(QStringLiteral("network_node"), all).value("_items").toArray();
        const QJsonArray nations = database.list(QStringLiteral("nation"), all).value("_items").toArray();
        ASSERT_EQ(nodes.size(), 2) << "start " << start;
        ASSERT_EQ(nations.size(), 1);
        // The seed names the country by its code and the owner by address; the stored node holds
        // the ids of both instead.
        EXPECT_EQ(nodes[0]["country_id"], nations[0]["_id"]);
        EXPECT_EQ(nodes[0]["owner_id"].toInteger(), database.credentials(QStringLiteral("a@vexil.test"))->accountId);
        EXPECT_FALSE(nodes[1].toObject().contains("owner_id")) << "an owner the database does not have owns nothing";
        EXPECT_FALSE(nodes[0].toObject().contains("country"));
    }
}

TEST(SandboxBackendTest, TheCatalogueIsPublicPagedAndInTheRequestsLanguage) {
    Sandbox sandbox({QStringLiteral("--http")});
    // No token: the catalogue is for everybody.
    const auto get = [&](const QString& path, const QUrlQuery& query, const QByteArray& language) {
        // Built by hand because call() cannot set an Accept-Language header. Without a language
        // the header is left out.
        QUrl url(sandbox.base() + path);
        url.setQuery(query);
        QNetworkRequest request(url);
        if (!language.isEmpty())
            request.setRawHeader("Accept-Language", language);
        QNetworkReply* reply = sandbox.network.get(request);
        waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20));
        Answer answer{reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(),
                      reply->readAll()};
        reply->deleteLater();
        return answer;
    };
    // One field of every item, as text, so numbers and strings compare alike: a priority of 26
    // becomes "26". A missing field becomes an empty text.
    const auto column = [](const QJsonObject& page, const QString& field) {
        QStringList values;
        for (const QJsonValue& item : page.value("_items").toArray())
            values << item.toObject().value(field).toVariant().toString();
        return values;
    };

    // The filter, the order and a page size far above the number of countries, so everything
    // arrives on one page.
    QUrlQuery withVpn;
    withVpn.addQueryItem(QStringLiteral("where"), QStringLiteral(R"({"with_vpn":true})"));
    withVpn.addQueryItem(QStringLiteral("sort"), QStringLiteral("name"));
    withVpn.addQueryItem(QStringLiteral("max_results"), QStringLiteral("20000"));
    const Answer countries = get(QStringLiteral("/nation"), withVpn, {});
    EXPECT_EQ(countries.status, 200);
    // The order is that of the names, Finland, Germany, Japan and so on, which is why the codes
    // look unsorted.
    EXPECT_EQ(column(countries.json(), "iso_name"), (QStringList{"FI", "DE", "JP", "NL", "CH", "US"}));
    EXPECT_EQ(column(countries.json(), "name_en")[4], "") << "one country leaves its English name to \"name\"";
    // Without the filter there is one country more than the six above, the one without VPN.
    EXPECT_EQ(get(QStringLiteral("/nation"), {}, {}).json().value("_meta").toObject().value("total"), 7);

    // Pages of the FAQ by priority; "question" and "answer" in the asked language, English without a translation.
    QUrlQuery second;
    second.addQueryItem(QStringLiteral("page"), QStringLiteral("2"));
    second.addQueryItem(QStringLiteral("max_results"), QStringLiteral("25"));
    // A browser-like header with several languages and weights; the later requests send a bare
    // code, also in capitals.
    const QJsonObject russian = get(QStringLiteral("/faq"), second, "ru-RU,ru;q=0.9,en;q=0.8").json();
    // 30 entries at 25 a page leave five for the second page, priorities 26 to 30.
    EXPECT_EQ(russian.value("_meta").toObject(), QJsonObject({{"max_results", 25}, {"page", 2}, {"total", 30}}));
    EXPECT_EQ(column(russian, "priority"), (QStringList{"26", "27", "28", "29", "30"}));
    EXPECT_EQ(column(russian, "question").first(), "Как связаться с поддержкой?");
    // This entry has no Russian text, so within the same page it falls back to English.
    EXPECT_EQ(column(russian, "question").last(), R"(What does "Recommended server" mean?)");
    EXPECT_EQ(column(get(QStringLiteral("/faq"), second, "EN").json(), "question").first(),
              "How do I contact support?");
    // With no page parameters the page holds 25 of the 30 entries, the default size.
    EXPECT_EQ(column(get(QStringLiteral("/faq"), {}, {}).json(), "answer").size(), 25);
    QUrlQuery zero;
    zero.addQueryItem(QStringLiteral("page"), QStringLiteral("0"));
    // Over HTTP, the page number the database rejects with an exception becomes a 400.
    EXPECT_EQ(get(QStringLiteral("/faq"), zero, "RU").status, 400);

    // The agreement: the translation in the asked language first.
    for (const auto& [language, first] : {std::pair<QByteArray, int>{"RU", 2}, {"en-US", 1}, {"", 1}}) {
        const QJsonObject data =
            get(QStringLiteral("/blog/private-policy"), {}, language).json().value("data").toObject();
        EXPECT_EQ(data.value("slug"), "private-policy");
        // Both translations come whatever the language; only their order changes. Here id 2 leads
        // for Russian, and id 1 leads for English or when nothing is asked for.
        const QJsonArray translations = data.value("translations").toArray();
        ASSERT_EQ(translations.size(), 2);
        EXPECT_EQ(translations[0].toObject().value("language_id"), first) << language.toStdString();
        const QString text = translations[0].toObject().value("text").toString();
        // The text is HTML, with a heading, a list and a link in either language.
        EXPECT_TRUE(text.contains("<h2>") && text.contains("<ul>") && text.contains("<a href=\"https://"));
    }
}

// ---- VPN nodes, favourites and connections ----

const QString proUser = QStringLiteral("pro@vexil.test");
const QString proPassword = QStringLiteral("Pro-Password-1");

// Looks up a country's id by its code in the public catalogue. A code that is not there gives
// 999999, a well-formed id with no country behind it, so a connection start is answered with 404
// and not with the 400 for an invalid id.
qint64 countryId(Sandbox& sandbox, const QString& isoCode) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("where"), QStringLiteral(R"({"iso_name":"%1"})").arg(isoCode));
    const QJsonArray found = sandbox.call("GET", QStringLiteral("/nation?") + query.toString(QUrl::FullyEncoded))
                                 .json()
                                 .value("_items")
                                 .toArray();
    return found.isEmpty() ? 999999 : found.first().toObject().value("_id").toInteger();
}

// The node list as the client asks for it.
QJsonArray nodes(Sandbox& sandbox, const QByteArray& token, const QString& where, bool withCountry = true) {
    // The order by country id makes the lists comparable as a whole. The token decides which
    // private nodes and which favourite marks come back. Leaving out the embedding shows that the
    // country is added only when asked for.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("where"), where);
    if (withCountry)
        query.addQueryItem(QStringLiteral("embedded"), QStringLiteral(R"({"_country":1})"));
    query.addQueryItem(QStringLiteral("sort"), QStringLiteral("country_id"));
    return sandbox.call("GET", QStringLiteral("/network_node?") + query.toString(QUrl::FullyEncoded), {}, token)
        .json()
        .value("_items")
        .toArray();
}

// The three filters split the active nodes into the groups the tests compare: free, premium that
// is not private, and private.
const QString freeNodes = QStringLiteral(R"({"active":true,"for_free_use":true})");
const QString premiumNodes = QStringLiteral(R"({"active":true,"for_free_use":false,"private":false})");
const QString privateNodes = QStringLiteral(R"({"active":true,"private":true})");

// Whether a TCP connection is taken within half a second. It says only that something listens; an
// exit that swallows its traffic also passes.
bool accepting(const QString& host, int port) {
    QTcpSocket socket;
    socket.connectToHost(host, quint16(port));
    return socket.waitForConnected(500);
}

// Reads the three lists as both accounts, then marks and unmarks favourites, and ends with the
// requests that must be refused.
TEST(SandboxVpnTest, NodeListsFollowTheClientsFiltersAndEachAccountsFavourites) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QByteArray demo = sandbox.login(), pro = sandbox.login(proUser, proPassword);
    ASSERT_FALSE(demo.isEmpty());
    ASSERT_FALSE(pro.isEmpty());

    // Every node must have these members. Only their presence is checked, so a null value counts
    // too.
    static const char* members[] = {"_id",
                                    "_created",
                                    "_updated",
                                    "active",
                                    "country_id",
                                    "domain",
                                    "desc",
                                    "active_clients",
                                    "max_clients",
                                    "proto",
                                    "bandwidth_limit",
                                    "for_free_use",
                                    "private",
                                    "is_favorite",
                                    "private_in_usage",
                                    "alive",
                                    "app_state",
                                    "active_sessions",
                                    "connect_info",
                                    "last_alive_date",
                                    "deploy_date",
                                    "deploy_succeeded",
                                    "deploy_manual",
                                    "provider",
                                    "hosting",
                                    "disk_usage_percent",
                                    "server_group_id"};
    const auto shown = [](const QJsonArray& items) {
        QStringList rows;
        for (const QJsonValue& item : items)
            rows << item["desc"].toString() + ' ' + item["_country"]["iso_name"].toString() + ' ' +
                        item["domain"].toString();
        return rows;
    };
    // What each account sees; a private node is its owner's alone.
    const std::tuple<QString, QStringList, QStringList> lists[] = {
        {freeNodes,
         {"Amsterdam, free NL 127.0.0.2", "Frankfurt, free DE 127.0.0.4", "Zurich, Shadowsocks CH 127.0.0.7"},
         {"Amsterdam, free NL 127.0.0.2", "Frankfurt, free DE 127.0.0.4", "Zurich, Shadowsocks CH 127.0.0.7"}},
        {premiumNodes,
         {"Amsterdam, premium NL 127.0.0.3", "Helsinki, premium FI 127.0.0.5"},
         {"Amsterdam, premium NL 127.0.0.3", "Helsinki, premium FI 127.0.0.5"}},
        {privateNodes, {"Tokyo, VIP JP 127.0.0.8"}, {"New York, VIP US 127.0.0.6"}},
    };
    // Node ids by description, collected from demo's lists for the favourites below. Pro's private
    // node is therefore not among them.
    QHash<QString, qint64> ids;
    for (const auto& [where, expected, expectedForPro] : lists) {
        const QJsonArray items = nodes(sandbox, demo, where);
        EXPECT_EQ(shown(items), expected) << where.toStdString();
        EXPECT_EQ(shown(nodes(sandbox, pro, where)), expectedForPro) << where.toStdString();
        for (const QJsonValue& item : items) {
            for (const char* member : members)
                EXPECT_TRUE(item.toObject().contains(member)) << member;
            // The embedded record has to be the country the node points to.
            EXPECT_EQ(item["_country"]["_id"], item["country_id"]);
            EXPECT_FALSE(item.toObject().contains("owner_id")) << "who owns a node is not published";
            ids.insert(item["desc"].toString(), item["_id"].toInteger());
        }
        // The same list without embedding must not carry the country record.
        for (const QJsonValue& item : nodes(sandbox, demo, where, false))
            EXPECT_FALSE(item.toObject().contains("_country"));
    }

    // The descriptions of the marked nodes, in the order free, premium, private, which is the
    // order the expected lists use.
    const auto favourites = [&](const QByteArray& token) {
        QStringList marked;
        for (const QString& where : {freeNodes, premiumNodes, privateNodes})
            for (const QJsonValue& item : nodes(sandbox, token, where))
                if (item["is_favorite"].toBool())
                    marked << item["desc"].toString();
        return marked;
    };
    // Pro's id goes into demo's requests below. The marks must still land on demo, the token's
    // account.
    const qint64 proId = sandbox.call("GET", QStringLiteral("/account/own"), {}, pro).json().value("_id").toInteger();
    // Marking the same node a second time succeeds as well and leaves a single mark.
    for (int twice = 0; twice < 2; ++twice)
        for (const char* node : {"Amsterdam, free", "Helsinki, premium"})
            EXPECT_EQ(sandbox
                          .call("POST", QStringLiteral("/favorites/servers"),
                                {{"server_id", ids.value(node)}, {"user_id", proId}}, demo)
                          .json()
                          .value("is_favorite"),
                      true);
    EXPECT_EQ(favourites(demo), (QStringList{"Amsterdam, free", "Helsinki, premium"}));
    EXPECT_EQ(favourites(pro), QStringList()) << "another account's favourites are not its own";
    const QString removePath = QStringLiteral("/favorites/servers/%1").arg(ids.value("Amsterdam, free"));
    EXPECT_EQ(sandbox.call("DELETE", removePath, {}, demo).status, 200);
    // Removing a mark that is already gone is answered like the first removal.
    EXPECT_EQ(sandbox.call("DELETE", removePath, {}, demo).status, 200);
    EXPECT_EQ(favourites(demo), QStringList{"Helsinki, premium"});

    struct Refusal {
        QByteArray method;
        QString path;
        QJsonObject body;
        QByteArray token;
        int status;
    };
    // Without a token everything is 401, even where the body is valid. With one, an unknown node
    // is 404, while an id sent as text is 400.
    const Refusal refusals[] = {
        {"GET", "/network_node", {}, {}, 401},
        {"POST", "/favorites/servers", {{"server_id", ids.value("Helsinki, premium")}}, {}, 401},
        {"DELETE", removePath, {}, {}, 401},
        {"POST", "/network/start", {{"country_id", countryId(sandbox, "NL")}}, {}, 401},
        {"POST", "/favorites/servers", {{"server_id", 999999}}, demo, 404},
        {"DELETE", "/favorites/servers/999999", {}, demo, 404},
        {"POST", "/favorites/servers", {{"server_id", "1"}}, demo, 400},
    };
    for (const Refusal& refusal : refusals)
        EXPECT_EQ(sandbox.call(refusal.method, refusal.path, refusal.body, refusal.token).status, refusal.status)
            << refusal.method.toStdString() << ' ' << refusal.path.toStdString();
}

TEST(SandboxVpnTest, AListsCountTellsNothingOfOtherAccountsPrivateNodes) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QByteArray demo = sandbox.login(), pro = sandbox.login(proUser, proPassword);
    ASSERT_FALSE(demo.isEmpty());
    ASSERT_FALSE(pro.isEmpty());
    for (const QByteArray& token : {demo, pro})
        for (const QString& where : {privateNodes, QStringLiteral(R"({"active":true})")}) {
            // The number of nodes this account gets in one list, which every page's total has to
            // repeat.
            const qint64 seen = nodes(sandbox, token, where, false).size();
            // One node a page: the nodes hidden from this account lie on other pages than the first.
            for (const char* page : {"1", "2"}) {
                QUrlQuery query;
                query.addQueryItem(QStringLiteral("where"), where);
                query.addQueryItem(QStringLiteral("max_results"), QStringLiteral("1"));
                query.addQueryItem(QStringLiteral("page"), QString::fromLatin1(page));
                // A total that counted hidden nodes would be higher than the number seen, and so
                // would tell demo, for instance, that pro's private node exists.
                EXPECT_EQ(
                    sandbox
                        .call("GET", QStringLiteral("/network_node?") + query.toString(QUrl::FullyEncoded), {}, token)
                        .json()
                        .value("_meta")
                        .toObject()
                        .value("total")
                        .toInteger(),
                    seen)
                    << where.toStdString() << " page " << page;
            }
        }
}

// Goes through countries whose nodes differ in price, ownership and state, and checks that the
// share link, the encoded configuration and the plain members all describe the same node.
TEST(SandboxVpnTest, AConnectionIsToTheBestNodeTheAccountMayUse) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QHash<QString, QByteArray> tokens{{"demo", sandbox.login()}, {"pro", sandbox.login(proUser, proPassword)}};
    // One expectation. The fourth member is the protocol when the status is 200 and the error
    // message otherwise; the address is empty for a refusal.
    struct Case {
        const char* who;
        const char* country;
        int status;
        const char* protocolOrError;
        const char* ip;
    };
    // A country with nodes that this account may not use is a 403 naming the reason; a country
    // with none, or an unknown one, is a 404.
    const Case cases[] = {
        {"demo", "NL", 200, "vless", "127.0.0.2"}, // the free node, though a premium one is there too
        {"pro", "NL", 200, "vless", "127.0.0.3"},  // a paid plan gets the premium one
        {"pro", "DE", 200, "vless", "127.0.0.4"},  // the premium node there is inactive
        {"demo", "FI", 403, "error.premium_server", ""},
        {"pro", "FI", 200, "vless", "127.0.0.5"},
        {"demo", "US", 403, "error.private_server", ""},
        {"pro", "US", 200, "vless", "127.0.0.6"},
        {"pro", "JP", 403, "error.private_server", ""}, // a paid plan is not ownership
        {"demo", "JP", 200, "vless", "127.0.0.8"},
        {"demo", "CH", 200, "shadowsocks", "127.0.0.7"},
        {"demo", "KZ", 404, "error.no_server_in_country", ""},
        {"demo", "XX", 404, "error.no_server_in_country", ""},
    };
    // The VPN user from the first vless answer, kept to compare with the later ones and to search
    // for in the log.
    QString user;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.who) + " in " + c.country);
        const Answer answer = sandbox.call("POST", QStringLiteral("/network/start"),
                                           {{"country_id", countryId(sandbox, c.country)}}, tokens.value(c.who));
        ASSERT_EQ(answer.status, c.status) << answer.body.toStdString();
        const QJsonObject record = answer.json();
        if (c.status != 200) {
            EXPECT_EQ(record["_error"]["message"], c.protocolOrError);
            continue;
        }
        // The protocol decides the link's scheme, the name of the server list in the configuration
        // and the form of the credentials.
        const bool vless = record.value("protocol") == "vless";
        EXPECT_EQ(record.value("protocol"), c.protocolOrError);
        EXPECT_EQ(record.value("ip"), c.ip);
        EXPECT_EQ(record.value("country_code"), c.country);
        EXPECT_EQ(record.value("user_ip"), "127.0.0.1");

        const QUrl link(record.value("connection_string").toString());
        EXPECT_EQ(link.scheme(), vless ? "vless" : "ss");
        EXPECT_EQ(link.host(), c.ip);
        EXPECT_GT(link.port(), 0);
        EXPECT_EQ(link.fragment(), c.country);
        // Decoded strictly: one character outside the alphabet gives no result, where the lenient
        // decoder would skip it.
        const auto config = QByteArray::fromBase64Encoding(record.value("config").toString().toLatin1(),
                                                           QByteArray::AbortOnBase64DecodingErrors);
        ASSERT_TRUE(config);
        const QJsonObject outbound = QJsonDocument::fromJson(*config).object();
        EXPECT_EQ(outbound.value("protocol"), record.value("protocol"));
        // The outbound names its servers "vnext" for vless and "servers" for shadowsocks. The
        // first entry must agree with the link on address and port.
        const QJsonValue server = outbound["settings"][vless ? "vnext" : "servers"][0];
        EXPECT_EQ(server["address"], c.ip);
        EXPECT_EQ(server["port"].toInt(), link.port());
        if (vless) {
            EXPECT_EQ(link.query(), "type=tcp&security=none&encryption=none");
            // The link's user part has to be a real UUID and the same one the configuration holds.
            EXPECT_FALSE(QUuid::fromString(link.userName()).isNull());
            EXPECT_EQ(server["users"][0]["id"], link.userName());
            EXPECT_TRUE(user.isEmpty() || user == link.userName()) << "one user for every exit";
            user = link.userName();
        } else {
            // A shadowsocks link packs method and password into its user part, as base64url of
            // "method:password". Decoded, it must equal the two separate members of the
            // configuration.
            const QString credentials =
                QString::fromUtf8(QByteArray::fromBase64(link.userName().toLatin1(), QByteArray::Base64UrlEncoding));
            EXPECT_EQ(credentials, server["method"].toString() + ':' + server["password"].toString());
        }
    }
    // No body, an id as text, a fraction and zero: none is a usable id, so each is a 400 and not a
    // 404 for an unknown country.
    const QJsonObject invalid[] = {{}, {{"country_id", "1"}}, {{"country_id", 1.5}}, {{"country_id", 0}}};
    for (const QJsonObject& body : invalid)
        EXPECT_EQ(sandbox.call("POST", QStringLiteral("/network/start"), body, tokens.value("demo")).status, 400)
            << QJsonDocument(body).toJson().toStdString();
    // An empty text is found in any output, so the log check below makes sense only with a user at
    // hand.
    ASSERT_FALSE(user.isEmpty());
    EXPECT_FALSE(sandbox.output().contains(user.toUtf8())) << "the VPN user never reaches the log";
}

// Answers every request with the same page and notes where each came from.
class PageServer : public QTcpServer {
public:
    // Handles each connection by itself, inside the event loop of the waiting test: note the
    // caller, wait for the request, send the page, hang up. The socket deletes itself once it is
    // disconnected.
    explicit PageServer(QByteArray page)
        : m_page(std::move(page)) {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                // The address the connection comes from, which for traffic through an exit is the
                // address the exit sends from.
                callers << socket->peerAddress().toString();
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The empty line ends a request's head. What was asked does not matter, so
                    // nothing is parsed.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    // The length lets the client notice a page that was cut short.
                    socket->write("HTTP/1.0 200 OK\r\nContent-Length: " + QByteArray::number(m_page.size()) +
                                  "\r\n\r\n" + m_page);
                    // Closes only after the pending bytes are written, so the large page is not
                    // cut off.
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QStringList callers;

private:
    QByteArray m_page;
};

// A core's outbound to the exit of a share link, from the link's parts alone.
QJsonObject outboundOf(const QUrl& link) {
    if (link.scheme() == QLatin1String("vless"))
        return {{"protocol", "vless"},
                {"settings", QJsonObject{{"vnext", QJsonArray{QJsonObject{
                                                       {"address", link.host()},
                                                       {"port", link.port()},
                                                       {"users", QJsonArray{QJsonObject{{"id", link.userName()},
                                                                                        {"encryption", "none"}}}}}}}}},
                {"streamSettings", QJsonObject{{"network", "tcp"}}}};
    // For shadowsocks the user part is base64url of "method:password".
    const QString credentials =
        QString::fromUtf8(QByteArray::fromBase64(link.userName().toLatin1(), QByteArray::Base64UrlEncoding));
    // Only the first colon separates. For "m:a:b", section(':', 0, 0) gives "m" and section(':',
    // 1) gives "a:b", so a password may contain colons.
    return {{"protocol", "shadowsocks"},
            {"settings", QJsonObject{{"servers", QJsonArray{QJsonObject{{"address", link.host()},
                                                                        {"port", link.port()},
                                                                        {"method", credentials.section(':', 0, 0)},
                                                                        {"password", credentials.section(':', 1)}}}}}}};
}

// Debian's v2ray as a client core: a SOCKS inbound on a free loopback port, the link's exit as its outbound.
class SocksClient {
public:
    // Writes the configuration, starts the program and returns true once its SOCKS port takes
    // connections. On false the process's output usually tells why, so callers print it.
    bool start(const QUrl& link) {
        // Listening on port 0 makes the system pick a free port. The probe is closed again so that
        // v2ray can take that port.
        QTcpServer probe;
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        port = probe.serverPort();
        probe.close();
        QFile config(m_folder.filePath(QStringLiteral("client.json")));
        if (!config.open(QIODevice::WriteOnly))
            return false;
        config.write(QJsonDocument(
                         QJsonObject{{"log", QJsonObject{{"loglevel", "warning"}}},
                                     {"inbounds", QJsonArray{QJsonObject{
                                                      {"listen", "127.0.0.1"}, {"port", port}, {"protocol", "socks"}}}},
                                     {"outbounds", QJsonArray{outboundOf(link)}}})
                         .toJson());
        // Closed before the start, so that the new process reads a complete file.
        config.close();
        process.setProcessChannelMode(QProcess::MergedChannels);
        // Found through PATH, so v2ray must be installed on the machine that runs this test.
        process.start(QStringLiteral("v2ray"), {QStringLiteral("-config"), config.fileName()});
        return waitUntil([&] { return accepting(QStringLiteral("127.0.0.1"), port); });
    }
    // This body runs before the members are destroyed, so the process is gone before its
    // configuration folder is deleted.
    ~SocksClient() {
        process.kill();
        process.waitForFinished();
    }

    QProcess process;
    // Zero until start() has chosen one.
    quint16 port = 0;

private:
    QTemporaryDir m_folder;
};

// Sends real traffic through a client core, an exit and on to a small web server, once for each
// kind of exit. It checks both the bytes and the address they were fetched from.
TEST(SandboxVpnTest, TrafficFlowsThroughEachExitAndLeavesFromItsAddress) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QHash<QString, QByteArray> tokens{{"demo", sandbox.login()}, {"pro", sandbox.login(proUser, proPassword)}};
    // 196608 bytes, more than fits a single read. The pattern runs 0, 7, 14 and repeats every 251
    // bytes, a length that does not line up with usual block sizes, so a lost or swapped block
    // changes the content.
    QByteArray page(192 * 1024, '\0');
    for (int i = 0; i < page.size(); ++i)
        page[i] = char(i * 7 % 251);
    PageServer web(page);
    ASSERT_TRUE(web.listen(QHostAddress::LocalHost, 0));

    // Two vless exits, one of them private, and the shadowsocks one, each started by an account
    // that may use it.
    const std::pair<const char*, const char*> exits[] = {{"demo", "NL"}, {"pro", "US"}, {"demo", "CH"}};
    for (const auto& [who, country] : exits) {
        SCOPED_TRACE(std::string(who) + " in " + country);
        const QJsonObject record = sandbox
                                       .call("POST", QStringLiteral("/network/start"),
                                             {{"country_id", countryId(sandbox, country)}}, tokens.value(who))
                                       .json();
        const QUrl link(record.value("connection_string").toString());
        ASSERT_TRUE(link.isValid()) << QJsonDocument(record).toJson().toStdString();

        // Local to the loop, so each exit gets a client core of its own and the previous one has
        // ended.
        SocksClient client;
        ASSERT_TRUE(client.start(link)) << client.process.readAll().toStdString();

        // A fresh manager for each exit, so no connection made through the previous proxy is used
        // again.
        QNetworkAccessManager network;
        network.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), client.port));
        QNetworkReply* reply =
            network.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort()))));
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20)));
        EXPECT_EQ(reply->error(), QNetworkReply::NoError)
            << reply->errorString().toStdString() << '\n'
            << client.process.readAll().toStdString() << sandbox.output().toStdString();
        // Compared inside EXPECT_TRUE so that a failure does not print both pages in full.
        EXPECT_TRUE(reply->readAll() == page) << "the bytes arrive intact";
        ASSERT_FALSE(web.callers.isEmpty());
        EXPECT_EQ(web.callers.last(), record.value("ip").toString()) << "the exit shows its own address";
        delete reply;
    }
}

TEST(SandboxVpnTest, TheExitsEndWithTheSandboxAndKeepTheirUserAcrossRestarts) {
    // The data folder lives outside both sandboxes, so the second starts with what the first one
    // stored.
    QTemporaryDir data;
    QString user;
    // Killed, the sandbox cannot clean up after itself, and its exits must end all the same.
    // Terminated, it can shut down in order.
    const std::pair<const char*, void (QProcess::*)()> endings[] = {{"killed", &QProcess::kill},
                                                                    {"terminated", &QProcess::terminate}};
    for (const auto& [how, end] : endings) {
        SCOPED_TRACE(how);
        Sandbox sandbox({QStringLiteral("--http"), QStringLiteral("--data-dir"), data.path()});
        const QUrl link(sandbox
                            .call("POST", QStringLiteral("/network/start"),
                                  {{"country_id", countryId(sandbox, QStringLiteral("NL"))}}, sandbox.login())
                            .json()
                            .value("connection_string")
                            .toString());
        // The exit has to be up first; otherwise its absence after the end would prove nothing.
        ASSERT_TRUE(accepting(link.host(), link.port())) << sandbox.output().toStdString();
        EXPECT_TRUE(user.isEmpty() || link.userName() == user) << "the same user after a restart";
        user = link.userName();

        (sandbox.process().*end)();
        ASSERT_TRUE(sandbox.process().waitForFinished(10000));
        // Polled, because the exit may end a moment after the sandbox does.
        EXPECT_TRUE(waitUntil([&] { return !accepting(link.host(), link.port()); })) << "v2ray outlived the sandbox";
        // A killed process has no exit code worth checking; only the orderly end must be a normal
        // exit with 0.
        if (end == &QProcess::terminate) {
            EXPECT_TRUE(sandbox.process().exitStatus() == QProcess::NormalExit && sandbox.process().exitCode() == 0)
                << "an orderly end: " << sandbox.output().toStdString();
        }
    }
}

TEST(SandboxVpnTest, WithoutV2rayTheSandboxRunsAndConnectionsAnswer503) {
    // A path where there is no program stands for a machine without v2ray.
    Sandbox sandbox({QStringLiteral("--http"), QStringLiteral("--v2ray"), QStringLiteral("/nonexistent/v2ray")});
    const QByteArray demo = sandbox.login();
    const Answer refused = sandbox.call("POST", QStringLiteral("/network/start"),
                                        {{"country_id", countryId(sandbox, QStringLiteral("NL"))}}, demo);
    EXPECT_EQ(refused.status, 503);
    const QJsonObject body = refused.json();
    EXPECT_TRUE(body["_error"]["message"].toString().contains("not installed")) << refused.body.toStdString();
    // Only connections are affected; the node lists are still served.
    EXPECT_FALSE(nodes(sandbox, demo, freeNodes).isEmpty());
    // The exit switch has no exit to act on, so it fails with the same reason.
    const Answer noSwitch = sandbox.call("POST", QStringLiteral("/__sandbox/exit"), {{"state", "running"}});
    EXPECT_EQ(noSwitch.status, 503);
    EXPECT_TRUE(noSwitch.json().value("_error")["message"].toString().contains("not installed"))
        << noSwitch.body.toStdString();
}

// A GET without a body through a SOCKS proxy, as the client's health probe sends it; status 0 when nothing
// answered.
Answer throughProxy(quint16 socksPort, const QString& url, const QSslConfiguration& tls) {
    // A new manager for each probe, so each one opens a new connection through the exit instead of
    // reusing one from before the switch.
    QNetworkAccessManager network;
    network.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), socksPort));
    QNetworkRequest request{QUrl(url)};
    request.setSslConfiguration(tls);
    // An exit that swallows traffic never answers. Qt then aborts after 8 seconds, inside the 15
    // second wait below, so the reply ends with an error and status 0.
    request.setTransferTimeout(8000);
    // Declared after the manager and therefore destroyed before it, which a reply needs since the
    // manager owns it.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(15));
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), reply->error(), reply->readAll()};
}

// Keeps one client core running and changes only the exit behind it. At each step three things are
// checked: whether the port accepts, whether a request gets through, and whether the sandbox still
// hands out the same link.
TEST(SandboxVpnTest, TheExitSwitchStopsSwallowsAndRestartsTheExitWhileLinksKeepComing) {
    Sandbox sandbox; // HTTPS, as the probe comes
    const QSslConfiguration tls = sandbox.trustItsCa();
    const QByteArray demo = sandbox.login();
    const qint64 netherlands = countryId(sandbox, QStringLiteral("NL"));
    const Answer connection =
        sandbox.call("POST", QStringLiteral("/network/start"), {{"country_id", netherlands}}, demo);
    ASSERT_EQ(connection.status, 200) << connection.body.toStdString();
    const QJsonObject record = connection.json();
    const QUrl link(record.value("connection_string").toString());
    // Started once and kept for all steps, so a recovered exit has to work for a client that was
    // connected before.
    SocksClient client;
    ASSERT_TRUE(client.start(link)) << client.process.readAll().toStdString();
    const QString status = sandbox.base() + QStringLiteral("/system/status");

    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/__sandbox/exit")).json(), QJsonObject({{"state", "running"}}));
    const Answer probe = throughProxy(client.port, status, tls);
    EXPECT_EQ(probe.status, 200) << probe.error;
    EXPECT_EQ(probe.json().value("status"), "ok");
    // It arrives from the node's address, not from the caller's own.
    EXPECT_EQ(
        throughProxy(client.port, sandbox.root() + QStringLiteral("/__sandbox/request"), tls).json().value("peer"),
        record.value("ip"));
    // Asked directly, the peer is the test's own loopback address. That makes the node's address
    // above meaningful.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/__sandbox/request")).json().value("peer"), "127.0.0.1");

    // The two flags are separate because a swallowing exit accepts the connection and yet passes
    // nothing on, which a client sees differently from a closed port.
    struct Step {
        const char* state;
        bool exitAccepts;
        bool reachesTheSandbox;
    };
    const Step steps[] = {
        {"stopped", false, false}, {"running", true, true}, {"swallowing", true, false}, {"running", true, true}};
    // How many switches have been made. The log must hold as many matching lines before the next
    // probe is counted.
    int switched = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.state);
        const Answer set = sandbox.call("POST", QStringLiteral("/__sandbox/exit"), {{"state", step.state}});
        ASSERT_EQ(set.status, 200) << set.body.toStdString() << sandbox.output().toStdString();
        EXPECT_EQ(set.json(), QJsonObject({{"state", step.state}}));
        EXPECT_EQ(sandbox.call("GET", QStringLiteral("/__sandbox/exit")).json(), QJsonObject({{"state", step.state}}));
        // Back on its own port at once: the switch answers once v2ray listens.
        EXPECT_EQ(accepting(link.host(), link.port()), step.exitAccepts);

        // Everything logged so far is read before the probe, so a line after it can only be the probe's.
        ++switched;
        ASSERT_TRUE(waitUntil([&] { return sandbox.count("POST /__sandbox/exit -> 200") == switched; }));
        // Counted just before the probe. An unchanged number afterwards means that the request did
        // not reach the sandbox, and not merely that its answer was lost.
        const int before = sandbox.count("GET /api/system/status -> 200");
        const Answer answer = throughProxy(client.port, status, tls);
        if (step.reachesTheSandbox) {
            EXPECT_EQ(answer.status, 200) << answer.error << sandbox.output().toStdString();
        } else {
            // Stopped or swallowing, the client sees the same: no HTTP status and no body.
            EXPECT_EQ(answer.status, 0) << answer.body.toStdString();
            EXPECT_TRUE(answer.body.isEmpty());
            EXPECT_EQ(sandbox.count("GET /api/system/status -> 200"), before) << "it never reached the sandbox";
        }
        // Like a real exit server that went away, nothing tells a client in advance: the same link comes.
        const Answer again =
            sandbox.call("POST", QStringLiteral("/network/start"), {{"country_id", netherlands}}, demo);
        EXPECT_EQ(again.status, 200) << again.body.toStdString();
        EXPECT_EQ(again.json().value("connection_string"), record.value("connection_string"));
    }
    EXPECT_FALSE(sandbox.output().contains(link.userName().toUtf8())) << "the VPN user never reaches the log";
}

// The processes a process started.
QList<qint64> childrenOf(qint64 pid) {
    // Linux lists here the children started by the process's main thread, as ids separated by
    // spaces. A process that is gone and one without children both give an empty list.
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> children;
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray& each : file.readAll().split(' '))
            if (!each.trimmed().isEmpty())
                children << each.trimmed().toLongLong();
    return children;
}

// Starts with the exit stopped and goes through refused states, a repeated start, a kill from
// outside and the recovery. It ends with a wrong value on the command line.
TEST(SandboxVpnTest, TheExitSwitchRefusesUnknownStatesAndHealsAnExitThatEndedOnItsOwn) {
    Sandbox sandbox({QStringLiteral("--http"), QStringLiteral("--exit-state"), QStringLiteral("stopped")});
    const QByteArray demo = sandbox.login();
    const QJsonObject netherlands{{"country_id", countryId(sandbox, QStringLiteral("NL"))}};
    const Answer connection = sandbox.call("POST", QStringLiteral("/network/start"), netherlands, demo);
    ASSERT_EQ(connection.status, 200) << "a stopped exit still gets its links: " << connection.body.toStdString();
    const QUrl link(connection.json().value("connection_string").toString());
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/__sandbox/exit")).json(), QJsonObject({{"state", "stopped"}}));
    EXPECT_FALSE(accepting(link.host(), link.port()));
    EXPECT_TRUE(childrenOf(sandbox.process().processId()).isEmpty()) << "no v2ray runs";

    // An unknown word, no state, a number and a wrong capital. Each answer also has to list the
    // three states that exist.
    const std::pair<QJsonObject, const char*> refused[] = {
        {{{"state", "paused"}}, "unknown exit state \"paused\""},
        {{}, "missing"},
        {{{"state", 1}}, "missing or not a text"},
        {{{"state", "Running"}}, "unknown exit state"},
    };
    for (const auto& [body, words] : refused) {
        SCOPED_TRACE(QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString());
        const Answer answer = sandbox.call("POST", QStringLiteral("/__sandbox/exit"), body);
        EXPECT_EQ(answer.status, 400);
        const QString message = answer.json().value("_error")["message"].toString();
        EXPECT_TRUE(message.contains(words) && message.contains("\"running\", \"stopped\" or \"swallowing\""))
            << message.toStdString();
    }
    // None of the refused requests changed the state.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/__sandbox/exit")).json(), QJsonObject({{"state", "stopped"}}));

    ASSERT_EQ(sandbox.call("POST", QStringLiteral("/__sandbox/exit"), {{"state", "running"}}).status, 200);
    EXPECT_TRUE(accepting(link.host(), link.port()));
    // An end nobody asked for is not a stop: no more links until the exit is started again.
    const QList<qint64> exits = childrenOf(sandbox.process().processId());
    // One v2ray serves all nodes. Its process id is kept to recognise the same process below and
    // to end it.
    ASSERT_EQ(exits.size(), 1);
    ASSERT_EQ(sandbox.call("POST", QStringLiteral("/__sandbox/exit"), {{"state", "running"}}).status, 200);
    EXPECT_EQ(childrenOf(sandbox.process().processId()), exits) << "the state it is in is kept, not restarted";
    // The system's kill command ends v2ray behind the sandbox's back. execute() returns that
    // command's exit code, so 0 means the signal was sent.
    ASSERT_EQ(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-KILL"), QString::number(exits.first())}), 0);
    EXPECT_TRUE(waitUntil(
        [&] { return sandbox.call("POST", QStringLiteral("/network/start"), netherlands, demo).status == 503; }));
    // The state reads "stopped" as after a requested stop, but the extra "ended" member tells that
    // the exit went down by itself.
    const QJsonObject ended = sandbox.call("GET", QStringLiteral("/__sandbox/exit")).json();
    EXPECT_EQ(ended.value("state"), "stopped");
    EXPECT_TRUE(ended.value("ended").toString().contains("ended")) << QJsonDocument(ended).toJson().toStdString();

    // Asking for "running" again starts a new v2ray, after which links are given out and the port
    // is open again.
    ASSERT_EQ(sandbox.call("POST", QStringLiteral("/__sandbox/exit"), {{"state", "running"}}).status, 200);
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/network/start"), netherlands, demo).status, 200);
    EXPECT_TRUE(accepting(link.host(), link.port()));

    // A second sandbox on the first one's data folder. It is expected to stop at the wrong value
    // and exit, so it is started as a bare process.
    QProcess wrong;
    wrong.setProcessChannelMode(QProcess::MergedChannels);
    wrong.start(QStringLiteral(VEXIL_SANDBOX_PATH),
                {QStringLiteral("--http"), QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data-dir"),
                 sandbox.folder(), QStringLiteral("--exit-state"), QStringLiteral("paused")});
    ASSERT_TRUE(wrong.waitForFinished(10000));
    EXPECT_EQ(wrong.exitCode(), 1);
    EXPECT_TRUE(wrong.readAll().contains("--exit-state needs running, stopped or swallowing"));
}

// ---- Billing: balances, invoices, the payment page, plans bought with the balance ----

// The Eve list query of the invoices, with this "where".
QString invoicesWhere(const QJsonObject& where) {
    // The filter goes out as compact JSON, fully encoded because braces and quotes do not belong
    // in a URL.
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("where"), QString::fromUtf8(QJsonDocument(where).toJson(QJsonDocument::Compact)));
    return QStringLiteral("/billing?") + query.toString(QUrl::FullyEncoded);
}

// A top-up request that is accepted as it stands, so a test can change one field and know that the
// answer is about that field. The amount may be a number or a text.
QJsonObject topUpBody(const QJsonValue& amount) {
    return {{"amount", amount},
            {"pay_method", "Card"},
            {"payment_system", "EUR"},
            {"to_currency", "EUR"},
            {"selected_option", "Card|EUR"},
            {"pay_from_balance", false},
            {"currency", "EUR"},
            {"user_terms", true},
            {"privacy_policy", true}};
}

// Pro has money and demo has none. Each request mixes one account's token with the other's ids,
// and afterwards both accounts are read to see which of them changed.
TEST(SandboxBillingTest, BalancesInvoicesAndPurchasesAreTheTokensOwnWhateverTheRequestSays) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QByteArray demo = sandbox.login();
    const QByteArray pro = sandbox.login(proUser, proPassword);
    const qint64 demoId = sandbox.call("GET", QStringLiteral("/account/own"), {}, demo).json().value("_id").toInteger();
    const qint64 proId = sandbox.call("GET", QStringLiteral("/account/own"), {}, pro).json().value("_id").toInteger();
    const std::pair<QByteArray, QString> signedIn[] = {{"GET", "/billing"},
                                                       {"GET", "/balance/own"},
                                                       {"POST", "/payment/fund_balance"},
                                                       {"POST", "/promocodes/verify"},
                                                       {"POST", "/billing/use_credit"}};
    for (const auto& [method, path] : signedIn)
        EXPECT_EQ(sandbox.call(method, path, {{"user_id", demoId}}).status, 401) << path.toStdString();

    const QJsonObject proBalance = sandbox.call("GET", QStringLiteral("/balance/own"), {}, pro).json();
    EXPECT_EQ(proBalance.value("amount"), 50.0);
    EXPECT_EQ(proBalance.value("ref_amount_available"), 7.5);
    EXPECT_EQ(proBalance.value("user_id").toInteger(), proId);
    // Demo's single seeded invoice is the record that pro must never be shown.
    const QJsonArray demoInvoices =
        sandbox.call("GET", QStringLiteral("/billing"), {}, demo).json().value("_items").toArray();
    ASSERT_EQ(demoInvoices.size(), 1);
    const QString demoInvoice = demoInvoices[0]["uuid"].toString();

    // Another account's invoices never show, whatever the filter asks for.
    for (const QJsonObject& where : {QJsonObject{{"user_id", demoId}}, QJsonObject{{"uuid", demoInvoice}},
                                     QJsonObject{{"user_id", demoId}, {"uuid", demoInvoice}}}) {
        // An answer need not be empty, since pro may get invoices of its own. What is checked is
        // whose they are.
        const QJsonArray seen = sandbox.call("GET", invoicesWhere(where), {}, pro).json().value("_items").toArray();
        for (const QJsonValue& invoice : seen)
            EXPECT_EQ(invoice["user_id"].toInteger(), proId);
        EXPECT_FALSE(seen.contains(demoInvoices[0]));
    }
    // A top-up is the token's account's, whoever the body names.
    QJsonObject body = topUpBody(5);
    // The body names demo's account and pro's balance, while the token is pro's.
    body.insert("user_id", demoId);
    body.insert("balance_id", proBalance.value("_id"));
    const QString uuid = sandbox.call("POST", QStringLiteral("/payment/fund_balance"), body, pro)
                             .json()
                             .value("invoice_uuid")
                             .toString();
    EXPECT_EQ(sandbox.call("GET", invoicesWhere({{"uuid", uuid}}), {}, demo).json().value("_items").toArray().size(),
              0);
    // The new invoice is listed for pro alone, in state 1, which is waiting for payment.
    EXPECT_EQ(sandbox.call("GET", invoicesWhere({{"uuid", uuid}}), {}, pro).json().value("_items")[0]["state"], 1);

    // A purchase spends the buyer's own balance only.
    const Answer refused =
        sandbox.call("POST", QStringLiteral("/billing/use_credit"),
                     {{"plan_type", 2}, {"user_id", proId}, {"balance_id", proBalance.value("_id")}}, demo);
    // Demo's balance is empty, and naming pro's balance does not help: the purchase fails for lack
    // of funds. The next two checks show that neither the money nor the plan moved.
    EXPECT_EQ(refused.status, 422);
    EXPECT_EQ(refused.json().value("_error")["message"], "error.insufficient_funds");
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/balance/own"), {}, pro).json().value("amount"), 50.0);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/subscription/active"), {}, demo).json().value("type_"), 1);

    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/billing/use_credit"), {{"plan_type", 4}, {"user_id", demoId}}, pro)
                  .status,
              200);
    // 30.01 is left of 50, so 19.99 was taken from pro, although the request named demo.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/balance/own"), {}, pro).json().value("amount"), 30.01);
    const QJsonObject proPlan = sandbox.call("GET", QStringLiteral("/subscription/active"), {}, pro).json();
    EXPECT_EQ(proPlan.value("type_"), 4);
    EXPECT_EQ(proPlan["plan"]["product_id"], "vip_1m");
    // Demo, the account named in the body, has neither gained the plan nor paid for it.
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/subscription/active"), {}, demo).json().value("type_"), 1);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/balance/own"), {}, demo).json().value("amount"), 0.0);

    // Zero, a fraction and a text are no plan type and give 422; 99 is well formed but no such
    // plan exists, which gives 404.
    const std::pair<QJsonValue, int> notForSale[] = {{0, 422}, {2.5, 422}, {"2", 422}, {99, 404}};
    for (const auto& [type, status] : notForSale)
        EXPECT_EQ(sandbox.call("POST", QStringLiteral("/billing/use_credit"), {{"plan_type", type}}, pro).status,
                  status);
}

// An invoice leaves state 1 once, to 2 when it is paid or to 3 when it is cancelled or runs out.
// After that each further attempt is a 409 and the balance no longer moves.
TEST(SandboxBillingTest, ThePaymentPagePaysOrClosesAPendingInvoiceOnce) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QByteArray demo = sandbox.login();
    // Makes a top-up and returns the path of its payment page and the invoice's id. Only the path
    // is kept because call() adds the root itself.
    const auto topUp = [&](const QJsonValue& amount) {
        const QJsonObject answer =
            sandbox.call("POST", QStringLiteral("/payment/fund_balance"), topUpBody(amount), demo).json();
        EXPECT_TRUE(answer["payment_url"].toString().startsWith(sandbox.root() + "/__sandbox/pay/"));
        return std::pair(QUrl(answer["payment_url"].toString()).path(), answer["invoice_uuid"].toString());
    };
    // Reads the state through the invoice list, as a client does: 1 waiting, 2 paid, 3 closed.
    const auto state = [&](const QString& uuid) {
        return sandbox.call("GET", invoicesWhere({{"uuid", uuid}}), {}, demo)
            .json()
            .value("_items")[0]["state"]
            .toInt();
    };
    const auto balance = [&] {
        return sandbox.call("GET", QStringLiteral("/balance/own"), {}, demo).json().value("amount").toDouble();
    };

    const auto [page, uuid] = topUp("12.34");
    const Answer shown = sandbox.call("GET", page);
    EXPECT_EQ(shown.status, 200);
    EXPECT_TRUE(shown.body.startsWith("<!DOCTYPE html>"));
    EXPECT_TRUE(shown.body.contains("12.34 EUR"));
    // The page's two forms must post to the very paths the test calls next.
    EXPECT_TRUE(shown.body.contains(QString(R"(action="%1/pay")").arg(page).toUtf8()));
    EXPECT_TRUE(shown.body.contains(QString(R"(action="%1/cancel")").arg(page).toUtf8()));
    EXPECT_EQ(state(uuid), 1);
    EXPECT_EQ(sandbox.call("POST", page + "/pay").status, 200);
    EXPECT_EQ(sandbox.call("POST", page + "/pay").status, 409) << "paid once";
    EXPECT_EQ(sandbox.call("POST", page + "/cancel").status, 409);
    EXPECT_EQ(state(uuid), 2);
    // Exactly one payment of 12.34 was added, although payment was asked for twice.
    EXPECT_EQ(balance(), 12.34);
    // A paid invoice's page no longer offers the form for paying.
    EXPECT_FALSE(sandbox.call("GET", page).body.contains("/pay\""));

    const auto [cancelPage, cancelled] = topUp(7);
    EXPECT_EQ(sandbox.call("POST", cancelPage + "/cancel").status, 200);
    EXPECT_EQ(sandbox.call("POST", cancelPage + "/pay").status, 409);
    EXPECT_EQ(state(cancelled), 3);
    // Neither the cancelled invoice nor the late try to pay it changed the balance.
    EXPECT_EQ(balance(), 12.34);
    EXPECT_EQ(sandbox.call("GET", QStringLiteral("/__sandbox/pay/no-such-invoice")).status, 404);

    // Not paid in time: closed.
    sandbox.call("POST", QStringLiteral("/__sandbox/faults"), {{"invoice_lifetime", 1}});
    // Made after the switch, so this invoice has one second to be paid. The wait then reads its
    // state until it is closed.
    const auto [latePage, late] = topUp(3.5);
    EXPECT_TRUE(waitUntil([&] { return state(late) == 3; }, std::chrono::seconds(5)));
    EXPECT_EQ(sandbox.call("POST", latePage + "/pay").status, 409);
    EXPECT_EQ(balance(), 12.34);

    // Amounts are whole cents; the payment systems and options are the listed ones; the terms are accepted.
    const std::pair<const char*, QJsonValue> refused[] = {
        {"amount", "1.005"},   {"amount", 1.005},        {"amount", -3},         {"amount", 0},
        {"amount", "12,50"},   {"amount", QJsonValue()}, {"pay_method", "Nope"}, {"payment_system", "BTC"},
        {"user_terms", false}, {"currency", "USD"},
    };
    for (const auto& [field, value] : refused) {
        // A valid request with a single field changed, so the 422 must name that field. For
        // example 1.005 is refused both as a number and as a text because it is no whole number of
        // cents.
        QJsonObject body = topUpBody(10);
        body.insert(QLatin1String(field), value);
        const Answer answer = sandbox.call("POST", QStringLiteral("/payment/fund_balance"), body, demo);
        EXPECT_EQ(answer.status, 422) << field;
        EXPECT_TRUE(answer.json().value("_issues").toObject().contains(QLatin1String(field)))
            << answer.body.toStdString();
    }
}

// Collects each icon path from the plans and the payment options and fetches it without a token,
// then tries paths beside the fixed ones.
TEST(SandboxBillingTest, EveryIconTheCatalogueNamesIsAPublicSvgAndNothingElseIsServed) {
    Sandbox sandbox({QStringLiteral("--http")});
    // A set, because several features can share one icon and each needs only one fetch.
    QSet<QString> named;
    for (const QJsonValue& plan : sandbox.call("GET", QStringLiteral("/subscriptions/all")).json()["data"].toArray())
        for (const QJsonValue& translation : plan["translations"].toArray())
            for (const QJsonValue& item : translation["features_items"].toArray())
                if (item["icon"].isString())
                    named << item["icon"].toString();
    const Answer options = sandbox.call("GET", QStringLiteral("/billing/options"));
    // This answer is a list at the top level, which Answer::json() would turn into an empty
    // object, so the body is parsed here.
    for (const QJsonValue& system : QJsonDocument::fromJson(options.body).array()) {
        named << system["icon"].toString();
        for (const QJsonValue& option : system["options"].toArray())
            named << option["icon"].toString();
    }
    // Without this, an empty catalogue would skip the loop and the test would pass without
    // fetching anything.
    ASSERT_GE(named.size(), 4);
    for (const QString& icon : named) {
        // Icon paths start at the server's root and not at the API base, so the address is put
        // together here.
        const QNetworkRequest request(QUrl(sandbox.root() + icon)); // no token
        QNetworkReply* reply = sandbox.network.get(request);
        waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20));
        EXPECT_EQ(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200) << icon.toStdString();
        EXPECT_EQ(reply->header(QNetworkRequest::ContentTypeHeader).toString(), "image/svg+xml");
        EXPECT_TRUE(reply->readAll().startsWith("<svg ")) << icon.toStdString();
        reply->deleteLater();
    }
    // Only the fixed names: nothing of the request reaches the file system.
    const std::pair<QByteArray, QString> refused[] = {{"GET", "/static/features/nope.svg"},
                                                      {"GET", "/static/../seed.json"},
                                                      {"GET", "/static/%2e%2e/data/db.sqlite"},
                                                      {"GET", "/static/"},
                                                      {"POST", "/static/features/crown.svg"}};
    for (const auto& [method, path] : refused) {
        QNetworkRequest request(QUrl(sandbox.root() + path));
        QNetworkReply* reply = sandbox.network.sendCustomRequest(request, method);
        waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(20));
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // An unknown name may be a 404 and a wrong method a 405; either is a refusal, and the body
        // must not contain an image.
        EXPECT_TRUE(status == 404 || status == 405) << path.toStdString() << " " << status;
        EXPECT_FALSE(reply->readAll().contains("<svg")) << path.toStdString();
        reply->deleteLater();
    }
}

// A database made before the sandbox had billing gets the billing seed once, with the plan catalogue replaced.
TEST(SandboxDatabaseTest, AnOlderDatabaseGetsTheBillingSeedOnce) {
    QTemporaryDir folder;
    // The file object ends with the lambda, so the seed is fully written before the database opens
    // it.
    const auto seedFile = [&](const QString& name, const QJsonObject& seed) {
        QFile file(folder.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(QJsonDocument(seed).toJson());
        return file.fileName();
    };
    const QString file = folder.filePath(QStringLiteral("db.sqlite"));
    {
        // Creates the older state without a seed. The block closes this database before the loop
        // opens the same file again.
        SandboxDatabase older(file, QString());
        older.insert(QStringLiteral("subscription"), {{"product_id", "old"}});
        older.insert(QStringLiteral("account"), {{"username", "a@vexil.test"}});
        // The credentials are tied to account 1, the id of the first account inserted, so the
        // seed's owner address can be resolved to it.
        older.addCredentials(1, QStringLiteral("a@vexil.test"), QStringLiteral("hash"), QString());
    }
    // Money is written as text in the seed, and owners are named by address.
    const QJsonObject seed{
        {"billing", QJsonObject{{"subscriptions", QJsonArray{QJsonObject{{"product_id", "new"}}}},
                                {"balances", QJsonArray{QJsonObject{{"owner", "a@vexil.test"}, {"amount", "2.50"}}}},
                                {"invoices", QJsonArray{QJsonObject{
                                                 {"owner", "a@vexil.test"}, {"price", "2.50"}, {"state", 2}}}}}}};
    // The second start must not add the balance or the invoice again.
    for (int start = 0; start < 2; ++start) {
        SandboxDatabase database(file, seedFile(QStringLiteral("seed.json"), seed));
        ListQuery all;
        const QJsonArray plans = database.list(QStringLiteral("subscription"), all).value("_items").toArray();
        const QJsonArray balances = database.list(QStringLiteral("balance"), all).value("_items").toArray();
        const QJsonArray invoices = database.list(QStringLiteral("invoice"), all).value("_items").toArray();
        ASSERT_EQ(plans.size(), 1) << "start " << start;
        // The old plan is gone, not merely joined by the new one.
        EXPECT_EQ(plans[0]["product_id"], "new");
        ASSERT_EQ(balances.size(), 1);
        // "2.50" is kept as 250 cents in a balance, whereas an invoice's price reads as the number
        // 2.5.
        EXPECT_EQ(balances[0]["amount_cents"], 250);
        ASSERT_EQ(invoices.size(), 1);
        EXPECT_EQ(invoices[0]["price"], 2.5);
        // The seed's owner is resolved to the account and to the balance made for it in the same
        // run.
        EXPECT_EQ(invoices[0]["balance_id"], balances[0]["_id"]);
        EXPECT_EQ(invoices[0]["user_id"], 1);
        // The seed gives no uuid, so one is made for the invoice.
        EXPECT_FALSE(invoices[0]["uuid"].toString().isEmpty());
    }
}

} // namespace

// The HTTP side of the database's rule: a text like ilike("%") in a registration or in a path is a
// plain value, while in a request's own "where" it is a pattern.
TEST(SandboxBackendTest, TheServersOwnLookupsMatchExactlyAndSearchesIgnoreCase) {
    Sandbox sandbox({QStringLiteral("--http")});
    const QByteArray demo = sandbox.login();
    ASSERT_FALSE(demo.isEmpty());
    // Read as a pattern, either text would match the seeded code DEMO2026, and the registration
    // would go through.
    for (const char* code : {R"json(ilike("%"))json", R"json(ilike("DEMO%"))json"})
        EXPECT_EQ(sandbox
                      .call("POST", QStringLiteral("/account"),
                            {{"username", "x@vexil.test"}, {"password", "Other-Pass-9"}, {"invite_link", code}})
                      .json()
                      .value("_error")
                      .toObject()
                      .value("message"),
                  "error.invalid_invite_link")
            << code;
    // The pay page finds an invoice by its own id only.
    const auto balance = [&] {
        return sandbox.call("GET", QStringLiteral("/balance/own"), {}, demo).json().value("amount").toDouble();
    };
    const double before = balance();
    // Leaves a pending invoice behind, so a pay page that took its id as a pattern would have
    // something to find and to pay.
    EXPECT_EQ(sandbox.call("POST", QStringLiteral("/payment/fund_balance"), topUpBody("5.00"), demo).status, 200);
    // The path decodes to ilike("%"). It is tried once for showing the page and once for paying.
    for (const char* page : {"/__sandbox/pay/ilike(%22%25%22)", "/__sandbox/pay/ilike(%22%25%22)/pay"})
        EXPECT_EQ(sandbox.call(QByteArray(page).endsWith("/pay") ? "POST" : "GET", QString::fromLatin1(page)).status,
                  404)
            << page;
    EXPECT_EQ(balance(), before);

    // A request's own search ignores case for every letter.
    EXPECT_EQ(sandbox
                  .call("POST", QStringLiteral("/support"),
                        {{"name", "Роутер не видит сеть"}, {"text", "Что делать?"}, {"priority", 2}, {"department", 1}},
                        demo)
                  .status,
              201);
    QUrlQuery query;
    // The search is in capitals while the stored name has only its first letter so, which also
    // tests letters outside ASCII.
    query.addQueryItem(QStringLiteral("where"), QStringLiteral(R"json({"name":"ilike(\"%РОУТЕР%\")"})json"));
    const QJsonArray found =
        sandbox.call("GET", QStringLiteral("/support?") + query.toString(QUrl::FullyEncoded), {}, demo)
            .json()
            .value("_items")
            .toArray();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found[0]["name"], "Роутер не видит сеть");
}
