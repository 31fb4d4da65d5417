// What the plans page is made of below its QML: the plan cards' texts and rules, plan logos decoded without the
// network, the web panel's icon addresses, remote icons loaded through the QML engine's network managers from the
// sandbox over HTTPS.
#include "AppInfo.h"
#include "BackendNetworkAccessManagerFactory.h"
#include "EnvConstants.h"
#include "HttpClient.h"
#include "PlanTexts.h"

#include "SandboxProcess.h"
#include "ScopedEnv.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

static void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace {

// An Image of `source` in `engine`, settled: its status once it is no longer loading.
int loadImage(QQmlEngine& engine, const QString& source) {
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nImage { sourceSize.width: 24; sourceSize.height: 24 }").toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> image(component.create());
    if (!image)
        return -1;
    image->setProperty("source", source);
    waitUntil([&] { return image->property("status").toInt() != 2; }, std::chrono::seconds(20)); // 2: Loading
    return image->property("status").toInt();
}

TEST(PlanTextTest, MonthWordsPeriodsAndPricesFollowEachLanguagesRules) {
    const struct {
        int months;
        const char* russian;
        const char* english;
    } words[] = {{1, "месяц", "month"},     {2, "месяца", "months"},   {5, "месяцев", "months"},
                 {11, "месяцев", "months"}, {21, "месяц", "month"},    {22, "месяца", "months"},
                 {12, "месяцев", "months"}, {14, "месяцев", "months"}, {111, "месяцев", "months"},
                 {101, "месяц", "month"},   {0, "месяцев", "months"}};
    for (const auto& c : words) {
        EXPECT_EQ(planText::monthWord(c.months, true), QString::fromUtf8(c.russian)) << c.months;
        EXPECT_EQ(planText::monthWord(c.months, false), QString::fromUtf8(c.english)) << c.months;
    }
    EXPECT_EQ(planText::periodLabel(0, false), "∞");
    EXPECT_EQ(planText::periodLabel(0, true), "∞");
    EXPECT_EQ(planText::periodLabel(3, true), "3 месяца");
    EXPECT_EQ(planText::periodLabel(1, false), "1 month");

    EXPECT_EQ(planText::priceText(4.5), "4,50");
    EXPECT_EQ(planText::priceText(20.005), "20,00");
    EXPECT_EQ(planText::totalText(4.5, 3, QStringLiteral("EUR"), false), "13.50 EUR for 3 months");
    EXPECT_EQ(planText::totalText(4.5, 3, QStringLiteral("EUR"), true), "13.50 EUR за 3 месяца");
    EXPECT_EQ(planText::totalText(4.5, 0, QStringLiteral("EUR"), false), "0.00 EUR for 0 months");
    EXPECT_EQ(planText::totalText(4.5, 0, QStringLiteral("EUR"), true), "0.00 EUR за 0 месяцев");
}

TEST(PlanTextTest, TheButtonFollowsThePlansTypeAgainstTheCurrentOne) {
    using planText::PlanButton;
    const struct {
        int plan;
        int current;
        PlanButton button;
    } cases[] = {{4, 4, PlanButton::current},    {1, 1, PlanButton::current},  {0, 0, PlanButton::current},
                 {0, 1, PlanButton::notForSale}, {1, 2, PlanButton::switchTo}, {2, 1, PlanButton::buy},
                 {4, 1, PlanButton::buy},        {-1, 1, PlanButton::buy}};
    for (const auto& c : cases)
        EXPECT_EQ(planText::planButton(c.plan, c.current), c.button) << c.plan << " against " << c.current;
}

TEST(PlanTextTest, ALogoIsDecodedFromItsDataAddressOrGivesNothing) {
    const QByteArray svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"><rect width="8" height="8"/></svg>)";
    const QString logo = QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toBase64());
    EXPECT_EQ(planText::logoSvg(logo), svg);
    EXPECT_EQ(planText::logoSource(logo), logo);
    for (const QString& bad : {QString(), QStringLiteral("data:image/svg+xml;base64,"),
                               QStringLiteral("data:image/svg+xml;base64,@@not base64@@"),
                               QStringLiteral("data:image/png;base64,") + QString::fromLatin1(svg.toBase64()),
                               QStringLiteral("https://panel.example/logo.svg"), QString::fromLatin1(svg)}) {
        EXPECT_TRUE(planText::logoSvg(bad).isEmpty()) << bad.toStdString();
        EXPECT_EQ(planText::logoSource(bad), "") << bad.toStdString();
    }

    // What the card hands its image is drawn without the network.
    QQmlEngine engine;
    EXPECT_EQ(loadImage(engine, planText::logoSource(logo)), 1); // Ready
}

TEST(PanelAssetTest, AnIconPathBecomesAnAddressOnThePanelOrNothing) {
    const struct {
        const char* panel;
        const char* path;
        const char* address;
    } cases[] = {
        {"https://panel.example", "/static/features/crown.svg", "https://panel.example/static/features/crown.svg"},
        {"https://panel.example/", "/static/a.svg", "https://panel.example/static/a.svg"},
        {"https://panel.example", "static/a.svg", "https://panel.example/static/a.svg"},
        {"https://127.0.0.1:8443", "/a b.svg", "https://127.0.0.1:8443/a%20b.svg"},
        {"https://panel.example/base", "/a.svg", "https://panel.example/base/a.svg"},
        {"http://panel.example", "/a.svg", "http://panel.example/a.svg"},
        // Paths that try to leave the panel stay on it.
        {"https://panel.example", "//evil.test/a.svg", "https://panel.example//evil.test/a.svg"},
        {"https://panel.example", "@evil.test/a.svg", "https://panel.example/@evil.test/a.svg"},
        {"https://panel.example", "file:///etc/passwd", "https://panel.example/file:///etc/passwd"},
        {"https://panel.example", "", ""},
        // A panel that is not a web address gives nothing at all.
        {"file:///tmp", "/a.svg", ""},
        {"qrc:/assets", "/a.svg", ""},
        {"panel.example", "/a.svg", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(planText::panelAddress(QUrl(QString::fromLatin1(c.panel)), QString::fromLatin1(c.path)),
                  QString::fromLatin1(c.address))
            << c.panel << " + " << c.path;

    // The page's icons stand on the build's own panel; only the develop flavour lets the environment move it.
    const QString built =
        planText::panelAddress(QUrl(QStringLiteral(VEXIL_WEB_PANEL_URL_DEFAULT)), QStringLiteral("/x.svg"));
    ASSERT_TRUE(built.startsWith(QStringLiteral(VEXIL_WEB_PANEL_URL_DEFAULT))) << built.toStdString();
    EXPECT_EQ(AppInfo::panelAsset(QStringLiteral("/x.svg")), built);
    ScopedEnv panel("VEXIL_WEB_PANEL_URL", QStringLiteral("https://panel.example"));
    EXPECT_EQ(AppInfo::panelAsset(QStringLiteral("/x.svg")),
              EnvConstants::isDevelop() ? QStringLiteral("https://panel.example/x.svg") : built);
}

TEST(PanelAssetTest, RemoteIconsLoadWithTheBackendsCertificateTrust) {
    if (!EnvConstants::isDevelop())
        GTEST_SKIP() << "needs the sandbox's CA and panel address, which only the develop flavour takes";
    SandboxProcess sandbox; // HTTPS with its own CA
    ScopedEnv ca("VEXIL_CA_FILE", QDir(sandbox.folder()).filePath(QStringLiteral("sandbox-ca.pem")));
    ScopedEnv panel("VEXIL_WEB_PANEL_URL", sandbox.root());
    const QString icon = AppInfo::panelAsset(QStringLiteral("/static/features/crown.svg"));
    ASSERT_TRUE(icon.startsWith(QStringLiteral("https://"))) << icon.toStdString();

    enum { ready = 1, error = 3 };
    QQmlEngine plain; // the engine's own managers know nothing of the sandbox's CA
    EXPECT_EQ(loadImage(plain, icon), error);

    QQmlEngine engine;
    BackendNetworkAccessManagerFactory::install(&engine);
    EXPECT_EQ(loadImage(engine, icon), ready);
    EXPECT_EQ(loadImage(engine, AppInfo::panelAsset(QStringLiteral("/static/features/missing.svg"))), error);
}

TEST(PanelAssetTest, TheEnginesAnswersStopAtTheBackendClientsCap) {
    // One answer past the cap with its length given, one that never ends.
    SandboxProcess flooding({QStringLiteral("--http"), QStringLiteral("--flood"), QStringLiteral("/nation=declared"),
                             QStringLiteral("--flood"), QStringLiteral("/faq=endless")});
    BackendNetworkAccessManagerFactory factory;
    const std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    for (const char* path : {"/nation", "/faq"}) {
        SCOPED_TRACE(path);
        const std::unique_ptr<QNetworkReply> reply(
            manager->get(QNetworkRequest(QUrl(flooding.base() + QString::fromLatin1(path)))));
        qint64 received = 0;
        QObject::connect(reply.get(), &QNetworkReply::downloadProgress,
                         [&received](qint64 bytes, qint64) { received = bytes; });
        ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, std::chrono::seconds(30)))
            << "the answer was read on past the cap";
        EXPECT_EQ(reply->error(), QNetworkReply::OperationCanceledError) << "a flooded answer came whole";
        // Loopback hands over megabytes per read (more in an optimised build), so the stop comes some of them
        // past the cap; still well short of the 32 MiB the declared answer would have been whole.
        EXPECT_LE(received, HttpClient::maxAnswerBytes + (qint64(12) << 20));
    }
}

} // namespace
