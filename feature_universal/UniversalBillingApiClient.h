#pragma once

#include "RestApiClient.h"

// The billing area's REST client, with its own pair of token interceptors.
class UniversalBillingApiClient : public RestApiClient {
public:
    using RestApiClient::RestApiClient;
};
