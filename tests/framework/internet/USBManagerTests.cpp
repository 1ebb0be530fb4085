// The USB layer over the fake device services: arrivals reported to the
// listeners, removals in their order, interface listing, opening and reads.

#include "framework/internet/CPUSBManager.h"

#include "system/PreferencesDomain.h"
#include "tests/system/FakeUsbDevices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Heard {
    unsigned int message;
    unsigned int code;
    std::uint16_t vendor, product;
    std::uint32_t location;
    std::string name;
    CPUSBDevice* device;
    bool duringStart;
};

// Keeps a copy of each record it hears, and the events of the test in one
// log with the device objects' own.
class RecordingListener : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        const auto* record = static_cast<CPUSBDeviceInfo*>(data);
        heard.push_back({message, code, record->vendor, record->product, record->location, record->name,
                         record->device, duringStart});
        log.push_back(code == kCPUSBDeviceAdded ? "added" : "removed");
        if (code == kCPUSBDeviceAdded)
            records.push_back(static_cast<CPUSBDeviceInfo*>(data));
        if (onHeard)
            onHeard(code, static_cast<CPUSBDeviceInfo*>(data));
    }

    std::vector<Heard> heard;
    std::vector<CPUSBDeviceInfo*> records;
    std::vector<std::string> log;
    bool duringStart = false;
    std::function<void(unsigned int, CPUSBDeviceInfo*)> onHeard;
};

class TestManager {
public:
    TestManager() { manager.AddListener(&listener, true); }
    long Start(long vendor, long product)
    {
        listener.duringStart = true;
        const long handle = manager.StartListeningToDevice(vendor, product);
        listener.duringStart = false;
        return handle;
    }

    RecordingListener listener;
    CPUSBManager manager;
};

class LoggingDevice : public CPUSBDevice {
public:
    LoggingDevice(CPUSBManager* manager, CPUSBDeviceInfo* record, std::vector<std::string>& log,
                  bool deleteWhenDisconnected)
        : CPUSBDevice(manager, record), mLog(log), mDeleteWhenDisconnected(deleteWhenDisconnected)
    {
    }
    void Disconnected() override
    {
        mLog.push_back("disconnected");
        if (mDeleteWhenDisconnected)
            delete this;
    }

private:
    std::vector<std::string>& mLog;
    bool mDeleteWhenDisconnected;
};

constexpr std::uint16_t kVendor = 0x1234;
constexpr std::uint16_t kProduct = 0x0042;

FakeUsbDeviceSpec Reader(std::uint16_t product = kProduct)
{
    FakeUsbDeviceSpec spec;
    spec.vendor = kVendor;
    spec.product = product;
    spec.location = 0x14200000;
    spec.name = "Lecteur de cartes";
    return spec;
}

FakeUsbInterfaceSpec InterfaceWith(std::uint8_t interfaceClass, std::vector<std::optional<UsbEndpoint>> endpoints)
{
    FakeUsbInterfaceSpec spec;
    spec.interfaceClass = interfaceClass;
    spec.interfaceSubClass = 1;
    spec.endpoints = std::move(endpoints);
    return spec;
}

TEST(USBManager, ListeningReportsTheMatchingDevicesPresentBeforeItReturnsThroughOneNoticeSource)
{
    FakeUsbDevices::Scope usb;
    usb.Plug(Reader());
    usb.Plug(Reader(0x0043));
    TestManager test;

    const long first = test.Start(kVendor, kProduct);
    EXPECT_NE(first, 0);
    ASSERT_EQ(test.listener.heard.size(), 1u);
    const Heard& heard = test.listener.heard[0];
    EXPECT_EQ(heard.message, kCPUSBMessage);
    EXPECT_EQ(heard.code, kCPUSBDeviceAdded);
    EXPECT_TRUE(heard.duringStart);
    EXPECT_EQ(heard.vendor, kVendor);
    EXPECT_EQ(heard.product, kProduct);
    EXPECT_EQ(heard.location, 0x14200000u);
    EXPECT_EQ(heard.name, "Lecteur de cartes");
    EXPECT_EQ(test.listener.records[0]->manager, &test.manager);

    // Another product: the same source, and its own device.
    const long second = test.Start(kVendor, 0x0043);
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    ASSERT_EQ(test.listener.heard.size(), 2u);
    EXPECT_EQ(test.listener.heard[1].product, 0x0043);
    EXPECT_EQ(usb.state->noticeSourcesMade, 1);

    // Plugged in later: reported then, with what the device could not say
    // left at 0 and a long name cut to 127 characters.
    FakeUsbDeviceSpec later = Reader();
    later.location.reset();
    later.name = std::string(200, 'x');
    usb.Plug(later);
    ASSERT_EQ(test.listener.heard.size(), 3u);
    EXPECT_FALSE(test.listener.heard[2].duringStart);
    EXPECT_EQ(test.listener.heard[2].location, 0u);
    EXPECT_EQ(test.listener.heard[2].name, std::string(127, 'x'));
}

TEST(USBManager, ListeningThatCannotStartGivesZero)
{
    FakeUsbDevices::Scope usb;
    usb.Plug(Reader());
    {
        TestManager test;
        // Ids outside 16 bits would watch some other device.
        for (const auto& [vendor, product] : std::vector<std::pair<long, long>>{
                 {-1, kProduct}, {kVendor, -1}, {0x10000 + kVendor, kProduct}, {kVendor, 0x10000 + kProduct}})
            EXPECT_EQ(test.Start(vendor, product), 0) << vendor << " " << product;
        EXPECT_TRUE(test.listener.heard.empty());
    }
    usb.state->sourceFails = true;
    TestManager test;
    EXPECT_EQ(test.Start(kVendor, kProduct), 0);
    EXPECT_TRUE(test.listener.heard.empty());
}

TEST(USBManager, ADeviceThatCannotBeHadIsSkippedAndLeavesNoRecord)
{
    FakeUsbDevices::Scope usb;
    FakeUsbDeviceSpec unreachable = Reader();
    unreachable.canBeHad = false;
    const int device = usb.Plug(unreachable);
    TestManager test;
    EXPECT_NE(test.Start(kVendor, kProduct), 0);
    EXPECT_TRUE(test.listener.heard.empty());
    EXPECT_EQ(usb.state->liveDevices, 0);
    EXPECT_TRUE(usb.state->removals.empty());
    usb.Unplug(device);
    EXPECT_TRUE(test.listener.heard.empty());
}

TEST(USBManager, UnpluggingCallsDisconnectedThenTellsTheListenersWithTheWholeRecordThenReleasesIt)
{
    for (const bool deleteWhenDisconnected : {false, true}) {
        SCOPED_TRACE(deleteWhenDisconnected ? "deleted in Disconnected" : "left attached");
        FakeUsbDevices::Scope usb;
        const int plugged = usb.Plug(Reader());
        TestManager test;
        ASSERT_NE(test.Start(kVendor, kProduct), 0);
        ASSERT_EQ(test.listener.records.size(), 1u);
        CPUSBDeviceInfo* record = test.listener.records[0];
        auto* device = new LoggingDevice(&test.manager, record, test.listener.log, deleteWhenDisconnected);
        EXPECT_EQ(record->device, device);
        ASSERT_TRUE(device->Open());
        EXPECT_TRUE(device->IsOpen());

        usb.Unplug(plugged);
        EXPECT_EQ(test.listener.log, (std::vector<std::string>{"added", "disconnected", "removed"}));
        ASSERT_EQ(test.listener.heard.size(), 2u);
        const Heard& removed = test.listener.heard[1];
        EXPECT_EQ(removed.code, kCPUSBDeviceRemoved);
        EXPECT_EQ(removed.vendor, kVendor);
        EXPECT_EQ(removed.product, kProduct);
        EXPECT_EQ(removed.location, 0x14200000u);
        EXPECT_EQ(removed.name, "Lecteur de cartes");
        EXPECT_EQ(removed.device, deleteWhenDisconnected ? nullptr : device);
        // The record and the device it held are gone.
        EXPECT_EQ(usb.state->liveDevices, 0);
        EXPECT_TRUE(usb.state->removals.empty());
        if (!deleteWhenDisconnected) {
            // Detached: its calls fail, and deleting it touches nothing freed.
            EXPECT_EQ(device->GetDeviceInfo(), nullptr);
            EXPECT_FALSE(device->Open());
            CPArray_T<CPUSBInterfaceInfo> interfaces;
            device->GetInterfaces(interfaces);
            EXPECT_EQ(interfaces.GetNumItems(), 0u);
            delete device;
        }
    }
}

TEST(USBManager, OnlyTheTerminationNoticeRemovesADevice)
{
    FakeUsbDevices::Scope usb;
    const int plugged = usb.Plug(Reader());
    TestManager test;
    ASSERT_NE(test.Start(kVendor, kProduct), 0);
    CPUSBDeviceInfo* record = test.listener.records.at(0);
    test.manager.DeviceNotification(record->deviceInterface.get(), 0xE0000020, nullptr, record);
    CPUSBDeviceInfo stranger;
    test.manager.DeviceNotification(nullptr, kCPUSBServiceIsTerminated, nullptr, &stranger);
    EXPECT_EQ(test.listener.heard.size(), 1u);
    EXPECT_EQ(usb.state->liveDevices, 1);
    usb.Unplug(plugged);
    EXPECT_EQ(test.listener.heard.size(), 2u);
}

TEST(USBManager, AStoppedListeningReportsNoNewDeviceAndItsDevicesStillTheirRemoval)
{
    FakeUsbDevices::Scope usb;
    const int present = usb.Plug(Reader());
    TestManager test;
    const long handle = test.Start(kVendor, kProduct);
    ASSERT_NE(handle, 0);
    test.manager.StopToDevice(handle);
    test.manager.StopToDevice(handle + 100);  // not one of its listenings
    usb.Plug(Reader());
    EXPECT_EQ(test.listener.log, std::vector<std::string>{"added"});
    usb.Unplug(present);
    EXPECT_EQ(test.listener.log, (std::vector<std::string>{"added", "removed"}));
}

TEST(USBManager, AListeningStoppedByAListenerHandsOutNoMoreOfItsDevices)
{
    FakeUsbDevices::Scope usb;
    usb.Plug(Reader());
    usb.Plug(Reader());
    TestManager test;
    long handle = 0;
    test.listener.onHeard = [&](unsigned int code, CPUSBDeviceInfo*) {
        if (code == kCPUSBDeviceAdded)
            test.manager.StopToDevice(handle);
    };
    handle = 1;  // the manager's first handle, stopped from inside its own start
    EXPECT_EQ(test.Start(kVendor, kProduct), handle);
    EXPECT_EQ(test.listener.heard.size(), 1u);
    usb.Plug(Reader());
    EXPECT_EQ(test.listener.heard.size(), 1u);
    EXPECT_TRUE(usb.state->watches.empty());
}

TEST(USBManager, AManagerGoneHearsNothingMoreAndDetachesItsDevices)
{
    FakeUsbDevices::Scope usb;
    const int plugged = usb.Plug(Reader());
    auto test = std::make_unique<TestManager>();
    ASSERT_NE(test->Start(kVendor, kProduct), 0);
    CPUSBDevice device(&test->manager, test->listener.records.at(0));
    ASSERT_TRUE(device.Open());
    test.reset();
    EXPECT_EQ(device.GetDeviceInfo(), nullptr);
    EXPECT_TRUE(usb.state->watches.empty());
    EXPECT_TRUE(usb.state->removals.empty());
    EXPECT_EQ(usb.state->liveNoticeSources, 0);
    EXPECT_EQ(usb.state->liveDevices, 0);
    EXPECT_EQ(usb.state->openDevices, 0);
    usb.Unplug(plugged);
    usb.Plug(Reader());
}

// One device object on the first device reported, with the interfaces given.
class USBDeviceTest : public ::testing::Test {
protected:
    void Plug(std::vector<FakeUsbInterfaceSpec> interfaces)
    {
        FakeUsbDeviceSpec spec = Reader();
        spec.interfaces = std::move(interfaces);
        plugged = usb.Plug(std::move(spec));
        ASSERT_NE(test.Start(kVendor, kProduct), 0);
        ASSERT_EQ(test.listener.records.size(), 1u);
        device = std::make_unique<CPUSBDevice>(&test.manager, test.listener.records[0]);
    }

    FakeUsbDevices::Scope usb;
    TestManager test;
    int plugged = 0;
    std::unique_ptr<CPUSBDevice> device;
};

TEST_F(USBDeviceTest, InterfacesAreDescribedWithAtMostTenEndpointsAndTheListEndsAtOneThatCannotBeRead)
{
    FakeUsbInterfaceSpec twelve = InterfaceWith(3, std::vector<std::optional<UsbEndpoint>>(12, UsbEndpoint{1, 3}));
    FakeUsbInterfaceSpec missing;
    missing.canBeHad = false;
    FakeUsbInterfaceSpec unreadablePipe = InterfaceWith(8, {UsbEndpoint{0, 2}, std::nullopt});
    FakeUsbInterfaceSpec noClass = InterfaceWith(7, {UsbEndpoint{1, 2}});
    noClass.interfaceClass.reset();
    Plug({twelve, missing, unreadablePipe, noClass, InterfaceWith(9, {})});

    CPArray_T<CPUSBInterfaceInfo> interfaces;
    interfaces.AddItem(CPUSBInterfaceInfo{});  // emptied first
    device->GetInterfaces(interfaces);
    ASSERT_EQ(interfaces.GetNumItems(), 3u);
    CPUSBInterfaceInfo info;
    interfaces.GetArrayItem(1, &info);
    EXPECT_EQ(info.interfaceClass, 3);
    EXPECT_EQ(info.interfaceSubClass, 1);
    EXPECT_EQ(info.numEndPoints, 10);
    for (const CPUSBEndPointInfo& endpoint : info.endPoints) {
        EXPECT_EQ(endpoint.direction, 1);
        EXPECT_EQ(endpoint.transferType, 3);
    }
    interfaces.GetArrayItem(2, &info);
    EXPECT_EQ(info.interfaceClass, 0);
    EXPECT_EQ(info.numEndPoints, 0);
    EXPECT_EQ(info.endPoints[0].direction, -1);
    interfaces.GetArrayItem(3, &info);
    EXPECT_EQ(info.interfaceClass, 8);
    EXPECT_EQ(info.numEndPoints, 2);
    EXPECT_EQ(info.endPoints[0].direction, 0);
    EXPECT_EQ(info.endPoints[0].transferType, 2);
    EXPECT_EQ(info.endPoints[1].direction, -1);
    EXPECT_EQ(info.endPoints[1].transferType, -1);
    EXPECT_EQ(info.endPoints[2].direction, -1);
    EXPECT_EQ(usb.state->openInterfaces, 0);
}

TEST(USBDevice, EachStepOfReadingAnInterfaceThatFailsEndsTheListAndClosesIt)
{
    const std::vector<std::pair<const char*, std::function<void(FakeUsbInterfaceSpec&)>>> failures = {
        {"class", [](FakeUsbInterfaceSpec& spec) { spec.interfaceClass.reset(); }},
        {"subclass", [](FakeUsbInterfaceSpec& spec) { spec.interfaceSubClass.reset(); }},
        {"open", [](FakeUsbInterfaceSpec& spec) { spec.opens = false; }},
        {"endpoint count", [](FakeUsbInterfaceSpec& spec) { spec.countReadable = false; }},
    };
    for (const auto& [step, fail] : failures) {
        SCOPED_TRACE(step);
        FakeUsbDevices::Scope usb;
        FakeUsbInterfaceSpec failing = InterfaceWith(5, {UsbEndpoint{1, 2}});
        fail(failing);
        FakeUsbDeviceSpec spec = Reader();
        spec.interfaces = {InterfaceWith(4, {}), failing, InterfaceWith(6, {})};
        usb.Plug(spec);
        TestManager test;
        ASSERT_NE(test.Start(kVendor, kProduct), 0);
        CPUSBDevice device(&test.manager, test.listener.records.at(0));
        CPArray_T<CPUSBInterfaceInfo> interfaces;
        device.GetInterfaces(interfaces);
        ASSERT_EQ(interfaces.GetNumItems(), 1u);
        CPUSBInterfaceInfo info;
        interfaces.GetArrayItem(1, &info);
        EXPECT_EQ(info.interfaceClass, 4);
        EXPECT_EQ(usb.state->openInterfaces, 0);
    }
}

TEST_F(USBDeviceTest, OpenInterfaceTakesAPositionFromOneToTheLast)
{
    FakeUsbInterfaceSpec missing;
    missing.canBeHad = false;
    FakeUsbInterfaceSpec locked = InterfaceWith(3, {});
    locked.opens = false;
    Plug({InterfaceWith(3, {UsbEndpoint{1, 2}}), missing, locked});
    for (const int position : {0, -1, 2, 3, 4}) {
        std::unique_ptr<UsbInterface> interface;
        EXPECT_FALSE(device->OpenInterface(position, &interface)) << position;
        EXPECT_EQ(interface, nullptr);
    }
    EXPECT_EQ(usb.state->openInterfaces, 0);
    std::unique_ptr<UsbInterface> interface;
    ASSERT_TRUE(device->OpenInterface(1, &interface));
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->InterfaceClass(), 3);
    EXPECT_EQ(usb.state->openInterfaces, 1);
    device->CloseInterface(std::move(interface));
    EXPECT_EQ(usb.state->openInterfaces, 0);
    device->CloseInterface(nullptr);
}

TEST_F(USBDeviceTest, ReadsGiveWhatThePipeSentAndNothingWhenItSentNothing)
{
    Plug({InterfaceWith(3, {UsbEndpoint{1, 2}, UsbEndpoint{1, 3}})});
    std::unique_ptr<UsbInterface> interface;
    ASSERT_TRUE(device->OpenInterface(1, &interface));
    FakeUsbPipe& bulk = usb.Pipe(plugged, 0, 1);
    bulk.chunks = {{}, {'a', 'b', 'c', 'd'}, std::vector<unsigned char>(2000, 'z')};
    usb.Pipe(plugged, 0, 2).fails = true;

    unsigned char buffer[16];
    unsigned int count = 77;
    EXPECT_FALSE(device->ReadBuffer(interface.get(), 1, sizeof buffer, buffer, &count));  // no bytes
    EXPECT_EQ(count, 77u);
    EXPECT_FALSE(device->ReadBuffer(interface.get(), 2, sizeof buffer, buffer, &count));  // failed
    EXPECT_EQ(count, 77u);
    ASSERT_TRUE(device->ReadBuffer(interface.get(), 1, sizeof buffer, buffer, &count));
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);

    Handle handle = CPNewHandle("xy", 2);
    ASSERT_TRUE(device->ReadBuffer(interface.get(), 1, handle));
    EXPECT_EQ(CPGetHandleSize(handle), 2 + 1024);
    EXPECT_EQ(bulk.sizesAsked.back(), 1024u);
    EXPECT_EQ(std::memcmp(*handle, "xyzz", 4), 0);
    ASSERT_TRUE(device->ReadBuffer(interface.get(), 1, handle));
    EXPECT_EQ(CPGetHandleSize(handle), 2 + 2000);
    // The pipe has nothing more: the handle stays as it was.
    EXPECT_FALSE(device->ReadBuffer(interface.get(), 1, handle));
    EXPECT_EQ(CPGetHandleSize(handle), 2 + 2000);
    CPDisposeHandle(handle);
    device->CloseInterface(std::move(interface));
}

TEST_F(USBDeviceTest, AReadThatNeverCompletesEndsAfterTheTimeLimitOfTheSetting)
{
    auto previous = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    Plug({InterfaceWith(3, {UsbEndpoint{1, 3}})});
    std::unique_ptr<UsbInterface> interface;
    ASSERT_TRUE(device->OpenInterface(1, &interface));
    usb.Pipe(plugged, 0, 1).neverCompletes = true;

    // Not set, set, and set to what is no time limit at all.
    const std::vector<std::pair<std::optional<std::int64_t>, unsigned long long>> cases = {
        {std::nullopt, 5000}, {2, 2000}, {0, 5000}, {-3, 5000}, {100000, 5000}};
    for (const auto& [seconds, waited] : cases) {
        if (seconds) {
            PreferenceValue value;
            value.kind = PreferenceValue::Kind::Integer;
            value.integer = *seconds;
            ASSERT_TRUE(ApplicationPreferencesDomain().SetValue(kCPUSBReadTimeoutKey, value));
        }
        const unsigned long long before = usb.state->clockMilliseconds;
        unsigned char buffer[8];
        unsigned int count = 0;
        EXPECT_FALSE(device->ReadBuffer(interface.get(), 1, sizeof buffer, buffer, &count));
        EXPECT_EQ(usb.state->clockMilliseconds - before, waited) << (seconds ? *seconds : -1);
    }
    device->CloseInterface(std::move(interface));
    InstallPreferencesDomain(std::move(previous));
}

}  // namespace
