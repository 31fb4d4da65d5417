/*
 * Checks that the process-wide platform settings throw when read before init(), accept a repeated
 * init() and refuse a second write.
 */
#include "AppPlatformConfig.h"

#include <gtest/gtest.h>

namespace {

TEST(AppPlatformConfigTest, InitIsIdempotentAndFieldsAreWriteOnce) {
    // The settings are static, so a value set earlier in the process would make the first read
    // succeed.
    AppPlatformConfig::resetForTesting();
    EXPECT_THROW(AppPlatformConfig::formFactor(), std::logic_error);

    AppPlatformConfig::init();
    AppPlatformConfig::init();
    EXPECT_EQ(AppPlatformConfig::formFactor(), AppFormFactor::desktop);

    try {
        AppPlatformConfig::setOs(AppOS::windows);
        FAIL() << "a second write must throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "AppPlatformConfig.os has already been initialized");
    }
    EXPECT_THROW(AppPlatformConfig::setFormFactor(AppFormFactor::phone), std::logic_error);
    // The refused write left the earlier value in place.
    EXPECT_EQ(AppPlatformConfig::formFactor(), AppFormFactor::desktop);
}

} // namespace
