#pragma once

#include "RemoteException.h"

#include <utility>
#include <variant>

// Stands in for "no value" in Outcome<Unit>.
struct Unit {
    bool operator==(const Unit&) const = default;
};

// The result of every call that reaches the backend: a value or a RemoteException. Callers fold it.
template <class T> class Outcome {
public:
    static Outcome success(T value) { return Outcome(std::in_place_index<0>, std::move(value)); }
    static Outcome failure(RemoteException error) { return Outcome(std::in_place_index<1>, std::move(error)); }

    bool isSuccess() const { return m_value.index() == 0; }
    const T& value() const { return std::get<0>(m_value); }
    const RemoteException& error() const { return std::get<1>(m_value); }

    template <class OnValue, class OnFailure> auto fold(OnValue onValue, OnFailure onFailure) const {
        return isSuccess() ? onValue(value()) : onFailure(error());
    }

private:
    template <std::size_t I, class V>
    Outcome(std::in_place_index_t<I> index, V&& value)
        : m_value(index, std::forward<V>(value)) {}

    std::variant<T, RemoteException> m_value;
};
