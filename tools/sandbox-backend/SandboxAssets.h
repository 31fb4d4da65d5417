#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The web panel's icons that the seed names ("/static/features/…", "/static/payments/…"): small SVGs of the
// sandbox's own, kept in the program. The request's path is only a key into that fixed table and never
// reaches the file system.
namespace sandboxassets {
std::optional<QByteArray> icon(const QString& path);
} // namespace sandboxassets
