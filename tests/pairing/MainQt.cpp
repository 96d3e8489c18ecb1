#include <QCoreApplication>
#include <gtest/gtest.h>

// The secret store waits on Qt event loops, which need an application object.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
