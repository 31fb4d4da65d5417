#pragma once

#include <QCoroTask>
#include <QObject>
#include <QProcess>
#include <QTimer>

#include <chrono>
#include <functional>

// A wait that ends once, with a yes or a no, on whichever comes first of what is connected to it; after
// the time-out it ends with no. Awaiting a latch that has already ended returns at once.
class Latch : public QObject {
    Q_OBJECT

public:
    explicit Latch(std::chrono::milliseconds timeout);

    void settle(bool value);
    QCoro::Task<bool> result();

Q_SIGNALS:
    void settled(bool value);

private:
    QTimer m_timeout;
    bool m_settled = false;
    bool m_value = false;
};

// Waits for a child process's start to settle. Unlike waiting for QProcess::started alone, a missing or
// blocked executable ends the wait at once (errorOccurred), and so does the process object going away or
// cancel(); the time-out is the last resort. Create it before QProcess::start.
class ProcessStartWait : public Latch {
    Q_OBJECT

public:
    ProcessStartWait(QProcess* process, std::chrono::milliseconds timeout);

    void cancel() { settle(false); }
};

// Starts the program and waits for the start to settle; see ProcessStartWait.
QCoro::Task<bool> startProcess(QProcess* process, QString program, QStringList arguments,
                               std::chrono::milliseconds timeout);

// Runs a task without waiting for it; a failure that escapes it goes to the log callback, never further.
void runDetached(QCoro::Task<> task, std::function<void(const QString&)> log);
