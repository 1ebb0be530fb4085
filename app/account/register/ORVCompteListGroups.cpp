// The register's groups of lines along its first sort key, their titles
// and totals, and the copy of its lines kept while its display is left.

#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/register/ORVCompteLineChecker.h"
#include "app/account/register/ORVCompteList.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The live operations kept lines leave out that come back with them: every
// one without a line when the lines were complete, else those added while
// they waited.
std::vector<std::pair<OpRefnum, Operation>> UnlistedOperations(ORVCompteStore& compte,
                                                               const std::unordered_set<OpRefnum>& listed,
                                                               const ORVUnlistedOperations& news)
{
    // With `news.complete` the whole store is walked and an id not in `listed` comes back;
    // otherwise the walk is limited to the ids in `news.added`.
    std::vector<std::pair<OpRefnum, Operation>> found;
    Operation op;
    if (news.complete) {
        // `id` carries the position of the walk: GetNextOperation receives the one the previous
        // call left, so the body must not change it.
        unsigned int id = 0;
        for (bool more = compte.GetFirstOperation(&op, &id); more; more = compte.GetNextOperation(&op, &id))
            if (!listed.count(id))
                found.emplace_back(id, op);
        return found;
    }
    // `news.added` may name an operation twice; `seen` lets it through once, so it is neither
    // listed nor counted twice. An id that can't be read, or whose record is marked deleted, is
    // passed over.
    std::unordered_set<OpRefnum> seen;
    for (const std::uint32_t id : news.added)
        if (!listed.count(id) && seen.insert(id).second && compte.GetOperation(id, &op) && !op.header.deleted)
            found.emplace_back(id, op);
    return found;
}

enum class Grouping {
    kNone,    // no titles at all
    kSingle,  // one group under the first operation
    // A title stands wherever two neighbouring operations differ on the key, so the lines must
    // already be sorted by it.
    kByKey,
};

// Keys such as amounts and notes get no titles, and a key named in neither list falls to one title
// over all the lines. A key added to the kByKey list also needs a case in StartsGroup and
// GetGroupTitle, or a place in IsDateKey and GroupDate.
Grouping GroupingOf(Classement key)
{
    switch (key) {
        case kClassementDate:
        case kClassementDatePointe:
        case kClassementNoCheque:
        case kClassementCategorie:
        case kClassementMode:
        case kClassementMois:
        case kClassementStatus:
        case kClassementReleve:
        case kClassementTva:
        case kClassementVirement:
        case kClassementMontantDevise:
        case kClassementCreation:
        case kClassementModification:
        case kClassementTiers:
        case kClassementAffaire:
        case kClassementAffectation:
        case kClassementTitre: return Grouping::kByKey;
        case kClassementLibelle:
        case kClassementMontant:
        case kClassementMontantTva:
        case kClassementMontantHT:
        case kClassementQuantity:
        case kClassementNote:
        case kClassementPieceJointe:
        case kClassementNoPiece:
        case kClassementPourcentageTva: return Grouping::kNone;
        default: return Grouping::kSingle;
    }
}

// These keys group by spans relative to today, through DateGroupKey. kClassementMois is not one of
// them: it compares the operation's own month and year in StartsGroup.
bool IsDateKey(Classement key)
{
    return key == kClassementDate || key == kClassementDatePointe || key == kClassementCreation ||
           key == kClassementModification;
}

// The default stands for the modification date, so a key has to pass IsDateKey before it comes
// here.
CPDate GroupDate(Classement key, const Operation& op)
{
    switch (key) {
        case kClassementDate: return op.date;
        case kClassementDatePointe: return op.GetDatePointe();
        case kClassementCreation: return op.header.creation;
        default: return op.header.modification;
    }
}

// An operation's date group, made once: the group and, for the earlier and
// later years, the year.
struct DateGroupKey {
    ORVListGroupDateValue group = kDateGroupNone;
    // Stays 0 outside the earlier and later years, so that equality then rests on the group alone.
    unsigned short year = 0;

    // `today` is passed in rather than read here, so that a whole pass over the lines compares
    // against one day even when it runs past midnight.
    DateGroupKey(CPDate date, CPDate today) : group(GetDateGroup(date, today))
    {
        if (group == kDateGroupEarlierYear || group == kDateGroupLaterYear)
            year = CPGetYear(date);
    }
    // Compares group and year: two dates of different earlier years share the group value but
    // still get a title each.
    bool operator==(const DateGroupKey&) const = default;
};

// The first `n` characters of a text.
void Prefix(const unsigned char* text, unsigned char n, unsigned char* out)
{
    // Texts carry their length in byte 0 and their characters from byte 1, so `out` needs n + 1
    // bytes. A shorter text is copied whole.
    const unsigned char length = text[0] < n ? text[0] : n;
    out[0] = length;
    for (unsigned char i = 1; i <= length; ++i)
        out[i] = text[i];
}

bool SameText(const unsigned char* a, const unsigned char* b)
{
    return CPStrEqual(a, b, false);
}

// Whether `op` opens a group of its own after `previous` (the key's
// grouping is by key, the dates' groups already compared).
bool StartsGroup(Classement key, const Operation& previous, const Operation& op)
{
    // Compares neighbours on the first sort key alone. Date keys and single-group keys reach the
    // default and answer false, so a date key must be handled before this call, as SameGroup and
    // InsertGroups do.
    switch (key) {
        // Numbers that share their first three characters share a group: "1234567" and "1239000"
        // both give "123", while "1240000" opens the next one.
        case kClassementNoCheque: {
            unsigned char a[8], b[8];
            Prefix(previous.noCheque, 3, a);
            Prefix(op.noCheque, 3, b);
            return !SameText(a, b);
        }
        case kClassementCategorie: return previous.categorie != op.categorie;
        case kClassementMode: return previous.mode != op.mode;
        case kClassementMois:
            // The month alone would join January of one year with January of the next, so the year
            // worked out from month and date is compared too.
            return previous.mois != op.mois ||
                   MonthDateToYear(previous.mois, previous.date) != MonthDateToYear(op.mois, op.date);
        case kClassementStatus: return previous.status != op.status;
        case kClassementReleve: return !SameText(previous.releve, op.releve);
        case kClassementTva: return previous.tva != op.tva;
        case kClassementVirement: return previous.virementId != op.virementId;
        case kClassementMontantDevise: return previous.deviseOrigine != op.deviseOrigine;
        case kClassementTiers: return previous.tiers != op.tiers;
        case kClassementAffaire: return previous.affaire != op.affaire;
        case kClassementAffectation: return previous.affectation != op.affectation;
        case kClassementTitre: return previous.titre != op.titre;
        default: return false;
    }
}

// Whether two operations fall in one group of the key (`today` for the
// relative date groups).
bool SameGroup(Classement key, const Operation& a, const Operation& b, CPDate today)
{
    // MoveOperationLine and TitleBefore judge groups through this test, InsertGroups through the
    // same parts of it; the two must keep agreeing, or a moved line would land under a title that
    // a rebuild would not give it.
    if (IsDateKey(key))
        return DateGroupKey(GroupDate(key, a), today) == DateGroupKey(GroupDate(key, b), today);
    // Keys with a single group, or with none, put any two operations together.
    return GroupingOf(key) != Grouping::kByKey || !StartsGroup(key, a, b);
}

// A group's expenses and receipts as its title shows them.
void AddToGroup(ExtMontant& totals, double amount, double sign)
{
    // Expenses are kept as a positive sum: an amount of -50 with sign 1 raises `depense` by 50,
    // and with sign -1 takes the 50 back. An amount of zero changes neither side.
    if (amount > 0)
        totals.recette += sign * amount;
    else if (amount < 0)
        totals.depense -= sign * amount;
}

// Mac Roman.
const char* const kDateGroupTitles[] = {
    "Sans date",
    "Ann\x8E"
    "e ^1",
    "Ann\x8E"
    "e pr\x8E"
    "c\x8E"
    "dente",
    "Cette ann\x8E"
    "e",
    "Ces derniers mois",
    "Le dernier mois",
    "Ces derniers jours",
    "Hier",
    "Aujourd'hui",
    "Demain",
    "Les prochains jours",
    "Le prochain mois",
    "Les prochains mois",
    "L'an prochain",
    "Ann\x8E"
    "e ^1",
};

// List numbers and the indexes within them that GetGroupTitle passes to CPStrGet.
constexpr short kStatusNames = 350;
constexpr short kStatusPrevu = 22, kStatusEngage = 25, kStatusPointe = 28;
constexpr short kReleveNames = 399;
constexpr short kReleveName = 10;

// Cuts at 255 characters, the most the length byte can tell; `text` must be a buffer of 256 bytes.
// With 250 characters in `text` and 10 in `more`, 5 are copied.
void Append(unsigned char* text, const unsigned char* more)
{
    const int room = 255 - text[0];
    const int n = more[0] < room ? more[0] : room;
    for (int i = 1; i <= n; ++i)
        text[text[0] + i] = more[i];
    // The length changes after the loop, because the loop uses the old one as its offset.
    text[0] = static_cast<unsigned char>(text[0] + n);
}

void AppendChar(unsigned char* text, unsigned char c)
{
    // A character that no longer fits is dropped.
    if (text[0] < 255)
        text[++text[0]] = c;
}

// The name of a record, or the set's name for none.
void RecordName(CPResourceSet& set, short id, unsigned char* text)
{
    // Id 0 means no record. An id whose record the set does not have gets the same undefined name,
    // so a title does not depend on the record still being there.
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, text);
    else
        set.GetUndefinedName(text);
}

}  // namespace

// Writes the title into the caller's buffer and returns that same buffer; a value beyond the table
// gives an empty text.
unsigned char* ORVCompteList::GetDateGroupTitle(ORVListGroupDateValue value, CPDate date, unsigned char* text)
{
    text[0] = 0;
    if (value >= std::size(kDateGroupTitles))
        return text;
    // The value is the index, so the table has to keep the order of ORVListGroupDateValue. Its
    // literals break after \x8E because a following "e" or "c" would be read as a further
    // hexadecimal digit.
    const char* title = kDateGroupTitles[value];
    for (const char* c = title; *c; ++c)
        AppendChar(text, static_cast<unsigned char>(*c));
    // These are the two titles that hold ^1; the year takes its place, so a date in 2019 ends the
    // title with 2019.
    if (value == kDateGroupEarlierYear || value == kDateGroupLaterYear) {
        // A zero length byte makes an empty text for AppendChar to build on.
        unsigned char year[32] = {0};
        const std::string digits = std::to_string(CPGetYear(date));
        for (const char c : digits)
            AppendChar(year, static_cast<unsigned char>(c));
        CPStrInsertVar(text, 1, year);
    }
    return text;
}

// A title line holds no text, just the id of an operation of its group, and the words are made
// from that operation's record at each call. The text is empty when the item is no title or the
// operation can't be read.
unsigned char* ORVCompteList::GetGroupTitle(const ListDataItem& item, unsigned char* text)
{
    text[0] = 0;
    ORVCompteStore& store = ORVCompteStoreOf(*mCompte);
    Operation op;
    if (item.type != kListGroup || !store.GetOperation(item.data.op.op, &op))
        return text;
    const Classement key = mPrefs.classement1;
    if (IsDateKey(key)) {
        const CPDate date = GroupDate(key, op);
        return GetDateGroupTitle(GetDateGroup(date), date, text);
    }
    switch (key) {
        // Shows the whole number of the operation that names the group, although the group itself
        // is cut by the first three characters.
        case kClassementNoCheque: CPStrCopy(op.noCheque, text); break;
        case kClassementCategorie: RecordName(store.GetCategories(), op.categorie, text); break;
        case kClassementMode: RecordName(store.GetModes(), op.mode, text); break;
        case kClassementMois: {
            CPGetMonthName(op.mois, text);
            AppendChar(text, ' ');
            // The year comes from the same function StartsGroup compares, so two groups of the
            // same month can be told apart by their titles.
            for (const char c : std::to_string(MonthDateToYear(op.mois, op.date)))
                AppendChar(text, static_cast<unsigned char>(c));
            break;
        }
        case kClassementStatus: {
            // A status that is neither kOpPrevue nor kOpEngagee takes the name of kStatusPointe.
            const short index = op.status == kOpPrevue    ? kStatusPrevu
                                : op.status == kOpEngagee ? kStatusEngage
                                                          : kStatusPointe;
            CPStrGet(kStatusNames, index, text);
            break;
        }
        case kClassementReleve:
            CPStrGet(kReleveNames, kReleveName, text);
            AppendChar(text, ' ');
            Append(text, op.releve);
            break;
        case kClassementTva: RecordName(store.GetTVAs(), op.tva, text); break;
        case kClassementVirement: RecordName(store.GetTargets(), op.virementId, text); break;
        case kClassementMontantDevise: {
            const std::uint32_t code = op.deviseOrigine;
            // The code packs four characters, the first in the high byte: 0x41424320 gives "A",
            // "B", "C" and a space. The cast keeps the low 8 bits of each shift.
            for (int shift = 24; shift >= 0; shift -= 8)
                AppendChar(text, static_cast<unsigned char>(code >> shift));
            break;
        }
        case kClassementTiers: RecordName(store.GetTiers(), op.tiers, text); break;
        case kClassementAffaire: RecordName(store.GetAffaires(), op.affaire, text); break;
        case kClassementAffectation: RecordName(store.GetAffectations(), op.affectation, text); break;
        case kClassementTitre: RecordName(store.GetTitres(), op.titre, text); break;
        default: break;
    }
    return text;
}

// Keeps the selected items themselves, not their rows, because the rebuild that follows changes
// the row numbers. Callers hand the result to SetUserSelection once the new lines are in place.
void ORVCompteList::KeepSelection(CPArray_T<ListDataItem>& selected)
{
    selected.Clear();
    std::vector<long> rows;
    SelectedRows(rows);
    for (const long row : rows) {
        ListDataItem item;
        // SelectedRows counts from 0 and the lines from 1, hence the added one.
        if (GetListItem(static_cast<unsigned int>(row + 1), &item))
            selected.AddItem(item);
    }
}

// Makes the titles from the sorted lines and folds the groups remembered as collapsed. The pass
// reads mLines alone: lines of collapsed groups have to be back in it beforehand, since what
// mCollapsedLines holds is dropped.
void ORVCompteList::InsertGroups()
{
    const CPStackRecordClock clock;
    // Comes before the selection and the pass, so that both see the merged lines.
    MergePendingLines();
    CPArray_T<ListDataItem> selected{5};
    KeepSelection(selected);
    mCollapsedLines.Clear();
    ForgetGroupTotaux();
    const Classement key = mPrefs.classement1;
    if (GroupingOf(key) != Grouping::kNone) {
        // One pass into a new array and a new store, each title's totals
        // made on the way; the clock is read once for the whole pass.
        const CPDate today = CPGetDate();
        // The day the date titles were made for. TitleBefore relies on it: on another day a group
        // such as yesterday's covers other dates and the titles no longer match. -1 marks a key
        // whose groups are not dates.
        mTitlesDay = IsDateKey(key) ? CPGetDayNumber(today) : -1;
        std::vector<ListDataItem> rebuilt;
        std::vector<ListDataItem> store;
        // Leaves room for the titles added on the way; more than 64 simply makes the vector grow.
        rebuilt.reserve(mLines.GetNumItems() + 64);
        bool collapsing = false;
        bool havePrevious = false;
        Operation previous;
        Operation op;
        DateGroupKey previousDate(0, today);
        ExtMontant* totals = nullptr;
        for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
            ListDataItem item;
            mLines.GetArrayItem(index, &item);
            if (item.type == kListGroup)
                continue;  // a title left from before
            if (item.type == kListOperation) {
                // An operation that can't be read is treated as a blank record, otherwise `op`
                // would still hold the one before. Its line stays, but nothing is added to the
                // totals for it.
                const bool read = ORVCompteStoreOf(*mCompte).GetOperation(item.data.op.op, &op);
                if (!read)
                    op = Operation();
                // The first operation opens a group whatever its key. For a single-group key this
                // is the one time `starts` becomes true.
                bool starts = !havePrevious;
                if (IsDateKey(key)) {
                    const DateGroupKey date(GroupDate(key, op), today);
                    starts = starts || !(date == previousDate);
                    previousDate = date;
                } else if (GroupingOf(key) == Grouping::kByKey) {
                    starts = starts || StartsGroup(key, previous, op);
                }
                if (starts) {
                    // The state begins as extended, and a remembered one with the same key and
                    // group replaces it. A group not seen before therefore opens expanded.
                    ORVCompteListGroupPref state(key, op, true);
                    unsigned int found = 0;
                    if (mGroupPrefs.Search(state, nullptr, &ORVCompteListGroupPref::sEqualItems, &found))
                        mGroupPrefs.GetArrayItem(found, &state);
                    ListDataItem title;
                    title.type = kListGroup;
                    // The id of the group's first operation is the name of the group: the title in
                    // mLines, its copy in mCollapsedLines and the entry in mGroupTotaux are
                    // matched through it.
                    title.data.op.op = item.data.op.op;
                    title.data.op.extended = state.extended;
                    // A collapsed title goes to both arrays: `rebuilt` shows it, and in `store` it
                    // heads the lines hidden under it, which is how FindStoredGroup locates them.
                    collapsing = !state.extended;
                    if (collapsing)
                        store.push_back(title);
                    rebuilt.push_back(title);
                    // The pointer is replaced at each title, so none is used after another entry
                    // has been added.
                    totals = &mGroupTotaux[OpRefnum(title.data.op.op)];
                }
                if (read && totals)
                    AddToGroup(*totals, op.montant, 1);
                previous = op;
                havePrevious = true;
                (collapsing ? store : rebuilt).push_back(item);
                continue;
            }
            // Split and remainder lines follow their operation into the store. Other kinds of
            // lines stay visible even under a collapsed group.
            if ((item.type == kListSousOperation || item.type == kListRemainder) && collapsing)
                store.push_back(item);
            else
                rebuilt.push_back(item);
        }
        CPStackArrayLoad load(mLines);
        ORVReplaceLines(mLines, rebuilt);
        if (!store.empty())
            mCollapsedLines.LoadItems(static_cast<unsigned int>(store.size()), store.data());
        // Set only when titles were made; for a key without titles the flag stays as
        // ForgetGroupTotaux left it.
        mGroupTotauxKept = true;
    }
    SetUserSelection(selected);
}

// The flag goes down with the sums, because an empty map alone can't tell totals not yet counted
// from a list without groups.
void ORVCompteList::ForgetGroupTotaux()
{
    mGroupTotaux.clear();
    mGroupTotauxKept = false;
}

// Counts the titles' totals afresh when the lines were grouped without them, as after
// RestoreGroups. Both arrays are walked, so collapsed groups are counted too.
void ORVCompteList::KeepGroupTotaux()
{
    const CPStackRecordClock clock;
    mGroupTotaux.clear();
    const auto walk = [&](const auto& lines) {
        // Starts null in each walk: an operation that stands before the first title belongs to no
        // group and is left out.
        ExtMontant* totals = nullptr;
        Operation op;
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem item;
            lines.GetArrayItem(index, &item);
            if (item.type == kListGroup) {
                // A collapsed title stands in the lines and in the store:
                // its group's lines follow it in the store only.
                totals = &mGroupTotaux[OpRefnum(item.data.op.op)];
                continue;
            }
            // Split and remainder lines are skipped, since the operation's amount is what the
            // totals add up.
            if (item.type == kListOperation && totals && ORVCompteStoreOf(*mCompte).GetOperation(item.data.op.op, &op))
                AddToGroup(*totals, op.montant, 1);
        }
    };
    walk(mLines);
    walk(mCollapsedLines);
    mGroupTotauxKept = true;
}

// While this object lives, ReplaceLines notes each edit it makes. The earlier edits are cleared
// first, and the counter steps so that one recording can be told from the next.
ORVCompteList::TellingEdits::TellingEdits(ORVCompteList& list) : mList(list)
{
    mList.mLineEdits.clear();
    ++mList.mLineEditsChange;
    mList.mTellingEdits = true;
}

ORVCompteList::TellingEdits::~TellingEdits()
{
    // Ends the recording and leaves the edits in mLineEdits to be read afterwards; the next
    // recording clears them.
    mList.mTellingEdits = false;
}

// Ends the recording before the object goes; the destructor then sets the same flag again, without
// effect.
void ORVCompteList::TellingEdits::Stop()
{
    mList.mTellingEdits = false;
}

// Replaces `count` lines from line `first`, counted from 1, with those of `with`. A count of 0
// inserts before `first`, and an empty `with` removes. The range must lie within the lines,
// otherwise the unsigned counts below wrap.
void ORVCompteList::ReplaceLines(unsigned int first, unsigned int count, const std::vector<ListDataItem>& with)
{
    // The numbers are those of the lines as they stand just before this edit, so several edits
    // make sense only when applied in their order.
    if (mTellingEdits)
        mLineEdits.push_back({first, count, static_cast<unsigned int>(with.size())});
    const unsigned int total = mLines.GetNumItems();
    const unsigned int added = static_cast<unsigned int>(with.size());
    const unsigned int after = total - (first - 1) - count;  // the lines behind the replaced ones
    const unsigned int newTotal = total - count + added;
    // The array grows before the move, which needs the room at the end; it shrinks only at the
    // bottom, once the lines behind have been moved up.
    if (newTotal > total) {
        // Room for a few more, so that the next growths move nothing.
        mLines.SetNumItems(newTotal + 64);
        mLines.SetNumItems(newTotal);
    }
    // Source and target can overlap, hence memmove. Items are moved as raw bytes, so ListDataItem
    // must stay a type that can be copied that way.
    if (after > 0 && added != count && newTotal > 0)
        std::memmove(mLines.ItemAddress(first + added), mLines.ItemAddress(first + count),
                     std::size_t(after) * sizeof(ListDataItem));
    // Addresses are asked for again here, because the growth above may have moved the array.
    // `with` must be a separate copy, not lines inside mLines.
    if (added > 0)
        std::memcpy(mLines.ItemAddress(first), with.data(), std::size_t(added) * sizeof(ListDataItem));
    if (newTotal < total)
        mLines.SetNumItems(newTotal);
}

// Gives the line of the title that stands at or above `last` in the group of `op`, or 0 when there
// is none. `itemAt` lets one search run over the present lines or over the lines as they will be
// without the moving operation.
template <class ItemAt>
unsigned int ORVCompteList::TitleBefore(unsigned int last, ItemAt&& itemAt, const Operation& op, std::uint32_t moving,
                                        const Operation* movingRecord, CPDate today)
{
    const Classement key = mPrefs.classement1;
    // Halving the range needs lines whose dates still fall in the groups their titles were made
    // for; when the day has changed since, the walk at the bottom is used.
    if (last >= 1 && IsDateKey(key) && mTitlesDay >= 0 && mTitlesDay == long(CPGetDayNumber(today))) {
        // The lines sort by the date their groups are spans of: the title is
        // the first line whose operation falls in the group of `op`.
        Operation probe;
        const auto inGroup = [&](unsigned int place) -> int {
            const OpRefnum of = ORVLineOperation(itemAt(place));
            // The operation being moved is judged by the record the caller gives, since its place
            // among the lines comes from that record, not from what the store now holds.
            if (of == moving && movingRecord)
                return SameGroup(key, *movingRecord, op, today) ? 1 : 0;
            if (!ORVCompteStoreOf(*mCompte).GetOperation(of, &probe))
                return -1;
            return SameGroup(key, probe, op, today) ? 1 : 0;
        };
        unsigned int lo = 1;
        unsigned int hi = last;
        // The search holds only if the last line is itself in the group. If it isn't, or a record
        // can't be read, the loop ends and the walk below decides.
        bool read = inGroup(last) == 1;
        while (read && lo < hi) {
            const unsigned int mid = lo + (hi - lo) / 2;
            const int answer = inGroup(mid);
            read = answer >= 0;
            if (answer == 1)
                hi = mid;
            else
                lo = mid + 1;
        }
        // The structure agrees: the first line of the group is its title.
        if (read && itemAt(lo).type == kListGroup)
            return lo;
    }
    // Steps up line by line, which works for any key and ends at 0 when no title stands above.
    unsigned int title = last;
    while (title >= 1 && itemAt(title).type != kListGroup)
        --title;
    return title;
}

// Changes the list for one operation without rebuilding it. A null `old` means a new operation, a
// null `changed` one that goes, and both together a move. False means the case is not handled
// here; each such return comes before the first write to the lines, so the caller finds them as
// they were.
bool ORVCompteList::MoveOperationLine(std::uint32_t id, const Operation* old, const Operation* changed, bool* unfolded,
                                      unsigned int* newLine)
{
    const Classement key = mPrefs.classement1;
    if (mBulkLoading || mLines.GetNumItems() == 0 || (!old && !changed))
        return false;
    const CPStackRecordClock clock;
    // Without titles the lines only move.
    const bool titles = mPrefs.displayGroups && GroupingOf(key) != Grouping::kNone;
    // The steps below only add to and take from the sums, so these must have been counted first.
    if (titles && !mGroupTotauxKept)
        KeepGroupTotaux();
    const unsigned int total = mLines.GetNumItems();
    // Points straight into the array and stops being valid once ReplaceLines changes its size.
    // Whatever is needed from the present lines is copied out before that call.
    const auto* lines = static_cast<const ListDataItem*>(mLines.ItemAddress(1));
    const auto at = [&](unsigned int line) -> const ListDataItem& { return lines[line - 1]; };
    const ListDataItem key1 = ORVOperationLine(id);
    const CPDate today = CPGetDate();
    Operation before;
    Operation after;

    // The lines that leave, [gone, end): none for a new operation.
    unsigned int line = 0;
    unsigned int end = 0;
    unsigned int title = 0;
    // One past the end means that nothing leaves; `real` then maps each place to itself.
    unsigned int gone = total + 1;
    ListDataItem oldTitle;
    bool first = false;
    bool emptied = false;
    if (old) {
        // The operation's line, where its record before the change sorted it.
        OperationCompareData data = GetCompareData();
        data.recordId = id;
        data.record = old;
        bool exact = false;
        // Besides an exact match, the line found must be this very operation's, in case the list
        // no longer stands in the order that `old` implies.
        if (!mLines.FindSortedItem(key1, &data, &ORVCompteList::sCompareItems, &line, &exact) || !exact ||
            at(line).type != kListOperation || at(line).data.op.op != id)
            return false;
        end = line + 1;  // past its split and remainder lines
        while (end <= total && (at(end).type == kListSousOperation || at(end).type == kListRemainder) &&
               at(end).data.sousOp.op == id)
            ++end;
        if (titles) {
            title = TitleBefore(line - 1, at, *old, id, old, today);
            if (title == 0)
                return false;
            oldTitle = at(title);
        }
        // `first` says the operation opens its group, `emptied` that it is also the only one in
        // it, because the lines end or another title follows.
        first = titles && title == line - 1;
        emptied = first && (end > total || at(end).type == kListGroup);
        // A title names the first operation of its group; where that does not hold, the totals
        // could not be found by the title's name.
        if (first && oldTitle.data.op.op != id)
            return false;
        if (emptied && title > 1 && end <= total) {
            // The groups around it would meet: a full rebuild joins them when
            // they are one group.
            const ListDataItem& above = at(title - 1);
            // A title directly above means that group is collapsed and its last operation is in
            // mCollapsedLines, so the two neighbours can't be compared here.
            if (above.type == kListGroup ||
                !ORVCompteStoreOf(*mCompte).GetOperation(ORVLineOperation(above), &before) ||
                !ORVCompteStoreOf(*mCompte).GetOperation(at(end).data.op.op, &after) ||
                SameGroup(key, before, after, today))
                return false;
        }
        gone = emptied ? title : line;
    } else {
        // A new operation already listed is left to the caller.
        OperationCompareData data = GetCompareData();
        data.recordId = id;
        data.record = changed;
        unsigned int found = 0;
        bool exact = false;
        if (mLines.FindSortedItem(key1, &data, &ORVCompteList::sCompareItems, &found, &exact) && exact)
            return false;
    }
    // The lines once the operation's are out: the title of a group it
    // opened names the next operation.
    const unsigned int removed = old ? end - gone : 0;
    ListDataItem renamed = oldTitle;
    // The group goes on without its first operation, so its title has to name the next one, which
    // stands at `end`.
    if (first && !emptied)
        renamed.data.op.op = at(end).data.op.op;
    const auto real = [&](unsigned int place) { return place < gone ? place : place + removed; };
    const auto view = [&](unsigned int place) -> ListDataItem {
        const unsigned int index = real(place);
        return index == title ? renamed : at(index);
    };
    const unsigned int remaining = total - removed;
    // What the group it leaves keeps.
    const auto leave = [&] {
        if (!titles)
            return;
        ExtMontant& left = mGroupTotaux[OpRefnum(oldTitle.data.op.op)];
        // Takes out the amount of the old record, the one the group held until now.
        AddToGroup(left, old->montant, -1);
        if (emptied) {
            mGroupTotaux.erase(OpRefnum(oldTitle.data.op.op));
        } else if (renamed.data.op.op != oldTitle.data.op.op) {
            // Copied before the erase, because `left` refers to the entry that goes; the sums then
            // continue under the group's new name.
            const ExtMontant kept = left;
            mGroupTotaux.erase(OpRefnum(oldTitle.data.op.op));
            mGroupTotaux[OpRefnum(renamed.data.op.op)] = kept;
        }
    };
    // For an operation that goes, the title is renamed while its line number still holds, before
    // the lines are cut. `*newLine` is the place the lines left, possibly one past the end, and
    // `*unfolded` is not written.
    if (!changed) {
        leave();
        if (titles)
            static_cast<ListDataItem*>(mLines.ItemAddress(1))[title - 1] = renamed;
        ReplaceLines(gone, removed, {});
        *newLine = gone;
        return true;
    }

    // Its new place: after every remaining line that sorts before it.
    OperationCompareData now = GetCompareData();
    now.recordId = id;
    now.record = changed;
    unsigned int lo = 0;  // lines known to sort before
    unsigned int hi = remaining;
    while (lo < hi) {
        const unsigned int mid = lo + (hi - lo) / 2;
        if (sCompareItems(key1, view(mid + 1), 0, &now) > 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const unsigned int place = lo;  // lines before it
    // A new operation's line comes folded.
    ListDataItem opLine = old ? at(line) : key1;
    *unfolded = opLine.data.op.extended != 0;
    // The title of the group it joins, and what changes in it.
    enum class Join { kNone, kPrevious, kNext, kNew } join = titles ? Join::kNew : Join::kNone;
    unsigned int joinedTitle = 0;  // its place among the remaining lines
    ListDataItem next;
    const bool hasNext = place < remaining;
    if (hasNext)
        next = view(place + 1);
    if (titles && place > 0) {
        const ListDataItem previous = view(place);
        if (previous.type == kListGroup)
            return false;  // right after a collapsed group's title
        if (!ORVCompteStoreOf(*mCompte).GetOperation(ORVLineOperation(previous), &before))
            return false;
        // The line above is the last of its group, or one inside it, so its operation speaks for
        // the whole group.
        if (SameGroup(key, before, *changed, today)) {
            join = Join::kPrevious;
            // `view` no longer contains the moving operation, so there is no record to give for
            // it.
            joinedTitle = TitleBefore(place, view, before, id, nullptr, today);
            if (joinedTitle == 0)
                return false;
        } else if (hasNext && next.type != kListGroup) {
            return false;  // it would split a group
        }
    } else if (titles && hasNext && next.type != kListGroup) {
        return false;  // before the first title
    }
    // The tests above leave only a title as `next` here. Joining that group makes the operation
    // its first one, so the title must then take its name.
    if (join == Join::kNew && hasNext) {
        if (!ORVCompteStoreOf(*mCompte).GetOperation(next.data.op.op, &after))
            return false;
        if (SameGroup(key, *changed, after, today)) {
            if (!next.data.op.extended)
                return false;  // it would open a collapsed group
            join = Join::kNext;
            joinedTitle = place + 1;
        }
    }
    // A remembered collapsed state would send the new lines to mCollapsedLines, which this method
    // does not write.
    if (join == Join::kNew) {
        ORVCompteListGroupPref state(key, *changed, true);
        unsigned int found = 0;
        if (mGroupPrefs.Search(state, nullptr, &ORVCompteListGroupPref::sEqualItems, &found))
            mGroupPrefs.GetArrayItem(found, &state);
        if (!state.extended)
            return false;  // a new group that opens collapsed
    }

    // Nothing refused it: the totals, then the lines.
    if (old)
        leave();
    // The titles it renames keep their places; the lines are written
    // before the span between the two places moves.
    auto* writable = static_cast<ListDataItem*>(mLines.ItemAddress(1));
    // This comes before the kNext renaming because both can meet the same title, when the first
    // operation of a group moves yet stays first; the name written last must be `id`.
    if (titles && old)
        writable[title - 1] = renamed;
    if (join == Join::kNext)
        writable[real(place + 1) - 1].data.op.op = id;
    // Its split lines are read again: a remainder line follows the amount.
    std::vector<ListDataItem> moved{opLine};
    // An operation shown unfolded takes its split lines along, so that they stay directly behind
    // it.
    if (*unfolded)
        AppendSplitLines(id, moved);
    std::vector<ListDataItem> block;
    unsigned int insertAt = place;  // lines before the block, among the remaining
    ListDataItem newTitle;
    newTitle.type = kListGroup;
    newTitle.data.op.op = id;
    newTitle.data.op.extended = 1;
    switch (join) {
        case Join::kNone: break;
        case Join::kPrevious:
            // The title is read through `view`, so the totals are found under the name `leave` may
            // just have given them.
            AddToGroup(mGroupTotaux[OpRefnum(view(joinedTitle).data.op.op)], changed->montant, 1);
            break;
        case Join::kNext: {
            // `next` was also read through `view`: if it is the title of the group just left,
            // `was` is already the new name and the entry exists.
            const OpRefnum was = next.data.op.op;
            ExtMontant totals = mGroupTotaux[was];
            mGroupTotaux.erase(was);
            AddToGroup(totals, changed->montant, 1);
            mGroupTotaux[id] = totals;
            newTitle.data.op.extended = next.data.op.extended;
            insertAt = place + 1;  // after the title, which it renames
            break;
        }
        case Join::kNew: {
            ExtMontant totals;
            // The new group's totals are this one amount, and its title goes in front of the
            // operation's line in the block.
            AddToGroup(totals, changed->montant, 1);
            mGroupTotaux[id] = totals;
            block.push_back(newTitle);
            break;
        }
    }
    block.insert(block.end(), moved.begin(), moved.end());

    // With 10 lines, nothing removed and `insertAt` 10, this gives 11, so the block goes behind
    // the last line.
    const unsigned int target = real(insertAt + 1);  // the line the block goes before (total + 1 at the end)
    if (!old) {
        ReplaceLines(target, 0, block);
        *newLine = target + (join == Join::kNew ? 1 : 0);
        return true;
    }
    // One rewrite of the span between the old place and the new one.
    std::vector<ListDataItem> span;
    unsigned int from = 0;
    unsigned int to = 0;  // the span [from, to] of the present lines
    // Moving up, the block comes first and the lines it passes follow it. Moving down, the passed
    // lines close up first and the block follows. An operation that keeps its place has `target`
    // equal to `end`, takes the second branch and copies no other line.
    if (target <= gone) {
        from = target;
        to = end - 1;
        span = block;
        span.insert(span.end(), lines + (target - 1), lines + (gone - 1));
    } else {
        from = gone;
        to = target - 1;
        span.insert(span.end(), lines + (end - 1), lines + (target - 1));
        span.insert(span.end(), block.begin(), block.end());
    }
    const unsigned int blockAt = target <= gone ? target : target - removed;
    ReplaceLines(from, to - from + 1, span);
    *newLine = blockAt + (join == Join::kNew ? 1 : 0);
    return true;
}

// Groups ----------------------------------------------------------------------------

bool ORVCompteList::FindGroup(unsigned int group, unsigned int* line)
{
    ListDataItem title;
    title.type = kListGroup;
    title.data.op.op = group;
    unsigned int index = 0;
    if (!mLines.Search(title, nullptr, &ListDataItem::sEqualItems, &index))
        return false;
    if (line)
        *line = index;
    return true;
}

// The state of the group whose title is at `line`, for the first sort key.
// A state that can never be found again (a key whose groups are not
// remembered) is not kept.
void ORVCompteList::RecordGroupState(unsigned int line, bool extended)
{
    ListDataItem first;
    Operation op;
    // The group is described by the operation directly under its title, so that line must still be
    // in mLines: CollapseGroup records before it takes the lines out, ExpandGroup after it has put
    // them back.
    if (line >= mLines.GetNumItems())
        return;
    mLines.GetArrayItem(line + 1, &first);
    if (first.type != kListOperation || !ORVCompteStoreOf(*mCompte).GetOperation(first.data.op.op, &op))
        return;
    RecordGroupState(ORVCompteListGroupPref(mPrefs.classement1, op, extended));
}

void ORVCompteList::RecordGroupState(const ORVCompteListGroupPref& state)
{
    // A state that does not even equal itself would never be found by the search below, and each
    // call would add it once more.
    if (!ORVCompteListGroupPref::sEqualItems(state, state, 0, nullptr))
        return;
    unsigned int index = 0;
    // A state already remembered is replaced, which keeps one entry per group.
    if (mGroupPrefs.Search(state, nullptr, &ORVCompteListGroupPref::sEqualItems, &index))
        mGroupPrefs.SetArrayItem(index, state);
    else
        mGroupPrefs.AddItem(state);
}

// Gives the range of a collapsed group in the store: `stored` is its title, `last` its last line.
// A title at 4 with the next one at 8 gives 4 and 7; a group without lines gives the same number
// twice.
bool ORVCompteList::FindStoredGroup(const ListDataItem& title, unsigned int* stored, unsigned int* last) const
{
    if (!mCollapsedLines.Search(title, nullptr, &ListDataItem::sEqualItems, stored))
        return false;
    *last = *stored;
    while (*last < mCollapsedLines.GetNumItems()) {
        ListDataItem next;
        mCollapsedLines.GetArrayItem(*last + 1, &next);
        if (next.type == kListGroup)
            break;
        ++*last;
    }
    return true;
}

// `after` is the line the change comes behind, usually the title, which itself stays.
void ORVCompteList::SpliceLines(unsigned int after, unsigned int removed, const std::vector<ListDataItem>& inserted)
{
    ReplaceLines(after + 1, removed, inserted);
}

// Moves the lines under a title to the store. With `remember` the title must be extended; its mark
// is changed and the state recorded. Without it, neither the mark nor the remembered states
// change.
bool ORVCompteList::CollapseGroup(unsigned int line, bool remember)
{
    ListDataItem title;
    if (!GetListItem(line, &title) || title.type != kListGroup || (remember && !title.data.op.extended))
        return false;
    CPStackArrayLoad load(mLines);
    mCollapsedLines.AddItem(title);
    if (remember) {
        title.data.op.extended = 0;
        mLines.SetArrayItem(line, title);
        // Must come before SpliceLines, because it reads the operation just under the title.
        RecordGroupState(line, false);
    }
    unsigned int end = line;
    while (end < mLines.GetNumItems()) {
        ListDataItem next;
        mLines.GetArrayItem(end + 1, &next);
        if (next.type == kListGroup)
            break;
        mCollapsedLines.AddItem(next);
        ++end;
    }
    SpliceLines(line, end - line, {});
    return true;
}

// Puts a collapsed group's lines back under its title in their stored order. A group not found in
// the store still has its mark changed when `remember` is set, and the answer is still true.
bool ORVCompteList::ExpandGroup(unsigned int line, bool remember)
{
    ListDataItem title;
    if (!GetListItem(line, &title) || title.type != kListGroup || title.data.op.extended)
        return false;
    CPStackArrayLoad load(mLines);
    if (remember) {
        title.data.op.extended = 1;
        mLines.SetArrayItem(line, title);
    }
    unsigned int stored = 0;
    unsigned int end = 0;
    if (FindStoredGroup(title, &stored, &end)) {
        std::vector<ListDataItem> group;
        std::vector<ListDataItem> kept;
        for (unsigned int index = 1; index <= mCollapsedLines.GetNumItems(); ++index) {
            ListDataItem each;
            mCollapsedLines.GetArrayItem(index, &each);
            // Sorts the store into the lines of this group and those of the others; the group's
            // stored title goes into neither, so it leaves the store with its lines.
            if (index > stored && index <= end)
                group.push_back(each);
            else if (index != stored)
                kept.push_back(each);
        }
        mCollapsedLines.Clear();
        if (!kept.empty())
            mCollapsedLines.LoadItems(static_cast<unsigned int>(kept.size()), kept.data());
        SpliceLines(line, 0, group);
    }
    // Waits until the lines are back, since the state is read from the operation under the title.
    if (remember)
        RecordGroupState(line, true);
    return true;
}

// Returns what was shown before, which lets a caller put it back. Asking for the state already in
// force rebuilds nothing.
bool ORVCompteList::ShowGroups(bool show)
{
    const bool previous = mPrefs.displayGroups != 0;
    if (show && !previous)
        InsertGroups();
    else if (!show && previous)
        RemoveGroups();
    mPrefs.displayGroups = show;
    return previous;
}

void ORVCompteList::RemoveGroups()
{
    MergePendingLines();
    CPArray_T<ListDataItem> selected{5};
    KeepSelection(selected);
    // Puts the stored lines back and drops the titles; without this step the lines of collapsed
    // groups would be missing from the list.
    BringBackStoredLines(false);
    ForgetGroupTotaux();
    SetUserSelection(selected);
}

void ORVCompteList::BringBackStoredLines(bool keepTitles)
{
    // Built completely before mLines is replaced, and the store is cleared last, because it is one
    // of the two sources.
    const std::vector<ListDataItem> rebuilt = LinesWithStoredLines(keepTitles);
    CPStackArrayLoad load(mLines);
    ORVReplaceLines(mLines, rebuilt);
    mCollapsedLines.Clear();
}

std::vector<ListDataItem> ORVCompteList::LinesWithStoredLines(bool keepTitles) const
{
    // One pass: each title's stored lines come back after it, whatever its
    // mark says.
    std::unordered_map<OpRefnum, unsigned int> stored;
    // Notes where each title stands in the store, so that the pass below finds a group's lines
    // without searching the store again for each title.
    for (unsigned int index = 1; index <= mCollapsedLines.GetNumItems(); ++index) {
        ListDataItem item;
        mCollapsedLines.GetArrayItem(index, &item);
        if (item.type == kListGroup)
            stored.try_emplace(OpRefnum(item.data.op.op), index);
    }
    std::vector<ListDataItem> rebuilt;
    rebuilt.reserve(mLines.GetNumItems() + mCollapsedLines.GetNumItems());
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        if (item.type != kListGroup) {
            rebuilt.push_back(item);
            continue;
        }
        if (keepTitles)
            rebuilt.push_back(item);
        const auto found = stored.find(OpRefnum(item.data.op.op));
        // A title without an entry in the store has its lines in mLines already, and the loop
        // copies them in turn.
        if (found == stored.end())
            continue;
        for (unsigned int each = found->second + 1; each <= mCollapsedLines.GetNumItems(); ++each) {
            ListDataItem line;
            mCollapsedLines.GetArrayItem(each, &line);
            if (line.type == kListGroup)
                break;
            rebuilt.push_back(line);
        }
    }
    return rebuilt;
}

void ORVCompteList::ExpandGroupsBeforeSave()
{
    // The titles keep their collapsed mark.
    BringBackStoredLines(true);
}

// Puts the collapsed lines back into mLines itself before handing it over, unlike HandLinesOver,
// which works on a copy. False means there is no ORVCompteTotaux to receive the lines.
bool ORVCompteList::SaveListContent()
{
    MergePendingLines();
    ORVCompteTotaux* totaux = ORVCompteTotauxOf(*mCompte);
    if (!totaux)
        return false;
    if (mPrefs.displayGroups)
        ExpandGroupsBeforeSave();
    totaux->SetPreloadListArray(mLines, mShowAll);
    return true;
}

void ORVCompteList::HandLinesOver()
{
    MergePendingLines();
    // The lines as they stand, collapsed groups' lines after their titles,
    // which keep their marks; the list view may be gone already.
    ORVCompteTotaux* totaux = ORVCompteTotauxOf(*mCompte);
    if (!totaux)
        return;
    // Both mLines and the store stay as they are; the receiver gets a separate array.
    const std::vector<ListDataItem> lines = LinesWithStoredLines(true);
    CPBroadcastArray_T<ListDataItem> kept{5};
    if (!lines.empty())
        kept.LoadItems(static_cast<unsigned int>(lines.size()), lines.data());
    totaux->SetPreloadListArray(kept, mShowAll);
}

void ORVCompteList::RecordKeptGroupStates()
{
    // Looks at each line with the one after it, so it stops one short of the end. Collapsed groups
    // need their lines present under the titles here, since the state is made from the first
    // operation.
    for (unsigned int index = 1; index < mLines.GetNumItems(); ++index) {
        ListDataItem item;
        ListDataItem next;
        Operation op;
        mLines.GetArrayItem(index, &item);
        mLines.GetArrayItem(index + 1, &next);
        if (item.type == kListGroup && next.type == kListOperation &&
            ORVCompteStoreOf(*mCompte).GetOperation(next.data.op.op, &op))
            RecordGroupState(ORVCompteListGroupPref(mPrefs.classement1, op, item.data.op.extended != 0));
    }
}

// Folds the list again by the marks on its titles: lines under a title marked collapsed go to the
// store until the next title. It expects the full lines, as SaveListContent and HandLinesOver hand
// them over.
void ORVCompteList::RestoreGroups()
{
    ForgetGroupTotaux();
    // Must run before the folding, while each title is still followed by its first operation.
    RecordKeptGroupStates();
    CPArray_T<ListDataItem> selected{5};
    KeepSelection(selected);
    std::vector<ListDataItem> rebuilt;
    std::vector<ListDataItem> store;
    rebuilt.reserve(mLines.GetNumItems());
    bool collapsing = false;
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        if (item.type == kListGroup) {
            // The mark on the title decides here, not mGroupPrefs as in InsertGroups.
            collapsing = !item.data.op.extended;
            rebuilt.push_back(item);
            if (collapsing)
                store.push_back(item);
            continue;
        }
        (collapsing ? store : rebuilt).push_back(item);
    }
    CPStackArrayLoad load(mLines);
    ORVReplaceLines(mLines, rebuilt);
    mCollapsedLines.Clear();
    if (!store.empty())
        mCollapsedLines.LoadItems(static_cast<unsigned int>(store.size()), store.data());
    SetUserSelection(selected);
}

void ORVCompteList::RecountTotaux()
{
    const CPStackRecordClock clock;
    MergePendingLines();
    ExtMontantSet totals;
    totals.Clear();
    TvaMontant tva;
    std::uint64_t count = 0;
    ORVCompteLineChecker checker(ORVCompteStoreOf(*mCompte));
    auto countLines = [&](const auto& lines) {
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem item;
            lines.GetArrayItem(index, &item);
            // Split lines belong to an operation already counted, and a collapsed title stands in
            // both arrays, so counting operation lines alone keeps anything from being added
            // twice.
            if (item.type != kListOperation)
                continue;
            // A null record means the operation is not live; it is left out of both the sums and
            // the count.
            if (const Operation* op = checker.LiveOperation(item.data.op.op)) {
                AddToTotals(*op, &totals, &tva);
                ++count;
            }
        }
    };
    countLines(mLines);
    // Collapsed groups hide their lines but still belong to the register's totals.
    countLines(mCollapsedLines);
    SetTotaux(totals);
    SetTvaTotaux(tva);
    SetOperationsNbr(count);
}

// Takes back the lines kept while the display was left, drops those of operations no longer live
// and adds those that appeared since. False means that nothing was kept or that an error came up
// on the way.
bool ORVCompteList::RestoreListContent()
{
    const CPStackRecordClock clock;
    ORVCompteTotaux* totaux = ORVCompteTotauxOf(*mCompte);
    CPBroadcastArray_T<ListDataItem> kept{5};
    ORVUnlistedOperations news;
    if (!totaux || !totaux->GetPreloadListArray(kept, &news))
        return false;
    try {
        // Summed in local variables and set after the lines are loaded, so an error during the
        // loading leaves the former totals in place.
        ExtMontantSet totals;
        totals.Clear();
        TvaMontant tva;
        std::uint64_t count = 0;
        {
            CPStackArrayLoad load(mLines);
            std::vector<ListDataItem> lines;
            lines.reserve(kept.GetNumItems());
            std::unordered_set<OpRefnum> listed;
            // A line that names no live operation goes, and with an
            // operation line its split and remainder lines.
            ORVCompteLineChecker checker(ORVCompteStoreOf(*mCompte));
            for (unsigned int index = 1; index <= kept.GetNumItems(); ++index) {
                ListDataItem item;
                kept.GetArrayItem(index, &item);
                if (!checker.IsLive(item))
                    continue;
                if (item.type == kListOperation) {
                    AddToTotals(*checker.LiveOperation(item.data.op.op), &totals, &tva);
                    ++count;
                    // UnlistedOperations compares against these ids, so an operation with a kept
                    // line is not brought in a second time.
                    listed.insert(OpRefnum(item.data.op.op));
                }
                lines.push_back(item);
            }
            const std::vector<std::pair<OpRefnum, Operation>> unlisted =
                UnlistedOperations(ORVCompteStoreOf(*mCompte), listed, news);
            // These have no line yet, but they are counted here because the totals set below must
            // cover them.
            for (const auto& [id, op] : unlisted) {
                AddToTotals(op, &totals, &tva);
                ++count;
            }
            ORVReplaceLines(mLines, lines);
            mCollapsedLines.Clear();
            // With nothing new, the kept order stands and folding the groups is enough. Otherwise
            // the lines are sorted again with the new ones, and the titles are made afresh.
            if (unlisted.empty()) {
                if (mPrefs.displayGroups)
                    RestoreGroups();
            } else {
                MergeUnlistedOperations(unlisted);
            }
        }
        SetTotaux(totals);
        SetTvaTotaux(tva);
        SetOperationsNbr(count);
        if (mListView)
            mListView->ScrollToBottom();
        // Sent after the lines, totals and count are set, so that whoever receives it finds them
        // complete.
        BroadcastMessage(kORVCompteModuleMessage, kORVCompteModulePreloaded, nullptr);
        return true;
    } catch (const CPException&) {
        // Errors arrive either as a CPException or as a plain short; both end in the same answer.
        return false;
    } catch (short) {
        return false;
    }
}

void ORVCompteList::MergeUnlistedOperations(const std::vector<std::pair<OpRefnum, Operation>>& unlisted)
{
    // The kept titles' states first, then every line in its sorted place
    // and the titles made again from those states.
    if (mPrefs.displayGroups)
        RecordKeptGroupStates();
    ORVCompteLineOrder order(GetCompareData());
    for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem item;
        mLines.GetArrayItem(index, &item);
        // The old titles are left out of the sort, because InsertGroups makes them again where the
        // groups now begin.
        if (item.type != kListGroup)
            order.Add(item);
    }
    // The record is passed along by address; it lives in `unlisted`, which outlasts `order`.
    for (const auto& [id, op] : unlisted)
        order.Add(ORVOperationLine(id), &op);
    order.SortInto(mLines);
    // InsertGroups needs the lines sorted and finds the collapsed states in mGroupPrefs, where
    // RecordKeptGroupStates put them before the titles were dropped.
    if (mPrefs.displayGroups)
        InsertGroups();
}
