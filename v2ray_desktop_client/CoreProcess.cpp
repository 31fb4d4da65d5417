#include "CoreProcess.h"

#include "CoreOutputLines.h"
#include "CoreProcessControl.h"

#ifndef Q_OS_WIN
#include <csignal>
#endif

#include <QStringDecoder>

CoreProcess::CoreProcess(QString label, LogCallback log)
    : m_label(std::move(label))
    , m_log(std::move(log)) {}

CoreProcess::~CoreProcess() {
    // A start under way is not cancelled here: it resumes once its process settles, finds this object
    // gone and touches nothing.
    if (m_process) {
        m_process->disconnect(this);
        (void)m_process.release(); // still running: QProcess's destructor would kill it
    }
}

QCoro::Task<qint64> CoreProcess::start(Launch launch) {
    if (m_process)
        co_return m_pid;
    const quint64 attempt = ++m_attempt;
    auto process = std::make_unique<QProcess>();
    QProcess* raw = process.get();
    if (!launch.workingFolder.isEmpty())
        raw->setWorkingDirectory(launch.workingFolder);
    if (launch.environment)
        raw->setProcessEnvironment(*launch.environment);
#ifndef Q_OS_WIN
    // A core outlives this program when it quits without a disconnect; its next log line must not kill it
    // through the pipe that has lost its reader.
    raw->setChildProcessModifier([] { ::signal(SIGPIPE, SIG_IGN); });
#endif
    if (!launch.forwardErrorLines)
        raw->setStandardErrorFile(QProcess::nullDevice()); // a pipe nobody drains would stall the core

    const QString prefix = QLatin1Char('[') + m_label + QStringLiteral("] ");
    auto decoder = std::make_shared<QStringDecoder>(QStringDecoder::Utf8);
    // Chunks of at most the line cap, however much has piled up.
    connect(raw, &QProcess::readyReadStandardOutput, this, [this, raw, decoder, prefix] {
        raw->setReadChannel(QProcess::StandardOutput);
        while (raw->bytesAvailable() > 0)
            m_log(prefix + (*decoder)(raw->read(maxLineBytes)));
    });
    if (launch.forwardErrorLines) {
        auto lines = std::make_shared<CoreOutputLines>(maxLineBytes);
        const QString errorPrefix = QLatin1Char('[') + m_label + QStringLiteral("][err] ");
        connect(raw, &QProcess::readyReadStandardError, this, [this, raw, lines, errorPrefix] {
            raw->setReadChannel(QProcess::StandardError);
            while (raw->bytesAvailable() > 0)
                lines->feed(raw->read(maxLineBytes), [&](const QByteArray& line, bool cut) {
                    m_log(errorPrefix + QString::fromUtf8(line).trimmed() +
                          (cut ? QStringLiteral(" [cut at %1 KiB]").arg(maxLineBytes / 1024) : QString()));
                });
        });
    }
    connect(raw, &QProcess::finished, this, [this, raw](int exitCode, QProcess::ExitStatus status) {
        if (m_process.get() != raw)
            return;
        const QString line = status == QProcess::CrashExit
                                 ? QStringLiteral("[%1] exited on its own: crashed").arg(m_label)
                                 : QStringLiteral("[%1] exited on its own with code %2").arg(m_label).arg(exitCode);
        m_log(line);
        const qint64 pid = m_pid;
        release(false);
        Q_EMIT exitedOnItsOwn(line, pid);
    });

    m_process = std::move(process);
    QPointer<CoreProcess> self(this);
    ProcessStartWait wait(raw, coreprocess::coreStartTimeout);
    m_starting = &wait;
    raw->start(launch.program, launch.arguments);
    const bool started = co_await wait.result();
    if (!self || attempt != m_attempt || m_process.get() != raw)
        co_return 0; // overtaken: what is held now belongs to someone else
    m_starting = nullptr;
    if (!started) {
        const QString error = raw->errorString();
        release(true);
        throw std::runtime_error(QStringLiteral("cannot start %1: %2").arg(m_label, error).toStdString());
    }
    m_pid = raw->processId();
    co_return m_pid;
}

void CoreProcess::stop() {
    ++m_attempt;
    if (m_starting)
        m_starting->cancel();
    release(true);
}

void CoreProcess::release(bool kill) {
    if (!m_process)
        return;
    QProcess* process = m_process.release();
    m_pid = 0;
    process->disconnect(this);
    if (process->state() == QProcess::NotRunning) {
        process->deleteLater();
        return;
    }
    // No waiting for the exit: the object goes once the process has gone, or has failed to start.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
    connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            process->deleteLater();
    });
    if (kill)
        process->kill();
}
