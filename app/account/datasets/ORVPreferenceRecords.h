#pragma once
// The conversion of the numbered preference records ('PREF') of a group or
// an account. Records of different types sit side by side in one set; a
// table of entries tells which record type each run of IDs stands for.

#include <cstring>
#include <span>
#include <vector>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPResourceSet.h"

// The conversion of one record type, in place. A buffer shorter than the
// record is converted over a zeroed full-size copy, of which only its own
// bytes come back: nothing is read or written past the buffer.
template <class Record>
void ORVConvertPreference(void* data, unsigned int size, const CPDataEncoding& encoding, bool encode)
{
    auto convert = [&](Record& record) {
        if (encode)
            record.Encode(encoding);
        else
            record.Decode(encoding);
    };
    if (size >= sizeof(Record)) {
        Record record;
        std::memcpy(&record, data, sizeof(Record));
        convert(record);
        std::memcpy(data, &record, sizeof(Record));
        return;
    }
    std::vector<unsigned char> copy(sizeof(Record), 0);
    std::memcpy(copy.data(), data, size);
    Record record;
    std::memcpy(&record, copy.data(), sizeof(Record));
    convert(record);
    std::memcpy(data, &record, size);
}

using ORVPreferenceConversion = void (*)(void*, unsigned int, const CPDataEncoding&, bool);

struct ORVPreferenceEntry {
    short first;
    short last;
    ORVPreferenceConversion convert;  // null: its owner encodes it, stored as written
};

// Converts record `id` by the entry of the table that holds it. An ID that
// stands for nothing known sounds the alert and its bytes are kept as they
// are, so records of older files still go through.
inline void ORVConvertPreferenceByID(std::span<const ORVPreferenceEntry> entries, short id, void* data,
                                     unsigned int size, const CPDataEncoding& encoding, bool encode)
{
    for (const ORVPreferenceEntry& entry : entries) {
        if (id < entry.first || id > entry.last)
            continue;
        if (entry.convert && data && size != kCPVariableSize)
            entry.convert(data, size, encoding, encode);
        return;
    }
    CPBeep();
}
