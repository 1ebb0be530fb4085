#pragma once
// Helpers for the descriptions over a resource set: the record argument is a
// 16-bit ID, here always the last two bytes of a buffer of its own, so that
// AddressSanitizer sees any read or write beyond it.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/properties/PropertiesTestSupport.h"

// A record ID in a buffer of exactly its size.
class RecordID {
public:
    explicit RecordID(short id) : mBytes(std::make_unique<unsigned char[]>(sizeof id))
    {
        std::memcpy(mBytes.get(), &id, sizeof id);
    }
    operator void*() const { return mBytes.get(); }

private:
    std::unique_ptr<unsigned char[]> mBytes;
};

inline std::string Read(const CPDataStructure& structure, short id, short index)
{
    return GetText(structure, RecordID(id), index);
}

inline void Write(const CPDataStructure& structure, short id, short index, const std::string& text)
{
    SetText(structure, RecordID(id), index, text);
}

// The record of `id` in a typed set.
template <class T>
T Stored(CPResourceSet_T<T>& set, short id)
{
    T record{};
    set.GetResource(id, &record);
    return record;
}

// Reads every property of `record` (an ID or a whole object, as the
// description takes it), in binary into a buffer of exactly the described
// size (256 bytes for a text) and as text, writes each text back and reads
// it again: a description must give back what it was given, and must not
// touch a byte beyond the record, the ID or the value. An empty date may be
// refused as no date; that is the one refusal allowed. Only the indices
// `from` to `to` (all by default) are read.
inline void ExpectEveryPropertyRoundTripsOn(const CPDataStructure& structure, void* record, short from = 1,
                                            short to = 0)
{
    if (to == 0)
        to = structure.GetNbOfProperties();
    for (short index = from; index <= to; ++index) {
        SCOPED_TRACE(index);
        unsigned int identifier = 0, type = 0, size = 0;
        int offset = 0;
        structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
        std::vector<unsigned char> value(type == kCPPStringProperty ? 256 : std::max<unsigned int>(size, 1));
        structure.GetProperty(record, index, static_cast<void*>(value.data()));

        const std::string text = GetText(structure, record, index);
        const short code = BareCodeOf([&] { SetText(structure, record, index, text); });
        if (type == kCPDateProperty && text.empty() && code == 9)
            continue;
        EXPECT_EQ(code, -1);
        EXPECT_EQ(GetText(structure, record, index), text);
    }
}

// The same on the record of `id`, its ID at the end of a buffer of its own.
inline void ExpectEveryPropertyRoundTrips(const CPDataStructure& structure, short id)
{
    ExpectEveryPropertyRoundTripsOn(structure, RecordID(id));
}

struct ExpectedInfo {
    short index;
    unsigned int identifier;
    unsigned int type;
    int offset;
    unsigned int size;
};

// The described properties, and '????' for the indices not listed.
inline void ExpectInfos(const CPDataStructure& structure, short count, const std::vector<ExpectedInfo>& expected)
{
    ASSERT_EQ(structure.GetNbOfProperties(), count);
    for (short index = 1; index <= count; ++index) {
        SCOPED_TRACE(index);
        ExpectedInfo want{index, kCPUnknownProperty, kCPUnknownProperty, 0, 0};
        if (index == 1)
            want = {1, 'name', kCPPStringProperty, -1, 256};
        for (const ExpectedInfo& e : expected)
            if (e.index == index)
                want = e;
        unsigned int identifier = 0, type = 0, size = 0;
        int offset = 0;
        structure.GetPropertyInfos(index, &identifier, &type, &offset, &size);
        EXPECT_EQ(identifier, want.identifier);
        EXPECT_EQ(type, want.type);
        EXPECT_EQ(offset, want.offset);
        EXPECT_EQ(size, want.size);
    }
}

// The name of every property, in Mac Roman.
inline std::vector<std::string> Names(const CPDataStructure& structure)
{
    std::vector<std::string> names;
    for (short index = 1; index <= structure.GetNbOfProperties(); ++index) {
        PStr name;
        names.push_back(Bytes(structure.GetPropertyName(index, name.bytes)));
    }
    return names;
}
