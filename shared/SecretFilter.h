#pragma once

#include <QString>

// The secrets the program holds (passwords, tokens, share links, core credentials), kept so that no output
// can show them: every log line and every message that reaches Qt's message handler passes through redact().
// Secrets are registered where they are read or written; they are never forgotten while the process runs.
namespace secrets {

// What a secret is replaced with.
inline const QString mask = QStringLiteral("***");

// Registers a secret, with the forms it takes inside JSON texts (also escaped to ASCII), URLs and form
// bodies. Texts shorter than four characters are not registered: masking them would make every log
// unreadable. Lines logged before a secret was registered are not rewritten.
void add(const QString& secret);
// The text with every registered secret replaced by the mask.
QString redact(QString text);
// Puts the filter in front of the message handler in place now (the host's); a second call changes nothing.
void installMessageFilter();

} // namespace secrets
