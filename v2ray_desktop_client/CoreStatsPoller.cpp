#include "CoreStatsPoller.h"

#include "CoreStats.pb.h"
#include "GrpcUnary.h"
#include "ProcessStart.h"

#include <QAbstractNetworkCache>
#include <QBuffer>
#include <QCoroNetworkReply>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <atomic>
#include <coroutine>

using namespace std::chrono_literals;

namespace {

const QString uplink = QStringLiteral("outbound>>>proxy>>>traffic>>>uplink");
const QString downlink = QStringLiteral("outbound>>>proxy>>>traffic>>>downlink");
// Each call ends well before the next tick, so a core that does not answer never holds one up.
constexpr auto deadline = 500ms;

// Counters read from the core can be anything; a difference of extreme values wraps instead of overflowing.
std::int64_t difference(std::int64_t now, std::int64_t before) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(before));
}

// Qt (6.4) takes the trailers of an HTTP/2 answer for a second set of headers and, on a manager without a
// cache, complains twice on the log for every such answer that caching came too late. With this cache, which
// keeps nothing, caching is on from the first byte and the complaint never comes.
class DiscardingCache : public QAbstractNetworkCache {
public:
    explicit DiscardingCache(QObject* parent)
        : QAbstractNetworkCache(parent) {}
    QNetworkCacheMetaData metaData(const QUrl&) override { return {}; }
    void updateMetaData(const QNetworkCacheMetaData&) override {}
    QIODevice* data(const QUrl&) override { return nullptr; }
    bool remove(const QUrl&) override { return false; }
    qint64 cacheSize() const override { return 0; }
    QIODevice* prepare(const QNetworkCacheMetaData&) override {
        auto* device = new QBuffer(this);
        device->open(QIODevice::WriteOnly);
        return device;
    }
    void insert(QIODevice* device) override { device->deleteLater(); }
    void clear() override {}
};

std::atomic<int> callCount = 0;

// Resumes the coroutine from within the reply's finished(), so a reply aborted while the poller is being
// destroyed still ends its call; a queued resumption would be dropped with the reply. Named where it is awaited:
// g++ 12 destroys temporaries inside a co_await expression twice.
class ReplyFinished {
public:
    explicit ReplyFinished(QNetworkReply* reply)
        : m_reply(reply) {}
    bool await_ready() const noexcept { return !m_reply || m_reply->isFinished(); }
    void await_suspend(std::coroutine_handle<> waiting) {
        QObject::connect(
            m_reply, &QNetworkReply::finished, m_reply, [waiting] { waiting.resume(); },
            static_cast<Qt::ConnectionType>(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept {}

private:
    QPointer<QNetworkReply> m_reply;
};

// What makes an answer whose headers have come no statistics answer, or nothing. gRPC answers carry
// application/grpc, possibly with a suffix such as +proto; once the trailers are in, Qt (6.4) has the answer's
// header fields a second time, joined with commas.
QString refusalOf(const QNetworkReply& reply) {
    if (const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); status != 200)
        return QStringLiteral("HTTP status %1").arg(status);
    const QByteArray field = reply.rawHeader("content-type");
    const auto isGrpc = [](const QByteArray& value) {
        const QByteArray type = value.trimmed().toLower();
        return type == "application/grpc" || type.startsWith("application/grpc+") ||
               type.startsWith("application/grpc;");
    };
    const QList<QByteArray> types = field.split(',');
    if (std::all_of(types.begin(), types.end(), isGrpc))
        return {};
    return QStringLiteral("not a gRPC answer (content type \"%1\")")
        .arg(QString::fromLatin1(field.left(80)).simplified());
}

QString tooLarge() { return QStringLiteral("the answer is larger than %1 bytes").arg(grpcunary::maximumAnswer); }

} // namespace

CoreStatsPoller::CoreStatsPoller(quint16 port, StatusCallback status, LogCallback log)
    : m_port(port)
    , m_package(package())
    , m_status(std::move(status))
    , m_log(std::move(log)) {
    // The API inbound is on loopback: a system or application proxy must not carry the calls.
    m_network.setProxy(QNetworkProxy::NoProxy);
    m_network.setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);
    m_network.setCache(new DiscardingCache(&m_network));
    m_ticker.setInterval(1s);
    connect(&m_ticker, &QTimer::timeout, this, [this] {
        if (!m_busy)
            runDetached(tick(), m_log);
    });
}

CoreStatsPoller::~CoreStatsPoller() {
    stop();
    // The aborted calls resume at once, see the new generation and end without reporting or logging.
    const auto replies = m_network.findChildren<QNetworkReply*>(Qt::FindDirectChildrenOnly);
    for (const QPointer<QNetworkReply> reply : replies)
        if (reply)
            reply->abort();
}

int CoreStatsPoller::callsUnderWay() { return callCount.load(); }

QString CoreStatsPoller::package() {
    const QString fallback = QString::fromLatin1(xrayPackage);
#ifdef VEXIL_FLAVOR_PRODUCTION
    return fallback;
#else
    // Dotted protobuf names only: the text goes into the request's path.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)*$"));
    const QString chosen = qEnvironmentVariable("VEXIL_CORE_STATS_PACKAGE");
    return name.match(chosen).hasMatch() ? chosen : fallback;
#endif
}

std::int64_t CoreStatsPoller::uptimeOf(const std::string& message) {
    vexil::corestats::SysStatsResponse answer;
    return answer.ParseFromString(message) ? static_cast<std::int64_t>(answer.uptime()) : 0;
}

CoreStatsPoller::Totals CoreStatsPoller::totalsOf(const std::string& message) {
    Totals totals;
    vexil::corestats::QueryStatsResponse answer;
    if (!answer.ParseFromString(message))
        return totals;
    for (const auto& entry : answer.stat()) {
        const QString name = QString::fromStdString(entry.name());
        if (name.contains(uplink) || name.endsWith(QLatin1String("outbound>>>proxy>>>uplink")))
            totals.uplink = entry.value();
        if (name.contains(downlink) || name.endsWith(QLatin1String("outbound>>>proxy>>>downlink")))
            totals.downlink = entry.value();
    }
    return totals;
}

void CoreStatsPoller::start() {
    m_previous = {};
    m_lastErrors.clear();
    ++m_generation;
    m_busy = false;
    m_ticker.start();
}

void CoreStatsPoller::stop() {
    m_ticker.stop();
    ++m_generation; // a tick still in flight reports nothing
    m_busy = false;
}

QCoro::Task<std::optional<std::string>> CoreStatsPoller::call(QString method, std::string request) {
    ++callCount;
    const auto counted = qScopeGuard([] { --callCount; });
    QPointer<CoreStatsPoller> self(this);
    const quint64 generation = m_generation;
    QNetworkRequest http(
        QUrl(QStringLiteral("http://127.0.0.1:%1/%2.StatsService/%3").arg(m_port).arg(m_package, method)));
    // HTTP/2 without TLS and without an upgrade first, as gRPC servers expect.
    http.setAttribute(QNetworkRequest::Http2DirectAttribute, true);
    http.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    http.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/grpc"));
    http.setRawHeader("te", "trailers");
    http.setRawHeader("grpc-timeout", QByteArray::number(qint64(deadline.count())) + 'm');
    QPointer<QNetworkReply> reply = m_network.post(http, grpcunary::frame(request));

    // Any process may listen on the port first: its answer is refused as soon as it shows itself to be no
    // statistics answer, and never held beyond the cap. Each handler aborts last, since the abort resumes this
    // coroutine, which may end before the handler returns; the handlers go with this frame's context object.
    QObject scope;
    QByteArray body;
    QString refused;
    const auto refuse = [&](QString why) {
        refused = std::move(why);
        body.clear();
        reply->abort();
    };
    // On the heap, owned by the reply: a time-out that ends this frame must not delete the timer it came from.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, &scope,
                     [&] { refuse(QStringLiteral("no answer within %1 ms").arg(deadline.count())); });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &scope, [&] {
        if (refused.isEmpty() && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            if (QString why = refusalOf(*reply); !why.isEmpty())
                refuse(std::move(why));
    });
    QObject::connect(reply, &QNetworkReply::readyRead, &scope, [&] {
        if (!refused.isEmpty())
            return;
        if (body.size() + reply->bytesAvailable() > grpcunary::maximumAnswer)
            refuse(tooLarge());
        else
            body += reply->readAll();
    });
    timer->start(deadline);
    ReplyFinished finished(reply);
    co_await finished;
    if (!self || !reply)
        co_return std::nullopt;
    timer->stop();
    reply->deleteLater();
    if (generation != m_generation)
        co_return std::nullopt; // stopped or being destroyed: nothing more is reported

    QString error = refused;
    if (error.isEmpty() && body.size() + reply->bytesAvailable() > grpcunary::maximumAnswer)
        error = tooLarge();
    if (error.isEmpty() && reply->error() != QNetworkReply::NoError &&
        !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
        error = reply->errorString();
    if (error.isEmpty())
        error = refusalOf(*reply);
    std::optional<std::string> message;
    if (error.isEmpty()) {
        body += reply->readAll();
        // Qt hands over the trailers as further header fields of the reply.
        auto answer = grpcunary::decode(reply->rawHeaderPairs(), body);
        error = answer.error;
        message = std::move(answer.message);
    }
    if (message) {
        m_lastErrors.remove(method);
    } else if (error != m_lastErrors.value(method)) {
        m_lastErrors.insert(method, error);
        m_log(QStringLiteral("[Xray] statistics: %1 failed: %2").arg(method, error));
    }
    co_return message;
}

QCoro::Task<> CoreStatsPoller::tick() {
    QPointer<CoreStatsPoller> self(this);
    const quint64 generation = m_generation;
    m_busy = true;
    vexil::corestats::QueryStatsRequest query;
    // The counters of the proxy outbound only; the service matches the pattern as a part of the name.
    query.set_pattern("outbound>>>proxy>>>");
    // Both calls at once, over the one connection: a tick lasts one deadline at most.
    auto systemCall = call(QStringLiteral("GetSysStats"), vexil::corestats::SysStatsRequest().SerializeAsString());
    auto trafficCall = call(QStringLiteral("QueryStats"), query.SerializeAsString());
    const auto system = co_await systemCall;
    const auto traffic = co_await trafficCall;
    if (!self || generation != m_generation)
        co_return;
    m_busy = false;

    const Totals totals = traffic ? totalsOf(*traffic) : Totals{};
    V2rayStatus status;
    status.duration = std::chrono::seconds(system ? uptimeOf(*system) : 0);
    status.state = ConnectionState::connected;
    status.download = difference(totals.downlink, m_previous.downlink);
    status.upload = difference(totals.uplink, m_previous.uplink);
    status.totalDownload = totals.downlink;
    status.totalUpload = totals.uplink;
    m_previous = totals;
    m_status(status);
}
