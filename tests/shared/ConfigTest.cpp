#include "Config.h"

#include "AsyncTest.h"

#include <gtest/gtest.h>

namespace {

class CountingConfig : public Config {
public:
    int runs = 0;
    bool fail = false;

protected:
    QCoro::Task<> config() override {
        ++runs;
        co_await QCoro::sleepFor(std::chrono::milliseconds(30));
        if (fail)
            throw std::runtime_error("registration failed");
    }
};

TEST(ConfigTest, ConcurrentAndLaterCallersShareTheOneRun) {
    CountingConfig config;
    int completed = 0;
    auto caller = [&]() -> QCoro::Task<> {
        co_await config.init();
        ++completed;
    };
    runAsync([&]() -> QCoro::Task<> {
        auto first = caller();
        auto second = caller();
        EXPECT_EQ(completed, 0); // both are waiting for the same run
        co_await std::move(first);
        co_await std::move(second);
    });
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(config.runs, 1);

    runAsync([&]() -> QCoro::Task<> { co_await config.init(); });
    EXPECT_EQ(config.runs, 1);
    EXPECT_TRUE(config.isDone());
}

TEST(ConfigTest, EveryCallerReceivesTheSameFailure) {
    CountingConfig config;
    config.fail = true;
    int failures = 0;
    auto caller = [&]() -> QCoro::Task<> {
        try {
            co_await config.init();
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "registration failed");
            ++failures;
        }
    };
    runAsync([&]() -> QCoro::Task<> {
        auto first = caller();
        auto second = caller();
        co_await std::move(first);
        co_await std::move(second);
        co_await caller();
    });
    EXPECT_EQ(failures, 3);
    EXPECT_EQ(config.runs, 1);
}

} // namespace
