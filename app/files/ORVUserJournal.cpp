#include "app/files/ORVUserJournal.h"

#include <cstring>
#include <exception>
#include <vector>

#include <algorithm>
#include "framework/persistence/CPFileStream.h"

namespace {

constexpr char kMagic[4] = {'O', 'J', 'N', 'L'};
constexpr std::uint32_t kHeaderSize = 12;
constexpr std::uint32_t kEntryHeadSize = 12;

std::uint32_t Check(const std::uint8_t* bytes, std::size_t count, std::uint32_t hash = 2166136261u)
{
    for (std::size_t i = 0; i < count; ++i)
        hash = (hash ^ bytes[i]) * 16777619u;
    return hash;
}

void Put32(std::uint8_t* at, std::uint32_t value)
{
    at[0] = std::uint8_t(value >> 24);
    at[1] = std::uint8_t(value >> 16);
    at[2] = std::uint8_t(value >> 8);
    at[3] = std::uint8_t(value);
}

std::uint32_t Get32(const std::uint8_t* at)
{
    return std::uint32_t(at[0]) << 24 | std::uint32_t(at[1]) << 16 | std::uint32_t(at[2]) << 8 | at[3];
}

void WriteAt(CPFileStream& stream, std::uint32_t offset, const void* bytes, std::uint32_t count)
{
    stream.SetMarker(int(offset), kCPFromStart);
    unsigned int written = count;
    stream.WriteData(bytes, &written);
}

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

}  // namespace

ORVUserJournal::ORVUserJournal(const CPFileSpec& document, CPFileStream& data) : mDocument(document), mData(&data) {}

ORVUserJournal::~ORVUserJournal()
{
    if (!mStarted || mDone)
        return;
    try {
        RollBack();
    } catch (...) {
        // The journal stays: the next opening rolls the run back.
    }
}

CPFileSpec ORVUserJournal::JournalOf(const CPFileSpec& document)
{
    CPFileSpec journal = document;
    CPFileNameConcat(&journal, std::string_view(".journal"));
    return journal;
}

void ORVUserJournal::Start(const std::vector<std::uint8_t>& entries)
{
    mJournal = std::make_unique<CPFileStream>(JournalOf(mDocument));
    if (!mJournal->Exists())
        mJournal->Create(0, 0, false, false);
    mJournal->Open(kCPReadWriteAccess);
    if (mJournal->GetLength() != 0)
        mJournal->SetLength(0);
    mStarted = true;
    std::vector<std::uint8_t> journal(kHeaderSize);
    std::memcpy(journal.data(), kMagic, 4);
    Put32(journal.data() + 4, mLengthBefore);
    Put32(journal.data() + 8, Check(journal.data(), 8));
    journal.insert(journal.end(), entries.begin(), entries.end());
    WriteAt(*mJournal, 0, journal.data(), static_cast<std::uint32_t>(journal.size()));
    mJournal->Flush();
}

void ORVUserJournal::AddEntry(std::vector<std::uint8_t>& entries, std::uint32_t offset, std::uint32_t count)
{
    // Only the bytes that existed before the run need putting back; none of
    // the run's changes is made yet, so they are read as they were.
    const std::uint32_t saved = offset >= mLengthBefore ? 0 : std::min(count, mLengthBefore - offset);
    const std::size_t at = entries.size();
    entries.resize(at + kEntryHeadSize + saved);
    std::uint8_t* entry = entries.data() + at;
    Put32(entry, offset);
    Put32(entry + 4, saved);
    if (saved) {
        mData->SetMarker(int(offset), kCPFromStart);
        unsigned int read = saved;
        mData->ReadData(entry + kEntryHeadSize, &read);
    }
    Put32(entry + 8, Check(entry + kEntryHeadSize, saved, Check(entry, 8)));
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

void ORVUserJournal::Commit()
{
    if (mDone || mChanges.empty()) {
        mDone = true;
        return;
    }
    mLengthBefore = mData->GetLength();
    std::vector<std::uint8_t> entries;
    std::uint32_t length = mLengthBefore;
    for (const Change& change : mChanges) {
        if (!change.isLength) {
            AddEntry(entries, change.offset, static_cast<std::uint32_t>(change.bytes.size()));
            length = std::max<std::uint32_t>(length, change.offset + static_cast<std::uint32_t>(change.bytes.size()));
        } else {
            AddEntry(entries, change.offset, change.offset < length ? length - change.offset : 0);
            length = change.offset;
        }
    }
    Start(entries);
    for (const Change& change : mChanges) {
        if (change.isLength)
            mData->SetLength(change.offset);
        else
            WriteAt(*mData, change.offset, change.bytes.data(), static_cast<std::uint32_t>(change.bytes.size()));
    }
    mData->Flush();
    mJournal->Close();
    mJournal.reset();
    CPDeleteFile(JournalOf(mDocument));
    mChanges.clear();
    mDone = true;
}

void ORVUserJournal::RollBack()
{
    if (mJournal) {
        mJournal->Close();
        mJournal.reset();
    }
    Recover(mDocument, *mData);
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

    const bool whole = bytes.size() >= kHeaderSize && std::memcmp(bytes.data(), kMagic, 4) == 0 &&
                       Get32(bytes.data() + 8) == Check(bytes.data(), 8);
    if (whole) {
        const std::uint32_t lengthBefore = Get32(bytes.data() + 4);
        std::vector<Entry> entries;
        std::size_t at = kHeaderSize;
        while (bytes.size() - at >= kEntryHeadSize) {
            const std::uint8_t* head = bytes.data() + at;
            const std::uint32_t count = Get32(head + 4);
            if (bytes.size() - at - kEntryHeadSize < count)
                break;  // torn: its write never happened
            if (Get32(head + 8) != Check(head + kEntryHeadSize, count, Check(head, 8)))
                break;
            entries.push_back({Get32(head), count, head + kEntryHeadSize});
            at += kEntryHeadSize + count;
        }
        // Backwards, so that a region written twice gets its first image.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            if (entry->count)
                WriteAt(data, entry->offset, entry->bytes, entry->count);
        }
        data.SetLength(lengthBefore);
        data.Flush();
    }
    // A journal torn in its own header was cut before any write of its run.
    CPDeleteFile(journalSpec);
    return true;
}
