#pragma once

#include "FetchLocalizationUseCase.h"
#include "UpdateLocalizationUseCase.h"

#include <memory>

// The application-level use cases handed to services; every service gets its own bundle.
struct AppUseCases {
    std::shared_ptr<FetchLocalizationUseCase> fetchLocalizationUseCase;
    std::shared_ptr<UpdateLocalizationUseCase> updateLocalizationUseCase;
};
