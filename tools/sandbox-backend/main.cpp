// The sandbox backend: a local stand-in for the service's backend, for the demo and the tests.
#include "Certificates.h"
#include "Crypto.h"
#include "SandboxDatabase.h"
#include "SandboxServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>

#include <cstdio>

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
    parser.addOptions({port, host, allowRemote, dataDir, seed, http, secret, lifetime, delay, force, malformed, drop});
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

        const bool plain = parser.isSet(http);
        SandboxServer server(database, settings, faults);
        QString caFile;
        if (!plain) {
            const SandboxCertificates certificates = ensureCertificates(folder);
            QFile certificate(certificates.certificateFile), key(certificates.keyFile);
            certificate.open(QIODevice::ReadOnly);
            key.open(QIODevice::ReadOnly);
            server.sslSetup(QSslCertificate(certificate.readAll()), QSslKey(key.readAll(), QSsl::Ec));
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
        std::fflush(stdout);
        return QCoreApplication::exec();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sandbox: %s\n", error.what());
        return 1;
    }
}
