#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>

// Runs a coroutine body on the event loop and waits for it, with a time-out. An exception thrown by
// the body is re-thrown here (QCoro::waitFor would hang on it instead).
inline void runAsync(const std::function<QCoro::Task<>()>& body,
                     std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    bool done = false;
    std::exception_ptr error;
    auto wrapper = [](const std::function<QCoro::Task<>()>& body, bool& done,
                      std::exception_ptr& error) -> QCoro::Task<> {
        try {
            co_await body();
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    };
    auto task = wrapper(body, done, error);
    QElapsedTimer clock;
    clock.start();
    while (!done && clock.elapsed() < timeout.count())
        QEventLoop().processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    if (!done)
        throw std::runtime_error("asynchronous test body timed out");
    if (error)
        std::rethrow_exception(error);
}

// Processes events until the condition holds or the time is up; returns the condition.
inline bool waitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < timeout.count())
        QEventLoop().processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    return condition();
}
