#pragma once

#include "CoreProcess.h"
#include "CoreProcessRecord.h"
#include "CoreStatsPoller.h"
#include "SystemProxy.h"
#include "V2rayStatus.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>
#include <utility>

// Runs the proxy cores: the Xray core with the configuration of the chosen link, and in front of it the
// sing-box core in TUN mode. Asks Xray for its statistics once a second and reports a V2rayStatus.
class V2rayDesktopClient : public QObject {
    Q_OBJECT

public:
    using LogCallback = std::function<void(const QString&)>;
    using StatusCallback = std::function<void(const V2rayStatus&)>;

    // The resource folder holds the core executables, "config.json" and "tun.json"; by default the folder
    // of the running program.
    V2rayDesktopClient(LogCallback log, StatusCallback status, QString resourceFolder = {});
    // Cores end only through a stop: a program that quits leaves a running tunnel running, and the record
    // of its cores lets the next run end them.
    ~V2rayDesktopClient() override;

    // Completes once the tunnel is up; throws when a core cannot be started or exits while starting.
    // A stop while it runs ends it early, without an error.
    QCoro::Task<> startV2Ray(QString configuration);
    // Completes after the cores are stopped and the disconnected status is reported; never throws.
    QCoro::Task<> stopV2Ray();
    // When both cores of a tunnel that an earlier run of this program left running still run, takes them
    // over: statistics resume, a stop ends them, and one of them ending takes the tunnel down. Otherwise ends
    // whatever is left of them and returns false. Only before this run has started or stopped anything.
    bool adoptLeftovers();
    // Ends the proxy core and the statistics but keeps the TUN core: traffic stays in the tunnel and goes
    // nowhere (the kill switch) until a start brings the proxy core back. Reports the disconnected status.
    QCoro::Task<> dropProxy();
    // The kill switch: the TUN core routes strictly, and a proxy core that ends on its own leaves the TUN
    // core up instead of taking the tunnel down.
    void setKillSwitch(bool on) { m_killSwitch = on; }
    bool isKillSwitch() const { return m_killSwitch; }
    // Starts the TUN core, or stops it when the proxy text is empty.
    QCoro::Task<> runWinTunnel(QString proxy, std::optional<QString> configuration = std::nullopt);
    // Sets, or with an empty text clears, the system proxy. Returns without waiting for the commands.
    void setSystemProxy(const QString& proxy);

    ConnectionType connectionType() const { return m_connectionType; }
    const QString& resourceFolder() const { return m_folder; }
    bool isXrayHeld() const { return m_xray.isHeld(); }
    bool isSingBoxHeld() const { return m_singBox.isHeld(); }
    bool isSystemProxyBusy() const { return m_systemProxy.isBusy(); }

    static constexpr int socksPort = 10808;
    static constexpr int apiPort = 10085;

Q_SIGNALS:
    // A stop has begun; a start waiting for anything ends.
    void stopping();
    // A core ended by itself (not through a stop): the tunnel is lost. The line says which and how.
    void coreExited(const QString& line);

private:
    QString path(const QString& name) const;
    void removeConfiguration();
    QString executable(const QString& name) const;

    QCoro::Task<> runXray(QString configuration);
    QCoro::Task<> runSingBox();
    // Starts the core, on the record from before its process exists; throws when it does not start.
    QCoro::Task<> launch(CoreProcess* core, QString name, CoreProcess::Launch how);
    void stopCore(CoreProcess& core);
    void onCoreExited(const QString& line, qint64 pid, bool proxyCore);
    // Cores a crashed earlier run left behind are ended before this run's first start or stop.
    // The start-up tidying, once per run; true when it ran now.
    bool endLeftoversOnce();
    // Throws or returns false when a stop came while a start was waiting.
    bool startStillWanted(quint64 run) const;
    // Waits; true when the time has passed, false when a stop came first.
    QCoro::Task<bool> pause(std::chrono::milliseconds duration);

    LogCallback m_log;
    StatusCallback m_status;
    QString m_folder;
    ConnectionType m_connectionType = ConnectionType::systemProxy;
    bool m_killSwitch = false;

    CoreProcess m_xray;
    CoreProcess m_singBox;
    CoreStatsPoller m_stats;
    SystemProxy m_systemProxy;
    CoreProcessRecord m_record;
    bool m_leftoversChecked = false;
    QHash<QString, QString> expectedExecutables() const;
    void endAdopted();
    // Cores taken over from an earlier run: not children of this process, so watched by their ids.
    QList<CoreProcessRecord::Entry> m_adopted;
    QTimer m_adoptedWatch;
    // Grows with every stop, so that a start that was waiting knows it has been overtaken.
    quint64 m_run = 0;
    // How a core of that run ended on its own: that run's start fails with the line.
    std::optional<std::pair<quint64, QString>> m_coreExit;
};
