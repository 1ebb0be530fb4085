#pragma once

// USB devices as the program sees them: notices of the arrival and removal of
// the devices of one vendor and product, what a device says of itself, the
// interfaces of its active configuration with their endpoints, and reads
// from an interface's pipe that wait at most a given time.
//
// Notices are delivered on the main thread while the main run loop turns;
// without an application object nothing turns it, and only the devices
// present when a watch starts are reported. A callback may destroy the watch
// that called it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The result codes of Close: done, or the device was not open.
inline constexpr int kUsbDone = 0;
inline constexpr int kUsbNotOpen = -5;

// Values of the USB standard: direction 0 out, 1 in; transfer type 0
// control, 1 isochronous, 2 bulk, 3 interrupt.
struct UsbEndpoint {
    int direction = -1;
    int transferType = -1;
};

enum class UsbReadStatus { kDone, kTimedOut, kFailed };

struct UsbRead {
    UsbReadStatus status = UsbReadStatus::kFailed;
    std::size_t count = 0;  // bytes written into the buffer
};

// One interface of a device. It keeps what it needs of the device, so it may
// outlive the device object it came from (its reads then fail).
class UsbInterface {
public:
    virtual ~UsbInterface() = default;
    virtual std::optional<std::uint8_t> InterfaceClass() = 0;
    virtual std::optional<std::uint8_t> InterfaceSubClass() = 0;
    // Claims the interface for this program; false when it cannot (another
    // driver holds it, the device is gone).
    virtual bool Open() = 0;
    // Gives the claim back; nothing when not open. Destroying it closes it.
    virtual void Close() = 0;
    virtual std::optional<std::uint8_t> EndpointCount() = 0;
    // Pipes are numbered from 1, in the order of the interface's endpoints.
    virtual std::optional<UsbEndpoint> Endpoint(unsigned int pipe) = 0;
    // Reads at most size bytes from an in pipe of the open interface,
    // waiting at most that many milliseconds.
    virtual UsbRead Read(std::uint8_t pipe, void* buffer, std::size_t size, unsigned int timeoutMilliseconds) = 0;
};

// Called once, when the device goes away; destroying the watch disarms it.
class UsbRemovalWatch {
public:
    virtual ~UsbRemovalWatch() = default;
};

// A device that has arrived; destroying it releases it.
class UsbDevice {
public:
    virtual ~UsbDevice() = default;
    virtual std::optional<std::uint16_t> Vendor() = 0;
    virtual std::optional<std::uint16_t> Product() = 0;
    // Where the device sits in the USB tree: the bus number in the top byte,
    // then one hexadecimal digit a port from the root down.
    virtual std::optional<std::uint32_t> Location() = 0;
    // Its product text in ASCII; empty when it gives none.
    virtual std::string Name() = 0;
    virtual bool Open() = 0;
    virtual int Close() = 0;
    // The interfaces of its active configuration, in order; a null place
    // stands for an interface that cannot be had. Empty when they cannot be
    // listed.
    virtual std::vector<std::unique_ptr<UsbInterface>> Interfaces() = 0;
    virtual std::unique_ptr<UsbRemovalWatch> WatchRemoval(std::function<void()> removed) = 0;
};

// The devices that arrived for one watch and were not handed out yet.
class UsbArrivals {
public:
    virtual ~UsbArrivals() = default;
    // False when none is left. A device that cannot be had comes as null.
    virtual bool Next(std::unique_ptr<UsbDevice>* device) = 0;
};

// Destroying it ends the watch; the devices not handed out are dropped.
class UsbArrivalWatch : public UsbArrivals {};

// Where notices come from.
class UsbNoticeSource {
public:
    virtual ~UsbNoticeSource() = default;
    // Starts watching for the devices of that vendor and product. The ones
    // present already are in the watch's arrivals when it is returned; those
    // that come later are added and arrived is called with the watch. Null
    // when the watch cannot start.
    virtual std::unique_ptr<UsbArrivalWatch> WatchArrivals(std::uint16_t vendor, std::uint16_t product,
                                                           std::function<void(UsbArrivals&)> arrived) = 0;
};

class UsbDeviceServices {
public:
    virtual ~UsbDeviceServices() = default;
    // Null when the machine's USB cannot be reached.
    virtual std::unique_ptr<UsbNoticeSource> MakeNoticeSource() = 0;
};

// libusb, or the services installed in its place.
UsbDeviceServices& UsbDevices();

// Puts services in place of libusb (null: libusb again); returns the ones
// installed before.
std::unique_ptr<UsbDeviceServices> InstallUsbDeviceServices(std::unique_ptr<UsbDeviceServices> services);
