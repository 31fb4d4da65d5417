#pragma once

#include "ProcessStart.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QProcess>

#include <functional>
#include <memory>
#include <optional>

// One core executable as a child process: started, its output forwarded to the log, watched, killed.
class CoreProcess : public QObject {
    Q_OBJECT

public:
    using LogCallback = std::function<void(const QString&)>;

    struct Launch {
        QString program;
        QStringList arguments;
        QString workingFolder;                          // empty: the program's own
        std::optional<QProcessEnvironment> environment; // none: the program's own
        bool forwardErrorLines = false;                 // otherwise its error output is dropped
    };

    // The longest output line (or output chunk) passed to the log; a longer error line is cut there.
    static constexpr qsizetype maxLineBytes = 64 * 1024;

    // `label` starts every log line of the core, as in "[Xray] ".
    CoreProcess(QString label, LogCallback log);
    // A running core is left running: cores end only through a stop.
    ~CoreProcess() override;

    // Completes with the process id once the core runs. Throws when it cannot be started (a missing or
    // blocked executable fails at once). Completes with 0 and touches nothing when stop() or another
    // start overtook it while it was starting.
    QCoro::Task<qint64> start(Launch launch);
    // Kills the held core without waiting for it to exit and forgets it; a start under way ends.
    void stop();

    bool isHeld() const { return m_process != nullptr; }
    // The held core's process id once it runs, else 0.
    qint64 processId() const { return m_process ? m_pid : 0; }

Q_SIGNALS:
    // The held core (with that process id) ended without a stop; the line says how. It is forgotten.
    void exitedOnItsOwn(const QString& line, qint64 pid);

private:
    // Lets go of the process object; it is deleted once the process has gone.
    void release(bool kill);

    QString m_label;
    LogCallback m_log;
    std::unique_ptr<QProcess> m_process;
    QPointer<ProcessStartWait> m_starting;
    qint64 m_pid = 0; // kept: a process that has ended no longer tells its id
    quint64 m_attempt = 0;
};
