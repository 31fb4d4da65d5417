/*
 * Fills the router with the application's paths and picks the one the program opens on. Every path
 * is tied to a QML file in the resources and may name a shell, a page registered by name that is
 * given as parent. Both functions take `develop`, and they must get the same value:
 * startLocation() can name the gallery's path only in a case where registerAll() has added it.
 */
#include "AppRoutes.h"

#include "Router.h"

#include <QUrl>

namespace {
// `file` is relative to the qml folder: "auth/AuthPage.qml" becomes
// "qrc:/Vexil/App/qml/auth/AuthPage.qml". Nothing here checks that the file exists.
QUrl page(const char* file) { return QUrl(QStringLiteral("qrc:/Vexil/App/qml/") + QLatin1String(file)); }
} // namespace

// The menu entries' paths are spelled again in Menu::pathOf(), and MainStore::isAvailable() asks
// the router for them. A path changed in one place only makes its entry unavailable, so change
// both together.
void AppRoutes::registerAll(Router& router, bool develop) {
    router.addRoute(QLatin1String(splash), page("splash/SplashPage.qml"));
    router.addRoute(QStringLiteral("/force_update"), page("splash/ForceUpdatePage.qml"), {}, Router::NoTransition);
    router.addRoute(QStringLiteral("/greeting"), page("splash/GreetingScreen.qml"));
    router.addRoute(QStringLiteral("/agreement"), page("splash/AgreementScreen.qml"), {}, Router::NoTransition);
    router.addRoute(QStringLiteral("/notif_permit"), page("splash/NotificationsRequestScreen.qml"));

    // The name is the key that ties rows to their shell. Each shell is added before the rows that
    // use it.
    const QString auth = QStringLiteral("auth");
    router.addShell(auth, page("auth/AuthFlow.qml"));
    router.addRoute(QStringLiteral("/auth"), page("auth/AuthPage.qml"), auth, Router::NoTransition);
    router.addRoute(QStringLiteral("/registration"), page("auth/RegistrationPage.qml"), auth, Router::NoTransition);
    router.addRoute(QStringLiteral("/forgot_password"), page("auth/ForgotPasswordPage.qml"), auth,
                    Router::NoTransition);
    router.addRoute(QStringLiteral("/mail_confirmation"), page("auth/MailConfirmationPage.qml"), auth,
                    Router::NoTransition);

    const QString main = QStringLiteral("main");
    router.addShell(main, page("main/MainFlow.qml"));
    router.addRoute(QStringLiteral("/home"), page("main/HomeScreen.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/settings_route"), page("main/SettingsView.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/faq"), page("main/FAQBodyView.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/language_change"), page("main/LanguageChangeView.qml"), main,
                    Router::NoTransition);
    router.addRoute(QStringLiteral("/contact"), page("main/ContactsScreen.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/about_us"), page("main/AboutUsView.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/account"), page("main/AccountView.qml"), main, Router::NoTransition);
    // No transition is given here, so the router's default applies, unlike the other rows placed
    // directly in the main shell.
    router.addRoute(QStringLiteral("/recovery_password"), page("main/RecoveryPasswordView.qml"), main);
    router.addRoute(QStringLiteral("/support"), page("support/TicketsView.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/create_ticket"), page("support/CreateTicketView.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/ticket_chat"), page("support/ChatScreen.qml"), main, Router::NoTransition);
    router.addRoute(QStringLiteral("/selecte_option_create_ticket"), page("support/SelectOptionScreen.qml"), main,
                    Router::NoTransition);
    router.addRoute(QStringLiteral("/balance"), page("billing/BalanceScreen.qml"), main, Router::NoTransition);
    // The top-up steps share the refill screen's header and dialogs.
    const QString refill = QStringLiteral("refill");
    // A shell inside a shell: "/select_option" belongs to the refill shell, which itself belongs
    // to main.
    router.addShell(refill, page("billing/RefillBalanceScreen.qml"), main);
    router.addRoute(QStringLiteral("/select_payment_system"), page("billing/SelectPaymentSystemView.qml"), refill);
    router.addRoute(QStringLiteral("/select_option"), page("billing/SelectPaymentOptionView.qml"), refill);
    // The wait for the browser's payment page covers the whole window.
    router.addRoute(QStringLiteral("/payment_url"), page("billing/PaymentUrlView.qml"));
    router.addRoute(QStringLiteral("/subscriptions_list"), page("subscriptions/SubscriptionsListPage.qml"), main,
                    Router::NoTransition);
    router.addRoute(QStringLiteral("/select_vip_country"), page("subscriptions/VipCountryScreen.qml"), main,
                    Router::NoTransition);
    router.addRoute(QStringLiteral("/refferals"), page("referral/ReferralView.qml"), main, Router::NoTransition);

    if (develop)
        router.addRoute(QLatin1String(gallery), page("gallery/Gallery.qml"), {}, Router::NoTransition);
}

AppRoutes::Location AppRoutes::startLocation(const QStringList& arguments, bool develop) {
    // Outside develop builds the arguments have no effect. In a develop build "--screenshots="
    // does nothing without "--gallery".
    if (!develop || !arguments.contains(QStringLiteral("--gallery")))
        return {QLatin1String(splash), {}};
    QVariantMap extra;
    const QString screenshots = QStringLiteral("--screenshots=");
    // The text after the 14-character prefix is the folder: "--screenshots=out" gives "out". When
    // the argument is repeated, the last one wins, since insert() replaces the earlier value.
    for (const auto& argument : arguments)
        if (argument.startsWith(screenshots))
            extra.insert(QStringLiteral("screenshots"), argument.mid(screenshots.size()));
    return {QLatin1String(gallery), extra};
}
