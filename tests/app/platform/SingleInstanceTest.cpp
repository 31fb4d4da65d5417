/*
 * Checks how copies of the program that share a folder settle which one runs. claim takes the lock
 * file and opens a local server or, if another copy holds the lock, sends that copy a request and
 * waits for the answer as long as its patience allows; the result is first, handedOver or
 * unreachable. The running copy answers from its event loop and signals the request. Later claims
 * are therefore made on another thread while this one keeps its loop turning. Tests that change
 * environment variables put them back at the end.
 */
#include "SingleInstance.h"

#include "EnvConstants.h"

#include "AsyncTest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <thread>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

namespace {

// A later start, as another process would make it: its own object on its own thread, which blocks while the
// running copy answers on this thread's event loop.
SingleInstance::Claim claimElsewhere(const QString& folder, std::chrono::milliseconds patience = 5s) {
    // folder and patience are copied into the thread's function. Made on this thread, the claim
    // would block the very loop that has to answer it.
    auto claim = std::async(std::launch::async, [folder, patience] { return SingleInstance(folder).claim(patience); });
    // The extra 5 s let the claim run out of patience by itself first, so that get() below finds a
    // result ready and does not block the loop.
    waitUntil([&] { return claim.wait_for(0s) == std::future_status::ready; }, patience + 5s);
    return claim.get();
}

TEST(SingleInstanceTest, ALaterStartHandsOverAndTheRunningCopyIsAskedToShowItself) {
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("data/VexilVPN")); // made on the way
    SingleInstance first(folder);
    QSignalSpy shows(&first, &SingleInstance::showRequested);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    EXPECT_TRUE(first.isListening());
    EXPECT_TRUE(QFile::exists(first.lockFilePath()));
    EXPECT_EQ(first.holder(), QCoreApplication::applicationPid());

    // The count must equal the starts made so far, 1 and then 2, so a request that is lost or
    // counted twice fails in the pass that caused it.
    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(claimElsewhere(folder), SingleInstance::Claim::handedOver);
        EXPECT_TRUE(waitUntil([&] { return shows.count() == start; }));
    }
    EXPECT_EQ(shows.count(), 2) << "each start asks once";
}

TEST(SingleInstanceTest, EachProfileHasItsOwnLockAndServer) {
    QTemporaryDir home;
    SingleInstance one(home.filePath(QStringLiteral("one")));
    SingleInstance other(home.filePath(QStringLiteral("other")));
    // Both copies live in one process and both become first: the server name and the lock follow
    // from the folder, not from the process.
    EXPECT_NE(one.serverName(), other.serverName());
    EXPECT_EQ(one.claim(), SingleInstance::Claim::first);
    EXPECT_EQ(other.claim(), SingleInstance::Claim::first);
}

TEST(SingleInstanceTest, ARuntimeFolderTooDeepForASocketPathStillGetsAServer) {
    QTemporaryDir home;
    // 120 characters for this one folder name already exceed what a Unix socket address holds,
    // about 108 bytes on Linux, so the server cannot be placed inside it.
    const QString runtime = home.filePath(QString(120, QLatin1Char('r')));
    ASSERT_TRUE(QDir().mkpath(runtime));
    // Rights for the owner alone, so that the length of the path is the one reason left to avoid
    // this folder.
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    {
        // Lives in a block of its own, so it is gone before the environment is restored. The later
        // start has to see the same variable to arrive at the same server name.
        SingleInstance first(home.filePath(QStringLiteral("data")));
        QSignalSpy shows(&first, &SingleInstance::showRequested);
        EXPECT_EQ(first.claim(), SingleInstance::Claim::first);
        EXPECT_TRUE(first.isListening());
        EXPECT_EQ(claimElsewhere(home.filePath(QStringLiteral("data"))), SingleInstance::Claim::handedOver);
        EXPECT_TRUE(waitUntil([&] { return shows.count() == 1; }));
    }
    // A null value means that the variable was not set, which is not the same as set but empty;
    // the restore keeps the two apart.
    if (saved.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstanceTest, WhatADeadCopyLeftBehindDoesNotStopTheNextStart) {
    // A process id that is certainly free: a child that has ended and been reaped.
    QProcess child;
    child.start(QStringLiteral("true"), {});
    ASSERT_TRUE(child.waitForFinished(10000));
    const QByteArray deadPid = QByteArray::number(child.processId());

    struct Case {
        const char* name;
        // Null and empty differ here: QByteArray() writes no lock file, while QByteArray("")
        // writes one of zero bytes. The isNull checks below rest on this.
        QByteArray lockFile; // nothing: no lock file, only the socket file of a dead server
    };
    const Case cases[] = {
        {"the lock of a process that has ended", deadPid + "\nVexilVPN\n\n\n\n"},
        {"an empty lock file", QByteArray("")},
        {"a lock file that is not one", QByteArray("not a lock file at all\n")},
        {"a socket file of a dead server", QByteArray()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        SingleInstance instance(home.path());
        // The instance has been built but has not claimed yet, so it holds no lock and the file
        // can be written under its path.
        if (!c.lockFile.isNull()) {
            QFile lock(instance.lockFilePath());
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(c.lockFile);
        }
        {
            // A server that goes away without tidying up: on Linux its socket file stays.
            QLocalServer dead;
            dead.listen(instance.serverName());
            // Looked for while the server still listens, since closing it removes the file.
            if (c.lockFile.isNull() && !QFile::exists(instance.serverName()))
                GTEST_SKIP() << "local servers on this system leave no file behind";
        }
        if (c.lockFile.isNull()) {
            // Closing removed the file; make it as a crashed server leaves it.
            QFile leftover(instance.serverName());
            ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
        }
        // A leftover must not count as a running copy: the claim succeeds, the server listens
        // under the name that was in use, and the lock now names this process.
        EXPECT_EQ(instance.claim(), SingleInstance::Claim::first);
        EXPECT_TRUE(instance.isListening());
        EXPECT_EQ(instance.holder(), QCoreApplication::applicationPid());
    }
}

TEST(SingleInstanceTest, AHolderThatNeverAnswersIsReportedNotWaitedForWithoutEnd) {
    QTemporaryDir home;
    // Built for its lock path only; it never claims, so it does not compete for the lock.
    SingleInstance probe(home.path());
    // A live holder without a server: the lock taken by this very process, apart from any SingleInstance.
    QLockFile lock(probe.lockFilePath());
    ASSERT_TRUE(lock.tryLock(0));
    // The lock is held and there is no server to ask, so the start can neither take over nor hand
    // over. It has to say so once its 500 ms are used up.
    EXPECT_EQ(claimElsewhere(home.path(), 500ms), SingleInstance::Claim::unreachable);
}

TEST(SingleInstanceTest, OnlyAnAnswerCountsAsAHandOver) {
    // A copy that is quitting or hung holds the lock and the system takes the connection and the request,
    // but no one reads it: the later start must not end as if a window had been shown.
    struct Case {
        const char* name;
        bool holderLetsGo; // while the later start waits, as a quitting copy does
        SingleInstance::Claim expected;
    };
    const Case cases[] = {
        {"a holder that never answers", false, SingleInstance::Claim::unreachable},
        {"a holder that quits while the start waits", true, SingleInstance::Claim::first},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir home;
        // Gives the two names, lock path and server name, without claiming, so that the test can
        // play the holder itself.
        const SingleInstance names(home.path());
        // Held by pointer, so that the lock can be let go in the middle of the test.
        auto lock = std::make_unique<QLockFile>(names.lockFilePath());
        ASSERT_TRUE(lock->tryLock(0));
        QLocalServer silent;
        ASSERT_TRUE(silent.listen(names.serverName()));
        // claimElsewhere does not fit here, as it returns only when the claim has ended, while
        // this thread has to act as the holder in between.
        auto later =
            std::async(std::launch::async, [folder = home.path()] { return SingleInstance(folder).claim(3s); });
        ASSERT_TRUE(silent.waitForNewConnection(10000)) << "the later start never asked";
        // Declared after silent, which is the parent of the socket, so the socket is deleted
        // first. In the other order the server would delete it and the pointer would do so again.
        std::unique_ptr<QLocalSocket> taken(silent.nextPendingConnection());
        ASSERT_TRUE(taken);
        if (c.holderLetsGo) {
            // The server closes before the connection drops, so the waiting start cannot ask there
            // again. The lock goes last; from then on the start can take it within what is left of
            // its 3 s.
            silent.close();
            taken.reset();
            lock.reset();
        }
        // 10 s is well above the patience of 3 s, so the result is there before get() is called.
        ASSERT_TRUE(waitUntil([&] { return later.wait_for(0s) == std::future_status::ready; }, 10s));
        EXPECT_EQ(later.get(), c.expected);
    }
}

TEST(SingleInstanceTest, TheRunningCopyLetsGoWhenItsEventLoopEnds) {
    QTemporaryDir home;
    SingleInstance first(home.path());
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    // As the host's loop ends before it tears the window and the services down.
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    // first is still alive here, so it is the end of the loop, and not the destructor, that has
    // closed the server and freed the lock.
    EXPECT_FALSE(first.isListening());
    EXPECT_EQ(claimElsewhere(home.path()), SingleInstance::Claim::first) << "a later start could not take over";
}

#ifndef Q_OS_WIN
TEST(SingleInstanceTest, OnlyARealFolderOfThisUsersAloneHoldsTheSocket) {
    QTemporaryDir home;
    const QString own = home.filePath(QStringLiteral("own"));
    ASSERT_EQ(::mkdir(QFile::encodeName(own).constData(), 0700), 0);
    const QString open = home.filePath(QStringLiteral("open"));
    ASSERT_EQ(::mkdir(QFile::encodeName(open).constData(), 0700), 0);
    // The mode given to mkdir is cut by the umask, so chmod sets the bits exactly, whatever the
    // umask of the test run is.
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0755), 0);
    const QString link = home.filePath(QStringLiteral("link"));
    // Points at the folder that passes, so a check that followed the link would wrongly accept it.
    ASSERT_TRUE(QFile::link(own, link));
    const QString file = home.filePath(QStringLiteral("file"));
    ASSERT_TRUE(QFile(file).open(QIODevice::WriteOnly));
    struct Case {
        QString folder;
        bool private_;
    };
    // Only the first passes. The others differ from it in one respect or more: rights for others,
    // a link, a plain file, nothing there at all, or the root folder.
    for (const Case& c : {Case{own, true}, Case{open, false}, Case{link, false}, Case{file, false},
                          Case{home.filePath(QStringLiteral("missing")), false}, Case{QStringLiteral("/"), false}}) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(SingleInstance::isPrivateFolder(c.folder), c.private_);
    }
}

TEST(SingleInstanceTest, ARuntimeFolderTooDeepUsesAPrivateFolderInTheTemporaryOneOrNone) {
    QTemporaryDir home;
    // Too long for a socket path, as in the test with the deep runtime folder above, so TMPDIR
    // decides where the server goes.
    const QString runtime = home.filePath(QString(120, QLatin1Char('r')));
    ASSERT_TRUE(QDir().mkpath(runtime));
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString temporary = home.filePath(QStringLiteral("t"));
    ASSERT_TRUE(QDir().mkpath(temporary));
    // The user id in the name keeps users apart who share one temporary folder.
    const QString ours = QDir(temporary).filePath(QStringLiteral("vexil-%1").arg(::getuid()));
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemporary = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", runtime.toUtf8());
    qputenv("TMPDIR", temporary.toUtf8());
    {
        // Made by us, for us.
        SingleInstance first(home.filePath(QStringLiteral("data")));
        EXPECT_TRUE(first.serverName().startsWith(ours + QLatin1Char('/'))) << first.serverName().toStdString();
        EXPECT_TRUE(SingleInstance::isPrivateFolder(ours));
        EXPECT_EQ(first.claim(), SingleInstance::Claim::first);
        EXPECT_TRUE(first.isListening());
    }
    {
        // Someone made it first, open to others: no server there, and a later start asks no one there.
        ASSERT_TRUE(QDir(ours).removeRecursively());
        ASSERT_EQ(::mkdir(QFile::encodeName(ours).constData(), 0777), 0);
        // With a umask of 022, mkdir alone would give 0755; chmod brings the folder to the full
        // 0777.
        ASSERT_EQ(::chmod(QFile::encodeName(ours).constData(), 0777), 0);
        SingleInstance first(home.filePath(QStringLiteral("data")));
        EXPECT_TRUE(first.serverName().isEmpty()) << first.serverName().toStdString();
        // The lock does not depend on the server, so this copy still becomes first. A later start
        // finds the lock taken and no name to connect to, hence unreachable.
        EXPECT_EQ(first.claim(), SingleInstance::Claim::first);
        EXPECT_FALSE(first.isListening());
        EXPECT_EQ(claimElsewhere(home.filePath(QStringLiteral("data")), 500ms), SingleInstance::Claim::unreachable);
    }
    // Both variables go back the same way, and one that was not set before is removed and not left
    // empty.
    for (const auto& [name, saved] :
         {std::pair{"XDG_RUNTIME_DIR", savedRuntime}, std::pair{"TMPDIR", savedTemporary}}) {
        if (saved.isNull())
            qunsetenv(name);
        else
            qputenv(name, saved);
    }
}
#endif

TEST(SingleInstanceTest, AnythingButTheRequestOnTheServerIsIgnored) {
    QTemporaryDir home;
    SingleInstance first(home.path());
    QSignalSpy shows(&first, &SingleInstance::showRequested);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);

    // The messages cover another word, a request in part, text after a request, and 100000 bytes
    // without a line end, which the server must not go on collecting.
    for (const QByteArray& message : {QByteArray("hello\n"), QByteArray("show"), QByteArray("show\nshow\n"),
                                      QByteArray("sh\n"), QByteArray(100000, 's')}) {
        SCOPED_TRACE(message.left(20).toStdString());
        QLocalSocket socket;
        socket.connectToServer(first.serverName());
        ASSERT_TRUE(socket.waitForConnected(5000));
        socket.write(message);
        // The server answers a request once and hangs up; on anything else it hangs up without a word.
        QByteArray answer;
        EXPECT_TRUE(waitUntil([&] {
            // Read before the state is checked, and added up, since the answer may come in pieces
            // and the last of it together with the hang-up.
            answer += socket.readAll();
            return socket.state() == QLocalSocket::UnconnectedState;
        })) << "the server keeps a connection that sent "
            << message.size() << " bytes";
        // The expected outcome is worked out from the request constant itself. A message that
        // begins with the whole request counts, and text behind it brings neither a second answer
        // nor a second signal.
        const bool request = message.startsWith(SingleInstance::showRequest);
        EXPECT_EQ(answer, request ? QByteArray(SingleInstance::showAnswer) : QByteArray());
        EXPECT_EQ(shows.count(), request ? 1 : 0);
        // The spy lives across all passes, so it is emptied for the next message to start from 0.
        shows.clear();
    }
}

// The test hook of the develop flavour: a later start (or a journey on the socket) tells of a wake or a network
// change. Production copies do not listen to it.
TEST(SingleInstanceTest, TheTestHookIsHeardOnlyWhereAccepted) {
    // Like claimElsewhere, but with the request as a parameter. An ignored request uses up the
    // whole patience, so 1500 ms keeps the refused passes short.
    const auto tell = [](const QString& folder, const char* request) {
        auto claim =
            std::async(std::launch::async, [folder, request] { return SingleInstance(folder).claim(1500ms, request); });
        waitUntil([&] { return claim.wait_for(0s) == std::future_status::ready; }, 10s);
        return claim.get();
    };
    for (const bool accepts : {true, false}) {
        SCOPED_TRACE(accepts ? "accepted" : "ignored");
        QTemporaryDir home;
        SingleInstance first(home.path());
        first.setAcceptsSystemEvents(accepts);
        QSignalSpy shows(&first, &SingleInstance::showRequested);
        QSignalSpy resumes(&first, &SingleInstance::resumeRequested);
        QSignalSpy networkChanges(&first, &SingleInstance::networkChangeRequested);
        ASSERT_EQ(first.claim(), SingleInstance::Claim::first);

        // An ignored request gets no answer and the lock stays held, so such a claim can end
        // neither as handedOver nor as first.
        const auto told = accepts ? SingleInstance::Claim::handedOver : SingleInstance::Claim::unreachable;
        EXPECT_EQ(tell(home.path(), SingleInstance::resumedRequest), told);
        EXPECT_EQ(tell(home.path(), SingleInstance::networkChangedRequest), told);
        EXPECT_EQ(tell(home.path(), SingleInstance::resumedRequest), told);
        // Delivers what is still queued, so that a count of 0 means no signal and not one yet to
        // come.
        QCoreApplication::processEvents();
        // Two resumed requests and one network change were sent, so the counts 2 and 1 also show
        // that neither is taken for the other.
        EXPECT_EQ(resumes.count(), accepts ? 2 : 0);
        EXPECT_EQ(networkChanges.count(), accepts ? 1 : 0);
        EXPECT_EQ(shows.count(), 0);
        // The show request is heard either way.
        EXPECT_EQ(tell(home.path(), SingleInstance::showRequest), SingleInstance::Claim::handedOver);
        EXPECT_TRUE(waitUntil([&] { return shows.count() == 1; }));
    }

    // By default only the develop flavour listens; the production build runs this too.
    QTemporaryDir home;
    // setAcceptsSystemEvents is not called, so the default decides. A bare socket is used below
    // because it sees the answer itself, where tell would return only the outcome of a claim.
    SingleInstance first(home.path());
    QSignalSpy resumes(&first, &SingleInstance::resumeRequested);
    ASSERT_EQ(first.claim(), SingleInstance::Claim::first);
    QLocalSocket socket;
    socket.connectToServer(first.serverName());
    ASSERT_TRUE(socket.waitForConnected(5000));
    socket.write(SingleInstance::resumedRequest);
    QByteArray answer;
    EXPECT_TRUE(waitUntil([&] {
        answer += socket.readAll();
        return socket.state() == QLocalSocket::UnconnectedState;
    }));
    EXPECT_EQ(resumes.count(), EnvConstants::isDevelop() ? 1 : 0);
    EXPECT_EQ(answer, EnvConstants::isDevelop() ? QByteArray(SingleInstance::showAnswer) : QByteArray());
}

} // namespace
