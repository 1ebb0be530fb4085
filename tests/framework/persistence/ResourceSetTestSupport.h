/*
 * Shared tools for testing resource storages and resource sets. Two helpers turn a thrown error
 * into a number that a test can compare. A packed record with distinctive defaults and a typed set
 * of it exercise byte-order conversion, a listener logs the set's messages, and a storage wrapper
 * refuses chosen operations and counts the traffic. Two last helpers list a set's IDs or names in
 * its own order.
 */
#pragma once
// Helpers shared by the resource storage and resource set tests.

#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPDataUtils.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/core/StringTestSupport.h"

// The bare short a call throws; -1 when it throws nothing or something else.
inline short BareCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (short code) {
        return code;
    } catch (...) {
        // The value -2 sets an exception of another type, such as a CPException, apart from a call
        // that threw nothing.
        return -2;
    }
    return -1;
}

// The code of the CPException a call throws; -1 when it throws nothing.
inline short ExceptionCode(const std::function<void()>& call)
{
    try {
        call();
    } catch (const CPException& e) {
        return e.GetError();
    } catch (...) {
        // A bare short ends up here, so a test that expects a CPException also notices when the
        // wrong kind of error is thrown.
        return -2;
    }
    return -1;
}

// ---------------------------------------------------------------------------
// A record, a typed set of it, a listener and a storage that fails on demand.

#pragma pack(push, 1)
struct TestRecord {
    // The defaults are not zero, so a field filled from them can be told from one that was merely
    // cleared.
    std::int16_t kind = 7;
    std::int32_t amount = 1000;
    std::int32_t flags = 0x01020304;
    char label[10] = {'d', 'e', 'f', 'a', 'u', 'l', 't', 0, 0, 0};
    std::int32_t count = -5;
    std::int32_t limit = 99;

    // Swapping bytes twice restores them, so this one method serves for both encoding and
    // decoding. The label consists of single bytes and needs no conversion.
    void Convert(const CPDataEncoding& encoding)
    {
        kind = CPEncodeNumber(kind, encoding);
        amount = CPEncodeNumber(amount, encoding);
        flags = CPEncodeNumber(flags, encoding);
        count = CPEncodeNumber(count, encoding);
        limit = CPEncodeNumber(limit, encoding);
    }
};
#pragma pack(pop)
// Packed, the fields take 2 + 4 + 4 + 10 + 4 + 4 = 28 bytes. Tests that store a shortened record
// or compare records byte by byte rely on there being no padding.
static_assert(sizeof(TestRecord) == 28);

class TestRecordSet : public CPResourceSet_T<TestRecord> {
public:
    TestRecordSet(CPResourceStorage& storage, unsigned int type = 'TREC') : CPResourceSet_T(storage, type) {}
    using CPResourceSet_T::DecodeResource;
    using CPResourceSet_T::EncodeResource;
    // The using lines above keep the other overloads visible, which these overrides would
    // otherwise hide.
    void EncodeResource(short, TestRecord* record, const CPDataEncoding& encoding) override
    {
        record->Convert(encoding);
    }
    void DecodeResource(short, TestRecord* record, const CPDataEncoding& encoding) override
    {
        record->Convert(encoding);
    }
};

// Records every 'RSRC' message with the short values its data points to.
struct MessageLog : CPListener {
    struct Message {
        unsigned int code;
        std::vector<short> data;
    };
    std::vector<Message> messages;
    std::function<void(unsigned int code, void* data)> onMessage;

    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        // Messages of other kinds may carry data that does not point to shorts, so they are left
        // out before the pointer is read.
        if (message != 'RSRC')
            return;
        Message m{code, {}};
        auto* values = static_cast<short*>(data);
        // Code 11 carries two shorts and the others are read as one. A null pointer leaves the
        // list empty.
        if (code == 11)
            m.data = {values[0], values[1]};
        else if (values)
            m.data = {values[0]};
        // The values are copied and logged before the callback runs, so the callback already finds
        // its message in the log.
        messages.push_back(m);
        if (onMessage)
            onMessage(code, data);
    }
    std::vector<unsigned int> Codes() const
    {
        std::vector<unsigned int> codes;
        for (const Message& m : messages)
            codes.push_back(m.code);
        return codes;
    }
};

// Forwards to a memory storage, throwing a resource error from the
// operations switched on; counts the writes that reach it.

struct FailingStorage : CPResourceStoragePatcher {
    explicit FailingStorage(CPResourceStorage& target) : CPResourceStoragePatcher(target) {}
    bool failAdd = false, failSet = false, failRemove = false, failRename = false;
    int reads = 0;
    int writes = 0;  // additions, changes, removals and renamings that went through

    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override
    {
        // The error is thrown before forwarding, so the target stays unchanged. The count goes up
        // after the forwarded call returns, which means that a refusal by the target itself is not
        // counted either.
        if (failAdd)
            throw CPException(-34, 258, 4);
        CPResourceStoragePatcher::AddResource(ref, id, encoding, name, data, size, position);
        ++writes;
    }
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override
    {
        if (failSet)
            throw CPException(-34, 258, 4);
        CPResourceStoragePatcher::SetResource(ref, id, encoding, data, size);
        ++writes;
    }
    void RemoveResource(unsigned long long ref, short id) override
    {
        if (failRemove)
            throw CPException(-34, 258, 4);
        CPResourceStoragePatcher::RemoveResource(ref, id);
        ++writes;
    }
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override
    {
        if (failRename)
            throw CPException(-34, 258, 4);
        CPResourceStoragePatcher::SetResourceName(ref, id, name);
        ++writes;
    }
    bool ResourceExists(unsigned long long ref, short id) override
    {
        // Reads are counted before forwarding, so a failed or empty read counts too. A test can
        // thus show that a request never got as far as the storage.
        ++reads;
        return CPResourceStoragePatcher::ResourceExists(ref, id);
    }
    unsigned int GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                             unsigned int length) override
    {
        ++reads;
        return CPResourceStoragePatcher::GetResource(ref, id, encoding, buffer, length);
    }
};

// IDs of a set in its order.
inline std::vector<short> Order(CPResourceSet& set)
{
    std::vector<short> ids;
    // Places in a set start at 1, and the last one equals the count.
    for (short n = 1; n <= set.GetResourcesCount(); ++n)
        ids.push_back(set.GetNthResource(n, true));
    return ids;
}

// Names of a set in its order.
inline std::vector<std::string> Names(CPResourceSet& set)
{
    std::vector<std::string> names;
    for (short n = 1; n <= set.GetResourcesCount(); ++n) {
        // One length byte plus at most 255 characters.
        unsigned char name[256];
        names.push_back(Bytes(set.GetNthResource(n, name)));
    }
    return names;
}
