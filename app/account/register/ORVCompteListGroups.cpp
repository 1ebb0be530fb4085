// The register's groups of lines along its first sort key, their titles
// and totals, and the copy of its lines kept while its display is left.

#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompte.h"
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
std::vector<std::pair<OpRefnum, Operation>> UnlistedOperations(ORVCompte& compte,
                                                               const std::unordered_set<OpRefnum>& listed,
                                                               const ORVUnlistedOperations& news)
{
    std::vector<std::pair<OpRefnum, Operation>> found;
    Operation op;
    if (news.complete) {
        unsigned int id = 0;
        for (bool more = compte.GetFirstOperation(&op, &id); more; more = compte.GetNextOperation(&op, &id))
            if (!listed.count(id))
                found.emplace_back(id, op);
        return found;
    }
    std::unordered_set<OpRefnum> seen;
    for (const std::uint32_t id : news.added)
        if (!listed.count(id) && seen.insert(id).second && compte.GetOperation(id, &op) && !op.header.deleted)
            found.emplace_back(id, op);
    return found;
}

enum class Grouping {
    kNone,    // no titles at all
    kSingle,  // one group under the first operation
    kByKey,
};

Grouping GroupingOf(Classement key)
{
    switch (key) {
        case 0: case 1: case 2: case 4: case 5: case 6: case 8: case 9: case 10: case 13: case 14: case 15: case 16:
        case 20: case 21: case 22: case 24: return Grouping::kByKey;
        case 3: case 7: case 11: case 12: case 17: case 18: case 19: case 25: case 26: return Grouping::kNone;
        default: return Grouping::kSingle;
    }
}

bool IsDateKey(Classement key)
{
    return key == 0 || key == 1 || key == 15 || key == 16;
}

CPDate GroupDate(Classement key, const Operation& op)
{
    switch (key) {
        case 0: return op.date;
        case 1: return op.GetDatePointe();
        case 15: return op.header.creation;
        default: return op.header.modification;
    }
}

// An operation's date group, made once: the group and, for the earlier and
// later years, the year.
struct DateGroupKey {
    ORVListGroupDateValue group = kDateGroupNone;
    unsigned short year = 0;

    explicit DateGroupKey(CPDate date) : group(GetDateGroup(date))
    {
        if (group == kDateGroupEarlierYear || group == kDateGroupLaterYear)
            year = CPGetYear(date);
    }
    bool operator==(const DateGroupKey&) const = default;
};

// The first `n` characters of a text.
void Prefix(const unsigned char* text, unsigned char n, unsigned char* out)
{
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
    switch (key) {
        case 2: {
            unsigned char a[8], b[8];
            Prefix(previous.noCheque, 3, a);
            Prefix(op.noCheque, 3, b);
            return !SameText(a, b);
        }
        case 4: return previous.categorie != op.categorie;
        case 5: return previous.mode != op.mode;
        case 6:
            return previous.mois != op.mois ||
                   MonthDateToYear(previous.mois, previous.date) != MonthDateToYear(op.mois, op.date);
        case 8: return previous.status != op.status;
        case 9: return !SameText(previous.releve, op.releve);
        case 10: return previous.tva != op.tva;
        case 13: return previous.virementId != op.virementId;
        case 14: return previous.deviseOrigine != op.deviseOrigine;
        case 20: return previous.tiers != op.tiers;
        case 21: return previous.affaire != op.affaire;
        case 22: return previous.affectation != op.affectation;
        case 24: return previous.titre != op.titre;
        default: return false;
    }
}

// Mac Roman.
const char* const kDateGroupTitles[] = {
    "Sans date",
    "Ann\x8E" "e ^1",
    "Ann\x8E" "e pr\x8E" "c\x8E" "dente",
    "Cette ann\x8E" "e",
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
    "Ann\x8E" "e ^1",
};

constexpr short kStatusNames = 350;
constexpr short kStatusPrevu = 22, kStatusEngage = 25, kStatusPointe = 28;
constexpr short kReleveNames = 399;
constexpr short kReleveName = 10;

void Append(unsigned char* text, const unsigned char* more)
{
    const int room = 255 - text[0];
    const int n = more[0] < room ? more[0] : room;
    for (int i = 1; i <= n; ++i)
        text[text[0] + i] = more[i];
    text[0] = static_cast<unsigned char>(text[0] + n);
}

void AppendChar(unsigned char* text, unsigned char c)
{
    if (text[0] < 255)
        text[++text[0]] = c;
}

// The name of a record, or the set's name for none.
void RecordName(CPResourceSet& set, short id, unsigned char* text)
{
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, text);
    else
        set.GetUndefinedName(text);
}

}  // namespace

unsigned char* ORVCompteList::GetDateGroupTitle(ORVListGroupDateValue value, CPDate date, unsigned char* text)
{
    text[0] = 0;
    if (value >= std::size(kDateGroupTitles))
        return text;
    const char* title = kDateGroupTitles[value];
    for (const char* c = title; *c; ++c)
        AppendChar(text, static_cast<unsigned char>(*c));
    if (value == kDateGroupEarlierYear || value == kDateGroupLaterYear) {
        unsigned char year[32] = {0};
        const std::string digits = std::to_string(CPGetYear(date));
        for (const char c : digits)
            AppendChar(year, static_cast<unsigned char>(c));
        CPStrInsertVar(text, 1, year);
    }
    return text;
}

unsigned char* ORVCompteList::GetGroupTitle(const ListDataItem& item, unsigned char* text)
{
    text[0] = 0;
    Operation op;
    if (item.type != kListGroup || !mCompte->GetOperation(item.data.op.op, &op))
        return text;
    const Classement key = mPrefs.classement1;
    if (IsDateKey(key)) {
        const CPDate date = GroupDate(key, op);
        return GetDateGroupTitle(GetDateGroup(date), date, text);
    }
    switch (key) {
        case 2: CPStrCopy(op.noCheque, text); break;
        case 4: RecordName(mCompte->GetCategories(), op.categorie, text); break;
        case 5: RecordName(mCompte->GetModes(), op.mode, text); break;
        case 6: {
            CPGetMonthName(op.mois, text);
            AppendChar(text, ' ');
            for (const char c : std::to_string(MonthDateToYear(op.mois, op.date)))
                AppendChar(text, static_cast<unsigned char>(c));
            break;
        }
        case 8: {
            const short index = op.status == kOpPrevue ? kStatusPrevu : op.status == kOpEngagee ? kStatusEngage
                                                                                                 : kStatusPointe;
            CPStrGet(kStatusNames, index, text);
            break;
        }
        case 9:
            CPStrGet(kReleveNames, kReleveName, text);
            AppendChar(text, ' ');
            Append(text, op.releve);
            break;
        case 10: RecordName(mCompte->GetTVAs(), op.tva, text); break;
        case 13: RecordName(mCompte->GetTargets(), op.virementId, text); break;
        case 14: {
            const std::uint32_t code = op.deviseOrigine;
            for (int shift = 24; shift >= 0; shift -= 8)
                AppendChar(text, static_cast<unsigned char>(code >> shift));
            break;
        }
        case 20: RecordName(mCompte->GetTiers(), op.tiers, text); break;
        case 21: RecordName(mCompte->GetAffaires(), op.affaire, text); break;
        case 22: RecordName(mCompte->GetAffectations(), op.affectation, text); break;
        case 24: RecordName(mCompte->GetTitres(), op.titre, text); break;
        default: break;
    }
    return text;
}

void ORVCompteList::KeepSelection(CPArray_T<ListDataItem>& selected)
{
    selected.Clear();
    std::vector<long> rows;
    SelectedRows(rows);
    for (const long row : rows) {
        ListDataItem item;
        if (GetListItem(static_cast<unsigned int>(row + 1), &item))
            selected.AddItem(item);
    }
}

void ORVCompteList::InsertGroups()
{
    CPArray_T<ListDataItem> selected{5};
    KeepSelection(selected);
    mCollapsedLines.Clear();
    const Classement key = mPrefs.classement1;
    if (GroupingOf(key) != Grouping::kNone) {
        // One pass into a new array and a new store.
        std::vector<ListDataItem> rebuilt;
        std::vector<ListDataItem> store;
        rebuilt.reserve(mLines.GetNumItems() + 64);
        bool collapsing = false;
        bool havePrevious = false;
        Operation previous;
        DateGroupKey previousDate(0);
        for (unsigned int index = 1; index <= mLines.GetNumItems(); ++index) {
            ListDataItem item;
            mLines.GetArrayItem(index, &item);
            if (item.type == kListGroup)
                continue;  // a title left from before
            if (item.type == kListOperation) {
                Operation op;
                mCompte->GetOperation(item.data.op.op, &op);
                bool starts = !havePrevious;
                if (IsDateKey(key)) {
                    const DateGroupKey date(GroupDate(key, op));
                    starts = starts || !(date == previousDate);
                    previousDate = date;
                } else if (GroupingOf(key) == Grouping::kByKey) {
                    starts = starts || StartsGroup(key, previous, op);
                }
                if (starts) {
                    ORVCompteListGroupPref state(key, op, true);
                    unsigned int found = 0;
                    if (mGroupPrefs.Search(state, nullptr, &ORVCompteListGroupPref::sEqualItems, &found))
                        mGroupPrefs.GetArrayItem(found, &state);
                    ListDataItem title;
                    title.type = kListGroup;
                    title.data.op.op = item.data.op.op;
                    title.data.op.extended = state.extended;
                    collapsing = !state.extended;
                    if (collapsing)
                        store.push_back(title);
                    rebuilt.push_back(title);
                }
                previous = op;
                havePrevious = true;
                (collapsing ? store : rebuilt).push_back(item);
                continue;
            }
            if ((item.type == kListSousOperation || item.type == kListRemainder) && collapsing)
                store.push_back(item);
            else
                rebuilt.push_back(item);
        }
        CPStackArrayLoad load(mLines);
        ORVReplaceLines(mLines, rebuilt);
        if (!store.empty())
            mCollapsedLines.LoadItems(static_cast<unsigned int>(store.size()), store.data());
    }
    SetUserSelection(selected);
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
    if (line >= mLines.GetNumItems())
        return;
    mLines.GetArrayItem(line + 1, &first);
    if (first.type != kListOperation || !mCompte->GetOperation(first.data.op.op, &op))
        return;
    RecordGroupState(ORVCompteListGroupPref(mPrefs.classement1, op, extended));
}

void ORVCompteList::RecordGroupState(const ORVCompteListGroupPref& state)
{
    if (!ORVCompteListGroupPref::sEqualItems(state, state, 0, nullptr))
        return;
    unsigned int index = 0;
    if (mGroupPrefs.Search(state, nullptr, &ORVCompteListGroupPref::sEqualItems, &index))
        mGroupPrefs.SetArrayItem(index, state);
    else
        mGroupPrefs.AddItem(state);
}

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

void ORVCompteList::SpliceLines(unsigned int after, unsigned int removed, const std::vector<ListDataItem>& inserted)
{
    std::vector<ListDataItem> tail(inserted);
    for (unsigned int index = after + removed + 1; index <= mLines.GetNumItems(); ++index) {
        ListDataItem each;
        mLines.GetArrayItem(index, &each);
        tail.push_back(each);
    }
    mLines.SetNumItems(after);
    if (!tail.empty())
        mLines.LoadItems(static_cast<unsigned int>(tail.size()), tail.data());
}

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
    if (remember)
        RecordGroupState(line, true);
    return true;
}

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
    CPArray_T<ListDataItem> selected{5};
    KeepSelection(selected);
    BringBackStoredLines(false);
    SetUserSelection(selected);
}


void ORVCompteList::BringBackStoredLines(bool keepTitles)
{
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

bool ORVCompteList::SaveListContent()
{
    ORVCompteTotaux* totaux = mCompte->GetTotaux();
    if (!totaux)
        return false;
    if (mPrefs.displayGroups)
        ExpandGroupsBeforeSave();
    totaux->SetPreloadListArray(mLines, mShowAll);
    return true;
}

void ORVCompteList::HandLinesOver()
{
    // The lines as they stand, collapsed groups' lines after their titles,
    // which keep their marks; the list view may be gone already.
    ORVCompteTotaux* totaux = mCompte->GetTotaux();
    if (!totaux)
        return;
    const std::vector<ListDataItem> lines = LinesWithStoredLines(true);
    CPBroadcastArray_T<ListDataItem> kept{5};
    if (!lines.empty())
        kept.LoadItems(static_cast<unsigned int>(lines.size()), lines.data());
    totaux->SetPreloadListArray(kept, mShowAll);
}

void ORVCompteList::RecordKeptGroupStates()
{
    for (unsigned int index = 1; index < mLines.GetNumItems(); ++index) {
        ListDataItem item;
        ListDataItem next;
        Operation op;
        mLines.GetArrayItem(index, &item);
        mLines.GetArrayItem(index + 1, &next);
        if (item.type == kListGroup && next.type == kListOperation && mCompte->GetOperation(next.data.op.op, &op))
            RecordGroupState(ORVCompteListGroupPref(mPrefs.classement1, op, item.data.op.extended != 0));
    }
}

void ORVCompteList::RestoreGroups()
{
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
    ExtMontantSet totals;
    totals.Clear();
    TvaMontant tva;
    std::uint64_t count = 0;
    ORVCompteLineChecker checker(*mCompte);
    auto countLines = [&](const auto& lines) {
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem item;
            lines.GetArrayItem(index, &item);
            if (item.type != kListOperation)
                continue;
            if (const Operation* op = checker.LiveOperation(item.data.op.op)) {
                AddToTotals(*op, &totals, &tva);
                ++count;
            }
        }
    };
    countLines(mLines);
    countLines(mCollapsedLines);
    SetTotaux(totals);
    SetTvaTotaux(tva);
    SetOperationsNbr(count);
}

bool ORVCompteList::RestoreListContent()
{
    ORVCompteTotaux* totaux = mCompte->GetTotaux();
    CPBroadcastArray_T<ListDataItem> kept{5};
    ORVUnlistedOperations news;
    if (!totaux || !totaux->GetPreloadListArray(kept, &news))
        return false;
    try {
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
            ORVCompteLineChecker checker(*mCompte);
            for (unsigned int index = 1; index <= kept.GetNumItems(); ++index) {
                ListDataItem item;
                kept.GetArrayItem(index, &item);
                if (!checker.IsLive(item))
                    continue;
                if (item.type == kListOperation) {
                    AddToTotals(*checker.LiveOperation(item.data.op.op), &totals, &tva);
                    ++count;
                    listed.insert(OpRefnum(item.data.op.op));
                }
                lines.push_back(item);
            }
            const std::vector<std::pair<OpRefnum, Operation>> unlisted = UnlistedOperations(*mCompte, listed, news);
            for (const auto& [id, op] : unlisted) {
                AddToTotals(op, &totals, &tva);
                ++count;
            }
            ORVReplaceLines(mLines, lines);
            mCollapsedLines.Clear();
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
        BroadcastMessage(kORVCompteModuleMessage, kORVCompteModulePreloaded, nullptr);
        return true;
    } catch (const CPException&) {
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
        if (item.type != kListGroup)
            order.Add(item);
    }
    for (const auto& [id, op] : unlisted)
        order.Add(ORVOperationLine(id), &op);
    order.SortInto(mLines);
    if (mPrefs.displayGroups)
        InsertGroups();
}
