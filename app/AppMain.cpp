#include "AppMain.h"

#include "AppConfig.h"
#include "AppEntry.h"
#include "AppInitializer.h"
#include "AppPlatformConfig.h"
#include "AppRoutes.h"
#include "BackendNetworkAccessManagerFactory.h"
#include "EnvConstants.h"
#include "FeatureUniversalConfig.h"
#include "FrameHoverTargets.h"
#include "Launch.h"
#include "LayoutScale.h"
#include "LocaleService.h"
#include "Log.h"
#include "MainStore.h"
#include "NavigationService.h"
#include "Router.h"
#include "SecretFilter.h"
#include "ServiceLocator.h"
#include "SingleInstance.h"
#include "SystemEvents.h"
#include "SystemTrayService.h"
#include "Translations.h"
#include "UIThemes.h"
#include "WindowService.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickView>
#include <QTimer>

#include <cstdio>
#include <thread>

namespace {

const QString startupTag = QStringLiteral("Startup");
const QUrl rootUrl(QStringLiteral("qrc:/Vexil/App/qml/Root.qml"));

// Marks the start of a step. In the develop flavour VEXIL_STARTUP_FAULT=<step> makes that step fail,
// so the failure path of the real program can be exercised.
void step(const char* name) {
    Log::d(QString::fromLatin1(name), startupTag);
    if (EnvConstants::isDevelop() && qEnvironmentVariable("VEXIL_STARTUP_FAULT") == QLatin1String(name))
        throw std::runtime_error(std::string("injected start-up fault at step '") + name + "'");
}

void handRootToWindow(QQuickView* window) {
    window->engine()->addImportPath(QStringLiteral("qrc:/"));
    // Remote images (the web panel's icons) load with the backend's certificate trust.
    BackendNetworkAccessManagerFactory::install(window->engine());
    window->setResizeMode(QQuickView::SizeRootObjectToView);
    keepFrameHoverTargetsBounded(window);
    QObject::connect(window->engine(), &QQmlEngine::quit, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    window->setSource(rootUrl);
    if (window->status() != QQuickView::Ready) {
        QStringList errors;
        for (const auto& error : window->errors())
            errors << error.toString();
        throw std::runtime_error("the root view cannot be created: " + errors.join(QStringLiteral("; ")).toStdString());
    }
}

QCoro::Task<> startGuarded(QPointer<QQuickView> window) {
    try {
        co_await runMyApp(window);
    } catch (...) {
        reportUncaughtError(std::current_exception());
        std::fprintf(stderr, "VexilVPN: start-up failed: %s\n",
                     Log::pendingErrors().empty() ? "" : Log::pendingErrors().back().toUtf8().constData());
        std::fflush(stderr);
        // Queued: the failure may come before the event loop runs, when exit() would be lost.
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
    }
}

// Develop builds: with VEXIL_SCREENSHOT_DIR set, every screen the program settles on is saved there as
// "<number>-<path>.png", for reviewing the screens as a user meets them.
void recordScreens(QQuickView* window, Router* router) {
    const QString folder = qEnvironmentVariable("VEXIL_SCREENSHOT_DIR");
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    auto* settle = new QTimer(window);
    settle->setSingleShot(true);
    settle->setInterval(1200); // past the page transition and the first frames of the new page
    QObject::connect(router, &Router::changed, settle, qOverload<>(&QTimer::start));
    // The signed-in area also changes without a new path: a menu column, a confirmation.
    if (const auto mainStore = ServiceLocator::instance().find<MainStore>()) {
        for (auto signal : {&MainStore::navigationChanged, &MainStore::isShowLogoutDialogChanged,
                            &MainStore::isShowDeleteAccountDialogChanged})
            QObject::connect(mainStore.get(), signal, settle, qOverload<>(&QTimer::start));
    }
    QObject::connect(settle, &QTimer::timeout, window, [window, router, folder, count = 0]() mutable {
        QString name = router->location().mid(1);
        name.replace(QLatin1Char('/'), QLatin1Char('_'));
        const QString file =
            QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(++count, 2, 10, QLatin1Char('0')).arg(name));
        window->grabWindow().save(file);
    });
    settle->start();
}

// Develop builds: "--system-event=resumed" or "--system-event=network-changed" tells the running copy that the
// machine woke or its network changed, for tests; the start ends right after. Null for a normal start.
const char* systemEventRequest(const QStringList& arguments, bool& unknown) {
    unknown = false;
    if (!EnvConstants::isDevelop())
        return nullptr;
    const QString prefix = QStringLiteral("--system-event=");
    for (const QString& argument : arguments) {
        if (!argument.startsWith(prefix))
            continue;
        const QString event = argument.mid(prefix.size());
        if (event == QLatin1String("resumed"))
            return SingleInstance::resumedRequest;
        if (event == QLatin1String("network-changed"))
            return SingleInstance::networkChangedRequest;
        unknown = true;
    }
    return nullptr;
}

// One copy per user. Runs before anything reads the preferences or looks at the cores: a second copy
// that went further would take over the first one's cores, or end its Xray core as a leftover while it
// connects. False when this process is to end (the queued exit carries its status).
bool becomeTheOnlyCopy(QQuickView* window, const QStringList& arguments) {
    bool unknownEvent = false;
    const char* event = systemEventRequest(arguments, unknownEvent);
    if (unknownEvent) {
        std::fprintf(stderr, "VexilVPN: --system-event takes 'resumed' or 'network-changed'\n");
        std::fflush(stderr);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(2); });
        return false;
    }
    auto instance = std::make_shared<SingleInstance>(SingleInstance::defaultFolder());
    const auto claim = event ? instance->claim(std::chrono::seconds(5), event) : instance->claim();
    if (event) {
        // Only a running copy can be told; this start never becomes one.
        const bool told = claim == SingleInstance::Claim::handedOver;
        std::fprintf(stderr, told ? "VexilVPN: the running copy was told\n" : "VexilVPN: no running copy to tell\n");
        std::fflush(stderr);
        instance->release();
        QTimer::singleShot(0, qApp, [told] { QCoreApplication::exit(told ? 0 : 1); });
        return false;
    }
    switch (claim) {
    case SingleInstance::Claim::first:
        break;
    case SingleInstance::Claim::handedOver:
        std::fprintf(stderr, "VexilVPN: already running for this user; its window is brought to the front\n");
        std::fflush(stderr);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        return false;
    case SingleInstance::Claim::unreachable:
        std::fprintf(stderr,
                     "VexilVPN: another copy (process %lld) holds %s but does not answer; this one does not start\n",
                     static_cast<long long>(instance->holder()), qUtf8Printable(instance->lockFilePath()));
        std::fflush(stderr);
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(1); });
        return false;
    }
    QObject::connect(instance.get(), &SingleInstance::showRequested, window, [window] {
        // Until the root is set the host has not shown the window; it does so at the first frame.
        const auto windowService = ServiceLocator::instance().find<WindowService>();
        if (!window->rootObject() || !windowService) {
            Log::d(QStringLiteral("still starting: the window shows itself once drawn"), QStringLiteral("Instance"));
            return;
        }
        windowService->bringToFront();
        Log::d(QStringLiteral("the window is shown for a later start"), QStringLiteral("Instance"));
    });
    ServiceLocator::instance().registerSingleton<SingleInstance>(std::move(instance));
    return true;
}

} // namespace

QCoro::Task<> runMyApp(QQuickView* window) {
    QPointer<QQuickView> guard(window);

    step("platform constants");
    AppPlatformConfig::init();

    step("ui binding");
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        throw std::runtime_error("the UI toolkit is not running");
    // Parsing the bundled faces is the slowest single piece before the first frame; it runs beside the
    // registrations on another core and is waited for before the root, the first user of the fonts. Until
    // then nothing on this thread may look up a font: it could keep a fallback face in its cache.
    int fontsLoaded = 0;
    std::jthread fontLoader([&fontsLoaded] { fontsLoaded = UIThemes::registerFonts(); });

    step("window service");
    auto windowService = ServiceLocator::instance().registerSingleton<WindowService>(
        [&] { return std::make_shared<WindowService>(window); });
    windowService->ensureInitialized();
    windowService->setPreventClose(true);

    // The machine's sleep and network news, for the tunnel; made before the services that listen to it.
    if (!ServiceLocator::instance().isRegistered<SystemEvents>()) {
        const auto events = std::make_shared<SystemEvents>();
        if (const auto instance = ServiceLocator::instance().find<SingleInstance>()) {
            QObject::connect(instance.get(), &SingleInstance::resumeRequested, events.get(),
                             &SystemEvents::simulateResume);
            QObject::connect(instance.get(), &SingleInstance::networkChangeRequested, events.get(),
                             &SystemEvents::simulateNetworkChange);
        }
        ServiceLocator::instance().registerSingleton<SystemEvents>(events);
    }

    step("app initializer");
    AppInitializer initializer(AppConfig::instance());
    co_await initializer.init();

    step("billing feature");
    co_await FeatureUniversalConfig::instance().init();
    {
        // The billing entries join the menus: the balance, the plans and the plans' sidebar item.
        const auto mainStore = ServiceLocator::instance().get<MainStore>();
        mainStore->updatePersonalMenuParameters();
        mainStore->updateSettingsMenuParameters();
        mainStore->updateSidebarParameters();
    }

    step("root");
    if (!guard)
        throw std::runtime_error("the main window is gone");
    auto& locator = ServiceLocator::instance();
    locator.registerSingleton<LayoutScale>(std::make_shared<LayoutScale>(window));
    // The root's TrayStore draws the tray; its menu is a widget, so it needs the QApplication the host makes.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        locator.registerSingleton<TrayService>(std::make_shared<SystemTrayService>());
    else
        Log::w(QStringLiteral("no QApplication: the program has no tray icon"), startupTag);
    // The interface follows the chosen language from the first frame on.
    const auto translations =
        locator.registerSingleton<Translations>([&] { return std::make_shared<Translations>(window->engine()); });
    const auto localeService = locator.get<LocaleService>();
    QObject::connect(localeService.get(), &LocaleService::selectedLanguageChanged, translations.get(),
                     [translations = translations.get(), service = localeService.get()] {
                         translations->apply(service->selectedLanguage());
                     });
    translations->apply(localeService->selectedLanguage());
    // Backend failures of screens are shown as error dialogs from now on.
    NetworkRequestHandler::setPresenter(std::make_shared<NavigationErrorPresenter>());
    auto* router = new Router(&NavigationService::instance()); // lives as long as the service
    AppRoutes::registerAll(*router, EnvConstants::isDevelop());
    NavigationService::instance().setRouter(router);
    const auto arguments =
        locator.isRegistered<LaunchArguments>() ? locator.get<LaunchArguments>()->values : QStringList();
    if (const auto start = AppRoutes::startLocation(arguments, EnvConstants::isDevelop()); router->hasRoute(start.path))
        router->go(start.path, start.extra);
    fontLoader.join();
    UIThemes::useFonts(fontsLoaded);
    handRootToWindow(window);
    if (EnvConstants::isDevelop())
        recordScreens(window, router);
}

void startApplication(QQuickView* window, const QStringList& arguments) {
    secrets::installMessageFilter();
    if (QCoreApplication::applicationVersion().isEmpty())
        QCoreApplication::setApplicationVersion(QStringLiteral(VEXIL_APP_VERSION));
    if (!becomeTheOnlyCopy(window, arguments))
        return;
    ServiceLocator::instance().registerSingleton<LaunchArguments>(std::make_shared<LaunchArguments>(arguments));
    startGuarded(window);
}

void shutdownApplication() { ServiceLocator::instance().reset(); }

#if defined(_WIN32)
#define VEXIL_APP_EXPORT __declspec(dllexport)
#else
#define VEXIL_APP_EXPORT __attribute__((visibility("default")))
#endif

extern "C" VEXIL_APP_EXPORT int vexil_app_main(QQuickView* window, int argc, const char* const* argv) {
    if (!window || !window->engine())
        return 1;
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromUtf8(argv[i]);
    startApplication(window, arguments);
    return 0;
}

extern "C" VEXIL_APP_EXPORT void vexil_app_shutdown() { shutdownApplication(); }

static_assert(std::is_same_v<decltype(&vexil_app_main), VexilAppMain>);
static_assert(std::is_same_v<decltype(&vexil_app_shutdown), VexilAppShutdown>);
