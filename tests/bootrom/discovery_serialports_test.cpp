// The one serial-port list of both views and the run controller: the ports
// the system lists, then the ones named by the environment.
#include "serialportlister.h"

#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

TEST(SerialPortListerTest, EnvironmentNamesExtraPortsOnce)
{
    qputenv(RomCmd::ExtraSerialPortsVariable, "/dev/pts/5::/dev/pts/7:/dev/pts/5");
    const QStringList names = RomCmd::serialPortNames();
    qunsetenv(RomCmd::ExtraSerialPortsVariable);
    EXPECT_EQ(names.count("/dev/pts/5"), 1);
    EXPECT_EQ(names.count("/dev/pts/7"), 1);
    EXPECT_EQ(names.indexOf("/dev/pts/5"), names.size() - 2);  // after the system's ports
    EXPECT_EQ(names.indexOf("/dev/pts/7"), names.size() - 1);
    EXPECT_FALSE(RomCmd::serialPortNames().contains("/dev/pts/5"));
}

}  // namespace
