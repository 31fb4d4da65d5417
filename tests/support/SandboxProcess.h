#pragma once

#include "AsyncTest.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <stdexcept>

// The sandbox backend as a real process on a free loopback port, with a data folder of its own.
class SandboxProcess {
public:
    explicit SandboxProcess(const QStringList& extra = {}) {
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.start(QStringLiteral(VEXIL_SANDBOX_PATH), QStringList{QStringLiteral("--port"), QStringLiteral("0"),
                                                                        QStringLiteral("--data-dir"), m_folder.path()} +
                                                                extra);
        waitUntil([&] { return output().contains("listening on") || m_process.state() == QProcess::NotRunning; },
                  std::chrono::seconds(30));
        static const QRegularExpression listening(QStringLiteral("listening on (\\S+)"));
        m_base = listening.match(QString::fromUtf8(output())).captured(1);
        if (m_base.isEmpty()) // every test after this would fail in some unrelated way
            throw std::runtime_error("the sandbox backend did not start: " + output().toStdString());
    }
    ~SandboxProcess() {
        m_process.kill();
        m_process.waitForFinished();
    }

    const QString& base() const { return m_base; }
    QString root() const { return m_base.section(QStringLiteral("/api"), 0, 0); }
    QString folder() const { return m_folder.path(); }
    QByteArray output() {
        m_log += m_process.readAll();
        return m_log;
    }
    int count(const QByteArray& line) { return static_cast<int>(output().count(line)); }
    // For tests that end the sandbox themselves.
    QProcess& process() { return m_process; }

private:
    QTemporaryDir m_folder;
    QProcess m_process;
    QByteArray m_log;
    QString m_base;
};
