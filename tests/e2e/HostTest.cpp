/*
 * Starts the built program as a separate process and judges it from outside: by its X window and
 * pixels, exit code, console output and the files it leaves. A test prepares an environment with
 * hostEnvironment(), passes it to startHost() and then either waits for a viewable window or
 * watches the process to its end. The window is found by its title through XProbe, which needs an
 * X display. TearDown() kills whatever a test leaves running. The gallery test works differently:
 * the program saves screenshots and exits, and the images are examined.
 */
#include "XProbe.h"

#include "AsyncTest.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString title = QStringLiteral("VexilVPN");

// Compares red, green and blue separately and allows each to be off by 12: for 0x2A2B47 the lowest
// byte, 71, passes from 59 to 83. An absent colour counts as no match, so a polling caller simply
// tries again.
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
    // Starts from the caller's environment because the host needs inherited values such as
    // DISPLAY. Tests add their own values afterwards, so the two removals below clear what the
    // caller had without undoing a test's choice.
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    // XProbe sees X windows, so the host must use X11 even where the desktop session would make Qt
    // pick another platform.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("LIBGL_ALWAYS_SOFTWARE"), QStringLiteral("1"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    environment.remove(QStringLiteral("VEXIL_STARTUP_FAULT"));
    return environment;
}

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(probe.isOpen()) << "no X display; run under xvfb-run"; }
    // Runs after failed assertions too. The processes are killed and not asked to close, since the
    // close box leaves the host running.
    void TearDown() override {
        for (auto* process : {&host, &tray}) {
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(5000);
            }
        }
    }

    void startHost(const QProcessEnvironment& environment, const QString& program = VEXIL_HOST_PATH) {
        host.setProcessEnvironment(environment);
        host.start(program, {});
        ASSERT_TRUE(host.waitForStarted(5000)) << host.errorString().toStdString();
    }

    // The window can exist before it is shown, so finding it is not enough. The result is tested
    // again after the wait because a timeout may leave a window that was found but is not
    // viewable.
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
                // Once set, the flag stays set, so a window that appears and disappears before the
                // exit still counts.
                sawWindow = sawWindow || (window && window->viewable);
                return host.state() == QProcess::NotRunning;
            },
            std::chrono::seconds(30));
        return sawWindow;
    }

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
    // The second row is the first times 1.5: 10 becomes 15, 890 becomes 1335 and 666 becomes 999.
    // Position and size both scale.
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
        EXPECT_TRUE(waitUntil([&] {
            return near(probe.pixel(window->id, x, 1), 0x2A2B47) &&
                   near(probe.pixel(window->id, x, window->geometry.height() - 2), 0x05050B);
        }));
        // One QProcess runs one program at a time, so this run has to end before the next row
        // starts the host again.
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
        // Each read empties the buffer, and the message may arrive in pieces, so the output is
        // collected across polls.
        console += host.readAllStandardError();
        return console.contains("[Window] minimised: there is no tray to hide it in");
    })) << console.toStdString();
#endif
    EXPECT_TRUE(hostRunning());
    EXPECT_TRUE(probe.findWindow(title).has_value());
}

TEST_F(HostTest, CloseBoxHidesTheWindowWhenThereIsATray) {
    tray.start(QStringLiteral("trayer"), {QStringLiteral("--edge"), QStringLiteral("bottom")});
    ASSERT_TRUE(tray.waitForStarted(5000)) << "trayer is not installed";
    // The tray has to be in place before the host starts, so that the host finds it when the close
    // box is used.
    ASSERT_TRUE(waitUntil([&] { return probe.hasSystemTray(); }));

    startHost(hostEnvironment(home.path()));
    auto window = waitForViewableWindow();
    ASSERT_TRUE(window.has_value());
    probe.sendCloseRequest(window->id);
    EXPECT_TRUE(waitUntil([&] {
        const auto current = probe.findWindow(title);
        // The window must still be found and merely not be viewable; a destroyed window would not
        // satisfy this.
        return current && !current->viewable;
    }));
    EXPECT_TRUE(hostRunning());
}

TEST_F(HostTest, MissingApplicationExitsWithOneAndNoWindow) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString lonelyHost = folder.filePath(QStringLiteral("VexilVPN"));
    // The executable is copied alone into an empty folder, so the application it expects to load
    // is not beside it.
    ASSERT_TRUE(QFile::copy(QStringLiteral(VEXIL_HOST_PATH), lonelyHost));
    startHost(hostEnvironment(home.path()), lonelyHost);
    EXPECT_FALSE(runToEndWatchingForWindow());
    // Checked along with the code because an exit code means something only after a normal exit,
    // not after a crash.
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
    EXPECT_TRUE(host.readAllStandardError().contains("cannot load the application"));
}

TEST_F(HostTest, WindowThatCannotBeCreatedExitsWithOne) {
    auto environment = hostEnvironment(home.path());
    environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":97531")); // no such X server
    startHost(environment);
    // Waits without looking for a window, because the probe is connected to a different display
    // from the one the host was given.
    ASSERT_TRUE(host.waitForFinished(30000));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 1);
}

TEST_F(HostTest, FirstRunTakesTheSystemLanguageAndKeepsTheChoice) {
    const QString preferences = home.filePath(QStringLiteral("data/VexilVPN/preferences.json"));
    // Russian is taken over as RU, while German, the example of another system language, ends up
    // as EN.
    for (const auto& [system, stored] : {std::pair{"ru_RU.UTF-8", "RU"}, std::pair{"de_DE.UTF-8", "EN"}}) {
        SCOPED_TRACE(system);
        // Without this the second round would find the RU stored by the first and would no longer
        // be a first run.
        QFile::remove(preferences);
        auto environment = hostEnvironment(home.path());
        environment.insert(QStringLiteral("LANG"), QString::fromLatin1(system));
        // LC_ALL and LANGUAGE take precedence over LANG, so leaving them in would hide the
        // language under test.
        environment.remove(QStringLiteral("LC_ALL"));
        environment.remove(QStringLiteral("LANGUAGE"));
        startHost(environment);
        ASSERT_TRUE(waitForViewableWindow().has_value());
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
    // Each value makes a different start-up step fail, and all three must end alike: exit code 1,
    // a message and no window.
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

} // namespace

namespace {

// What must be seen: the gallery drawn by the real program on an X server with OpenGL, in both languages.
TEST_F(HostTest, TheGalleryRendersEveryControlAndTheDialogsInBothLanguages) {
    QTemporaryDir shots;
    ASSERT_TRUE(shots.isValid());
    host.setProcessEnvironment(hostEnvironment(home.path()));
    host.start(QStringLiteral(VEXIL_HOST_PATH),
               {QStringLiteral("--gallery"), QStringLiteral("--screenshots=") + shots.path()});
    ASSERT_TRUE(host.waitForStarted(5000));
    // No kill is needed: in this mode the program ends by itself once the pictures are written,
    // and the files are read after that.
    ASSERT_TRUE(waitUntil([&] { return host.state() == QProcess::NotRunning; }, std::chrono::seconds(90)));
    EXPECT_EQ(host.exitCode(), 0) << host.readAllStandardError().toStdString();

    // A missing or unreadable file gives a null QImage and no error, which is why the pictures are
    // checked with isNull().
    const auto shot = [&](const char* name) { return QImage(shots.filePath(QString::fromLatin1(name) + ".png")); };
    for (const char* language : {"en", "ru"}) {
        const QImage gallery = shot(QByteArray("gallery-") + language);
        ASSERT_FALSE(gallery.isNull()) << language;
        EXPECT_EQ(gallery.width(), 890);
        EXPECT_GT(gallery.height(), 666) << "the whole sheet, not just the window";
        EXPECT_EQ(gallery.pixelColor(2, 2).name(), QColor(0x2A, 0x2B, 0x47).name())
            << "the background gradient starts at the top";

        // The alert sits centred over a dimmed window, on its dark panel.
        const QImage dialog = shot(QByteArray("error-dialog-") + language);
        ASSERT_FALSE(dialog.isNull());
        const QPoint centre(dialog.width() / 2, dialog.height() / 2);
        EXPECT_EQ(dialog.pixelColor(centre.x() - 180, centre.y()).name(), QColor(0x14, 0x16, 0x24).name()) << language;
        // Compares lightness with the undimmed corner colour, so the exact strength of the dimming
        // is left open.
        EXPECT_LT(dialog.pixelColor(2, 2).lightness(), QColor(0x2A, 0x2B, 0x47).lightness())
            << "dimmed behind the dialog";
        EXPECT_FALSE(shot(QByteArray("no-internet-dialog-") + language).isNull());
    }
    EXPECT_NE(shot("gallery-en"), shot("gallery-ru")) << "the texts changed with the language";
    EXPECT_NE(shot("no-internet-dialog-en"), shot("no-internet-dialog-ru"));
}

} // namespace
