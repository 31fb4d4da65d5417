/*
 * Runs the core's executable as a command-line client twice per tick, once for uptime and once for
 * traffic, and turns the JSON it prints into one status. The timer starts a tick only when none is
 * under way, and the two queries run one after the other. Traffic rates are differences from the
 * totals of the previous tick, kept in m_previous. Both start and stop raise m_generation, and a
 * tick that finds it changed after a wait ends without touching the state.
 */
#include "CoreStatsPoller.h"

#include "OutsideJson.h"
#include "ProcessStart.h"

#include <QCoroProcess>
#include <QPointer>
#include <QProcess>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

using namespace std::chrono_literals;

namespace {

constexpr int apiPort = 10085;
const QString uplink = QStringLiteral("outbound>>>proxy>>>traffic>>>uplink");
const QString downlink = QStringLiteral("outbound>>>proxy>>>traffic>>>downlink");

// A number, or a string holding one (the statistics interface writes 64-bit values as strings).
std::int64_t integerOf(const nlohmann::json& value) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float()) {
        // 9.2e18 lies just under 2^63, so the cast cannot overflow.
        const double number = value.get<double>();
        // Out of range or not a number: nothing sensible to report.
        return std::isfinite(number) && std::fabs(number) < 9.2e18 ? static_cast<std::int64_t>(number) : 0;
    }
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::int64_t result = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        // The whole text must be a number that fits: "12" gives 12, while "12a", an empty string
        // and a value past 64 bits give 0.
        if (error == std::errc() && end == text.data() + text.size())
            return result;
    }
    return 0;
}

// Counters read from the core can be anything; a difference of extreme values wraps instead of overflowing.
std::int64_t difference(std::int64_t now, std::int64_t before) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(before));
}

nlohmann::json parseObject(const QByteArray& output) {
    auto value = outsidejson::parse(output.trimmed().toStdString());
    return value.is_object() ? value : nlohmann::json();
}

} // namespace

CoreStatsPoller::CoreStatsPoller(QString xray, StatusCallback status, LogCallback log)
    : m_xray(std::move(xray))
    , m_status(std::move(status))
    , m_log(std::move(log)) {
    m_ticker.setInterval(1s);
    connect(&m_ticker, &QTimer::timeout, this, [this] {
        if (!m_busy)
            runDetached(tick(), m_log);
    });
}

std::int64_t CoreStatsPoller::uptimeOf(const QByteArray& output) {
    const auto object = parseObject(output);
    return object.is_object() && object.contains("Uptime") ? integerOf(object["Uptime"]) : 0;
}

CoreStatsPoller::Totals CoreStatsPoller::totalsOf(const QByteArray& output) {
    Totals totals;
    const auto object = parseObject(output);
    if (!object.is_object() || !object.contains("stat") || !object["stat"].is_array())
        return totals;
    for (const auto& entry : object["stat"]) {
        if (!entry.is_object())
            continue;
        const auto nameValue = entry.find("name");
        const QString name = nameValue != entry.end() && nameValue->is_string()
                                 ? QString::fromStdString(nameValue->get<std::string>())
                                 : QString();
        const auto valueField = entry.find("value");
        const std::int64_t value = valueField != entry.end() ? integerOf(*valueField) : 0;
        // Two spellings of the counter name are accepted. Values are assigned, not summed, so of
        // several matching entries the last one counts.
        if (name.contains(uplink) || name.endsWith(QLatin1String("outbound>>>proxy>>>uplink")))
            totals.uplink = value;
        if (name.contains(downlink) || name.endsWith(QLatin1String("outbound>>>proxy>>>downlink")))
            totals.downlink = value;
    }
    return totals;
}

void CoreStatsPoller::start() {
    // With the totals back at zero, the first report's difference is the whole total: counters at
    // 1000 and then 1500 report 1000 and then 500.
    m_previous = {};
    ++m_generation;
    // An abandoned tick leaves m_busy set, so it has to be cleared here or no new tick would
    // start.
    m_busy = false;
    m_ticker.start();
}

void CoreStatsPoller::stop() {
    m_ticker.stop();
    ++m_generation; // a tick still in flight reports nothing
    m_busy = false;
}

QCoro::Task<QByteArray> CoreStatsPoller::query(QString command) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments{QStringLiteral("api"), command, QStringLiteral("--server=127.0.0.1:%1").arg(apiPort)};
    // A missing or blocked tool fails at once, so it never holds up the next tick.
    if (!co_await startProcess(process.get(), m_xray, arguments, 5s))
        co_return QByteArray();
    // Start and finish each have 5 s, so a tick of two queries can last about 20 s; the timer's
    // shots in between are skipped.
    if (!co_await qCoro(*process).waitForFinished(5s)) {
        process->kill();
        co_return QByteArray();
    }
    co_return process->readAll();
}

QCoro::Task<> CoreStatsPoller::tick() {
    // The poller may be destroyed during a wait. self is therefore tested before m_generation,
    // which is a member of the object.
    QPointer<CoreStatsPoller> self(this);
    const quint64 generation = m_generation;
    m_busy = true;
    const QByteArray system = co_await query(QStringLiteral("statssys"));
    if (!self || generation != m_generation)
        co_return;
    const QByteArray traffic = co_await query(QStringLiteral("statsquery"));
    if (!self || generation != m_generation)
        co_return;
    m_busy = false;

    const Totals totals = totalsOf(traffic);
    V2rayStatus status;
    status.duration = std::chrono::seconds(uptimeOf(system));
    status.state = ConnectionState::connected;
    status.download = difference(totals.downlink, m_previous.downlink);
    status.upload = difference(totals.uplink, m_previous.uplink);
    status.totalDownload = totals.downlink;
    status.totalUpload = totals.uplink;
    m_previous = totals;
    m_status(status);
}
