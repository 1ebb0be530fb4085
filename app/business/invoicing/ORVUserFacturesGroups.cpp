// The groups of the invoices list: a group line heads each run of
// documents that share the first sort key's group value (dates by their
// place relative to today). A collapsed group's line stays shown; a copy
// of it, followed by its documents' lines in list order, waits in the
// held-back lines until it is expanded.

#include <string>

#include "app/account/register/ORVCompteList.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kFacturesKindNames = 600;
constexpr short kFacturesKindDevis = 1, kFacturesKindBL = 9, kFacturesKindFacture = 11;
constexpr short kFacturesProperties = 636;
constexpr short kFacturesPropertySoldee = 39;

bool IsGroupLine(const FacturesDataItem& item)
{
    return item.kind == kFacturesGroup;
}

// The date a date key groups by; false for the other keys.
bool GroupedDate(ClassementFactures key, const FactureHeader& h, CPDate* date)
{
    switch (key) {
        case 1: *date = h.GetDate(); return true;
        case 7: *date = h.date_devis; return true;
        case 9: *date = h.date_bl; return true;
        case 11: *date = h.date; return true;
        case 13: *date = h.header.creation; return true;
        case 14: *date = h.header.modification; return true;
        case 15: *date = h.echeance; return true;
        // Groups by the latest reminder that has a date: relance3, else relance2, else relance1,
        // which may itself be 0.
        case 19: *date = h.relance3 != 0 ? h.relance3 : (h.relance2 != 0 ? h.relance2 : h.relance1); return true;
        default: return false;
    }
}

// Whether the key makes groups at all.
bool GroupsOnKey(ClassementFactures key)
{
    // The answer of GroupedDate() depends on the key and not on the header, so an empty header is
    // enough to ask.
    CPDate date = 0;
    if (GroupedDate(key, FactureHeader(), &date))
        return true;
    switch (key) {
        // These keys must also have a case in SameFacturesGroup() and GetGroupTitle(). One added
        // here alone would put all documents in a single group with an empty title.
        case 4: case 6: case 17: case 18: case 20: case 21: case 22: case 23: case 26: case 30: return true;
        default: return false;
    }
}

// Whether two documents fall in one group of `key`.
bool SameFacturesGroup(ClassementFactures key, const FactureHeader& a, const FactureHeader& b)
{
    // Both calls get the same key, so they succeed or fail together.
    CPDate dateA = 0, dateB = 0;
    if (GroupedDate(key, a, &dateA) && GroupedDate(key, b, &dateB))
        return IsTheSameDateGroup(dateA, dateB);
    switch (key) {
        case 4: return a.client == b.client;
        case 6: return a.etat == b.etat;
        case 17: return a.soldee == b.soldee;
        case 18: return a.relances == b.relances;
        case 20: return a.mode == b.mode;
        case 21: return a.compte == b.compte;
        case 22: return a.mois == b.mois;
        case 23: return a.affaire == b.affaire;
        case 26: return a.devise == b.devise;
        case 30: return a.affectation == b.affectation;
        default: return true;
    }
}

// The record's name, or the set's name for none when the id is 0.
unsigned char* FacturesGroupRecordName(CPResourceSet& set, CPResID id, unsigned char* title)
{
    // Cleared first, so an id whose record no longer exists gives an empty title instead of what
    // the buffer held.
    title[0] = 0;
    if (id == 0)
        return set.GetUndefinedName(title);
    if (set.ResourceExists(id))
        set.GetResourceName(id, title);
    return title;
}

unsigned char* FacturesGroupNumber(long value, unsigned char* title)
{
    CPStrCopy(CPString(std::to_string(value).c_str(), 255), title);
    return title;
}

// The view's selection kept across a change of lines; nothing without one.
class KeptFacturesSelection {
public:
    // A null list, or a view of another class, gives a null mView, and then both the constructor
    // and the destructor do nothing.
    explicit KeptFacturesSelection(CPListView* list) : mView(dynamic_cast<ORVUserFacturesView*>(list))
    {
        if (mView)
            mView->GetUserSelection(mItems);
    }
    // Restores the selection on every way out of the scope, so the object must be declared before
    // the lines are changed.
    ~KeptFacturesSelection()
    {
        if (mView)
            mView->SetUserSelection(mItems);
    }
    // A copy would restore the selection a second time from its own destructor.
    KeptFacturesSelection(const KeptFacturesSelection&) = delete;
    KeptFacturesSelection& operator=(const KeptFacturesSelection&) = delete;

private:
    ORVUserFacturesView* mView;
    CPArray_T<FacturesDataItem> mItems{5};
};

}  // namespace

// Returns the former setting, so a caller can put it back. Asking for the state already in force
// leaves the lines alone.
bool ORVUserFactures::ShowGroups(bool show)
{
    const bool was = mPrefs.displayGroups != 0;
    if (show && !was)
        InsertGroups();
    else if (!show && was)
        RemoveGroups();
    mPrefs.displayGroups = show;
    return was;
}

// Expects mLines sorted on the first key, since each document is compared only with the one before
// it: unsorted lines would give one value several headings. With A and B of a collapsed client and
// C of an expanded one, mLines ends as heading A, heading C, C, and mHeldBack as heading A, A, B.
void ORVUserFactures::InsertGroups()
{
    KeptFacturesSelection kept(mListView);
    // Cleared even when the key makes no groups, so no held-back line from an earlier grouping
    // remains.
    mHeldBack.Clear();
    const ClassementFactures key = mPrefs.classement1;
    if (!GroupsOnKey(key))
        return;
    ORVUserPreferences& group = GetUserPrefs();
    // False until a document has been seen, so the first one opens a group whatever the still
    // empty previous header holds.
    bool met = false;
    bool collapsed = false;
    FactureHeader previous;
    unsigned int index = 1;
    while (index <= mLines.GetNumItems()) {
        FacturesDataItem line;
        mLines.GetArrayItem(index, &line);
        if (line.kind == kFacturesDocument) {
            FactureHeader header;
            group.GetFacture(line.facture, &header);
            if (!met || !SameFacturesGroup(key, previous, header)) {
                const ORVFacturesGroupPref wanted(key, header, true);
                unsigned int found = 0;
                // A group with no remembered state starts expanded.
                bool expanded = true;
                if (mGroupStates.Search(wanted, nullptr, &ORVFacturesGroupPref::sEqualItems, &found)) {
                    ORVFacturesGroupPref state;
                    mGroupStates.GetArrayItem(found, &state);
                    expanded = state.extended != 0;
                }
                FacturesDataItem heading;
                heading.kind = kFacturesGroup;
                // The heading borrows the id of the first document in its run; GetGroupTitle()
                // reads that document to name the group.
                heading.facture = line.facture;
                SetExpanded(heading, expanded);
                collapsed = !expanded;
                // The copy goes in before the group's documents, because it marks where they start
                // in mHeldBack.
                if (collapsed)
                    mHeldBack.AddItem(heading);
                mLines.InsertItem(index++, heading);
            }
            met = true;
            previous = header;
            if (collapsed) {
                mHeldBack.AddItem(line);
                // The index stays put, since the next line moves up into this place.
                mLines.DeleteItem(index);
            } else {
                ++index;
            }
        } else if (IsGroupLine(line) && collapsed) {
            mHeldBack.AddItem(line);
            mLines.DeleteItem(index);
        } else {
            ++index;
        }
    }
}

void ORVUserFactures::RemoveGroups()
{
    KeptFacturesSelection kept(mListView);
    unsigned int index = 1;
    while (index <= mLines.GetNumItems()) {
        FacturesDataItem line;
        mLines.GetArrayItem(index, &line);
        if (!IsGroupLine(line)) {
            ++index;
            continue;
        }
        // The documents held back must return to the list before their heading goes, or they would
        // be lost from it. Passing false leaves mGroupStates alone, so the group comes back
        // collapsed when groups are next inserted.
        if (!IsExpanded(line))
            ExpandGroup(index, false);
        mLines.DeleteItem(index);
    }
}

// The id to pass is the one the heading carries, not that of just any document in the group. The
// index is optional and written only on success.
bool ORVUserFactures::FindGroup(unsigned int id, long* index) const
{
    FacturesDataItem wanted;
    wanted.kind = kFacturesGroup;
    wanted.facture = id;
    unsigned int found = 0;
    if (!mLines.Search(wanted, nullptr, &FacturesDataItem::sEqualItems, &found))
        return false;
    if (index)
        *index = static_cast<long>(found);
    return true;
}

unsigned char* ORVUserFactures::GetDateGroupTitle(ORVListGroupDateValue value, unsigned int date, unsigned char* title)
{
    // The register's groups have the same titles.
    return ORVCompteList::GetDateGroupTitle(value, date, title);
}

unsigned char* ORVUserFactures::GetGroupTitle(const FacturesDataItem& item, unsigned char* title)
{
    title[0] = 0;
    if (!IsGroupLine(item))
        return title;
    ORVUserPreferences& group = GetUserPrefs();
    FactureHeader h;
    // Documents of a group share the key's value, so the one the heading refers to can speak for
    // all of them.
    group.GetFacture(item.facture, &h);
    const ClassementFactures key = mPrefs.classement1;
    CPDate date = 0;
    if (GroupedDate(key, h, &date))
        return GetDateGroupTitle(GetDateGroup(date), date, title);
    switch (key) {
        case 4: return FacturesGroupRecordName(group.GetTiers(), h.client, title);
        case 6: {
            const short entry = h.etat == kEtatDevis         ? kFacturesKindDevis
                                : h.etat == kEtatBonLivraison ? kFacturesKindBL
                                : h.etat == kEtatFacture      ? kFacturesKindFacture
                                                              : 0;
            if (entry != 0)
                CPStrGet(kFacturesKindNames, entry, title);
            return title;
        }
        case 17:
            // Only the settled group gets a text; the title of the other stays empty.
            if (h.soldee)
                CPStrGet(kFacturesProperties, kFacturesPropertySoldee, title);
            return title;
        case 18: return FacturesGroupNumber(h.relances, title);
        case 20: return FacturesGroupRecordName(group.GetModes(), h.mode, title);
        case 21: return FacturesGroupRecordName(group.GetComptes(), h.compte, title);
        case 22: {
            CPGetMonthName(h.mois, title);
            unsigned char year[32] = {0};
            // The year is worked out from the month and the invoice date together, then added
            // after a space, as in the month's name followed by " 2024".
            FacturesGroupNumber(MonthDateToYear(h.mois, h.date), year);
            CPStrConcat(title, ' ');
            CPStrConcat(title, year);
            return title;
        }
        case 23: return FacturesGroupRecordName(group.GetAffaires(), h.affaire, title);
        case 26: return group.GetDeviseName(h.devise, title);
        case 30: return FacturesGroupRecordName(group.GetAffectations(), h.affectation, title);
        default: return title;
    }
}

// The totals are zeroed first, so a line that isn't a group heading yields three zeros. They are
// summed afresh from the store at each call.
void ORVUserFactures::GetGroupTotaux(unsigned int index, double* totalHT, double* totalTVA, double* totalTTC)
{
    *totalHT = *totalTVA = *totalTTC = 0;
    FacturesDataItem line;
    mLines.GetArrayItem(index, &line);
    if (!IsGroupLine(line))
        return;
    ORVUserPreferences& group = GetUserPrefs();
    // Lines of other kinds, and documents that can't be read, add nothing.
    const auto add = [&](const FacturesDataItem& item) {
        FactureHeader header;
        if (item.kind == kFacturesDocument && group.GetFacture(item.facture, &header)) {
            *totalHT += header.total_ht;
            *totalTVA += header.total_tva;
            *totalTTC += header.total_ttc;
        }
    };
    // An expanded group's documents follow its heading in mLines, up to the next heading or the
    // end.
    if (IsExpanded(line)) {
        for (unsigned int i = index + 1; i <= mLines.GetNumItems(); ++i) {
            FacturesDataItem item;
            mLines.GetArrayItem(i, &item);
            if (IsGroupLine(item))
                break;
            add(item);
        }
        return;
    }
    // A collapsed group's documents aren't in mLines: they follow the heading's copy in mHeldBack,
    // bounded in the same way.
    unsigned int copy = 0;
    if (!mHeldBack.Search(line, nullptr, &FacturesDataItem::sEqualItems, &copy))
        return;
    for (unsigned int i = copy + 1; i <= mHeldBack.GetNumItems(); ++i) {
        FacturesDataItem item;
        mHeldBack.GetArrayItem(i, &item);
        if (IsGroupLine(item))
            break;
        add(item);
    }
}

// Identifies the group by the document just below its heading, so it must run while the documents
// are in mLines. ExpandGroup() therefore calls it after moving them in, and CollapseGroup() before
// moving them out.
void ORVUserFactures::RememberGroup(unsigned int index, bool expanded)
{
    if (index >= mLines.GetNumItems())
        return;
    FacturesDataItem next;
    mLines.GetArrayItem(index + 1, &next);
    FactureHeader header;
    if (next.kind != kFacturesDocument || !GetUserPrefs().GetFacture(next.facture, &header))
        return;
    const ORVFacturesGroupPref key(mPrefs.classement1, header, expanded);
    unsigned int found = 0;
    // An existing entry is replaced instead of joined by a second one, so the latest state is what
    // InsertGroups() finds.
    if (mGroupStates.Search(key, nullptr, &ORVFacturesGroupPref::sEqualItems, &found))
        mGroupStates.SetArrayItem(found, key);
    else
        mGroupStates.AddItem(key);
}

void ORVUserFactures::ExpandGroup(unsigned int index, bool remember)
{
    CPStackArrayLoad batch(mLines);
    FacturesDataItem line;
    mLines.GetArrayItem(index, &line);
    if (!IsGroupLine(line) || IsExpanded(line))
        return;
    // Without remember the heading keeps its collapsed mark although its documents return to the
    // list.
    if (remember) {
        SetExpanded(line, true);
        mLines.SetArrayItem(index, line);
    }
    unsigned int copy = 0;
    // The held copy may carry either mark: CollapseGroup() stores it before changing the heading,
    // InsertGroups() after. The match thus relies on sEqualItems not comparing the expanded state.
    if (mHeldBack.Search(line, nullptr, &FacturesDataItem::sEqualItems, &copy)) {
        // Once the copy is gone, its position holds the group's first document, and each deletion
        // below brings up the next.
        mHeldBack.DeleteItem(copy);
        unsigned int at = index;
        while (copy <= mHeldBack.GetNumItems()) {
            FacturesDataItem held;
            mHeldBack.GetArrayItem(copy, &held);
            if (IsGroupLine(held))
                break;
            mHeldBack.DeleteItem(copy);
            mLines.InsertItem(++at, held);
        }
    }
    if (remember)
        RememberGroup(index, true);
}

void ORVUserFactures::CollapseGroup(unsigned int index, bool remember)
{
    CPStackArrayLoad batch(mLines);
    FacturesDataItem line;
    mLines.GetArrayItem(index, &line);
    // Without remember a heading already marked collapsed is accepted, so documents brought out by
    // ExpandGroup(index, false) can be put back.
    if (!IsGroupLine(line) || (remember && !IsExpanded(line)))
        return;
    // The copy is appended ahead of the documents, which the loop below adds right after it;
    // ExpandGroup() and GetGroupTotaux() count on that layout.
    mHeldBack.AddItem(line);
    if (remember) {
        SetExpanded(line, false);
        mLines.SetArrayItem(index, line);
        RememberGroup(index, false);
    }
    // The heading stays at index while the line below it is moved out repeatedly, until another
    // heading or the end of the list. An empty group moves nothing.
    while (index < mLines.GetNumItems()) {
        FacturesDataItem next;
        mLines.GetArrayItem(index + 1, &next);
        if (IsGroupLine(next))
            break;
        mHeldBack.AddItem(next);
        mLines.DeleteItem(index + 1);
    }
}
