// Resident memory under the connected state's per-second statistics: an hour of status reports (3600) fed
// fast into the VPN service, with the store mirroring them for the screens. Prints VmRSS at the start,
// after 600 and after 3600 reports; it must not grow with the reports.
//   cmake --preset bench && cmake --build --preset bench --target bench_status_memory
#include "Launch.h"
#include "VpnService.h"
#include "VpnStore.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// The reports reach the service only through its core controller's callback, which the statistics ticker
// calls once a second. The bench calls the member that callback calls, so that an hour takes seconds; an
// explicit instantiation may name a private member, and this is the one place that does.
using ReportHandler = void (VpnService::*)(const V2rayStatus&);
ReportHandler reportHandler();
template <ReportHandler Handler> struct ReportHandlerOf {
    friend ReportHandler reportHandler() { return Handler; }
};
template struct ReportHandlerOf<&VpnService::_handleStatusChanged>;

// A backend whose health check has not answered yet: the attempt stays `connecting` until the first report
// says connected, as it does while the cores start.
class WaitingBackend : public VPNRepository {
public:
    QCoro::Task<Outcome<bool>> fetchHealthcheck(QueryParameters) override {
        co_await QCoro::sleepFor(std::chrono::hours(24));
        co_return Outcome<bool>::success(true);
    }
    QCoro::Task<Outcome<VpnConfigModel>> setVpnConfig(qint64) override {
        co_return Outcome<VpnConfigModel>::success({});
    }
    QCoro::Task<Outcome<qint64>> fetchConnectionCount() override { co_return Outcome<qint64>::success(1); }
    QCoro::Task<Outcome<PaginationModel<ServerModel>>> fetchVPNServers(QueryParameters) override {
        co_return Outcome<PaginationModel<ServerModel>>::success({});
    }
    QCoro::Task<Outcome<bool>> setFavouritesServer(qint64, bool) override { co_return Outcome<bool>::success(true); }
};

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    const int reports = argc > 1 ? std::max(600, atoi(argv[1])) : 3600;
    QTemporaryDir cores; // no cores and no record of earlier ones: nothing is taken over
    auto backend = std::make_shared<WaitingBackend>();
    auto useCases = std::make_shared<AppUseCases>(AppUseCases{
        .fetchHealthcheckUseCase = std::make_shared<FetchHealthcheckUseCase>(backend),
        .fetchConnectionCountUseCase = std::make_shared<FetchConnectionCountUseCase>(backend),
    });
    VpnService::Options options;
    options.coreFolder = cores.path();
    auto service = std::make_shared<VpnService>(useCases, options);
    VpnStore store(service, nullptr, nullptr);
    // What a screen showing the traffic would read on every report.
    qint64 shown = 0;
    QObject::connect(&store, &VpnStore::v2rayStatusChanged, &store, [&] {
        shown += store.v2rayStatus().value(QStringLiteral("totalDownload")).toLongLong() + store.stateVpn();
    });
    launch(service->actionConnectVpn(42));
    if (service->vpnStatus() != VPNStatus::connecting) {
        std::fprintf(stderr, "the attempt did not start\n");
        return 1;
    }

    const ReportHandler report = reportHandler();
    const double start = residentMegabytes();
    double after600 = 0;
    V2rayStatus status;
    status.state = ConnectionState::connected;
    for (int second = 1; second <= reports; ++second) {
        status.duration = std::chrono::seconds(second);
        status.download = 1000 + (second * 7919) % 50000;
        status.upload = 300 + (second * 104729) % 9000;
        status.totalDownload += status.download;
        status.totalUpload += status.upload;
        (service.get()->*report)(status);
        // What the event loop does between two ticks: posted events and deferred deletions.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        if (second == 600)
            after600 = residentMegabytes();
    }
    const double end = residentMegabytes();
    if (service->vpnStatus() != VPNStatus::connected || shown == 0) {
        std::fprintf(stderr, "the reports did not reach the store as a connection\n");
        return 1;
    }
    std::printf("status reports: %d, fed without waiting\n", reports);
    std::printf("VmRSS at start:           %8.2f MB\n", start);
    std::printf("VmRSS after 600 reports:  %8.2f MB\n", after600);
    std::printf("VmRSS after %4d reports: %8.2f MB\n", reports, end);
    std::printf("growth from 600 to %d:   %+8.2f MB\n", reports, end - after600);
    return 0;
}
