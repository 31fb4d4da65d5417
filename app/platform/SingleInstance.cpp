#include "SingleInstance.h"

#include "EnvConstants.h"
#include "ForegroundWindow.h"
#include "Log.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

#include <algorithm>

#ifndef Q_OS_WIN
#include <cerrno>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

using namespace std::chrono_literals;

namespace {

const QString tag = QStringLiteral("Instance");

#ifndef Q_OS_WIN
bool fits(const QString& socketPath) {
    return QFile::encodeName(socketPath).size() < qsizetype(sizeof(sockaddr_un::sun_path));
}

// A folder of this user's own under a shared one such as /tmp, where anyone may make names first: made here
// with 0700, and used only once it is found to be a real folder of ours that no one else can enter.
QString privateFolderIn(const QString& shared) {
    const QString folder = QDir(shared).filePath(QStringLiteral("vexil-%1").arg(::getuid()));
    if (::mkdir(QFile::encodeName(folder).constData(), 0700) != 0 && errno != EEXIST)
        return {};
    if (!SingleInstance::isPrivateFolder(folder)) {
        Log::w(
            QStringLiteral("%1 is not a folder of this user's alone: later starts cannot reach this copy").arg(folder),
            tag);
        return {};
    }
    return folder;
}
#endif

// Named after the folder, so every user (and every test profile) has a server of its own. Empty when there is
// no safe place for it.
QString serverNameFor(const QString& folder) {
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(QDir(folder).absolutePath()).toUtf8(), QCryptographicHash::Sha256);
    const QString name = QStringLiteral("VexilVPN-") + QString::fromLatin1(digest.toHex().left(16));
#ifdef Q_OS_WIN
    return name; // a pipe name; the server's access list admits this user only
#else
    // The user's private runtime folder rather than the shared temporary one, where anyone could take the name;
    // but a socket's path has a small fixed limit, and a long runtime path needs a short private folder instead.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && fits(QDir(runtime).filePath(name)))
        return QDir(runtime).filePath(name);
    for (const QString& shared : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        const QString path = QDir(shared).filePath(QStringLiteral("vexil-%1/").arg(::getuid()) + name);
        if (!fits(path))
            continue;
        const QString own = privateFolderIn(shared);
        return own.isEmpty() ? QString() : QDir(own).filePath(name);
    }
    Log::w(QStringLiteral("no folder has a path short enough for a local socket: later starts cannot reach this copy"),
           tag);
    return {};
#endif
}

int millisecondsLeft(const QDeadlineTimer& deadline, std::chrono::milliseconds floor) {
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), floor.count()));
}

} // namespace

SingleInstance::SingleInstance(QString folder, QObject* parent)
    : QObject(parent)
    , m_folder(std::move(folder))
    , m_serverName(serverNameFor(m_folder))
    , m_lock(QDir(m_folder).filePath(QStringLiteral("instance.lock")))
    , m_acceptsSystemEvents(EnvConstants::isDevelop()) {
    // Held for the whole run: only a dead holder (its process gone, or the machine rebooted) makes it stale.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    // After the event loop has ended nothing answers: the host still tears the window and the services down
    // then, and a later start that waited for this copy must find the lock free instead.
    if (auto* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &SingleInstance::release);
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::isPrivateFolder(const QString& folder) {
#ifdef Q_OS_WIN
    Q_UNUSED(folder);
    return true;
#else
    struct stat info {};
    return ::lstat(QFile::encodeName(folder).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::getuid() && (info.st_mode & 07777) == 0700;
#endif
}

void SingleInstance::release() {
    if (m_server.isListening())
        m_server.close();
    if (m_lock.isLocked()) {
        m_lock.unlock();
        Log::d(QStringLiteral("quitting: later starts no longer hand over to this copy"), tag);
    }
}

QString SingleInstance::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

qint64 SingleInstance::holder() const {
    qint64 pid = 0;
    return m_lock.getLockInfo(&pid, nullptr, nullptr) ? pid : 0;
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds patience, const char* request) {
    const QDeadlineTimer deadline(patience);
    if (!QDir().mkpath(m_folder)) {
        Log::w(QStringLiteral("the folder %1 cannot be made: nothing keeps a second copy from starting").arg(m_folder),
               tag);
        return Claim::first;
    }
    QDeadlineTimer unreadableSince(QDeadlineTimer::Forever);
    for (;;) {
        if (m_lock.tryLock(0)) {
            listen();
            return Claim::first;
        }
        if (m_lock.error() != QLockFile::LockFailedError) {
            Log::w(QStringLiteral("the lock file %1 cannot be made: nothing keeps a second copy from starting")
                       .arg(m_lock.fileName()),
                   tag);
            return Claim::first;
        }
        const qint64 pid = holder();
        if (pid == 0) {
            // A holder writes its process id right after it creates the file; a file that still tells nothing
            // a moment later was cut short (a crash, a full disk) and would otherwise never count as stale.
            if (unreadableSince.isForever())
                unreadableSince.setRemainingTime(500ms);
            else if (unreadableSince.hasExpired() && m_lock.removeStaleLockFile()) {
                Log::w(QStringLiteral("removed the unreadable lock file %1").arg(m_lock.fileName()), tag);
                unreadableSince = QDeadlineTimer(QDeadlineTimer::Forever);
                continue;
            }
        } else {
            unreadableSince = QDeadlineTimer(QDeadlineTimer::Forever);
            foreground::allowProcess(pid);
            // Only an answer counts: a copy that is quitting, or hung, may still take the request and never
            // show a window. Until it answers or lets go of the lock, this start keeps trying.
            if (ask(request, std::chrono::milliseconds(millisecondsLeft(deadline, 1s))) == Delivery::answered) {
                Log::d(QStringLiteral("VexilVPN already runs for this user (process %1): handed over to it").arg(pid),
                       tag);
                return Claim::handedOver;
            }
        }
        if (deadline.hasExpired()) {
            Log::w(QStringLiteral("process %1 holds %2 but does not answer").arg(pid).arg(m_lock.fileName()), tag);
            return Claim::unreachable;
        }
        // The holder may be starting (its server comes right after its lock) or ending.
        QThread::msleep(100);
    }
}

void SingleInstance::listen() {
    if (m_serverName.isEmpty())
        return; // said why where the name was sought
    // The lock is ours, so a socket file left under this name can only be a dead copy's.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_serverName))
        Log::d(QStringLiteral("the only copy for this user; later starts hand over to it"), tag);
    else
        Log::w(QStringLiteral("later starts cannot reach this copy: %1").arg(m_server.errorString()), tag);
}

SingleInstance::Delivery SingleInstance::ask(const char* request, std::chrono::milliseconds timeout) const {
    if (m_serverName.isEmpty())
        return Delivery::refused;
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(millisecondsLeft(deadline, 500ms)))
        return Delivery::refused;
#ifdef Q_OS_LINUX
    // Whoever answers must be this user: an answer from anyone else would end this start for nothing.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (::getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 ||
        peer.uid != ::getuid()) {
        Log::w(QStringLiteral("the local server %1 belongs to another user: not asked").arg(m_serverName), tag);
        return Delivery::refused;
    }
#endif
    socket.write(request, qint64(qstrlen(request)));
    if (!socket.waitForBytesWritten(millisecondsLeft(deadline, 500ms)))
        return Delivery::refused;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < qsizetype(sizeof(showAnswer)) &&
           socket.waitForReadyRead(millisecondsLeft(deadline, 500ms)))
        answer += socket.read(sizeof(showAnswer));
    return answer == showAnswer ? Delivery::answered : Delivery::unanswered;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        constexpr auto lineLimit =
            qint64(std::max({sizeof(showRequest), sizeof(resumedRequest), sizeof(networkChangedRequest)}) - 1);
        socket->setReadBufferSize(lineLimit + 1);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A caller that never finishes its line is dropped, not waited for.
        QTimer::singleShot(5s, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, lineLimit] {
            if (!socket->canReadLine() && socket->bytesAvailable() < lineLimit)
                return;
            // One line: whatever follows it is not read.
            const QByteArray line = socket->canReadLine() ? socket->readLine(lineLimit + 1) : socket->read(lineLimit);
            if (line == showRequest) {
                Log::d(QStringLiteral("a later start asked for the window"), tag);
                Q_EMIT showRequested();
                socket->write(showAnswer, sizeof(showAnswer) - 1);
            } else if (m_acceptsSystemEvents && (line == resumedRequest || line == networkChangedRequest)) {
                Log::d(QStringLiteral("test hook: %1").arg(QString::fromLatin1(line.trimmed())), tag);
                if (line == resumedRequest)
                    Q_EMIT resumeRequested();
                else
                    Q_EMIT networkChangeRequested();
                socket->write(showAnswer, sizeof(showAnswer) - 1);
            } else {
                Log::w(QStringLiteral("ignored a message on the local server that is not a request"), tag);
            }
            socket->disconnectFromServer();
        });
    }
}
