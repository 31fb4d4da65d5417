/*
 * Registers a factory with the service locator for each use case of the domain layer. A factory
 * runs only when its use case is asked for, and it then fetches the repository named by the use
 * case's RepositoryType and builds the object over it. Registration itself touches no repository,
 * so the repositories need to be in place by the first request for a use case, not before config()
 * runs. A new use case takes an include and an entry in one of the lists.
 */
#include "DomainConfig.h"

#include "CreateTicketUseCase.h"
#include "DeleteAccountUseCase.h"
#include "FetchActiveUserPlan.h"
#include "FetchAgreementTextUseCase.h"
#include "FetchAutoConnectUseCase.h"
#include "FetchConnectionCountUseCase.h"
#include "FetchCouponsListUseCase.h"
#include "FetchFaqListUseCase.h"
#include "FetchHealthcheckUseCase.h"
#include "FetchIsAuthUseCase.h"
#include "FetchKillSwitchUseCase.h"
#include "FetchLastConnectedServerUseCase.h"
#include "FetchLastSelectedServerUseCase.h"
#include "FetchLastSelectedUseCase.h"
#include "FetchLocalizationUseCase.h"
#include "FetchPasswordUseCase.h"
#include "FetchPersonalInfoUseCase.h"
#include "FetchRecommendedUseCase.h"
#include "FetchSpParamUseCase.h"
#include "FetchTicketDetailUseCase.h"
#include "FetchTicketMessagesUseCase.h"
#include "FetchTicketsUseCase.h"
#include "FetchUserUseCase.h"
#include "FetchUsernameUseCase.h"
#include "FetchVpnCountriesUseCase.h"
#include "FetchVpnServersUseCase.h"
#include "ForgotPasswordUseCase.h"
#include "Log.h"
#include "RecoveryPasswordUseCase.h"
#include "RequestLoginUseCase.h"
#include "RequestLogoutUseCase.h"
#include "RequestRegistrationUseCase.h"
#include "SaveAutoConnectUseCase.h"
#include "SaveKillSwitchUseCase.h"
#include "SaveLastConnectedServerUseCase.h"
#include "SaveLastSelectedServerUseCase.h"
#include "SaveLastSelectedUseCase.h"
#include "SaveRecommendedUseCase.h"
#include "SaveSpParamUseCase.h"
#include "SendMessageToTicketUseCase.h"
#include "ServiceLocator.h"
#include "SetCouponUseCase.h"
#include "SetFavouritesServerUseCase.h"
#include "SetVpnConfigUseCase.h"
#include "UpdateLocalizationUseCase.h"

namespace {
// Use cases are made anew for each reader, over the repository registered for their kind.
template <class... UseCases> void registerUseCases(ServiceLocator& locator) {
    (locator.registerFactory<UseCases>(
         [&locator] { return std::make_shared<UseCases>(locator.get<typename UseCases::RepositoryType>()); }),
     ...);
}
} // namespace

// The function-local static is built on the first call, once even when threads race for it, and
// later calls return the same object.
DomainConfig& DomainConfig::instance() {
    static DomainConfig config;
    return config;
}

// Awaits nothing, so once started it runs to its end without suspending; the co_return is what
// makes it a coroutine, as the return type requires.
QCoro::Task<> DomainConfig::config() {
    // Must be a reference: the factories capture the locator by reference and use it long after
    // this function has returned, so a local copy would leave them dangling.
    auto& locator = ServiceLocator::instance();
    // The grouping into calls is for the reader only. Each type finds its repository through its
    // own RepositoryType, so moving a use case to another list changes nothing but the order of
    // registration.
    registerUseCases<UpdateLocalizationUseCase, FetchLocalizationUseCase, FetchFaqListUseCase,
                     FetchVpnCountriesUseCase>(locator);
    registerUseCases<FetchAgreementTextUseCase>(locator);
    // Settings come as pairs of a reading and a saving use case, each with its own factory;
    // leaving one out of the list compiles, but the locator then has no factory from here for that
    // type.
    registerUseCases<FetchKillSwitchUseCase, SaveKillSwitchUseCase, FetchAutoConnectUseCase, SaveAutoConnectUseCase,
                     FetchLastSelectedUseCase, SaveLastSelectedUseCase, FetchRecommendedUseCase, SaveRecommendedUseCase,
                     FetchLastSelectedServerUseCase, SaveLastSelectedServerUseCase, FetchLastConnectedServerUseCase,
                     SaveLastConnectedServerUseCase>(locator);
    registerUseCases<FetchIsAuthUseCase, RequestLoginUseCase, RequestLogoutUseCase, RequestRegistrationUseCase,
                     ForgotPasswordUseCase, FetchUsernameUseCase, FetchPasswordUseCase, FetchSpParamUseCase,
                     SaveSpParamUseCase>(locator);
    registerUseCases<FetchUserUseCase, FetchPersonalInfoUseCase, FetchActiveUserPlan, FetchCouponsListUseCase,
                     SetCouponUseCase, DeleteAccountUseCase, RecoveryPasswordUseCase>(locator);
    registerUseCases<FetchTicketsUseCase, FetchTicketDetailUseCase, CreateTicketUseCase, FetchTicketMessagesUseCase,
                     SendMessageToTicketUseCase>(locator);
    registerUseCases<SetVpnConfigUseCase, FetchHealthcheckUseCase, FetchConnectionCountUseCase, FetchVpnServersUseCase,
                     SetFavouritesServerUseCase>(locator);
    Log::d(QStringLiteral("domain layer configured"), QStringLiteral("DI"));
    co_return;
}
