#pragma once

#include <QCoroTask>
#include <QCoroTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>

// Runs a coroutine body on the event loop and waits for it, with a time-out. An exception thrown by
// the body is re-thrown here (QCoro::waitFor would hang on it instead). A body that outlives the time-out
// would go on writing into this frame once it is gone, so the time-out ends the whole test process.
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
    if (!done) {
        std::fprintf(stderr, "runAsync: the asynchronous test body did not finish within %lld ms\n",
                     static_cast<long long>(timeout.count()));
        std::fflush(stderr);
        std::abort();
    }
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

// The value of a task, awaited with runAsync.
template <class T> T await(QCoro::Task<T> task, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    std::optional<T> result;
    runAsync([&]() -> QCoro::Task<> { result = co_await std::move(task); }, timeout);
    return std::move(*result);
}
inline void await(QCoro::Task<> task, std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    runAsync([&]() -> QCoro::Task<> { co_await std::move(task); }, timeout);
}
