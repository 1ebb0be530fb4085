/*
 * Writes the layout tables of the stored records as a text of delimited fields, and checks those
 * tables against the field tables used to convert the records. ORVRecordLayoutMain chooses between
 * the two. For writing, the text is built in memory by ORVDataDescriptionBytes and then put into
 * the file in one step. For checking, ORVCheckDataDescription first compares each record's rows
 * with one another, then asks fieldFits whether every conversion field falls on row boundaries.
 * Faults are gathered as messages, so one run reports them all.
 */
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "system/FileSystem.h"
#include "tools/ORVDataDescription.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

// A name as the writers take it: into a buffer of their own, then made a
// length-prefixed text (longer names are cut to 255 characters).
void writeName(const char* name, CPTabCrStream& stream, bool endOfRecord)
{
    // strncpy adds no terminator when it fills its limit, so the last byte of the zeroed buffer
    // ends a cut name. The 255 characters and the length byte together fill the 256 bytes exactly.
    unsigned char buffer[256] = {};
    std::strncpy(reinterpret_cast<char*>(buffer), name, sizeof buffer - 1);
    CPStrCtoP(buffer);
    stream.WriteField(buffer, endOfRecord);
}

void writeNumber(long value, CPTabCrStream& stream, bool endOfRecord)
{
    CPString text;
    CPLongToString(static_cast<std::int32_t>(value), text);
    stream.WriteField(static_cast<unsigned char*>(text), endOfRecord);
}

std::string rowLabel(const ORVLayoutEntry& entry, const ORVLayoutRow& row)
{
    return std::string(entry.name) + " " + row.name;
}

std::string fieldLabel(const ORVLayoutEntry& entry, const ORVField& field)
{
    // Names the first row whose bytes include the field's start, its end excluded. When no row
    // does, the label stays without a row name.
    std::string label = std::string(entry.name) + " field at " + std::to_string(field.offset) + " (" +
                        std::to_string(field.size) + " bytes)";
    for (const ORVLayoutRow& row : entry.rows) {
        if (field.offset >= row.offset && field.offset < row.End())
            return label + " in " + row.name;
    }
    return label;
}

// Compares the text of the names, not their pointers. The first match wins, and null means none.
const ORVLayoutEntry* findEntry(std::span<const ORVLayoutEntry> entries, std::string_view name)
{
    for (const ORVLayoutEntry& entry : entries) {
        if (name == entry.name)
            return &entry;
    }
    return nullptr;
}

// The element or nested record a row holds, when one of `nested` is its type.
const ORVLayoutEntry* nestedOf(const ORVLayoutRow& row, std::span<const ORVLayoutEntry> nested)
{
    return findEntry(nested, row.type);
}

// Whether the bytes [offset, offset + size) of a record described by `rows`
// are one field: a row's whole field (or whole elements of an array row),
// or, for a field of several units, whole rows from one row's start to
// another's end; else a field of a nested record inside one row.
bool fieldFits(std::span<const ORVLayoutRow> rows, std::uint32_t offset, std::uint32_t size, bool severalUnits,
               std::span<const ORVLayoutEntry> nested, int depth)
{
    // Ends the descent when a record's rows lead back to its own type.
    if (depth > 8)
        return false;
    const std::uint32_t end = offset + size;
    for (const ORVLayoutRow& row : rows) {
        if (offset < row.offset || offset >= row.End())
            continue;
        const std::uint32_t into = offset - row.offset;
        // With 4-byte elements in a row from 8 to 20, a field at 12 of 8 bytes starts at 4 within
        // the row, ends at 20 and spans two elements, so it fits. A field at 10 starts inside an
        // element and can only fit through a nested record.
        if (into % row.size == 0) {
            if (end <= row.End() && size % row.size == 0)
                return true;  // the row, or whole elements of it
        }
        if (into == 0 && severalUnits) {
            // Whole rows after one another, ending where one ends.
            for (const ORVLayoutRow& last : rows) {
                // Looks for a row that ends exactly where the field does. With rows 0 to 4, 4 to 6
                // and 6 to 8, a field of 8 bytes at 0 is closed by the third.
                if (last.kind != ORVLayoutRowKind::kPart && last.End() == end && last.offset >= row.offset) {
                    bool cut = false;
                    for (const ORVLayoutRow& inside : rows) {
                        // A row that starts inside the field but ends beyond it would be split,
                        // which rules this match out. Part rows are not considered, neither here
                        // nor as the closing row.
                        if (inside.kind != ORVLayoutRowKind::kPart && inside.offset > offset && inside.offset < end &&
                            inside.End() > end)
                            cut = true;
                    }
                    if (!cut)
                        return true;
                }
            }
        }
        if (const ORVLayoutEntry* element = nestedOf(row, nested)) {
            // The offset is made relative to one element: for 12-byte elements from 10, a field at
            // 26 is 16 into the row and 4 into the second element. It must end within that
            // element, whose own rows are then checked from 0.
            const std::uint32_t inElement = into % row.size;
            if (inElement + size <= row.size &&
                fieldFits(element->rows, inElement, size, severalUnits, nested, depth + 1))
                return true;
        }
    }
    return false;
}

}  // namespace

// Writes the line that opens a record: two fields, name and size. Its rows follow with four fields
// each, the record's name repeated in the first.
void GenerateDataDescHeader(char* name, CPTabCrStream& stream, long size)
{
    writeName(name, stream, false);
    writeNumber(size, stream, true);
}

void GenerateDataDescRub(char* record, char* type, char* field, CPTabCrStream& stream, long size, long offset)
{
    // The type is kept with the row and written nowhere.
    unsigned char typeName[256] = {};
    std::strncpy(reinterpret_cast<char*>(typeName), type, sizeof typeName - 1);
    CPStrCtoP(typeName);
    writeName(record, stream, false);
    writeName(field, stream, false);
    writeNumber(size, stream, false);
    writeNumber(offset, stream, true);
}

std::string ORVDataDescriptionBytes(std::span<const ORVLayoutEntry> entries)
{
    CPHandleStream memory(true, true);
    {
        // The inner block destroys this stream before the length of `memory` is taken, so nothing
        // its destructor does can come after that.
        CPTabCrStream stream(&memory, true);
        for (const ORVLayoutEntry& entry : entries) {
            // The casts only satisfy the char* parameters: both functions copy from these names
            // and do not write to them.
            GenerateDataDescHeader(const_cast<char*>(entry.name), stream, entry.size);
            for (const ORVLayoutRow& row : entry.rows) {
                // Such a row is left out of the text only. The checks still use it, both for
                // overlaps and for fitting fields.
                if (row.kind == ORVLayoutRowKind::kUnwritten)
                    continue;
                GenerateDataDescRub(const_cast<char*>(entry.name), const_cast<char*>(row.type),
                                    const_cast<char*>(row.name), stream, row.size, row.offset);
            }
        }
    }
    std::string bytes(memory.GetLength(), '\0');
    // Writing leaves the marker after the last byte, so it must go back to the start before
    // reading.
    memory.SetMarker(0, kCPFromStart);
    unsigned int count = static_cast<unsigned int>(bytes.size());
    memory.ReadData(bytes.data(), &count);
    return bytes;
}

void GenerateDataDescription(const CPFileSpec& file, std::span<const ORVLayoutEntry> entries)
{
    // The text is complete before the file is touched. A write error becomes an exception, which
    // ORVRecordLayoutMain reports.
    const std::string bytes = ORVDataDescriptionBytes(entries);
    if (const int error = WriteFileAtomically(file.GetPath(), bytes.data(), bytes.size()))
        throw CPException(static_cast<short>(error));
}

std::vector<std::string> ORVCheckDataDescription(std::span<const ORVLayoutEntry> records,
                                                 std::span<const ORVRecordFieldTable> tables)
{
    std::vector<std::string> faults;
    for (const ORVLayoutEntry& entry : records) {
        for (std::size_t i = 0; i < entry.rows.size(); ++i) {
            const ORVLayoutRow& row = entry.rows[i];
            // A row beyond the record's end gets this one message and is not compared with the row
            // after it.
            if (row.End() > entry.size) {
                faults.push_back(rowLabel(entry, row) + ": passes the record's size (" + std::to_string(row.End()) +
                                 " > " + std::to_string(entry.size) + ")");
                continue;
            }
            if (row.kind == ORVLayoutRowKind::kPart)
                continue;
            // Finds the next row that is not a part, compares with that one alone and stops, so
            // the rows must be listed by rising offset. A row ending at 6 before one at 4 is a
            // fault, while a gap between rows is not.
            for (std::size_t k = i + 1; k < entry.rows.size(); ++k) {
                const ORVLayoutRow& next = entry.rows[k];
                if (next.kind == ORVLayoutRowKind::kPart)
                    continue;
                if (row.End() > next.offset)
                    faults.push_back(rowLabel(entry, row) + ": passes the offset of " + next.name + " (" +
                                     std::to_string(row.End()) + " > " + std::to_string(next.offset) + ")");
                break;
            }
        }
    }
    for (const ORVRecordFieldTable& table : tables) {
        bool described = false;
        for (const ORVLayoutEntry& entry : records) {
            if (std::string_view(table.record) != entry.name)
                continue;
            described = true;
            // When the sizes differ, the fields are not compared, and the single message stands
            // for the whole table.
            if (entry.size != table.size) {
                faults.push_back(std::string(entry.name) + ": described with " + std::to_string(entry.size) +
                                 " bytes, converted with " + std::to_string(table.size));
                continue;
            }
            for (const ORVField& field : table.fields) {
                // A field larger than its unit, such as 4 bytes made of 2-byte units, may cover
                // several rows. A field of one unit must lie within a single row. All records are
                // passed as candidates for nested types.
                if (!fieldFits(entry.rows, field.offset, field.size, field.size > field.unit, records, 0))
                    faults.push_back(fieldLabel(entry, field) + ": starts at no row or does not span its rows whole");
            }
        }
        if (!described)
            faults.push_back(std::string(table.record) + ": its conversion table has no description");
    }
    return faults;
}

// `entries` is what gets written, while `records` and `tables` serve only the check. The status is
// 0 when done, 1 when the check finds faults, and 2 for a wrong command line or a failed write.
int ORVRecordLayoutMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                        std::span<const ORVLayoutEntry> entries, std::span<const ORVLayoutEntry> records,
                        std::span<const ORVRecordFieldTable> tables)
{
    const char* usage =
        "usage: orvalis-record-layout OUTPUT   writes the layout description of the stored records\n"
        "       orvalis-record-layout --check  checks the records' rows and conversion tables\n";
    if (argc < 2) {
        out << usage;  // nothing asked, nothing written
        return 0;
    }
    if (argc > 2 || argv[1][0] == '\0') {
        err << usage;
        return 2;
    }
    const std::string_view argument = argv[1];
    if (argument == "--check") {
        const std::vector<std::string> faults = ORVCheckDataDescription(records, tables);
        for (const std::string& fault : faults)
            err << fault << '\n';
        if (!faults.empty())
            return 1;
        out << records.size() << " records and " << tables.size() << " conversion tables checked\n";
        return 0;
    }
    // Comes after the one known option, so a mistyped option is refused instead of becoming the
    // name of an output file.
    if (argument.starts_with("-")) {
        err << "unknown option " << argument << '\n' << usage;
        return 2;
    }
    try {
        GenerateDataDescription(CPFileSpec(std::filesystem::path(argument)), entries);
    } catch (const CPException& e) {
        err << "could not write " << argument << " (error " << e.GetError() << "); nothing was changed\n";
        return 2;
    }
    return 0;
}
