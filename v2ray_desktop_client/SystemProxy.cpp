#include "SystemProxy.h"

#include "ProcessStart.h"
#ifdef Q_OS_WIN
#include "WindowsSecurity.h"
#endif

#include <QCoroProcess>
#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStringList>

using namespace std::chrono_literals;

namespace {

const QString internetSettingsKey =
    QStringLiteral("HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings");

// The program that runs a tool. On Windows the one in the system folder: the program runs elevated, and a bare
// name is looked for in the program's and the current folder first. Elsewhere the name, found on the PATH.
QString toolProgram(const QString& tool) {
#ifdef Q_OS_WIN
    return QString::fromStdString(winsecurity::systemToolPath(tool.toStdString()));
#else
    return tool;
#endif
}

// The commands run one after another, each as its own process with separate arguments, never through a shell.
QCoro::Task<> runCommands(QList<QStringList> commands, std::shared_ptr<int> running) {
    ++*running;
    const auto done = qScopeGuard([running] { --*running; });
    for (const QStringList& command : commands) {
        const QString program = toolProgram(command.first());
        if (program.isEmpty())
            continue; // no system folder: never a bare name instead
        QProcess process;
        process.setStandardOutputFile(QProcess::nullDevice());
        process.setStandardErrorFile(QProcess::nullDevice());
        // Named before they are awaited: g++ 12 destroys temporaries inside a co_await expression twice.
        const QStringList arguments = command.mid(1);
        auto started = startProcess(&process, program, arguments, 10s);
        if (!co_await started)
            continue; // the tool is missing; there is nothing to read from it either way
        auto device = qCoro(process);
        auto finished = device.waitForFinished(30s);
        if (!co_await finished)
            process.kill();
    }
}

} // namespace

SystemProxy::SystemProxy(LogCallback log)
    : m_log(std::move(log)) {}

void SystemProxy::set(const QString& proxy) {
    // The text ends up inside command arguments, one of them a PowerShell expression: host and port only.
    static const QRegularExpression hostAndPort(QStringLiteral("^[A-Za-z0-9.:\\[\\]-]*$"));
    if (!hostAndPort.match(proxy).hasMatch()) {
        m_log(QStringLiteral("[Proxy] refused a proxy address that is not a host and port"));
        return;
    }
    const bool set = !proxy.isEmpty();
    // With empty text this is a bare pair of quotes, so the PowerShell call below still gets a
    // second argument.
    const QString quoted = QLatin1Char('"') + proxy + QLatin1Char('"');
    QList<QStringList> commands;
    commands << QStringList{
        QStringLiteral("reg"),       QStringLiteral("add"),         internetSettingsKey,
        QStringLiteral("/v"),        QStringLiteral("ProxyEnable"), QStringLiteral("/t"),
        QStringLiteral("REG_DWORD"), QStringLiteral("/d"),          set ? QStringLiteral("1") : QStringLiteral("0"),
        QStringLiteral("/f")};
    // Clearing sets ProxyEnable to 0 above and leaves the ProxyServer value in the registry, where
    // it has no effect while disabled.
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
    runDetached(runCommands(commands, m_running), m_log);
}
