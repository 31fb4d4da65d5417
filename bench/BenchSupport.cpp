#include "BenchSupport.h"

#include "AppPreferences.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSslConfiguration>

namespace {

const QString demoUser = QStringLiteral("demo@vexil.test");
const QString demoPassword = QStringLiteral("Demo-Password-1");

QByteArray call(const BenchSandbox& sandbox, QNetworkRequest request, const QByteArray* body) {
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificates(sandbox.caFile());
    request.setSslConfiguration(tls);
    QNetworkAccessManager network;
    QNetworkReply* reply = body ? network.post(request, *body) : network.get(request);
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray answer = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    reply->deleteLater();
    return answer;
}

} // namespace

bool BenchSandbox::start(const QString& dataDir) {
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(QStringLiteral(VEXIL_SANDBOX_PATH),
                    {QStringLiteral("--data-dir"), dataDir, QStringLiteral("--port"), QStringLiteral("0")});
    QByteArray output;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 15000 && (m_baseUrl.isEmpty() || m_caFile.isEmpty())) {
        m_process.waitForReadyRead(100);
        output += m_process.readAll();
        const QString text = QString::fromUtf8(output);
        const auto url = QRegularExpression(QStringLiteral("listening on (\\S+)")).match(text);
        const auto ca = QRegularExpression(QStringLiteral("CA certificate (\\S+)")).match(text);
        if (url.hasMatch())
            m_baseUrl = url.captured(1);
        if (ca.hasMatch())
            m_caFile = ca.captured(1);
    }
    return !m_baseUrl.isEmpty() && !m_caFile.isEmpty();
}

BenchSandbox::~BenchSandbox() {
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(10000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString BenchSandbox::signIn() const {
    QNetworkRequest request(QUrl(m_baseUrl + QStringLiteral("/auth/login")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const QByteArray body =
        QJsonDocument(QJsonObject{{QStringLiteral("username"), demoUser}, {QStringLiteral("password"), demoPassword}})
            .toJson(QJsonDocument::Compact);
    return QJsonDocument::fromJson(call(*this, request, &body)).object().value(QStringLiteral("token")).toString();
}

QByteArray BenchSandbox::get(const QString& path, const QString& token) const {
    QNetworkRequest request(QUrl(m_baseUrl + path));
    request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
    return call(*this, request, nullptr);
}

bool storeSignIn(const QString& dataHome, const QString& token, const QString& serverToConnect) {
    if (token.isEmpty())
        return false;
    qputenv("XDG_DATA_HOME", dataHome.toUtf8());
    qputenv("XDG_CONFIG_HOME", (dataHome + QStringLiteral("/config")).toUtf8());
    auto store = QCoro::waitFor(PreferenceStore::open(PreferenceStore::defaultFilePath()));
    AppPreferences preferences(store, DataProtection::createDefault());
    bool saved = QCoro::waitFor(preferences.saveSpParam(AppPreferences::privacyKey, QStringLiteral("false")));
    saved = saved && QCoro::waitFor(preferences.saveUsername(demoUser));
    saved = saved && QCoro::waitFor(preferences.savePassword(demoPassword));
    saved = saved && QCoro::waitFor(preferences.saveAccessToken(token));
    if (!serverToConnect.isEmpty()) {
        saved = saved && QCoro::waitFor(preferences.saveBool(SettingsPrefKey::isAutoConnect, true));
        saved = saved &&
                QCoro::waitFor(preferences.saveSettingsString(SettingsPrefKey::lastConnectedServer, serverToConnect));
    }
    return saved;
}

QProcessEnvironment programEnvironment(const BenchSandbox& sandbox, const QString& dataHome,
                                       const QString& runtimeDir) {
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir);
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dataHome + QStringLiteral("/config"));
    environment.insert(QStringLiteral("VEXIL_API_BASE_URL"), sandbox.baseUrl());
    environment.insert(QStringLiteral("VEXIL_CA_FILE"), sandbox.caFile());
    environment.insert(QStringLiteral("VEXIL_PROBE_HOST"), QStringLiteral("localhost"));
    environment.insert(QStringLiteral("VEXIL_CORE_STATS_PACKAGE"), QStringLiteral(VEXIL_DEV_CORE_STATS_PACKAGE));
    return environment;
}

double residentMegabytes(qint64 pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
