/*
 * Reads and writes record fields from a table of property definitions, choosing the conversion by
 * each row's form. There are two pairs of accessors: those taking a void pointer carry binary
 * values, those taking an unsigned char pointer carry texts, and the compiler picks between them
 * by the type of the last argument alone. Both pairs find their row through Definition, and plain
 * values go on to CPDataStructure. The binary pair also exchanges references by name, and only the
 * ID is kept in the record.
 */
#include "app/properties/ORVRecordDataStructure.h"

#include <cstring>

#include "framework/core/CPStringUtils.h"

namespace {

// Copying bytes works at any alignment, which a pointer cast to T would not guarantee.
template <class T>
T ReadField(const void* record, int offset)
{
    T value;
    std::memcpy(&value, static_cast<const unsigned char*>(record) + offset, sizeof value);
    return value;
}

// Callers name T explicitly because its size decides how many bytes are overwritten: a 4-byte int
// written for a 1-byte status would also replace the three bytes after it.
template <class T>
void WriteField(void* record, int offset, T value)
{
    std::memcpy(static_cast<unsigned char*>(record) + offset, &value, sizeof value);
}

}  // namespace

// Keeps the account's address and a view of the table without copying either, so both must outlive
// this object.
ORVRecordDataStructure::ORVRecordDataStructure(ORVCompteInterface& compte,
                                               std::span<const ORVPropertyDefinition> properties, int nameList,
                                               bool monthDigits)
    : CPDataStructure(static_cast<short>(properties.size())),
      mCompte(&compte),
      mProperties(properties),
      mNameList(nameList),
      mMonthDigits(monthDigits)
{
}

// Property numbers start at 1, so 15 reads element 14. Null covers both a number out of range and
// an undefined row, and callers test for it before using any field.
const ORVPropertyDefinition* ORVRecordDataStructure::Definition(short index) const
{
    if (index < 1 || static_cast<std::size_t>(index) > mProperties.size())
        return nullptr;
    const ORVPropertyDefinition& definition = mProperties[static_cast<std::size_t>(index) - 1];
    return definition.form == ORVPropertyForm::kUndefined ? nullptr : &definition;
}

CPResourceSet* ORVRecordDataStructure::GetReferenceSet(short index) const
{
    const ORVPropertyDefinition* definition = Definition(index);
    if (!definition || definition->form != ORVPropertyForm::kReference)
        return nullptr;
    return &ORVGetReferenceSet(*mCompte, definition->list);
}

// Checks the range itself instead of calling Definition, so an undefined property still gives its
// name.
unsigned char* ORVRecordDataStructure::GetPropertyName(short index, unsigned char* name) const
{
    if (index < 1 || static_cast<std::size_t>(index) > mProperties.size())
        return CPStrClear(name);
    return CPStrGet(mNameList, index, name);
}

void ORVRecordDataStructure::GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                                              unsigned int* size) const
{
    const ORVPropertyDefinition* definition = Definition(index);
    if (!definition) {
        CPDataStructure::GetPropertyInfos(index, identifier, type, offset, size);
        return;
    }
    *identifier = definition->identifier;
    *type = definition->type;
    *offset = definition->offset;
    *size = definition->size;
}

// Describes the bytes kept in the record, where GetPropertyInfos describes the value as callers
// see it. For an operation's category that is an ID of 2 bytes at offset 162, against a text of
// 256 bytes.
void ORVRecordDataStructure::GetPropertyStorage(short index, unsigned int* type, int* offset, unsigned int* size) const
{
    const ORVPropertyDefinition* definition = Definition(index);
    if (!definition) {
        CPDataStructure::GetPropertyStorage(index, type, offset, size);
        return;
    }
    *offset = definition->offset;
    switch (definition->form) {
        case ORVPropertyForm::kReference:
            *type = kCPResIDProperty;
            *size = 2;
            return;
        case ORVPropertyForm::kMonth:
            *type = kCPShortProperty;
            *size = 2;
            return;
        case ORVPropertyForm::kStatus:
            *type = kCPEnumProperty;
            *size = 1;
            return;
        case ORVPropertyForm::kComputed:
            *type = definition->type;
            *offset = -1;
            *size = definition->size;
            return;
        case ORVPropertyForm::kUndefined:
        case ORVPropertyForm::kValue: break;
    }
    *type = definition->type;
    *size = definition->size;
}

// ---------------------------------------------------------------------------
// Binary values

void ORVRecordDataStructure::GetProperty(void* record, short index, void* value) const
{
    const ORVPropertyDefinition* definition = Definition(index);
    if (!definition)
        return;
    switch (definition->form) {
        case ORVPropertyForm::kValue: CPDataStructure::GetProperty(record, index, value); return;
        // The record holds an ID but value receives the name, so it must have room for 256 bytes.
        // Months and statuses below are copied as their 2-byte and 1-byte numbers, not as texts.
        case ORVPropertyForm::kReference: {
            CPResourceSet& set = ORVGetReferenceSet(*mCompte, definition->list);
            CPDataStructure::GetProperty(set, ReadField<short>(record, definition->offset),
                                         static_cast<unsigned char*>(value));
            return;
        }
        case ORVPropertyForm::kMonth:
            std::memcpy(value, static_cast<const unsigned char*>(record) + definition->offset, 2);
            return;
        case ORVPropertyForm::kStatus:
            std::memcpy(value, static_cast<const unsigned char*>(record) + definition->offset, 1);
            return;
        case ORVPropertyForm::kComputed: GetComputedProperty(record, index, value); return;
        case ORVPropertyForm::kUndefined: return;
    }
}

void ORVRecordDataStructure::SetProperty(void* record, short index, void* value) const
{
    const ORVPropertyDefinition* definition = Definition(index);
    if (!definition)
        return;
    switch (definition->form) {
        case ORVPropertyForm::kValue: CPDataStructure::SetProperty(record, index, value); return;
        case ORVPropertyForm::kReference: {
            // The lookup may change the name to make it unique, so it works on a copy and the
            // caller's text stays as it was.
            unsigned char name[256];
            CPStrCopy(static_cast<const unsigned char*>(value), name);
            // The ID is stored only once the record it names exists.
            short id = ORVReferenceFromName(*this, *mCompte, definition->list, name);
            WriteField<short>(record, definition->offset, id);
            return;
        }
        // The number is stored as given, and one outside 1 to 12 later reads as the empty text.
        case ORVPropertyForm::kMonth:
            std::memcpy(static_cast<unsigned char*>(record) + definition->offset, value, 2);
            return;
        case ORVPropertyForm::kStatus:
            std::memcpy(static_cast<unsigned char*>(record) + definition->offset, value, 1);
            return;
        case ORVPropertyForm::kComputed:
        case ORVPropertyForm::kUndefined: return;
    }
}

// Leaves value unchanged; a description with a kComputed row overrides this to fill it.
void ORVRecordDataStructure::GetComputedProperty(const void*, short, void*) const {}

// ---------------------------------------------------------------------------
// Texts

unsigned char* ORVRecordDataStructure::GetProperty(void* record, short index, unsigned char* text) const
{
    const ORVPropertyDefinition* definition = Definition(index);
    if (definition && definition->form == ORVPropertyForm::kMonth)
        return ORVGetMonthText(ReadField<unsigned short>(record, definition->offset), text);
    if (definition && definition->form == ORVPropertyForm::kStatus) {
        // A status that names none leaves the caller's text as it was.
        ORVGetStatusText(ReadField<unsigned char>(record, definition->offset), text);
        return text;
    }
    // Undefined and out-of-range properties also end up here, since only months and statuses are
    // converted above.
    return CPDataStructure::GetProperty(record, index, text);
}

unsigned char* ORVRecordDataStructure::SetProperty(void* record, short index, unsigned char* text) const
{
    const ORVPropertyDefinition* definition = Definition(index);
    if (!definition)
        return text;
    switch (definition->form) {
        case ORVPropertyForm::kMonth: {
            unsigned short month = 0;
            // A text that names no month keeps the stored one, so 5 stays 5 after "abc". The flag
            // given at construction decides whether "3" is accepted.
            if (ORVReadMonthText(text, mMonthDigits, &month))
                WriteField<unsigned short>(record, definition->offset, month);
            return text;
        }
        case ORVPropertyForm::kStatus:
            // Unlike a month, a status is overwritten whatever the text: an unknown one stores 1.
            WriteField<unsigned char>(record, definition->offset, ORVReadStatusText(text));
            return text;
        case ORVPropertyForm::kComputed:
        case ORVPropertyForm::kUndefined: return text;
        case ORVPropertyForm::kValue:
        case ORVPropertyForm::kReference: break;
    }
    return CPDataStructure::SetProperty(record, index, text);
}
