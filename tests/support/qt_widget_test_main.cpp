// gtest entry point for tests of widgets and windows: a QApplication (the
// test runner sets QT_QPA_PLATFORM=offscreen) with the graphical resources
// registered, and no real dialog ever shown (DialogSeam answers Cancel unless
// a test installs its own answers).
#include "kvnguiresources.h"
#include "dialogseam.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    kvnInitGuiResources();
    DialogSeam::setHandler([](const DialogSeam::Request &) { return DialogSeam::Answer(); });
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
