/*
 * Checks the route table and page stack of Router, then the start page chosen by AppRoutes. The
 * table is filled first, with shells ahead of the routes and inner shells that name them, since
 * unknown names are refused. go then leaves a single root entry, push lays entries with an
 * optional callback on top, and pop takes them off and hands a result to that callback. The tests
 * read the outcome from entries(), a list of maps with the root first.
 */
#include "Router.h"
#include "AppRoutes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

QUrl qml(const char* name) { return QUrl(QStringLiteral("qrc:/test/") + QLatin1String(name)); }

// The auth area and the main area with the billing area inside it, as the application lays them out.
class RouterTest : public ::testing::Test {
protected:
    // Order matters: billing names main as its parent and the routes name their shells, so these
    // have to be known by then. A failed ASSERT here keeps the test body from running.
    void SetUp() override {
        ASSERT_TRUE(router.addShell("auth", qml("AuthFlow.qml")));
        ASSERT_TRUE(router.addShell("main", qml("MainFlow.qml")));
        ASSERT_TRUE(router.addShell("billing", qml("Refill.qml"), "main"));
        ASSERT_TRUE(router.addRoute("/splash", qml("Splash.qml")));
        ASSERT_TRUE(router.addRoute("/agreement", qml("Agreement.qml"), {}, Router::NoTransition));
        ASSERT_TRUE(router.addRoute("/auth", qml("Auth.qml"), "auth", Router::NoTransition));
        ASSERT_TRUE(router.addRoute("/registration", qml("Registration.qml"), "auth", Router::NoTransition));
        ASSERT_TRUE(router.addRoute("/home", qml("Home.qml"), "main", Router::NoTransition));
        ASSERT_TRUE(router.addRoute("/select_option", qml("Option.qml"), "billing", Router::NoTransition));
    }

    QStringList paths() const {
        QStringList list;
        for (const auto& entry : router.entries())
            list << entry.toMap().value("path").toString();
        return list;
    }

    Router router;
};

TEST_F(RouterTest, TheTableRefusesWhatItCannotResolve) {
    EXPECT_FALSE(router.addRoute("/home", qml("Other.qml"))) << "duplicate path";
    EXPECT_FALSE(router.addRoute("relative", qml("Other.qml")));
    EXPECT_FALSE(router.addRoute("/orphan", qml("Other.qml"), "nowhere")) << "unknown shell";
    EXPECT_FALSE(router.addShell("main", qml("Other.qml"))) << "duplicate shell";
    EXPECT_FALSE(router.addShell("inner", qml("Other.qml"), "nowhere")) << "unknown parent";

    // A refused go or push leaves the stack as it was: depth 0 before the first page, /splash
    // alone after it.
    EXPECT_FALSE(router.go("/missing", QVariant()));
    EXPECT_EQ(router.depth(), 0);
    ASSERT_TRUE(router.go("/splash", QVariant()));
    EXPECT_FALSE(router.push("/missing", QVariant()));
    EXPECT_EQ(paths(), QStringList{"/splash"});
}

TEST_F(RouterTest, EntriesCarryTheirDataAndTheirShellsOutermostFirst) {
    QSignalSpy changed(&router, &Router::changed);
    // The query takes no part in the lookup: the route /select_option is found, while location
    // keeps the text with ?from=balance.
    ASSERT_TRUE(router.go("/select_option?from=balance", QVariantMap{{"amount", 12.5}}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(router.location(), "/select_option?from=balance");

    const auto entry = router.entries().value(0).toMap();
    EXPECT_EQ(entry.value("extra").toMap().value("amount").toDouble(), 12.5);
    EXPECT_EQ(entry.value("source").toUrl(), qml("Option.qml"));
    // The route names billing alone; as billing was added inside main, the entry lists both, and
    // their sources in the same order.
    EXPECT_EQ(entry.value("shells").toStringList(), (QStringList{"main", "billing"}));
    EXPECT_EQ(entry.value("shellSources").toList().value(0).toUrl(), qml("MainFlow.qml"));
    EXPECT_EQ(entry.value("transition").toInt(), int(Router::NoTransition));
}

TEST_F(RouterTest, PushedEntriesReportTheirResultWhenLeftAndPopStopsAtTheRoot) {
    ASSERT_TRUE(router.go("/auth", QVariant()));
    QVariantList results;
    ASSERT_TRUE(router.push("/agreement", QVariantMap{{"is_privacy", true}}, [&](const QVariant& r) { results << r; }));
    EXPECT_TRUE(router.canPop());
    EXPECT_EQ(paths(), (QStringList{"/auth", "/agreement"}));

    router.pop(QStringLiteral("read"));
    EXPECT_EQ(results, QVariantList{QStringLiteral("read")});
    EXPECT_EQ(paths(), QStringList{"/auth"});

    QSignalSpy changed(&router, &Router::changed);
    // The stack is already back at its root, so neither pop may signal a change or run the
    // callback a second time.
    router.pop();
    router.pop();
    EXPECT_EQ(changed.count(), 0) << "at the root nothing happens";
    EXPECT_EQ(paths(), QStringList{"/auth"});
    EXPECT_EQ(results.size(), 1) << "a callback runs once";
}

TEST_F(RouterTest, GoLeavesEveryPushedEntryTopFirst) {
    ASSERT_TRUE(router.go("/home", QVariant()));
    QStringList left;
    router.push("/agreement", {}, [&](const QVariant& r) { left << "agreement:" + r.toString(); });
    router.push("/select_option", {}, [&](const QVariant& r) { left << "option:" + r.toString(); });
    // go has no result to hand over, so r is invalid and its text empty: the list gets "option:"
    // with nothing behind it. The entry pushed last is left first.
    ASSERT_TRUE(router.go("/auth", QVariant()));
    EXPECT_EQ(left, (QStringList{"option:", "agreement:"}));
    EXPECT_EQ(paths(), QStringList{"/auth"});
}

TEST_F(RouterTest, GoingToTheCurrentRootKeepsItsPageAndChangesTheData) {
    ASSERT_TRUE(router.go("/home", QVariant()));
    // The key tells one visit to a path from the next. It stays when go targets the current root
    // and only the extra changes, and it is a new one once /auth came between.
    const int key = router.entries().value(0).toMap().value("key").toInt();
    ASSERT_TRUE(router.go("/home", QVariantMap{{"isNotBackground", true}}));
    const auto entry = router.entries().value(0).toMap();
    EXPECT_EQ(entry.value("key").toInt(), key);
    EXPECT_TRUE(entry.value("extra").toMap().value("isNotBackground").toBool());

    ASSERT_TRUE(router.go("/auth", QVariant()));
    ASSERT_TRUE(router.go("/home", QVariant()));
    EXPECT_NE(router.entries().value(0).toMap().value("key").toInt(), key) << "a page that was left is new";
}

} // namespace

namespace {

TEST(AppRoutesTest, TheGalleryOpensOnlyInDevelopBuildsAndOnlyWhenAskedFor) {
    // The value of screenshots is what follows the equals sign. The argument alone does not open
    // the gallery: the same list with false as second parameter leads to /splash.
    const QStringList gallery{"VexilVPN", "--gallery", "--screenshots=/tmp/shots"};
    const auto develop = AppRoutes::startLocation(gallery, true);
    EXPECT_EQ(develop.path, "/gallery");
    EXPECT_EQ(develop.extra.value("screenshots").toString(), "/tmp/shots");
    EXPECT_EQ(AppRoutes::startLocation(gallery, false).path, "/splash") << "production builds have no gallery";
    EXPECT_EQ(AppRoutes::startLocation({"VexilVPN"}, true).path, "/splash");

    // Not starting in the gallery is not enough: in a production table the path is absent, so
    // later navigation cannot reach it either.
    Router production;
    AppRoutes::registerAll(production, false);
    EXPECT_FALSE(production.hasRoute("/gallery"));
    Router dev;
    AppRoutes::registerAll(dev, true);
    EXPECT_TRUE(dev.hasRoute("/gallery"));
}

} // namespace
