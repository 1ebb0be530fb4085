#pragma once
// The record layout description: for each stored record, one line with its
// name and total size in bytes, then one line per field with the record's
// name, the field's name, size and byte offset, fields separated by TAB and
// every line ended by CR alone (no LF anywhere, nothing after the last CR).
//
// The rows are taken from the records' declarations (ORVDataDescription.cpp):
// each row's offset and size come from the member itself, so a member
// renamed or retyped stops the build and one moved or resized changes the
// description and shows in the check below.
//
// Rows:
//   a field          its size and offset;
//   an array         one row named "member[count]", of one element's size,
//                    at the first element's offset;
//   a part           a member of a nested record, of a union or of an array
//                    element, named by its path ("param.size"); parts may
//                    share offsets and lie inside the rows before them;
//   unwritten        a field the description leaves without a row (its
//                    bytes have never had one); the check knows it, the
//                    file does not show it.

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "app/records/ORVRecordTables.h"

class CPFileSpec;
class CPTabCrStream;

enum class ORVLayoutRowKind : unsigned char { kField, kArray, kPart, kUnwritten };

struct ORVLayoutRow {
    const char* name;
    const char* type;    // the member's declared type; not written
    std::uint32_t size;  // one element's for an array
    std::uint32_t offset;
    std::uint32_t count;  // elements of an array, else 1
    ORVLayoutRowKind kind;

    std::uint32_t End() const { return offset + size * count; }
};

// One record of the description.
struct ORVLayoutEntry {
    const char* name;
    std::uint32_t size;
    std::span<const ORVLayoutRow> rows;
};

// The described records, in the order written (133 entries).
std::span<const ORVLayoutEntry> ORVDataDescriptionEntries();
// Every record the check knows: the entries above, then the small nested
// records no entry describes, which it looks into when a conversion table
// names a field inside a row of their type (a member of an array element ...).
std::span<const ORVLayoutEntry> ORVDataDescriptionRecords();
// The conversion tables of the described records (app/records, app/totals).
std::span<const ORVRecordFieldTable> ORVDataDescriptionTables();

// One record line: `name`, then `size` as the line's last field.
void GenerateDataDescHeader(char* name, CPTabCrStream& stream, long size);
// One field line: `record`, `field`, `size`, `offset`. `type` is copied like
// the names and written nowhere.
void GenerateDataDescRub(char* record, char* type, char* field, CPTabCrStream& stream, long size, long offset);

// The bytes of the description of `entries`.
std::string ORVDataDescriptionBytes(std::span<const ORVLayoutEntry> entries);
// Writes the description of `entries` into `file`: through a temporary
// file beside it renamed over the old one, so a failed run leaves an
// existing file as it was. Throws CPException with the system's error code
// on failure.
void GenerateDataDescription(const CPFileSpec& file,
                             std::span<const ORVLayoutEntry> entries = ORVDataDescriptionEntries());

// The faults of the rows of `records` and of the conversion tables, one
// line each naming the record and the field; empty when all is sound.
//   - a row passes the record's size; a field or array row passes the
//     offset of the next one (parts may overlap);
//   - a table field starts at no row's offset or does not span whole
//     elements of its row (a field of several units may span whole rows
//     one after another); a field inside a row whose type is one of
//     `records` is looked for among that record's rows;
//   - a table's record is not among `records`, or has another size there.
std::vector<std::string> ORVCheckDataDescription(std::span<const ORVLayoutEntry> records,
                                                 std::span<const ORVRecordFieldTable> tables);

// The program: "OUTPUT" writes the description of `entries` there;
// "--check" checks `records` and `tables` and names each fault; without an argument it prints
// its usage and writes nothing. Returns the exit status: 0 done (or nothing
// asked), 1 a fault found, 2 a wrong argument or a failed write.
int ORVRecordLayoutMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                        std::span<const ORVLayoutEntry> entries, std::span<const ORVLayoutEntry> records,
                        std::span<const ORVRecordFieldTable> tables);

// How the rows are made, one macro a row (see ORVDataDescription.cpp).
template <class Member, class Type>
constexpr ORVLayoutRow ORVLayoutField(const char* name, const char* type, std::size_t offset, ORVLayoutRowKind kind)
{
    static_assert(std::is_same_v<Member, Type>, "the member's declared type changed");
    return {name, type, static_cast<std::uint32_t>(sizeof(Member)), static_cast<std::uint32_t>(offset), 1, kind};
}

template <class Member, class Type, std::size_t Count>
constexpr ORVLayoutRow ORVLayoutArray(const char* name, const char* type, std::size_t offset)
{
    static_assert(std::is_same_v<Member, Type[Count]>, "the array's element type or count changed");
    return {name,
            type,
            static_cast<std::uint32_t>(sizeof(Type)),
            static_cast<std::uint32_t>(offset),
            static_cast<std::uint32_t>(Count),
            ORVLayoutRowKind::kArray};
}

#define ORV_LAYOUT_MEMBER_TYPE(Record, member) std::remove_cvref_t<decltype(std::declval<Record&>().member)>
// A field named as declared.
#define ORV_LAYOUT_ROW(Record, member, ...)                              \
    ORVLayoutField<ORV_LAYOUT_MEMBER_TYPE(Record, member), __VA_ARGS__>( \
        #member, #__VA_ARGS__, offsetof(Record, member), ORVLayoutRowKind::kField)
// A field under the name the description gives it.
#define ORV_LAYOUT_ROW_AS(Record, member, name, ...)                                                                  \
    ORVLayoutField<ORV_LAYOUT_MEMBER_TYPE(Record, member), __VA_ARGS__>(name, #__VA_ARGS__, offsetof(Record, member), \
                                                                        ORVLayoutRowKind::kField)
// An array, "member[count]" with the count as declared.
#define ORV_LAYOUT_ARRAY(Record, member, count, ...)                                                                   \
    ORVLayoutArray<ORV_LAYOUT_MEMBER_TYPE(Record, member), __VA_ARGS__, (count)>(#member "[" #count "]", #__VA_ARGS__, \
                                                                                 offsetof(Record, member))
// A field the description leaves without a row.
#define ORV_LAYOUT_UNWRITTEN(Record, member, ...)                        \
    ORVLayoutField<ORV_LAYOUT_MEMBER_TYPE(Record, member), __VA_ARGS__>( \
        #member, #__VA_ARGS__, offsetof(Record, member), ORVLayoutRowKind::kUnwritten)
// A part named by its path.
#define ORV_LAYOUT_PART(Record, path, ...)                                                                         \
    ORVLayoutField<ORV_LAYOUT_MEMBER_TYPE(Record, path), __VA_ARGS__>(#path, #__VA_ARGS__, offsetof(Record, path), \
                                                                      ORVLayoutRowKind::kPart)
// A part under the name the description gives it.
#define ORV_LAYOUT_PART_AS(Record, path, name, ...)                                                               \
    ORVLayoutField<ORV_LAYOUT_MEMBER_TYPE(Record, path), __VA_ARGS__>(name, #__VA_ARGS__, offsetof(Record, path), \
                                                                      ORVLayoutRowKind::kPart)
