#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

// What the benchmarks that run the real program share: the sandbox backend, a signed-in home for the program,
// and reading a process's resident memory.

// The sandbox backend on a free port, over HTTPS with its own authority.
class BenchSandbox {
public:
    BenchSandbox() = default;
    BenchSandbox(const BenchSandbox&) = delete;
    BenchSandbox& operator=(const BenchSandbox&) = delete;
    // Stopped in order, so that it ends the VPN exit it runs.
    ~BenchSandbox();

    bool start(const QString& dataDir);
    const QString& baseUrl() const { return m_baseUrl; }
    const QString& caFile() const { return m_caFile; }

    // The demo account's access token, or an empty text when the sign-in failed.
    QString signIn() const;
    // The body of an authorised GET of `path` (below the base URL), empty on failure.
    QByteArray get(const QString& path, const QString& token) const;

private:
    QProcess m_process;
    QString m_baseUrl;
    QString m_caFile;
};

// Stores the demo account's sign-in where a program run with `dataHome` as its data and configuration homes
// reads it, through the program's own preference code, as the sign-in page would. With `serverToConnect` (a
// stored server), automatic connection is on and that server is the last connected one, so the program
// connects to it at start. False when anything could not be stored.
bool storeSignIn(const QString& dataHome, const QString& token, const QString& serverToConnect = {});

// The program's environment for a run against the sandbox in `dataHome` on the current X display.
QProcessEnvironment programEnvironment(const BenchSandbox& sandbox, const QString& dataHome, const QString& runtimeDir);

// VmRSS of the process, 0 when it cannot be read.
double residentMegabytes(qint64 pid);
