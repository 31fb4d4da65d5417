#include "Log.h"

#include "LogBuffer.h"
#include "SecretFilter.h"

#include <QTime>

#include <cstdio>

namespace {

std::deque<QString>& pending() {
    static std::deque<QString> list;
    return list;
}

#ifndef QT_NO_DEBUG
// Console sink of debug builds: time, level letter, the line, and the error object if any.
void consoleWrite(Log::Level level, const QString& line, const QString& errorObject) {
    static constexpr char letters[] = {'D', 'I', 'W', 'E'};
    const QByteArray text = QStringLiteral("%1 %2 %3")
                                .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz")))
                                .arg(QLatin1Char(letters[static_cast<int>(level)]))
                                .arg(line)
                                .toUtf8();
    std::fprintf(stderr, "%s\n", text.constData());
    if (!errorObject.isEmpty())
        std::fprintf(stderr, "    %s\n", errorObject.toUtf8().constData());
    std::fflush(stderr);
}
#endif

} // namespace

QString Log::prefix(const QString& tag) {
    return tag.isEmpty() ? QString() : QLatin1Char('[') + tag + QStringLiteral("] ");
}

void Log::d(const QString& message, const QString& name) { write(Level::debug, message, name, {}); }

void Log::i(const QString& message) { write(Level::info, message, QStringLiteral("RefreshToken"), {}); }

void Log::w(const QString& message, const QString& tag) { write(Level::warning, message, tag, {}); }

void Log::e(const QString& message, const QString& name, const QString& errorObject) {
    write(Level::error, message, name, errorObject);
}

const std::deque<QString>& Log::pendingErrors() { return pending(); }

void Log::write(Level level, const QString& rawMessage, const QString& tag, const QString& rawErrorObject) {
    const QString message = secrets::redact(rawMessage);
    const QString errorObject = secrets::redact(rawErrorObject);
    const QString line = prefix(tag) + message;
#ifndef QT_NO_DEBUG
    consoleWrite(level, line, errorObject);
#else
    Q_UNUSED(errorObject);
#endif
    LogBuffer::instance().add({std::chrono::system_clock::now(), level, tag, message});
    if (level == Level::error) {
        auto& list = pending();
        list.push_back(line);
        while (list.size() > maxPendingErrors)
            list.pop_front();
    }
}
