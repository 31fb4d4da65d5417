#pragma once

#include <QString>
#include <QStringList>

#include <deque>

// The application's one logging facade. Every call goes to the console (debug builds only),
// to LogBuffer, and errors also to a short list of pending errors; registered secrets never get there.
class Log {
public:
    enum class Level { debug, info, warning, error };

    static constexpr std::size_t maxPendingErrors = 200;

    static void d(const QString& message, const QString& name = {});
    // Info lines only ever come from the token refresh, hence the fixed tag.
    static void i(const QString& message);
    static void w(const QString& message, const QString& tag);
    static void e(const QString& message, const QString& name = {}, const QString& errorObject = {});

    // Tagged texts of the most recent error calls, oldest first.
    static const std::deque<QString>& pendingErrors();

    // "[" tag "] " for a non-empty tag, nothing otherwise.
    static QString prefix(const QString& tag);

private:
    static void write(Level level, const QString& message, const QString& tag, const QString& errorObject);
};
