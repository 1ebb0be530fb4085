/*
 * Follows USB devices as they come and go and lets device objects talk to them.
 * StartListeningToDevice makes a watch whose arrivals go through DeviceAdded, which builds a
 * record for each device, stores it in mRecords and broadcasts it. A removal comes back through
 * DeviceNotification, which tells the attached CPUSBDevice, broadcasts, then releases the record.
 * The manager owns the records, while a record and its device object point at each other without
 * owning, so whichever goes first clears the other's pointer. Listeners run inside these steps and
 * may stop a watch or release a record, hence the repeated checks.
 */
#include "framework/internet/CPUSBManager.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"

#include <algorithm>

namespace {

constexpr std::size_t kMaxNameLength = 127;
constexpr unsigned int kHandleReadSize = 1024;

// The preference is read again at each transfer, so a change counts from the next read. A missing
// value or one outside 1 to 3600 seconds gives way to the default; the longest accepted wait is
// 3,600,000 ms.
unsigned int ReadTimeoutMilliseconds()
{
    unsigned char key[256];
    CPPreferences preferences(CPUtf8ToPString("", key));
    int seconds = kCPDefaultUSBReadTimeoutSeconds;
    if (!preferences.ReadPreference(CPUtf8ToPString(kCPUSBReadTimeoutKey, key), kCPDefaultUSBReadTimeoutSeconds,
                                    &seconds) ||
        seconds < 1 || seconds > 3600)
        seconds = kCPDefaultUSBReadTimeoutSeconds;
    return static_cast<unsigned int>(seconds) * 1000u;
}

// The record keeps ASCII: anything else a device says reads as "?".
std::string AsciiName(const std::string& name)
{
    std::string ascii = name.substr(0, kMaxNameLength);
    for (char& c : ascii) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == 0)
            c = '?';
    }
    return ascii;
}

}  // namespace

CPUSBManager::CPUSBManager() = default;

CPUSBManager::~CPUSBManager()
{
    // The watches go first because their callbacks hold `this`. Device objects may outlive the
    // manager: clearing mRecord makes their later calls fail quietly instead of reaching a freed
    // record.
    mListenings.clear();
    mStopped.clear();
    for (const std::unique_ptr<CPUSBDeviceInfo>& record : mRecords) {
        if (record->device)
            record->device->mRecord = nullptr;
        record->device = nullptr;
    }
    // The records' watches and devices go before the port they came from.
    mRecords.clear();
    mNotificationPort.reset();
}

long CPUSBManager::StartListeningToDevice(long vendorID, long productID)
{
    // An id out of range matches no device: watching another one instead
    // would report devices that were not asked for.
    if (vendorID < 0 || vendorID > 0xFFFF || productID < 0 || productID > 0xFFFF)
        return 0;
    // The notice source is made at the first request and shared by the later ones. If making it
    // fails, the next request tries again.
    if (!mNotificationPort) {
        mNotificationPort = UsbDevices().MakeNoticeSource();
        if (!mNotificationPort)
            return 0;
    }
    std::unique_ptr<UsbArrivalWatch> watch = mNotificationPort->WatchArrivals(
        static_cast<std::uint16_t>(vendorID), static_cast<std::uint16_t>(productID),
        [this](UsbArrivals& arrivals) { DeviceAdded(&arrivals); });
    if (!watch)
        return 0;
    const long handle = mNextHandle++;
    UsbArrivalWatch* arrivals = watch.get();
    // The watch is stored before its first arrivals are reported, so that StopToDevice can find it
    // if a listener calls it meanwhile. Listeners can therefore be called before this method
    // returns the handle.
    mListenings.emplace(handle, std::move(watch));
    DeviceAdded(arrivals);
    // A listener may have stopped it already.
    return handle;
}

void CPUSBManager::StopToDevice(long handle)
{
    const auto found = mListenings.find(handle);
    if (found == mListenings.end())
        return;
    std::unique_ptr<UsbArrivalWatch> watch = std::move(found->second);
    mListenings.erase(found);
    // DeviceAdded may be walking this watch further up the call stack. It is then parked in
    // mStopped, which keeps it alive and tells that loop to end; otherwise it is destroyed on
    // return.
    if (std::find(mBeingAdded.begin(), mBeingAdded.end(), watch.get()) != mBeingAdded.end())
        mStopped.push_back(std::move(watch));
}

void CPUSBManager::DeviceAdded(UsbArrivals* iterator)
{
    if (!iterator)
        return;
    ++mAddingDepth;
    // A listener can cause another DeviceAdded to run inside this one, so the watches in progress
    // form a list and the depth is counted.
    mBeingAdded.push_back(iterator);
    const auto stopped = [this, iterator] {
        return std::any_of(mStopped.begin(), mStopped.end(),
                           [iterator](const std::unique_ptr<UsbArrivalWatch>& w) { return w.get() == iterator; });
    };
    std::unique_ptr<UsbDevice> service;
    // The stop test comes before Next, so once a listener stops the watch no further device is
    // taken from it.
    while (!stopped() && iterator->Next(&service)) {
        if (!service)
            continue;  // no device interface: nothing is left of it
        auto record = std::make_unique<CPUSBDeviceInfo>();
        record->manager = this;
        record->name = AsciiName(service->Name());
        record->product = service->Product().value_or(0);
        record->vendor = service->Vendor().value_or(0);
        record->location = service->Location().value_or(0);
        // The record is on the heap, so this address stays good when its unique_ptr moves into
        // mRecords and when that vector grows.
        CPUSBDeviceInfo* const added = record.get();
        // The callback reads deviceInterface when it fires, not now, so it sees the interface
        // moved into the record just below.
        record->removalNotification = service->WatchRemoval([this, added] {
            DeviceNotification(added->deviceInterface.get(), kCPUSBServiceIsTerminated, nullptr, added);
        });
        record->deviceInterface = std::move(service);
        // Stored before the broadcast: a listener may attach a CPUSBDevice to the record, and
        // DeviceNotification accepts only records found in mRecords.
        mRecords.push_back(std::move(record));
        BroadcastMessage(kCPUSBMessage, kCPUSBDeviceAdded, added);
    }
    mBeingAdded.erase(std::find(mBeingAdded.begin(), mBeingAdded.end(), iterator));
    // Only the outermost call frees the stopped watches, since an outer loop may still be using
    // one of them.
    if (--mAddingDepth == 0)
        mStopped.clear();
}

void CPUSBManager::DeviceNotification(UsbDevice* service, unsigned int messageType, void* argument,
                                      CPUSBDeviceInfo* record)
{
    if (messageType != kCPUSBServiceIsTerminated)
        return;
    // Compares addresses without reading through `record`, so a pointer to a record already
    // released can be tested.
    const auto owned = [this, record] {
        return std::any_of(mRecords.begin(), mRecords.end(),
                           [record](const std::unique_ptr<CPUSBDeviceInfo>& r) { return r.get() == record; });
    };
    // A record of another manager, or one released already, is not touched.
    if (!record || !owned())
        return;
    // Disconnected may delete the device object: the record is asked again.
    if (record->device)
        record->device->Disconnected();
    BroadcastMessage(kCPUSBMessage, kCPUSBDeviceRemoved, record);
    // A listener may have released the record during the broadcast, so ownership is checked once
    // more.
    if (owned())
        ReleaseRecord(record);
}

void CPUSBManager::ReleaseRecord(CPUSBDeviceInfo* record)
{
    const auto found = std::find_if(mRecords.begin(), mRecords.end(),
                                    [record](const std::unique_ptr<CPUSBDeviceInfo>& r) { return r.get() == record; });
    if (found == mRecords.end())
        return;
    // Taken out of the list but kept alive to the end of the method, so the device object can be
    // detached before the record is destroyed.
    std::unique_ptr<CPUSBDeviceInfo> released = std::move(*found);
    mRecords.erase(found);
    if (released->device)
        released->device->mRecord = nullptr;
    released->device = nullptr;
    // Its name, device interface, second interface and removal notice go
    // with it.
}

CPUSBDevice::CPUSBDevice(CPUSBManager* manager, CPUSBDeviceInfo* record) : mManager(manager), mRecord(record)
{
    if (mRecord)
        mRecord->device = this;
}

CPUSBDevice::~CPUSBDevice()
{
    if (mOpen)
        Close();
    // A second object made on the same record took it over.
    if (mRecord && mRecord->device == this)
        mRecord->device = nullptr;
}

bool CPUSBDevice::Open()
{
    // True only when the record, its interface and the opening itself are all there. After
    // Disconnected and the release of the record, mRecord is null and this answers false.
    mOpen = mRecord && mRecord->deviceInterface && mRecord->deviceInterface->Open();
    return mOpen;
}

int CPUSBDevice::Close()
{
    // Cleared even when nothing can be closed any more, so the destructor does not try a second
    // time.
    mOpen = false;
    if (!mRecord || !mRecord->deviceInterface)
        return kUsbNotOpen;
    return mRecord->deviceInterface->Close();
}

void CPUSBDevice::GetInterfaces(CPArray_T<CPUSBInterfaceInfo>& interfaces)
{
    interfaces.Clear();
    if (!mRecord || !mRecord->deviceInterface)
        return;
    for (std::unique_ptr<UsbInterface>& interface : mRecord->deviceInterface->Interfaces()) {
        CPUSBInterfaceInfo info;
        if (!interface) {
            // A missing interface keeps its place as a blank entry, so places in this list match
            // the positions OpenInterface counts from 1.
            interfaces.AddItem(info);
            continue;
        }
        const std::optional<std::uint8_t> interfaceClass = interface->InterfaceClass();
        // A failed query ends the listing, and the entries gathered so far are kept. From the
        // opening below onwards, each way out closes the interface first.
        if (!interfaceClass)
            return;
        const std::optional<std::uint8_t> interfaceSubClass = interface->InterfaceSubClass();
        if (!interfaceSubClass)
            return;
        if (!interface->Open())
            return;
        const std::optional<std::uint8_t> count = interface->EndpointCount();
        if (!count) {
            interface->Close();
            return;
        }
        info.interfaceClass = *interfaceClass;
        info.interfaceSubClass = *interfaceSubClass;
        // Capped to the entries the record has room for. Pipes count from 1 and the array from 0:
        // pipe 1 goes to endPoints[0]. An endpoint that can't be read keeps its default entry.
        info.numEndPoints = std::min<std::uint8_t>(*count, kCPUSBMaxEndPoints);
        for (unsigned int pipe = 1; pipe <= info.numEndPoints; ++pipe) {
            if (const std::optional<UsbEndpoint> endpoint = interface->Endpoint(pipe))
                info.endPoints[pipe - 1] = {endpoint->direction, endpoint->transferType};
        }
        interface->Close();
        interfaces.AddItem(info);
    }
}

bool CPUSBDevice::OpenInterface(int position, std::unique_ptr<UsbInterface>* interface)
{
    if (!interface || position < 1 || !mRecord || !mRecord->deviceInterface)
        return false;
    std::vector<std::unique_ptr<UsbInterface>> interfaces = mRecord->deviceInterface->Interfaces();
    if (static_cast<std::size_t>(position) > interfaces.size())
        return false;
    // Only the chosen interface outlives this call; the others are destroyed with the vector. On
    // failure *interface is left as it was. On success the caller owns an open interface, to be
    // handed to CloseInterface.
    std::unique_ptr<UsbInterface> chosen = std::move(interfaces[static_cast<std::size_t>(position) - 1]);
    if (!chosen || !chosen->Open())
        return false;
    *interface = std::move(chosen);
    return true;
}

void CPUSBDevice::CloseInterface(std::unique_ptr<UsbInterface> interface)
{
    if (interface)
        interface->Close();
}

bool CPUSBDevice::ReadBuffer(UsbInterface* interface, std::uint8_t pipe, unsigned int size, void* buffer,
                             unsigned int* count)
{
    if (!interface || !buffer || size == 0)
        return false;
    const UsbRead read = interface->Read(pipe, buffer, size, ReadTimeoutMilliseconds());
    // A read that completes with no bytes counts as a failure, so true means at least one byte
    // arrived.
    if (read.status != UsbReadStatus::kDone || read.count == 0)
        return false;
    // Held to `size`, so the caller can trust the count as a length within its own buffer.
    if (count)
        *count = static_cast<unsigned int>(std::min<std::size_t>(read.count, size));
    return true;
}

bool CPUSBDevice::ReadBuffer(UsbInterface* interface, std::uint8_t pipe, Handle handle)
{
    if (!handle)
        return false;
    // One call makes one read of at most 1024 bytes and adds them after what the handle already
    // holds; a failed read leaves the handle unchanged. Longer data takes repeated calls.
    unsigned char buffer[kHandleReadSize];
    unsigned int count = 0;
    if (!ReadBuffer(interface, pipe, kHandleReadSize, buffer, &count))
        return false;
    CPAddToHandle(handle, buffer, static_cast<long>(count));
    return true;
}

// Called by DeviceNotification before the removal is broadcast, while the record is still
// attached.
void CPUSBDevice::Disconnected() {}
