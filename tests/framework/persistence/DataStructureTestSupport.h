#pragma once
// Record descriptions and a resource set of described records, shared by
// the self-description, exchange and model-object tests.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/framework/core/StringTestSupport.h"

// One property of a test description.
struct PropertySpec {
    const char* name;
    unsigned int identifier;
    unsigned int type;
    int offset;
    unsigned int size;
};

// A description read from a table of properties.
class TableStructure : public CPDataStructure {
public:
    explicit TableStructure(std::vector<PropertySpec> properties)
        : CPDataStructure(static_cast<short>(properties.size())), mProperties(std::move(properties))
    {
    }

    unsigned char* GetPropertyName(short index, unsigned char* name) const override
    {
        if (!Valid(index))
            return CPStrClear(name);
        return SetPascal(name, 256, mProperties[index - 1].name);
    }
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override
    {
        if (!Valid(index)) {
            CPDataStructure::GetPropertyInfos(index, identifier, type, offset, size);
            return;
        }
        const PropertySpec& p = mProperties[index - 1];
        *identifier = p.identifier;
        *type = p.type;
        *offset = p.offset;
        *size = p.size;
    }

private:
    bool Valid(short index) const { return index >= 1 && index <= static_cast<short>(mProperties.size()); }
    std::vector<PropertySpec> mProperties;
};

// A record of every type with a text or stream form.
#pragma pack(push, 1)
struct Sample {
    unsigned char flag;
    char letter;
    std::uint32_t date;
    unsigned char kind;
    std::int32_t total;
    double amount;
    unsigned char label[32];
    std::int16_t ref;
    std::int16_t count;
    std::uint16_t color[3];
    std::uint32_t code;
};
#pragma pack(pop)
static_assert(sizeof(Sample) == 65);
static_assert(offsetof(Sample, amount) == 11);
static_assert(offsetof(Sample, label) == 19);
static_assert(offsetof(Sample, color) == 55);

inline std::vector<PropertySpec> SampleProperties()
{
    return {
        {"Point\x8E", 'flag', 'bool', offsetof(Sample, flag), 1},
        {"Lettre", 'letr', 'char', offsetof(Sample, letter), 1},
        {"Date", 'date', 'date', offsetof(Sample, date), 4},
        {"Genre", 'kind', 'enum', offsetof(Sample, kind), 1},
        {"Total", 'totl', 'long', offsetof(Sample, total), 4},
        {"Montant", 'amnt', 'num ', offsetof(Sample, amount), 8},
        {"Libell\x8E", 'labl', 'pstr', offsetof(Sample, label), 32},
        {"R\x8E"
         "f\x8E"
         "rence",
         'ref ', 'rsid', offsetof(Sample, ref), 2},
        {"Nombre", 'cont', 'shrt', offsetof(Sample, count), 2},
        {"Couleur", 'colr', 'colr', offsetof(Sample, color), 6},
        {"Code", 'code', 'code', offsetof(Sample, code), 4},
    };
}

// The records of the test sets: an amount, a reference and a note.
#pragma pack(push, 1)
struct Entry {
    std::int32_t amount = 0;
    std::int16_t ref = 0;
    unsigned char note[20] = {};
};
#pragma pack(pop)
static_assert(sizeof(Entry) == 26);
static_assert(offsetof(Entry, ref) == 4);
static_assert(offsetof(Entry, note) == 6);

// Converts a note inside its own field: the length byte read from a record
// is trusted no further than the field, and a text that grows in the
// conversion keeps what fits.
template <std::size_t Size, class Convert>
void ConvertNote(unsigned char (&note)[Size], Convert convert)
{
    unsigned char text[256] = {};
    text[0] = static_cast<unsigned char>(std::min<std::size_t>(note[0], Size - 1));
    std::memcpy(text + 1, note + 1, text[0]);
    convert(text);
    text[0] = static_cast<unsigned char>(std::min<std::size_t>(text[0], Size - 1));
    std::memcpy(note, text, text[0] + 1u);
}

// A typed set whose records convert their numbers and note to the encoding.
class EntrySet : public CPResourceSet_T<Entry> {
public:
    EntrySet(CPResourceStorage& storage, unsigned int type = 'ENTR') : CPResourceSet_T<Entry>(storage, type) {}

    using CPResourceSet_T<Entry>::DecodeResource;
    using CPResourceSet_T<Entry>::EncodeResource;

    void EncodeResource(short, Entry* e, const CPDataEncoding& encoding) override
    {
        e->amount = CPEncodeNumber(e->amount, encoding);
        e->ref = CPEncodeNumber(e->ref, encoding);
        ConvertNote(e->note, [&](unsigned char* text) { CPEncodeString(text, encoding); });
    }
    void DecodeResource(short, Entry* e, const CPDataEncoding& encoding) override
    {
        e->amount = CPDecodeNumber(e->amount, encoding);
        e->ref = CPDecodeNumber(e->ref, encoding);
        ConvertNote(e->note, [&](unsigned char* text) { CPDecodeString(text, encoding); });
    }
};

// The description of an entry set, as record descriptions over a set do
// it: the record argument is the ID, and the record is read and written
// whole through the set.
class EntryStructure : public CPResourceStructure {
public:
    explicit EntryStructure(EntrySet* set) : CPResourceStructure(4, set), mEntries(set) {}

    using CPResourceStructure::GetProperty;
    using CPResourceStructure::SetProperty;

    unsigned char* GetPropertyName(short index, unsigned char* name) const override
    {
        static const char* const names[] = {"Montant",
                                            "R\x8E"
                                            "f\x8E"
                                            "rence",
                                            "Note"};
        if (index < 2 || index > 4)
            return CPResourceStructure::GetPropertyName(index, name);
        return SetPascal(name, 256, names[index - 2]);
    }
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override
    {
        static const PropertySpec properties[] = {
            {"", 'amnt', 'long', offsetof(Entry, amount), 4},
            {"", 'ref ', 'shrt', offsetof(Entry, ref), 2},
            {"", 'note', 'pstr', offsetof(Entry, note), 20},
        };
        if (index < 2 || index > 4) {
            CPResourceStructure::GetPropertyInfos(index, identifier, type, offset, size);
            return;
        }
        const PropertySpec& p = properties[index - 2];
        *identifier = p.identifier;
        *type = p.type;
        *offset = p.offset;
        *size = p.size;
    }
    void GetProperty(void* record, short index, void* value) const override
    {
        if (index == 1) {
            CPResourceStructure::GetProperty(record, index, value);
            return;
        }
        Entry entry;
        mEntries->GetResource(IdOf(record), &entry);
        CPResourceStructure::GetProperty(&entry, index, value);
    }
    void SetProperty(void* record, short index, void* value) const override
    {
        if (index == 1) {
            CPResourceStructure::SetProperty(record, index, value);
            return;
        }
        Entry entry;
        mEntries->GetResource(IdOf(record), &entry);
        CPResourceStructure::SetProperty(&entry, index, value);
        mEntries->SetResource(IdOf(record), entry);
    }

private:
    static short IdOf(const void* record)
    {
        short id;
        std::memcpy(&id, record, sizeof id);
        return id;
    }
    EntrySet* mEntries;
};

inline Entry MakeEntry(std::int32_t amount, std::int16_t ref, const std::string& note)
{
    Entry e;
    e.amount = amount;
    e.ref = ref;
    SetPascal(e.note, note);
    return e;
}
