#pragma once

#include "RemoteException.h"

#include <exception>
#include <stdexcept>

// A response that does not have the shape the caller expects: a value of the wrong JSON type.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Turns whatever was caught around an HTTP exchange into the one failure type of backend calls.
class HttpExceptionMapper {
public:
    static RemoteException map(std::exception_ptr error);
};
