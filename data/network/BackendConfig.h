#pragma once

#include <QSslConfiguration>
#include <QUrl>

// Where the backend is and which certificates it may present. The base URL is a build constant; in the
// develop flavour VEXIL_API_BASE_URL replaces it and VEXIL_CA_FILE adds one trusted authority (the sandbox's).
// Certificate checks are never switched off.
namespace BackendConfig {
QUrl baseUrl();
QSslConfiguration tlsConfiguration();
} // namespace BackendConfig
