#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>
#include <string>

// The gRPC wire format of one unary call over HTTP/2: the length-prefixed message both ways, and the call's
// status, which the server sends in the trailers (or, with no message at all, in the headers).
namespace grpcunary {

// Answers larger than this are refused: a statistics answer is a few hundred bytes.
constexpr qsizetype maximumAnswer = 64 * 1024;

// The request body: one uncompressed message behind its 5-byte prefix.
QByteArray frame(const std::string& message);

struct Answer {
    std::optional<std::string> message; // set when the call succeeded
    QString error;                      // otherwise what went wrong, for the log
};

// Reads the answer of a unary call from the response's header and trailer fields (as one list; a name may
// come twice) and its body: a status of 0 and exactly one uncompressed message, or an error.
Answer decode(const QList<QPair<QByteArray, QByteArray>>& fields, const QByteArray& body);

} // namespace grpcunary
