#pragma once
// The USB layer: a manager that watches for the devices of one vendor and
// product, describes each one that arrives and tells its listeners, and a
// device object that opens such a device, lists its interfaces and reads
// from their pipes. Everything runs on the main thread; reads wait at most
// the time the kCPUSBReadTimeoutKey preference gives.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"
#include "system/UsbDevices.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CPUSBDevice;
class CPUSBManager;

// Broadcast by the manager with the device's record as data.
inline constexpr unsigned int kCPUSBMessage = 'USB ';
inline constexpr unsigned int kCPUSBDeviceAdded = 1;    // the record is complete
inline constexpr unsigned int kCPUSBDeviceRemoved = 2;  // released right after the message

// The one device notice the manager handles: the device is gone.
inline constexpr unsigned int kCPUSBServiceIsTerminated = 0xE0000010;

// Seconds a read waits for its device; a value that is not a whole number of
// seconds from 1 to 3600 reads as the default.
inline constexpr const char* kCPUSBReadTimeoutKey = "ORVUSB:ReadTimeout";
inline constexpr int kCPDefaultUSBReadTimeoutSeconds = 5;

// One device present, from its arrival to its removal; the manager owns it.
struct CPUSBDeviceInfo {
    std::uint16_t vendor = 0;    // 0 when the device does not give it
    std::uint16_t product = 0;
    std::uint32_t location = 0;  // its place in the USB tree (UsbDevice::Location)
    CPUSBManager* manager = nullptr;
    CPUSBDevice* device = nullptr;  // attached, not owned
    std::unique_ptr<UsbRemovalWatch> removalNotification;
    std::unique_ptr<UsbDevice> deviceInterface;
    // A derived manager may keep an interface here; it goes with the record.
    std::unique_ptr<UsbInterface> secondInterface;
    std::string name;  // ASCII, at most 127 characters; empty when none
};

// USB standard values: direction 0 out, 1 in; transfer type 0 control,
// 1 isochronous, 2 bulk, 3 interrupt; -1 until read.
struct CPUSBEndPointInfo {
    std::int32_t direction = -1;
    std::int32_t transferType = -1;
};

inline constexpr int kCPUSBMaxEndPoints = 10;

struct CPUSBInterfaceInfo {
    std::uint8_t interfaceClass = 0;
    std::uint8_t interfaceSubClass = 0;
    std::uint8_t numEndPoints = 0;  // described, at most kCPUSBMaxEndPoints
    CPUSBEndPointInfo endPoints[kCPUSBMaxEndPoints];  // endpoint 1 first
};

class CPUSBManager : public CPBroadcaster {
public:
    CPUSBManager();
    // Ends every listening and releases every record, without a message;
    // device objects still attached are detached (their calls then fail).
    ~CPUSBManager() override;

    // Called for each device an arrival watch yields: describes it and
    // broadcasts kCPUSBDeviceAdded; a device that cannot be had is skipped.
    virtual void DeviceAdded(UsbArrivals* iterator);
    // Handles kCPUSBServiceIsTerminated for a record of this manager: the
    // attached device's Disconnected, then kCPUSBDeviceRemoved, then the
    // record is released. Any other message is ignored.
    virtual void DeviceNotification(UsbDevice* service, unsigned int messageType, void* argument,
                                    CPUSBDeviceInfo* record);

    // Watches for the devices of that vendor and product (each 0 to 0xFFFF);
    // those already present are broadcast before it returns. Gives the
    // listening's handle, 0 when it cannot start.
    long StartListeningToDevice(long vendorID, long productID);
    // Ends that listening: no later arrival of it is reported. The devices it
    // reported keep their removal notices.
    void StopToDevice(long handle);

private:
    void ReleaseRecord(CPUSBDeviceInfo* record);

    std::unique_ptr<UsbNoticeSource> mNotificationPort;  // made by the first listening
    std::map<long, std::unique_ptr<UsbArrivalWatch>> mListenings;
    long mNextHandle = 1;
    std::vector<std::unique_ptr<CPUSBDeviceInfo>> mRecords;
    // A listening stopped while its arrivals are being handed out goes once
    // they are done with.
    int mAddingDepth = 0;
    std::vector<UsbArrivals*> mBeingAdded;
    std::vector<std::unique_ptr<UsbArrivalWatch>> mStopped;
};

// Making one attaches it to the record, deleting it detaches it. Its owner
// deletes it at the latest while the device's removal is handled (in
// Disconnected or a kCPUSBDeviceRemoved listener); one left attached then is
// detached, and its calls fail.
class CPUSBDevice {
public:
    CPUSBDevice(CPUSBManager* manager, CPUSBDeviceInfo* record);
    // Closes the device when this object opened it.
    virtual ~CPUSBDevice();
    CPUSBDevice(const CPUSBDevice&) = delete;
    CPUSBDevice& operator=(const CPUSBDevice&) = delete;

    // The open flag becomes true exactly when the device opens.
    virtual bool Open();
    // kUsbDone, or kUsbNotOpen; clears the open flag.
    virtual int Close();
    // Empties the array and describes the device's interfaces in order; an
    // interface that cannot be read ends the list.
    virtual void GetInterfaces(CPArray_T<CPUSBInterfaceInfo>& interfaces);
    // Opens the interface at that 1-based position; the caller closes it
    // with CloseInterface.
    virtual bool OpenInterface(int position, std::unique_ptr<UsbInterface>* interface);
    virtual void CloseInterface(std::unique_ptr<UsbInterface> interface);
    // At most size bytes from the pipe; true when at least one byte came,
    // and only then is *count written.
    virtual bool ReadBuffer(UsbInterface* interface, std::uint8_t pipe, unsigned int size, void* buffer,
                            unsigned int* count);
    // At most 1024 bytes from the pipe, appended to the handle; true when
    // bytes were appended. Throws when the handle cannot grow.
    virtual bool ReadBuffer(UsbInterface* interface, std::uint8_t pipe, Handle handle);
    // The device is going away; a derived class reacts.
    virtual void Disconnected();

    bool IsOpen() const { return mOpen; }
    CPUSBManager* GetManager() const { return mManager; }
    // Null once the record is released.
    CPUSBDeviceInfo* GetDeviceInfo() const { return mRecord; }

private:
    friend class CPUSBManager;

    CPUSBManager* mManager;
    CPUSBDeviceInfo* mRecord;
    bool mOpen = false;
};
