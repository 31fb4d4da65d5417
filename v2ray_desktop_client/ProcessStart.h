#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <functional>

// Waits for a child process's start to settle. Unlike waiting for QProcess::started alone, a missing or
// blocked executable ends the wait at once (errorOccurred), and so does the process object going away or
// cancel(); the time-out is the last resort. Settles once; create it before QProcess::start.
class ProcessStartWait : public QObject {
    Q_OBJECT

public:
    ProcessStartWait(QProcess* process, std::chrono::milliseconds timeout);

    void cancel() { settle(false); }
    // True once the process runs; false when it failed, went away, was cancelled or timed out.
    QCoro::Task<bool> result();

Q_SIGNALS:
    void settled(bool started);

private:
    void settle(bool started);

    QTimer m_timeout;
    bool m_settled = false;
    bool m_started = false;
};

// Starts the program and waits for the start to settle; see ProcessStartWait.
QCoro::Task<bool> startProcess(QProcess* process, QString program, QStringList arguments,
                               std::chrono::milliseconds timeout);

// Runs a task without waiting for it; a failure that escapes it goes to the log callback, never further.
void runDetached(QCoro::Task<> task, std::function<void(const QString&)> log);
