#include "V2rayDesktopClient.h"

#include "CoreProcessControl.h"
#include "TunConfigUpdater.h"
#ifdef Q_OS_WIN
#include "WindowsSecurity.h"
#endif

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <algorithm>
#include <exception>

using namespace std::chrono_literals;

namespace {
const QString xrayName = QStringLiteral("xray");
const QString singBoxName = QStringLiteral("sing-box");
} // namespace

V2rayDesktopClient::V2rayDesktopClient(LogCallback log, StatusCallback status, QString resourceFolder)
    : m_log(std::move(log))
    , m_status(std::move(status))
    , m_folder(resourceFolder.isEmpty() ? QCoreApplication::applicationDirPath() : std::move(resourceFolder))
    , m_xray(QStringLiteral("Xray"), m_log)
    , m_singBox(QStringLiteral("sing-box"), m_log)
    , m_stats(apiPort, m_status, m_log)
    , m_systemProxy(m_log)
    , m_record(QDir(m_folder).filePath(QStringLiteral("running-cores.json")), m_log) {
    connect(&m_xray, &CoreProcess::exitedOnItsOwn, this,
            [this](const QString& line, qint64 pid) { onCoreExited(line, pid, true); });
    connect(&m_singBox, &CoreProcess::exitedOnItsOwn, this,
            [this](const QString& line, qint64 pid) { onCoreExited(line, pid, false); });
    m_adoptedWatch.setInterval(1s);
    connect(&m_adoptedWatch, &QTimer::timeout, this, [this] {
        const auto alive = m_record.running(expectedExecutables());
        const auto adopted = m_adopted; // ending the tunnel below replaces the list
        for (const auto& entry : adopted)
            if (!alive.contains(entry)) {
                onCoreExited(QStringLiteral("[%1] the core taken over from an earlier run has ended").arg(entry.name),
                             entry.pid, false);
                return;
            }
    });
}

V2rayDesktopClient::~V2rayDesktopClient() = default;

QString V2rayDesktopClient::path(const QString& name) const { return QDir(m_folder).filePath(name); }

QString V2rayDesktopClient::executable(const QString& name) const {
#ifdef Q_OS_WIN
    return path(name + QStringLiteral(".exe"));
#else
    return path(name);
#endif
}

QHash<QString, QString> V2rayDesktopClient::expectedExecutables() const {
    return {{xrayName, QDir::toNativeSeparators(executable(xrayName))},
            {singBoxName, QDir::toNativeSeparators(executable(singBoxName))}};
}

bool V2rayDesktopClient::adoptLeftovers() {
    if (m_leftoversChecked)
        return false;
    const auto alive = m_record.running(expectedExecutables());
    const auto has = [&alive](const QString& name) {
        return std::any_of(alive.begin(), alive.end(), [&name](const auto& entry) { return entry.name == name; });
    };
    // A start under way at the crash left a tunnel that never came up whole.
    if (!has(xrayName) || !has(singBoxName) || m_record.hasPending()) {
        endLeftoversOnce();
        return false;
    }
    m_leftoversChecked = true;
    removeConfiguration(); // the cores taken over have read it long ago
    m_adopted = alive;
    m_connectionType = ConnectionType::vpn;
    for (const auto& entry : m_adopted)
        m_log(QStringLiteral("[%1] took over the core left running by an earlier run (pid %2)")
                  .arg(entry.name)
                  .arg(entry.pid));
    m_adoptedWatch.start();
    m_stats.start();
    return true;
}

void V2rayDesktopClient::endAdopted() {
    m_adoptedWatch.stop();
    for (const auto& entry : std::exchange(m_adopted, {})) {
        coreprocess::endIfRunningExecutable(entry.pid, expectedExecutables().value(entry.name).toStdString());
        m_record.remove(entry.pid);
    }
}

bool V2rayDesktopClient::endLeftoversOnce() {
    if (m_leftoversChecked)
        return false;
    m_leftoversChecked = true;
    // A crash or quit during a start may have left it behind.
    removeConfiguration();
    for (const auto& entry : m_record.endLeftovers(expectedExecutables()))
        m_log(
            QStringLiteral("[%1] ended a core left running by an earlier run (pid %2)").arg(entry.name).arg(entry.pid));
    // A run that ended without its stop (a crash, a power loss) leaves no trace of whether it had the system
    // proxy on: with no tunnel taken over, it is cleared, as a stop before any start does.
    setSystemProxy(QString());
    return true;
}

QCoro::Task<> V2rayDesktopClient::startV2Ray(QString configuration) {
    QPointer<V2rayDesktopClient> self(this);
    const quint64 run = m_run;
    endLeftoversOnce();
    m_connectionType = ConnectionType::vpn;
    co_await runXray(configuration);
    if (!self || !startStillWanted(run))
        co_return;
    m_stats.start();
    co_await pause(3s);
    if (!self || !startStillWanted(run))
        co_return;
    // Xray has read its configuration by now; the file holds the server's credential, so it goes at once.
    removeConfiguration();
    // Named before they are awaited: g++ 12 destroys temporaries inside a co_await expression twice.
    const QString proxy = QStringLiteral("socks://127.0.0.1:%1").arg(socksPort);
    auto tunnel = runWinTunnel(proxy, configuration);
    co_await tunnel;
    if (self)
        startStillWanted(run);
}

bool V2rayDesktopClient::startStillWanted(quint64 run) const {
    if (run == m_run)
        return true;
    if (m_coreExit && m_coreExit->first == run)
        throw std::runtime_error(m_coreExit->second.toStdString());
    return false; // stopped on purpose while starting: nothing more to do
}

QCoro::Task<bool> V2rayDesktopClient::pause(std::chrono::milliseconds duration) {
    Latch stopped(duration);
    connect(this, &V2rayDesktopClient::stopping, &stopped, [&stopped] { stopped.settle(true); });
    co_return !co_await stopped.result();
}

QCoro::Task<> V2rayDesktopClient::stopV2Ray() {
    ++m_run;
    Q_EMIT stopping();
    const bool cleared = endLeftoversOnce(); // the tidying has cleared the system proxy just now
    const auto adopted = m_adopted;
    endAdopted();
    stopCore(m_xray);
    if (m_connectionType == ConnectionType::systemProxy) {
        if (!cleared)
            setSystemProxy(QString());
    } else {
        auto tunnel = runWinTunnel(QString());
        co_await tunnel;
    }
    m_stats.stop();
    // Cores of an earlier run are not our children: their ports are free only once they have gone.
    QPointer<V2rayDesktopClient> self(this);
    for (int waited = 0; self && waited < 30 && !m_record.runningOf(adopted, expectedExecutables()).isEmpty(); ++waited)
        co_await pause(100ms);
    if (!self)
        co_return;
    removeConfiguration();
    m_status(V2rayStatus::disconnected());
}

void V2rayDesktopClient::removeConfiguration() {
    // It holds the server's credential and is needed only while Xray starts.
    QFile::remove(path(QStringLiteral("config.json")));
}

void V2rayDesktopClient::stopCore(CoreProcess& core) {
    if (const qint64 pid = core.processId())
        m_record.remove(pid);
    core.stop();
}

QCoro::Task<> V2rayDesktopClient::runWinTunnel(QString proxy, std::optional<QString> configuration) {
    if (proxy.isEmpty()) {
        stopCore(m_singBox);
        co_return;
    }
    if (configuration)
        for (const QString& line : updateTunConfig(path(QStringLiteral("tun.json")), *configuration, m_killSwitch))
            m_log(line);
    QPointer<V2rayDesktopClient> self(this);
    co_await runSingBox();
    if (self)
        co_await pause(2s);
}

QCoro::Task<> V2rayDesktopClient::runXray(QString configuration) {
    if (m_xray.isHeld())
        co_return;
    // It holds the server's credential: readable by this user only, from the first byte on.
    const QString configFile = path(QStringLiteral("config.json"));
#ifdef Q_OS_WIN
    // The owner-only access list is given when the file is created; file permissions do not reach it there.
    if (const auto problem = winsecurity::writeOwnerOnlyFile(QDir::toNativeSeparators(configFile).toStdString(),
                                                             configuration.toStdString()))
        throw std::runtime_error("cannot write config.json: " + *problem);
#else
    QSaveFile file(configFile);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(configuration.toUtf8()) < 0 || !file.commit())
        throw std::runtime_error("cannot write config.json: " + file.errorString().toStdString());
#endif
    CoreProcess::Launch how;
    how.program = executable(xrayName);
    how.arguments = QStringList{QStringLiteral("run"), QStringLiteral("-c"), configFile};
    co_await launch(&m_xray, xrayName, std::move(how));
}

QCoro::Task<> V2rayDesktopClient::runSingBox() {
    if (m_singBox.isHeld())
        co_return;
    m_log(QStringLiteral("[sing-box] started"));
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ENABLE_DEPRECATED_SPECIAL_OUTBOUNDS"), QStringLiteral("true"));
    CoreProcess::Launch how;
    how.program = executable(singBoxName);
    how.arguments = QStringList{QStringLiteral("run"), QStringLiteral("-c"), path(QStringLiteral("tun.json"))};
    how.workingFolder = m_folder;
    how.environment = environment;
    how.forwardErrorLines = true;
    co_await launch(&m_singBox, singBoxName, std::move(how));
}

QCoro::Task<> V2rayDesktopClient::launch(CoreProcess* core, QString name, CoreProcess::Launch how) {
    endLeftoversOnce(); // before this run's own cores are on the record
    QPointer<V2rayDesktopClient> self(this);
    const QString program = QDir::toNativeSeparators(how.program);
    // On the record before the process exists: a kill from here on leaves a pending entry by which the next run
    // finds the core.
    const QString mark = m_record.addPending(name, program);
    qint64 pid = 0;
    std::exception_ptr failure;
    try {
        auto started = core->start(std::move(how));
        pid = co_await started;
    } catch (...) {
        failure = std::current_exception();
    }
    // Gone without a stop (as a kill takes it), the pending entry stays for the next run.
    if (self && pid > 0)
        m_record.resolve(mark, {name, pid, program});
    else if (self)
        m_record.drop(mark); // not started, or overtaken and killed
    if (failure)
        std::rethrow_exception(failure);
}

void V2rayDesktopClient::onCoreExited(const QString& line, qint64 pid, bool proxyCore) {
    m_record.remove(pid);
    // A tunnel with one core missing carries nothing: take the rest down (with the kill switch, all but the
    // TUN core, which keeps the traffic from leaving outside the tunnel), and a start under way fails with
    // the line.
    m_coreExit = {m_run, line};
    if (m_killSwitch && proxyCore && m_singBox.isHeld())
        runDetached(dropProxy(), m_log);
    else
        runDetached(stopV2Ray(), m_log);
    Q_EMIT coreExited(line);
}

QCoro::Task<> V2rayDesktopClient::dropProxy() {
    ++m_run;
    Q_EMIT stopping();
    stopCore(m_xray);
    m_stats.stop();
    removeConfiguration();
    m_status(V2rayStatus::disconnected());
    co_return;
}

void V2rayDesktopClient::setSystemProxy(const QString& proxy) { m_systemProxy.set(proxy); }
