#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // Logic tests need a GUI application object, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
