// A process of its own: no view of another test may be listening to the navigation service.
#include "LogBuffer.h"
#include "NavigationService.h"

#include "AsyncTest.h"

#include <gtest/gtest.h>

namespace {

TEST(NavigationServiceTest, WithoutAViewNothingWaitsForever) {
    auto& navigation = NavigationService::instance();
    int closed = 0;
    navigation.showErrorDialog(QStringLiteral("lost"), [&] { ++closed; }, QStringLiteral("Title"));
    EXPECT_EQ(closed, 1) << "a dialog that cannot be shown counts as closed";
    EXPECT_FALSE(navigation.isErrorDialogOpen());

    const qint64 before = LogBuffer::instance().changeCounter();
    navigation.showSnackBar(QStringLiteral("nowhere"));
    ASSERT_TRUE(waitUntil([&] {
        const auto& entries = LogBuffer::instance().entries();
        const auto added = static_cast<std::size_t>(LogBuffer::instance().changeCounter() - before);
        for (std::size_t i = entries.size() - std::min(added, entries.size()); i < entries.size(); ++i)
            if (entries[i].message == QStringLiteral("Ошибка: не удалось получить контекст для Snackbar."))
                return true;
        return false;
    }, std::chrono::seconds(2)));
}

} // namespace
