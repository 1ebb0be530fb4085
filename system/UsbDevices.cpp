/*
 * Finds USB devices through libusb, tells the program when they arrive or leave, and reads from
 * their interfaces. A notice source holds one UsbContext; libusb's callbacks put events in its
 * queue, and Deliver later turns them into calls to the arrival and removal watches. An arrival
 * handler takes devices with Next, which wraps them as LibusbDevice objects whose DeviceState is
 * shared with their interfaces. Watches and device states hold the context through shared
 * pointers, so libusb is closed only after the last of them is gone. Each device pointer in the
 * event queue or in an arrival watch carries a reference of its own.
 */
#include "system/UsbDevices.h"

#include "system/InstalledService.h"
#include "system/LateBinding.h"

#include <QCoreApplication>
#include <QObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <libusb.h>
#include <poll.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <string>
#include <utility>

namespace {

// libusb is mapped with the first device looked for, never at start
// (system/LateBinding.h): its functions are called through this table. The
// file the dynamic loader knows it by is that of the ABI its header describes.
constexpr const char* kLibUsbLibrary = "libusb-1.0.so.0";

#define ORV_LIBUSB_FUNCTIONS(F)               \
    F(libusb_bulk_transfer)                   \
    F(libusb_claim_interface)                 \
    F(libusb_close)                           \
    F(libusb_exit)                            \
    F(libusb_free_config_descriptor)          \
    F(libusb_free_pollfds)                    \
    F(libusb_get_active_config_descriptor)    \
    F(libusb_get_bus_number)                  \
    F(libusb_get_device_descriptor)           \
    F(libusb_get_pollfds)                     \
    F(libusb_get_port_numbers)                \
    F(libusb_get_string_descriptor_ascii)     \
    F(libusb_handle_events_timeout_completed) \
    F(libusb_has_capability)                  \
    F(libusb_hotplug_deregister_callback)     \
    F(libusb_hotplug_register_callback)       \
    F(libusb_init)                            \
    F(libusb_interrupt_transfer)              \
    F(libusb_open)                            \
    F(libusb_ref_device)                      \
    F(libusb_release_interface)               \
    F(libusb_set_pollfd_notifiers)            \
    F(libusb_unref_device)

ORV_LATE_BOUND_TABLE(LibUsbFunctions, Usb, kLibUsbLibrary, ORV_LIBUSB_FUNCTIONS)
#undef ORV_LIBUSB_FUNCTIONS

// One libusb context and what it reports. libusb calls the hotplug callbacks
// from inside its event handling (or, for the devices already present, from
// the registration): they only note the event, and the notes are handed to
// the program afterwards, from the main loop, so a handler may do anything,
// destroy its watch included.
class UsbContext {
public:
    // The context is made by Make, which sets it up.
    static std::shared_ptr<UsbContext> Make();
    ~UsbContext();
    UsbContext(const UsbContext&) = delete;
    UsbContext& operator=(const UsbContext&) = delete;

    // Arrival watches, by id.
    std::uint64_t AddArrivalWatch(std::uint16_t vendor, std::uint16_t product,
                                  std::function<void(UsbArrivals&)> arrived, UsbArrivals* owner);
    void RemoveArrivalWatch(std::uint64_t id);
    // The next device of the watch, with the reference the caller now holds;
    // null when none is left.
    libusb_device* TakeArrival(std::uint64_t id);

    std::uint64_t AddRemovalWatch(libusb_device* device, std::function<void()> removed);
    void RemoveRemovalWatch(std::uint64_t id) { mRemovals.erase(id); }

    // After a call that may have run libusb's event handling (a read).
    void ScheduleDelivery();

private:
    UsbContext() = default;

    // libusb gives a callback one pointer, and OnArrival needs both the context and the watch. The
    // watch is named by id and looked up in mArrivals, so an event for a watch that has ended
    // finds nothing.
    struct ArrivalTag {
        UsbContext* context;
        std::uint64_t id;
    };
    // A device goes from pending to handedOut when Next takes it, and leaves both lists when it is
    // unplugged. The references still held in either list are dropped when the watch ends.
    struct ArrivalWatch {
        std::unique_ptr<ArrivalTag> tag;  // libusb's user data: a fixed address
        libusb_hotplug_callback_handle handle = 0;
        // True only until the registration has succeeded. Arrivals reported during that call go
        // straight into pending without a call to the handler, and a watch that failed to register
        // has no callback to deregister.
        bool registering = true;
        std::deque<libusb_device*> pending;     // a reference each
        std::vector<libusb_device*> handedOut;  // a reference each, until the device leaves
        std::function<void(UsbArrivals&)> arrived;
        UsbArrivals* owner = nullptr;
    };
    struct Removal {
        libusb_device* device;
        std::function<void()> removed;
    };
    // The reference keeps the device valid between libusb's callback and the delivery; Deliver
    // drops it after the handlers have run.
    struct Event {
        bool arrived;
        std::uint64_t watch;     // of an arrival
        libusb_device* device;   // a reference
    };

    static int LIBUSB_CALL OnArrival(libusb_context*, libusb_device* device, libusb_hotplug_event, void* tag);
    static int LIBUSB_CALL OnLeft(libusb_context*, libusb_device* device, libusb_hotplug_event, void* self);
    static void LIBUSB_CALL OnPollAdded(int fd, short events, void* self);
    static void LIBUSB_CALL OnPollRemoved(int fd, void* self);

    void WatchDescriptor(int fd, short events);
    void ForgetDescriptor(int fd);
    void HandleEvents();
    void Deliver();
    void DeliverArrival(std::uint64_t id, libusb_device* device);
    void DeliverRemoval(libusb_device* device);

    libusb_context* mContext = nullptr;
    bool mLeftRegistered = false;
    libusb_hotplug_callback_handle mLeftHandle = 0;
    // Arrival and removal watches share this counter. It starts at 1 because 0 stands for a watch
    // that could not be registered.
    std::uint64_t mNextId = 1;
    std::map<std::uint64_t, ArrivalWatch> mArrivals;
    std::map<std::uint64_t, Removal> mRemovals;
    std::deque<Event> mEvents;
    bool mDelivering = false;
    bool mDeliveryScheduled = false;
    // The main loop pumps libusb's events when its descriptors have some.
    std::unique_ptr<QObject> mReceiver;
    std::multimap<int, std::unique_ptr<QSocketNotifier>> mNotifiers;
};

bool OnMainThread()
{
    QCoreApplication* application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

// Gives null when the library cannot be bound, when libusb fails to start, when it has no hotplug
// support or when the removal callback cannot be registered. What was set up before a failure is
// undone by the destructor as the shared pointer goes.
std::shared_ptr<UsbContext> UsbContext::Make()
{
    if (!Usb().error.empty())
        return nullptr;
    std::shared_ptr<UsbContext> made(new UsbContext);
    if (Usb().libusb_init(&made->mContext) != LIBUSB_SUCCESS) {
        // A null context tells the destructor that there is nothing to close.
        made->mContext = nullptr;
        return nullptr;
    }
    if (!Usb().libusb_has_capability(LIBUSB_CAP_HAS_HOTPLUG))
        return nullptr;
    // Every removal comes through one callback, whatever watch reported the
    // device: a device outlives the end of the watch that found it.
    if (Usb().libusb_hotplug_register_callback(made->mContext, LIBUSB_HOTPLUG_EVENT_DEVICE_LEFT,
                                               LIBUSB_HOTPLUG_NO_FLAGS, LIBUSB_HOTPLUG_MATCH_ANY,
                                               LIBUSB_HOTPLUG_MATCH_ANY, LIBUSB_HOTPLUG_MATCH_ANY, &UsbContext::OnLeft,
                                               made.get(), &made->mLeftHandle) != LIBUSB_SUCCESS)
        return nullptr;
    made->mLeftRegistered = true;
    // Socket notifiers need the event loop of the thread they are made in. The descriptors open
    // now are watched first; the two callbacks then follow those that libusb adds or drops later.
    // Made on another thread, the context has no receiver, and WatchDescriptor and
    // ScheduleDelivery do nothing.
    if (OnMainThread()) {
        made->mReceiver = std::make_unique<QObject>();
        if (const libusb_pollfd** descriptors = Usb().libusb_get_pollfds(made->mContext)) {
            for (const libusb_pollfd** at = descriptors; *at; ++at)
                made->WatchDescriptor((*at)->fd, (*at)->events);
            Usb().libusb_free_pollfds(descriptors);
        }
        Usb().libusb_set_pollfd_notifiers(made->mContext, &UsbContext::OnPollAdded, &UsbContext::OnPollRemoved,
                                          made.get());
    }
    return made;
}

// The order matters: first the calls back into this object are cut off, then the device references
// are given back, and libusb_exit comes last because the calls before it still need the context.
UsbContext::~UsbContext()
{
    if (!mContext)
        return;
    // libusb_exit drops descriptors of its own, which must not reach OnPollRemoved in a
    // half-destroyed object.
    Usb().libusb_set_pollfd_notifiers(mContext, nullptr, nullptr, nullptr);
    mNotifiers.clear();
    // Destroying the receiver also cancels a delivery timer that is still waiting on it.
    mReceiver.reset();
    for (auto& [id, watch] : mArrivals) {
        Usb().libusb_hotplug_deregister_callback(mContext, watch.handle);
        for (libusb_device* device : watch.pending)
            Usb().libusb_unref_device(device);
        for (libusb_device* device : watch.handedOut)
            Usb().libusb_unref_device(device);
    }
    if (mLeftRegistered)
        Usb().libusb_hotplug_deregister_callback(mContext, mLeftHandle);
    for (const Event& event : mEvents)
        Usb().libusb_unref_device(event.device);
    Usb().libusb_exit(mContext);
}

// Returns the id of the new watch, or 0 if libusb refuses it. Matching devices already plugged in
// are then waiting in pending; the registration does not call the handler for them, so the caller
// takes them with Next.
std::uint64_t UsbContext::AddArrivalWatch(std::uint16_t vendor, std::uint16_t product,
                                          std::function<void(UsbArrivals&)> arrived, UsbArrivals* owner)
{
    const std::uint64_t id = mNextId++;
    // The entry must exist before the registration, since OnArrival looks it up while that call is
    // still running.
    ArrivalWatch& watch = mArrivals[id];
    watch.tag = std::make_unique<ArrivalTag>(ArrivalTag{this, id});
    watch.arrived = std::move(arrived);
    watch.owner = owner;
    // The devices present already are noted during the registration.
    if (Usb().libusb_hotplug_register_callback(mContext, LIBUSB_HOTPLUG_EVENT_DEVICE_ARRIVED, LIBUSB_HOTPLUG_ENUMERATE,
                                               vendor, product, LIBUSB_HOTPLUG_MATCH_ANY, &UsbContext::OnArrival,
                                               watch.tag.get(), &watch.handle) != LIBUSB_SUCCESS) {
        RemoveArrivalWatch(id);
        return 0;
    }
    mArrivals[id].registering = false;
    return id;
}

// An unknown id is ignored. That covers id 0, which a LibusbArrivalWatch keeps when its Start
// failed.
void UsbContext::RemoveArrivalWatch(std::uint64_t id)
{
    const auto found = mArrivals.find(id);
    if (found == mArrivals.end())
        return;
    if (!found->second.registering)
        Usb().libusb_hotplug_deregister_callback(mContext, found->second.handle);
    for (libusb_device* device : found->second.pending)
        Usb().libusb_unref_device(device);
    for (libusb_device* device : found->second.handedOut)
        Usb().libusb_unref_device(device);
    mArrivals.erase(found);
}

// The caller gets the reference that pending held, and a second one is taken for handedOut. A
// device held once before the call is thus held twice after it: DeviceState drops one, the watch
// the other.
libusb_device* UsbContext::TakeArrival(std::uint64_t id)
{
    const auto found = mArrivals.find(id);
    if (found == mArrivals.end() || found->second.pending.empty())
        return nullptr;
    libusb_device* device = found->second.pending.front();
    found->second.pending.pop_front();
    // The watch keeps its own reference so that a second report of the same
    // device is known as one.
    found->second.handedOut.push_back(Usb().libusb_ref_device(device));
    return device;
}

std::uint64_t UsbContext::AddRemovalWatch(libusb_device* device, std::function<void()> removed)
{
    const std::uint64_t id = mNextId++;
    mRemovals.emplace(id, Removal{device, std::move(removed)});
    return id;
}

// Returning 0 keeps the callback registered; libusb removes a callback that returns 1.
int LIBUSB_CALL UsbContext::OnArrival(libusb_context*, libusb_device* device, libusb_hotplug_event, void* tag)
{
    const ArrivalTag& arrival = *static_cast<ArrivalTag*>(tag);
    UsbContext& self = *arrival.context;
    const auto found = self.mArrivals.find(arrival.id);
    if (found != self.mArrivals.end() && found->second.registering) {
        found->second.pending.push_back(Usb().libusb_ref_device(device));
        return 0;
    }
    self.mEvents.push_back(Event{true, arrival.id, Usb().libusb_ref_device(device)});
    self.ScheduleDelivery();
    return 0;
}

int LIBUSB_CALL UsbContext::OnLeft(libusb_context*, libusb_device* device, libusb_hotplug_event, void* self)
{
    auto& context = *static_cast<UsbContext*>(self);
    context.mEvents.push_back(Event{false, 0, Usb().libusb_ref_device(device)});
    context.ScheduleDelivery();
    return 0;
}

void LIBUSB_CALL UsbContext::OnPollAdded(int fd, short events, void* self)
{
    static_cast<UsbContext*>(self)->WatchDescriptor(fd, events);
}

void LIBUSB_CALL UsbContext::OnPollRemoved(int fd, void* self)
{
    static_cast<UsbContext*>(self)->ForgetDescriptor(fd);
}

void UsbContext::WatchDescriptor(int fd, short events)
{
    if (!mReceiver)
        return;
    const auto watch = [this, fd](QSocketNotifier::Type type) {
        auto notifier = std::make_unique<QSocketNotifier>(fd, type);
        QObject::connect(notifier.get(), &QSocketNotifier::activated, mReceiver.get(), [this] { HandleEvents(); });
        mNotifiers.emplace(fd, std::move(notifier));
    };
    if (events & POLLIN)
        watch(QSocketNotifier::Read);
    if (events & POLLOUT)
        watch(QSocketNotifier::Write);
}

void UsbContext::ForgetDescriptor(int fd)
{
    // libusb may drop a descriptor while its notifier is signalling: the
    // notifier goes once the main loop has left it.
    const auto [first, last] = mNotifiers.equal_range(fd);
    for (auto at = first; at != last; ++at) {
        // Disabled at once, because the descriptor may be closed and its number reused before the
        // deferred deletion happens. release() leaves an empty pointer in the map, so the erase
        // below deletes nothing.
        at->second->setEnabled(false);
        at->second.release()->deleteLater();
    }
    mNotifiers.erase(first, last);
}

void UsbContext::HandleEvents()
{
    // A zero timeout handles what is ready and returns, so the main loop does not wait here.
    timeval now{0, 0};
    Usb().libusb_handle_events_timeout_completed(mContext, &now, nullptr);
    Deliver();
}

// Puts the delivery off to the main loop even when called on the main thread, so this call runs no
// handler in the middle of a Read or of a libusb callback.
void UsbContext::ScheduleDelivery()
{
    if (mDeliveryScheduled || !mReceiver || mEvents.empty())
        return;
    mDeliveryScheduled = true;
    QTimer::singleShot(0, mReceiver.get(), [this] {
        // Cleared before the delivery, so that an event noted by a handler can start a new timer.
        mDeliveryScheduled = false;
        Deliver();
    });
}

void UsbContext::Deliver()
{
    // A handler that runs libusb's events again adds to the queue this loop
    // goes through.
    if (mDelivering)
        return;
    mDelivering = true;
    while (!mEvents.empty()) {
        const Event event = mEvents.front();
        mEvents.pop_front();
        if (event.arrived)
            DeliverArrival(event.watch, event.device);
        else
            DeliverRemoval(event.device);
        Usb().libusb_unref_device(event.device);
    }
    mDelivering = false;
}

// Adds the device to pending and calls the handler, which can take it with Next on the UsbArrivals
// it is given. An event whose watch has ended since is dropped.
void UsbContext::DeliverArrival(std::uint64_t id, libusb_device* device)
{
    const auto found = mArrivals.find(id);
    if (found == mArrivals.end())
        return;
    ArrivalWatch& watch = found->second;
    // libusb may report a device present at the registration once more.
    if (std::find(watch.pending.begin(), watch.pending.end(), device) != watch.pending.end() ||
        std::find(watch.handedOut.begin(), watch.handedOut.end(), device) != watch.handedOut.end())
        return;
    watch.pending.push_back(Usb().libusb_ref_device(device));
    const std::function<void(UsbArrivals&)> arrived = watch.arrived;  // the call may end the watch
    UsbArrivals* owner = watch.owner;
    arrived(*owner);
}

// The arrival watches are cleaned before any removal handler runs. Were the device left in pending
// or handedOut, its next arrival could be taken for a repeated report and passed over.
void UsbContext::DeliverRemoval(libusb_device* device)
{
    // The device may come back later: the watches forget it.
    for (auto& [id, watch] : mArrivals) {
        const auto handedOut = std::find(watch.handedOut.begin(), watch.handedOut.end(), device);
        if (handedOut != watch.handedOut.end()) {
            Usb().libusb_unref_device(*handedOut);
            watch.handedOut.erase(handedOut);
        }
        const auto pending = std::find(watch.pending.begin(), watch.pending.end(), device);
        if (pending != watch.pending.end()) {
            Usb().libusb_unref_device(*pending);
            watch.pending.erase(pending);
        }
    }
    // Each watch is called once; a call may destroy any of them.
    std::vector<std::uint64_t> ids;
    // Ids are gathered first because a handler may change mRemovals, which would upset a loop over
    // it. A watch added by a handler is not in the list and is not called for this event.
    for (const auto& [id, removal] : mRemovals) {
        if (removal.device == device)
            ids.push_back(id);
    }
    for (std::uint64_t id : ids) {
        const auto found = mRemovals.find(id);
        if (found == mRemovals.end())
            continue;
        // Taken out of the map before the call, so a handler that destroys its own watch neither
        // destroys the function being run nor leads to a second call.
        const std::function<void()> removed = std::move(found->second.removed);
        mRemovals.erase(found);
        removed();
    }
}

// What a device and its interfaces share: the device, and the handle open
// while the device is open or one of its interfaces is claimed.
struct DeviceState {
    DeviceState(std::shared_ptr<UsbContext> context, libusb_device* device)
        : context(std::move(context)), device(device)
    {
    }
    ~DeviceState()
    {
        if (handle)
            Usb().libusb_close(handle);
        Usb().libusb_unref_device(device);
    }
    DeviceState(const DeviceState&) = delete;
    DeviceState& operator=(const DeviceState&) = delete;

    // The first user opens the handle and later ones share it. With the device open and two
    // interfaces claimed, users is 3 and the handle closes at the third Release. A failed Acquire
    // adds no user and must not be paired with a Release.
    bool Acquire()
    {
        if (!handle && Usb().libusb_open(device, &handle) != LIBUSB_SUCCESS) {
            handle = nullptr;
            return false;
        }
        ++users;
        return true;
    }
    void Release()
    {
        if (--users == 0) {
            Usb().libusb_close(handle);
            handle = nullptr;
        }
    }

    // The destructor's body runs before this member is released, so the handle is closed and the
    // device given back while libusb is still up.
    std::shared_ptr<UsbContext> context;
    libusb_device* device;  // one reference
    libusb_device_handle* handle = nullptr;
    int users = 0;
};

class LibusbInterface final : public UsbInterface {
public:
    LibusbInterface(std::shared_ptr<DeviceState> state, const libusb_interface_descriptor& descriptor)
        : mState(std::move(state)),
          mNumber(descriptor.bInterfaceNumber),
          mClass(descriptor.bInterfaceClass),
          mSubClass(descriptor.bInterfaceSubClass)
    {
        // Copied because Interfaces frees the configuration descriptor these come from.
        for (int at = 0; at < descriptor.bNumEndpoints; ++at)
            mEndpoints.push_back(descriptor.endpoint[at]);
    }
    ~LibusbInterface() override { Close(); }

    std::optional<std::uint8_t> InterfaceClass() override { return mClass; }
    std::optional<std::uint8_t> InterfaceSubClass() override { return mSubClass; }

    // Claims the interface, with the handle opened for it if nobody has it open, so the device
    // itself need not be opened first. Opening twice succeeds without a second claim.
    bool Open() override
    {
        if (mClaimed)
            return true;
        if (!mState->Acquire())
            return false;
        // A kernel driver bound to the interface keeps it: it is not taken
        // from under the user's keyboard or disk.
        if (Usb().libusb_claim_interface(mState->handle, mNumber) != LIBUSB_SUCCESS) {
            mState->Release();
            return false;
        }
        mClaimed = true;
        return true;
    }

    void Close() override
    {
        if (!mClaimed)
            return;
        Usb().libusb_release_interface(mState->handle, mNumber);
        mState->Release();
        mClaimed = false;
    }

    std::optional<std::uint8_t> EndpointCount() override { return static_cast<std::uint8_t>(mEndpoints.size()); }

    // Pipes are numbered from 1, so pipe 1 is mEndpoints[0], and 0 or a number past the last gives
    // nothing. An address of 0x81 has the input bit 0x80 set and gives 1 as the first value;
    // attributes of 0x03 give 3, an interrupt endpoint, as the second.
    std::optional<UsbEndpoint> Endpoint(unsigned int pipe) override
    {
        if (pipe < 1 || pipe > mEndpoints.size())
            return std::nullopt;
        const libusb_endpoint_descriptor& endpoint = mEndpoints[pipe - 1];
        return UsbEndpoint{(endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) ? 1 : 0,
                           endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK};
    }

    // Blocks until the data has come, the time is up or the transfer fails. An interface not
    // claimed, a pipe out of range, a null buffer or an output endpoint gives a default UsbRead
    // with no transfer tried.
    UsbRead Read(std::uint8_t pipe, void* buffer, std::size_t size, unsigned int timeoutMilliseconds) override
    {
        if (!mClaimed || pipe < 1 || pipe > mEndpoints.size() || !buffer)
            return {};
        const libusb_endpoint_descriptor& endpoint = mEndpoints[pipe - 1];
        if (!(endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN))
            return {};
        const int length = static_cast<int>(std::min<std::size_t>(size, INT_MAX));
        int transferred = 0;
        // Stays so for control and isochronous endpoints, which then end as kFailed.
        int result = LIBUSB_ERROR_NOT_SUPPORTED;
        auto* bytes = static_cast<unsigned char*>(buffer);
        // libusb takes 0 for no time limit: the shortest wait is 1 ms.
        const unsigned int timeout = std::max(timeoutMilliseconds, 1u);
        switch (endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) {
        case LIBUSB_TRANSFER_TYPE_BULK:
            result = Usb().libusb_bulk_transfer(mState->handle, endpoint.bEndpointAddress, bytes, length, &transferred,
                                                timeout);
            break;
        case LIBUSB_TRANSFER_TYPE_INTERRUPT:
            result = Usb().libusb_interrupt_transfer(mState->handle, endpoint.bEndpointAddress, bytes, length,
                                                     &transferred, timeout);
            break;
        default:
            break;
        }
        // The transfer ran libusb's events: what they noted goes out from the
        // main loop.
        mState->context->ScheduleDelivery();
        // A transfer that times out may have brought part of the data: 64 bytes asked and 16
        // received gives kTimedOut with 16. Other errors report 0 whatever came.
        const std::size_t count = transferred > 0 ? static_cast<std::size_t>(transferred) : 0;
        if (result == LIBUSB_SUCCESS)
            return {UsbReadStatus::kDone, count};
        if (result == LIBUSB_ERROR_TIMEOUT)
            return {UsbReadStatus::kTimedOut, count};
        return {UsbReadStatus::kFailed, 0};
    }

private:
    std::shared_ptr<DeviceState> mState;
    int mNumber;
    std::uint8_t mClass;
    std::uint8_t mSubClass;
    std::vector<libusb_endpoint_descriptor> mEndpoints;
    bool mClaimed = false;
};

class LibusbRemovalWatch final : public UsbRemovalWatch {
public:
    LibusbRemovalWatch(std::shared_ptr<UsbContext> context, std::uint64_t id) : mContext(std::move(context)), mId(id)
    {
    }
    ~LibusbRemovalWatch() override { mContext->RemoveRemovalWatch(mId); }

private:
    std::shared_ptr<UsbContext> mContext;
    std::uint64_t mId;
};

// Interfaces share the state and not this object, so they stay usable after the device is closed
// or destroyed.
class LibusbDevice final : public UsbDevice {
public:
    LibusbDevice(std::shared_ptr<DeviceState> state, const libusb_device_descriptor& descriptor)
        : mState(std::move(state)), mDescriptor(descriptor)
    {
    }
    ~LibusbDevice() override { Close(); }

    std::optional<std::uint16_t> Vendor() override { return mDescriptor.idVendor; }
    std::optional<std::uint16_t> Product() override { return mDescriptor.idProduct; }

    // Packs the bus number into the top byte and one port per four bits below it, from the root
    // down. Bus 2 with ports 1 then 4 gives 0x02000000 | 0x00100000 | 0x00040000 = 0x02140000.
    std::optional<std::uint32_t> Location() override
    {
        std::uint8_t ports[8];
        const int depth = Usb().libusb_get_port_numbers(mState->device, ports, 8);
        // The 24 bits under the bus hold six ports; a seventh would need a shift of -4. Likewise a
        // port above 15 does not fit in its four bits and is refused below.
        if (depth < 0 || depth > 6)
            return std::nullopt;
        std::uint32_t location = std::uint32_t(Usb().libusb_get_bus_number(mState->device)) << 24;
        for (int at = 0; at < depth; ++at) {
            if (ports[at] > 15)
                return std::nullopt;
            location |= std::uint32_t(ports[at]) << (20 - 4 * at);
        }
        return location;
    }

    // Reads the name from the device, with the handle opened for that time if no one else has it
    // open. An index of 0 means that the device has no product string; that, a failed open and a
    // failed read all give an empty name.
    std::string Name() override
    {
        if (mDescriptor.iProduct == 0 || !mState->Acquire())
            return {};
        unsigned char text[128];
        const int length =
            Usb().libusb_get_string_descriptor_ascii(mState->handle, mDescriptor.iProduct, text, sizeof text - 1);
        mState->Release();
        return length > 0 ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))
                          : std::string();
    }

    bool Open() override
    {
        if (mOpen)
            return true;
        mOpen = mState->Acquire();
        return mOpen;
    }

    // Gives up only the device's own use of the handle, which claimed interfaces keep open.
    int Close() override
    {
        if (!mOpen)
            return kUsbNotOpen;
        mOpen = false;
        mState->Release();
        return kUsbDone;
    }

    // Lists the interfaces of the active configuration, each by its first alternate setting. One
    // without settings leaves a null entry, so positions still match the descriptor's and callers
    // must check for null. If the configuration cannot be read, the list is empty.
    std::vector<std::unique_ptr<UsbInterface>> Interfaces() override
    {
        std::vector<std::unique_ptr<UsbInterface>> interfaces;
        libusb_config_descriptor* config = nullptr;
        if (Usb().libusb_get_active_config_descriptor(mState->device, &config) != LIBUSB_SUCCESS)
            return interfaces;
        for (int at = 0; at < config->bNumInterfaces; ++at) {
            const libusb_interface& interface = config->interface[at];
            if (interface.num_altsetting > 0)
                interfaces.push_back(std::make_unique<LibusbInterface>(mState, interface.altsetting[0]));
            else
                interfaces.push_back(nullptr);
        }
        Usb().libusb_free_config_descriptor(config);
        return interfaces;
    }

    std::unique_ptr<UsbRemovalWatch> WatchRemoval(std::function<void()> removed) override
    {
        const std::uint64_t id = mState->context->AddRemovalWatch(mState->device, std::move(removed));
        return std::make_unique<LibusbRemovalWatch>(mState->context, id);
    }

private:
    std::shared_ptr<DeviceState> mState;
    libusb_device_descriptor mDescriptor;
    bool mOpen = false;
};

class LibusbArrivalWatch final : public UsbArrivalWatch {
public:
    explicit LibusbArrivalWatch(std::shared_ptr<UsbContext> context) : mContext(std::move(context)) {}
    ~LibusbArrivalWatch() override { mContext->RemoveArrivalWatch(mId); }

    bool Start(std::uint16_t vendor, std::uint16_t product, std::function<void(UsbArrivals&)> arrived)
    {
        mId = mContext->AddArrivalWatch(vendor, product, std::move(arrived), this);
        return mId != 0;
    }

    // False means that nothing is left. True with a null device means that one was taken but its
    // descriptor could not be read, so a caller goes on until false and checks the pointer each
    // time.
    bool Next(std::unique_ptr<UsbDevice>* device) override
    {
        libusb_device* next = mContext->TakeArrival(mId);
        if (!next)
            return false;
        // Made before the descriptor is read, so that the reference from TakeArrival has an owner
        // on both paths.
        auto state = std::make_shared<DeviceState>(mContext, next);
        libusb_device_descriptor descriptor{};
        if (Usb().libusb_get_device_descriptor(next, &descriptor) != LIBUSB_SUCCESS)
            device->reset();
        else
            *device = std::make_unique<LibusbDevice>(std::move(state), descriptor);
        return true;
    }

private:
    std::shared_ptr<UsbContext> mContext;
    std::uint64_t mId = 0;
};

class LibusbNoticeSource final : public UsbNoticeSource {
public:
    explicit LibusbNoticeSource(std::shared_ptr<UsbContext> context) : mContext(std::move(context)) {}

    // The watch shares the context, so it goes on working after the source is destroyed. Null
    // means that libusb refused the registration.
    std::unique_ptr<UsbArrivalWatch> WatchArrivals(std::uint16_t vendor, std::uint16_t product,
                                                   std::function<void(UsbArrivals&)> arrived) override
    {
        auto watch = std::make_unique<LibusbArrivalWatch>(mContext);
        if (!watch->Start(vendor, product, std::move(arrived)))
            return nullptr;
        return watch;
    }

private:
    std::shared_ptr<UsbContext> mContext;
};

class LibusbDeviceServices final : public UsbDeviceServices {
public:
    std::unique_ptr<UsbNoticeSource> MakeNoticeSource() override
    {
        std::shared_ptr<UsbContext> context = UsbContext::Make();
        if (!context)
            return nullptr;
        return std::make_unique<LibusbNoticeSource>(std::move(context));
    }
};

// Making the services calls no libusb function; making a notice source does.
InstalledService<UsbDeviceServices> gUsbDevices([]() -> std::unique_ptr<UsbDeviceServices> {
    return std::make_unique<LibusbDeviceServices>();
});

}  // namespace

UsbDeviceServices& UsbDevices()
{
    return gUsbDevices.Get();
}

std::unique_ptr<UsbDeviceServices> InstallUsbDeviceServices(std::unique_ptr<UsbDeviceServices> services)
{
    return gUsbDevices.Install(std::move(services));
}
