#include "SingleInstance.h"

#include "ForegroundWindow.h"
#include "Log.h"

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
#include <sys/un.h>
#endif

using namespace std::chrono_literals;

namespace {

const QString tag = QStringLiteral("Instance");

// Named after the folder, so every user (and every test profile) has a server of its own.
QString serverNameFor(const QString& folder) {
    const QByteArray digest =
        QCryptographicHash::hash(QDir::cleanPath(QDir(folder).absolutePath()).toUtf8(), QCryptographicHash::Sha256);
    const QString name = QStringLiteral("VexilVPN-") + QString::fromLatin1(digest.toHex().left(16));
#ifdef Q_OS_WIN
    return name; // a pipe name
#else
    // The user's private runtime folder rather than the shared temporary one, where anyone could take the name;
    // but a socket's path has a small fixed limit, and a long runtime path would leave no server at all.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    const QString path = runtime.isEmpty() ? QString() : QDir(runtime).filePath(name);
    if (!path.isEmpty() && QFile::encodeName(path).size() < qsizetype(sizeof(sockaddr_un::sun_path)))
        return path;
    return name; // Qt puts it in the temporary folder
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
    , m_lock(QDir(m_folder).filePath(QStringLiteral("instance.lock"))) {
    // Held for the whole run: only a dead holder (its process gone, or the machine rebooted) makes it stale.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

qint64 SingleInstance::holder() const {
    qint64 pid = 0;
    return m_lock.getLockInfo(&pid, nullptr, nullptr) ? pid : 0;
}

SingleInstance::Claim SingleInstance::claim(std::chrono::milliseconds patience) {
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
            const Delivery delivery = askToShow(std::chrono::milliseconds(millisecondsLeft(deadline, 1s)));
            if (delivery != Delivery::refused) {
                Log::d(QStringLiteral("VexilVPN already runs for this user (process %1): %2")
                           .arg(pid)
                           .arg(delivery == Delivery::answered
                                    ? QStringLiteral("it shows its window")
                                    : QStringLiteral("it has the request but has not answered yet")),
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
    // The lock is ours, so a socket file left under this name can only be a dead copy's.
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(m_serverName))
        Log::d(QStringLiteral("the only copy for this user; later starts hand over to it"), tag);
    else
        Log::w(QStringLiteral("later starts cannot reach this copy: %1").arg(m_server.errorString()), tag);
}

SingleInstance::Delivery SingleInstance::askToShow(std::chrono::milliseconds timeout) const {
    const QDeadlineTimer deadline(timeout);
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(millisecondsLeft(deadline, 500ms)))
        return Delivery::refused;
    socket.write(showRequest, sizeof(showRequest) - 1);
    if (!socket.waitForBytesWritten(millisecondsLeft(deadline, 500ms)))
        return Delivery::refused;
    QByteArray answer;
    while (!answer.contains('\n') && answer.size() < qsizetype(sizeof(showAnswer)) &&
           socket.waitForReadyRead(millisecondsLeft(deadline, 500ms)))
        answer += socket.read(sizeof(showAnswer));
    return answer == showAnswer ? Delivery::answered : Delivery::delivered;
}

void SingleInstance::onNewConnection() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        constexpr auto lineLimit = qint64(sizeof(showRequest) - 1);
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
            const QByteArray line = socket->read(lineLimit);
            if (line == showRequest) {
                Log::d(QStringLiteral("a later start asked for the window"), tag);
                Q_EMIT showRequested();
                socket->write(showAnswer, sizeof(showAnswer) - 1);
            } else {
                Log::w(QStringLiteral("ignored a message on the local server that is not a request"), tag);
            }
            socket->disconnectFromServer();
        });
    }
}
