// The server list with 10,000 servers: building the rows after a load, and filtering them per keystroke of
// the search (goal: well under one frame, 16 ms, for either).
#include "RecordListModel.h"
#include "ServerFilterModel.h"
#include "ServerModel.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

constexpr int serverCount = 10000;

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
                                {QStringLiteral("RU"), server.country.name}};
        server.flagPathIcon = server.country.isoName;
        list << server;
    }
    return list;
}

const QStringList roles = RecordListModel::rolesOf<ServerModel>({QStringLiteral("title"), QStringLiteral("isoCode")});

void rowsOf(const QList<ServerModel>& list, RecordListModel& model) {
    const std::function<void(const ServerModel&, QVariantMap&)> extra = [](const ServerModel& server,
                                                                           QVariantMap& row) {
        row.insert(QStringLiteral("title"), server.country.names.value(QStringLiteral("EN"), server.country.name));
        row.insert(QStringLiteral("isoCode"), server.country.isoName);
    };
    model.setRows(RecordListModel::toRows(list, extra));
}

void buildAfterLoad(benchmark::State& state) {
    const QList<ServerModel> list = servers();
    for (auto _ : state) {
        RecordListModel model(roles);
        ServerFilterModel filtered;
        filtered.setSourceModel(&model);
        rowsOf(list, model);
        benchmark::DoNotOptimize(filtered.rowCount());
    }
}

void filterPerKeystroke(benchmark::State& state) {
    RecordListModel model(roles);
    ServerFilterModel filtered;
    filtered.setSourceModel(&model);
    rowsOf(servers(), model);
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

} // namespace

BENCHMARK(buildAfterLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(filterPerKeystroke)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
