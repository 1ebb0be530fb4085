/*
 * Answers the USB service interfaces from one State that the test and the handed-out objects
 * share. A test makes a Scope, plugs in device specs and scripts their pipes; the code under test
 * gets a notice source, watches for arrivals, takes devices with Next, then opens interfaces and
 * reads. Objects find their device by id in the State, which is how they notice that it was
 * unplugged. Callbacks run inside Plug and Unplug on the caller's thread, and nothing here locks.
 * The live and open counters let a test check that everything was released.
 */
#pragma once
// USB device services for tests: devices described by the test are plugged
// in and out at its word, notices are delivered at once, and a read that
// never completes moves the services' clock on by its time limit instead of
// waiting. Installed for a scope; libusb comes back at its end.

#include "system/UsbDevices.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// When several settings apply, neverCompletes wins over fails, and fails over queued chunks.
// Neither of them consumes a chunk, so clearing the flag lets reads go on where they stopped.
struct FakeUsbPipe {
    std::deque<std::vector<unsigned char>> chunks;  // one a read; an empty one gives no bytes
    bool fails = false;
    bool neverCompletes = false;
    // One entry for each read that got as far as the pipe, including those that then failed or
    // timed out.
    std::vector<std::size_t> sizesAsked;
};

struct FakeUsbInterfaceSpec {
    // When false, the device's interface list holds a null at this position, so the interfaces
    // after it keep their index.
    bool canBeHad = true;
    std::optional<std::uint8_t> interfaceClass = 0xFF;
    std::optional<std::uint8_t> interfaceSubClass = 0;
    bool opens = true;
    bool countReadable = true;
    std::vector<std::optional<UsbEndpoint>> endpoints;  // pipe 1 first; nullopt: its properties cannot be read
    // Keyed by the pipe number passed to Read. An entry appears on first use, so reading an
    // unscripted pipe finds an empty queue.
    std::map<std::uint8_t, FakeUsbPipe> pipes;
};

struct FakeUsbDeviceSpec {
    std::uint16_t vendor = 0;
    std::uint16_t product = 0;
    std::optional<std::uint32_t> location;
    std::string name;
    // When false, the arrival is still announced, but Next hands over a null device.
    bool canBeHad = true;
    bool opens = true;
    std::vector<FakeUsbInterfaceSpec> interfaces;
};

class FakeUsbDevices : public UsbDeviceServices {
public:
    struct State {
        struct Watch {
            std::uint16_t vendor, product;
            // Devices announced but not yet taken with Next, oldest first.
            std::deque<int> pending;
            std::function<void(UsbArrivals&)> arrived;
            // Not owned. It stays valid because the ArrivalWatch it points to erases this entry in
            // its destructor.
            UsbArrivals* owner;
        };
        struct Removal {
            int device;
            std::function<void()> removed;
        };

        std::map<int, FakeUsbDeviceSpec> plugged;
        // Devices, arrival watches and removal watches draw from this one counter and no number is
        // used twice, so erasing an id that is already gone cannot hit a newer entry.
        int nextId = 1;
        std::map<int, Watch> watches;
        std::map<int, Removal> removals;
        bool sourceFails = false;
        int noticeSourcesMade = 0;
        int liveNoticeSources = 0;
        int liveDevices = 0;       // device objects not destroyed
        // Unplugging does not lower this: a device object that was open counts until it is closed
        // or destroyed.
        int openDevices = 0;
        int openInterfaces = 0;
        unsigned long long clockMilliseconds = 0;

        // Gives null once the device is unplugged or if the index is out of range. The pointer
        // leads into the plugged spec itself, so changes a test makes there show at the next call;
        // look it up anew each time, since Unplug destroys the spec.
        FakeUsbInterfaceSpec* Interface(int device, std::size_t index)
        {
            const auto found = plugged.find(device);
            if (found == plugged.end() || index >= found->second.interfaces.size())
                return nullptr;
            return &found->second.interfaces[index];
        }
    };

    explicit FakeUsbDevices(std::shared_ptr<State> state) : mState(std::move(state)) {}

    std::unique_ptr<UsbNoticeSource> MakeNoticeSource() override
    {
        if (mState->sourceFails)
            return nullptr;
        ++mState->noticeSourcesMade;
        return std::make_unique<Source>(mState);
    }

    class Scope {
    public:
        Scope() : state(std::make_shared<State>()) { InstallUsbDeviceServices(std::make_unique<FakeUsbDevices>(state)); }
        ~Scope() { InstallUsbDeviceServices(nullptr); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

        // Reported at once to every watch of its vendor and product.
        int Plug(FakeUsbDeviceSpec spec)
        {
            // The device is entered before any watch hears of it, because the callback may call
            // Next at once, and Next looks the device up.
            const int id = state->nextId++;
            state->plugged.emplace(id, std::move(spec));
            const FakeUsbDeviceSpec& plugged = state->plugged.at(id);
            // Goes by a list of ids taken beforehand, as a callback may add or end watches and so
            // invalidate an iterator. If the callback of watch 2 destroys watch 3, the lookup of 3
            // fails and it is skipped.
            for (const int watch : WatchIds()) {
                const auto found = state->watches.find(watch);
                if (found == state->watches.end() || found->second.vendor != plugged.vendor ||
                    found->second.product != plugged.product)
                    continue;
                found->second.pending.push_back(id);
                // A copy, because the callback may destroy its own watch, and with it the entry
                // that holds the function being run.
                const auto arrived = found->second.arrived;
                arrived(*found->second.owner);  // may end any watch
            }
            return id;
        }

        void Unplug(int device)
        {
            // Goes first, so that callbacks already see the device as gone: its interfaces find no
            // spec and it cannot be opened again.
            state->plugged.erase(device);
            // An arrival not yet taken is withdrawn. Next would otherwise look up an id that is no
            // longer plugged, and at() would throw.
            for (auto& [id, watch] : state->watches)
                std::erase(watch.pending, device);
            std::vector<int> ids;
            for (const auto& [id, removal] : state->removals) {
                if (removal.device == device)
                    ids.push_back(id);
            }
            for (const int id : ids) {
                const auto found = state->removals.find(id);
                if (found == state->removals.end())
                    continue;
                // Moved out and erased before the call, so a removal is told once and the function
                // survives if the callback destroys its own watch, whose destructor then finds
                // nothing to erase.
                const std::function<void()> removed = std::move(found->second.removed);
                state->removals.erase(found);
                removed();  // may destroy any watch
            }
        }

        // Throws std::out_of_range for an unknown device or interface, but creates a missing pipe.
        // The reference holds until the device is unplugged.
        FakeUsbPipe& Pipe(int device, std::size_t interface, std::uint8_t pipe)
        {
            return state->plugged.at(device).interfaces.at(interface).pipes[pipe];
        }

        // Public so that a test can set sourceFails and read the counters and the clock.
        std::shared_ptr<State> state;

    private:
        std::vector<int> WatchIds() const
        {
            std::vector<int> ids;
            for (const auto& [id, watch] : state->watches)
                ids.push_back(id);
            return ids;
        }
    };

private:
    class Interface final : public UsbInterface {
    public:
        Interface(std::shared_ptr<State> state, int device, std::size_t index)
            : mState(std::move(state)), mDevice(device), mIndex(index)
        {
        }
        ~Interface() override { Close(); }

        std::optional<std::uint8_t> InterfaceClass() override
        {
            auto* spec = mState->Interface(mDevice, mIndex);
            return spec ? spec->interfaceClass : std::nullopt;
        }
        std::optional<std::uint8_t> InterfaceSubClass() override
        {
            auto* spec = mState->Interface(mDevice, mIndex);
            return spec ? spec->interfaceSubClass : std::nullopt;
        }
        bool Open() override
        {
            auto* spec = mState->Interface(mDevice, mIndex);
            // One return serves both cases: true if it was already open, without counting it
            // twice, and false if the device is gone or the spec refuses.
            if (mOpen || !spec || !spec->opens)
                return mOpen;
            mOpen = true;
            ++mState->openInterfaces;
            return true;
        }
        // Does nothing the second time, so an explicit close followed by the destructor lowers the
        // counter once.
        void Close() override
        {
            if (!mOpen)
                return;
            mOpen = false;
            --mState->openInterfaces;
        }
        std::optional<std::uint8_t> EndpointCount() override
        {
            auto* spec = mState->Interface(mDevice, mIndex);
            if (!spec || !spec->countReadable)
                return std::nullopt;
            return static_cast<std::uint8_t>(spec->endpoints.size());
        }
        std::optional<UsbEndpoint> Endpoint(unsigned int pipe) override
        {
            auto* spec = mState->Interface(mDevice, mIndex);
            // Pipes count from 1: with two endpoints, pipe 2 is endpoints[1], while 0 and 3 give
            // nullopt, the same answer as for an endpoint whose properties cannot be read.
            if (!spec || pipe < 1 || pipe > spec->endpoints.size())
                return std::nullopt;
            return spec->endpoints[pipe - 1];
        }
        UsbRead Read(std::uint8_t pipe, void* buffer, std::size_t size, unsigned int timeoutMilliseconds) override
        {
            auto* spec = mState->Interface(mDevice, mIndex);
            if (!mOpen || !spec)
                return {};
            FakeUsbPipe& at = spec->pipes[pipe];
            at.sizesAsked.push_back(size);
            if (at.neverCompletes) {
                // The whole time limit passes at once, so code that measures by this clock sees
                // the timeout without any real delay.
                mState->clockMilliseconds += timeoutMilliseconds;
                return {UsbReadStatus::kTimedOut, 0};
            }
            if (at.fails || at.chunks.empty())
                return {};
            // A chunk larger than the buffer is spread over several reads: 10 bytes read 4 at a
            // time come as 4, 4 and 2, and only then is the chunk dropped. Two chunks are never
            // joined in one read. An empty chunk is used up by a read that succeeds with 0 bytes.
            std::vector<unsigned char>& chunk = at.chunks.front();
            const std::size_t count = std::min(size, chunk.size());
            // An empty vector may have a null data pointer, which memcpy must not be given even
            // for 0 bytes.
            if (count > 0)
                std::memcpy(buffer, chunk.data(), count);
            chunk.erase(chunk.begin(), chunk.begin() + static_cast<std::ptrdiff_t>(count));
            if (chunk.empty())
                at.chunks.pop_front();
            return {UsbReadStatus::kDone, count};
        }

    private:
        std::shared_ptr<State> mState;
        int mDevice;
        std::size_t mIndex;
        bool mOpen = false;
    };

    class RemovalWatch final : public UsbRemovalWatch {
    public:
        RemovalWatch(std::shared_ptr<State> state, int id) : mState(std::move(state)), mId(id) {}
        ~RemovalWatch() override { mState->removals.erase(mId); }

    private:
        std::shared_ptr<State> mState;
        int mId;
    };

    class Device final : public UsbDevice {
    public:
        // Keeps its own copy of the spec, so vendor, product, location and name can still be asked
        // after the device is unplugged. Pipes and endpoints come from the plugged spec instead.
        Device(std::shared_ptr<State> state, int id, const FakeUsbDeviceSpec& spec)
            : mState(std::move(state)), mId(id), mSpec(spec)
        {
            ++mState->liveDevices;
        }
        ~Device() override
        {
            Close();
            --mState->liveDevices;
        }
        std::optional<std::uint16_t> Vendor() override { return mSpec.vendor; }
        std::optional<std::uint16_t> Product() override { return mSpec.product; }
        std::optional<std::uint32_t> Location() override { return mSpec.location; }
        std::string Name() override { return mSpec.name; }
        bool Open() override
        {
            // Being plugged in matters only for a fresh open; an object already open goes on
            // answering true after an unplug.
            if (!mOpen && mSpec.opens && mState->plugged.count(mId)) {
                mOpen = true;
                ++mState->openDevices;
            }
            return mOpen;
        }
        int Close() override
        {
            if (!mOpen)
                return kUsbNotOpen;
            mOpen = false;
            --mState->openDevices;
            return kUsbDone;
        }
        // Each call makes new interface objects, closed at first, whatever earlier ones are doing.
        std::vector<std::unique_ptr<UsbInterface>> Interfaces() override
        {
            std::vector<std::unique_ptr<UsbInterface>> interfaces;
            for (std::size_t at = 0; at < mSpec.interfaces.size(); ++at) {
                if (mSpec.interfaces[at].canBeHad)
                    interfaces.push_back(std::make_unique<Interface>(mState, mId, at));
                else
                    interfaces.push_back(nullptr);
            }
            return interfaces;
        }
        // The notice is tied to the device id and to the returned watch, not to this object, so it
        // still comes after the Device is destroyed. Dropping the watch cancels it.
        std::unique_ptr<UsbRemovalWatch> WatchRemoval(std::function<void()> removed) override
        {
            const int id = mState->nextId++;
            mState->removals.emplace(id, State::Removal{mId, std::move(removed)});
            return std::make_unique<RemovalWatch>(mState, id);
        }

    private:
        std::shared_ptr<State> mState;
        int mId;
        FakeUsbDeviceSpec mSpec;
        bool mOpen = false;
    };

    class ArrivalWatch final : public UsbArrivalWatch {
    public:
        ArrivalWatch(std::shared_ptr<State> state, int id) : mState(std::move(state)), mId(id) {}
        ~ArrivalWatch() override { mState->watches.erase(mId); }
        // False means nothing is waiting. True with a null device means one arrived but cannot be
        // had, so a caller draining the queue must go by the result and not by the pointer.
        bool Next(std::unique_ptr<UsbDevice>* device) override
        {
            State::Watch& watch = mState->watches.at(mId);
            if (watch.pending.empty())
                return false;
            const int id = watch.pending.front();
            watch.pending.pop_front();
            const FakeUsbDeviceSpec& spec = mState->plugged.at(id);
            if (spec.canBeHad)
                *device = std::make_unique<Device>(mState, id, spec);
            else
                device->reset();
            return true;
        }

    private:
        std::shared_ptr<State> mState;
        int mId;
    };

    class Source final : public UsbNoticeSource {
    public:
        explicit Source(std::shared_ptr<State> state) : mState(std::move(state)) { ++mState->liveNoticeSources; }
        ~Source() override { --mState->liveNoticeSources; }
        std::unique_ptr<UsbArrivalWatch> WatchArrivals(std::uint16_t vendor, std::uint16_t product,
                                                       std::function<void(UsbArrivals&)> arrived) override
        {
            const int id = mState->nextId++;
            // Made before the entry because the entry stores its address, which stays the same
            // when the unique_ptr is returned.
            auto watch = std::make_unique<ArrivalWatch>(mState, id);
            State::Watch& entry =
                mState->watches.emplace(id, State::Watch{vendor, product, {}, std::move(arrived), watch.get()})
                    .first->second;
            // Devices already plugged in are queued without calling `arrived`, so the caller has
            // to drain the new watch once itself to learn of them.
            for (const auto& [device, spec] : mState->plugged) {
                if (spec.vendor == vendor && spec.product == product)
                    entry.pending.push_back(device);
            }
            return watch;
        }

    private:
        std::shared_ptr<State> mState;
    };

    std::shared_ptr<State> mState;
};
