#pragma once

#include <QFuture>
#include <QSslConfiguration>
#include <QUrl>

// Where the backend is and which certificates it may present. The base URL is a build constant; in the
// develop flavour VEXIL_API_BASE_URL replaces it and VEXIL_CA_FILE adds one trusted authority (the sandbox's).
// Certificate checks are never switched off.
namespace BackendConfig {
QUrl baseUrl();
// The system's TLS defaults. Loading the TLS library for them takes several milliseconds of the start-up, so
// the first call starts it on a worker thread and every later call shares that one result. Safe on any thread.
QFuture<QSslConfiguration> tlsDefaultsAsync();
// The file of the extra trusted authority: VEXIL_CA_FILE in the develop flavour, otherwise none.
QString developCaFile();
// The settings of a backend connection: `defaults` plus the authority in `caFile`, if any. When that file
// holds no certificate, `problem` (if given) says so. Safe on any thread; writes nothing to the log.
QSslConfiguration tlsConfiguration(QSslConfiguration defaults, const QString& caFile, QString* problem = nullptr);
} // namespace BackendConfig
