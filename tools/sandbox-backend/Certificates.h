#pragma once

#include <QString>

// The sandbox's own certificate authority and a server certificate for 127.0.0.1 and localhost, made once
// and kept in the data folder. The client trusts the CA through VEXIL_CA_FILE (develop flavour only).
struct SandboxCertificates {
    QString caFile;
    QString certificateFile;
    QString keyFile;
    // The same names served under a second, self-made CA that nobody is told of: a certificate no client trusts.
    QString untrustedCertificateFile;
    QString untrustedKeyFile;
};

// Throws std::runtime_error when they cannot be made.
SandboxCertificates ensureCertificates(const QString& dataDir);
