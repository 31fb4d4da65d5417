#pragma once

#include "Record.h"
#include "RemoteException.h"

#include <exception>
#include <stdexcept>

// A response that does not have the shape the caller expects: a value of the wrong JSON type. A record
// that cannot be read (RecordError) is the same failure.
class DecodeError : public RecordError {
public:
    using RecordError::RecordError;
};

// Turns whatever was caught around an HTTP exchange into the one failure type of backend calls.
class HttpExceptionMapper {
public:
    static RemoteException map(std::exception_ptr error);
};
