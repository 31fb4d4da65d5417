#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

// The operating system's per-user protection of a secret: on Windows DPAPI for the current user; on Linux a
// stand-in that seals with AES-256-GCM under a per-user key kept in a file only its owner can read.
class DataProtection {
public:
    virtual ~DataProtection() = default;
    virtual std::optional<QByteArray> protect(const QByteArray& secret) = 0;
    virtual std::optional<QByteArray> unprotect(const QByteArray& protectedSecret) = 0;

    // On Linux the per-user key lives in keyFile (by default in the user's configuration folder).
    static std::shared_ptr<DataProtection> createDefault(const QString& keyFile = {});
};
