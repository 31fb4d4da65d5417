#pragma once

#include "AuthResponseModel.h"
#include "Record.h"

// The sign-in answer as the backend sends it. An answer without "approved" counts as approved.
struct AuthResponseData {
    QString accessToken;
    bool isApproveed = true;
    QString refreshToken;

    bool operator==(const AuthResponseData&) const = default;
};

template <> struct RecordTraits<AuthResponseData> {
    static constexpr const char* name = "AuthResponseData";
    static constexpr auto fields = std::make_tuple(field("token", "accessToken", &AuthResponseData::accessToken),
                                                   field("approved", "isApproveed", &AuthResponseData::isApproveed),
                                                   field("refresh", "refreshToken", &AuthResponseData::refreshToken));
};

struct AuthResponseDataMapper {
    static AuthResponseModel toModel(const AuthResponseData& data) {
        return {data.accessToken, data.refreshToken, data.isApproveed};
    }
};
