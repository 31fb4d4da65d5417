/*
 * Puts a variable into the process environment on construction and unsets it on destruction, so
 * the name pointer must outlive the object.
 */
#pragma once

#include <QString>
#include <QtGlobal>

// Sets an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : m_name(name) {
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnv() { qunsetenv(m_name); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
};
