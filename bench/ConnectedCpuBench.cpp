// CPU of the program while connected. The real program runs on an X server with a system tray, signed in to
// the sandbox backend and connected to its free Germany server (automatic connection at start, so no
// accessibility bus runs: its per-change events would cost the program CPU that users do not pay). Then
// 30 s with the window shown and 30 s with it hidden to the tray through its close box, reading
// /proc/<pid>/stat of the program and of its children (the cores, and any process that ends within the phase),
// and counting the processes started below the program meanwhile (its children and theirs, looked at every
// 10 ms). Prints the CPU per phase as % of one core, the processes started, and the program's resident memory.
//   cmake --preset bench && cmake --build --preset bench --target bench_connected_cpu
//   (runs build/bench/bin/connected_cpu_bench [SECONDS] under xvfb-run; the cores' fixed ports 10808 and
//   10085 must be free)
#include "BenchSupport.h"
#include "ServerData.h"
#include "XProbe.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QThread>
#include <QUrlQuery>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>

namespace {

const QString title = QStringLiteral("VexilVPN");
constexpr quint16 corePorts[] = {10808, 10085};

struct ProcStat {
    QString name;
    qint64 parent = 0;
    qint64 own = 0;    // utime + stime, in clock ticks
    qint64 reaped = 0; // cutime + cstime: children that have ended and been waited for
    qint64 started = 0;
};

std::optional<ProcStat> readStat(qint64 pid) {
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray text = file.readAll();
    // The name may hold spaces and parentheses; the fields after the last ")" are fixed.
    const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
    if (open < 0 || close < open)
        return std::nullopt;
    const QList<QByteArray> fields = text.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return std::nullopt;
    // fields[0] is the state (field 3 of proc(5)), so field N is fields[N - 3].
    return ProcStat{QString::fromUtf8(text.mid(open + 1, close - open - 1)), fields[1].toLongLong(),
                    fields[11].toLongLong() + fields[12].toLongLong(),
                    fields[13].toLongLong() + fields[14].toLongLong(), fields[19].toLongLong()};
}

// A process and everything below it, by id.
QHash<qint64, ProcStat> tree(qint64 root) {
    QHash<qint64, ProcStat> all;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (number)
            if (auto stat = readStat(pid))
                all.insert(pid, *stat);
    }
    QHash<qint64, ProcStat> below;
    if (!all.contains(root))
        return below;
    below.insert(root, all.value(root));
    for (bool grew = true; grew;) {
        grew = false;
        for (auto it = all.cbegin(); it != all.cend(); ++it)
            if (!below.contains(it.key()) && below.contains(it.value().parent)) {
                below.insert(it.key(), it.value());
                grew = true;
            }
    }
    return below;
}

struct Usage {
    double program = 0;           // seconds of CPU
    double queries = 0;           // children that ended within the phase: the statistics queries
    QHash<QString, double> cores; // children that ran through it, by name
    double total() const {
        double sum = program + queries;
        for (double core : cores)
            sum += core;
        return sum;
    }
};

Usage usageBetween(qint64 program, const QHash<qint64, ProcStat>& before, const QHash<qint64, ProcStat>& after) {
    const double tick = double(sysconf(_SC_CLK_TCK));
    Usage usage;
    usage.program = (after.value(program).own - before.value(program).own) / tick;
    usage.queries = (after.value(program).reaped - before.value(program).reaped) / tick;
    for (auto it = after.cbegin(); it != after.cend(); ++it) {
        const auto earlier = before.constFind(it.key());
        if (it.key() == program || earlier == before.cend() || earlier->started != it->started)
            continue;
        usage.cores[it->name] += (it->own + it->reaped - earlier->own - earlier->reaped) / tick;
    }
    return usage;
}

// The ids of a process's children, from every one of its threads.
QList<qint64> childrenOf(qint64 pid) {
    QList<qint64> children;
    for (const QString& task :
         QDir(QStringLiteral("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(QStringLiteral("/proc/%1/task/%2/children").arg(pid).arg(task));
        if (file.open(QIODevice::ReadOnly))
            for (const QByteArray& child : file.readAll().split(' '))
                if (const qint64 id = child.toLongLong(); id > 0)
                    children << id;
    }
    return children;
}

// Waits the phase out, looking every 10 ms for processes below the program (two levels) that were not there
// at its start; returns how many came. A process that lives less than 10 ms can slip through.
int processesStartedWithin(qint64 program, int seconds) {
    QSet<QString> known, started;
    const auto look = [&](bool count) {
        for (qint64 child : childrenOf(program))
            for (qint64 id : QList<qint64>{child} + childrenOf(child))
                if (const auto stat = readStat(id)) {
                    const QString key = QStringLiteral("%1/%2").arg(id).arg(stat->started);
                    if (count && !known.contains(key))
                        started.insert(key);
                    known.insert(key);
                }
    };
    look(false);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < seconds * 1000LL) {
        QThread::msleep(10);
        look(true);
    }
    return int(started.size());
}

bool portsFree() {
    for (quint16 port : corePorts) {
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, port))
            return false;
    }
    return true;
}

bool waitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(100);
    }
    return true;
}

// The program's main window: the largest window with its title (the tray icon's window carries it too).
class Windows {
public:
    Windows()
        : m_display(XOpenDisplay(nullptr)) {}
    ~Windows() {
        if (m_display)
            XCloseDisplay(m_display);
    }
    std::optional<XID> main() {
        XSync(m_display, False);
        std::optional<XID> best;
        int bestArea = 0;
        search(DefaultRootWindow(m_display), best, bestArea);
        return best;
    }
    bool viewable(XID window) {
        XWindowAttributes attributes;
        return XGetWindowAttributes(m_display, window, &attributes) && attributes.map_state == IsViewable;
    }

private:
    void search(XID window, std::optional<XID>& best, int& bestArea) {
        char* name = nullptr;
        if (XFetchName(m_display, window, &name) && name) {
            XWindowAttributes attributes;
            if (QString::fromUtf8(name) == title && XGetWindowAttributes(m_display, window, &attributes) &&
                attributes.width * attributes.height > bestArea) {
                best = window;
                bestArea = attributes.width * attributes.height;
            }
            XFree(name);
        }
        ::Window root, parent, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count))
            return;
        for (unsigned i = 0; i < count; ++i)
            search(children[i], best, bestArea);
        if (children)
            XFree(children);
    }

    Display* m_display;
};

// The sandbox's free server in Germany, in the program's stored form.
QString germany(const BenchSandbox& sandbox, const QString& token) {
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("where"), QStringLiteral(R"({"active":true,"for_free_use":true})"));
    query.addQueryItem(QStringLiteral("embedded"), QStringLiteral(R"({"_country":1})"));
    try {
        const auto page = RecordJson::parse(sandbox.get(QStringLiteral("/network_node?") + query.toString(), token));
        for (const auto& item : page.at("_items")) {
            const ServerModel server = ServerDataMapper::toModel(record::fromJson<ServerData>(item));
            if (server.country.isoName == QLatin1String("DE"))
                return server.toStoredText();
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "the server list cannot be read: %s\n", error.what());
    }
    return {};
}

// Ends the cores first, so the program sees its tunnel go down and forgets them, then the program.
void endAll(QProcess& program) {
    const auto running = tree(program.processId());
    for (auto it = running.cbegin(); it != running.cend(); ++it)
        if (it.key() != program.processId())
            ::kill(pid_t(it.key()), SIGTERM);
    QThread::msleep(1000);
    program.terminate();
    if (!program.waitForFinished(10000)) {
        program.kill();
        program.waitForFinished(5000);
    }
    for (auto it = running.cbegin(); it != running.cend(); ++it)
        if (const auto now = readStat(it.key()); now && now->started == it->started)
            ::kill(pid_t(it.key()), SIGKILL);
}

void print(const char* phase, int seconds, const Usage& usage, int started, double rssBefore, double rssAfter) {
    const auto percent = [seconds](double cpu) { return 100.0 * cpu / seconds; };
    std::printf("%s, %d s:\n", phase, seconds);
    std::printf("  program                      %6.2f %%\n", percent(usage.program));
    for (auto it = usage.cores.cbegin(); it != usage.cores.cend(); ++it)
        std::printf("  core %-23s %6.2f %%\n", qPrintable(it.key()), percent(it.value()));
    std::printf("  statistics queries (ended)   %6.2f %%\n", percent(usage.queries));
    std::printf("  all                          %6.2f %%   (of one core)\n", percent(usage.total()));
    std::printf("  processes started            %6d\n", started);
    std::printf("  program VmRSS                %6.1f MB -> %.1f MB\n", rssBefore, rssAfter);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VexilVPN")); // the program's data folder
    const int seconds = argc > 1 ? std::max(5, atoi(argv[1])) : 30;
    XProbe probe;
    Windows windows;
    if (!probe.isOpen()) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 2;
    }
    if (!portsFree()) {
        std::fprintf(stderr, "ports 10808 and 10085 are taken: another program's cores hold them\n");
        return 2;
    }
    QProcess tray;
    tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom")});
    if (!tray.waitForStarted(5000) || !waitFor([&] { return probe.hasSystemTray(); }, 10000)) {
        std::fprintf(stderr, "no system tray: trayer is missing or did not start\n");
        return 2;
    }

    QTemporaryDir home, runtimeDir;
    BenchSandbox sandbox;
    if (!sandbox.start(home.filePath(QStringLiteral("sandbox")))) {
        std::fprintf(stderr, "the sandbox backend did not start\n");
        return 1;
    }
    const QString token = sandbox.signIn();
    const QString server = germany(sandbox, token);
    const QString dataHome = home.filePath(QStringLiteral("data"));
    if (server.isEmpty() || !storeSignIn(dataHome, token, server)) {
        std::fprintf(stderr, "could not sign in to the sandbox and choose its Germany server\n");
        return 1;
    }

    QProcess program;
    program.setProcessEnvironment(programEnvironment(sandbox, dataHome, runtimeDir.path()));
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.setStandardOutputFile(home.filePath(QStringLiteral("program.log")));
    program.start(QStringLiteral(VEXIL_HOST_PATH), {});
    if (!program.waitForStarted(10000)) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    const qint64 pid = program.processId();
    const auto fail = [&](const char* what) {
        QStringList processes;
        for (const auto& process : tree(pid))
            processes << process.name;
        std::fprintf(stderr, "%s (running: %s); the program said:\n", what,
                     qPrintable(processes.join(QStringLiteral(", "))));
        endAll(program);
        tray.terminate();
        tray.waitForFinished(5000);
        QFile log(home.filePath(QStringLiteral("program.log")));
        if (log.open(QIODevice::ReadOnly))
            std::fprintf(stderr, "%s\n", log.readAll().right(4000).constData());
        return 1;
    };
    const auto coresUp = [&] {
        QSet<QString> names;
        for (const auto& process : tree(pid))
            names << process.name;
        return names.contains(QStringLiteral("xray")) && names.contains(QStringLiteral("sing-box")) && !portsFree();
    };
    std::optional<XID> window;
    if (!waitFor([&] { return (window = windows.main()) && windows.viewable(*window); }, 30000))
        return fail("the window never appeared");
    if (!waitFor(coresUp, 60000))
        return fail("the program did not connect");
    QThread::sleep(5); // the connected screen settles

    auto before = tree(pid);
    double rssBefore = residentMegabytes(pid);
    int started = processesStartedWithin(pid, seconds);
    auto after = tree(pid);
    double rssAfter = residentMegabytes(pid);
    if (!windows.viewable(*window) || !coresUp())
        return fail("the window or the connection went away while shown");
    print("connected, window shown", seconds, usageBetween(pid, before, after), started, rssBefore, rssAfter);

    probe.sendCloseRequest(*window);
    if (!waitFor([&] { return !windows.viewable(*window); }, 10000))
        return fail("the close box did not hide the window");
    QThread::sleep(2);
    before = tree(pid);
    rssBefore = residentMegabytes(pid);
    started = processesStartedWithin(pid, seconds);
    after = tree(pid);
    rssAfter = residentMegabytes(pid);
    if (program.state() != QProcess::Running || !coresUp())
        return fail("the connection went away while hidden");
    print("connected, window hidden to the tray", seconds, usageBetween(pid, before, after), started, rssBefore,
          rssAfter);

    endAll(program);
    tray.terminate();
    tray.waitForFinished(5000);
    return 0;
}
