#pragma once

#include "AsyncTest.h"
#include "RemoteException.h"

#include <gtest/gtest.h>

// The failure a backend call ends with; the test fails when it succeeds.
template <class T> RemoteException failure(QCoro::Task<T> task) {
    std::optional<RemoteException> error;
    runAsync(
        [&]() -> QCoro::Task<> {
            try {
                co_await std::move(task);
            } catch (const RemoteException& e) {
                error = e;
            }
        },
        std::chrono::seconds(30));
    EXPECT_TRUE(error.has_value()) << "the call succeeded";
    return error.value_or(RemoteException(RemoteExceptionKind::unknown));
}
