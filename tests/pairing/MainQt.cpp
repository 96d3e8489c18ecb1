#include <QCoreApplication>
#include <gtest/gtest.h>

// The secret store drives its work with a Qt event loop on a thread of its own, which needs an
// application object.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
