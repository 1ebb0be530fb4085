/*
 * Serves single properties of a set's records through a temporary copy of the whole record.
 * Definition turns a property index into its table row, LoadRecord fetches the bytes, and the
 * row's form decides whether the field is copied, resolved as a name in another set, or handed to
 * the computed-property hooks. A value or reference write changes one field of the copy and passes
 * it to StoreRecord, so the rest of the record goes back as it was loaded.
 */
#include "app/properties/ORVResourceDataStructure.h"

#include <algorithm>
#include <cstring>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

// Copies the two bytes instead of dereferencing a cast pointer, so the argument needs no
// particular alignment.
short ORVRecordID(const void* record)
{
    short id = 0;
    std::memcpy(&id, record, sizeof id);
    return id;
}

// The base class counts the name as property 1, hence one more than the table's rows. Only the
// span is kept, not the rows, while the array of reference set pointers is copied.
ORVResourceDataStructure::ORVResourceDataStructure(CPResourceSet* set,
                                                   std::span<const ORVSetPropertyDefinition> properties, int nameList,
                                                   unsigned int recordSize, const ORVReferenceSets& references)
    : CPResourceStructure(static_cast<short>(properties.size() + 1), set),
      mProperties(properties),
      mReferences(references),
      mNameList(nameList),
      mRecordSize(recordSize)
{
}

// Row 0 describes index 2: with three rows, indices 2 to 4 are valid and index 5 fails because 4 >
// 3. Index 1 and undefined rows also give null, so callers must deal with the name themselves.
const ORVSetPropertyDefinition* ORVResourceDataStructure::Definition(short index) const
{
    if (index < 2 || static_cast<std::size_t>(index - 1) > mProperties.size())
        return nullptr;
    const ORVSetPropertyDefinition& definition = mProperties[static_cast<std::size_t>(index) - 2];
    return definition.form == ORVSetPropertyForm::kUndefined ? nullptr : &definition;
}

unsigned char* ORVResourceDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    // Undefined rows still have a name, because the test is on the count and not on Definition.
    if (index < 1 || index > GetNbOfProperties())
        return CPStrClear(name);
    return CPStrGet(mNameList, index, name);
}

void ORVResourceDataStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                                unsigned int* size) const
{
    const ORVSetPropertyDefinition* definition = Definition(index);
    if (!definition) {
        CPResourceStructure::GetPropertyInfos(index, identifier, type, offset, size);
        return;
    }
    *identifier = definition->identifier;
    *type = definition->type;
    *offset = definition->offset;
    *size = definition->size;
}

void ORVResourceDataStructure::GetPropertyStorage(short index, unsigned int* type, int* offset,
                                                  unsigned int* size) const
{
    const ORVSetPropertyDefinition* definition = Definition(index);
    if (!definition) {
        CPResourceStructure::GetPropertyStorage(index, type, offset, size);
        return;
    }
    switch (definition->form) {
        case ORVSetPropertyForm::kReference:
            *type = kCPResIDProperty;
            *offset = definition->offset;
            *size = 2;
            return;
        case ORVSetPropertyForm::kComputed:
            // Nothing of the record to convert in place: the description
            // keeps its own bytes.
            *type = definition->type;
            *offset = -1;
            *size = definition->size;
            return;
        case ORVSetPropertyForm::kUndefined:
        case ORVSetPropertyForm::kValue: break;
    }
    *type = definition->type;
    *offset = definition->offset;
    *size = definition->size;
}

std::vector<unsigned char> ORVResourceDataStructure::LoadRecord(short id) const
{
    // Zeroed first, so bytes that GetResource does not fill read as 0.
    std::vector<unsigned char> record(mRecordSize, 0);
    GetResourceSet()->GetResource(id, record.data(), mRecordSize);
    return record;
}

void ORVResourceDataStructure::StoreRecord(short id, const std::vector<unsigned char>& record) const
{
    GetResourceSet()->SetResource(id, record.data(), mRecordSize);
}

// For a text, size includes the length byte and must be at least 1. A stored length of 20 in an
// 8-byte field is cut to 7 characters. The characters move before the length is written, which
// keeps them intact if the two buffers overlap.
void ORVResourceDataStructure::ReadField(const unsigned char* field, unsigned int type, unsigned int size, void* value)
{
    if (type == kCPPStringProperty) {
        unsigned int n = std::min<unsigned int>({field[0], size - 1, 255});
        auto* out = static_cast<unsigned char*>(value);
        std::memmove(out + 1, field + 1, n);
        out[0] = static_cast<unsigned char>(n);
        return;
    }
    std::memcpy(value, field, size);
}

// Only the length and the n characters are written, so bytes of the field past a shorter text keep
// their old content. A text of 20 characters put in a 13-byte field is stored as 12.
void ORVResourceDataStructure::WriteField(unsigned char* field, unsigned int type, unsigned int size, const void* value)
{
    if (type == kCPPStringProperty) {
        const auto* in = static_cast<const unsigned char*>(value);
        unsigned int n = std::min<unsigned int>({in[0], size - 1, 255});
        std::memmove(field + 1, in + 1, n);
        field[0] = static_cast<unsigned char>(n);
        return;
    }
    std::memcpy(field, value, size);
}

void ORVResourceDataStructure::GetProperty(void* record, short index, void* value) const
{
    if (index == 1) {
        CPResourceStructure::GetProperty(record, index, value);
        return;
    }
    const ORVSetPropertyDefinition* definition = Definition(index);
    // An index with no definition leaves the caller's value untouched.
    if (!definition)
        return;
    const short id = ORVRecordID(record);
    std::vector<unsigned char> copy = LoadRecord(id);
    switch (definition->form) {
        case ORVSetPropertyForm::kValue:
            ReadField(copy.data() + definition->offset, definition->type, definition->size, value);
            return;
        case ORVSetPropertyForm::kReference: {
            short referenced = 0;
            std::memcpy(&referenced, copy.data() + definition->offset, sizeof referenced);
            auto* name = static_cast<unsigned char*>(value);
            // A reference whose set was not supplied reads as an empty text, whatever ID is
            // stored.
            if (CPResourceSet* set = GetReferenceSet(definition->set))
                CPDataStructure::GetProperty(*set, referenced, name);
            else
                CPStrClear(name);
            return;
        }
        case ORVSetPropertyForm::kComputed: GetComputedProperty(id, copy.data(), index, value); return;
        case ORVSetPropertyForm::kUndefined: return;
    }
}

void ORVResourceDataStructure::SetProperty(void* record, short index, void* value) const
{
    const short id = ORVRecordID(record);
    if (index == 1) {
        // Loaded before the rename and stored after it, so the record's data goes back unchanged
        // under its new name.
        std::vector<unsigned char> copy = LoadRecord(id);
        CPResourceStructure::SetProperty(record, index, value);
        StoreRecord(id, copy);
        return;
    }
    const ORVSetPropertyDefinition* definition = Definition(index);
    if (!definition)
        return;
    std::vector<unsigned char> copy = LoadRecord(id);
    switch (definition->form) {
        case ORVSetPropertyForm::kValue:
            WriteField(copy.data() + definition->offset, definition->type, definition->size, value);
            break;
        case ORVSetPropertyForm::kReference: {
            // References here never create a record: a name the set does
            // not hold stores 0.
            unsigned char name[256];
            CPStrCopy(static_cast<const unsigned char*>(value), name);
            short referenced = 0;
            // Without a set, referenced stays 0, so the write clears the stored ID instead of
            // keeping it.
            if (CPResourceSet* set = GetReferenceSet(definition->set))
                CPDataStructure::SetProperty(*set, name, &referenced, false, nullptr);
            std::memcpy(copy.data() + definition->offset, &referenced, sizeof referenced);
            break;
        }
        case ORVSetPropertyForm::kComputed:
            // A refusal drops the copy, and with it whatever the hook had already changed there.
            if (!SetComputedProperty(id, copy.data(), index, value))
                return;
            break;
        case ORVSetPropertyForm::kUndefined: return;
    }
    StoreRecord(id, copy);
}

void ORVResourceDataStructure::GetComputedProperty(short, const unsigned char*, short, void*) const {}

// Refusing by default makes computed properties read-only until a derived class overrides this.
bool ORVResourceDataStructure::SetComputedProperty(short, unsigned char*, short, const void*) const
{
    return false;
}
