/*
 * Gathers the application's use cases into one aggregate of shared pointers, so a service takes a
 * single argument in place of a long list. LocaleService, for example, keeps the bundle behind a
 * shared pointer and calls execute() on the members it needs. Each member starts as an empty
 * pointer, so a bundle may be filled in partly, but it must hold the ones its service
 * dereferences. The struct has no logic and checks nothing itself.
 */
#pragma once

#include "CreateTicketUseCase.h"
#include "DeleteAccountUseCase.h"
#include "FetchActiveUserPlan.h"
#include "FetchAgreementTextUseCase.h"
#include "FetchAutoConnectUseCase.h"
#include "FetchConnectionCountUseCase.h"
#include "FetchCouponsListUseCase.h"
#include "FetchFaqListUseCase.h"
#include "FetchHealthcheckUseCase.h"
#include "FetchKillSwitchUseCase.h"
#include "FetchLastConnectedServerUseCase.h"
#include "FetchLastSelectedServerUseCase.h"
#include "FetchLastSelectedUseCase.h"
#include "FetchLocalizationUseCase.h"
#include "FetchPersonalInfoUseCase.h"
#include "FetchRecommendedUseCase.h"
#include "FetchTicketDetailUseCase.h"
#include "FetchTicketMessagesUseCase.h"
#include "FetchTicketsUseCase.h"
#include "FetchUserUseCase.h"
#include "FetchVpnCountriesUseCase.h"
#include "FetchVpnServersUseCase.h"
#include "RecoveryPasswordUseCase.h"
#include "SaveAutoConnectUseCase.h"
#include "SaveKillSwitchUseCase.h"
#include "SaveLastConnectedServerUseCase.h"
#include "SaveLastSelectedServerUseCase.h"
#include "SaveLastSelectedUseCase.h"
#include "SaveRecommendedUseCase.h"
#include "SendMessageToTicketUseCase.h"
#include "SetCouponUseCase.h"
#include "SetFavouritesServerUseCase.h"
#include "SetVpnConfigUseCase.h"
#include "UpdateLocalizationUseCase.h"

#include <memory>

// The application-level use cases handed to services, in their fixed order; every service gets its own
// bundle. The members arrive with the areas that use them.
struct AppUseCases {
    // Declaration order matters: as an aggregate the struct can be initialised by position, and
    // designated initialisers must follow the same order. A member inserted in the middle shifts
    // the positional values after it, while one added at the end leaves existing initialisers
    // valid.
    std::shared_ptr<FetchAutoConnectUseCase> fetchAutoConnectUseCase{};
    std::shared_ptr<FetchKillSwitchUseCase> fetchKillSwitchUseCase{};
    std::shared_ptr<FetchLastConnectedServerUseCase> fetchLastConnectedServerUseCase{};
    std::shared_ptr<FetchLastSelectedServerUseCase> fetchLastSelectedServerUseCase{};
    std::shared_ptr<FetchLastSelectedUseCase> fetchLastSelectedUseCase{};
    std::shared_ptr<FetchRecommendedUseCase> fetchRecommendedUseCase{};
    std::shared_ptr<SaveAutoConnectUseCase> saveAutoConnectUseCase{};
    std::shared_ptr<SaveKillSwitchUseCase> saveKillSwitchUseCase{};
    std::shared_ptr<SaveLastConnectedServerUseCase> saveLastConnectedServerUseCase{};
    std::shared_ptr<SaveLastSelectedServerUseCase> saveLastSelectedServerUseCase{};
    std::shared_ptr<SaveLastSelectedUseCase> saveLastSelectedUseCase{};
    std::shared_ptr<SaveRecommendedUseCase> saveRecommendedUseCase{};
    // LocaleService::fetchLocalization calls this without a null check. An empty result means that
    // no language is stored yet, which makes the service fall back to the system language.
    std::shared_ptr<FetchLocalizationUseCase> fetchLocalizationUseCase{};
    // Takes the language code to store. LocaleService awaits it after switching its own state, so
    // a bundle given to LocaleService must have this set.
    std::shared_ptr<UpdateLocalizationUseCase> updateLocalizationUseCase{};
    std::shared_ptr<FetchFaqListUseCase> fetchFaqListUseCase{};
    std::shared_ptr<FetchAgreementTextUseCase> fetchAgreementTextUseCase{};
    std::shared_ptr<FetchVpnCountriesUseCase> fetchVpnCountriesUseCase{};
    std::shared_ptr<FetchUserUseCase> fetchUserUseCase{};
    std::shared_ptr<FetchPersonalInfoUseCase> fetchPersonalInfoUseCase{};
    std::shared_ptr<FetchActiveUserPlan> fetchActiveUserPlan{};
    std::shared_ptr<FetchCouponsListUseCase> fetchCouponsListUseCase{};
    std::shared_ptr<SetCouponUseCase> setCouponUseCase{};
    std::shared_ptr<DeleteAccountUseCase> deleteAccountUseCase{};
    std::shared_ptr<RecoveryPasswordUseCase> recoveryPasswordUseCase{};
    std::shared_ptr<SetVpnConfigUseCase> setVpnConfigUseCase{};
    std::shared_ptr<FetchHealthcheckUseCase> fetchHealthcheckUseCase{};
    std::shared_ptr<FetchConnectionCountUseCase> fetchConnectionCountUseCase{};
    std::shared_ptr<FetchVpnServersUseCase> fetchVpnServersUseCase{};
    std::shared_ptr<SetFavouritesServerUseCase> setFavouritesServerUseCase{};
    std::shared_ptr<FetchTicketsUseCase> fetchTicketsUseCase{};
    std::shared_ptr<FetchTicketDetailUseCase> fetchTicketDetailUseCase{};
    std::shared_ptr<CreateTicketUseCase> createTicketUseCase{};
    std::shared_ptr<FetchTicketMessagesUseCase> fetchTicketMessagesUseCase{};
    std::shared_ptr<SendMessageToTicketUseCase> sendMessageToTicketUseCase{};
};
