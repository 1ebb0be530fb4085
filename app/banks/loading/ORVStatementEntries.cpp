#include "app/banks/loading/ORVStatementEntries.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>
#include <utility>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/account/reconciliation/ORVInternetDataFile.h"
#include "app/account/reconciliation/ORVInternetDataFormat.h"
#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/account/reconciliation/ORVShortCopy.h"
#include "app/banks/ORVBankFields.h"
#include "framework/accounting/CPGestionChecks.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr short kEntriesErrors = 258;
constexpr short kEntriesImportProblem = 18;
// Card lines count as the same when their amounts are equal or opposite
// within this.
constexpr double kEntriesSameAmount = 0.0001;
// The half of a card line slot that holds its key's tag.
constexpr std::uint64_t kCardSlotTag = 0xFFFFFFFF00000000ull;

// The high and the low half of a 128-bit product, folded.
inline std::uint64_t CardKeyMix(std::uint64_t a, std::uint64_t b)
{
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return static_cast<std::uint64_t>(product) ^ static_cast<std::uint64_t>(product >> 64);
}

inline std::uint64_t CardKeyWord(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

inline std::uint64_t CardKeyHalfWord(const char* at)
{
    std::uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// A hash of a card line's key, sixteen bytes at a time, the last bytes read
// in words that overlap (the size is hashed with them): a key is a few
// dozen bytes, and a general-purpose hash costs more than its look-up.
std::uint64_t CardKeyHash(std::string_view key)
{
    constexpr std::uint64_t k0 = 0xa0761d6478bd642full, k1 = 0xe7037ed1a0b428dbull, k2 = 0x8ebc6af09c88c6e3ull;
    const char* bytes = key.data();
    const std::size_t size = key.size();
    std::uint64_t hash = k0 ^ size;
    std::size_t at = 0;
    for (; at + 16 <= size; at += 16)
        hash = CardKeyMix(CardKeyWord(bytes + at) ^ k1, CardKeyWord(bytes + at + 8) ^ hash);
    const std::size_t rest = size - at;
    std::uint64_t a = 0, b = 0;
    if (rest > 8) {
        a = CardKeyWord(bytes + at);
        b = CardKeyWord(bytes + size - 8);
    } else if (rest >= 4) {
        a = CardKeyHalfWord(bytes + at) << 32 | CardKeyHalfWord(bytes + size - 4);
    } else if (rest > 0) {
        const auto byte = [&](std::size_t n) { return std::uint64_t(static_cast<unsigned char>(bytes[at + n])); };
        a = byte(0) << 16 | byte(rest / 2) << 8 | byte(rest - 1);
    }
    hash = CardKeyMix(a ^ k1, b ^ hash ^ k2);
    return CardKeyMix(hash ^ k2, size ^ k1);
}

// Records written as they come go in pieces of about this, and are joined
// to the data stream in pieces as large: the file system takes a write of
// this size in fewer, larger pages than one of 64 KB, for a quarter less
// time a byte, and frees them the faster.
constexpr std::size_t kEntriesWritePiece = 256 * 1024;
// The most a record made at once takes.
constexpr std::size_t kEntriesRecordRoom = 1024;

// Whether a byte of `text` is below 14, as tab, CR and LF are: eight bytes
// at a time, the last word overlapping the one before it.
bool HasByteBelow14(std::string_view text)
{
    constexpr std::uint64_t ones = 0x0101010101010101ull;
    constexpr std::uint64_t highs = 0x8080808080808080ull;
    // A byte below 14 sets the high bit of its own byte, and any bit is
    // set only when one is.
    const auto below = [&](std::size_t at) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + at, 8);
        return ((word - 14 * ones) & ~word & highs) != 0;
    };
    const std::size_t size = text.size();
    if (size < 8) {
        // A reference of four to seven bytes: two words of four that overlap.
        if (size >= 4) {
            const auto below4 = [&](std::size_t at) {
                std::uint32_t word = 0;
                std::memcpy(&word, text.data() + at, 4);
                return ((word - 14 * 0x01010101u) & ~word & 0x80808080u) != 0;
            };
            return below4(0) || below4(size - 4);
        }
        for (const char c : text)
            if (static_cast<unsigned char>(c) < 14)
                return true;
        return false;
    }
    for (std::size_t at = 0; at + 8 < size; at += 8)
        if (below(at))
            return true;
    return below(size - 8);
}

// A text cut to its field's size that holds a byte below 14: the view
// itself when that is no tab or line end, otherwise the text made in
// `room` (as large as the field) with those as spaces, since the record
// cannot carry them.
[[gnu::noinline]] std::string_view EntryTextWithLowBytes(std::string_view cut, char* room)
{
    if (ORVFirstBankMark<'\t', '\r', '\n'>(cut.data(), 0, cut.size()) == cut.size())
        return cut;
    for (std::size_t n = 0; n < cut.size(); ++n)
        room[n] = cut[n] == '\t' || cut[n] == '\r' || cut[n] == '\n' ? ' ' : cut[n];
    return {room, cut.size()};
}

// The text cut to `max`, the view itself where it holds no tab or line
// end; otherwise the text made in `room`, which holds `max` bytes.
inline std::string_view EntryText(std::string_view text, std::size_t max, char* room)
{
    const std::string_view cut = text.substr(0, std::min(text.size(), max));
    // Texts seldom hold a byte below 14: only those are searched, apart.
    if (!HasByteBelow14(cut))
        return cut;
    return EntryTextWithLowBytes(cut, room);
}

std::string AmountText(double amount, short decimals)
{
    unsigned char text[256];
    MacNumToStr(amount, text, decimals, false);
    return CPPascalBytes(text);
}

// Blanks, line ends and the zero bytes of two-byte Unicode text.
bool IsBlank(std::string_view bytes)
{
    return bytes.find_first_not_of(std::string_view(" \t\r\n\0", 5)) == std::string_view::npos;
}

// Two-byte Unicode, low byte first: a byte-order mark, or a first
// character whose high byte is zero.
bool IsTwoByteText(std::string_view bytes)
{
    return bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || bytes[1] == '\0');
}

// The 1-based line at `offset`: CR, LF and CR LF each end one line, in
// characters of one byte or of two.
unsigned int LineAt(std::string_view bytes, std::size_t offset)
{
    const std::size_t width = IsTwoByteText(bytes) ? 2 : 1;
    const auto at = [&](std::size_t n) -> char {
        if (n + width > bytes.size() || (width == 2 && bytes[n + 1] != '\0'))
            return 0;
        return bytes[n];
    };
    unsigned int line = 1;
    for (std::size_t n = 0; n + width <= offset && n + width <= bytes.size(); n += width) {
        if (at(n) == '\n' || (at(n) == '\r' && at(n + width) != '\n'))
            ++line;
    }
    return line;
}

std::string ReadAll(CPStream& stream, unsigned int from)
{
    const unsigned int length = stream.GetLength();
    if (from >= length)
        return {};
    std::string bytes(length - from, '\0');
    stream.SetMarker(static_cast<int>(from), kCPFromStart);
    unsigned int count = static_cast<unsigned int>(bytes.size());
    stream.ReadData(bytes.data(), &count);
    bytes.resize(count);
    return bytes;
}

// Whether the stream is empty or ends with a record's line end; the
// position is left where it was.
bool EndsWithLineEnd(CPStream& data)
{
    const unsigned int length = data.GetLength();
    if (length == 0)
        return true;
    const unsigned int marker = data.GetMarker();
    char last = 0;
    data.SetMarker(static_cast<int>(length - 1), kCPFromStart);
    data.ReadData(&last, 1u);
    data.SetMarker(static_cast<int>(marker), kCPFromStart);
    return last == static_cast<char>(ORVInternetDataFormat::kRecordEnd) ||
           last == static_cast<char>(ORVInternetDataFormat::kLineFeed);
}

// The account number as the account's bank details keep it: as the file
// gives it, or without its spaces and leading zeros when that is what fits
// (the same number to the account check); empty when it does not fit.
std::string StoredAccountNumber(const std::string& id)
{
    constexpr std::size_t kNumberLength = sizeof(ORVCompteBanqueInfos::numeroCompte) - 1;
    if (id.size() <= kNumberLength)
        return id;
    std::string plain;
    for (const char c : id)
        if (c != ' ' && (c != '0' || !plain.empty()))
            plain += c;
    return plain.size() <= kNumberLength ? plain : std::string();
}

}  // namespace

ORVStatementEntries::ORVStatementEntries(ORVCompteTel& module, CPStream& data)
    : mModule(module),
      mData(data),
      mCardMode(module.GetEncours() || module.GetDebitDiffere()),
      mDecimals(ORVCompteDecimalsOf(module.GetCompteDocument())),
      mDecimalChar(MacGetSystemDecimalChar()),
      mBase(data.GetLength()),
      mNow(CPGetDate())
{
    ORVCompte& compte = module.GetCompteDocument();
    mBanque = ORVAccountSettingsOf(compte).BanqueInfos();
    ORVViewSettingsOf(compte).Get(&mPrefs);
    mFilter = mNewest = mPrefs.importDate;
    mKeptLoad.emplace(mKept.lines);
    // The load's texts go after the held lines' own, so that joining
    // them at its end copies none.
    mKept.lines.ShareTextsOf(module.GetAllLines());
    if (!EndsWithLineEnd(data)) {
        mRecords.push_back(static_cast<char>(ORVInternetDataFormat::kRecordEnd));
        mOwedLineEnd = 1;
    }
}

ORVStatementEntries::~ORVStatementEntries()
{
    if (!mPending)
        return;
    try {
        // Removed at once: its records need never reach the disk, and a
        // close that put them there would wait for it.
        mPending->LetUnsyncedWritesGo();
        mPending->Close();
        mPending->Delete();
    } catch (...) {
        // A scratch file left behind is replaced by the next load's.
    }
}

void ORVStatementEntries::WriteAsTheyCome()
{
    mWriteAsTheyCome = true;
    // A piece and the record that fills it, at once: grown by doubling,
    // the buffer would take twice that.
    mRecords.reserve(kEntriesWritePiece + kEntriesRecordRoom);
    auto* file = dynamic_cast<CPFileStream*>(&mData);
    if (file == nullptr || mPending)
        return;
    CPFileSpec spec;
    file->GetFileSpec(&spec);
    CPFileNameConcat(&spec, std::string_view(".chargement"));
    auto pending = std::make_unique<CPFileStream>(spec);
    // One a stopped load left behind is this load's to reuse.
    // No type or creator codes: they would be a companion file written and
    // put on disk for each load, for a file nobody opens but the load.
    if (!pending->Exists())
        pending->Create(0, 0, false, false);
    pending->Open(kCPReadWriteAccess);
    // Only one left non-empty is cut back: a file cut to nothing is written
    // back to the disk as it is closed (ext4 does so for a file replaced by
    // truncation), and its removal then waits for that writing.
    if (pending->GetLength() != 0)
        pending->SetLength(0);
    mPending = std::move(pending);
}

bool ORVStatementEntries::IsAccount(const unsigned char* number) const
{
    return mBanque.numeroCompte[0] == 0 || CPComptaNoComptesBanqueAreTheSame(number, mBanque.numeroCompte);
}

void ORVStatementEntries::BeforeCards()
{
    if (mCardsStarted)
        return;
    mCardsStarted = true;
    mModule.BeforeLoadingEncoursCarte(nullptr);
    mCardNumberAsked = false;
}

void ORVStatementEntries::BeforeCard(const unsigned char* number)
{
    mModule.BeforeLoadingEncoursCarte(number);
    mCardNumberAsked = false;
}

bool ORVStatementEntries::AddEntry(CPDate date, double amount, std::string_view label, std::string_view reference)
{
    return mCardMode ? AddCardLine(date, amount, label) : AddStatementLine(date, amount, label, reference);
}

bool ORVStatementEntries::AddCardLine(CPDate date, double amount, std::string_view label)
{
    // Nothing a load does between two card lines changes the chosen card.
    if (!mCardNumberAsked) {
        if (!mModule.GetEncoursCarteNo(mCardNumber))
            mCardNumber[0] = 0;
        mCardNumberAsked = true;
    }
    return AddCardLine(date, amount, label, mCardNumber);
}

bool ORVStatementEntries::AddCardLine(CPDate date, double amount, std::string_view label,
                                      const unsigned char* cardNumber)
{
    // The line the module checks is kept from one card line to the next:
    // what it reads of it is set anew, the rest stays empty.
    ORVInternetDataItem& line = mCardLine;
    line.id = static_cast<std::int32_t>(NextId());
    line.kind = kORVInternetCardKind;
    line.date = date;
    line.amount = amount;
    char textRoom[kORVInternetLabelMax], numberRoom[kORVInternetNumberMax];
    const std::string_view text = EntryText(label, kORVInternetLabelMax, textRoom);
    CPSetPascalBytes(line.label, text, kORVInternetLabelMax);
    CPSetPascalBytes(line.number, cardNumber + 1, std::min(cardNumber[0], kORVInternetNumberMax));
    const std::string_view number = EntryText(
        std::string_view(reinterpret_cast<const char*>(line.number + 1), line.number[0]), kORVInternetNumberMax,
        numberRoom);
    if (!mModule.CanLoadEncoursCarte(line))
        return false;
    // The lines of this load are not held yet: they are checked here, by
    // date, number and label, their key made on the stack: the date's
    // bytes, the number's length and bytes, then the label's.
    char key[sizeof date + 1 + kORVInternetNumberMax + kORVInternetLabelMax];
    char* out = key;
    std::memcpy(out, &date, sizeof date);
    out += sizeof date;
    *out++ = static_cast<char>(number.size());
    ORVCopyShort(out, number.data(), number.size());
    out += number.size();
    ORVCopyShort(out, text.data(), text.size());
    out += text.size();
    if (SeenCardLineBefore(std::string_view(key, static_cast<std::size_t>(out - key)), amount))
        return false;
    AppendLine(true, date, amount, text, number);
    return true;
}

bool ORVStatementEntries::SeenCardLineBefore(std::string_view key, double amount)
{
    if (2 * (mCardKeyCount + 1) > mCardSlots.size())
        GrowCardSlots();
    const std::uint64_t hash = CardKeyHash(key);
    const std::uint64_t tag = hash & kCardSlotTag;
    const std::size_t mask = mCardSlots.size() - 1;
    for (std::size_t slot = static_cast<std::size_t>(hash >> (64 - mCardSlotBits));; slot = (slot + 1) & mask) {
        const std::uint64_t held = mCardSlots[slot];
        if (held == 0) {
            if (mCardKeys.size() + key.size() > UINT32_MAX || mSeenCardLines.size() >= UINT32_MAX)
                throw std::bad_alloc();
            mSeenCardLines.push_back(
                {static_cast<std::uint32_t>(mCardKeys.size()), static_cast<std::uint32_t>(key.size()), 0, amount});
            mCardKeys.append(key);
            mCardSlots[slot] = tag | mSeenCardLines.size();
            ++mCardKeyCount;
            return false;
        }
        // Another key's slot is told apart by its tag, mostly, without
        // reading its line.
        if ((held & kCardSlotTag) != tag)
            continue;
        const std::uint32_t first = static_cast<std::uint32_t>(held);
        const SeenCardLine head = mSeenCardLines[first - 1];
        if (std::string_view(mCardKeys).substr(head.keyAt, head.keySize) != key)
            continue;
        for (std::uint32_t at = first; at != 0; at = mSeenCardLines[at - 1].nextAmount) {
            const double other = mSeenCardLines[at - 1].amount;
            if (std::fabs(other - amount) < kEntriesSameAmount || std::fabs(other + amount) < kEntriesSameAmount)
                return true;
        }
        if (mSeenCardLines.size() >= UINT32_MAX)
            throw std::bad_alloc();
        // Another amount of the key, next after its first.
        mSeenCardLines.push_back({head.keyAt, head.keySize, head.nextAmount, amount});
        mSeenCardLines[first - 1].nextAmount = static_cast<std::uint32_t>(mSeenCardLines.size());
        return false;
    }
}

void ORVStatementEntries::GrowCardSlots()
{
    // At most half the slots taken. The keys held are fewer than 2^30 (each
    // takes five bytes of mCardKeys at least), so the slots' tags give
    // their places in any table up to 2^32 slots.
    const auto bitsFor = [](std::size_t keys) {
        unsigned int bits = 6;
        while (bits < 32 && (std::size_t(1) << bits) < 2 * keys)
            ++bits;
        return bits;
    };
    const unsigned int doubled = bitsFor(2 * mCardKeyCount);
    unsigned int bits = doubled;
    const std::size_t linesSoFar = mKept.lines.GetNumItems();
    if (mCardKeyCount != 0 && linesSoFar != 0 && mLinesExpected > linesSoFar) {
        // A little more than the rate gives; never more keys or amounts
        // than lines.
        const double scale = double(mLinesExpected) / double(linesSoFar) * 1.125;
        const auto scaled = [&](std::size_t count) {
            return std::min(mLinesExpected, static_cast<std::size_t>(double(count) * scale) + 8);
        };
        bits = std::max(bits, bitsFor(scaled(mCardKeyCount)));
        // Room is a help, not a need: refused, the two grow as they go. The
        // keys' bytes a quarter over the rate: their lengths vary more than
        // their count (labels numbered as they come grow longer).
        try {
            mSeenCardLines.reserve(scaled(mSeenCardLines.size()));
            mCardKeys.reserve(static_cast<std::size_t>(double(mCardKeys.size()) / double(mCardKeyCount) * 1.25 *
                                                       double(scaled(mCardKeyCount))));
        } catch (const std::bad_alloc&) {
        } catch (const std::length_error&) {
        }
    }
    std::vector<std::uint64_t> slots;
    try {
        slots.assign(std::size_t(1) << bits, 0);
    } catch (const std::bad_alloc&) {
        if (bits == doubled)
            throw;
        bits = doubled;
        slots.assign(std::size_t(1) << bits, 0);
    }
    const std::size_t mask = slots.size() - 1;
    for (const std::uint64_t held : mCardSlots) {
        if (held == 0)
            continue;
        std::size_t slot = static_cast<std::size_t>(held >> (64 - bits));
        while (slots[slot] != 0)
            slot = (slot + 1) & mask;
        slots[slot] = held;
    }
    mCardSlots.swap(slots);
    mCardSlotBits = bits;
}

bool ORVStatementEntries::AddStatementLine(CPDate date, double amount, std::string_view label,
                                           std::string_view reference)
{
    if (!AddFeeLine(date, amount, label, reference))
        return false;
    mNewest = std::max(mNewest, date);
    return true;
}

bool ORVStatementEntries::AddFeeLine(CPDate date, double amount, std::string_view label, std::string_view reference)
{
    if (mFilter != 0 && date <= mFilter)
        return false;
    char labelRoom[kORVInternetLabelMax], referenceRoom[kORVInternetNumberMax];
    AppendLine(false, date, amount, EntryText(label, kORVInternetLabelMax, labelRoom),
               EntryText(reference, kORVInternetNumberMax, referenceRoom));
    return true;
}

void ORVStatementEntries::AddSolde(CPDate date, double amount)
{
    const Dated& dated = DateText(date);
    const std::string text = AmountText(amount, mDecimals);
    Append({ORVInternetDataFormat::kSoldeTag, dated.text, text});
    double read = 0;
    if (dated.read && ORVReadInternetAmount(text, &read)) {
        mKept.hasSolde = true;
        mKept.soldeDate = dated.date;
        mKept.solde = read;
    }
    mModule.SetSolde(date, amount);
}

void ORVStatementEntries::KeepRunningSolde(CPDate date, double amount)
{
    if (mHasRunning && date < mRunningDate)
        return;
    mHasRunning = true;
    mRunningDate = date;
    mRunning = amount;
}

void ORVStatementEntries::SetSolde(CPDate date, double amount)
{
    mModule.SetSolde(date, amount);
}

void ORVStatementEntries::AskSolde(bool mayAsk)
{
    if (mayAsk && mPrefs.askImportSolde && !mCardMode)
        mModule.DoUserSetSolde();
}

ORVStatementEntries::EntriesStart ORVStatementEntries::StartEntries(CPStream& source) const
{
    return {source.GetMarker(), mKept.lines.GetNumItems(), mRecords.size()};
}

void ORVStatementEntries::ReserveForTheRest(CPStream& source, EntriesStart start)
{
    // Room made at once for the lines and the records the rest of the
    // statement gives at the rate of the first, so that neither is moved as
    // it grows, each growth leaving the room it moved from to the
    // allocator. (Room for the records guessed from the statement's bytes
    // alone raised the load's peak of memory; records written as they come
    // need none.)
    const unsigned int marker = source.GetMarker();
    const unsigned int length = source.GetLength();
    if (marker <= start.marker || length <= marker)
        return;
    // A little more than the rate gives, for the lines that run longer;
    // never a line for less than sixteen bytes (a statement whose start
    // is no guide).
    const std::size_t remaining = length - marker;
    const double scale = double(remaining) / double(marker - start.marker) * 1.125;
    const std::size_t lines = std::min(
        remaining / 16, static_cast<std::size_t>(double(mKept.lines.GetNumItems() - start.lines) * scale) + 8);
    // The records' room follows the lines': as many as those, a quarter
    // longer than the first came to, since a record's texts vary more than
    // their count (a room outgrown is doubled, and a room doubled from so
    // large a size would raise the peak more than the quarter does).
    const std::size_t linesMade = mKept.lines.GetNumItems() - start.lines;
    mLinesExpected = mKept.lines.GetNumItems() + lines;
    // Room is a help, not a need: a reservation refused leaves the lines and
    // the records to grow as they go.
    try {
        mKept.lines.Reserve(lines, 0);
        if (!mWriteAsTheyCome && linesMade != 0 && mRecords.size() >= start.records)
            mRecords.reserve(mRecords.size() +
                             static_cast<std::size_t>(double(mRecords.size() - start.records) / double(linesMade) *
                                                      double(lines) * 1.25) +
                             64);
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
}

void ORVStatementEntries::EntriesStopped(CPStream& source, unsigned int start, bool lastLine) const
{
    if (lastLine || IsBlank(ReadAll(source, start)))
        return;
    const std::string bytes = ReadAll(source, 0);
    unsigned char text[256];
    const std::string message = CPPascalBytes(CPStrGet(kEntriesErrors, kEntriesImportProblem, text)) + " (ligne " +
                                std::to_string(LineAt(bytes, start)) + ")";
    throw CPException(1, CPSetPascalBytes(text, message));
}

void ORVStatementEntries::Reserve(std::size_t recordBytes, std::size_t lines, std::size_t textBytes)
{
    mRecords.reserve(mRecords.size() + recordBytes);
    mKept.lines.Reserve(lines, textBytes);
    mLinesExpected = mKept.lines.GetNumItems() + lines;
}

void ORVStatementEntries::WriteHeld()
{
    // The missing line end goes only with a record: a load that appends
    // nothing leaves the file as it was.
    if (mRecords.size() <= mOwedLineEnd)
        return;
    std::size_t count = mRecords.size();
    // Into the load's own file the records go in whole pieces, each at a
    // multiple of the piece's size, where the file system's large pages
    // start, so that they are written, read back and freed in those; the
    // bytes past the last piece wait for the next one (JoinPending writes
    // what is left).
    if (mPending && count >= kEntriesWritePiece)
        count -= (mWritten + count) % kEntriesWritePiece;
    WriteRecords(count);
}

void ORVStatementEntries::WriteRecords(std::size_t count)
{
    if (mPending) {
        mPending->SetMarker(static_cast<int>(mWritten), kCPFromStart);
        mPending->WriteData(mRecords.data(), static_cast<unsigned int>(count));
    } else {
        mData.SetMarker(static_cast<int>(mBase + mWritten), kCPFromStart);
        mData.WriteData(mRecords.data(), static_cast<unsigned int>(count));
    }
    mWritten += static_cast<std::uint32_t>(count);
    mRecords.erase(0, count);
    mOwedLineEnd = 0;
}

void ORVStatementEntries::Drop()
{
    // A write that failed may have left some of its bytes, beyond those
    // counted as written.
    if (mData.GetLength() > mBase)
        mData.SetLength(mBase);
    if (mPending)
        mPending->SetLength(0);
    mWritten = 0;
}

void ORVStatementEntries::JoinPending()
{
    if (!mRecords.empty())
        WriteRecords(mRecords.size());
    // The load's records, read back a piece at a time, go after the data
    // stream's own in one pass at the load's end. The pieces pass through
    // the records' own buffer, empty once they are all written: its room
    // is in memory already, where a new buffer of that size would take a
    // fault and a zeroed page for each of its pages.
    const std::uint32_t length = mWritten;
    std::string& piece = mRecords;
    piece.resize(std::min<std::size_t>(length, std::max(piece.capacity(), kEntriesWritePiece)));
    try {
        mPending->SetMarker(0, kCPFromStart);
        mData.SetMarker(static_cast<int>(mBase), kCPFromStart);
        for (std::uint32_t at = 0; at < length;) {
            unsigned int count = static_cast<unsigned int>(std::min<std::size_t>(length - at, piece.size()));
            mPending->ReadData(piece.data(), &count);
            mData.WriteData(piece.data(), count);
            at += count;
        }
    } catch (...) {
        // No piece is left for a record.
        piece.clear();
        throw;
    }
    piece.clear();
}

void ORVStatementEntries::Finish()
{
    // Ended before the lines go: the module's lines are no load of ours.
    mKeptLoad.reset();
    WriteHeld();
    if (mPending && mWritten != 0)
        JoinPending();
    const std::uint32_t from = mBase;
    const std::uint32_t written = std::exchange(mWritten, 0);
    mBase += written;
    // What was held goes: a later Finish starts from an empty buffer.
    std::string().swap(mRecords);
    mRecords.assign(mOwedLineEnd, static_cast<char>(ORVInternetDataFormat::kRecordEnd));
    ORVInternetDataReading kept;
    if (written != 0)
        std::swap(kept, mKept);
    kept.complete = written != 0;
    mModule.DataAppended(from, written, std::move(kept));
    if (mHasRunning)
        mModule.SetSolde(mRunningToday ? CPGetDate() : mRunningDate, mRunning);
    // Read again: the balances recorded during the load must stay.
    ORVViewSettings& settings = ORVViewSettingsOf(mModule.GetCompteDocument());
    ORVCompteInternetPrefs prefs;
    settings.Get(&prefs);
    prefs.importDate = mNewest;
    settings.Set(prefs);
}

void ORVStatementEntries::Append(std::initializer_list<std::string_view> fields)
{
    ORVAppendInternetRecord(mRecords, fields);
    if (mWriteAsTheyCome && mRecords.size() >= kEntriesWritePiece)
        WriteHeld();
}

inline const ORVStatementEntries::Dated& ORVStatementEntries::RecentDateText(CPDate date)
{
    // The dates asked for last, each in the slot of its day (the days of
    // more than a year have slots apart), before the map.
    const Recent& recent = mRecentDates[date / kCPSecondsPerDay % std::size(mRecentDates)];
    if (recent.dated != nullptr && recent.date == date) [[likely]]
        return *recent.dated;
    return DateText(date);
}

void ORVStatementEntries::AppendLine(bool card, CPDate date, double amount, std::string_view label,
                                     std::string_view number)
{
    const std::int32_t id = static_cast<std::int32_t>(NextId());
    const Dated& dated = RecentDateText(date);
    // The record made at once: tag, date, label, amount, number and an
    // empty detail, separated by TAB and ended by CR. The fields are cut
    // (the date and the amount's texts are length-prefixed, the label and
    // the number cut by the callers), so the record fits.
    static_assert(4 + 256 + kORVInternetLabelMax + 256 + kORVInternetNumberMax + 6 <= 1024);
    char record[1024];
    char* out = record;
    const auto put = [&](std::string_view field) {
        // An empty view may hold no address at all: a copy of no bytes reads none.
        ORVCopyShort(out, field.data(), field.size());
        out += field.size();
        *out++ = static_cast<char>(ORVInternetDataFormat::kFieldSeparator);
    };
    put(card ? ORVInternetDataFormat::kCardTag : ORVInternetDataFormat::kLineTag);
    put(std::string_view(dated.text).substr(0, 255));
    put(label.substr(0, kORVInternetLabelMax));
    // The amount is written in place, its length where the TAB after the
    // label stands until it is put back.
    double read = 0;
    unsigned char* written = reinterpret_cast<unsigned char*>(out - 1);
    const bool reads = ORVWriteInternetAmount(amount, mDecimals, mDecimalChar, written, &read);
    out += written[0];
    written[0] = ORVInternetDataFormat::kFieldSeparator;
    *out++ = static_cast<char>(ORVInternetDataFormat::kFieldSeparator);
    put(number.substr(0, kORVInternetNumberMax));
    *out++ = static_cast<char>(ORVInternetDataFormat::kRecordEnd);
    mRecords.append(record, static_cast<std::size_t>(out - record));
    if (mWriteAsTheyCome && mRecords.size() >= kEntriesWritePiece)
        WriteHeld();
    // Held as a reading of the record will hold it: its date and amount as
    // written; a record that would not read is no line.
    if (dated.read && reads)
        ORVAddInternetLine(id, card, dated.date, read, label, number, "", mNow, mKept.lines);
}

const ORVStatementEntries::Dated& ORVStatementEntries::DateText(CPDate date)
{
    Recent& recent = mRecentDates[date / kCPSecondsPerDay % std::size(mRecentDates)];
    if (recent.dated != nullptr && recent.date == date)
        return *recent.dated;
    const auto [found, added] = mDateTexts.try_emplace(date);
    recent.date = date;
    recent.dated = &found->second;
    if (added) {
        unsigned char text[256];
        CPDateToStr(date, text);
        found->second.text = CPPascalBytes(text);
        found->second.read = ORVReadInternetDate(found->second.text, &found->second.date);
    }
    return found->second;
}

std::uint32_t ORVStatementEntries::NextId() const
{
    return mBase + mWritten + static_cast<std::uint32_t>(mRecords.size());
}

void ORVOfferStatementAccountNumber(ORVCompte& compte, const std::string& id)
{
    const std::string number = StoredAccountNumber(id);
    if (number.empty())
        return;
    unsigned char text[256];
    const std::string question = "Enregistrer le num\x8Ero de compte " + number +
                                 " dans les coordonn\x8E" "es bancaires de ce compte ? Les relev\x8Es des autres "
                                 "comptes y seront ensuite pass\x8Es sans question.";
    if (!CPYesOrNotDialog(CPSetPascalBytes(text, question)))
        return;
    ORVCompteBanqueInfos infos;
    compte.GetBanqueInfos(&infos);
    CPSetPascalBytes(infos.numeroCompte, number, sizeof infos.numeroCompte - 1);
    compte.SetBanqueInfos(infos);
}
