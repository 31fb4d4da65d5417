#pragma once

#include <QCoroTask>

#include <exception>

// Reports an error that escaped detached asynchronous work: logged as "Uncaught exception", never fatal.
void reportUncaughtError(std::exception_ptr error);

namespace detail {
template <class T> QCoro::Task<> guarded(QCoro::Task<T> task) {
    try {
        co_await std::move(task);
    } catch (...) {
        reportUncaughtError(std::current_exception());
    }
}
} // namespace detail

// Starts a task without waiting for it. This is the guarded zone: an exception that escapes the task
// is logged and the program keeps running.
template <class T> void launch(QCoro::Task<T> task) { detail::guarded(std::move(task)); }
