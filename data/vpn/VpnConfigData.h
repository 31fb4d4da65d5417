#pragma once

#include "Envelopes.h"
#include "VpnConfigModel.h"

// Reads the answer of a connection start, which comes without an envelope. Lenient: missing or odd members
// give empty values, never a failure; the caller rejects a record it cannot use.
struct VpnConfigDataMapper {
    static VpnConfigModel toModel(const Json& response);
};
