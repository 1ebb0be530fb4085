#pragma once
// One keyed form value as the value savers keep it, and the bytes of an
// archive of such values in the preferences.
//
// Record, 536 bytes, integers little-endian:
//   0   key            256  length-prefixed Mac Roman
//   256 value type       4  1 text, 2 number, 3 integer, 4 yes/no (0: new)
//   260 text value     256  length-prefixed Mac Roman
//   516 reserved         4  written 0, ignored on reading
//   520 number value     8  IEEE double
//   528 integer value    4  signed
//   532 yes/no value     1  0 or 1
//   533 reserved         3  written 0, ignored on reading
//
// Archive: the name (length byte n, then n bytes), the record count and the
// record size (536), each 32-bit unsigned little-endian, then the records
// in table order.

#include <cstddef>
#include <cstdint>

inline constexpr std::uint32_t kCPFormValueText = 1;
inline constexpr std::uint32_t kCPFormValueNumber = 2;
inline constexpr std::uint32_t kCPFormValueInteger = 3;
inline constexpr std::uint32_t kCPFormValueBool = 4;

struct CPFormViewArrayDataItem {
    unsigned char key[256] = {0};
    std::uint32_t valueType = 0;
    unsigned char textValue[256] = {0};
    std::uint32_t reserved1 = 0;
    double numValue = 0;
    std::int32_t longValue = 0;
    std::uint8_t boolValue = 0;
    std::uint8_t reserved2[3] = {0, 0, 0};
};

inline constexpr std::size_t kCPFormValueRecordSize = 536;

static_assert(sizeof(CPFormViewArrayDataItem) == kCPFormValueRecordSize);
static_assert(offsetof(CPFormViewArrayDataItem, valueType) == 256);
static_assert(offsetof(CPFormViewArrayDataItem, textValue) == 260);
static_assert(offsetof(CPFormViewArrayDataItem, numValue) == 520);
static_assert(offsetof(CPFormViewArrayDataItem, longValue) == 528);
static_assert(offsetof(CPFormViewArrayDataItem, boolValue) == 532);
