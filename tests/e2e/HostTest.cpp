/*
 * Starts the real desktop program as a child process and judges it from outside, by its X window,
 * exit code, console output and the files it writes. A test prepares an environment with its own
 * home folder, starts the host with it, waits for the window through the X probe and only then
 * acts on it. The second half builds on the same fixture and runs further starts against the same
 * home folder, which makes them starts by the same user. Processes are killed in the teardown,
 * since closing the window does not end the program.
 */
#include "XProbe.h"

#include "AsyncTest.h"
#include "CoreProcessControl.h"
#include "CoreProcessRecord.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#ifndef Q_OS_WIN
#include <csignal>
#endif

namespace {

// Windows are looked up by this title alone, without regard to the process that owns them. A copy
// left over from an earlier run would be taken for the one under test.
const QString title = QStringLiteral("VexilVPN");

#ifdef VEXIL_FLAVOR_PRODUCTION
// A constant rather than conditional code around the tests, so the tests of both flavours compile
// in every build and those that do not apply skip themselves at run time.
constexpr bool developFlavour = false;
#else
constexpr bool developFlavour = true;
#endif

// Compares the lowest three bytes one by one and allows each to differ by 12, so small rendering
// differences do not matter. For an expected 0x2A, which is 42, the values 30 to 54 pass. Anything
// above the 24 colour bits is ignored, and a pixel that could not be read does not match.
bool near(std::optional<unsigned> colour, unsigned expected) {
    if (!colour)
        return false;
    for (int shift : {0, 8, 16})
        if (std::abs(int((*colour >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 12)
            return false;
    return true;
}

// Every run gets its own per-user folders, so runs neither see nor change the user's real preferences.
QProcessEnvironment hostEnvironment(const QString& home) {
    // Starts from the real environment so that the display and library paths carry over.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    // The probe speaks X11, so the window must not open on another platform such as Wayland.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    // Makes Mesa draw in software, so the tests do not depend on a graphics card or its driver.
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    // These two are removed because a value left in the developer's shell would change the window
    // size or make the start fail. Tests that want them insert them after this call.
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    environment.remove(QStringLiteral("VEXIL_STARTUP_FAULT"));
    return environment;
}

class HostTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the probe
    // without checking it again.
    void SetUp() override { ASSERT_TRUE(probe.isOpen()) << "no X display; run under tests/e2e/desktop-session.sh"; }
    // Kills rather than asks, as the program stays alive when its window is closed. Waiting for
    // the end matters too: a window still on the display could be found by the next test.
    void TearDown() override {
        for (auto* process : {&host, &tray}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    // The environment has to be set before start() to have an effect. A failed ASSERT here leaves
    // just this helper, not the test, so callers go on to check the window or the exit code
    // themselves.
    void startHost(const QProcessEnvironment& environment, const QString& program = VEXIL_HOST_PATH) {
        host.setProcessEnvironment(environment);
        host.start(program, {});
        ASSERT_TRUE(host.waitForStarted(5000)) << host.errorString().toStdString();
    }

    // A window can exist for a while before it is shown, so finding it is not enough. The lookup
    // is repeated for up to 30 seconds, and a window that exists but stays hidden gives an empty
    // result, just like none at all.
    std::optional<XProbe::Window> waitForViewableWindow() {
        std::optional<XProbe::Window> window;
        waitUntil(
            [&] {
                window = probe.findWindow(title);
                return window && window->viewable;
            },
            std::chrono::seconds(30));
        return window && window->viewable ? window : std::nullopt;
    }

    bool hostRunning() { return host.state() == QProcess::Running; }

    // Runs the host to its end, watching whether its window ever becomes visible.
    bool runToEndWatchingForWindow() {
        bool sawWindow = false;
        waitUntil(
            [&] {
                const auto window = probe.findWindow(title);
                // Once true it stays true, so a window that appeared briefly and was gone before
                // the process ended still counts.
                sawWindow = sawWindow || (window && window->viewable);
                return host.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(30));
        return sawWindow;
    }

    // Declared before the processes and so destroyed after them: the folder is removed when no
    // child uses it any more. Each test gets a new one and with it a first start without
    // preferences.
    QTemporaryDir home;
    XProbe probe;
    QProcess host;
    QProcess tray;
};

TEST_F(HostTest, WindowAppearsWithTitleAndGeometryScaledByTheMonitor) {
    struct Case {
        const char* scale;
        QRect expected;
    };
    // X reports geometry in real pixels, so the whole rectangle grows with the scale: at 1.5 the
    // position 10 becomes 15, the width 890 becomes 1335 and the height 666 becomes 999.
    for (const Case& c : {Case{"1", QRect(10, 10, 890, 666)}, Case{"1.5", QRect(15, 15, 1335, 999)}}) {
        SCOPED_TRACE(c.scale);
        auto environment = hostEnvironment(home.path());
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(c.scale));
        startHost(environment);
        const auto window = waitForViewableWindow();
        ASSERT_TRUE(window.has_value()) << host.readAllStandardError().toStdString();
        EXPECT_EQ(window->title, title);
        EXPECT_EQ(window->geometry, c.expected);
        // Shown only once something was drawn: the window holds our background gradient, top to bottom.
        const int x = window->geometry.width() / 2;
        // Samples the middle column one pixel in from the top and bottom edges. At scale 1 these
        // are the points (445, 1) and (445, 664). It polls, as the pixels may not be readable at
        // the first attempt.
        EXPECT_TRUE(waitUntil([&] {
            return near(probe.pixel(window->id, x, 1), 0x2A2B47) &&
                   near(probe.pixel(window->id, x, window->geometry.height() - 2), 0x05050B);
        }));
        // The same QProcess starts the next case and cannot do so while it still runs. The old
        // window also has to be gone before the next search by title.
        host.kill();
        host.waitForFinished(5000);
    }
}

TEST_F(HostTest, CloseBoxLeavesTheProcessRunning) {
    startHost(hostEnvironment(home.path()));
    auto window = waitForViewableWindow();
    ASSERT_TRUE(window.has_value());
    // No tray on this display: the window is minimised rather than hidden, and the process stays.
    ASSERT_FALSE(probe.hasSystemTray());
    probe.sendCloseRequest(window->id);
#ifndef QT_NO_DEBUG
    // Debug builds say on the console when the close box has been handled; release builds cannot tell.
    QByteArray console;
    EXPECT_TRUE(waitUntil([&] {
        // Each read empties the pipe, so the pieces are collected. Otherwise a line that arrives
        // in two parts, or between two polls, would be missed.
        console += host.readAllStandardError();
        return console.contains("[Window] minimised: there is no tray to hide it in");
    })) << console.toStdString();
#endif
    EXPECT_TRUE(hostRunning());
    // Only the window's existence is checked, not whether it is viewable, because a minimised
    // window need not be.
    EXPECT_TRUE(probe.findWindow(title).has_value());
}

TEST_F(HostTest, CloseBoxHidesTheWindowWhenThereIsATray) {
    tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom")});
    ASSERT_TRUE(tray.waitForStarted(5000)) << "trayer is not installed";
    // The tray has to be registered before the host starts, so that the program finds it. A
    // started process alone does not mean that it has taken over the tray yet.
    ASSERT_TRUE(waitUntil([&] { return probe.hasSystemTray(); }));

    startHost(hostEnvironment(home.path()));
    auto window = waitForViewableWindow();
    ASSERT_TRUE(window.has_value());
    probe.sendCloseRequest(window->id);
    EXPECT_TRUE(waitUntil([&] {
        const auto current = probe.findWindow(title);
        // The window must still exist and merely not be viewable. A destroyed window would give an
        // empty result and keep this waiting until it fails.
        return current && !current->viewable;
    }));
    EXPECT_TRUE(hostRunning());
}

TEST_F(HostTest, MissingApplicationExitsWithOneAndNoWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Copying the executable alone into an empty folder separates it from the files it loads at
    // start, so the start has to fail in an orderly way.
    const QString lonelyHost = folder.filePath(QStringLiteral("VexilVPN"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_HOST_PATH), lonelyHost));
    startHost(hostEnvironment(home.path()), lonelyHost);
    EXPECT_FALSE(runToEndWatchingForWindow());
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(host.readAllStandardError().contains("cannot load the application"));
}

TEST_F(HostTest, WindowThatCannotBeCreatedExitsWithOne) {
    auto environment = hostEnvironment(home.path());
    // This changes the display for the child alone; the probe stays connected to the real one.
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97531")); // no such X server
    startHost(environment);
    ASSERT_TRUE(host.waitForFinished(30000));
    // An abort or crash would be reported as CrashExit, and the exit code below would then mean
    // nothing. The program must end by itself.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
}

TEST_F(HostTest, FirstRunTakesTheSystemLanguageAndKeepsTheChoice) {
    // This path lies under XDG_DATA_HOME as hostEnvironment sets it, so it is the file the started
    // program writes.
    const QString preferences = home.filePath(QStringLiteral("data/VexilVPN/preferences.json"));
    // Russian is kept as RU, while German ends up as EN, the fallback.
    for (const auto& [system, stored] : {std::pair{"ru_RU.UTF-8", "RU"}, std::pair{"de_DE.UTF-8", "EN"}}) {
        SCOPED_TRACE(system);
        // Without this the second case would find the choice of the first and would no longer be a
        // first run. In the first case there is nothing to remove, which does no harm.
        QFile::remove(preferences);
        auto environment = hostEnvironment(home.path());
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(system));
        // LC_ALL takes precedence over LANG, and LANGUAGE can override it for translations. Either
        // one, inherited from the developer's shell, would hide the value set above.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LANGUAGE"));
        startHost(environment);
        ASSERT_TRUE(waitForViewableWindow().has_value());
        // The file is opened anew on each poll, since it may not exist yet when the window
        // appears.
        EXPECT_TRUE(waitUntil([&] {
            QFile file(preferences);
            return file.open(QIODevice::ReadOnly) &&
                   file.readAll().contains(QByteArray("\"VexilVPNLocalization\": \"") + stored + '"');
        }));
        host.kill();
        host.waitForFinished();
    }
}

TEST_F(HostTest, FailingStartUpExitsWithOneAndNoWindow) {
    if (!developFlavour)
        GTEST_SKIP() << "the start-up fault switch exists in the develop flavour only";
    // The fault is placed at three different points of the start-up, and each has to end in the
    // same way: no window, exit code 1 and a message on the console.
    for (const char* step : {"window service", "app initializer", "root"}) {
        SCOPED_TRACE(step);
        auto environment = hostEnvironment(home.path());
        environment.insert(QStringLiteral("VEXIL_STARTUP_FAULT"), QString::fromLatin1(step));
        startHost(environment);
        EXPECT_FALSE(runToEndWatchingForWindow());
        EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(host.exitCode(), 1);
        EXPECT_TRUE(host.readAllStandardError().contains("start-up failed")) << step;
    }
}

TEST_F(HostTest, AProductionBuildTakesNoDevelopSwitch) {
    if (developFlavour)
        GTEST_SKIP() << "checks what a production build ignores";
    QTemporaryDir shots;
    ASSERT_TRUE(shots.isValid());
    auto environment = hostEnvironment(home.path());
    // Inserted after hostEnvironment(), which removes this variable. In a develop build this value
    // ends the start with 1, as the test above shows; here the window has to appear regardless.
    environment.insert(QStringLiteral("VEXIL_STARTUP_FAULT"), QStringLiteral("root"));
    environment.insert(QStringLiteral("VEXIL_SCREENSHOT_DIR"), shots.path());
    host.setProcessEnvironment(environment);
    host.start(QStringLiteral(VEXIL_HOST_PATH), {QStringLiteral("--gallery")});
    ASSERT_TRUE(host.waitForStarted(5000));
    const auto window = waitForViewableWindow();
    ASSERT_TRUE(window.has_value()) << host.readAllStandardError().toStdString();
    // The screen recorder saves a screen 1.2 s after it settles; give it ample time to show it is not there.
    waitUntil([&] { return !hostRunning(); }, std::chrono::seconds(4));
    EXPECT_TRUE(hostRunning()) << host.readAllStandardError().toStdString();
    // An empty folder shows that the screenshot variable had no effect either.
    EXPECT_TRUE(QDir(shots.path()).isEmpty());
}

} // namespace

namespace {

// What must be seen: the gallery drawn by the real program on an X server with OpenGL, in both languages.
TEST_F(HostTest, TheGalleryRendersEveryControlAndTheDialogsInBothLanguages) {
    if (!developFlavour)
        GTEST_SKIP() << "the component gallery exists in develop builds only";
    QTemporaryDir shots;
    ASSERT_TRUE(shots.isValid());
    host.setProcessEnvironment(hostEnvironment(home.path()));
    host.start(QStringLiteral(VEXIL_HOST_PATH),
               {QStringLiteral("--gallery"), QStringLiteral("--screenshots=") + shots.path()});
    ASSERT_TRUE(host.waitForStarted(5000));
    // Nobody closes the gallery: with --screenshots the program ends by itself once it is through.
    // The long limit leaves time for software rendering.
    ASSERT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }, std::chrono::seconds(90)));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();

    // A missing or unreadable file gives a null image, so the isNull checks below also prove that
    // the file was written.
    const auto shot = [&](const char* name) { return QImage(shots.filePath(QString::fromLatin1(name) + ".png")); };
    for (const char* language : {"en", "ru"}) {
        const QImage gallery = shot(QByteArray("gallery-") + language);
        ASSERT_FALSE(gallery.isNull()) << language;
        EXPECT_EQ(gallery.width(), 890);
        EXPECT_GT(gallery.height(), 666) << "the whole sheet, not just the window";
        // Comparing names compares plain #rrggbb text, so the alpha value and the way QColor
        // stores its parts have no influence.
        EXPECT_EQ(gallery.pixelColor(2, 2).name(), QColor(0x2A, 0x2B, 0x47).name())
            << "the background gradient starts at the top";

        // The alert sits centred over a dimmed window, on its dark panel.
        const QImage dialog = shot(QByteArray("error-dialog-") + language);
        ASSERT_FALSE(dialog.isNull());
        // The panel is sampled 180 pixels to the left of the centre, at half the height.
        const QPoint centre(dialog.width() / 2, dialog.height() / 2);
        EXPECT_EQ(dialog.pixelColor(centre.x() - 180, centre.y()).name(), QColor(0x14, 0x16, 0x24).name()) << language;
        // The same corner has the colour 0x2A2B47 in the plain gallery. It must be darker here,
        // but by how much is left open.
        EXPECT_LT(dialog.pixelColor(2, 2).lightness(), QColor(0x2A, 0x2B, 0x47).lightness())
            << "dimmed behind the dialog";
        EXPECT_FALSE(shot(QByteArray("no-internet-dialog-") + language).isNull());
    }
    EXPECT_NE(shot("gallery-en"), shot("gallery-ru")) << "the texts changed with the language";
    EXPECT_NE(shot("no-internet-dialog-en"), shot("no-internet-dialog-ru"));
}

} // namespace

namespace {

// One copy per user: a later start with the same profile hands over to the running copy and ends.
class SingleCopyTest : public HostTest {
protected:
    // The base class knows nothing of these two processes, so they are ended here first. The call
    // to its TearDown at the end is still needed, or the host and the tray would live on.
    void TearDown() override {
        for (QProcess* process : {&second, &fakeCore}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
        HostTest::TearDown();
    }

    QString dataFile(const char* name) const {
        return home.filePath(QStringLiteral("data/VexilVPN/") + QString::fromLatin1(name));
    }

    // Starts another copy with the same profile and runs it to its end; true when it handed over.
    void expectHandOver(const QProcessEnvironment& environment, const QString& program = VEXIL_HOST_PATH) {
        // Needs a host that is already running. Exit code 0 alone would not prove a hand-over, so
        // the console message and the survival of the first copy are checked as well.
        second.setProcessEnvironment(environment);
        second.start(program, {});
        ASSERT_TRUE(second.waitForStarted(5000)) << second.errorString().toStdString();
        ASSERT_TRUE(second.waitForFinished(30000)) << "the second copy is still running";
        const QByteArray console = second.readAllStandardError();
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << console.toStdString();
        EXPECT_TRUE(console.contains("already running for this user")) << console.toStdString();
        EXPECT_TRUE(hostRunning()) << "the running copy ended";
    }

    // Holds the time of the last change next to the content, so a file that was rewritten with the
    // same bytes still counts as touched.
    struct Snapshot {
        QByteArray bytes;
        QDateTime modified;
        bool operator==(const Snapshot&) const = default;
    };
    // A missing file gives empty bytes and an invalid time, and two such snapshots would be equal.
    // Callers make sure that the file exists before they take the first one.
    static Snapshot snapshot(const QString& path) {
        QFile file(path);
        return {file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), QFileInfo(path).lastModified()};
    }

    QProcess second;
    QProcess fakeCore;
};

TEST_F(SingleCopyTest, ASecondStartTouchesNeitherThePreferencesNorTheCoresOfTheRunningCopy) {
    // A program folder of its own, so the record of running cores is this test's alone, and an "xray" there
    // that is only a sleeping process.
    QTemporaryDir programFolder;
    ASSERT_TRUE(programFolder.isValid());
    const QDir folder(programFolder.path());
    const QString program = folder.filePath(QStringLiteral("VexilVPN"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_HOST_PATH), program));
    // The copied program looks for its files in its own folder and does not start without them, so
    // the real data folder is linked in beside it.
    ASSERT_TRUE(QFile::link(QFileInfo(QStringLiteral(VEXIL_HOST_PATH)).dir().filePath(QStringLiteral("data")),
                            folder.filePath(QStringLiteral("data"))));
    const QString xray = folder.filePath(QStringLiteral("xray"));
    // The copy of "sleep" makes the process run from a path that ends in "xray", the same path
    // that goes into the record, without any real core being started.
    ASSERT_TRUE(QFile::copy(QStandardPaths::findExecutable(QStringLiteral("sleep")), xray));
    const QString record = folder.filePath(QStringLiteral("running-cores.json"));
    const auto startXrayAndRecordIt = [&] {
        // The process has to run first, because the record holds its process id. The file is
        // closed when the lambda returns, so the record is complete on disk before the host can
        // read it.
        fakeCore.start(xray, {QStringLiteral("300")});
        ASSERT_TRUE(fakeCore.waitForStarted(5000));
        QFile file(record);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(CoreProcessRecord::serialize(
            {{QStringLiteral("xray"), fakeCore.processId(), QDir::toNativeSeparators(xray)}}));
    };
    const auto environment = hostEnvironment(home.path());

    // The program reads this record: a start ends the recorded Xray core that has no tunnel core beside it.
    startXrayAndRecordIt();
    startHost(environment, program);
    ASSERT_TRUE(waitForViewableWindow().has_value()) << host.readAllStandardError().toStdString();
    // This is the control for the rest of the test: it proves that a start does act on the record.
    // Without it, the survival of the core further down would show nothing.
    ASSERT_TRUE(waitUntil([&] { return fakeCore.state() == QProcess::NotRunning; }, std::chrono::seconds(30)))
        << "the first start left a recorded core alone";

    // Now the running copy is in the middle of a connect: its Xray core runs, the tunnel core is yet to come.
    startXrayAndRecordIt();
    // The first start writes its preferences some time after the window appears. A snapshot taken
    // earlier would differ later because of the running copy itself, not because of the second
    // start.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(dataFile("preferences.json")); }));
    const Snapshot preferences = snapshot(dataFile("preferences.json"));
    const Snapshot cores = snapshot(record);

    expectHandOver(environment, program);
    // Asks for the process id together with the path, so another program that happened to get the
    // same id would not pass for the core.
    EXPECT_TRUE(coreprocess::isRunningExecutable(fakeCore.processId(), xray.toStdString()))
        << "the second start ended the running copy's Xray core";
    EXPECT_TRUE(snapshot(record) == cores) << "the record of running cores changed";
    EXPECT_TRUE(snapshot(dataFile("preferences.json")) == preferences) << "the preference file changed";
}

TEST_F(SingleCopyTest, TheWindowHiddenToTheTrayIsShownForASecondStart) {
    tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom")});
    ASSERT_TRUE(tray.waitForStarted(5000)) << "trayer is not installed";
    ASSERT_TRUE(waitUntil([&] { return probe.hasSystemTray(); }));
    const auto environment = hostEnvironment(home.path());
    startHost(environment);
    const auto window = waitForViewableWindow();
    ASSERT_TRUE(window.has_value());
    probe.sendCloseRequest(window->id);
    ASSERT_TRUE(waitUntil([&] {
        const auto current = probe.findWindow(title);
        return current && !current->viewable;
    })) << "the close box did not hide the window";

    expectHandOver(environment);
    // The second start has already ended by now, so the window that becomes viewable again belongs
    // to the first copy.
    EXPECT_TRUE(waitForViewableWindow().has_value()) << "the running copy's window stays hidden";
}

TEST_F(SingleCopyTest, TheLockOfAKilledCopyDoesNotStopTheNextStart) {
    const auto environment = hostEnvironment(home.path());
    startHost(environment);
    ASSERT_TRUE(waitForViewableWindow().has_value());
    host.kill(); // SIGKILL: nothing is tidied up
    ASSERT_TRUE(host.waitForFinished(5000));
    // The file has to be there for the test to mean anything: the next start must find out that
    // its owner is dead and not stop at the mere presence of the file.
    ASSERT_TRUE(QFile::exists(dataFile("instance.lock"))) << "a killed copy leaves its lock file";

    startHost(environment);
    ASSERT_TRUE(waitForViewableWindow().has_value()) << host.readAllStandardError().toStdString();
    EXPECT_TRUE(hostRunning());
    expectHandOver(environment); // and the new copy holds the lock for real
}

TEST_F(SingleCopyTest, AStuckCopyIsNoHandOverAndOneThatEndsMeanwhileIsReplaced) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "stops the running copy with POSIX signals";
#else
    const auto environment = hostEnvironment(home.path());
    startHost(environment);
    ASSERT_TRUE(waitForViewableWindow().has_value()) << host.readAllStandardError().toStdString();
    // Stopped, the running copy still gets the connection and the request from the system, and answers nothing.
    ASSERT_EQ(::kill(pid_t(host.processId()), SIGSTOP), 0);

    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VEXIL_HOST_PATH), {});
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(second.waitForFinished(30000)) << "a start beside a stuck copy still runs";
    const QByteArray console = second.readAllStandardError();
    // A start that reaches nobody must not report success. Exit code 0 is kept for a real
    // hand-over.
    EXPECT_EQ(second.exitCode(), 1) << "it ended as if a window had been shown: " << console.toStdString();
    EXPECT_TRUE(console.contains("does not answer")) << console.toStdString();

    // The stuck copy goes away while the next start waits for its answer: that start becomes the running copy.
    second.start(QStringLiteral(VEXIL_HOST_PATH), {});
    ASSERT_TRUE(second.waitForStarted(5000));
    // The result is ignored on purpose. This gives the new start up to two seconds to reach the
    // point where it waits for the stopped copy, before that copy is killed.
    waitUntil([&] { return second.state() == QProcess::NotRunning; }, std::chrono::seconds(2));
    // SIGKILL also ends a stopped process, so the host need not be continued first.
    host.kill();
    ASSERT_TRUE(host.waitForFinished(5000));
    ASSERT_TRUE(waitForViewableWindow().has_value())
        << "no copy runs after the stuck one ended: " << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.state(), QProcess::Running) << second.readAllStandardError().toStdString();
#endif
}

// Tests tell the running copy of a wake from sleep or a network change by a second start with a switch; only a
// develop build has the switch, a production build starts as if it were not there.
TEST_F(SingleCopyTest, ASecondStartWithASystemEventTellsTheRunningCopyInADevelopBuildOnly) {
    const auto environment = hostEnvironment(home.path());
    // Runs one telling start to its end and returns its exit code with its console output. The
    // checks below expect 0 when a copy was told, 1 when none runs and 2 for an unknown event.
    const auto tell = [&](const char* event) {
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(VEXIL_HOST_PATH), {QStringLiteral("--system-event=") + QLatin1String(event)});
        EXPECT_TRUE(second.waitForFinished(30000)) << "the telling start still runs";
        return std::pair(second.exitCode(), second.readAllStandardError());
    };
    if (developFlavour) {
        EXPECT_EQ(tell("resumed").first, 1) << "no copy runs to be told";
        // This start must end after the failed attempt and not carry on as a normal one, which
        // would have created the preferences in the still empty home folder.
        EXPECT_FALSE(QFile::exists(dataFile("preferences.json"))) << "the telling start went on to start";
    }
    startHost(environment);
    ASSERT_TRUE(waitForViewableWindow().has_value()) << host.readAllStandardError().toStdString();
    QByteArray console;
    const auto heard = [&](const char* line) {
        return waitUntil([&] {
            // Collects both output channels of the running copy over all calls. Nothing is cleared
            // between the events, which works because each event is awaited with a different line.
            console += host.readAllStandardError() + host.readAllStandardOutput();
            return console.contains(line);
        });
    };
    if (!developFlavour) {
        const auto [code, output] = tell("resumed");
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(output.contains("already running for this user")) << "a plain second start";
        return;
    }
    for (const auto& [event, line] : {std::pair("resumed", "system: resumed from sleep"),
                                      std::pair("network-changed", "system: network changed")}) {
        SCOPED_TRACE(event);
        const auto [code, output] = tell(event);
        EXPECT_EQ(code, 0) << output.toStdString();
        EXPECT_TRUE(output.contains("the running copy was told")) << output.toStdString();
        EXPECT_TRUE(heard(line)) << console.toStdString();
    }
    // An unknown event is refused with its own exit code and a hint on usage, and the running copy
    // carries on.
    const auto [code, output] = tell("sleepy");
    EXPECT_EQ(code, 2);
    EXPECT_TRUE(output.contains("--system-event takes")) << output.toStdString();
    EXPECT_TRUE(hostRunning());
}

TEST_F(SingleCopyTest, TwoStartsAtOnceLeaveOneCopy) {
    const auto environment = hostEnvironment(home.path());
    second.setProcessEnvironment(environment);
    // Waits for the process alone and not for its window, so the second start follows while the
    // first is still starting and the two compete for the lock.
    startHost(environment);
    second.start(QStringLiteral(VEXIL_HOST_PATH), {});
    ASSERT_TRUE(second.waitForStarted(5000));
    ASSERT_TRUE(
        waitUntil([&] { return host.state() == QProcess::NotRunning || second.state() == QProcess::NotRunning; },
                  std::chrono::seconds(30)));
    // Either copy may win, so the roles are given out by what is still running. If both have
    // ended, "stayed" is the second one and the check of its state fails.
    QProcess& stayed = hostRunning() ? host : second;
    QProcess& ended = hostRunning() ? second : host;
    // Whichever lost: it ends with 0 and leaves the other one running, its window shown.
    EXPECT_EQ(ended.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ended.exitCode(), 0) << ended.readAllStandardError().toStdString();
    EXPECT_EQ(stayed.state(), QProcess::Running) << "both copies ended";
    EXPECT_TRUE(waitForViewableWindow().has_value());
}

} // namespace
