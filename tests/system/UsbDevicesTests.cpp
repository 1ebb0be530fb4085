#include "system/UsbDevices.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

namespace {

// libusb as the machine has it: a machine without USB at all may give no
// notice source; one that gives it starts a watch for ids no device carries
// and reports nothing, with or without a main loop pumping its events, and
// everything is released (LeakSanitizer).
TEST(UsbDevices, LibusbWatchesForDevicesAndReportsNoneThatIsNotThere)
{
    for (const bool withApplication : {false, true}) {
        SCOPED_TRACE(withApplication ? "with an application" : "without one");
        int argc = 1;
        char name[] = "system_tests";
        char* argv[] = {name, nullptr};
        std::optional<QCoreApplication> application;
        if (withApplication)
            application.emplace(argc, argv);
        std::unique_ptr<UsbNoticeSource> source = UsbDevices().MakeNoticeSource();
        if (!source) {
            EXPECT_FALSE(std::filesystem::exists("/dev/bus/usb"));
            continue;
        }
        int called = 0;
        std::unique_ptr<UsbArrivalWatch> watch =
            source->WatchArrivals(0xFFFF, 0xFFFE, [&](UsbArrivals&) { ++called; });
        ASSERT_NE(watch, nullptr);
        if (application)
            QCoreApplication::processEvents();
        std::unique_ptr<UsbDevice> device;
        EXPECT_FALSE(watch->Next(&device));
        EXPECT_EQ(called, 0);
        watch.reset();
        source.reset();
        if (application)
            QCoreApplication::processEvents();  // the notifiers libusb dropped
    }
}

}  // namespace
