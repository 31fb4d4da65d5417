#pragma once

#include "SandboxDatabase.h"

// Fills the seed's "support" section in: tickets of accounts named by e-mail, each with its messages from the
// user or from support. Done once per database.
void seedSupport(SandboxDatabase& database, const QJsonObject& seed);
