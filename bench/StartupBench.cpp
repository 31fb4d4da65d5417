// Cold start to the first drawn frame, and resident memory at that moment: the host against a minimal
// Qt Quick window, side by side, with the software renderer and with OpenGL. Then a restart of a signed-in
// user: start to the first frame of the signed-in area, against the sandbox backend. Run under an X server.
#include "BenchSupport.h"
#include "XProbe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

struct Program {
    const char* name;
    QString path;
    QString title;
};

struct Sample {
    double milliseconds = 0;
    double residentMegabytes = 0;
    double pageMilliseconds = 0; // the host's page drawn over its first frame, with the memory at that moment
    double pageResidentMegabytes = 0;
};

bool near(unsigned colour, unsigned expected) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((colour >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 8)
            return false;
    return true;
}

struct Mark {
    int x = 2;
    int y = 2;
    unsigned colour = 0x2A2B47; // both windows paint it at their top left once their first frame is up
};

// The host's first frame is the bare background; the page (the splash, or the greeting on a first run) is
// built in the frames after it. It counts as drawn once points around the splash logo's centre stop showing
// the plain background gradient: the logo's ring crosses most of them whatever its turn, and the greeting's
// circles cover them all.
std::optional<double> untilPage(XProbe& probe, XID window, int height, const QElapsedTimer& clock) {
    const auto background = [height](int y) {
        const double t = double(y) / std::max(1, height - 1);
        unsigned colour = 0;
        for (int shift : {16, 8, 0}) {
            const double top = (0x2A2B47 >> shift) & 0xFF, bottom = (0x05050B >> shift) & 0xFF;
            colour |= unsigned(std::lround(top + (bottom - top) * t)) << shift;
        }
        return colour;
    };
    std::vector<QPoint> points;
    for (int degrees = 0; degrees < 360; degrees += 30) {
        const double radians = degrees * M_PI / 180;
        points.emplace_back(445 + int(std::lround(54 * std::cos(radians))),
                            258 + int(std::lround(54 * std::sin(radians))));
    }
    const qint64 start = clock.elapsed();
    while (clock.elapsed() - start < 5000) {
        int covered = 0;
        for (const auto& point : points) {
            const auto now = probe.pixel(window, point.x(), point.y());
            if (now && !near(*now, background(point.y())))
                ++covered;
        }
        if (covered >= 4)
            return clock.nsecsElapsed() / 1e6;
        QThread::usleep(500);
    }
    return std::nullopt;
}

std::optional<Sample> measure(XProbe& probe, const Program& program, const QProcessEnvironment& environment,
                              Mark mark = {}, bool waitForPage = false) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    process.start(program.path, {});
    if (!process.waitForStarted(5000))
        return std::nullopt;
    std::optional<Sample> sample;
    while (clock.elapsed() < 30000 && process.state() == QProcess::Running) {
        const auto window = probe.findWindow(program.title);
        if (window && window->viewable) {
            const auto colour = probe.pixel(window->id, mark.x, mark.y);
            if (colour && near(*colour, mark.colour)) {
                sample = Sample{clock.nsecsElapsed() / 1e6, residentMegabytes(process.processId())};
                if (waitForPage) {
                    const auto page = untilPage(probe, window->id, window->geometry.height(), clock);
                    if (!page) {
                        std::fprintf(stderr, "%s never drew its page\n", program.name);
                        sample.reset();
                    } else {
                        sample->pageMilliseconds = *page;
                        sample->pageResidentMegabytes = residentMegabytes(process.processId());
                    }
                }
                break;
            }
        }
        QThread::usleep(500);
    }
    process.kill();
    process.waitForFinished(5000);
    return sample;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("VexilVPN")); // the program's data folder
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    XProbe probe;
    if (!probe.isOpen()) {
        std::fprintf(stderr, "no X display: run under xvfb-run\n");
        return 2;
    }
    const Program host{"VexilVPN", QStringLiteral(VEXIL_HOST_PATH), QStringLiteral("VexilVPN")};
    const Program minimal{"minimal", QStringLiteral(VEXIL_MINIMAL_PATH), QStringLiteral("MinimalQuick")};

    QTemporaryDir runtimeDir; // keeps Qt from warning on every start
    std::printf("%-9s %-9s %12s %12s %10s %10s\n", "renderer", "program", "first frame", "ratio", "RSS MB", "RSS diff");
    for (const char* renderer : {"software", "opengl"}) {
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.path());
        if (QByteArray(renderer) == "software")
            environment.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
        else
            environment.remove(QStringLiteral("QT_QUICK_BACKEND"));

        std::vector<double> times[2], memory[2], pageTimes, pageMemory;
        // Alternate the two programs so drift on a shared machine hits both alike.
        for (int run = 0; run < runs; ++run) {
            int index = 0;
            for (const Program* program : {&host, &minimal}) {
                const auto sample = measure(probe, *program, environment, {}, program == &host);
                if (!sample) {
                    std::fprintf(stderr, "%s never drew its first frame\n", program->name);
                    return 1;
                }
                times[index].push_back(sample->milliseconds);
                memory[index].push_back(sample->residentMegabytes);
                if (program == &host) {
                    pageTimes.push_back(sample->pageMilliseconds);
                    pageMemory.push_back(sample->pageResidentMegabytes);
                }
                ++index;
            }
        }
        const double hostTime = median(times[0]), minimalTime = median(times[1]);
        const double hostMemory = median(memory[0]), minimalMemory = median(memory[1]);
        std::printf("%-9s %-9s %9.1f ms %12.2f %10.1f %+10.1f\n", renderer, "VexilVPN", hostTime,
                    hostTime / minimalTime, hostMemory, hostMemory - minimalMemory);
        std::printf("%-9s %-9s %9.1f ms %12s %10.1f %10s\n", renderer, "minimal", minimalTime, "1.00", minimalMemory,
                    "");
        const double pageTime = median(pageTimes), pageRss = median(pageMemory);
        std::printf("%-9s %-9s %9.1f ms %12.2f %10.1f %+10.1f  (its page drawn over that first frame)\n", renderer,
                    "  page", pageTime, pageTime / minimalTime, pageRss, pageRss - minimalMemory);
    }
    std::printf("goals: first frame ratio <= 1.2, RSS diff <= +20 MB (medians of %d runs)\n", runs);

    // A signed-in user starts the program again: the splash, its internet check and its fixed two-second
    // wait, then the signed-in area, whose sidebar paints the panel colour at the window's left edge.
    QTemporaryDir home;
    BenchSandbox sandbox;
    if (!sandbox.start(home.filePath(QStringLiteral("sandbox")))) {
        std::fprintf(stderr, "the sandbox backend did not start\n");
        return 1;
    }
    const QString dataHome = home.filePath(QStringLiteral("data"));
    if (!storeSignIn(dataHome, sandbox.signIn())) {
        std::fprintf(stderr, "could not sign in to the sandbox\n");
        return 1;
    }
    const auto environment = programEnvironment(sandbox, dataHome, runtimeDir.path());
    std::vector<double> times, memory;
    for (int run = 0; run < std::max(1, runs / 3); ++run) {
        const auto sample = measure(probe, host, environment, Mark{20, 2, 0x1A1D34});
        if (!sample) {
            std::fprintf(stderr, "the signed-in area never appeared\n");
            return 1;
        }
        times.push_back(sample->milliseconds);
        memory.push_back(sample->residentMegabytes);
    }
    std::printf("restart, signed in: signed-in area after %.1f ms (of which 2000 ms is the splash's fixed wait), "
                "RSS %.1f MB (median of %d runs)\n",
                median(times), median(memory), int(times.size()));
    return 0;
}
