// The main function of every test program that needs Qt's event loop.
#include "tests/app_support/event_loop.h"

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    testing::InitGoogleTest(&argc, argv);
    const auto application = support::startApplication(argc, argv);
    return RUN_ALL_TESTS();
}
