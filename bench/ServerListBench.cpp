// The server list with 10,000 servers: building the rows after a load, filtering them per keystroke of the
// search, a reload after a favourite changed (same length, one row differs) and a change of the interface
// language (goal: well under one frame, 16 ms, for each).
//   cmake --preset bench && cmake --build --preset bench --target server_list_bench
//   build/bench/bin/server_list_bench
#include "ServerFilterModel.h"
#include "ServerListModel.h"
#include "ServerModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int serverCount = 10000;

// Each call makes new strings, as a reload from the backend does.
QList<ServerModel> servers() {
    const QStringList names{QStringLiteral("Netherlands"), QStringLiteral("Germany"),       QStringLiteral("Finland"),
                            QStringLiteral("Switzerland"), QStringLiteral("United States"), QStringLiteral("Japan")};
    QList<ServerModel> list;
    for (int i = 0; i < serverCount; ++i) {
        ServerModel server;
        server.id = i + 1;
        server.countryId = i % 200;
        server.domain = QStringLiteral("10.0.%1.%2").arg(i / 256).arg(i % 256);
        server.country.isoName = QStringLiteral("C%1").arg(i % 200);
        server.country.name = names.at(i % names.size()) + QString::number(i % 200);
        server.country.names = {{QStringLiteral("EN"), server.country.name},
                                {QStringLiteral("RU"), QStringLiteral("Ру") + server.country.name}};
        server.flagPathIcon = server.country.isoName;
        list << server;
    }
    return list;
}

const QString english = QStringLiteral("EN");

void buildAfterLoad(benchmark::State& state) {
    const QList<ServerModel> list = servers();
    for (auto _ : state) {
        ServerListModel model;
        ServerFilterModel filtered;
        filtered.setServers(&model);
        model.setServers(list, english);
        benchmark::DoNotOptimize(filtered.rowCount());
    }
}

void filterPerKeystroke(benchmark::State& state) {
    ServerListModel model;
    ServerFilterModel filtered;
    filtered.setServers(&model);
    model.setServers(servers(), english);
    // A user typing "germany" and deleting it again.
    const QString word = QStringLiteral("germany");
    QStringList keystrokes;
    for (qsizetype i = 1; i <= word.size(); ++i)
        keystrokes << word.left(i);
    for (qsizetype i = word.size() - 1; i >= 0; --i)
        keystrokes << word.left(i);
    qsizetype next = 0;
    for (auto _ : state) {
        filtered.setFilterText(keystrokes.at(next));
        next = (next + 1) % keystrokes.size();
        benchmark::DoNotOptimize(filtered.rowCount());
    }
}

// A heart pressed: the list is fetched again, the same servers with one flag changed.
void reloadAfterFavourite(benchmark::State& state) {
    ServerListModel model;
    ServerFilterModel filtered;
    filtered.setServers(&model);
    QList<ServerModel> loads[2] = {servers(), servers()};
    loads[1][serverCount / 2].isFavourite = true;
    model.setServers(loads[0], english);
    int next = 1;
    for (auto _ : state) {
        model.setServers(loads[next], english);
        next = 1 - next;
        benchmark::DoNotOptimize(filtered.rowCount());
    }
}

void changeLanguage(benchmark::State& state) {
    ServerListModel model;
    ServerFilterModel filtered;
    filtered.setServers(&model);
    model.setServers(servers(), english);
    filtered.setFilterText(QStringLiteral("ger"));
    const QString languages[2] = {QStringLiteral("RU"), english};
    int next = 0;
    for (auto _ : state) {
        model.setLanguage(languages[next]);
        next = 1 - next;
        benchmark::DoNotOptimize(filtered.rowCount());
    }
}

} // namespace

BENCHMARK(buildAfterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(filterPerKeystroke)->Unit(benchmark::kMillisecond);
BENCHMARK(reloadAfterFavourite)->Unit(benchmark::kMillisecond);
BENCHMARK(changeLanguage)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
