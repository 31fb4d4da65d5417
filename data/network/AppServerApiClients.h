#pragma once

#include "RestApiClient.h"

// One client per backend area, each with its own pair of token interceptors.
class AuthAppServerApiClient : public RestApiClient {
public:
    using RestApiClient::RestApiClient;
};
class UserAppServerApiClient : public RestApiClient {
public:
    using RestApiClient::RestApiClient;
};
class VPNAppServerApiClient : public RestApiClient {
public:
    using RestApiClient::RestApiClient;
};
class CatalogAppServerApiClient : public RestApiClient {
public:
    using RestApiClient::RestApiClient;
};
class MainAppServerApiClient : public RestApiClient {
public:
    using RestApiClient::RestApiClient;
};
