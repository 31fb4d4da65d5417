/*
 * Watches a live tunnel by its downlink counter and, when that stands still, by HTTP probes
 * through the local SOCKS port. report() restarts the idle clock when the counter moves,
 * schedule() sets m_due for the moment a probe is allowed, probeDue() sends it, and probeEnded()
 * counts the result and schedules the next. At most one probe is under way, marked by m_probing.
 * m_serial ties asynchronous work to the probe or watch it began in, so whatever resumes late sees
 * a changed number and gives up. Signals can lead back into this object, so after emitting, the
 * code checks that it still exists and that m_serial is unchanged before going on.
 */
#include "TunnelHealth.h"

#include "BackendConfig.h"
#include "EnvConstants.h"
#include "Launch.h"
#include "Log.h"

#include <QCoroFuture>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>

#ifndef VEXIL_PROBE_URL
#define VEXIL_PROBE_URL ""
#endif

namespace {

const QString tag = QStringLiteral("HEALTH");

bool isWebAddress(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

QUrl TunnelHealth::defaultProbeUrl() {
    if (EnvConstants::isDevelop()) {
        const QString overridden = qEnvironmentVariable("VEXIL_PROBE_URL");
        if (!overridden.isEmpty()) {
            // Strict parsing makes a mistyped address invalid instead of quietly repairing it, so
            // it ends in the warning below.
            const QUrl url(overridden, QUrl::StrictMode);
            if (isWebAddress(url))
                return url;
            Log::w(QStringLiteral("VEXIL_PROBE_URL is not an http(s) address; the built-in probe address is used"),
                   tag);
        }
    }
    const QString built = QStringLiteral(VEXIL_PROBE_URL);
    if (!built.isEmpty())
        return QUrl(built);
    // The backend's own status answer: no third party learns who is connected, and it trusts what the
    // backend client trusts.
    QUrl url = BackendConfig::baseUrl();
    // Added to the base address's own path, not put in its place: a base path of "/api" becomes
    // "/api/system/status".
    url.setPath(url.path() + QStringLiteral("/system/status"));
    return url;
}

TunnelHealth::TunnelHealth(QObject* parent)
    : TunnelHealth(Options{}, parent) {}

TunnelHealth::TunnelHealth(Options options, QObject* parent)
    : ObservableObject(parent)
    , m_options(std::move(options)) {
    // Set on this object's own manager, so only the probes go through the SOCKS port and the
    // program's other requests keep their route.
    m_network.setProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), m_options.socksPort));
    m_due.setSingleShot(true);
    // A coarse timer may fire a little early, and probeDue() would then only have to set it again.
    m_due.setTimerType(Qt::PreciseTimer);
    connect(&m_due, &QTimer::timeout, this, &TunnelHealth::probeDue);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] {
        probeEnded(false, QStringLiteral("no answer within %1 ms").arg(m_options.probeTimeout.count()));
    });
    BackendConfig::tlsDefaultsAsync(); // loads on a worker while the tunnel comes up
}

TunnelHealth::~TunnelHealth() {
    // Quietly: no signal from a dying object.
    m_watching = false;
    endProbe();
}

void TunnelHealth::endProbe() {
    // A sendProbe() still waiting for the TLS defaults cannot be cancelled; the new number makes
    // it return without sending when it resumes.
    ++m_serial;
    m_probing = false;
    m_due.stop();
    m_timeout.stop();
    dropReply();
}

void TunnelHealth::start() {
    endProbe();
    m_watching = true;
    m_failures = 0;
    m_lastDownlink.reset();
    m_stillSince.start();
    // A probe of an earlier watch must not delay this one: the first is due one idle time after
    // start(), 3000 ms by default.
    m_lastProbe.invalidate();
    const QPointer<TunnelHealth> self(this);
    const quint64 serial = m_serial;
    setNoTraffic(false);
    if (self && serial == m_serial)
        schedule();
}

void TunnelHealth::stop() {
    m_watching = false;
    endProbe();
    m_failures = 0;
    m_lastDownlink.reset();
    setNoTraffic(false);
}

void TunnelHealth::report(const V2rayStatus& status) {
    if (!m_watching || status.state != ConnectionState::connected)
        return;
    // Any difference counts as movement, a smaller value too, as when the core's counter has begun
    // again from zero.
    const bool moved = m_lastDownlink && *m_lastDownlink != status.totalDownload;
    m_lastDownlink = status.totalDownload; // the first report after start() only sets the baseline
    if (!moved)
        return;
    m_stillSince.start();
    // Bytes came back through the tunnel: a probe under way has nothing left to tell.
    if (m_probing) {
        ++m_serial;
        m_probing = false;
        m_timeout.stop();
        dropReply();
    }
    const QPointer<TunnelHealth> self(this);
    const quint64 serial = m_serial;
    clearFailures();
    if (self && serial == m_serial)
        schedule();
}

void TunnelHealth::schedule() {
    if (!m_watching || m_probing) {
        m_due.stop();
        return;
    }
    const qint64 idle = m_options.idleBeforeProbe.count();
    qint64 wait = idle - m_stillSince.elapsed();
    // Both waits must have passed, so the longer one counts. With 3000 ms idle, a downlink still
    // for 10000 ms and a probe sent 1000 ms ago, that is max(-7000, 2000) = 2000 ms. After a
    // time-out at 4000 ms both are negative and the next probe goes out at once.
    if (m_lastProbe.isValid())
        wait = std::max(wait, idle - m_lastProbe.elapsed());
    m_due.start(int(std::clamp<qint64>(wait, 0, idle)));
}

void TunnelHealth::probeDue() {
    if (!m_watching || m_probing)
        return;
    const qint64 idle = m_options.idleBeforeProbe.count();
    if (m_stillSince.elapsed() < idle || (m_lastProbe.isValid() && m_lastProbe.elapsed() < idle)) {
        schedule();
        return;
    }
    ++m_serial;
    m_probing = true;
    m_lastProbe.start();
    // Started before sendProbe(), so waiting for the TLS defaults counts towards the probe's time
    // as well.
    m_timeout.start(m_options.probeTimeout);
    launch(sendProbe(m_serial));
}

QCoro::Task<> TunnelHealth::sendProbe(quint64 serial) {
    QPointer<TunnelHealth> self(this);
    if (!m_tls) {
        const QFuture<QSslConfiguration> defaults = BackendConfig::tlsDefaultsAsync();
        const QSslConfiguration loaded = co_await defaults;
        // The object may have been deleted during the wait; no member may be read before this
        // test.
        if (!self)
            co_return;
        // Another probe's coroutine may have filled it while this one waited.
        if (!m_tls) {
            QString problem;
            m_tls = BackendConfig::tlsConfiguration(loaded, BackendConfig::developCaFile(), &problem);
            if (!problem.isEmpty())
                Log::w(problem, tag);
        }
    }
    // Both tests are needed: after a time-out the number stays the same until the next probe, and
    // only m_probing tells that this one is over.
    if (serial != m_serial || !m_probing)
        co_return;
    QNetworkRequest request(m_options.probeUrl);
    request.setSslConfiguration(*m_tls);
    // A redirect is already an answer through the tunnel, so it is not followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setRawHeader("Accept", "application/json");
    QNetworkReply* reply = m_network.get(request);
    // Only the status line matters: the body is never read, and little of it is ever buffered.
    reply->setReadBufferSize(4096);
    m_reply = reply;
    // The status code is there only once an HTTP response has arrived. Its value does not matter:
    // 500 proves the path as well as 200.
    const auto answered = [reply] { return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid(); };
    // Ends the probe at the headers; finished below catches the replies that fail before any
    // arrive.
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, reply, answered] {
        if (reply == m_reply && answered())
            probeEnded(true, {});
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, answered] {
        if (reply == m_reply)
            probeEnded(answered(), reply->errorString());
    });
}

void TunnelHealth::probeEnded(bool answered, const QString& why) {
    if (!m_probing)
        return;
    m_probing = false;
    m_timeout.stop();
    dropReply();
    // A reaction to a change below may stop, restart or even delete this object.
    const QPointer<TunnelHealth> self(this);
    const quint64 serial = m_serial;
    if (answered) {
        clearFailures();
        if (self && serial == m_serial)
            schedule();
        return;
    }
    ++m_failures;
    Log::d(QStringLiteral("Probe %1 through the tunnel failed: %2").arg(m_failures).arg(why), tag);
    // With the defaults the second failure sets noTraffic and the fourth ends the watch. If each
    // probe times out, they start 3, 7, 11 and 15 s after the downlink stopped, so noTraffic comes
    // at 11 s and failed() at 19 s.
    if (m_failures >= m_options.failuresForNoTraffic) {
        setNoTraffic(true);
        if (!self || serial != m_serial)
            return;
    }
    if (m_failures >= m_options.failuresForFailed) {
        // Cleared before the signal, so that a handler may call start() at once without its new
        // watch being switched off here. Nothing is touched after the signal, as the handler may
        // also delete this object.
        m_watching = false;
        m_due.stop();
        Log::w(QStringLiteral("The tunnel carries no traffic: %1 probes failed in a row").arg(m_failures), tag);
        Q_EMIT failed();
        return;
    }
    schedule();
}

void TunnelHealth::dropReply() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Forgotten and disconnected before the abort, whose finished signal would otherwise come back
    // as another failed probe.
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    // Not inside the reply's own signal, which Qt does not allow: queued, then gone with it.
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    reply->deleteLater();
}

void TunnelHealth::clearFailures() {
    m_failures = 0;
    setNoTraffic(false);
}

void TunnelHealth::setNoTraffic(bool value) {
    // Logged only on a change, since each good answer and each movement of the counter comes
    // through here.
    if (value != m_noTraffic)
        Log::d(value ? QStringLiteral("No traffic through the tunnel") : QStringLiteral("Traffic flows again"), tag);
    assign(m_noTraffic, value, &TunnelHealth::noTrafficChanged);
}
