// The sandbox backend: a local stand-in for the service's backend, for the demo and the tests.
#include "Certificates.h"
#include "Crypto.h"
#include "ExitServer.h"
#include "SandboxDatabase.h"
#include "SandboxServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdio>
#include <memory>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int terminationPipe[2] = {-1, -1};

// SIGTERM and SIGINT end the event loop, so the exit server is stopped in order rather than left to the
// kernel.
void quitOnTermination() {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, terminationPipe) != 0)
        return;
    auto* notifier = new QSocketNotifier(terminationPipe[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, QCoreApplication::instance(), &QCoreApplication::quit);
    struct sigaction action = {};
    action.sa_handler = [](int) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(terminationPipe[0], &byte, 1);
    };
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

} // namespace
#endif

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sandbox-backend"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local backend for VexilVPN development and tests"));
    parser.addHelpOption();
    const QCommandLineOption port(QStringLiteral("port"), QStringLiteral("Port to listen on (0: any free one)."),
                                  QStringLiteral("port"), QStringLiteral("8443"));
    const QCommandLineOption host(QStringLiteral("host"),
                                  QStringLiteral("Address to listen on (loopback unless --allow-remote)."),
                                  QStringLiteral("address"), QStringLiteral("127.0.0.1"));
    const QCommandLineOption allowRemote(
        QStringLiteral("allow-remote"),
        QStringLiteral("Allow a --host other machines can reach. The maintenance switches have no "
                       "authentication: anyone who reaches the port can change every account."));
    const QCommandLineOption dataDir(QStringLiteral("data-dir"),
                                     QStringLiteral("Folder for the database and certificates."),
                                     QStringLiteral("folder"), QStringLiteral("sandbox-data"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed file for a new database."),
                                  QStringLiteral("file"));
    const QCommandLineOption http(QStringLiteral("http"), QStringLiteral("Serve plain HTTP instead of HTTPS."));
    const QCommandLineOption secret(QStringLiteral("jwt-secret"),
                                    QStringLiteral("Secret that signs tokens (default: made once and kept)."),
                                    QStringLiteral("secret"));
    const QCommandLineOption lifetime(QStringLiteral("token-lifetime"), QStringLiteral("Token lifetime in seconds."),
                                      QStringLiteral("seconds"), QStringLiteral("3600"));
    const QCommandLineOption delay(QStringLiteral("delay-ms"), QStringLiteral("Delay every answer."),
                                   QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption force(QStringLiteral("force-status"),
                                   QStringLiteral("Answer PATH with CODE (repeatable)."), QStringLiteral("PATH=CODE"));
    const QCommandLineOption malformed(QStringLiteral("malformed"),
                                       QStringLiteral("Answer PATH with a broken body (repeatable)."),
                                       QStringLiteral("PATH"));
    const QCommandLineOption drop(QStringLiteral("drop"), QStringLiteral("Drop the connection on PATH (repeatable)."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption delayPath(QStringLiteral("delay-path"),
                                       QStringLiteral("Delay the answers of PATH instead (repeatable)."),
                                       QStringLiteral("PATH=MS"));
    const QCommandLineOption flood(
        QStringLiteral("flood"),
        QStringLiteral("Answer PATH with a huge body: \"declared\" (32 MiB, with its length) or \"endless\" "
                       "(repeatable)."),
        QStringLiteral("PATH=declared|endless"));
    const QCommandLineOption vpnPort(
        QStringLiteral("vpn-port"),
        QStringLiteral("Port of the VPN exits on their nodes' loopback addresses (0: a free one for each)."),
        QStringLiteral("port"), QStringLiteral("0"));
    const QCommandLineOption v2ray(QStringLiteral("v2ray"),
                                   QStringLiteral("The v2ray program that runs the VPN exits."),
                                   QStringLiteral("program"), QStringLiteral("v2ray"));
    const QCommandLineOption exitState(
        QStringLiteral("exit-state"),
        QStringLiteral("What the VPN exits do at start: running, stopped (links lead to a dead exit) or swallowing "
                       "(connections accepted, traffic dropped); POST /__sandbox/exit changes it."),
        QStringLiteral("state"), QStringLiteral("running"));
    parser.addOptions({port, host, allowRemote, dataDir, seed, http, secret, lifetime, delay, force, malformed, drop,
                       delayPath, flood, vpnPort, v2ray, exitState});
    parser.process(application);

    const QHostAddress address(parser.value(host));
    if (address.isNull()) {
        std::fprintf(stderr, "sandbox: --host needs an IP address, not \"%s\"\n", qPrintable(parser.value(host)));
        return 1;
    }
    if (!address.isLoopback() && !parser.isSet(allowRemote)) {
        std::fprintf(stderr,
                     "sandbox: refusing to listen on %s, which other machines can reach; its maintenance "
                     "switches have no authentication (use --allow-remote to do it anyway)\n",
                     qPrintable(parser.value(host)));
        return 2;
    }

    try {
        const QString folder = QDir(parser.value(dataDir)).absolutePath();
        QDir().mkpath(folder);
        const QString seedFile = parser.isSet(seed) ? parser.value(seed) : QStringLiteral(VEXIL_SANDBOX_SEED);
        SandboxDatabase database(QDir(folder).filePath(QStringLiteral("sandbox.sqlite")), seedFile);

        SandboxSettings settings;
        settings.jwtSecret = parser.value(secret).toUtf8();
        if (settings.jwtSecret.isEmpty()) {
            QString stored = database.setting(QStringLiteral("jwt_secret"));
            if (stored.isEmpty()) {
                stored = QString::fromLatin1(sandboxcrypto::randomBytes(32).toBase64());
                database.setSetting(QStringLiteral("jwt_secret"), stored);
            }
            settings.jwtSecret = stored.toUtf8();
        }
        settings.tokenLifetimeSeconds = parser.value(lifetime).toInt();

        Faults faults;
        faults.delayMs = parser.value(delay).toInt();
        for (const QString& rule : parser.values(force))
            faults.forcedStatus.insert(rule.section(QLatin1Char('='), 0, 0), rule.section(QLatin1Char('='), 1).toInt());
        for (const QString& path : parser.values(malformed))
            faults.malformed.insert(path);
        for (const QString& path : parser.values(drop))
            faults.dropped.insert(path);
        for (const QString& rule : parser.values(flood))
            faults.floods.insert(rule.section(QLatin1Char('='), 0, 0), rule.section(QLatin1Char('='), 1));
        for (const QString& rule : parser.values(delayPath))
            faults.delays.insert(rule.section(QLatin1Char('='), 0, 0), rule.section(QLatin1Char('='), 1).toInt());

        bool portValid = false;
        const uint exitPort = parser.value(vpnPort).toUInt(&portValid);
        if (!portValid || exitPort > 65535) {
            std::fprintf(stderr, "sandbox: --vpn-port needs a port number, not \"%s\"\n",
                         qPrintable(parser.value(vpnPort)));
            return 1;
        }
        const auto startState = exitStateNamed(parser.value(exitState));
        if (!startState) {
            std::fprintf(stderr, "sandbox: --exit-state needs running, stopped or swallowing, not \"%s\"\n",
                         qPrintable(parser.value(exitState)));
            return 1;
        }
        settings.vpn = VpnExits::forNodes(database, quint16(exitPort));
        std::unique_ptr<ExitSwitch> exitSwitch;
        const QString program = ExitServer::locate(parser.value(v2ray));
        if (program.isEmpty()) {
            settings.vpn.unavailable =
                QStringLiteral("the sandbox has no VPN exit server: %1 is not installed (Debian package v2ray)")
                    .arg(parser.value(v2ray));
            std::fprintf(stderr, "sandbox: %s; /network/start answers 503\n", qPrintable(settings.vpn.unavailable));
        } else {
            exitSwitch = std::make_unique<ExitSwitch>(program, folder, settings.vpn);
            exitSwitch->set(*startState);
        }

        const bool plain = parser.isSet(http);
        SandboxServer server(database, settings, faults);
        server.setExitSwitch(exitSwitch.get());
        QString caFile;
        if (!plain) {
            const SandboxCertificates certificates = ensureCertificates(folder);
            QFile certificate(certificates.certificateFile), key(certificates.keyFile);
            certificate.open(QIODevice::ReadOnly);
            key.open(QIODevice::ReadOnly);
            const QSslCertificate served(certificate.readAll());
            const QSslKey servedKey(key.readAll(), QSsl::Ec);
            server.sslSetup(served, servedKey);
            QFile strangerCertificate(certificates.untrustedCertificateFile),
                strangerKey(certificates.untrustedKeyFile);
            strangerCertificate.open(QIODevice::ReadOnly);
            strangerKey.open(QIODevice::ReadOnly);
            auto tlsWith = [](const QSslCertificate& certificate, const QSslKey& key) {
                QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
                tls.setLocalCertificate(certificate);
                tls.setPrivateKey(key);
                tls.setProtocol(QSsl::SecureProtocols);
                return tls;
            };
            server.setTlsConfigurations(
                tlsWith(served, servedKey),
                tlsWith(QSslCertificate(strangerCertificate.readAll()), QSslKey(strangerKey.readAll(), QSsl::Ec)));
            caFile = certificates.caFile;
        }
        const quint16 listening = server.listen(address, static_cast<quint16>(parser.value(port).toUInt()));
        if (listening == 0) {
            std::fprintf(stderr, "sandbox: cannot listen on %s:%s\n", qPrintable(parser.value(host)),
                         qPrintable(parser.value(port)));
            return 1;
        }
        const QString base = QStringLiteral("%1://%2:%3/api")
                                 .arg(plain ? QStringLiteral("http") : QStringLiteral("https"), parser.value(host))
                                 .arg(listening);
        server.settings().publicBaseUrl = base;
        std::printf("sandbox: listening on %s\n", qPrintable(base));
        if (!caFile.isEmpty())
            std::printf("sandbox: CA certificate %s\n", qPrintable(caFile));
        QStringList exits = exitSwitch ? server.settings().vpn.ports.keys() : QStringList();
        exits.sort();
        for (const QString& exit : exits)
            std::printf("sandbox: VPN exit %s:%d (%s)\n", qPrintable(exit.section(QLatin1Char('/'), 0, 0)),
                        server.settings().vpn.ports.value(exit),
                        exit.section(QLatin1Char('/'), 1).toInt() == int(NodeProtocol::vless) ? "vless"
                                                                                              : "shadowsocks");
        std::fflush(stdout);
#ifdef Q_OS_UNIX
        quitOnTermination();
#endif
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sandbox: %s\n", error.what());
        return 1;
    }
}
