#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/CPTextConverter.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/persistence/DataStructureTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A record whose first field is the ID of a named thing.
#pragma pack(push, 1)
struct Named {
    std::int16_t ref;
    std::uint32_t date;
    unsigned char label[10];
};
#pragma pack(pop)
static_assert(sizeof(Named) == 16);
static_assert(offsetof(Named, date) == 2 && offsetof(Named, label) == 6);

const char* const kThings[] = {"", "Un", "Deux", "Trois"};

// Property 1 is described as a text of 256 bytes, the name of the thing,
// over the 16-bit ID; property 4 is a second view of the same ID, which
// the in-place conversions must not swap again.
class NamedStructure : public TableStructure {
public:
    NamedStructure()
        : TableStructure({{"Chose", 'thng', 'pstr', 0, 256},
                          {"Date", 'date', 'date', offsetof(Named, date), 4},
                          {"Libell\x8E", 'labl', 'pstr', offsetof(Named, label), 10},
                          {"Num\x8Ero", 'ref ', 'shrt', 0, 2}})
    {
    }

    using TableStructure::GetProperty;
    using TableStructure::SetProperty;

    void GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const override
    {
        TableStructure::GetPropertyStorage(index, type, offset, size);
        if (index == 1) {
            *type = kCPResIDProperty;
            *size = 2;
        } else if (index == 4) {
            *offset = -1;
        }
    }
    void GetProperty(void* record, short index, void* value) const override
    {
        if (index != 1)
            return TableStructure::GetProperty(record, index, value);
        ++reads;
        std::int16_t id = static_cast<Named*>(record)->ref;
        SetPascal(static_cast<unsigned char*>(value), 256, id >= 1 && id <= 3 ? kThings[id] : "");
    }
    void SetProperty(void* record, short index, void* value) const override
    {
        if (index != 1)
            return TableStructure::SetProperty(record, index, value);
        ++writes;
        const std::string name = Bytes(static_cast<const unsigned char*>(value));
        std::int16_t id = 0;
        for (std::int16_t i = 1; i <= 3; ++i)
            if (name == kThings[i])
                id = i;
        static_cast<Named*>(record)->ref = id;
    }

    mutable int reads = 0;
    mutable int writes = 0;
};

TEST(DataStructureStorage, ByDefaultAPropertyIsStoredAsItIsDescribed)
{
    TableStructure sample(SampleProperties());
    for (short index = 0; index <= sample.GetNbOfProperties() + 1; ++index) {
        SCOPED_TRACE(index);
        unsigned int identifier = 0, type = 0, size = 0, storedType = 1, storedSize = 1;
        int offset = 0, storedOffset = 1;
        sample.GetPropertyInfos(index, &identifier, &type, &offset, &size);
        sample.GetPropertyStorage(index, &storedType, &storedOffset, &storedSize);
        EXPECT_EQ(storedType, type);
        EXPECT_EQ(storedOffset, offset);
        EXPECT_EQ(storedSize, size);
    }
}

TEST(DataStructureStorage, InPlaceConversionsWorkOnWhatTheRecordHolds)
{
    NamedStructure structure;
    // Exactly the record's bytes: a conversion that took the described 256
    // bytes of property 1 would run past them under the sanitizer.
    auto bytes = std::make_unique<unsigned char[]>(sizeof(Named));
    Named* record = reinterpret_cast<Named*>(bytes.get());
    record->ref = 0x0102;
    record->date = 0x01020304;
    SetPascal(record->label, "\x8Et\x8E");
    const Named original = *record;

    structure.EndianSwap(record);
    EXPECT_EQ(std::int16_t(record->ref), 0x0201);  // swapped once, not once per view
    EXPECT_EQ(std::uint32_t(record->date), 0x04030201u);
    structure.EndianSwap(record);
    EXPECT_EQ(std::memcmp(record, &original, sizeof original), 0);

    // Only the label is a text in the record; the name of the thing is not
    // read and written back converted.
    structure.MacToWin(record);
    EXPECT_EQ(Bytes(record->label), "\xE9t\xE9");
    EXPECT_EQ(std::int16_t(record->ref), 0x0201);
    EXPECT_EQ(structure.reads + structure.writes, 0);
    structure.WinToMac(record);
    EXPECT_EQ(std::memcmp(record, &original, sizeof original), 0);
}

TEST(DataStructureStorage, StreamCarriesATextPropertyAsItsText)
{
    NamedStructure structure;
    Named record{2, 0, {}};
    SetPascal(record.label, "abc");
    CPHandleStream stream(true, true);
    structure.DataToStream(&record, stream, CPMacPowerPCEncoding());

    std::vector<unsigned char> written(stream.GetLength());
    stream.SetMarker(0, kCPFromStart);
    stream.ReadData(written.data(), static_cast<unsigned int>(written.size()));
    const std::string text(written.begin(), written.end());
    EXPECT_NE(text.find("\x04"
                        "Deux"),
              std::string::npos);

    stream.SetMarker(0, kCPFromStart);
    Named read{0, 0, {}};
    structure.StreamToData(stream, &read, CPMacPowerPCEncoding());
    EXPECT_EQ(std::int16_t(read.ref), 2);
    EXPECT_EQ(Bytes(read.label), "abc");
    EXPECT_EQ(stream.GetRemainingLength(), 0u);
}

}  // namespace
