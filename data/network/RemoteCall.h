#pragma once

#include "Outcome.h"

#include <QCoroTask>

#include <functional>
#include <optional>

// Runs a backend call and folds it into an Outcome: the RemoteException it ends with becomes the failure.
// Callers name the call first: g++ 12 destroys temporaries inside a co_await expression twice.
template <class T> QCoro::Task<Outcome<T>> remoteCall(std::function<QCoro::Task<T>()> call) {
    std::optional<T> value;
    try {
        value = co_await call();
    } catch (const RemoteException& error) {
        co_return Outcome<T>::failure(error);
    }
    co_return Outcome<T>::success(std::move(*value));
}
