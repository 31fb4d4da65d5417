#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

// A value that may be written once. A second write is a programming error naming the field.
template <class T> class WriteOnce {
public:
    explicit WriteOnce(const char* name)
        : m_name(name) {}

    void set(T value) {
        if (m_value)
            throw std::logic_error(std::string(m_name) + " has already been initialized");
        m_value = std::move(value);
    }
    const T& get() const {
        if (!m_value)
            throw std::logic_error(std::string(m_name) + " has not been initialized");
        return *m_value;
    }
    bool isSet() const { return m_value.has_value(); }
    // Only for tests that bring the process back to its first state.
    void resetForTesting() { m_value.reset(); }

private:
    const char* m_name;
    std::optional<T> m_value;
};
