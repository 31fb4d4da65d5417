// CPU of a connected controller: 30 s connected with the development cores, measured for the controller's own
// process (which asks the core for its statistics every second) and for its children that ended meanwhile.
#include "V2rayDesktopClient.h"
#include "V2rayParser.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

double seconds(const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; }
double cpu(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

QCoro::Task<> measure(int connectedSeconds) {
    QTemporaryDir folder;
    for (const auto& [from, to] : {std::pair{QStringLiteral(VEXIL_DEV_XRAY), QStringLiteral("xray")},
                                   std::pair{QStringLiteral(VEXIL_DEV_SING_BOX), QStringLiteral("sing-box")},
                                   std::pair{QStringLiteral(VEXIL_DEV_TUN_JSON), QStringLiteral("tun.json")}})
        QFile::copy(from, QDir(folder.path()).filePath(to));
    V2rayParser parser;
    parser.parse("vless://0b6f4a2e-7c1d-4f0e-9a55-2f7c0e3d1a11@127.0.0.1:9?type=tcp");
    int reports = 0;
    V2rayDesktopClient client([](const QString&) {}, [&](const V2rayStatus&) { ++reports; }, folder.path());
    co_await client.startV2Ray(QString::fromStdString(parser.json()));

    const double selfBefore = cpu(RUSAGE_SELF), childrenBefore = cpu(RUSAGE_CHILDREN);
    const int reportsBefore = reports;
    co_await QCoro::sleepFor(std::chrono::seconds(connectedSeconds));
    const double selfUsed = cpu(RUSAGE_SELF) - selfBefore;
    const double queriesUsed = cpu(RUSAGE_CHILDREN) - childrenBefore;
    co_await client.stopV2Ray();
    co_await QCoro::sleepFor(std::chrono::milliseconds(500)); // the cores are reaped after the kill

    std::printf("connected %d s, %d status reports\n", connectedSeconds, reports - reportsBefore);
    std::printf("controller process: %.2f s CPU (%.2f %% of one core)\n", selfUsed, 100 * selfUsed / connectedSeconds);
    std::printf("children ended while connected: %.2f s CPU (%.2f %% of one core)\n", queriesUsed,
                100 * queriesUsed / connectedSeconds);
    std::printf("all children including the cores, whole run: %.2f s CPU\n", cpu(RUSAGE_CHILDREN) - childrenBefore);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    qputenv("VEXIL_CORE_STATS_PACKAGE", VEXIL_DEV_CORE_STATS_PACKAGE);
    const int connectedSeconds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    auto task = measure(connectedSeconds);
    task.then([] { QCoreApplication::quit(); });
    return QCoreApplication::exec();
}
