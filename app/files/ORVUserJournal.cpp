#include "app/files/ORVUserJournal.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <vector>

#include "app/files/ORVForkAccess.h"
#include "framework/persistence/CPFileStream.h"
#include "system/ByteOrder.h"

namespace {

constexpr char kMagic[4] = {'O', 'J', 'N', '2'};
constexpr std::uint32_t kHeaderSize = 16;
constexpr std::uint32_t kEntryHeadSize = 8;
// The earlier form: a header of 12 bytes, and a check for each entry.
constexpr char kEarlierMagic[4] = {'O', 'J', 'N', 'L'};
constexpr std::uint32_t kEarlierHeaderSize = 12;
constexpr std::uint32_t kEarlierEntryHeadSize = 12;

// The check of the journal's bytes (FNV-1a), continued from `hash`.
std::uint32_t JournalCheck(const std::uint8_t* bytes, std::size_t count, std::uint32_t hash = 2166136261u)
{
    for (std::size_t i = 0; i < count; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

using ORVForkAccess::WriteAt;

std::vector<std::uint8_t> ReadWhole(CPFileStream& stream)
{
    std::vector<std::uint8_t> bytes(stream.GetLength());
    stream.SetMarker(0, kCPFromStart);
    unsigned int count = static_cast<unsigned int>(bytes.size());
    if (count)
        stream.ReadData(bytes.data(), &count);
    return bytes;
}

struct Entry {
    std::uint32_t offset;
    std::uint32_t count;
    const std::uint8_t* bytes;
};

// The entries of a whole journal in `bytes`, and the fork's length before
// its run; false when its check fails (it covers nothing).
bool ReadJournal(const std::vector<std::uint8_t>& bytes, std::uint32_t* lengthBefore, std::vector<Entry>* entries)
{
    const std::size_t size = bytes.size();
    if (size >= kHeaderSize && std::memcmp(bytes.data(), kMagic, 4) == 0) {
        const std::uint32_t entriesSize = ByteOrder::ReadBig32(bytes.data() + 8);
        if (size - kHeaderSize < entriesSize)
            return false;
        const std::uint8_t* first = bytes.data() + kHeaderSize;
        if (ByteOrder::ReadBig32(bytes.data() + 12) != JournalCheck(first, entriesSize, JournalCheck(bytes.data(), 12)))
            return false;
        // Whatever follows the entries is left from an earlier run.
        std::size_t at = 0;
        while (at < entriesSize) {
            if (entriesSize - at < kEntryHeadSize)
                return false;
            const std::uint32_t count = ByteOrder::ReadBig32(first + at + 4);
            if (entriesSize - at - kEntryHeadSize < count)
                return false;
            entries->push_back({ByteOrder::ReadBig32(first + at), count, first + at + kEntryHeadSize});
            at += kEntryHeadSize + count;
        }
        *lengthBefore = ByteOrder::ReadBig32(bytes.data() + 4);
        return true;
    }
    if (size >= kEarlierHeaderSize && std::memcmp(bytes.data(), kEarlierMagic, 4) == 0 &&
        ByteOrder::ReadBig32(bytes.data() + 8) == JournalCheck(bytes.data(), 8)) {
        // A journal torn in an entry covers the entries before it: its run
        // wrote nothing past them.
        std::size_t at = kEarlierHeaderSize;
        while (size - at >= kEarlierEntryHeadSize) {
            const std::uint8_t* head = bytes.data() + at;
            const std::uint32_t count = ByteOrder::ReadBig32(head + 4);
            if (size - at - kEarlierEntryHeadSize < count)
                break;
            if (ByteOrder::ReadBig32(head + 8) !=
                JournalCheck(head + kEarlierEntryHeadSize, count, JournalCheck(head, 8)))
                break;
            entries->push_back({ByteOrder::ReadBig32(head), count, head + kEarlierEntryHeadSize});
            at += kEarlierEntryHeadSize + count;
        }
        *lengthBefore = ByteOrder::ReadBig32(bytes.data() + 4);
        return true;
    }
    return false;
}

// Puts `data` back as the whole journal `bytes` saw it before its run, and
// on disk; false (nothing written) when the journal covers nothing.
bool Undo(const std::vector<std::uint8_t>& bytes, CPFileStream& data)
{
    std::uint32_t lengthBefore = 0;
    std::vector<Entry> entries;
    if (!ReadJournal(bytes, &lengthBefore, &entries))
        return false;
    // Backwards, so that a region written twice gets its first image.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (entry->count)
            WriteAt(data, entry->offset, entry->bytes, entry->count);
    }
    data.SetLength(lengthBefore);
    data.Flush();
    return true;
}

}  // namespace

// Journal file ---------------------------------------------------------------------------

ORVUserJournalFile::ORVUserJournalFile(const CPFileSpec& document, CPFileStream& data)
    : mDocument(document), mData(&data)
{
}

// Only the descriptor goes: nothing is put on disk and the file stays,
// retired or still covering a run, for the next opening to undo or remove.
ORVUserJournalFile::~ORVUserJournalFile()
{
    if (mStream)
        mStream->LetUnsyncedWritesGo();
    mStream.reset();
}

void ORVUserJournalFile::Recover()
{
    // An open journal that is retired covers nothing: no need to read it.
    if (mStream && !mMayCover)
        return;
    // The journal is read from disk by a stream of its own, then removed:
    // ours must not go on writing to a removed file.
    mStream.reset();
    ORVUserJournal::Recover(mDocument, *mData);
    mMayCover = false;
}

void ORVUserJournalFile::Close()
{
    if (!mStream)
        return;
    // The descriptor goes even when its close fails; the failure reaches
    // the caller, and the file stays for the next opening.
    const std::unique_ptr<CPFileStream> stream = std::move(mStream);
    stream->Close();
    if (!mMayCover)
        CPDeleteFile(ORVUserJournal::JournalOf(mDocument));
}

void ORVUserJournalFile::Put(const std::vector<std::uint8_t>& journal)
{
    if (!mStream) {
        auto stream = std::make_unique<CPFileStream>(ORVUserJournal::JournalOf(mDocument));
        if (!stream->Exists())
            stream->Create(0, 0, false, false);
        stream->Open(kCPReadWriteAccess);
        mStream = std::move(stream);
    }
    mMayCover = true;
    WriteAt(*mStream, 0, journal.data(), static_cast<std::uint32_t>(journal.size()));
    mStream->Flush();
}

void ORVUserJournalFile::Retire()
{
    // One byte of the mark: a write too small to be torn, so that the
    // journal is either still whole or no longer one.
    static constexpr std::uint8_t kCleared = 0;
    WriteAt(*mStream, 0, &kCleared, 1);
    mStream->Flush();
    mMayCover = false;
}

// Run -------------------------------------------------------------------------------------

ORVUserJournal::ORVUserJournal(ORVUserJournalFile& file) : mFile(&file) {}

ORVUserJournal::~ORVUserJournal() = default;

void ORVUserJournal::RollBack() noexcept
{
    // Only this run's own journal is undone here; one left by an earlier
    // run stays for Recover.
    if (!mStarted || !mFile->mMayCover)
        return;
    try {
        // The journal's mark may have been cleared by a retirement that
        // failed: the journal is put back whole before the undo begins, so
        // that an undo cut short is finished by the next opening.
        if (mRetiring)
            mFile->Put(mJournal);
        Undo(mJournal, *mFile->mData);
        mFile->Retire();
    } catch (...) {
        // The journal stays: the next run or the next opening rolls the run
        // back.
    }
}

CPFileSpec ORVUserJournal::JournalOf(const CPFileSpec& document)
{
    CPFileSpec journal = document;
    CPFileNameConcat(&journal, std::string_view(".journal"));
    return journal;
}

void ORVUserJournal::AddEntry(std::uint32_t offset, std::uint32_t count)
{
    // Only the bytes that existed before the run need putting back; none of
    // the run's changes is made yet, so they are read as they were.
    const std::uint32_t saved = offset >= mLengthBefore ? 0 : std::min(count, mLengthBefore - offset);
    const std::size_t at = mJournal.size();
    mJournal.resize(at + kEntryHeadSize + saved);
    std::uint8_t* entry = mJournal.data() + at;
    ByteOrder::WriteBig32(entry, offset);
    ByteOrder::WriteBig32(entry + 4, saved);
    if (saved) {
        CPFileStream& data = *mFile->mData;
        data.SetMarker(int(offset), kCPFromStart);
        unsigned int read = saved;
        data.ReadData(entry + kEntryHeadSize, &read);
    }
}

void ORVUserJournal::Write(std::uint32_t offset, const void* bytes, std::uint32_t count)
{
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    mChanges.push_back({offset, false, std::vector<std::uint8_t>(first, first + count)});
}

void ORVUserJournal::SetLength(std::uint32_t length)
{
    mChanges.push_back({length, true, {}});
}

// The crash points of a run, the journal file holding the retired journal
// of the previous run (or nothing):
// - while the journal is written, before its sync returns: the fork is
//   untouched. The file holds the previous journal, retired, or some of
//   this one's bytes over it; this one's check covers its header and all its
//   entries, so only the whole journal passes it, and undoing it writes
//   back the bytes the fork still holds.
// - while the fork is written and synced: the whole journal is on disk and
//   the next opening undoes the run.
// - after the fork's sync, before the retirement's sync returns: the run is
//   whole on disk; the next opening finds the journal still marked (the run
//   is undone whole) or cleared (the run stays whole).
// - once Commit returns the journal is retired on disk: no later opening
//   undoes a committed run, and the next run writes no byte of the fork
//   before its own journal has replaced this one on disk.
void ORVUserJournal::Commit()
{
    if (mDone || mChanges.empty()) {
        mDone = true;
        return;
    }
    // A journal left by a run whose undo failed is dealt with first: its
    // bytes are about to be written over.
    mFile->Recover();
    CPFileStream& data = *mFile->mData;
    mLengthBefore = data.GetLength();
    mJournal.assign(kHeaderSize, 0);
    std::uint32_t length = mLengthBefore;
    for (const Change& change : mChanges) {
        if (!change.isLength) {
            AddEntry(change.offset, static_cast<std::uint32_t>(change.bytes.size()));
            length = std::max<std::uint32_t>(length, change.offset + static_cast<std::uint32_t>(change.bytes.size()));
        } else {
            AddEntry(change.offset, change.offset < length ? length - change.offset : 0);
            length = change.offset;
        }
    }
    std::memcpy(mJournal.data(), kMagic, 4);
    ByteOrder::WriteBig32(mJournal.data() + 4, mLengthBefore);
    ByteOrder::WriteBig32(mJournal.data() + 8, static_cast<std::uint32_t>(mJournal.size() - kHeaderSize));
    ByteOrder::WriteBig32(
        mJournal.data() + 12,
        JournalCheck(mJournal.data() + kHeaderSize, mJournal.size() - kHeaderSize, JournalCheck(mJournal.data(), 12)));

    mStarted = true;
    try {
        mFile->Put(mJournal);
        for (const Change& change : mChanges) {
            if (change.isLength)
                data.SetLength(change.offset);
            else
                WriteAt(data, change.offset, change.bytes.data(), static_cast<std::uint32_t>(change.bytes.size()));
        }
        data.Flush();
        mRetiring = true;
        mFile->Retire();
    } catch (...) {
        // The fork goes back as it was before the failure goes on.
        RollBack();
        mDone = true;
        throw;
    }
    mChanges.clear();
    mDone = true;
}

bool ORVUserJournal::Recover(const CPFileSpec& document, CPFileStream& data)
{
    const CPFileSpec journalSpec = JournalOf(document);
    CPFileStream journal(journalSpec);
    if (!journal.Exists())
        return false;
    std::vector<std::uint8_t> bytes;
    journal.Open(kCPReadAccess);
    bytes = ReadWhole(journal);
    journal.Close();
    // A journal that fails its check, or a retired one, covers nothing.
    Undo(bytes, data);
    CPDeleteFile(journalSpec);
    return true;
}
