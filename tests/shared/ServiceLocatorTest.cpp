#include "ServiceLocator.h"

#include "AsyncTest.h"

#include <gtest/gtest.h>

namespace {

struct Counter {
    int created = 0;
};

struct Widget {
    explicit Widget(Counter& counter) { ++counter.created; }
};

struct Repository {
    virtual ~Repository() = default;
    virtual QString name() const = 0;
};
struct RepositoryImpl : Repository {
    QString name() const override { return QStringLiteral("impl"); }
};
struct OtherRepository : Repository {
    QString name() const override { return QStringLiteral("other"); }
};

class ServiceLocatorTest : public ::testing::Test {
protected:
    void TearDown() override { locator.reset(); }
    ServiceLocator& locator = ServiceLocator::instance();
    Counter counter;
};

TEST_F(ServiceLocatorTest, EagerSingletonIsCreatedAtRegistrationAndShared) {
    locator.registerSingleton<Widget>([this] { return std::make_shared<Widget>(counter); });
    EXPECT_EQ(counter.created, 1);
    EXPECT_EQ(locator.get<Widget>(), locator.get<Widget>());
    EXPECT_EQ(counter.created, 1);
}

TEST_F(ServiceLocatorTest, LazySingletonIsCreatedAtFirstLookupOnly) {
    locator.registerLazySingleton<Widget>([this] { return std::make_shared<Widget>(counter); });
    EXPECT_EQ(counter.created, 0);
    const auto first = locator.get<Widget>();
    EXPECT_EQ(counter.created, 1);
    EXPECT_EQ(locator.get<Widget>(), first);
    EXPECT_EQ(counter.created, 1);
}

TEST_F(ServiceLocatorTest, FactoryCreatesAnInstancePerLookup) {
    locator.registerFactory<Widget>([this] { return std::make_shared<Widget>(counter); });
    EXPECT_NE(locator.get<Widget>(), locator.get<Widget>());
    EXPECT_EQ(counter.created, 2);
}

TEST_F(ServiceLocatorTest, PreResolvedFactoryIsAwaitedDuringRegistration) {
    runAsync([this]() -> QCoro::Task<> {
        co_await locator.registerSingletonAsync<Widget>([this]() -> QCoro::Task<std::shared_ptr<Widget>> {
            co_await QCoro::sleepFor(std::chrono::milliseconds(20));
            co_return std::make_shared<Widget>(counter);
        });
        // Registration is complete only once the creator has finished.
        EXPECT_EQ(counter.created, 1);
    });
    EXPECT_EQ(locator.get<Widget>(), locator.get<Widget>());
    EXPECT_EQ(counter.created, 1);
}

TEST_F(ServiceLocatorTest, InterfaceResolvesToItsImplementationAndCanBeReplaced) {
    locator.registerLazySingleton<Repository>([] { return std::make_shared<RepositoryImpl>(); });
    EXPECT_EQ(locator.get<Repository>()->name(), "impl");
    EXPECT_FALSE(locator.isRegistered<RepositoryImpl>());

    locator.unregister<Repository>();
    EXPECT_FALSE(locator.isRegistered<Repository>());
    locator.registerLazySingleton<Repository>([] { return std::make_shared<OtherRepository>(); });
    EXPECT_EQ(locator.get<Repository>()->name(), "other");
}

TEST_F(ServiceLocatorTest, ProgrammingErrorsNameTheType) {
    try {
        locator.get<Widget>();
        FAIL() << "lookup of an unregistered type must throw";
    } catch (const std::logic_error& error) {
        EXPECT_NE(std::string(error.what()).find("Widget is not registered"), std::string::npos) << error.what();
    }

    locator.registerFactory<Widget>([this] { return std::make_shared<Widget>(counter); });
    EXPECT_THROW(locator.registerFactory<Widget>([this] { return std::make_shared<Widget>(counter); }),
                 std::logic_error);
    EXPECT_THROW(locator.unregister<Repository>(), std::logic_error);

    locator.registerLazySingleton<Repository>([this]() -> std::shared_ptr<Repository> {
        locator.get<Repository>();
        return std::make_shared<RepositoryImpl>();
    });
    EXPECT_THROW(locator.get<Repository>(), std::logic_error);
}

} // namespace
