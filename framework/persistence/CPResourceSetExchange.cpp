/*
 * Moves records between a resource set and a binary stream, another set, or a stream of text
 * fields. Records are read as the storage holds them, and are decoded to native form before being
 * changed or handed on, except where a destination takes a batch as stored. The binary form is a
 * version, a count and a default size, then size, ID, name and bytes for each record, and writer
 * and reader must keep that same order. Copies between sets either keep the IDs or go by name. The
 * text half ties columns to properties by name, and an import finds its records by position or by
 * name.
 */
#include "framework/persistence/CPResourceSetExchange.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceErrors.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"

namespace {

// String list of the import and export messages.
constexpr short kCPExchangeMessages = 270;

// The record's bytes read into `block`, of `size` bytes, as the storage
// holds them, `stored` set to their encoding; the count of bytes read.
unsigned int ReadStored(CPResourceSet& set, short id, CPDataEncoding& stored, unsigned char* block, unsigned int size)
{
    // With nothing to read, `stored` keeps the value it came in with, so callers set it to the
    // storage's encoding first.
    if (size == 0)
        return 0;
    // The count is capped at the buffer's size, so callers can use it as a length into `block`: a
    // 10-byte buffer with 14 reported gives 10.
    return std::min(size, set.GetStorage()->GetResource(set.GetSessionRef(), id, &stored, block, size));
}

// The same, decoded to native form.
unsigned int ReadNative(CPResourceSet& set, short id, CPDataEncoding stored, unsigned char* block, unsigned int size)
{
    size = ReadStored(set, id, stored, block, size);
    // Decoding happens in place and uses the encoding the read reported, which replaces the one
    // passed in.
    if (size > 0)
        set.DecodeResource(id, block, size, stored);
    return size;
}

// One record in native form, cut down to the bytes really read. It can therefore be shorter than
// GetResourceSize says, and is empty for an empty record.
std::vector<unsigned char> NativeRecord(CPResourceSet& set, short id)
{
    std::vector<unsigned char> block(set.GetResourceSize(id), 0);
    CPDataEncoding stored;
    set.GetStorage()->GetEncoding(&stored);
    block.resize(ReadNative(set, id, stored, block.data(), static_cast<unsigned int>(block.size())));
    return block;
}

// Restores a set's broadcasting flag, also when a copy fails.
class BroadcastingScope {
public:
    BroadcastingScope(CPResourceSet& set, bool broadcast) : mSet(set), mWas(set.IsBroadcasting())
    {
        // The member initialisers have already saved the old flag by the time it is changed here.
        mSet.SetBroadcasting(broadcast);
    }
    ~BroadcastingScope() { mSet.SetBroadcasting(mWas); }
    // A copy would restore the flag a second time, at the end of its own life.
    BroadcastingScope(const BroadcastingScope&) = delete;
    BroadcastingScope& operator=(const BroadcastingScope&) = delete;

private:
    // Held by reference, so the set must outlive the scope.
    CPResourceSet& mSet;
    bool mWas;
};

// A message of list 270 with ^1 replaced by the set's name.
void ExchangeMessage(CPResourceSet& set, short index, unsigned char* text)
{
    // Names carry their length in byte 0 and the text from byte 1, so 256 bytes hold the longest
    // one, 255 characters.
    unsigned char setName[256];
    set.GetResourceSetName(setName);
    CPStrGet(kCPExchangeMessages, index, text);
    CPStrInsertVar(text, 1, setName);
}

// Whole percent, rounded down: 3 of 8 gives 37. An empty total counts as finished, which also
// avoids a division by zero.
short Percent(long done, long total)
{
    return total > 0 ? static_cast<short>(done * 100 / total) : 100;
}

}  // namespace

// ---------------------------------------------------------------------------
// Stored form

void CPResourceSetPutResourceTo(CPResourceSet& set, CPStream& stream, short id, const CPDataEncoding& encoding)
{
    std::vector<unsigned char> block = NativeRecord(set, id);
    // The header written before announced the stored size: write that many.
    block.resize(set.GetResourceSize(id), 0);
    // Tested after the resize, so it goes by the announced size, not by what was read: 10 bytes
    // read of 12 announced go out with two zero bytes at the end.
    if (block.empty())
        return;
    set.EncodeResource(id, block.data(), static_cast<unsigned int>(block.size()), encoding);
    stream.WriteData(block.data(), static_cast<unsigned int>(block.size()));
}

void CPResourceSetPutTo(CPResourceSet& set, CPStream& stream, const CPDataEncoding& encoding)
{
    // Positions without a record are left out, so the count is the number
    // of records that follow.
    std::vector<short> ids;
    // Positions count from 1. Positions holding the IDs 5, 0 and 9 give a count of 2, followed by
    // records 5 and 9.
    for (short i = 1, count = set.GetResourcesCount(); i <= count; ++i) {
        short id = set.GetNthResource(i, true);
        if (id != 0)
            ids.push_back(id);
    }
    try {
        stream.WriteVersion(kCPResourceSetStoredVersion, encoding);
        stream.WriteShort(CPEncodeNumber(static_cast<short>(ids.size()), encoding));
        stream.WriteLong(CPEncodeNumber(set.GetDefaultSize(), encoding));
        for (short id : ids) {
            unsigned char name[256];
            set.GetResourceName(id, name);
            // This size must match what CPResourceSetPutResourceTo writes below. If they differed,
            // the reader would look for the next record's header at the wrong place.
            stream.WriteLong(CPEncodeNumber(set.GetResourceSize(id), encoding));
            stream.WriteShort(CPEncodeNumber(id, encoding));
            stream.WriteString(CPEncodeString(name, encoding));
            CPResourceSetPutResourceTo(set, stream, id, encoding);
        }
    } catch (...) {
        // The set is marked dirty whether or not the writing succeeds, so
        // CPResourceSetCopyResources, which writes through here, marks its source too.
        set.SetDirty(true);
        throw;
    }
    set.SetDirty(true);
}

// Takes one record's bytes off the stream and stores them under `id`. The size, ID and name must
// already have been read and decoded, with the stream standing at the first data byte.
void CPResourceSetGetResourceFrom(CPResourceSet& set, CPStream& stream, short id, unsigned char* name,
                                  unsigned int size, const CPDataEncoding& encoding)
{
    // Never allocate on the word of a stored size.
    if (size > stream.GetRemainingLength())
        throw CPException(kCPStreamEndError);
    std::vector<unsigned char> native(size, 0);
    if (size > 0) {
        stream.ReadData(native.data(), size);
        set.DecodeResource(id, native.data(), size, encoding);
    }
    // Checked only after the bytes are consumed: a record with ID 0 is dropped, yet the stream
    // still ends up at the next record's header.
    if (id == 0)
        return;
    // A record already under this ID gets the new name and content, so loading into a filled set
    // overwrites matching IDs and leaves the others alone.
    if (set.ResourceExists(id)) {
        set.SetResourceName(id, name);
        set.SetWholeResource(id, native.data(), size);
    } else {
        set.AddWholeResource(id, name, native.data(), size);
    }
}

void CPResourceSetGetFrom(CPResourceSet& set, CPStream& stream, const CPDataEncoding& encoding)
{
    unsigned int version = 0;
    stream.ReadVersion(&version, encoding);
    // Refused before StartLoading, so a stream of a newer version leaves the set untouched. Older
    // versions are read with the same layout.
    if (version > kCPResourceSetStoredVersion)
        throw kCPUnsupportedVersion;
    set.StartLoading();
    try {
        short count = 0;
        unsigned int defaultSize = 0;
        stream.ReadShort(&count);
        stream.ReadLong(&defaultSize);
        // Numbers come off the stream in its encoding and mean nothing until decoded. A count of
        // zero or less reads no records.
        count = CPDecodeNumber(count, encoding);
        for (short i = 1; i <= count; ++i) {
            unsigned int size = 0;
            short id = 0;
            unsigned char name[256];
            stream.ReadLong(&size);
            stream.ReadShort(&id);
            stream.ReadPString(name);
            CPDecodeString(name, encoding);
            CPResourceSetGetResourceFrom(set, stream, CPDecodeNumber(id, encoding), name,
                                         CPDecodeNumber(size, encoding), encoding);
        }
    } catch (...) {
        // StartLoading must be matched by EndLoading on failure as well. Records taken in before
        // the failure are not removed here.
        set.EndLoading();
        throw;
    }
    set.EndLoading();
}

// ---------------------------------------------------------------------------
// Copies

namespace {

// A record added under a new ID with its name.
void AddNamed(CPResourceSet& destination, unsigned char* name, std::vector<unsigned char>& native)
{
    // The ID comes from the destination, because the source's ID may already be in use there.
    const short newID = destination.GetUniqueID();
    destination.AddWholeResource(newID, name, native.data(), static_cast<unsigned int>(native.size()));
}

}  // namespace

// Copies one record under its own ID, handing the destination native bytes. An ID the source does
// not have is ignored.
void CPResourceSetCopyResource(CPResourceSet& set, short id, CPResourceSet& destination)
{
    if (!set.ResourceExists(id))
        return;
    std::vector<unsigned char> native = NativeRecord(set, id);
    unsigned char name[256];
    set.GetResourceName(id, name);
    destination.WriteWholeResource(id, name, native.data(), static_cast<unsigned int>(native.size()));
}

// Copies every record with its ID by writing the whole set to a temporary stream and loading that
// into the destination. Writing finishes before loading begins, so a failure while reading the
// source adds nothing to the destination.
void CPResourceSetCopyResources(CPResourceSet& set, CPResourceSet& destination, bool broadcast)
{
    CPHandleStream stream(true, true);
    BroadcastingScope scope(destination, broadcast);
    // The same encoding object serves both directions, so what is written is decoded the same way.
    const CPDataEncoding native;
    CPResourceSetPutTo(set, stream, native);
    // Writing leaves the marker at the end, and loading has to start from the version.
    stream.SetMarker(0, kCPFromStart);
    CPResourceSetGetFrom(destination, stream, native);
}

// Copies by name under the destination's IDs. When a name is taken, `duplicate` wins over
// `replace`, and with neither set the record is skipped. Names are checked against the destination
// as it fills: of two source records called "A", the second meets the first one's copy and is
// treated as a clash.
void CPResourceSetCopyResourcesByName(CPResourceSet& set, CPResourceSet& destination, bool duplicate, bool replace)
{
    for (short i = 1; i <= set.GetResourcesCount(); ++i) {
        short id = set.GetNthResource(i, true);
        if (id == 0)
            continue;
        std::vector<unsigned char> native = NativeRecord(set, id);
        unsigned int size = static_cast<unsigned int>(native.size());
        unsigned char name[256];
        set.GetResourceName(id, name);
        if (!destination.ResourceExists(name)) {
            AddNamed(destination, name, native);
        } else if (duplicate) {
            short newID = destination.GetUniqueID();
            // The name is changed in place, so the record is added under the altered one.
            destination.MakeUniqueName(name);
            destination.AddWholeResource(newID, name, native.data(), size);
        } else if (replace) {
            // The destination's own ID is kept, so only the content behind it changes.
            short existing = destination.GetResourceID(name);
            destination.WriteWholeResource(existing, name, native.data(), size);
        }
    }
}

// Lists, in source order, the IDs whose names the destination lacks. A name occurring twice in the
// source is listed once, by its first record, which is the choice CPResourceSetCopyResourcesByName
// makes with both flags off.
std::vector<short> CPResourceSetMissingByName(CPResourceSet& set, CPResourceSet& destination)
{
    std::vector<short> missing;
    std::unordered_set<std::string> named;
    unsigned char name[256];
    for (short i = 1, count = set.GetResourcesCount(); i <= count; ++i) {
        const short id = set.GetNthResource(i, true);
        if (id == 0)
            continue;
        set.GetResourceName(id, name);
        // The name is remembered only when the destination lacks it, and insert reports false for
        // one seen before. The string is built from the length byte, since the text has no
        // terminator to rely on.
        if (!destination.ResourceExists(name) &&
            named.insert(std::string(reinterpret_cast<const char*>(name + 1), name[0])).second)
            missing.push_back(id);
    }
    return missing;
}

// Adds the records of `ids` without checking whether their names are taken, so the caller has to
// choose them, as CPResourceSetMissingByName does.
void CPResourceSetAddResourcesByName(CPResourceSet& set, std::span<const short> ids, CPResourceSet& destination)
{
    // Read a batch at a time into one block for the batch, each record as
    // the storage holds it, then the batch added together: the destination
    // may take it in one pass, as it is stored when it can (the encodings
    // the same), else each record decoded as NativeRecord decodes it.
    std::vector<std::array<unsigned char, 256>> names(kCPNewResourcesBatch);
    // Entries point into `names` and the batch's block rather than owning anything, so both must
    // stay in place until the batch has been added.
    std::vector<CPNewResource> records;
    std::vector<CPDataEncoding> encodings;
    std::vector<std::size_t> offsets;
    std::vector<short> added;
    CPDataEncoding stored;
    set.GetStorage()->GetEncoding(&stored);
    for (std::size_t first = 0; first < ids.size(); first += kCPNewResourcesBatch) {
        // The last batch may be short: with batches of 4, ten IDs go as 4, 4 and 2.
        const std::span<const short> batch = ids.subspan(first, std::min(kCPNewResourcesBatch, ids.size() - first));
        // Offsets hold one entry more than the batch, so each record's room is the gap to the
        // next: sizes 10, 0 and 6 give 0, 10, 10, 16.
        offsets.assign(1, 0);
        for (const short id : batch)
            offsets.push_back(offsets.back() + set.GetResourceSize(id));
        // Each record's bytes are read in before they are used.
        const auto blocks = std::make_unique_for_overwrite<unsigned char[]>(offsets.back());
        records.clear();
        // Preset for empty records, whose encoding ReadStored does not fill in.
        encodings.assign(batch.size(), stored);
        bool alike = true;
        for (std::size_t k = 0; k < batch.size(); ++k) {
            unsigned char* block = blocks.get() + offsets[k];
            const unsigned int size = ReadStored(set, batch[k], encodings[k], block,
                                                 static_cast<unsigned int>(offsets[k + 1] - offsets[k]));
            // One encoding is passed for the whole batch, so a single record that differs from the
            // first sends all of them down the decoding path.
            alike = alike && std::memcmp(&encodings[k], &encodings[0], sizeof stored) == 0;
            set.GetResourceName(batch[k], names[k].data());
            records.push_back(CPNewResource{names[k].data(), block, size});
        }
        // A false result has to mean that nothing was added, because the same records are then
        // decoded and added below.
        if (alike && destination.AddNewStoredResources(records, encodings[0], added))
            continue;
        // Decoded in place, so the pointers already in `records` now lead to native bytes.
        for (std::size_t k = 0; k < batch.size(); ++k)
            if (records[k].size > 0)
                set.DecodeResource(batch[k], blocks.get() + offsets[k], records[k].size, encodings[k]);
        destination.AddNewResources(records, added);
    }
}

// ---------------------------------------------------------------------------
// Text exchange

namespace {

// The field text of column `column` for one record, or the header text.
void ColumnText(CPDataStructure& structure, CPImExStructure& columns, unsigned int column, short* id,
                unsigned char* text)
{
    unsigned char rubrique[256] = {0};
    bool selected = false;
    columns.GetRubrique(column, rubrique, &selected);
    // Cleared first, so a column without a name or a matching property gives an empty field. The
    // field is still written, which keeps later columns aligned.
    CPStrClear(text);
    unsigned int property = 0;
    if (rubrique[0] == 0 || !structure.FindPropertyIndex(rubrique, &property))
        return;
    if (id)
        structure.GetProperty(static_cast<void*>(id), static_cast<short>(property), text);
    else
        structure.GetPropertyName(static_cast<short>(property), text);
}

}  // namespace

void CPResourceSetExportResources(CPResourceSet& set, CPFormattedStream& stream, const CPArray_T<short>& ids,
                                  CPDataStructure& structure, CPImExStructure& columns)
{
    // A negative count is raised to 0 before the cast, as -1 would otherwise become a huge
    // unsigned number.
    const unsigned int columnCount = static_cast<unsigned int>(std::max<short>(columns.GetNbOfRubriques(), 0));
    const unsigned int count = ids.GetNumItems();
    unsigned char text[256];
    if (columns.ExportColumnNames()) {
        for (unsigned int c = 1; c <= columnCount; ++c) {
            ColumnText(structure, columns, c, nullptr, text);
            // The flag on the last column ends the line.
            stream.WriteField(text, c == columnCount);
        }
    }
    ExchangeMessage(set, 1, text);
    CPDialDialog progress(text, 0, 1);
    for (unsigned int j = 1; j <= count; ++j) {
        progress.SetValue(Percent(j, count));
        short id = 0;
        // Items of the array count from 1, like the columns.
        ids.GetArrayItem(j, &id);
        for (unsigned int k = 1; k <= columnCount; ++k) {
            ColumnText(structure, columns, k, &id, text);
            stream.WriteField(text, k == columnCount);
        }
    }
}

// Exports the whole set, in position order, by handing its list of IDs to the overload above.
void CPResourceSetExportResources(CPResourceSet& set, CPFormattedStream& stream, CPDataStructure& structure,
                                  CPImExStructure& columns)
{
    CPArray_T<short> ids(5);
    for (short i = 1; i <= set.GetResourcesCount(); ++i)
        ids.AddItem(set.GetNthResource(i, true));
    CPResourceSetExportResources(set, stream, ids, structure, columns);
}

// Reads one line's fields into the properties of record `id`. The stream must stand at the line's
// first field. Column `keyColumn` is read but not stored, and 0 means there is no such column,
// since columns count from 1.
void CPResourceSetImportResource(CPResourceSet&, short id, CPFormattedStream& stream, CPDataStructure& structure,
                                 CPImExStructure& columns, short fieldCount, short keyColumn)
{
    for (short i = 1; i <= fieldCount; ++i) {
        unsigned char text[256];
        bool endOfLine = false;
        // Read even when the field will not be used, because reading is what moves the stream on
        // to the next column.
        stream.ReadField(text, &endOfLine);
        if (i != keyColumn) {
            unsigned char rubrique[256] = {0};
            bool selected = false;
            columns.GetRubrique(static_cast<unsigned int>(i), rubrique, &selected);
            if (rubrique[0] != 0 && selected) {
                try {
                    unsigned int property = 0;
                    if (structure.FindPropertyIndex(rubrique, &property))
                        structure.SetProperty(static_cast<void*>(&id), static_cast<short>(property), text);
                } catch (...) {
                    // A value that is refused is reported together with its column, and the loop
                    // goes on, so one bad field does not cost the rest of the line.
                    unsigned char message[256];
                    CPStrGet(258, 7, message);
                    CPStrInsertVar(message, 1, text);
                    CPStrInsertVar(message, 2, rubrique);
                    CPAlertDialog(message);
                }
            }
        }
        // A short line stops here: with 5 fields expected and 3 present, the last two properties
        // keep their values.
        if (endOfLine)
            break;
    }
}

// Imports every line, either by position or by name, as the set's import mode decides. `replace`
// and `ask` matter only when matching by name.
void CPResourceSetImportResources(CPResourceSet& set, CPFormattedStream& stream, CPDataStructure& structure,
                                  CPImExStructure& columns, bool replace, bool ask)
{
    stream.SetMarker(0, kCPFromStart);
    const long records = static_cast<long>(stream.GetNbOfRecords(true));
    bool endOfStream = false;
    const short fields = static_cast<short>(stream.GetNbOfFields(false, &endOfStream));
    const long first = columns.ExportColumnNames() ? 2 : 1;
    unsigned char text[256];

    if (set.GetResourceImportMode() != 0) {
        ExchangeMessage(set, 2, text);
        CPDialDialog progress(text, 0, 0);
        for (long i = first; i <= records; ++i) {
            progress.SetValue(Percent(i, records));
            if (!stream.GoToRecord(static_cast<unsigned int>(i)))
                continue;
            long n = columns.ExportColumnNames() ? i - 1 : i;
            if (n <= set.GetResourcesCount())
                CPResourceSetImportResource(set, set.GetNthResource(static_cast<short>(n), true), stream, structure,
                                            columns, fields, 0);
        }
        return;
    }

    // The records are matched by name: the column of the first property.
    unsigned char key[256];
    structure.GetPropertyName(1, key);
    unsigned int keyColumn = 0;
    bool selected = false;
    bool found = columns.GetRubrique(key, &keyColumn, &selected);
    // The name column must exist, be selected and lie within the fields the stream has. Otherwise
    // the user is told and nothing is imported.
    if (!found || !selected || keyColumn > static_cast<unsigned int>(std::max<short>(fields, 0))) {
        unsigned char message[256];
        CPStrGet(258, 8, message);
        CPStrInsertVar(message, 1, key);
        CPAlertDialog(message);
        return;
    }
    ExchangeMessage(set, 2, text);
    CPDialDialog progress(text, 0, 0);
    // The question is put at most once, at the first name already present, and its answer holds
    // for the remaining lines. With `ask` off it counts as answered, and `accept` keeps the value
    // of `replace`.
    bool asked = !ask;
    bool accept = replace;
    for (long i = first; i <= records; ++i) {
        progress.SetValue(Percent(i, records));
        if (!stream.GoToRecord(static_cast<unsigned int>(i)))
            continue;
        unsigned int start = stream.GetMarker();
        unsigned char name[256] = {0};
        bool endOfLine = false;
        if (stream.GoToField(static_cast<long>(keyColumn)))
            stream.ReadField(name, &endOfLine);
        // Reading the name moved the stream, so it goes back to the line's start for
        // CPResourceSetImportResource to read every field from the first.
        stream.SetMarker(static_cast<int>(start), kCPFromStart);
        if (name[0] == 0)
            continue;  // a line without a name makes no record
        // Records added by earlier lines count too, so a name repeated in the text is handled as
        // an existing one the second time.
        if (set.ResourceExists(name)) {
            if (!replace)
                continue;
            short id = set.GetResourceID(name);
            if (!asked) {
                accept = CPYesOrNotDialog(kCPExchangeMessages, 4);
                // Puts the progress text back after the question.
                progress.SetMessage(text);
                asked = true;
            }
            if (accept)
                CPResourceSetImportResource(set, id, stream, structure, columns, fields, static_cast<short>(keyColumn));
        } else if (set.CanAddResource()) {
            short id = set.GetUniqueID();
            // At least one byte is allocated so that data() is a usable pointer even for a default
            // size of 0, while AddResource still gets the real size. The record starts out zeroed,
            // and the line's fields are then set on it.
            std::vector<unsigned char> block(std::max(set.GetDefaultSize(), 1u), 0);
            set.AddResource(id, name, block.data(), set.GetDefaultSize(), nullptr);
            CPResourceSetImportResource(set, id, stream, structure, columns, fields, static_cast<short>(keyColumn));
        }
    }
}
