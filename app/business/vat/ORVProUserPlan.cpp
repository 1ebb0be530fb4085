/*
 * Keeps a group's chart of accounts as a sorted list of lines, headings plus the group's
 * categories, VAT rates and third parties, set against columns where 0 is the group and 1 upwards
 * are its accounts. Cell numbers are read from the lists on demand, matched by name. Commands turn
 * the table's selection into a line and a column, then write to those lists. The lists broadcast
 * their changes, which lead back to Rebuild; mCommandDepth holds that off while a command is
 * writing, so that one rebuild follows at its end.
 */
#include "app/business/vat/ORVProUserPlan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/business/bookkeeping/ORVPlanComptableAssistants.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPCollaborators.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kPlanHeadings = 632;
constexpr short kPlanMessages = 625;
constexpr short kPlanWindowTitles = 360;
constexpr short kPlanWindowTitle = 74;  // "^1 (Plan comptable)"
// Longest account number kept, in characters. Numbers are length-prefixed, so a buffer that
// receives one needs at least 15 bytes.
constexpr unsigned int kPlanNoCompteSize = 14;
// UTF-8 bytes of a message that fit one length-prefixed text, with room
// for its ellipsis.
constexpr std::size_t kPlanAlertRoom = 200;

// What the chart does when a list it follows says so.
bool PlanRebuildsOn(unsigned int code)
{
    switch (code) {
        case kCPResourcesReplaced:
        case kCPResourcesLoadingEnds:
        case kCPResourceAdded:
        case kCPResourceChanged:
        case kCPResourceRenamed:
        case kCPResourceRemoved: return true;
        default: return false;
    }
}

// Turns the type stored in a third party's record into a kind of line. NumberTiers filters on the
// same stored values, so 1, 2 and 3 must go on meaning the same there. An unknown type, such as 0
// or 9, falls to kPlanItemAutre.
TypeOfPlanItem PlanKindOfTiers(unsigned char type)
{
    switch (type) {
        case 1: return kPlanItemClients;
        case 2: return kPlanItemFournisseurs;
        case 3: return kPlanItemEmployes;
        case 4: return kPlanItemAutresTiers;
        case 5: return kPlanItemAssocies;
        default: return kPlanItemAutre;
    }
}

// A range test, so it depends on the order of TypeOfPlanItem: a kind inserted between these two
// bounds would be treated as a third party, with its record read as UserTiers.
bool IsPlanTiersKind(TypeOfPlanItem kind)
{
    return kind >= kPlanItemClients && kind <= kPlanItemAutresTiers;
}

// Also depends on the order of the enumeration: the kinds between these bounds have their records
// read as Categorie.
bool IsPlanCategorieKind(TypeOfPlanItem kind)
{
    return kind >= kPlanItemCharges && kind <= kPlanItemEpargne;
}

// Copies a length-prefixed number, cut to 14 characters: a length byte of 17 gives 14 and the
// first 14 characters. Bytes of the target beyond the new length keep their old content, so
// readers must go by the length byte.
void CopyPlanNumber(unsigned char* to, const unsigned char* from)
{
    const unsigned char length = std::min<unsigned char>(from[0], kPlanNoCompteSize);
    to[0] = length;
    std::memcpy(to + 1, from + 1, length);
}

// Each record kind of the chart's lists, read and written through one
// template.
template <class Record>
bool ReadPlanRecord(CPResourceSet& set, short id, Record* record)
{
    // The size comes from the record type, so the type passed must be the one this list holds.
    // Callers test the result before they trust the fields.
    return set.ReadResource(id, record, sizeof(Record));
}

}  // namespace

// Lines ---------------------------------------------------------------------------------------------

ORVPlanItem::ORVPlanItem(TypeOfPlanItem kind, const unsigned char* text) : type(kind), title(true)
{
    CPStrCopy(text, name);
}

// The line keeps the category's type and its two export flags beside the name. GetNoCompte
// compares the other columns with them, and CopyNoCompte writes them into the records it touches.
ORVPlanItem::ORVPlanItem(CPResID recordID, const unsigned char* recordName, const Categorie& categorie)
    : id(recordID),
      typeOfCategorie(categorie.type),
      dontExportTiers(categorie.dontExportTiers != 0),
      dontExportAchatVente(categorie.dontExportAchatVente != 0)
{
    CPStrCopy(recordName, name);
    CopyPlanNumber(noCompte, categorie.noCompte);
    switch (categorie.type) {
        case kCategorieDepense: type = kPlanItemCharges; break;
        case kCategorieRecette: type = kPlanItemProduits; break;
        case kCategorieEpargne: type = kPlanItemEpargne; break;
        default: type = kPlanItemAutre; break;
    }
}

// The whole rate is kept, not just its number, so that GetNoCompte can tell whether an account's
// rate of the same name has other settings.
ORVPlanItem::ORVPlanItem(CPResID recordID, const unsigned char* recordName, const TauxTVA& rate)
    : type(kPlanItemTVA), id(recordID), taux(rate)
{
    CPStrCopy(recordName, name);
    CopyPlanNumber(noCompte, rate.noCompte);
}

ORVPlanItem::ORVPlanItem(CPResID recordID, const unsigned char* recordName, const UserTiers& tiers)
    : type(PlanKindOfTiers(tiers.type)), id(recordID), typeOfTiers(tiers.type)
{
    CPStrCopy(recordName, name);
    CopyPlanNumber(noCompte, tiers.noCompte);
}

// Orders lines by kind, then the heading before its records, then name, then number. Preload and
// AddPlanItem treat a result of 0 as the same line and keep one of the two, so a field left out of
// the comparison cannot keep two lines apart. Two records of one kind and one name but with
// numbers 411001 and 411002 both stay.
int sComparePlanItems(const ORVPlanItem& a, const ORVPlanItem& b)
{
    if (a.type != b.type)
        return a.type < b.type ? -1 : 1;
    if (a.title != b.title)
        return a.title ? -1 : 1;
    if (const short byName = CPStrCompare(a.name, b.name))
        return byName;
    return CPStrCompare(a.noCompte, b.noCompte);
}

// Finds a record by name, since a name is what ties a line to the lists of the different columns;
// ids belong to one list. 0 means the name is not there, and callers test for it before reading.
short ORVPlanRecordID(CPResourceSet& set, const unsigned char* name)
{
    return set.ResourceExists(name) ? set.GetResourceID(name) : 0;
}

// Module --------------------------------------------------------------------------------------------

ORVUserPlan::ORVUserPlan(ORVUserPreferences& group)
    : ORVUserModule(group, kORVUserPlanKind, kORVUserPlanPrintFormat),
      mTable(std::make_unique<ORVUserPlanTable>(group, *this)),
      mTopLeft(std::make_unique<ORVUserPlanTopLeft>(*mTable)),
      mRows(std::make_unique<ORVUserPlanRows>(*mTable, group, *this)),
      mColumns(std::make_unique<ORVUserPlanColumns>(*mTable, group, *this))
{
    group.GetPrefs(&mPrefs);
    group.GetModuleRegistry().plan = this;
}

ORVUserPlan::~ORVUserPlan()
{
    // The view keeps a pointer to this module as its listener, so it must be dropped before the
    // module goes. The registry entry is cleared only if it still points here, which leaves a plan
    // registered since then in place.
    if (mTableView)
        mTableView->RemoveListener(this);
    ORVUserPreferences& group = GetUserPrefs();
    if (group.GetModuleRegistry().plan == this)
        group.GetModuleRegistry().plan = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserPlan::ModuleEnding()
{
    GetUserPrefs().SetPrefs(mPrefs);
}

ORVUserPlanPrefs* ORVUserPlan::GetPrefs(ORVUserPlanPrefs* prefs) const
{
    *prefs = mPrefs;
    return prefs;
}

// Starts the module on the caller's window or, given null, on its own, which it then titles,
// places and shows. A group named Atelier gives the title "Atelier (Plan comptable)". The column
// count is taken first because the loop at the end walks it to follow the accounts' lists.
void ORVUserPlan::IUserPlan(CPWindow* window)
{
    mNbOfComptes = GetNbOfComptes();
    IUserModule(window);
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            unsigned char title[256] = {0};
            unsigned char name[256] = {0};
            CPStrGet(kPlanWindowTitles, kPlanWindowTitle, title);
            CPStrInsertVar(title, 1, GetUserPrefs().GetName(name));
            own->SetName(title);
            own->LoadPosition();
            own->Show();
        }
    }
    if (mTableView) {
        mTableView->SetNbOfLines(1);
        mTableView->SetLineSymbols(false);
    }
    ORVUserPreferences& group = GetUserPrefs();
    // Following the group's lists, and below those of the accounts, is what keeps the lines
    // current: a record added or renamed elsewhere arrives in ListenTo.
    group.GetCategories().AddListener(this, true);
    group.GetTiers().AddListener(this, true);
    group.GetTVAs().AddListener(this, true);
    for (short column = 1; column <= mNbOfComptes; ++column)
        if (ORVCompte* compte = GetPlanCompte(column))
            FollowLists(ORVCompteGroupMemberOf(*compte), true);
}

// Replaces the view the module listens to; the old one is unhooked first so that it stops sending
// here. Null just detaches. The view is not deleted here.
void ORVUserPlan::SetTableView(CPTableView* view)
{
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (view)
        view->AddListener(this, true);
}

void ORVUserPlan::FollowLists(ORVGroupCompteInterface& compte, bool on)
{
    for (CPResourceSet* set : {&compte.GetCategories(), &compte.GetTiers(), &compte.GetTVAs()}) {
        if (on)
            set->AddListener(this, true);
        else
            set->RemoveListener(this);
    }
}

// Empties the lines and puts the headings back, without the records, which Preload adds. The kind
// doubles as the index of its text in the kPlanHeadings list, so the enumeration and that list
// must stay in the same order.
void ORVUserPlan::Reset()
{
    mItems.clear();
    ORVUserModule::Reset();
    for (TypeOfPlanItem kind = kPlanItemBanque; kind <= kPlanItemEpargne; ++kind) {
        unsigned char text[256] = {0};
        CPStrGet(kPlanHeadings, kind, text);
        AddPlanItem(ORVPlanItem(kind, text));
    }
}

void ORVUserPlan::Preload()
{
    // Gathered, then sorted once: a rebuild costs n log n, not n inserts
    // into a sorted array.
    std::vector<ORVPlanItem>& lines = mItems;
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char name[256];
    CPResourceSet& categories = group.GetCategories();
    // Lists count from 1. A record that cannot be read is left out of the chart and the others
    // still go in.
    for (short n = 1, count = categories.GetResourcesCount(); n <= count; ++n) {
        const short id = categories.GetNthResource(n, true);
        Categorie categorie;
        if (ReadPlanRecord(categories, id, &categorie))
            lines.push_back(ORVPlanItem(id, categories.GetResourceName(id, name), categorie));
    }
    CPResourceSet& rates = group.GetTVAs();
    for (short n = 1, count = rates.GetResourcesCount(); n <= count; ++n) {
        const short id = rates.GetNthResource(n, true);
        TauxTVA rate;
        if (ReadPlanRecord(rates, id, &rate))
            lines.push_back(ORVPlanItem(id, rates.GetResourceName(id, name), rate));
    }
    CPResourceSet& tiers = group.GetTiers();
    for (short n = 1, count = tiers.GetResourcesCount(); n <= count; ++n) {
        const short id = tiers.GetNthResource(n, true);
        UserTiers party;
        if (ReadPlanRecord(tiers, id, &party))
            lines.push_back(ORVPlanItem(id, tiers.GetResourceName(id, name), party));
    }
    const auto before = [](const ORVPlanItem& a, const ORVPlanItem& b) { return sComparePlanItems(a, b) < 0; };
    const auto same = [](const ORVPlanItem& a, const ORVPlanItem& b) { return sComparePlanItems(a, b) == 0; };
    // Sorting has to come before std::unique, which compares neighbours only. The headings put in
    // by Reset are sorted along with the records and so land at the top of their kinds. Of two
    // equal lines, the stable sort keeps the one gathered first.
    std::stable_sort(lines.begin(), lines.end(), before);
    lines.erase(std::unique(lines.begin(), lines.end(), same), lines.end());
    mTable->CellsChanged();
}

// Inserts at the sorted place, so mItems must already be in sComparePlanItems order. A line equal
// to one already there is dropped.
void ORVUserPlan::AddPlanItem(const ORVPlanItem& item)
{
    const auto at = std::lower_bound(mItems.begin(), mItems.end(), item, [](const ORVPlanItem& a, const ORVPlanItem& b) {
        return sComparePlanItems(a, b) < 0;
    });
    if (at != mItems.end() && sComparePlanItems(*at, item) == 0)
        return;
    mItems.insert(at, item);
}

// Lines count from 1, as the table's do: with 5 lines, 1 to 5 are answered, and 0 and 6 give false
// with *item untouched. The caller gets a copy, which stays good when a rebuild replaces mItems.
bool ORVUserPlan::GetPlanItem(unsigned int index, ORVPlanItem* item) const
{
    if (index < 1 || index > mItems.size())
        return false;
    *item = mItems[index - 1];
    return true;
}

void ORVUserPlan::Rebuild()
{
    // While a command is writing, the lists send a message per record. The request is only noted
    // here, and the command that brings mCommandDepth back to 0 carries it out, so clearing 40
    // numbers costs one rebuild instead of 40.
    if (mCommandDepth > 0) {
        mRebuildPending = true;
        return;
    }
    mRebuildPending = false;
    Reset();
    Preload();
    mTable->NbOfHeadersChanged(*mRows);
}

void ORVUserPlan::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // The view is one of the broadcasters this module listens to, but its messages need no answer
    // here and are kept from the base class too.
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView))
        return;
    ORVUserModule::ListenTo(sender, message, code, data);
    // Three tests have to agree: a message from a resource list, a code that alters the lines, and
    // a sender whose records appear in the chart.
    if (message == kCPResourceMessage && PlanRebuildsOn(code) && FollowsList(sender))
        Rebuild();
}

bool ORVUserPlan::FollowsList(CPBroadcaster* sender) const
{
    // The group's currencies and members lists speak 'RSRC' too.
    ORVUserPreferences& group = GetUserPrefs();
    auto isListOf = [sender](const ORVCompteStore& lists) {
        return sender == static_cast<CPBroadcaster*>(&lists.GetCategories()) ||
               sender == static_cast<CPBroadcaster*>(&lists.GetTiers()) ||
               sender == static_cast<CPBroadcaster*>(&lists.GetTVAs());
    };
    if (sender == static_cast<CPBroadcaster*>(&group.GetCategories()) ||
        sender == static_cast<CPBroadcaster*>(&group.GetTiers()) ||
        sender == static_cast<CPBroadcaster*>(&group.GetTVAs()))
        return true;
    // Senders are recognised by address. A column whose account is closing gives null and is
    // passed over, so its lists no longer count as followed.
    for (short column = 1; column <= mNbOfComptes; ++column)
        if (const ORVCompte* compte = GetPlanCompte(column); compte && isListOf(ORVCompteStoreOf(*compte)))
            return true;
    return false;
}

void ORVUserPlan::CompteOpened(ORVGroupCompteInterface& compte)
{
    // An account that does not have this module checked gets no column, so its lists are not
    // followed either.
    if (!GetUserPrefs().ModuleIsChecked(compte, kORVUserPlanKind))
        return;
    // The count is refreshed before Rebuild because loops over the columns run up to it. Rebuild
    // reports the rows alone, so the new column and its cells are announced separately, even when
    // the rebuild itself has been put off by a command.
    mNbOfComptes = GetNbOfComptes();
    FollowLists(compte, true);
    Rebuild();
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

void ORVUserPlan::CompteClosed(ORVGroupCompteInterface& compte)
{
    // The lists are let go while the account can still give them. The count, the lines and the
    // column headers follow in the same order as on opening.
    FollowLists(compte, false);
    mNbOfComptes = GetNbOfComptes();
    Rebuild();
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

// Columns -------------------------------------------------------------------------------------------

ORVCompte* ORVUserPlan::GetPlanCompte(short column) const
{
    auto& self = const_cast<ORVUserPlan&>(*this);
    short position = 0;
    ORVGroupCompteInterface* open = nullptr;
    if (column < 1 || !self.GetNthCompte(column, &position) ||
        !GetUserPrefs().GetNthCompte(position, &open, false) || !open)
        return nullptr;
    auto* compte = ORVCompteOf(open);
    return compte && !ORVCompteGroupMemberOf(*compte).IsBeingClosed() ? compte : nullptr;
}

// Picks the list that holds a line's record: the group's for column 0, the account's for a higher
// one. Kinds without a list, such as the bank line, give false and leave *set alone. The list
// belongs to the group or the account, not to the caller.
bool ORVUserPlan::GetResourceSet(const ORVPlanItem& item, short column, CPResourceSet** set) const
{
    ORVCompte* compte = nullptr;
    if (column > 0 && !(compte = GetPlanCompte(column)))
        return false;
    ORVUserPreferences& group = GetUserPrefs();
    if (item.type == kPlanItemTVA)
        *set = compte ? &ORVCompteStoreOf(*compte).GetTVAs() : &group.GetTVAs();
    else if (IsPlanCategorieKind(item.type))
        *set = compte ? &ORVCompteStoreOf(*compte).GetCategories() : &group.GetCategories();
    else if (IsPlanTiersKind(item.type))
        *set = compte ? &ORVCompteStoreOf(*compte).GetTiers() : &group.GetTiers();
    else
        return false;
    return true;
}

// Reads the number a line has in one column. The outputs are reset first, so false leaves an empty
// number and cleared flags; both flag pointers may be null. excluded tells that the category
// carries an export exclusion, differs that the column's record has other settings than the line.
// A differing record still gives its number and true.
bool ORVUserPlan::GetNoCompte(const ORVPlanItem& item, short column, unsigned char* number, bool* excluded,
                              bool* differs) const
{
    number[0] = 0;
    if (excluded)
        *excluded = false;
    if (differs)
        *differs = false;
    // The bank line is a heading without a record, so it is answered before the HasRecord test
    // would turn it away. Its number comes from the account's export settings; column 0 has no
    // account and gives false.
    if (item.type == kPlanItemBanque) {
        ORVCompte* compte = GetPlanCompte(column);
        if (!compte)
            return false;
        // An account that never stored its settings has the defaults.
        ORVExportComptableInfos infos;
        ORVAccountSettingsOf(*compte).GetPrefs(&infos);
        CopyPlanNumber(number, infos.compteBanque.numero);
        return true;
    }
    CPResourceSet* set = nullptr;
    if (!item.HasRecord() || !GetResourceSet(item, column, &set))
        return false;
    const short id = ORVPlanRecordID(*set, item.name);
    if (id == 0)
        return false;
    if (IsPlanTiersKind(item.type)) {
        UserTiers tiers;
        if (!ReadPlanRecord(*set, id, &tiers))
            return false;
        CopyPlanNumber(number, tiers.noCompte);
        // A party that is type 1 on the line but type 2 in this column sets differs. The number
        // itself is never compared, since showing different numbers side by side is what the
        // columns are for.
        if (differs)
            *differs = tiers.type != item.typeOfTiers;
        return true;
    }
    if (item.type == kPlanItemTVA) {
        TauxTVA rate;
        if (!ReadPlanRecord(*set, id, &rate))
            return false;
        CopyPlanNumber(number, rate.noCompte);
        if (differs)
            *differs = !(+rate.taux == +item.taux.taux && rate.affectation == item.taux.affectation &&
                         rate.typeOfTaux == item.taux.typeOfTaux && rate.typeOfTVA == item.taux.typeOfTVA &&
                         rate.immobilisation == item.taux.immobilisation);
        return true;
    }
    if (IsPlanCategorieKind(item.type)) {
        Categorie categorie;
        if (!ReadPlanRecord(*set, id, &categorie))
            return false;
        CopyPlanNumber(number, categorie.noCompte);
        if (excluded)
            *excluded = categorie.dontExportTiers != 0 || categorie.dontExportAchatVente != 0;
        if (differs)
            *differs = categorie.type != item.typeOfCategorie ||
                       (categorie.dontExportTiers != 0) != item.dontExportTiers ||
                       (categorie.dontExportAchatVente != 0) != item.dontExportAchatVente;
        return true;
    }
    return false;
}

// Writes one number into the group's list and those of the accounts, wherever the name is found.
// With create set, lists that lack the name get a new record; without it they are skipped. Writing
// an empty number empties the others.
void ORVUserPlan::CopyNoCompte(const ORVPlanItem& item, const unsigned char* number, bool create)
{
    if (!item.HasRecord())
        return;
    // Writing triggers ListenTo, and a rebuild in the middle would replace mItems while the
    // callers are still working. The count nests: inside DoCmdCopyAllNoComptes it goes from 1 to 2
    // and back, so the rebuild waits for the outer command.
    ++mCommandDepth;
    for (short column = 0; column <= mNbOfComptes; ++column) {
        CPResourceSet* set = nullptr;
        if (!GetResourceSet(item, column, &set))
            continue;
        // The id is looked up again for each column, because the same name has an id of its own in
        // each list. A list that can give no new id is passed over.
        short id = ORVPlanRecordID(*set, item.name);
        const bool exists = id != 0;
        if (!exists) {
            if (!create || (id = set->GetUniqueID()) == 0)
                continue;
        }
        unsigned char name[256];
        CPStrCopy(item.name, name);
        // Writes over the existing record or adds one under the line's name. The size follows the
        // type of the record passed in, so one body serves the three kinds.
        auto store = [&](auto& record) {
            if (exists) {
                set->SetResource(id, &record, sizeof record);
            } else {
                set->AddResource(id, name, &record, sizeof record, nullptr);
            }
        };
        if (IsPlanTiersKind(item.type)) {
            UserTiers tiers;
            // An existing record is read before it is changed, so fields the chart does not show
            // survive the write. The type is taken from the line, which brings a differing record
            // into step with it.
            if (exists)
                ReadPlanRecord(*set, id, &tiers);
            CopyPlanNumber(tiers.noCompte, number);
            tiers.type = item.typeOfTiers;
            store(tiers);
        } else if (item.type == kPlanItemTVA) {
            TauxTVA rate;
            if (exists)
                ReadPlanRecord(*set, id, &rate);
            CopyPlanNumber(rate.noCompte, number);
            store(rate);
        } else {
            Categorie categorie;
            if (exists)
                ReadPlanRecord(*set, id, &categorie);
            CopyPlanNumber(categorie.noCompte, number);
            // The category type and both export flags go along with the number, so after a copy
            // the column no longer differs from the line.
            categorie.type = item.typeOfCategorie;
            categorie.dontExportTiers = item.dontExportTiers;
            categorie.dontExportAchatVente = item.dontExportAchatVente;
            store(categorie);
        }
    }
    if (--mCommandDepth == 0 && mRebuildPending)
        Rebuild();
}

// Empties the number and keeps the record: it is read whole, its length byte set to 0, and written
// back. False means the column has no such record or it could not be read. The method does not
// raise mCommandDepth itself, so a caller clearing several records does it around the loop.
bool ORVUserPlan::ClearNoCompte(const ORVPlanItem& item, short column)
{
    CPResourceSet* set = nullptr;
    if (!item.HasRecord() || !GetResourceSet(item, column, &set))
        return false;
    const short id = ORVPlanRecordID(*set, item.name);
    if (id == 0)
        return false;
    if (IsPlanTiersKind(item.type)) {
        UserTiers tiers;
        if (!ReadPlanRecord(*set, id, &tiers))
            return false;
        tiers.noCompte[0] = 0;
        set->SetResource(id, &tiers, sizeof tiers);
    } else if (item.type == kPlanItemTVA) {
        TauxTVA rate;
        if (!ReadPlanRecord(*set, id, &rate))
            return false;
        rate.noCompte[0] = 0;
        set->SetResource(id, &rate, sizeof rate);
    } else {
        Categorie categorie;
        if (!ReadPlanRecord(*set, id, &categorie))
            return false;
        categorie.noCompte[0] = 0;
        set->SetResource(id, &categorie, sizeof categorie);
    }
    return true;
}

bool ORVUserPlan::DeleteItem(const ORVPlanItem& item, short column)
{
    CPResourceSet* set = nullptr;
    if (!item.HasRecord() || !GetResourceSet(item, column, &set))
        return false;
    const short id = ORVPlanRecordID(*set, item.name);
    if (id == 0)
        return false;
    ORVUserPreferences& group = GetUserPrefs();
    ORVCompte* compte = column > 0 ? GetPlanCompte(column) : nullptr;
    unsigned char where[256] = {0};
    bool used = false;
    short message = 0;
    // A record in use is not removed: the check fills in where it is used, and the alert inserts
    // that text in the message for its kind, 1 for a third party, 2 for a rate, 3 for a category.
    // The check is made on the account or the group that owns the list, since the id means nothing
    // elsewhere.
    if (IsPlanTiersKind(item.type)) {
        used = compte ? ORVCompteGroupMemberOf(*compte).TiersIsUsed(id, where) : group.TiersIsUsed(id, where);
        message = 1;
    } else if (item.type == kPlanItemTVA) {
        used = compte ? ORVCompteGroupMemberOf(*compte).TauxTVAIsUsed(id, where) : group.TauxTVAIsUsed(id, where);
        message = 2;
    } else {
        used = compte ? ORVCompteGroupMemberOf(*compte).CategorieIsUsed(id, where) : group.CategorieIsUsed(id, where);
        message = 3;
    }
    if (used) {
        unsigned char text[256] = {0};
        CPStrGet(kPlanMessages, message, text);
        CPStrInsertVar(text, 1, where);
        CPAlertDialog(text);
        return false;
    }
    set->RemoveResource(id);
    return false;
}

// Selection -----------------------------------------------------------------------------------------

bool ORVUserPlan::FirstSelected(CPTableSelectionKind kind, int* first, int* second) const
{
    if (!mTableView)
        return false;
    CPTableSelection* selection = mTableView->GetSelection();
    if (!selection || selection->GetSelectionKind() != kind || selection->GetNbOfItems() < 1)
        return false;
    CPTableSelectionItem item;
    selection->GetNthItem(1, &item);
    // The lines go along the main header.
    const bool linesDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    *first = linesDown ? item.fRow : item.fColumn;
    *second = linesDown ? item.fColumn : item.fRow;
    return true;
}

// A line is a row while the main header is the row header, and a column once the table is turned,
// so the kind to expect depends on the orientation.
bool ORVUserPlan::LineSelected() const
{
    if (!mTableView || !mTableView->GetSelection())
        return false;
    const CPTableSelectionKind kind = mTableView->GetSelection()->GetSelectionKind();
    const bool linesDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    return kind == (linesDown ? kCPTableRowsSelection : kCPTableColumnsSelection);
}

// The mirror of LineSelected: an account is whichever of row or column the lines do not take.
bool ORVUserPlan::CompteSelected() const
{
    if (!mTableView || !mTableView->GetSelection())
        return false;
    const CPTableSelectionKind kind = mTableView->GetSelection()->GetSelectionKind();
    const bool linesDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    return kind == (linesDown ? kCPTableColumnsSelection : kCPTableRowsSelection);
}

bool ORVUserPlan::ItemSelected() const
{
    return mTableView && mTableView->GetSelection() &&
           mTableView->GetSelection()->GetSelectionKind() == kCPTableCellSelection &&
           mTableView->GetSelection()->GetNbOfItems() > 0;
}

// The line is counted from 1, ready for GetPlanItem. False leaves *line untouched, and commands
// rely on that to try the next sort of selection.
bool ORVUserPlan::GetSelectedLineIndex(unsigned int* line) const
{
    if (!LineSelected())
        return false;
    const bool linesDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    int first = 0, second = 0;
    if (!FirstSelected(linesDown ? kCPTableRowsSelection : kCPTableColumnsSelection, &first, &second) ||
        first < 1)
        return false;
    *line = static_cast<unsigned int>(first);
    return true;
}

bool ORVUserPlan::GetSelectedCompteIndex(short* column) const
{
    if (!CompteSelected())
        return false;
    const bool linesDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    int first = 0, second = 0;
    if (!FirstSelected(linesDown ? kCPTableColumnsSelection : kCPTableRowsSelection, &first, &second) ||
        second < 1)
        return false;
    *column = static_cast<short>(second - 1);
    return true;
}

// Gives both parts of a selected cell, with the same shift of 1 for the column as for a selected
// account.
bool ORVUserPlan::GetSelectedItemIndex(unsigned int* line, short* column) const
{
    int first = 0, second = 0;
    if (!ItemSelected() || !FirstSelected(kCPTableCellSelection, &first, &second) || first < 1 || second < 1)
        return false;
    *line = static_cast<unsigned int>(first);
    *column = static_cast<short>(second - 1);
    return true;
}

// Commands ------------------------------------------------------------------------------------------

bool ORVUserPlan::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kUserPlanClearCommand:
        case kUserPlanDeleteCommand: *enabled = LineSelected() || CompteSelected() || ItemSelected(); return true;
        case kORVUserShowPlanCommand: {
            *enabled = true;
            // Without a window the command stays enabled but unchecked; the check mark means the
            // chart is in front, not merely open.
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kUserPlanCopyNoCompteCommand:
        case kUserPlanDuplicateNoCompteCommand: *enabled = LineSelected() || ItemSelected(); return true;
        case kUserPlanCopyAllNoComptesCommand:
        case kUserPlanDuplicateAllNoComptesCommand: *enabled = CompteSelected(); return true;
        case kUserPlanImportCommand:
        case kUserPlanExportCommand:
        case kUserPlanNumerotationAutoCommand: *enabled = true; return true;
        case kUserPlanRenameCommand: *enabled = LineSelected(); return true;
        default: break;
    }
    // Commands not handled above go to the table view, then to the base class. DoCommand asks in
    // the same order, so the state and the action come from the same place.
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

bool ORVUserPlan::DoCommand(unsigned long command)
{
    switch (command) {
        case kORVUserShowPlanCommand: return false;  // the group's
        case kUserPlanClearCommand: DoCmdClear(); return true;
        // Copying and duplicating share one method. false updates records that exist, true also
        // creates the missing ones.
        case kUserPlanCopyNoCompteCommand: DoCmdCopyNoCompte(false); return true;
        case kUserPlanDuplicateNoCompteCommand: DoCmdCopyNoCompte(true); return true;
        case kUserPlanCopyAllNoComptesCommand: DoCmdCopyAllNoComptes(false); return true;
        case kUserPlanDuplicateAllNoComptesCommand: DoCmdCopyAllNoComptes(true); return true;
        case kUserPlanImportCommand: DoCmdImportPlan(); return true;
        case kUserPlanExportCommand: DoCmdExportPlan(); return true;
        case kUserPlanRenameCommand: DoCmdRename(); return true;
        case kUserPlanDeleteCommand: DoCmdDelete(); return true;
        case kUserPlanNumerotationAutoCommand: DoCmdNumerotationAuto(); return true;
        default: break;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVUserModule::DoCommand(command);
}

// Acts on the widest selection it finds: a line clears its number in the columns that hold it, an
// account clears its whole column, a cell clears itself. A heading on its own gets a beep; within
// a whole column it is silently skipped.
void ORVUserPlan::DoCmdClear()
{
    ++mCommandDepth;
    ORVPlanItem item;
    unsigned int line = 0;
    short column = 0;
    if (GetSelectedLineIndex(&line)) {
        if (!GetPlanItem(line, &item) || !item.HasRecord()) {
            CPBeep();
        } else {
            // Every column that holds the record, the group included: a
            // member without it is passed over.
            for (short c = mNbOfComptes; c >= 0; --c)
                ClearNoCompte(item, c);
        }
    } else if (GetSelectedCompteIndex(&column)) {
        // The loop walks a copy, so it does not depend on mItems staying as it is while the
        // records are being written.
        const std::vector<ORVPlanItem> lines = mItems;
        for (const ORVPlanItem& each : lines)
            if (each.HasRecord())
                ClearNoCompte(each, column);
    } else if (GetSelectedItemIndex(&line, &column)) {
        if (!GetPlanItem(line, &item) || !item.HasRecord())
            CPBeep();
        else
            ClearNoCompte(item, column);
    }
    if (--mCommandDepth == 0 && mRebuildPending)
        Rebuild();
}

void ORVUserPlan::DoCmdCopyNoCompte(bool create)
{
    ORVPlanItem item;
    unsigned int line = 0;
    short column = 0;
    // A selected line spreads the group's number, column 0; a selected cell spreads the number of
    // its own column. If that column has no such record, nothing is copied.
    if (GetSelectedLineIndex(&line))
        column = 0;
    else if (!GetSelectedItemIndex(&line, &column))
        return;
    if (!GetPlanItem(line, &item) || !item.HasRecord()) {
        CPBeep();
        return;
    }
    unsigned char number[16] = {0};
    if (GetNoCompte(item, column, number, nullptr, nullptr))
        CopyNoCompte(item, number, create);
}

void ORVUserPlan::DoCmdCopyAllNoComptes(bool create)
{
    short column = 0;
    if (!GetSelectedCompteIndex(&column))
        return;
    // Raised around the whole loop, so that the CopyNoCompte calls inside never reach 0 and the
    // chart is rebuilt once for the column.
    ++mCommandDepth;
    const std::vector<ORVPlanItem> lines = mItems;
    for (const ORVPlanItem& item : lines) {
        unsigned char number[16] = {0};
        if (item.HasRecord() && GetNoCompte(item, column, number, nullptr, nullptr))
            CopyNoCompte(item, number, create);
    }
    if (--mCommandDepth == 0 && mRebuildPending)
        Rebuild();
}

void ORVUserPlan::DoCmdImportPlan()
{
    ORVDisplayComptaImportPlanComptableAssistantForm(GetUserPrefs(), *this);
}

void ORVUserPlan::DoCmdExportPlan()
{
    ORVDisplayComptaExportPlanComptableAssistantForm(GetUserPrefs(), *this);
}

// Renames the group's record behind a selected line. The line is copied into item at the start, so
// its id stays usable through the dialogs and the rename. No rebuild is asked for here: the list's
// own message brings it.
void ORVUserPlan::DoCmdRename()
{
    unsigned int line = 0;
    ORVPlanItem item;
    if (!GetSelectedLineIndex(&line) || !GetPlanItem(line, &item))
        return;
    if (!item.HasRecord() || item.type < kPlanItemClients || item.type > kPlanItemEpargne) {
        CPBeep();
        return;
    }
    ORVUserPreferences& group = GetUserPrefs();
    CPResourceSet* set = nullptr;
    GetResourceSet(item, 0, &set);
    // Prompts 4, 5 and 6 ask for the new name of a third party, a rate or a category, and each has
    // its confirmation 3 further on. A name already held by another rate, for example, uses prompt
    // 5, then confirmation 8.
    const short ask = IsPlanTiersKind(item.type) ? 4 : (item.type == kPlanItemTVA ? 5 : 6);
    unsigned char name[256] = {0};
    set->GetResourceName(item.id, name);
    // Cancelling or emptying the name gives up without a change. Keeping the same name finds the
    // record itself, which is why existing is compared with item.id before a confirmation is asked
    // for.
    if (!CPAskDialog(kPlanMessages, ask, name) || name[0] == 0)
        return;
    const short existing = ORVPlanRecordID(*set, name);
    if (existing != 0 && existing != item.id && !CPConfirmDialog(kPlanMessages, static_cast<short>(ask + 3)))
        return;
    if (IsPlanTiersKind(item.type))
        group.RenameTiers(item.id, name);
    else if (item.type == kPlanItemTVA)
        group.RenameTauxTVA(item.id, name);
    else
        group.RenameCategorie(item.id, name);
}

void ORVUserPlan::DoCmdDelete()
{
    ++mCommandDepth;
    ORVPlanItem item;
    unsigned int line = 0;
    short column = 0;
    if (GetSelectedLineIndex(&line)) {
        if (!GetPlanItem(line, &item) || !item.HasRecord())
            CPBeep();
        else
            for (short c = mNbOfComptes; c >= 0; --c)
                DeleteItem(item, c);
    } else if (GetSelectedCompteIndex(&column)) {
        const std::vector<ORVPlanItem> lines = mItems;
        for (const ORVPlanItem& each : lines)
            if (each.HasRecord())
                DeleteItem(each, column);
    } else if (GetSelectedItemIndex(&line, &column)) {
        if (!GetPlanItem(line, &item) || !item.HasRecord())
            CPBeep();
        else
            DeleteItem(item, column);
    }
    if (--mCommandDepth == 0 && mRebuildPending)
        Rebuild();
}

// Numbers the group's parties of one kind that have no full number, in the style of those that do.
// A first pass learns the root, the usual length and the highest suffix; a second writes. With
// 411012 and 41100007 present, the average length is 7 and the highest suffix 12, so the next
// party gets 4110013. With none present the numbers run 411001, 411002 and so on.
void ORVUserPlan::NumberTiers(unsigned char kind, const char* passRoot, std::vector<std::string>& refused)
{
    CPResourceSet& set = GetUserPrefs().GetTiers();
    float lengths = 0;
    int count = 0;
    std::size_t target = 6;
    std::uint64_t highest = 0;
    std::vector<short> toNumber;
    std::string root = passRoot;
    for (short n = 1, total = set.GetResourcesCount(); n <= total; ++n) {
        const short id = set.GetNthResource(n, true);
        UserTiers tiers;
        if (!ReadPlanRecord(set, id, &tiers) || tiers.type != kind)
            continue;
        const std::string number(reinterpret_cast<const char*>(tiers.noCompte + 1),
                                 std::min<unsigned char>(tiers.noCompte[0], kPlanNoCompteSize));
        // Three characters or fewer are an empty number or a bare root such as 411. Such parties
        // wait for the second pass, because the highest suffix is known only once the whole list
        // has been read.
        if (number.size() <= 3) {
            toNumber.push_back(id);
            continue;
        }
        lengths += static_cast<float>(number.size());
        ++count;
        // The root comes from the parties already numbered, the last one read winning; passRoot
        // serves when there are none.
        root = number.substr(0, 3);
        const std::string suffix = number.substr(3);
        // A suffix made of nines, as in 411999, counts for the length and the root but not for the
        // highest. Otherwise the next number would be 411 followed by 1000, a character longer
        // than its neighbours.
        if (suffix.find_first_not_of('9') == std::string::npos)
            continue;
        // Read as a whole 64-bit number: a ten-digit suffix does not fit
        // in 32 bits. A suffix that is not all digits counts for its
        // leading digits, as a number reader would take them.
        std::uint64_t value = 0;
        for (char c : suffix) {
            if (c < '0' || c > '9')
                break;
            value = value * 10 + static_cast<std::uint64_t>(c - '0');
        }
        highest = std::max(highest, value);
    }
    if (count > 0) {
        const float average = lengths / static_cast<float>(count);
        target = static_cast<std::size_t>(CPArrondi(average, 0));
        target = std::min<std::size_t>(target, kPlanNoCompteSize);
    }
    unsigned char name[256];
    for (short id : toNumber) {
        UserTiers tiers;
        if (!ReadPlanRecord(set, id, &tiers))
            continue;
        const std::string suffix = std::to_string(++highest);
        std::string number = root;
        // The test also protects the subtraction, which is unsigned and would wrap round to a huge
        // count. When root and suffix already fill the target, no zeros go in and the number
        // simply grows longer.
        if (root.size() + suffix.size() < target)
            number.append(target - root.size() - suffix.size(), '0');
        number += suffix;
        // After 41199999999999, which has 14 characters, the next suffix has 12 digits and the
        // number 15. Taking highest back leaves the refused suffix unused.
        if (number.size() > kPlanNoCompteSize) {
            // Written, it would be cut into another party's number.
            refused.push_back(CPPStringToUtf8(set.GetResourceName(id, name)));
            --highest;
            continue;
        }
        tiers.noCompte[0] = static_cast<unsigned char>(number.size());
        std::memcpy(tiers.noCompte + 1, number.data(), number.size());
        set.SetResource(id, &tiers, sizeof tiers);
    }
}

std::vector<std::string> ORVUserPlan::DoCmdNumerotationAuto()
{
    std::vector<std::string> refused;
    ++mCommandDepth;
    // The values 1, 2 and 3 are the stored types of clients, suppliers and employees, each with
    // the root used when no numbered party gives one. Other types keep their numbers as they are,
    // and the accounts' own lists are not touched.
    NumberTiers(1, "411", refused);
    NumberTiers(2, "401", refused);
    NumberTiers(3, "421", refused);
    if (--mCommandDepth == 0 && mRebuildPending)
        Rebuild();
    if (!refused.empty()) {
        // As many names as the message holds, then an ellipsis.
        std::string text = "Ces tiers n'ont pas été numérotés, leur numéro dépasserait 14 caractères :";
        for (std::size_t n = 0; n < refused.size(); ++n) {
            // Counted in UTF-8 bytes, with 1 for the line break: at 190 bytes, a name of 12 would
            // make 203, so the ellipsis goes in and the list stops. The returned vector still
            // holds the full set of names.
            if (text.size() + refused[n].size() + 1 > kPlanAlertRoom) {
                text += "\r…";
                break;
            }
            text += "\r" + refused[n];
        }
        unsigned char bytes[256] = {0};
        CPUtf8ToPString(text, bytes);
        CPAlertDialog(bytes);
    }
    return refused;
}

// Printing -------------------------------------------------------------------------------------------

void ORVUserPlan::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // Pages are counted on the body rectangle, not the whole page, because PrintContents gives the
    // table only what the bands leave. Without a view the outputs are not written.
    if (mTableView)
        mTableView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

void ORVUserPlan::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    GetUserPrefs().GetName(name);
    // The bands are drawn first, with the group's name, and hand back the rectangle left for the
    // table.
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}
