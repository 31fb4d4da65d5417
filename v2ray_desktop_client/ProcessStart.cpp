/*
 * Turns the several ways a process start can end into one awaited yes or no, and lets tasks run on
 * unattended with their exceptions caught. The first call of settle decides and later ones are
 * ignored; result either waits for the signal or returns the stored value.
 */
#include "ProcessStart.h"

#include <QCoroSignal>

Latch::Latch(std::chrono::milliseconds timeout) {
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, [this] { settle(false); });
    m_timeout.start(timeout);
}

void Latch::settle(bool value) {
    if (m_settled)
        return;
    // Stored before the signal goes out, so whoever resumes on it reads the final value.
    m_settled = true;
    m_value = value;
    m_timeout.stop();
    Q_EMIT settled(value);
}

QCoro::Task<bool> Latch::result() {
    if (!m_settled)
        co_await qCoro(this, &Latch::settled);
    co_return m_value;
}

ProcessStartWait::ProcessStartWait(QProcess* process, std::chrono::milliseconds timeout)
    : Latch(timeout) {
    connect(process, &QProcess::started, this, [this] { settle(true); });
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors, such as a failed read or write, say nothing about the start.
        if (error == QProcess::FailedToStart || error == QProcess::Crashed)
            settle(false);
    });
    connect(process, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning)
            settle(false);
    });
    connect(process, &QObject::destroyed, this, [this] { settle(false); });
}

QCoro::Task<bool> startProcess(QProcess* process, QString program, QStringList arguments,
                               std::chrono::milliseconds timeout) {
    // Connected before start, because a failure can be signalled while start is still running.
    ProcessStartWait wait(process, timeout);
    process->start(program, arguments);
    co_return co_await wait.result();
}

namespace {
QCoro::Task<> guarded(QCoro::Task<> task, std::function<void(const QString&)> log) {
    try {
        co_await std::move(task);
    } catch (const std::exception& error) {
        if (log)
            log(QStringLiteral("Uncaught exception: ") + QString::fromUtf8(error.what()));
    } catch (...) {
        if (log)
            log(QStringLiteral("Uncaught exception"));
    }
}
} // namespace

// Dropping the returned task does not stop it; guarded holds the task and the callback in its own
// frame.
void runDetached(QCoro::Task<> task, std::function<void(const QString&)> log) {
    guarded(std::move(task), std::move(log));
}
