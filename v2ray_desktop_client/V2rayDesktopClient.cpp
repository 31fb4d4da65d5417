#include "V2rayDesktopClient.h"

#include "TunConfigUpdater.h"

#include <QCoreApplication>
#include <QCoroProcess>
#include <QCoroTimer>
#include <QDir>
#include <QPointer>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <charconv>

using namespace std::chrono_literals;

namespace {

const QString internetSettingsKey =
    QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");
const QString statsServer = QStringLiteral("--server=127.0.0.1:%1").arg(V2rayDesktopClient::apiPort);
const QString uplink = QStringLiteral("outbound>>>proxy>>>traffic>>>uplink");
const QString downlink = QStringLiteral("outbound>>>proxy>>>traffic>>>downlink");

// A number, or a string holding one (the statistics interface writes 64-bit values as strings).
std::int64_t integerOf(const nlohmann::json& value) {
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return static_cast<std::int64_t>(value.get<double>());
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        std::int64_t result = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
        if (error == std::errc() && end == text.data() + text.size())
            return result;
    }
    return 0;
}

nlohmann::json parseObject(const QByteArray& output) {
    auto value = nlohmann::json::parse(output.trimmed().toStdString(), nullptr, false);
    return value.is_object() ? value : nlohmann::json();
}

std::int64_t uptimeOf(const QByteArray& output) {
    const auto object = parseObject(output);
    return object.is_object() && object.contains("Uptime") ? integerOf(object["Uptime"]) : 0;
}

struct Totals {
    std::int64_t uplink = 0;
    std::int64_t downlink = 0;
};

Totals totalsOf(const QByteArray& output) {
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
        if (name.contains(uplink) || name.endsWith(QLatin1String("outbound>>>proxy>>>uplink")))
            totals.uplink = value;
        if (name.contains(downlink) || name.endsWith(QLatin1String("outbound>>>proxy>>>downlink")))
            totals.downlink = value;
    }
    return totals;
}

// The commands run one after another, each as its own process with separate arguments, never through a shell.
QCoro::Task<> runCommands(QList<QStringList> commands) {
    for (const QStringList& command : commands) {
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        if (!co_await qCoro(process).start(command.first(), command.mid(1)))
            continue; // the tool is missing; there is nothing to read from it either way
        if (!co_await qCoro(process).waitForFinished(30s))
            process.kill();
    }
}

} // namespace

V2rayDesktopClient::V2rayDesktopClient(LogCallback log, StatusCallback status, QString resourceFolder)
    : m_log(std::move(log))
    , m_status(std::move(status))
    , m_folder(resourceFolder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(resourceFolder))
    , m_record(QDir(m_folder).filePath(QStringLiteral("running-cores.json"))) {
    m_ticker.setInterval(1s);
    connect(&m_ticker, &QTimer::timeout, this, [this] {
        if (!m_tickBusy)
            tick();
    });
}

V2rayDesktopClient::~V2rayDesktopClient() {
    for (auto* core : {&m_xray, &m_singBox})
        if (*core) {
            (*core)->disconnect(this);
            (void)core->release();
        }
}

QString V2rayDesktopClient::path(const QString& name) const { return QDir(m_folder).filePath(name); }

QString V2rayDesktopClient::executable(const QString& name) const {
#ifdef Q_OS_WIN
    return path(name + QStringLiteral(".exe"));
#else
    return path(name);
#endif
}

QCoro::Task<> V2rayDesktopClient::startV2Ray(QString configuration) {
    QPointer<V2rayDesktopClient> self(this);
    const quint64 run = m_run;
    m_coreExit.reset();
    if (!m_leftoversChecked) {
        m_leftoversChecked = true;
        for (const auto& entry : m_record.endLeftovers())
            m_log(QStringLiteral("[%1] ended a core left running by an earlier run (pid %2)")
                      .arg(entry.name)
                      .arg(entry.pid));
    }
    m_connectionType = ConnectionType::vpn;
    co_await runXray(configuration);
    if (!self || !startStillWanted(run))
        co_return;
    startTicker();
    co_await QCoro::sleepFor(3s);
    if (!self || !startStillWanted(run))
        co_return;
    co_await runWinTunnel(QStringLiteral("socks://127.0.0.1:%1").arg(socksPort), configuration);
    if (self)
        startStillWanted(run);
}

bool V2rayDesktopClient::startStillWanted(quint64 run) const {
    if (run == m_run)
        return true;
    if (m_coreExit)
        throw std::runtime_error(m_coreExit->toStdString());
    return false; // stopped on purpose while starting: nothing more to do
}

QCoro::Task<> V2rayDesktopClient::stopV2Ray() {
    ++m_run;
    forgetCore(m_xray, true);
    if (m_connectionType == ConnectionType::systemProxy)
        setSystemProxy(QString());
    else
        co_await runWinTunnel(QString());
    stopTicker();
    m_status(V2rayStatus::disconnected());
}

QCoro::Task<> V2rayDesktopClient::runWinTunnel(QString proxy, std::optional<QString> configuration) {
    if (proxy.isEmpty()) {
        forgetCore(m_singBox, true);
        co_return;
    }
    if (configuration)
        for (const QString& line : updateTunConfig(path(QStringLiteral("tun.json")), *configuration))
            m_log(line);
    QPointer<V2rayDesktopClient> self(this);
    co_await runSingBox();
    if (self)
        co_await QCoro::sleepFor(2s);
}

QCoro::Task<> V2rayDesktopClient::runXray(const QString& configuration) {
    if (m_xray)
        co_return;
    QSaveFile file(path(QStringLiteral("config.json")));
    if (!file.open(QIODevice::WriteOnly) || file.write(configuration.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error("cannot write config.json: " + file.errorString().toStdString());

    auto process = startCore(QStringLiteral("Xray"), {QStringLiteral("run"), QStringLiteral("-c"), file.fileName()});
    // Nobody reads its error output; a pipe nobody drains would stall the core.
    process->setStandardErrorFile(QProcess::nullDevice());
    co_await launchCore(m_xray, std::move(process), QStringLiteral("xray"));
}

QCoro::Task<> V2rayDesktopClient::runSingBox() {
    if (m_singBox)
        co_return;
    m_log(QStringLiteral("[sing-box] started"));
    auto process = startCore(QStringLiteral("sing-box"),
                             {QStringLiteral("run"), QStringLiteral("-c"), path(QStringLiteral("tun.json"))});
    process->setWorkingDirectory(m_folder);
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS"), QStringLiteral("true"));
    process->setProcessEnvironment(environment);
    QProcess* raw = process.get();
    auto errorBuffer = std::make_shared<QByteArray>();
    connect(raw, &QProcess::readyReadStandardError, this, [this, raw, errorBuffer] {
        errorBuffer->append(raw->readAllStandardError());
        qsizetype end;
        while ((end = errorBuffer->indexOf('\n')) >= 0) {
            m_log(QStringLiteral("[sing-box][err] ") + QString::fromUtf8(errorBuffer->left(end)).trimmed());
            errorBuffer->remove(0, end + 1);
        }
    });
    co_await launchCore(m_singBox, std::move(process), QStringLiteral("sing-box"));
}

QCoro::Task<> V2rayDesktopClient::launchCore(std::unique_ptr<QProcess>& slot, std::unique_ptr<QProcess> process,
                                             QString name) {
    QProcess* raw = process.get();
    raw->start(executable(name), raw->arguments());
    slot = std::move(process);
    QPointer<V2rayDesktopClient> self(this);
    const bool started = co_await qCoro(*raw).waitForStarted(10s);
    if (!self)
        co_return;
    if (!started) {
        const QString error = raw->errorString();
        forgetCore(slot, false);
        throw std::runtime_error(QStringLiteral("cannot start %1: %2").arg(name, error).toStdString());
    }
    m_record.add({name, raw->processId(), raw->program()});
}

std::unique_ptr<QProcess> V2rayDesktopClient::startCore(const QString& name, const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setArguments(arguments);
    QProcess* raw = process.get();
    auto decoder = std::make_shared<QStringDecoder>(QStringDecoder::Utf8);
    connect(raw, &QProcess::readyReadStandardOutput, this,
            [this, raw, decoder, prefix = QLatin1Char('[') + name + QStringLiteral("] ")] {
                m_log(prefix + (*decoder)(raw->readAllStandardOutput()));
            });
    connect(raw, &QProcess::finished, this, [this, raw, name](int exitCode, QProcess::ExitStatus status) {
        onCoreFinished(raw, name, exitCode, status);
    });
    return process;
}

void V2rayDesktopClient::forgetCore(std::unique_ptr<QProcess>& core, bool kill) {
    if (!core)
        return;
    QProcess* process = core.release();
    process->disconnect(this);
    m_record.remove(process->processId());
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    // No waiting for the exit: the object goes once the process is gone.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    if (kill)
        process->kill();
}

void V2rayDesktopClient::onCoreFinished(QProcess* process, const QString& name, int exitCode,
                                        QProcess::ExitStatus status) {
    auto& core = process == m_xray.get() ? m_xray : m_singBox;
    if (core.get() != process)
        return;
    const QString line = status == QProcess::CrashExit
                             ? QStringLiteral("[%1] exited on its own: crashed").arg(name)
                             : QStringLiteral("[%1] exited on its own with code %2").arg(name).arg(exitCode);
    m_log(line);
    forgetCore(core, false);
    // A tunnel with one core missing carries nothing: take the rest down and say so.
    auto stop = stopV2Ray();
    m_coreExit = line;
}

void V2rayDesktopClient::startTicker() {
    m_previousUplink = 0;
    m_previousDownlink = 0;
    ++m_tickerGeneration;
    m_tickBusy = false;
    m_ticker.start();
}

void V2rayDesktopClient::stopTicker() {
    m_ticker.stop();
    ++m_tickerGeneration; // a tick still in flight reports nothing
    m_tickBusy = false;
}

QCoro::Task<QByteArray> V2rayDesktopClient::query(const QString& command) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::MergedChannels);
    const QStringList arguments{QStringLiteral("api"), command, statsServer};
    if (!co_await qCoro(*process).start(executable(QStringLiteral("xray")), arguments))
        co_return QByteArray();
    if (!co_await qCoro(*process).waitForFinished(5s)) {
        process->kill();
        co_return QByteArray();
    }
    co_return process->readAll();
}

QCoro::Task<> V2rayDesktopClient::tick() {
    QPointer<V2rayDesktopClient> self(this);
    const quint64 generation = m_tickerGeneration;
    m_tickBusy = true;
    const QByteArray system = co_await query(QStringLiteral("statssys"));
    if (!self || generation != m_tickerGeneration)
        co_return;
    const QByteArray traffic = co_await query(QStringLiteral("statsquery"));
    if (!self || generation != m_tickerGeneration)
        co_return;
    m_tickBusy = false;

    const Totals totals = totalsOf(traffic);
    V2rayStatus status;
    status.duration = std::chrono::seconds(uptimeOf(system));
    status.state = ConnectionState::connected;
    status.download = totals.downlink - m_previousDownlink;
    status.upload = totals.uplink - m_previousUplink;
    status.totalDownload = totals.downlink;
    status.totalUpload = totals.uplink;
    m_previousDownlink = totals.downlink;
    m_previousUplink = totals.uplink;
    m_status(status);
}

void V2rayDesktopClient::setSystemProxy(const QString& proxy) {
    // The text ends up inside command arguments, one of them a PowerShell expression: host and port only.
    static const QRegularExpression hostAndPort(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]*$"));
    if (!hostAndPort.match(proxy).hasMatch()) {
        m_log(QStringLiteral("[Proxy] refused a proxy address that is not a host and port"));
        return;
    }
    const bool set = !proxy.isEmpty();
    const QString quoted = QLatin1Char('"') + proxy + QLatin1Char('"');
    QList<QStringList> commands;
    commands << QStringList{
        QStringLiteral("reg"),       QStringLiteral("add"),         internetSettingsKey,
        QStringLiteral("/v"),        QStringLiteral("ProxyEnable"), QStringLiteral("/t"),
        QStringLiteral("REG_DWORD"), QStringLiteral("/d"),          set ? QStringLiteral("1") : QStringLiteral("0"),
        QStringLiteral("/f")};
    if (set) {
        commands << QStringList{QStringLiteral("reg"),    QStringLiteral("add"),         internetSettingsKey,
                                QStringLiteral("/v"),     QStringLiteral("ProxyServer"), QStringLiteral("/t"),
                                QStringLiteral("REG_SZ"), QStringLiteral("/d"),          proxy,
                                QStringLiteral("/f")};
        commands << QStringList{QStringLiteral("netsh"),
                                QStringLiteral("winhttp"),
                                QStringLiteral("set"),
                                QStringLiteral("proxy"),
                                QStringLiteral("proxy-server=") + quoted,
                                QStringLiteral("bypass-list=\"*.local;<local>\"")};
    } else {
        commands << QStringList{QStringLiteral("netsh"), QStringLiteral("winhttp"), QStringLiteral("reset"),
                                QStringLiteral("proxy")};
    }
    for (const QString& name : {QStringLiteral("http_proxy"), QStringLiteral("https_proxy")})
        commands << QStringList{QStringLiteral("setx"), name, proxy};
    for (const QString& name : {QStringLiteral("http_proxy"), QStringLiteral("https_proxy")})
        commands << QStringList{
            QStringLiteral("powershell"), QStringLiteral("-Command"),
            QStringLiteral("[System.Environment]::SetEnvironmentVariable(\"%1\",%2)").arg(name, quoted)};
    runCommands(commands);
}
