#include "ExitServer.h"

#include "Crypto.h"
#include "SandboxDatabase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTcpServer>
#include <QUuid>

#include <cstdio>
#include <stdexcept>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#endif
#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

quint16 freePort(const QHostAddress& address) {
    QTcpServer probe;
    if (!probe.listen(address, 0))
        throw std::runtime_error(("no free port on " + address.toString() + ": " + probe.errorString()).toStdString());
    return probe.serverPort();
}

QString secretSetting(SandboxDatabase& database, const QString& key, const std::function<QString()>& make) {
    QString value = database.setting(key);
    if (value.isEmpty()) {
        value = make();
        database.setSetting(key, value);
    }
    return value;
}

} // namespace

QString VpnExits::key(const QString& address, int proto) { return address + QLatin1Char('/') + QString::number(proto); }

VpnExits VpnExits::forNodes(SandboxDatabase& database, quint16 port) {
    VpnExits exits;
    exits.userId = secretSetting(database, QStringLiteral("vless_user_id"),
                                 [] { return QUuid::createUuid().toString(QUuid::WithoutBraces); });
    exits.shadowsocksPassword = secretSetting(database, QStringLiteral("shadowsocks_password"), [] {
        return QString::fromLatin1(sandboxcrypto::randomBytes(18).toBase64(QByteArray::Base64UrlEncoding));
    });
    QHash<QString, QSet<quint16>> taken; // by address: two protocols on one address need two ports
    ListQuery all;
    all.maxResults = 200;
    for (QJsonArray items;
         !(items = database.list(QStringLiteral("network_node"), all).value(QStringLiteral("_items")).toArray())
              .isEmpty();
         ++all.page) {
        for (const QJsonValue& item : items) {
            const QJsonObject node = item.toObject();
            const QString domain = node.value(QStringLiteral("domain")).toString();
            const int proto = node.value(QStringLiteral("proto")).toInt();
            const QHostAddress address(domain);
            // Only loopback addresses can be served here; other nodes simply have no exit.
            if (address.protocol() != QAbstractSocket::IPv4Protocol || !address.isLoopback() ||
                (proto != int(NodeProtocol::vless) && proto != int(NodeProtocol::shadowsocks)) ||
                exits.ports.contains(key(domain, proto)))
                continue;
            quint16 chosen = port ? quint16(port + taken[domain].size()) : freePort(address);
            while (taken[domain].contains(chosen))
                chosen = freePort(address);
            taken[domain].insert(chosen);
            exits.ports.insert(key(domain, proto), chosen);
        }
    }
    return exits;
}

QByteArray VpnExits::v2rayConfiguration(bool swallowing) const {
    QStringList keys = ports.keys();
    keys.sort();
    QJsonArray inbounds, rules;
    QJsonArray outbounds{QJsonObject{{QStringLiteral("tag"), QStringLiteral("direct")},
                                     {QStringLiteral("protocol"), QStringLiteral("freedom")}}};
    QSet<QString> addresses;
    for (const QString& each : keys) {
        const QString address = each.section(QLatin1Char('/'), 0, 0);
        const bool vless = each.section(QLatin1Char('/'), 1).toInt() == int(NodeProtocol::vless);
        const QJsonObject settings =
            vless ? QJsonObject{{QStringLiteral("clients"), QJsonArray{QJsonObject{{QStringLiteral("id"), userId}}}},
                                {QStringLiteral("decryption"), QStringLiteral("none")}}
                  : QJsonObject{{QStringLiteral("method"), QString::fromLatin1(shadowsocksMethod)},
                                {QStringLiteral("password"), shadowsocksPassword},
                                {QStringLiteral("network"), QStringLiteral("tcp")}};
        inbounds.append(
            QJsonObject{{QStringLiteral("tag"), QStringLiteral("in ") + each},
                        {QStringLiteral("listen"), address},
                        {QStringLiteral("port"), ports.value(each)},
                        {QStringLiteral("protocol"), vless ? QStringLiteral("vless") : QStringLiteral("shadowsocks")},
                        {QStringLiteral("settings"), settings}});
        if (!addresses.contains(address)) {
            addresses.insert(address);
            outbounds.append(QJsonObject{{QStringLiteral("tag"), QStringLiteral("from ") + address},
                                         {QStringLiteral("protocol"), QStringLiteral("freedom")},
                                         {QStringLiteral("sendThrough"), address}});
        }
        rules.append(QJsonObject{{QStringLiteral("type"), QStringLiteral("field")},
                                 {QStringLiteral("inboundTag"), QJsonArray{QStringLiteral("in ") + each}},
                                 {QStringLiteral("ip"), QJsonArray{QStringLiteral("127.0.0.0/8")}},
                                 {QStringLiteral("outboundTag"), QStringLiteral("from ") + address}});
    }
    if (swallowing) {
        // The first outbound takes everything without a rule: clients are accepted, their traffic goes nowhere.
        outbounds = QJsonArray{QJsonObject{{QStringLiteral("tag"), QStringLiteral("drop")},
                                           {QStringLiteral("protocol"), QStringLiteral("blackhole")}}};
        rules = QJsonArray();
    }
    // No access log: it would name every connection's user.
    return QJsonDocument(
               QJsonObject{{QStringLiteral("log"), QJsonObject{{QStringLiteral("loglevel"), QStringLiteral("warning")},
                                                               {QStringLiteral("access"), QStringLiteral("none")}}},
                           {QStringLiteral("inbounds"), inbounds},
                           {QStringLiteral("outbounds"), outbounds},
                           {QStringLiteral("routing"), QJsonObject{{QStringLiteral("rules"), rules}}}})
        .toJson();
}

QString ExitServer::locate(const QString& program) {
    if (program.contains(QLatin1Char('/'))) {
        const QFileInfo file(program);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(program);
}

QString ExitServer::writeConfiguration(const QString& folder, const VpnExits& exits, bool swallowing) {
    const QString path = QDir(folder).filePath(QStringLiteral("v2ray-exits.json"));
    const QByteArray text = exits.v2rayConfiguration(swallowing);
#ifdef _WIN32
    QFile file(path);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
#else
    // Owner-only from its first byte: created with that mode, never widened afterwards.
    const QByteArray name = QFile::encodeName(path);
    ::unlink(name.constData());
    const int descriptor = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    bool written = descriptor >= 0 && ::write(descriptor, text.constData(), size_t(text.size())) == text.size();
    if (descriptor >= 0 && ::close(descriptor) != 0)
        written = false;
#endif
    if (!written)
        throw std::runtime_error("cannot write " + path.toStdString());
    return path;
}

ExitServer::ExitServer(const QString& program, const QString& configFile, QStringList secrets)
    : m_secrets(std::move(secrets)) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
#ifdef Q_OS_LINUX
    // Killed with the sandbox, whatever ends it; a sandbox that died before this line is noticed here.
    const pid_t parent = ::getpid();
    m_process.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent)
            ::_exit(1);
    });
#endif
    m_process.start(program, {QStringLiteral("-config"), configFile});
    if (!m_process.waitForStarted(10000))
        throw std::runtime_error(("cannot run " + program + ": " + m_process.errorString()).toStdString());
    static const QRegularExpression started(QStringLiteral("V2Ray \\S+ started"));
    QElapsedTimer clock;
    clock.start();
    while (!started.match(QString::fromUtf8(m_seen)).hasMatch() && m_process.state() == QProcess::Running &&
           clock.elapsed() < 15000) {
        m_process.waitForReadyRead(100);
        forward(false);
    }
    if (!started.match(QString::fromUtf8(m_seen)).hasMatch()) {
        m_process.kill();
        m_process.waitForFinished(5000);
        forward(true);
        // Its whole output is already on stderr; its last words say why.
        const QString last = QString::fromUtf8(m_seen).trimmed().section(QLatin1Char('\n'), -1);
        throw std::runtime_error(
            ("the VPN exit server (" + program + " -config " + configFile + ") did not start: " + last).toStdString());
    }
    m_starting = false;
    m_seen.clear();
    QObject::connect(&m_process, &QProcess::readyReadStandardOutput, &m_process, [this] { forward(false); });
    m_ended = QObject::connect(&m_process, &QProcess::finished, &m_process, [this](int code, QProcess::ExitStatus) {
        forward(true);
        if (m_whenEnded)
            m_whenEnded(QStringLiteral("the VPN exit server (v2ray) ended with exit code %1").arg(code));
    });
}

ExitServer::~ExitServer() {
    QObject::disconnect(m_ended);
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(3000)) {
            m_process.kill();
            m_process.waitForFinished(3000);
        }
    }
    forward(true);
}

void ExitServer::onEnded(std::function<void(const QString&)> ended) { m_whenEnded = std::move(ended); }

void ExitServer::forward(bool all) {
    m_pending += m_process.readAll();
    if (all && !m_pending.isEmpty() && !m_pending.endsWith('\n'))
        m_pending += '\n';
    qsizetype end;
    while ((end = m_pending.indexOf('\n')) >= 0) {
        QByteArray line = m_pending.left(end);
        m_pending.remove(0, end + 1);
        for (const QString& secret : m_secrets)
            line.replace(secret.toUtf8(), "<secret>");
        line = line.trimmed();
        if (m_starting)
            m_seen += line + '\n';
        std::fprintf(stderr, "v2ray: %s\n", line.constData());
    }
    std::fflush(stderr);
}

QString exitStateName(ExitState state) {
    switch (state) {
    case ExitState::running:
        return QStringLiteral("running");
    case ExitState::stopped:
        return QStringLiteral("stopped");
    case ExitState::swallowing:
        return QStringLiteral("swallowing");
    }
    return {};
}

std::optional<ExitState> exitStateNamed(const QString& name) {
    for (const ExitState state : {ExitState::running, ExitState::stopped, ExitState::swallowing})
        if (name == exitStateName(state))
            return state;
    return std::nullopt;
}

ExitSwitch::ExitSwitch(QString program, QString folder, VpnExits exits)
    : m_program(std::move(program))
    , m_folder(std::move(folder))
    , m_exits(std::move(exits)) {}

ExitState ExitSwitch::state() const { return m_ended.isEmpty() ? m_state : ExitState::stopped; }

void ExitSwitch::set(ExitState state) {
    // Asking again for the state it is in leaves its clients' connections alone.
    if (state == m_state && m_ended.isEmpty())
        return;
    // The old v2ray goes first, silently (its end was asked for), so the new one gets the same ports.
    m_server.reset();
    m_state = ExitState::stopped;
    m_ended.clear();
    if (state == ExitState::stopped)
        return;
    m_server = std::make_unique<ExitServer>(
        m_program, ExitServer::writeConfiguration(m_folder, m_exits, state == ExitState::swallowing),
        QStringList{m_exits.userId, m_exits.shadowsocksPassword});
    m_state = state;
    m_server->onEnded([this](const QString& reason) {
        m_ended = reason;
        if (m_whenEnded)
            m_whenEnded(reason);
    });
}

void ExitSwitch::onEnded(std::function<void(const QString&)> ended) { m_whenEnded = std::move(ended); }
