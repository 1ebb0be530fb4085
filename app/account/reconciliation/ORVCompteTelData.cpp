#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "app/account/reconciliation/ORVInternetDataFormat.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"

namespace {

// The whole content of the stream; throws what the stream throws.
std::string DataBytesOf(CPStream& stream)
{
    std::string bytes(stream.GetLength(), '\0');
    stream.SetMarker(0, kCPFromStart);
    unsigned int count = static_cast<unsigned int>(bytes.size());
    if (count != 0)
        stream.ReadData(bytes.data(), &count);
    bytes.resize(count);
    return bytes;
}

}  // namespace

bool ORVCompteTel::ReadData(const CPFileSpec& file)
{
    ForgetDataStates();
    try {
        CPFileStream stream(file);
        if (!stream.Exists())
            stream.Create(ORVInternetDataFormat::kFileCreator, ORVInternetDataFormat::kFileType, false, false);
        stream.Open(kCPReadAccess);
        std::optional<std::uint32_t> asRewritten;
        const bool read = ReadDataFrom(stream, &asRewritten);
        stream.Close();
        // A file that is its own rewrite needs no save until a line changes,
        // and no reading before a load.
        if (asRewritten)
            SetSynced(*asRewritten, true);
        return read;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}

bool ORVCompteTel::ReadData(CPStream& stream)
{
    return ReadDataFrom(stream, nullptr);
}

bool ORVCompteTel::ReadDataFrom(CPStream& stream, std::optional<std::uint32_t>* asRewritten)
{
    ForgetDataStates();
    std::string bytes;
    try {
        bytes = DataBytesOf(stream);
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
    ORVInternetDataReading reading = asRewritten
                                         ? ORVReadInternetData(bytes, CPGetDate(), ORVCompteDecimalsOf(*mCompte))
                                         : ORVReadInternetData(bytes, CPGetDate());
    const bool synced = reading.asRewritten && (bytes.empty() || reading.complete);
    TakeReading(reading);
    // The lines waiting to be dropped may have gone with the reading.
    if (asRewritten && synced && !AnyLineDeleted())
        *asRewritten = static_cast<std::uint32_t>(bytes.size());
    return true;
}

bool ORVCompteTel::AnyLineDeleted() const
{
    for (unsigned int index = 1; index <= allLines.GetNumItems(); ++index)
        if (ORVInternetLines::HasFlag(allLines.PackedAt(index), ORVInternetLines::kDeleted))
            return true;
    return false;
}

void ORVCompteTel::SetSynced(std::uint32_t length, bool asRead)
{
    mSync.length = length;
    mSync.asRead = asRead;
    mSync.decimals = ORVCompteDecimalsOf(*mCompte);
    mSync.decimalSign = MacGetSystemDecimalChar();
}

bool ORVCompteTel::IsSynced(std::uint32_t length) const
{
    return mSync.length && *mSync.length == length && mSync.decimals == ORVCompteDecimalsOf(*mCompte) &&
           mSync.decimalSign == MacGetSystemDecimalChar();
}

void ORVCompteTel::ForgetDataStates()
{
    mSavedData.reset();
    mAppendedFrom.reset();
    mAppended = 0;
    mAppendedLines = ORVInternetDataReading();
    mAppendedUnknown = false;
    mSync.length.reset();
}

void ORVCompteTel::DataAppended(std::uint32_t from, std::uint32_t length, ORVInternetDataReading lines)
{
    if (!mAppendedFrom) {
        mAppendedFrom = from;
        mAppended = length;
        mAppendedLines = std::move(lines);
    } else if (std::uint64_t(*mAppendedFrom) + mAppended == from) {
        mAppended += length;
        mAppendedLines.lines.AppendLines(lines.lines);
        if (lines.hasSolde) {
            mAppendedLines.hasSolde = true;
            mAppendedLines.soldeDate = lines.soldeDate;
            mAppendedLines.solde = lines.solde;
        }
        if (length != 0)
            mAppendedLines.complete = lines.complete;
    } else {
        mAppendedUnknown = true;
    }
}

namespace {

// The length of the file; false when it cannot be told.
bool DataFileLength(const CPFileSpec& file, unsigned int* length)
{
    try {
        CPFileStream stream(file);
        if (!stream.Exists())
            return false;
        stream.Open(kCPReadAccess);
        *length = stream.GetLength();
        stream.Close();
        return true;
    } catch (...) {
        return false;
    }
}

// The `count` bytes of the file from byte `from`; false when they cannot
// all be read.
bool DataFileBytes(const CPFileSpec& file, std::uint32_t from, std::uint32_t count, std::string* bytes)
{
    try {
        CPFileStream stream(file);
        stream.Open(kCPReadAccess);
        bytes->assign(count, '\0');
        stream.SetMarker(static_cast<int>(from), kCPFromStart);
        unsigned int read = count;
        if (count != 0)
            stream.ReadData(bytes->data(), &read);
        stream.Close();
        return read == count;
    } catch (...) {
        return false;
    }
}

}  // namespace

bool ORVCompteTel::ReadLoadedData(const CPFileSpec& file)
{
    mJoined.known = false;
    const bool joinable = mSavedData && mAppendedFrom && !mAppendedUnknown && *mAppendedFrom == mSavedData->length;
    if (!joinable)
        return ReadData(file);
    unsigned int length = 0;
    if (!DataFileLength(file, &length))
        return ReadData(file);
    if (std::uint64_t(length) != std::uint64_t(mSavedData->length) + mAppended)
        return ReadData(file);
    // The lines held before the load are the reading of what was saved
    // while nothing changed them since (any change forgets the sync).
    const bool held = mSavedData->heldAsRead;
    if (held && !mSync.length)
        return ReadData(file);
    // The records appended are in the file alone: read back to complete a
    // last record cut short, as a read of the whole file reads it.
    std::string written;
    if (!mSavedData->tail.empty() && !DataFileBytes(file, mSavedData->length, mAppended, &written))
        return ReadData(file);
    ORVInternetDataReading reading = std::move(mSavedData->reading);
    // Their listeners hear the lines taken and put back as one load.
    std::optional<CPStackArrayLoad> taken;
    if (held) {
        taken.emplace(allLines);
        reading.lines.TakeLines(allLines);
    }
    // The load's lines are held as their records were written; only a last
    // record cut short is read again, with what was appended after it, as a
    // read of the whole file reads it.
    const bool kept = mSavedData->tail.empty();
    bool solde = false;
    bool anyDeleted = false;
    try {
        const std::uint32_t from = mSavedData->tailStart;
        std::string appended;
        ORVInternetDataReading lines;
        if (kept) {
            lines = std::move(mAppendedLines);
            solde = lines.hasSolde;
        } else {
            appended = std::move(mSavedData->tail);
            appended += written;
        }
        const bool anything = mAppended != 0;
        ForgetDataStates();
        const CPDate now = CPGetDate();
        if (kept) {
            // Put in date order as they join: TakeReading need not sort them.
            reading.lines.AppendLinesByDate(std::move(lines.lines), mJoined.places);
            if (lines.hasSolde) {
                reading.hasSolde = true;
                reading.soldeDate = lines.soldeDate;
                reading.solde = lines.solde;
            }
            if (anything)
                reading.complete = lines.complete;
        }
        // Read now, as the file would be: a card line's age is told again
        // (the lines were read or made earlier), and only those it changes
        // are set, the reading having nobody to tell of the others. Whether
        // any line is to go is told on the way.
        for (unsigned int index = 1; index <= reading.lines.GetNumItems(); ++index) {
            const ORVInternetLines::Packed& line = reading.lines.PackedAt(index);
            bool deleted = ORVInternetLines::HasFlag(line, ORVInternetLines::kDeleted);
            if (line.kind == kORVInternetCardKind) {
                const bool old = ORVInternetLineIsOld(
                    line.kind, ORVInternetLines::HasFlag(line, ORVInternetLines::kMarked), line.date, now);
                if (old != deleted)
                    reading.lines.SetFlag(index, ORVInternetLines::kDeleted, old);
                deleted = old;
            }
            anyDeleted = anyDeleted || deleted;
        }
        if (!kept)
            ORVReadMoreInternetData(appended, from, now, reading);
        // Ids the reading drops are lines to go too.
        anyDeleted = anyDeleted || (reading.complete && idsToDrop.GetNumItems() != 0);
        // Joined by date, the lines are in order unless more were read.
        TakeReading(reading, kept);
    } catch (...) {
        // The lines taken are gone with the reading: the file is read whole.
        if (!held)
            throw;
        taken.reset();
        return ReadData(file);
    }
    taken.reset();
    // Where the joined lines are, for the lines shown next (until allLines
    // changes).
    mJoined.known = kept && !mJoined.places.empty();
    // What was saved read back as it was held, and the load only appended
    // lines: a save would have nothing to write, unless a line is to go
    // (told on the way where none was).
    if (kept && !solde && (!anyDeleted || !AnyLineDeleted()))
        SetSynced(length, true);
    return true;
}

void ORVCompteTel::TakeReading(ORVInternetDataReading& reading, bool inOrder)
{
    // Ids grow with the file, so a stable sort on the date alone gives the
    // order by date, then id.
    if (!inOrder)
        reading.lines.StableSortByDate();
    if (reading.complete && idsToDrop.GetNumItems() != 0) {
        std::unordered_map<std::int32_t, unsigned int> byId;
        byId.reserve(reading.lines.GetNumItems());
        for (unsigned int index = 1; index <= reading.lines.GetNumItems(); ++index)
            byId.emplace(reading.lines.PackedAt(index).id, index);
        for (unsigned int index = 1; index <= idsToDrop.GetNumItems(); ++index) {
            int id = 0;
            idsToDrop.GetArrayItem(index, &id);
            if (const auto found = byId.find(id); found != byId.end())
                reading.lines.SetFlag(found->second, ORVInternetLines::kDeleted, true);
        }
        idsToDrop.Clear();
    }
    allLines.TakeLines(reading.lines);
    reading.lines.Clear();
    if (reading.hasSolde)
        SetSolde(reading.soldeDate, reading.solde);
}

namespace {

// The new content of the file for the lines held in memory; `read`, the
// bytes as they stand, read.
std::string RewrittenData(const std::string& bytes, const ORVInternetLines& lines, short decimals,
                          ORVInternetRecordMoves& moved, ORVInternetDataReading* read = nullptr)
{
    // The first line of each id, as a map of them would keep it.
    std::vector<std::pair<std::int32_t, std::uint32_t>> byId(lines.GetNumItems());
    for (unsigned int index = 1; index <= lines.GetNumItems(); ++index)
        byId[index - 1] = {lines.PackedAt(index).id, index};
    std::sort(byId.begin(), byId.end());
    // The rewrite takes a line's amount and flags alone: its texts are not
    // copied out.
    ORVInternetDataItem held;
    const auto lookup = [&](std::int32_t id) -> const ORVInternetDataItem* {
        const auto found = std::lower_bound(byId.begin(), byId.end(), std::make_pair(id, std::uint32_t{0}));
        if (found == byId.end() || found->first != id)
            return nullptr;
        const ORVInternetLines::Packed& line = lines.PackedAt(found->second);
        held.id = line.id;
        held.kind = line.kind;
        held.date = line.date;
        held.amount = line.amount;
        held.deleted = ORVInternetLines::HasFlag(line, ORVInternetLines::kDeleted);
        held.marked = ORVInternetLines::HasFlag(line, ORVInternetLines::kMarked);
        held.forgotten = ORVInternetLines::HasFlag(line, ORVInternetLines::kForgotten);
        held.added = ORVInternetLines::HasFlag(line, ORVInternetLines::kAdded);
        return &held;
    };
    return ORVRewriteInternetData(bytes, lookup, decimals, read, CPGetDate(), &moved);
}

// Where the record that started at `id` starts after the rewrite; false
// when the rewrite dropped it or it was not a line's.
bool MovedId(const ORVInternetRecordMoves& moved, std::int32_t id, std::int32_t* to)
{
    const auto found = std::lower_bound(moved.begin(), moved.end(), std::make_pair(id, INT32_MIN));
    if (found == moved.end() || found->first != id)
        return false;
    *to = found->second;
    return true;
}

}  // namespace

void ORVCompteTel::FollowRewrittenRecords(const ORVInternetRecordMoves& moved)
{
    // Ids change here unannounced: the joined lines' places no longer tell.
    mJoined.known = false;
    std::int32_t to = 0;
    for (unsigned int index = 1; index <= allLines.GetNumItems(); ++index) {
        const ORVInternetLines::Packed& line = allLines.PackedAt(index);
        if (MovedId(moved, line.id, &to))
            allLines.SetId(index, to);
        else if (ORVInternetLines::HasFlag(line, ORVInternetLines::kDeleted))
            allLines.SetId(index, -static_cast<std::int32_t>(index));  // no record has it
    }
    for (unsigned int index = 1; index <= shownLines.GetNumItems(); ++index)
        if (MovedId(moved, shownLines.PackedAt(index).id, &to))
            shownLines.SetId(index, to);
    CPArray_T<int> queued{5};
    for (unsigned int index = 1; index <= idsToDrop.GetNumItems(); ++index) {
        int id = 0;
        idsToDrop.GetArrayItem(index, &id);
        if (MovedId(moved, id, &to))
            queued.AddItem(to);
    }
    idsToDrop.Clear();
    for (unsigned int index = 1; index <= queued.GetNumItems(); ++index) {
        int id = 0;
        queued.GetArrayItem(index, &id);
        idsToDrop.AddItem(id);
    }
}

void ORVCompteTel::KeepSavedData(const std::string& bytes, ORVInternetDataReading reading)
{
    mSavedData.emplace(DataState());
    mSavedData->length = static_cast<std::uint32_t>(bytes.size());
    mSavedData->tailStart = static_cast<std::uint32_t>(ORVInternetDataTailStart(bytes));
    mSavedData->tail = bytes.substr(mSavedData->tailStart);
    mSavedData->reading = std::move(reading);
}

bool ORVCompteTel::SaveData(const CPFileSpec& file)
{
    return SaveDataFile(file, false);
}

bool ORVCompteTel::SaveDataBeforeLoad(const CPFileSpec& file)
{
    return SaveDataFile(file, true);
}

bool ORVCompteTel::SaveDataFile(const CPFileSpec& file, bool keepReading)
{
    if (mSync.length && (!keepReading || mSync.asRead)) {
        unsigned int length = 0;
        if (DataFileLength(file, &length) && IsSynced(length)) {
            // Before a load, the lines held are what a reading of the file
            // would keep for it.
            if (keepReading) {
                ForgetDataStates();
                mSavedData.emplace(DataState());
                mSavedData->length = mSavedData->tailStart = length;
                mSavedData->reading.complete = length != 0;
                mSavedData->heldAsRead = true;
                SetSynced(length, true);
            }
            return true;
        }
    }
    ForgetDataStates();
    if (!CPIsFile(file))
        return false;
    try {
        std::string bytes;
        {
            CPFileStream reader(file);
            reader.Open(kCPReadAccess);
            bytes = DataBytesOf(reader);
            reader.Close();
        }
        ORVInternetDataReading read;
        ORVInternetRecordMoves moved;
        const std::string rewritten =
            RewrittenData(bytes, allLines, ORVCompteDecimalsOf(*mCompte), moved, keepReading ? &read : nullptr);
        if (rewritten == bytes) {
            if (keepReading)
                KeepSavedData(bytes, std::move(read));
            SetSynced(static_cast<std::uint32_t>(bytes.size()), false);
            return true;
        }
        // A new file put in the old one's place: a failure leaves every line.
        CPFileStream writer(file);
        writer.Create(ORVInternetDataFormat::kFileCreator, ORVInternetDataFormat::kFileType, true, false);
        writer.Open(kCPWriteAccess);
        unsigned int count = static_cast<unsigned int>(rewritten.size());
        if (count != 0)
            writer.WriteData(rewritten.data(), &count);
        writer.Close();
        if (count == rewritten.size()) {
            FollowRewrittenRecords(moved);
            if (keepReading)
                KeepSavedData(rewritten, ORVReadInternetData(rewritten, CPGetDate()));
            SetSynced(static_cast<std::uint32_t>(rewritten.size()), false);
        }
        return true;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}

bool ORVCompteTel::SaveData(CPStream& stream)
{
    ForgetDataStates();
    try {
        const std::string bytes = DataBytesOf(stream);
        ORVInternetRecordMoves moved;
        const std::string rewritten = RewrittenData(bytes, allLines, ORVCompteDecimalsOf(*mCompte), moved);
        stream.SetMarker(0, kCPFromStart);
        unsigned int count = static_cast<unsigned int>(rewritten.size());
        if (count != 0)
            stream.WriteData(rewritten.data(), &count);
        stream.SetLength(count);
        if (count == rewritten.size())
            FollowRewrittenRecords(moved);
        return true;
    } catch (const CPException&) {
        return false;
    } catch (short) {
        return false;
    }
}
