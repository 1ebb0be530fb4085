/*
 * Gathers opening lines and entries into compact items, sorts them, and prints them as journals by
 * month or as a general ledger by account. Items hold indexes into shared tables of accounts and
 * journals, and views of labels kept in text blocks, so a line is plain bytes and cheap to move.
 * CollectLines runs in a fixed order: gather, net the openings, rank the texts, sort. Each report
 * packs its order into integer keys for one shared radix sort, and CompareItems states the same
 * order in plain comparisons. Print methods draw only with a graphic environment but return the
 * same height without one.
 */
#include "app/business/bookkeeping/ORVUserJournaux.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The sort copies the lines: a copy is one of plain bytes.
static_assert(std::is_trivially_copyable_v<ORVJournauxItem>);

namespace {

// Entries 35 to 38 exist in both lists with different meanings; the list given to the constructor
// decides which one mTexts reads. Column titles come from a third list common to both reports.
constexpr short kEcrJournauxTexts = 647;
constexpr short kEcrGrandLivreTexts = 648;
constexpr short kEcrColumnTexts = 350;
constexpr short kEcrDebitColumn = 10, kEcrCreditColumn = 13, kEcrSoldeColumn = 48;
constexpr short kEcrANouveauText = 32;
constexpr short kEcrTotalGeneral = 31;
// The journals' texts.
constexpr short kEcrMonthHeader = 35, kEcrMonthFooter = 36, kEcrJournalHeader = 37, kEcrJournalFooter = 38;
// The ledger's texts.
constexpr short kEcrClasseHeader = 35, kEcrClasseFooter = 36, kEcrCompteHeader = 37, kEcrCompteFooter = 38;

std::string EcrituresText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// Writes the length byte and at most 255 characters, cutting what is beyond; `out` needs up to 256
// bytes.
void EcrituresPascal(std::string_view text, unsigned char* out)
{
    const std::size_t size = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(size);
    std::memcpy(out + 1, text.data(), size);
}

// The lines in the order `placeOf` gives: place i takes the line that was
// at placeOf(i). They are copied into `sorted` in that order, which then
// changes places with `items`: the lines to read are known ahead and
// fetched while the ones before are copied.
template <class PlaceOf>
void MoveEcrituresInto(std::vector<ORVJournauxItem>& items, std::vector<ORVJournauxItem>& sorted, PlaceOf placeOf)
{
    // How many lines ahead to fetch. The first and the last byte are both asked for, since a line
    // may straddle two cache lines.
    constexpr std::size_t kAhead = 16;
    const std::size_t count = items.size();
    sorted.clear();
    // Both arrays as large: the next gathering fills whichever it gets.
    sorted.reserve(std::max(count, items.capacity()));
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) {
            const char* line = reinterpret_cast<const char*>(&items[placeOf(i + kAhead)]);
            __builtin_prefetch(line);
            __builtin_prefetch(line + sizeof(ORVJournauxItem) - 1);
        }
        sorted.push_back(items[placeOf(i)]);
    }
    // The old array becomes the spare one, its capacity kept for the next sort.
    items.swap(sorted);
}

// The bits a value up to `most` needs.
int EcrituresBits(std::uint64_t most)
{
    // 5 needs 3 bits and 300 needs 9. Zero is answered apart because the builtin is undefined for
    // it; a field whose values are all alike thus takes no room in the key.
    return most == 0 ? 0 : 64 - __builtin_clzll(most);
}

// Fields packed into a key, the first given the highest: keys order as
// their fields in turn. A field has at most 32 bits. One word holds the
// fields of up to 64 bits, two of up to 128.
struct EcrituresWord {
    static constexpr int kWords = 1;
    std::uint64_t low = 0;

    // `value` must fit in `bits`, or it would spill into the fields before it. Adding 3 on 2 bits
    // and then 5 on 3 bits gives binary 11101, which is 29.
    void Add(std::uint64_t value, int bits)
    {
        if (bits != 0)
            low = low << bits | value;
    }
};
struct EcrituresKey {
    static constexpr int kWords = 2;
    std::uint64_t high = 0;
    std::uint64_t low = 0;

    // The top `bits` of the low word pass into the high one before the low word shifts. A field of
    // no bits has to return first, as a shift by 64 is undefined.
    void Add(std::uint64_t value, int bits)
    {
        if (bits == 0)
            return;
        high = high << bits | low >> (64 - bits);
        low = low << bits | value;
    }
};

// A line's key and its place among the lines as they came.
template <class Key>
struct EcrituresEntry {
    // The place has 32 bits, which limits a sort to the lines such a number can count.
    Key key;
    std::uint32_t place;
};

}  // namespace

// The sort's arrays, kept from one pagination to the next: the lines of a
// large book need arrays of tens of megabytes, which the system would map
// afresh, page by page, were they made anew each time.
struct ORVEcrituresReport::SortBuffers {
    std::vector<EcrituresEntry<EcrituresWord>> words[2];
    std::vector<EcrituresEntry<EcrituresKey>> keys[2];
    std::vector<ORVJournauxItem> sorted;
};

namespace {

// The lines in the order of the keys `makeKey` packs (the low `bits` of
// each counting), equal keys in the order the lines came: a sort by digits
// from the lowest, each pass keeping the order of the one before. The keys
// stand beside the lines, which move once, when their order is known.
// Digits of at most 11 bits keep a pass's places of writing (2,048 at
// most) few enough for the caches, whatever the number of lines, where
// wider ones scatter a large book's entries over more pages than the
// caches hold; every digit is counted in the one reading that makes the
// keys.
template <class Key, class MakeKey>
void SortEcrituresByKeys(std::vector<ORVJournauxItem>& items, std::vector<EcrituresEntry<Key>> (&entries)[2],
                         std::vector<ORVJournauxItem>& sorted, int bits, MakeKey makeKey)
{
    using Entry = EcrituresEntry<Key>;
    constexpr int kDigitBits = 11;
    constexpr std::size_t kDigits = std::size_t(1) << kDigitBits;
    // Each word gives at most 6 digits of 11 bits, so two full words give the 12 that this bound
    // allows.
    constexpr int kMostPasses = (128 + kDigitBits - 1) / kDigitBits;
    const std::size_t count = items.size();
    // Besides saving work, this makes sure that from[0] exists for the test of shared digits
    // below.
    if (count < 2)
        return;
    // Only grown: a pagination writes every entry it reads.
    for (std::vector<Entry>& array : entries)
        if (array.size() < count)
            array.resize(count);

    // The digits, each within one word, of one width within a word: the
    // low word's from its lowest bit, then the high word's.
    struct Digit {
        bool high;
        int shift;
        std::uint64_t mask;
    };
    Digit digits[kMostPasses];
    int passes = 0;
    // Splits a word's used bits into as few digits as possible, of nearly even width: 25 bits make
    // three digits, of 9, 9 and 7 bits, at shifts 0, 9 and 18. Even digits keep the tables of
    // starts small. A word without used bits adds no pass.
    const auto cut = [&](bool high, int wordBits) {
        const int n = (wordBits + kDigitBits - 1) / kDigitBits;
        if (n == 0)
            return;
        const int digitBits = (wordBits + n - 1) / n;
        for (int shift = 0; shift < wordBits; shift += digitBits)
            digits[passes++] = Digit{high, shift, (std::uint64_t(1) << std::min(digitBits, wordBits - shift)) - 1};
    };
    // The order of these two calls matters: a sort from the lowest digit must finish with the most
    // significant one, which the high word holds.
    cut(false, std::min(bits, 64));
    if constexpr (Key::kWords == 2)
        cut(true, std::max(bits - 64, 0));
    const auto digitOf = [](const Entry& entry, const Digit& digit) {
        std::uint64_t word = entry.key.low;
        if constexpr (Key::kWords == 2)
            word = digit.high ? entry.key.high : word;
        return std::size_t((word >> digit.shift) & digit.mask);
    };

    // One table of counts per pass. A digit's counts do not depend on the order of the entries, so
    // those of every pass can be taken before any entry moves.
    std::vector<std::uint32_t> counts(std::size_t(passes) * kDigits, 0);
    Entry* from = entries[0].data();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = from[i];
        entry.key = Key{};
        makeKey(entry.key, items[i]);
        entry.place = static_cast<std::uint32_t>(i);
        for (int p = 0; p < passes; ++p)
            ++counts[std::size_t(p) * kDigits + digitOf(entry, digits[p])];
    }
    Entry* to = entries[1].data();
    for (int p = 0; p < passes; ++p) {
        std::uint32_t* starts = &counts[std::size_t(p) * kDigits];
        // A digit every line shares moves none.
        if (starts[digitOf(from[0], digits[p])] == count)
            continue;
        // Turns counts into the first place of each digit's run: counts of 3, 0 and 2 become
        // starts of 0, 3 and 3.
        std::uint32_t sum = 0;
        for (std::size_t d = 0; d < kDigits; ++d) {
            const std::uint32_t n = starts[d];
            starts[d] = sum;
            sum += n;
        }
        // Entries are read from first to last and each start advances after a write, which keeps
        // entries of equal digit in their former order; the later passes rely on that.
        for (std::size_t i = 0; i < count; ++i)
            to[starts[digitOf(from[i], digits[p])]++] = from[i];
        std::swap(from, to);
    }
    // `from` is whichever array the last pass wrote. With no pass at all it holds the entries as
    // they came, and the lines keep their order.
    MoveEcrituresInto(items, sorted, [from](std::size_t i) { return from[i].place; });
}

template <class Buffers, class MakeKey>
void SortEcrituresByKey(std::vector<ORVJournauxItem>& items, Buffers& buffers, int bits, MakeKey makeKey)
{
    // Keys of one word make smaller entries to copy at each pass, so the second word is used only
    // when the fields do not fit in 64 bits.
    if (bits <= 64)
        SortEcrituresByKeys<EcrituresWord>(items, buffers.words, buffers.sorted, bits, makeKey);
    else
        SortEcrituresByKeys<EcrituresKey>(items, buffers.keys, buffers.sorted, bits, makeKey);
}

// Compares instead of subtracting, since a difference of unsigned values would wrap instead of
// turning negative.
template <class T>
std::int64_t EcrituresOrder(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Keys of a set of texts: their exact order, and one per run of texts
// equal ignoring case and diacritics, in the order of its first text.
struct EcrituresTextKeys {
    std::map<std::string, std::uint32_t> exact;
    std::map<std::string, std::uint32_t> folded;

    // Ranks start at 1, which leaves 0 for a text that was not ranked. The texts may repeat, as
    // several accounts can share a number under different labels, and repeats receive the same
    // ranks. For AC, VE and ve, `folded` holds 1 for AC and 2 for both others. It expects empty
    // maps, as it does not clear them.
    void Make(std::vector<std::string> texts)
    {
        std::vector<std::pair<std::string, std::string>> keyed;  // exact sort key, text
        for (const std::string& text : texts) {
            unsigned char pascal[256];
            EcrituresPascal(text, pascal);
            keyed.emplace_back(CPStrSortKey(pascal, CPStrStrength::Exact), text);
        }
        std::sort(keyed.begin(), keyed.end());
        std::map<std::string, std::uint32_t> groups;
        std::uint32_t rank = 0;
        std::string previous;
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            // Texts whose exact sort keys are equal share a rank.
            if (i == 0 || keyed[i].first != previous)
                ++rank;
            previous = keyed[i].first;
            exact[keyed[i].second] = rank;
            unsigned char pascal[256];
            EcrituresPascal(keyed[i].second, pascal);
            const std::string fold = CPStrSortKey(pascal, CPStrStrength::IgnoreCaseAndDiacritics);
            // emplace leaves a group already met untouched and returns it, so a group keeps the
            // number given at its first text.
            const auto group = groups.emplace(fold, std::uint32_t(groups.size() + 1)).first;
            folded[keyed[i].second] = group->second;
        }
    }
};

}  // namespace

// Shared lines ------------------------------------------------------------------------------------

ORVEcrituresReport::ORVEcrituresReport(ORVUserPreferences& group, const ORVExportComptableInfos* settings,
                                       CPPrintFormat& format, short texts, bool fileLabelAsLibelle)
    : ORVComptaReport(group, settings, format, texts),
      mSortBuffers(std::make_unique<SortBuffers>()),
      mFileLabelAsLibelle(fileLabelAsLibelle)
{
}

// Defined here because destroying the sort buffers needs their complete type, which only this
// source file has.
ORVEcrituresReport::~ORVEcrituresReport() = default;

unsigned char ORVEcrituresReport::GetClasse(const ORVJournauxItem& item) const
{
    const CPComptaCompte& compte = mComptes[item.compte];
    return compte.numero[0] == 0 ? 0 : compte.numero[1];
}

// Only the date is filled in, in a line shared by all calls: the next call overwrites it, and
// changes made through the reference do not reach the item.
ORVReportLine& ORVEcrituresReport::LineAt(std::size_t index)
{
    mLineDate = ORVReportLine{};
    mLineDate.date = mItems[index].date;
    return mLineDate;
}

// The text blocks stay allocated and are written again from the first one, so every label view of
// the former gathering ends here along with its item. mRecentComptes needs no clearing, because
// CompteIndex checks a remembered index before using it.
void ORVEcrituresReport::ClearAmounts()
{
    mItems.clear();
    mComptes.clear();
    mCompteKeys.clear();
    mJournaux.clear();
    mCompteIndexes.clear();
    mOpenings.clear();
    mTextBlock = 0;
    mTextUsed = 0;
    mHasLastDate = false;
}

// The index in mComptes of this exact number and label, added when new. One number under two
// labels has two indexes, which MakeKeys later gives equal ranks, so their lines still sort
// together.
std::uint32_t ORVEcrituresReport::CompteIndex(const CPComptaCompte& compte)
{
    const auto same = [&compte](const CPComptaCompte& kept) {
        return std::memcmp(kept.numero, compte.numero, std::size_t(compte.numero[0]) + 1) == 0 &&
               std::memcmp(kept.intitule, compte.intitule, std::size_t(compte.intitule[0]) + 1) == 0;
    };
    std::uint32_t hash = 2166136261u;
    for (unsigned char i = 0; i <= compte.numero[0] && i < sizeof compte.numero; ++i)
        hash = (hash ^ compte.numero[i]) * 16777619u;
    // A slot per hash remembers the last account found there. It may be stale or belong to another
    // number with the same slot, hence the check of its range and then of its content.
    std::uint32_t& recent = mRecentComptes[hash % std::size(mRecentComptes)];
    if (recent < mComptes.size() && same(mComptes[recent]))
        return recent;
    // By number, then among the few labels of a number: no label is copied
    // to look one up.
    std::vector<std::uint32_t>& sameNumber = mCompteIndexes[EcrituresText(compte.numero)];
    for (std::uint32_t index : sameNumber) {
        if (same(mComptes[index]))
            return recent = index;
    }
    // Noted before the account is added, when the size of mComptes is still the index that the
    // account will take.
    sameNumber.push_back(std::uint32_t(mComptes.size()));
    mComptes.push_back(compte);
    return recent = sameNumber.back();
}

// Codes count for their first 4 characters only, so two longer codes that start alike share one
// journal. The comparison is by bytes: codes differing in case are separate here, and only their
// folded keys join them.
std::uint32_t ORVEcrituresReport::JournalIndex(const unsigned char* code)
{
    // The codes are few: each is looked for among them.
    const std::size_t size = std::min<std::size_t>(code[0], 4);
    for (std::size_t j = 0; j < mJournaux.size(); ++j) {
        const unsigned char* kept = mJournaux[j].code;
        if (kept[0] == size && std::memcmp(kept + 1, code + 1, size) == 0)
            return std::uint32_t(j);
    }
    Journal journal;
    journal.code[0] = static_cast<unsigned char>(size);
    std::memcpy(journal.code + 1, code + 1, size);
    mJournaux.push_back(journal);
    return std::uint32_t(mJournaux.size() - 1);
}

// The date as one number whose order is that of the calendar: 7 March 2031 gives 20310307. The
// last date converted is remembered with its result.
std::int32_t ORVEcrituresReport::DayOf(CPDate date)
{
    // The lines of one operation, and of one day, come together.
    if (!mHasLastDate || date != mLastDate) {
        const unsigned short year = CPGetYear(date);
        mLastDay = std::int32_t(year) * 10000 + CPGetMonth(date) * 100 + CPGetDayOfMonth(date);
        mLastDate = date;
        mHasLastDate = true;
    }
    return mLastDay;
}

// Copies the text behind the texts already kept and returns a view of it. Blocks never move once
// made, even when the vector that owns them grows, so views stay valid until ClearAmounts lets the
// blocks be written again. `size` must not exceed a block.
std::string_view ORVEcrituresReport::KeepText(const unsigned char* text, std::size_t size)
{
    constexpr std::size_t kTextBlockSize = std::size_t(1) << 20;
    if (size == 0)
        return {};
    // A text is never split: with 1,048,500 bytes used, one of 100 would pass 1,048,576, so it
    // begins the next block and the end of this one stays empty.
    if (mTextBlock == mTextBlocks.size() || mTextUsed + size > kTextBlockSize) {
        // Moves on to a block left by an earlier gathering when there is one; a new block is made
        // only past the last.
        if (mTextBlock < mTextBlocks.size())
            ++mTextBlock;
        if (mTextBlock == mTextBlocks.size())
            mTextBlocks.push_back(std::unique_ptr<char[]>(new char[kTextBlockSize]));
        mTextUsed = 0;
    }
    char* kept = mTextBlocks[mTextBlock].get() + mTextUsed;
    std::memcpy(kept, text, size);
    mTextUsed += size;
    return std::string_view(kept, size);
}

// One opening line per account number: the first call makes it, and later ones add to its amounts,
// unrounded, and leave its label alone. The line is dated at the start of the period and belongs
// to the journal set for opening balances.
void ORVEcrituresReport::AddOpening(const CPComptaCompte& compte, double debit, double credit, Opening from)
{
    const auto found = mOpenings.find(EcrituresText(compte.numero));
    if (found != mOpenings.end()) {
        ORVJournauxItem& item = mItems[found->second];
        item.debit += debit;
        item.credit += credit;
        return;
    }
    ORVJournauxItem item;
    item.aNouveau = true;
    item.date = mInfos.exportFrom;
    item.day = DayOf(item.date);
    item.compte = CompteIndex(compte);
    unsigned char journal[5];
    CPComptaSetText(journal, mInfos.journalANBanque);
    item.journal = JournalIndex(journal);
    // Journals show the account's label from the opening-entries file; the ledger, whose account
    // header already prints that label, shows the general opening text instead.
    if (from == Opening::file && mFileLabelAsLibelle) {
        item.libelle = KeepText(compte.intitule + 1, compte.intitule[0]);
    } else {
        const CPString label(mTexts, kEcrANouveauText);
        unsigned char text[256];
        CPStrCopy(label, text);
        item.libelle = KeepText(text + 1, text[0]);
    }
    item.debit = debit;
    item.credit = credit;
    // Records the position before the line is added, when the size of mItems is still that
    // position.
    mOpenings.emplace(EcrituresText(compte.numero), mItems.size());
    mItems.push_back(item);
}

// One line per entry, never merged, with its amounts as they come. The reference stays valid
// through the calls below, since they add to the other tables and not to mItems.
void ORVEcrituresReport::AddEntry(const CPComptaEcriture& entry)
{
    ORVJournauxItem& item = mItems.emplace_back();
    item.mouvement = entry.mouvement;
    item.date = entry.date;
    item.day = DayOf(entry.date);
    item.journal = JournalIndex(entry.journal);
    item.compte = CompteIndex(entry.compte);
    item.libelle = KeepText(entry.libelle + 1, entry.libelle[0]);
    item.debit = entry.debit;
    item.credit = entry.credit;
    std::memcpy(item.noPiece, entry.noPiece, sizeof item.noPiece);
}

// Brings each opening line to one side and drops those that cancel: a debit of 120 and a credit of
// 50 leave a debit of 70. Ordinary lines stay even at zero. The lines are closed up in place,
// `kept` never passing `i`, so no line is overwritten before it is read.
void ORVEcrituresReport::NetOpenings()
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        ORVJournauxItem& item = mItems[i];
        if (item.aNouveau) {
            const double net = item.debit - item.credit;
            if (IsZero(net))
                continue;
            if (net > 0) {
                item.debit = Round(net);
                item.credit = 0;
            } else {
                item.credit = Round(-net);
                item.debit = 0;
            }
        }
        if (kept != i)
            mItems[kept] = item;
        ++kept;
    }
    mItems.resize(kept);
    // Dropped lines have shifted those after them, so the positions in the map no longer hold.
    mOpenings.clear();
}

// Turns texts into small integers that the sort can pack. It has to follow NetOpenings, since a
// journal may lose its last line there. Accounts are all ranked, including those without a line
// left.
void ORVEcrituresReport::MakeKeys()
{
    // Only the journals the kept lines use are ranked.
    std::vector<bool> used(mJournaux.size());
    for (const ORVJournauxItem& item : mItems)
        used[item.journal] = true;
    std::vector<std::string> journals;
    for (std::size_t j = 0; j < mJournaux.size(); ++j)
        if (used[j])
            journals.push_back(EcrituresText(mJournaux[j].code));
    std::vector<std::string> numbers;
    for (const CPComptaCompte& compte : mComptes)
        numbers.push_back(EcrituresText(compte.numero));
    EcrituresTextKeys journalKeys;
    journalKeys.Make(journals);
    EcrituresTextKeys numberKeys;
    numberKeys.Make(numbers);
    // A journal without lines gets 0, below every rank; no line reads it, and it cannot raise the
    // highest rank from which the key's width is taken.
    for (std::size_t j = 0; j < mJournaux.size(); ++j)
        mJournaux[j].key = used[j] ? journalKeys.folded[EcrituresText(mJournaux[j].code)] : 0;
    mCompteKeys.resize(mComptes.size());
    for (std::size_t c = 0; c < mComptes.size(); ++c)
        mCompteKeys[c] = CompteKeys{numberKeys.exact[numbers[c]], numberKeys.folded[numbers[c]]};
}

// Each step needs the one before it: netting needs the complete sums, ranking the lines that
// remain, and sorting the ranks.
void ORVEcrituresReport::CollectLines()
{
    Gather();
    NetOpenings();
    MakeKeys();
    SortItems();
}

// The debit travels in `ht` and the credit in `tva`; the footers of both reports read their totals
// from those same two fields.
ORVReportTotals ORVEcrituresReport::LineTotals(std::size_t index)
{
    return ORVReportTotals{mItems[index].debit, mItems[index].credit, 0, 0};
}

// With `always`, a zero is printed too; without it, the place stays blank. Callers make sure that
// `d.env` is set.
void ORVEcrituresReport::DrawAmount(const Drawing& d, short h, long v, double amount, bool always)
{
    if (always || !IsZero(amount))
        d.env->DrawRightString(h, short(v), AmountText(amount));
}

// Journals ----------------------------------------------------------------------------------------

ORVUserJournaux::ORVUserJournaux(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVEcrituresReport(group, nullptr, format, kEcrJournauxTexts, true)
{
}

// The final `true` makes opening lines from the file keep their account's label as their text.
ORVUserJournaux::ORVUserJournaux(ORVUserPreferences& group, const ORVExportComptableInfos& settings,
                                 CPPrintFormat& format)
    : ORVEcrituresReport(group, &settings, format, kEcrJournauxTexts, true)
{
}

// Within a month, opening lines come first, by account alone. The others follow by journal, day,
// operation and account. Journals compare by folded key, so codes equal but for case or diacritics
// form one run; accounts compare by exact rank. A change here has to be made in SortItems as well.
std::int64_t ORVUserJournaux::CompareItems(const ORVJournauxItem& a, const ORVJournauxItem& b) const
{
    if (a.Month() != b.Month())
        return EcrituresOrder(a.Month(), b.Month());
    const std::uint32_t compteA = mCompteKeys[a.compte].exact, compteB = mCompteKeys[b.compte].exact;
    if (a.aNouveau && b.aNouveau)
        return EcrituresOrder(compteA, compteB);
    if (a.aNouveau != b.aNouveau)
        return a.aNouveau ? -1 : 1;
    const std::uint32_t journalA = mJournaux[a.journal].key, journalB = mJournaux[b.journal].key;
    if (journalA != journalB)
        return EcrituresOrder(journalA, journalB);
    if (a.day != b.day)
        return EcrituresOrder(a.day, b.day);
    if (a.mouvement != b.mouvement)
        return EcrituresOrder(a.mouvement, b.mouvement);
    return EcrituresOrder(compteA, compteB);
}

void ORVUserJournaux::SortItems()
{
    // The order of CompareItems: an opening line by its account alone,
    // before the month's other lines. Each field is counted from the lowest
    // of its range; dates end in 2040, so that the key needs at most 14 bits
    // of months, 5 of days and 32 for each other field but the flag.
    if (mItems.empty())
        return;
    std::uint32_t compteMost = 0, journalMost = 0;
    for (const CompteKeys& keys : mCompteKeys)
        compteMost = std::max(compteMost, keys.exact);
    for (const Journal& journal : mJournaux)
        journalMost = std::max(journalMost, journal.key);
    std::int32_t monthLeast = INT32_MAX, monthMost = 0;
    std::uint32_t mouvementLeast = UINT32_MAX, mouvementMost = 0;
    for (const ORVJournauxItem& item : mItems) {
        monthLeast = std::min(monthLeast, item.Month());
        monthMost = std::max(monthMost, item.Month());
        if (!item.aNouveau) {
            mouvementLeast = std::min(mouvementLeast, item.mouvement);
            mouvementMost = std::max(mouvementMost, item.mouvement);
        }
    }
    // Without ordinary lines the bounds still hold their starting values, and their difference
    // would give a false width; zeros make the field take no bits.
    if (mouvementLeast > mouvementMost)
        mouvementLeast = mouvementMost = 0;
    const int monthBits = EcrituresBits(std::uint64_t(monthMost - monthLeast));
    // One field serves two uses, the account of an opening line and the journal of any other, so
    // it takes the wider of the two. The flag before it keeps the two kinds from being compared by
    // it.
    const int firstBits = EcrituresBits(std::max(compteMost, journalMost));
    const int dayBits = EcrituresBits(31);
    const int mouvementBits = EcrituresBits(mouvementMost - mouvementLeast);
    const int compteBits = EcrituresBits(compteMost);
    // With a spread of 11 between months, operations from 1000 to 1300 and ranks up to 40, the key
    // takes 4 + 1 + 6 + 5 + 9 + 6 = 31 bits and fits in one word.
    const int bits = monthBits + 1 + firstBits + dayBits + mouvementBits + compteBits;
    SortEcrituresByKey(mItems, *mSortBuffers, bits, [&](auto& key, const ORVJournauxItem& item) {
        const std::uint32_t compte = mCompteKeys[item.compte].exact;
        key.Add(std::uint64_t(item.Month() - monthLeast), monthBits);
        key.Add(item.aNouveau ? 0 : 1, 1);
        key.Add(item.aNouveau ? compte : mJournaux[item.journal].key, firstBits);
        // The month is already in the key, so only the day of the month is left to add, at most
        // 31. Opening lines put zeros in this field and the next two, so only their account
        // separates them.
        key.Add(item.aNouveau ? 0 : std::uint64_t(item.day % 100), dayBits);
        key.Add(item.aNouveau ? 0 : item.mouvement - mouvementLeast, mouvementBits);
        key.Add(item.aNouveau ? 0 : compte, compteBits);
    });
}

// The month name goes in place 1 and the year in place 2, both from the date of the given line;
// any line of the month gives the same text.
CPString ORVUserJournaux::MonthText(short entry, std::size_t line) const
{
    CPString text(mTexts, entry);
    unsigned char value[256];
    CPStrInsertVar(text, 1, CPGetMonthName(CPGetMonth(mItems[line].date), value));
    CPStrInsertVar(text, 2, MacNumToStr(CPGetYear(mItems[line].date), value, 0, false));
    return text;
}

long ORVUserJournaux::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), MonthText(kEcrMonthHeader, line));
    }
    return y + 21;
}

long ORVUserJournaux::PrintMemberHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrJournalHeader);
        CPStrInsertVar(title, 1, GetJournal(mItems[line]));
        d.env->DrawLeftString(short(r.left + 5), short(y + 12), title);
        d.env->DrawRightString(short(r.right - 75), short(y + 12), CPString(kEcrColumnTexts, kEcrDebitColumn));
        d.env->DrawRightString(short(r.right - 10), short(y + 12), CPString(kEcrColumnTexts, kEcrCreditColumn));
    }
    return y + 15;
}

// Without a graphic environment only the height is returned, before any text is prepared. The
// label is copied out of its kept text first, as TruncString shortens its argument.
long ORVUserJournaux::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (!d.env)
        return y + 11;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    const ORVJournauxItem& item = mItems[index];
    SetStyle(d, 0, false);
    const short v = short(y + 10);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 10), v, CPDateToStr(item.date, text));
    env.DrawLeftString(short(r.left + 60), v, GetCompte(item).numero);
    env.DrawLeftString(short(r.left + 115), v, item.noPiece);
    EcrituresPascal(item.libelle, text);
    env.TruncString(text, short(r.right - r.left - 230), false, true);
    env.DrawLeftString(short(r.left + 165), v, text);
    DrawAmount(d, short(r.right - 75), v, item.debit, false);
    DrawAmount(d, short(r.right - 10), v, item.credit, false);
    return y + 11;
}

// Totals print even at zero, unlike the amounts of single lines, so both columns are filled in
// every footer.
long ORVUserJournaux::PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrJournalFooter);
        CPStrInsertVar(title, 1, GetJournal(mItems[line]));
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), title);
        DrawAmount(d, short(r.right - 75), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 10), y + 11, totals.tva, true);
    }
    return y + 15;
}

// The advance of 21 is the frame of 16 and a gap of 5, as in the month's header.
long ORVUserJournaux::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), MonthText(kEcrMonthFooter, line));
        DrawAmount(d, short(r.right - 75), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 10), y + 11, totals.tva, true);
    }
    return y + 21;
}

long ORVUserJournaux::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), CPString(mTexts, kEcrTotalGeneral));
        DrawAmount(d, short(r.right - 75), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 10), y + 11, totals.tva, true);
    }
    return y + 21;
}

// General ledger ----------------------------------------------------------------------------------

ORVUserGrandLivre::ORVUserGrandLivre(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVEcrituresReport(group, nullptr, format, kEcrGrandLivreTexts, false)
{
}

// The final `false` gives every opening line the general opening text, wherever its amounts come
// from.
ORVUserGrandLivre::ORVUserGrandLivre(ORVUserPreferences& group, const ORVExportComptableInfos& settings,
                                     CPPrintFormat& format)
    : ORVEcrituresReport(group, &settings, format, kEcrGrandLivreTexts, false)
{
}

// Accounts compare by group, so numbers equal but for case or diacritics mix their lines by date
// as one account. Opening lines come first in their account and count as equal to one another,
// which leaves them in the order they came. Lines of the same day and operation do so too.
std::int64_t ORVUserGrandLivre::CompareItems(const ORVGrandLivreItem& a, const ORVGrandLivreItem& b) const
{
    const std::uint32_t compteA = mCompteKeys[a.compte].group, compteB = mCompteKeys[b.compte].group;
    if (compteA != compteB)
        return EcrituresOrder(compteA, compteB);
    if (a.aNouveau || b.aNouveau)
        return a.aNouveau == b.aNouveau ? 0 : (a.aNouveau ? -1 : 1);
    if (a.day != b.day)
        return EcrituresOrder(a.day, b.day);
    return EcrituresOrder(a.mouvement, b.mouvement);
}

// Sorts, then computes the running balances, which depend on the final order and so cannot be
// filled in earlier.
void ORVUserGrandLivre::SortItems()
{
    // The order of CompareItems: the opening lines of an account first.
    // Each field is counted from the lowest of its range: at most 32 bits
    // each, and 21 for the days up to 2040.
    std::uint32_t compteMost = 0;
    for (const CompteKeys& keys : mCompteKeys)
        compteMost = std::max(compteMost, keys.group);
    std::int32_t dayLeast = INT32_MAX, dayMost = 0;
    std::uint32_t mouvementLeast = UINT32_MAX, mouvementMost = 0;
    for (const ORVGrandLivreItem& item : mItems) {
        if (!item.aNouveau) {
            dayLeast = std::min(dayLeast, item.day);
            dayMost = std::max(dayMost, item.day);
            mouvementLeast = std::min(mouvementLeast, item.mouvement);
            mouvementMost = std::max(mouvementMost, item.mouvement);
        }
    }
    // Only opening lines, or none: the starting bounds are replaced by zeros, so that days and
    // operations take no bits.
    if (dayLeast > dayMost) {
        dayLeast = dayMost = 0;
        mouvementLeast = mouvementMost = 0;
    }
    const int compteBits = EcrituresBits(compteMost);
    // Days are numbers such as 20310131 and 20310201, whose difference is 70 and not 1; this costs
    // a few bits but leaves the order right. From 20310101 to 20311231 the spread is 1130, which
    // takes 11 bits.
    const int dayBits = EcrituresBits(std::uint64_t(dayMost - dayLeast));
    const int mouvementBits = EcrituresBits(mouvementMost - mouvementLeast);
    const int bits = compteBits + 1 + dayBits + mouvementBits;
    SortEcrituresByKey(mItems, *mSortBuffers, bits, [&](auto& key, const ORVGrandLivreItem& item) {
        key.Add(mCompteKeys[item.compte].group, compteBits);
        key.Add(item.aNouveau ? 0 : 1, 1);
        key.Add(item.aNouveau ? 0 : std::uint64_t(item.day - dayLeast), dayBits);
        key.Add(item.aNouveau ? 0 : item.mouvement - mouvementLeast, mouvementBits);
    });
    // The running balance, summed and rounded as the account's totals are.
    const unsigned short decimals = static_cast<unsigned short>(ORVUserDocumentOf(*mGroup).GetDecimals());
    double debit = 0;
    double credit = 0;
    // A debit of 100, a credit of 30 and a debit of 20 on one account give balances of 100, 70 and
    // 90. A credit balance is negative.
    for (std::size_t i = 0; i < mItems.size(); ++i) {
        ORVGrandLivreItem& item = mItems[i];
        // Both tests are needed to start again from zero, as a change of account or of class ends
        // the sums.
        if (i == 0 || !SameMember(i - 1, i) || !SameGroup(i - 1, i))
            debit = credit = 0;
        if (item.debit != 0)
            debit = CPArrondi(debit + item.debit, decimals, false);
        if (item.credit != 0)
            credit = CPArrondi(credit + item.credit, decimals, false);
        item.solde = CPArrondi(debit - credit, decimals, false);
    }
}

// The class is passed as a text of one character, its length first.
CPString ORVUserGrandLivre::ClasseText(short entry, std::size_t line) const
{
    CPString text(mTexts, entry);
    const unsigned char classe[2] = {1, GetClasse(mItems[line])};
    CPStrInsertVar(text, 1, classe);
    return text;
}

long ORVUserGrandLivre::PrintGroupHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), ClasseText(kEcrClasseHeader, line));
    }
    return y + 21;
}

// The label printed beside the number is that of the account's first line, which stands for all
// the lines grouped under it.
long ORVUserGrandLivre::PrintMemberHeader(const Drawing& d, long y, std::size_t line)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrCompteHeader);
        CPStrInsertVar(title, 1, GetCompte(mItems[line]).numero);
        CPStrInsertVar(title, 2, GetCompte(mItems[line]).intitule);
        d.env->DrawLeftString(short(r.left + 5), short(y + 12), title);
        d.env->DrawRightString(short(r.right - 145), short(y + 12), CPString(kEcrColumnTexts, kEcrDebitColumn));
        d.env->DrawRightString(short(r.right - 75), short(y + 12), CPString(kEcrColumnTexts, kEcrCreditColumn));
        d.env->DrawRightString(short(r.right - 10), short(y + 12), CPString(kEcrColumnTexts, kEcrSoldeColumn));
    }
    return y + 15;
}

// Blank debits and credits leave a line easy to read, but its running balance is printed even at
// zero, where it shows that the account is settled.
long ORVUserGrandLivre::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (!d.env)
        return y + 11;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    const ORVGrandLivreItem& item = mItems[index];
    SetStyle(d, 0, false);
    const short v = short(y + 10);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 10), v, CPDateToStr(item.date, text));
    env.DrawLeftString(short(r.left + 60), v, GetJournal(item));
    env.DrawLeftString(short(r.left + 115), v, item.noPiece);
    EcrituresPascal(item.libelle, text);
    env.TruncString(text, short(r.right - r.left - 300), false, true);
    env.DrawLeftString(short(r.left + 165), v, text);
    DrawAmount(d, short(r.right - 145), v, item.debit, false);
    DrawAmount(d, short(r.right - 75), v, item.credit, false);
    DrawAmount(d, short(r.right - 10), v, item.solde, true);
    return y + 11;
}

// Debit and credit stay blank at zero here, unlike in the class and grand totals; the balance is
// always printed. It is the rounded difference of the totals: 120 and 50 give 70.
long ORVUserGrandLivre::PrintMemberFooter(const Drawing& d, long y, std::size_t line,
                                          const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        SetStyle(d, 0, true);
        CPString title(mTexts, kEcrCompteFooter);
        CPStrInsertVar(title, 1, GetCompte(mItems[line]).numero);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), title);
        DrawAmount(d, short(r.right - 145), y + 11, totals.ht, false);
        DrawAmount(d, short(r.right - 75), y + 11, totals.tva, false);
        DrawAmount(d, short(r.right - 10), y + 11, Round(totals.ht - totals.tva), true);
    }
    return y + 15;
}

// The balance is worked out from the class's own totals and not from the lines' `solde`, which
// starts again at each account.
long ORVUserGrandLivre::PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), ClasseText(kEcrClasseFooter, line));
        DrawAmount(d, short(r.right - 145), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 75), y + 11, totals.tva, true);
        DrawAmount(d, short(r.right - 10), y + 11, Round(totals.ht - totals.tva), true);
    }
    return y + 21;
}

// The balance of the whole ledger is the total debit less the total credit, so it is zero when the
// entries listed balance.
long ORVUserGrandLivre::PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals)
{
    if (d.env) {
        const Rect& r = d.r;
        d.env->FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
        SetStyle(d, 1, true);
        d.env->DrawLeftString(short(r.left + 5), short(y + 11), CPString(mTexts, kEcrTotalGeneral));
        DrawAmount(d, short(r.right - 145), y + 11, totals.ht, true);
        DrawAmount(d, short(r.right - 75), y + 11, totals.tva, true);
        DrawAmount(d, short(r.right - 10), y + 11, Round(totals.ht - totals.tva), true);
    }
    return y + 21;
}
