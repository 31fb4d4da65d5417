#pragma once

#include <QHash>
#include <QMetaObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class SandboxDatabase;

// The node protocols ("proto" of a node).
enum class NodeProtocol { vless = 1, shadowsocks = 2 };

// Where the VPN exits behind the nodes listen and how to reach them: what the connection answers hand out.
struct VpnExits {
    static constexpr const char* shadowsocksMethod = "aes-256-gcm";

    // Why no connection can be handed out; empty while the exits run.
    QString unavailable;
    QString userId; // the VLESS user
    QString shadowsocksPassword;
    // By node address and protocol (see key()); a node whose address is missing here has no exit.
    QHash<QString, quint16> ports;

    static QString key(const QString& address, int proto);
    // Made once and kept in the database, so links handed out before a restart stay valid.
    static VpnExits forNodes(SandboxDatabase& database, quint16 port);
    // One inbound per node address and protocol. Traffic to loopback leaves from the node's own address, so
    // each exit shows its own address to local services; anything else leaves as usual. A swallowing exit
    // accepts its clients and drops everything they send.
    QByteArray v2rayConfiguration(bool swallowing = false) const;
};

// Debian's v2ray running the exits. It ends with this object, and with the sandbox even when the sandbox is
// killed.
class ExitServer {
public:
    // The program's path, or empty when it is not installed.
    static QString locate(const QString& program);
    // Writes the configuration owner-only (it holds the credentials) into the folder; its path.
    static QString writeConfiguration(const QString& folder, const VpnExits& exits, bool swallowing = false);

    // Starts v2ray on the configuration and waits until it listens; throws std::runtime_error with v2ray's own
    // words when it does not come up. Its output goes to stderr, prefixed, with the secrets masked.
    ExitServer(const QString& program, const QString& configFile, QStringList secrets);
    ~ExitServer();
    ExitServer(const ExitServer&) = delete;
    ExitServer& operator=(const ExitServer&) = delete;

    // Called when v2ray ends on its own, with the reason.
    void onEnded(std::function<void(const QString&)> ended);

private:
    void forward(bool all);

    QProcess m_process;
    QStringList m_secrets;
    QByteArray m_pending;
    bool m_starting = true;
    QByteArray m_seen; // what v2ray said while starting (masked), for the failure message
    QMetaObject::Connection m_ended;
    std::function<void(const QString&)> m_whenEnded;
};

// What the exits do, switched at run time so a client's reconnecting can be tested against a real exit.
enum class ExitState { running, stopped, swallowing };
QString exitStateName(ExitState state);
std::optional<ExitState> exitStateNamed(const QString& name);

// The exits' v2ray under the maintenance switch: stopped on purpose (the handed-out links then lead to a dead
// exit), started again on the same ports, or started with a configuration that drops all traffic.
class ExitSwitch {
public:
    ExitSwitch(QString program, QString folder, VpnExits exits);

    // The state asked for last, or stopped once v2ray ended on its own.
    ExitState state() const;
    // Why v2ray ended on its own; empty while it runs or was stopped on purpose.
    const QString& ended() const { return m_ended; }
    // Waits until v2ray listens; throws std::runtime_error with its own words when it does not come up, and
    // the state is stopped then.
    void set(ExitState state);
    // Called when v2ray ends on its own, with the reason; never for a stop asked for.
    void onEnded(std::function<void(const QString&)> ended);

private:
    QString m_program;
    QString m_folder;
    VpnExits m_exits;
    ExitState m_state = ExitState::stopped;
    QString m_ended;
    std::unique_ptr<ExitServer> m_server;
    std::function<void(const QString&)> m_whenEnded;
};
