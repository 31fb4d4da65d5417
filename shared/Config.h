#pragma once

#include <QCoroTask>
#include <QObject>

#include <exception>

// Base of the per-layer configuration objects: init() runs config() exactly once. A later or
// concurrent caller waits for the same run and receives the same outcome, failure included.
class Config : public QObject {
    Q_OBJECT

public:
    QCoro::Task<> init();

    bool isDone() const { return m_state == State::done; }

Q_SIGNALS:
    void finished();

protected:
    explicit Config(QObject* parent = nullptr)
        : QObject(parent) {}
    virtual QCoro::Task<> config() = 0;

private:
    enum class State { idle, running, done };

    State m_state = State::idle;
    std::exception_ptr m_error;
};
