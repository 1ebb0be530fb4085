/*
 * Gathers the scheduled items of the group's accounts into one sorted list, shows them on a month
 * calendar and exports them to the user's calendar. Preload fills the list through AddCompte,
 * which looks for an account's items in three places, and InsertItems merges them in order.
 * Changes broadcast by the accounts only mark them, and CheckComptes later reloads the marked
 * ones. The view draws from the module's list and writes each item's line position back into it;
 * the help tags read that position, so they answer only for lines already drawn.
 */
#include "app/group/planning/ORVUserEcheancier.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPWindow.h"
#include "platform/services/GroupCalendar.h"

namespace {

constexpr short kEcheancierTitles = 360;
constexpr short kEcheancierTitle = 16;  // "^1 (Echéancier)"
// The account's schedule settings changed ('CPTE' 25).
constexpr unsigned int kCompteEcheancierChanged = 25;
constexpr short kItemFont = 3;
constexpr short kItemSize = 11;
constexpr short kIconSize = 16;
constexpr short kIconShift = 12;

// A text of the schedule, written here in UTF-8, in Mac Roman.
unsigned char* Text(std::string_view utf8, unsigned char* out)
{
    return CPUtf8ToPString(utf8, out);
}

unsigned char* Append(unsigned char* text, const unsigned char* more)
{
    // Byte 0 holds the length and positions count from 1, so the insertion falls just past the
    // last character: at 4 for a text of 3.
    return CPStrInsert(text, short(text[0] + 1), more);
}

unsigned char* Append(unsigned char* text, std::string_view utf8)
{
    unsigned char piece[256] = {0};
    return Append(text, Text(utf8, piece));
}

// The item's label, held within its field.
unsigned char* LabelOf(const ORVUserEcheancierItem& item, unsigned char* out)
{
    // The stored length byte is capped by the field's size, so a damaged length cannot make the
    // copy read beyond the field.
    const unsigned char length = std::min<unsigned char>(item.libelle[0], sizeof item.libelle - 1);
    out[0] = length;
    std::memcpy(out + 1, item.libelle + 1, length);
    return out;
}

std::int32_t DayOf(CPDate date)
{
    return std::int32_t(CPGetDayNumber(date));
}

bool IsOverdue(const ORVUserEcheancierItem& item)
{
    // The comparison is strict, so an operation dated today is not yet overdue. The answer depends
    // on the current day and can change without any reload.
    return item.type == kEcheancierOperation && item.status == 0 && DayOf(item.date) < DayOf(CPGetDate());
}

// The picture before an item's text; null for none.
const char* IconOf(const ORVUserEcheancierItem& item)
{
    // Balances are settled first, so the sign of their amount never chooses the picture; an
    // `extra` of 0 counts with the negative ones.
    if (item.type == kEcheancierSolde)
        return item.extra < 1 ? "icon_echeancier_seilNeg.tiff" : "icon_echeancier_seilPos.tiff";
    // Tested before the amounts, so an overdue receipt or expense shows the alert rather than its
    // sign.
    if (IsOverdue(item))
        return "icon_echeancier_alert.tiff";
    if (item.montant > 0)
        return "icon_echeancier_montantPos.tiff";
    if (item.montant < 0)
        return "icon_echeancier_montantNeg.tiff";
    return nullptr;
}

}  // namespace

// Module ---------------------------------------------------------------------------------

ORVUserEcheancier::ORVUserEcheancier(ORVUserPreferences& group, bool registered)
    : ORVUserModule(group, kORVUserEcheancierKind, kORVUserEcheancierPrintFormat), mRegistered(registered)
{
    if (mRegistered)
        ORVGroupModuleRegistryOf(group).echeancier = this;
}

ORVUserEcheancier::~ORVUserEcheancier()
{
    // Each broadcaster still listed is called here, so an account has to leave the list, through
    // CompteClosed or RemoveCompte, before it is destroyed.
    for (const auto& [broadcaster, compte] : mListened)
        broadcaster->RemoveListener(this);
    // The slot is cleared only while it still points here; another module that has since taken it
    // keeps it.
    if (mRegistered && ORVGroupModuleRegistryOf(GetUserPrefs()).echeancier == this)
        ORVGroupModuleRegistryOf(GetUserPrefs()).echeancier = nullptr;
}

void ORVUserEcheancier::ModuleEnding()
{
    ORVUserEcheancierPrefs prefs;
    GetPrefs(&prefs);
    // The export reads the gathered list, which must therefore still be filled when the module
    // ends.
    if (prefs.synchronize)
        DoUserSynchronize();
}

void ORVUserEcheancier::IUserEcheancier(CPWindow* window)
{
    IUserModule(window);
    // A window passed in is left to its owner to title, place and show; only the module's own
    // window is handled here.
    if (!window) {
        if (CPWindow* own = GetWindow()) {
            UpdateWindowTitle();
            own->LoadPosition();
            own->Show();
        }
    }
}

ORVUserEcheancierPrefs* ORVUserEcheancier::GetPrefs(ORVUserEcheancierPrefs* prefs) const
{
    return ORVGroupPreferenceBlocksOf(GetUserPrefs()).Get(prefs);
}

void ORVUserEcheancier::SetPrefs(const ORVUserEcheancierPrefs& prefs)
{
    ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(prefs);
}

void ORVUserEcheancier::RefreshView()
{
    if (mView)
        mView->Refresh();
}

unsigned char* ORVUserEcheancier::MemberName(short id, unsigned char* name) const
{
    // Emptied first, so an id without an account gives an empty name instead of what the caller's
    // buffer held.
    name[0] = 0;
    CPResourceSet& members = ORVUserStoreOf(GetUserPrefs()).GetComptes();
    if (members.ResourceExists(id))
        members.GetResourceName(id, name);
    return name;
}

// Gathering ----------------------------------------------------------------------------------

void ORVUserEcheancier::Reset()
{
    ORVUserModule::Reset();
    // The listened accounts are kept: Listen passes over a known one, so a later Preload does not
    // register twice.
    mItems.clear();
    mComptes.clear();
    RefreshView();
}

void ORVUserEcheancier::Preload()
{
    mItems.clear();
    mComptes.clear();
    ORVUserPreferences& group = GetUserPrefs();
    // The first account that needs opening is granted through `ask`; from then on `open` lets the
    // following ones be opened without asking. With A already open and B and C neither open nor
    // cached, A leaves both flags alone, B switches them and C is opened through `open`.
    bool ask = true;
    bool open = false;
    for (short n = 1, count = GetNbOfComptes(); n <= count; ++n) {
        short position = 0;
        short id = 0;
        // Two steps lead to the account: the module's nth entry gives a position in the group's
        // document, and that position gives the id. An entry failing either step is skipped.
        if (!GetNthCompte(n, &position) || !ORVUserDocumentOf(group).GetNthCompte(position, &id))
            continue;
        bool asked = false;
        bool opened = false;
        AddCompte(id, ask, open, &asked, &opened);
        if (opened) {
            ask = false;
            open = true;
        }
    }
    // Sent once all the accounts are merged, so listeners find the complete list.
    BroadcastMessage(kORVUserModuleMessage, kORVUserModulePreloaded, nullptr);
    RefreshView();
}

void ORVUserEcheancier::AddCompte(short id, bool ask, bool open, bool* asked, bool* opened)
{
    ORVUserPreferences& group = GetUserPrefs();
    ORVUserEcheancierHeader header;
    CPArray_T<ORVUserEcheancierItem> items;
    bool found = false;
    ORVGroupCompteInterface* compte = nullptr;
    // An open account is the first choice, as it holds the current items. One that is being closed
    // is neither read nor listened to, and the stored events are tried instead.
    if (ORVGroupMembersOf(group).GetCompte(id, &compte, false) && compte && !compte->IsBeingClosed()) {
        compte->GetEcheancierEvents(&header, items);
        Listen(*compte);
        found = true;
    }
    if (!found) {
        ORVUserComptesEventsSet& cache = ORVUserStoreOf(group).GetComptesEvents();
        if (cache.ResourceExists(id)) {
            // A damaged entry (its count or items disagreeing with its
            // length) is passed over like a missing one.
            try {
                // Read into temporaries, so an entry that throws halfway leaves `items` empty for
                // the next source.
                CPArray_T<ORVUserEcheancierItem> cached;
                ORVUserEcheancierHeader cachedHeader;
                cache.GetResource(id, &cachedHeader, cached);
                // An entry of another version counts as missing, and the account may then be
                // opened instead.
                if (cachedHeader.version == 1) {
                    items = cached;
                    found = true;
                }
            } catch (const CPException&) {
            } catch (short) {
            }
        }
    }
    short position = 0;
    // Last resort. The account is opened by its position, whereas the cache is read by id.
    if (!found && ORVUserDocumentOf(group).GetCompteIndex(id, &position)) {
        bool granted = false;
        if (ask) {
            granted = true;
            if (asked)
                *asked = true;
            // Reports that opening was granted, whether or not OpenCompte then succeeds.
            if (opened)
                *opened = true;
        }
        // With both `ask` and `open` false the account stays closed and adds no items.
        if (open || granted) {
            if (ORVGroupCompteInterface* made = ORVGroupMembersOf(group).OpenCompte(position, false, false)) {
                made->GetEcheancierEvents(&header, items);
                Listen(*made);
            }
        }
    }
    // InsertItems only adds, so the account's earlier items must be gone by now: Preload clears
    // the list and UpdateCompte unloads the account first.
    InsertItems(id, items);
    // Also creates the account's state entry when there is none, even if no items were found.
    CompteUpdated(id);
    RefreshView();
}

void ORVUserEcheancier::InsertItems(short id, const CPArray_T<ORVUserEcheancierItem>& items)
{
    // The account's items ordered among themselves, then merged into the
    // list at their places: linear in the list, never a sort of it all.
    const auto before = [](const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b) {
        // Equal items compare as 0, so neither comes before the other, as the standard sort and
        // merge require.
        return sSortItems(a, b) < 0;
    };
    const std::size_t kept = mItems.size();
    mItems.reserve(kept + items.GetNumItems());
    // The array counts from 1, unlike the vector it is copied to.
    for (unsigned int i = 1, count = items.GetNumItems(); i <= count; ++i) {
        ORVUserEcheancierItem item{};
        items.GetArrayItem(i, &item);
        // Stamped over whatever the source held: UnLoadCompte finds an account's items by this id,
        // and the sort order uses it.
        item.compteID = id;
        mItems.push_back(item);
    }
    // Taken after the insertions, since growing the vector would invalidate an earlier iterator.
    const auto added = mItems.begin() + std::ptrdiff_t(kept);
    std::stable_sort(added, mItems.end(), before);
    // Both parts must already follow the same order. With days 3 and 9 in the list and 7 and 5
    // added, the sort gives 5, 7 and the merge 3, 5, 7, 9.
    std::inplace_merge(mItems.begin(), added, mItems.end(), before);
}

int ORVUserEcheancier::sSortItems(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b)
{
    // Balances come before all other types, whatever their type number; the rest go by type, then
    // by day.
    const bool soldeA = a.type == kEcheancierSolde;
    const bool soldeB = b.type == kEcheancierSolde;
    if (soldeA != soldeB)
        return soldeA ? -1 : 1;
    if (a.type != b.type)
        return a.type < b.type ? -1 : 1;
    // The item's own date counts here, not its display date, so an overdue operation drawn today
    // stands above the operations really dated today.
    const std::int32_t dayA = DayOf(a.date);
    const std::int32_t dayB = DayOf(b.date);
    if (dayA != dayB)
        return dayA < dayB ? -1 : 1;
    // On one day the larger amount comes first whatever its sign: -80 before 50.
    const double amountA = std::fabs(a.montant);
    const double amountB = std::fabs(b.montant);
    if (amountA != amountB)
        return amountA > amountB ? -1 : 1;
    // The ids only break ties, so that the order does not depend on which account was gathered
    // first.
    if (a.compteID != b.compteID)
        return a.compteID < b.compteID ? -1 : 1;
    if (a.dataID != b.dataID)
        return a.dataID < b.dataID ? -1 : 1;
    return 0;
}

void ORVUserEcheancier::UnLoadCompte(short id)
{
    // The remaining items keep their relative order, so the list stays sorted as InsertItems
    // expects.
    mItems.erase(std::remove_if(mItems.begin(), mItems.end(),
                                [id](const ORVUserEcheancierItem& item) { return item.compteID == id; }),
                 mItems.end());
}

void ORVUserEcheancier::UpdateCompte(short id)
{
    // Unloading first keeps the account's items from appearing twice.
    UnLoadCompte(id);
    LoadCompte(id);
}

void ORVUserEcheancier::RemoveCompte(short id)
{
    ORVGroupCompteInterface* compte = nullptr;
    if (ORVGroupMembersOf(GetUserPrefs()).GetCompte(id, &compte, false) && compte)
        StopListening(*compte);
    UnLoadCompte(id);
    // The state goes too, so a change still waiting does not make CheckComptes bring the removed
    // account back.
    mComptes.erase(std::remove_if(mComptes.begin(), mComptes.end(),
                                  [id](const ORVEcheancierCompteInfos& state) { return state.compteID == id; }),
                   mComptes.end());
    RefreshView();
}

ORVEcheancierCompteInfos& ORVUserEcheancier::State(short id)
{
    for (ORVEcheancierCompteInfos& state : mComptes)
        if (state.compteID == id)
            return state;
    // An account seen for the first time starts unchanged. The returned reference holds only until
    // the next entry is added, so callers use it at once.
    mComptes.push_back({id, false});
    return mComptes.back();
}

void ORVUserEcheancier::CompteChanged(ORVGroupCompteInterface& compte)
{
    short id = 0;
    // An account the group gives no id for is ignored.
    if (!ORVGroupMembersOf(GetUserPrefs()).GetCompteID(compte, &id))
        return;
    State(id).changed = true;
    // Changes in a row are reloaded together; a modal run holds it.
    mCheck.StartTimer(0, false);
}

void ORVUserEcheancier::CompteUpdated(short id)
{
    State(id).changed = false;
}

bool ORVUserEcheancier::CheckComptes()
{
    bool reloaded = false;
    // Walked by index: a reload through AddCompte reaches State, which may add an entry and so
    // invalidate iterators.
    for (std::size_t i = 0; i < mComptes.size(); ++i) {
        if (!mComptes[i].changed)
            continue;
        // Lowered before the reload, so an account whose reload throws is not tried again until it
        // changes once more.
        mComptes[i].changed = false;
        UpdateCompte(mComptes[i].compteID);
        reloaded = true;
    }
    return reloaded;
}

void ORVUserEcheancier::CompteOpened(ORVGroupCompteInterface& compte)
{
    // Opening counts as a change: the items taken from the stored events are replaced by those of
    // the account itself.
    CompteChanged(compte);
}

void ORVUserEcheancier::CompteClosed(ORVGroupCompteInterface& compte)
{
    // Only the listening ends; the account's items stay in the list.
    StopListening(compte);
}

void ORVUserEcheancier::Listen(ORVGroupCompteInterface& compte)
{
    // AddCompte comes here on each reload, so a second call for the same account must change
    // nothing.
    if (ListenedCompte(&compte.GetBroadcaster()))
        return;
    compte.GetBroadcaster().AddListener(this, true);
    // The pair is kept because ListenTo receives only the broadcaster and has to find the account
    // again.
    mListened.emplace_back(&compte.GetBroadcaster(), &compte);
}

void ORVUserEcheancier::StopListening(ORVGroupCompteInterface& compte)
{
    CPBroadcaster* broadcaster = &compte.GetBroadcaster();
    const auto found = std::find_if(mListened.begin(), mListened.end(),
                                    [broadcaster](const auto& entry) { return entry.first == broadcaster; });
    if (found == mListened.end())
        return;
    // Unregistered before the entry is erased; for an account not listened to, the method has
    // already returned.
    broadcaster->RemoveListener(this);
    mListened.erase(found);
}

ORVGroupCompteInterface* ORVUserEcheancier::ListenedCompte(CPBroadcaster* from) const
{
    for (const auto& [broadcaster, compte] : mListened)
        if (broadcaster == from)
            return compte;
    return nullptr;
}

void ORVUserEcheancier::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVUserMessage && code == kORVUserCompteBeingClosed) {
        RefreshView();
    } else if (message == kORVUserMessage && code == kORVUserModuleChecked && data) {
        const auto* checked = static_cast<const ORVUserModuleChecked*>(data);
        short id = 0;
        // The same message serves the other module kinds, whose check marks do not concern this
        // list.
        if (checked->kind == kORVUserEcheancierKind &&
            ORVUserDocumentOf(GetUserPrefs()).GetNthCompte(checked->position, &id)) {
            // Neither asking nor opening is allowed here: a checked account that is neither open
            // nor cached adds no items.
            if (checked->on)
                AddCompte(id, false, false, nullptr, nullptr);
            else
                RemoveCompte(id);
        }
    } else if (message == kORVCompteMessage) {
        // Account messages count only when they come from a broadcaster registered through Listen.
        if (ORVGroupCompteInterface* compte = ListenedCompte(from)) {
            if (code == kORVCompteOperationAdded || code == kORVCompteOperationModified ||
                code == kORVCompteOperationDeleted || code == kCompteEcheancierChanged) {
                CompteChanged(*compte);
            }
        }
    }
    // The base class receives every message, including those handled above.
    ORVUserModule::ListenTo(from, message, code, data);
}

// Items ----------------------------------------------------------------------------------------

CPDate ORVUserEcheancier::GetDisplayDate(const ORVUserEcheancierItem& item) const
{
    // An operation planned for the 3rd and still at status 0 on the 10th shows on the 10th, then
    // on the 11th, until its status or date changes.
    return IsOverdue(item) ? CPGetDate() : item.date;
}

unsigned char* ORVUserEcheancier::GetItemComment(const ORVUserEcheancierItem& item, unsigned char* text) const
{
    text[0] = 0;
    std::string_view comment;
    if (item.type == kEcheancierSolde) {
        // The sign of `extra` tells which threshold was passed, and `status` which balance passed
        // it. An `extra` of 0 or another status leaves the text empty.
        if (item.extra > 0)
            comment = item.status == 0 ? "Le solde final a dépassé le seuil positif"
                                       : (item.status == 1 ? "Le solde réel a dépassé le seuil positif" : "");
        else if (item.extra < 0)
            comment = item.status == 0 ? "Le solde final a dépassé le seuil négatif"
                                       : (item.status == 1 ? "Le solde réel a dépassé le seuil négatif" : "");
    } else if (item.type == kEcheancierOperation) {
        // Being overdue comes before the sign of the amount. An amount of 0 reads as a receipt
        // here, though IconOf gives it no picture.
        if (item.status == 0)
            comment = IsOverdue(item) ? "Opération prévue avec date de règlement passée"
                                      : (item.montant >= 0 ? "Recette prévue" : "Dépense prévue");
        else if (item.status == 1)
            comment = item.montant >= 0 ? "Recette engagée" : "Dépense engagée";
    }
    if (!comment.empty())
        Text(comment, text);
    return text;
}

// Synchronisation ----------------------------------------------------------------------------

void ORVUserEcheancier::DoUserSynchronize()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char name[256] = {0};
    ORVUserStoreOf(group).GetName(name);
    // The bridge lives for this one export; leaving early (an error
    // included) destroys it without closing, which writes nothing.
    std::unique_ptr<CPCalendar> calendar = MakeGroupCalendar(name);
    if (!calendar || !calendar->Open(nullptr, nullptr))
        return;
    // The calendar is emptied and rebuilt from the list, so exporting twice does not double the
    // events.
    calendar->DeleteAllEvents();
    const bool thousands = ORVUserDocumentOf(group).GetThousands();
    const short decimals = ORVUserDocumentOf(group).GetDecimals();
    for (const ORVUserEcheancierItem& item : mItems) {
        CPCalendarEvent* made = nullptr;
        if (!calendar->AddEvent(&made) || !made)
            continue;
        // Owned for this pass of the loop only, so the event must be flushed before the pass ends.
        std::unique_ptr<CPCalendarEvent> event(made);
        unsigned char notes[256] = {0};
        unsigned char piece[256] = {0};
        if (ORVUserStoreOf(GetUserPrefs()).GetComptes().ResourceExists(item.compteID)) {
            Append(notes, "Compte : ");
            Append(notes, MemberName(item.compteID, piece));
            Append(notes, "\r");
        }
        unsigned char label[256] = {0};
        LabelOf(item, label);
        // Only operations carry their label in the notes; the event's summary takes it for
        // balances too.
        if (item.type == kEcheancierOperation) {
            Append(notes, "Libellé : ");
            Append(notes, label);
            Append(notes, "\r");
        }
        Append(notes, item.type == kEcheancierSolde ? "Solde : " : "Montant : ");
        Append(notes, MacNumToStr(item.montant, piece, decimals, thousands));
        Append(notes, "\r\r");
        Append(notes, GetItemComment(item, piece));
        Append(notes, ".\r");
        // The display date puts overdue operations on the day of the export.
        event->SetDate(GetDisplayDate(item));
        event->SetSummary(label);
        event->SetComment(notes);
        event->Flush();
    }
    calendar->Close();
}

void ORVUserEcheancier::DoUserSwitchSynchronizeAuto()
{
    ORVUserEcheancierPrefs prefs;
    GetPrefs(&prefs);
    prefs.synchronize = prefs.synchronize ? 0 : 1;
    SetPrefs(prefs);
    // Makes the menus ask the command states again, so the check mark follows the new setting.
    BroadcastMessage(kCPCommandsChangedMessage, kCPCommandStatesChanged, nullptr);
}

// Window, printing and commands ----------------------------------------------------------------

void ORVUserEcheancier::UpdateWindowTitle()
{
    // A window supplied by the caller keeps its own title.
    if (!OwnsWindow())
        return;
    CPWindow* own = GetWindow();
    if (!own)
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kEcheancierTitles, kEcheancierTitle, title);
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    CPStrInsertVar(title, 1, name);
    // Without a view there is no month to name, and the title stops after the group's name and its
    // suffix.
    if (mView) {
        const CPDate date = mView->GetDate();
        unsigned char month[64] = {0};
        unsigned char year[32] = {0};
        Append(title, " - ");
        Append(title, CPGetMonthName(CPGetMonth(date), month));
        Append(title, " ");
        Append(title, CPLongToString(CPGetYear(date), year));
    }
    own->SetName(title);
}

void ORVUserEcheancier::Paginate(Rect, short* hPages, short* vPages, bool* acrossFirst)
{
    *hPages = 1;
    *vPages = 1;
    *acrossFirst = true;
}

void ORVUserEcheancier::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(rect, &header);
    ORVGetDefaultFooterRect(rect, &footer);
    unsigned char name[256] = {0};
    if (CPWindow* window = GetWindow())
        window->GetName(name);
    ORVPrintDefaultHeader(doc, page, env, header, name, nullptr);
    // The calendar gets what remains between the header and footer bands.
    Rect body = rect;
    body.top = header.bottom;
    body.bottom = footer.top;
    // A printed page shows the accounts as they are now.
    CheckComptes();
    if (mView)
        mView->DrawContents(env, body, body);
    ORVPrintDefaultFooter(doc, page, env, footer);
}

bool ORVUserEcheancier::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kEcheancierSynchronizeCommand: *enabled = true; return true;
        case kEcheancierSynchronizeAutoCommand: {
            ORVUserEcheancierPrefs prefs;
            GetPrefs(&prefs);
            *enabled = true;
            *checked = prefs.synchronize != 0;
            return true;
        }
        default: break;
    }
    // The view is asked before the base class, as the month commands are its own; without a view
    // they go on to the base.
    if (mView && mView->GetCommandState(command, enabled, checked))
        return true;
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

bool ORVUserEcheancier::DoCommand(unsigned long command)
{
    switch (command) {
        case kEcheancierSynchronizeCommand: DoUserSynchronize(); return true;
        case kEcheancierSynchronizeAutoCommand: DoUserSwitchSynchronizeAuto(); return true;
        default: break;
    }
    if (mView && mView->DoCommand(command))
        return true;
    return ORVUserModule::DoCommand(command);
}

// View -------------------------------------------------------------------------------------------

ORVUserEcheancierView::ORVUserEcheancierView(ORVUserEcheancier& module, CPPaneContainer* window, CPPane* parent,
                                             unsigned int paneId, long left, long top, long width, long height,
                                             long resizing)
    : CPCalendarView(module, window, parent, paneId, left, top, width, height, resizing), mModule(module)
{
    module.SetView(this);
}

ORVUserEcheancierView::~ORVUserEcheancierView()
{
    // A view that has since taken this one's place in the module stays set.
    if (mModule.GetView() == this)
        mModule.SetView(nullptr);
}

void ORVUserEcheancierView::DrawDay(CPGraphicEnv* env, const Rect& frame, const Rect& cell, CPDate date,
                                    bool previousMonth, bool nextMonth)
{
    // Rebuilt from day, month and year, so the base drawing and the comparison below work from the
    // same date.
    const CPDate day = CPGetDate(CPGetDayOfMonth(date), CPGetMonth(date), CPGetYear(date));
    CPCalendarView::DrawDay(env, frame, cell, day, previousMonth, nextMonth);
    ORVUserPreferences& group = mModule.GetUserPrefs();
    const bool thousands = ORVUserDocumentOf(group).GetThousands();
    const std::int32_t wanted = std::int32_t(CPGetDayNumber(day));
    std::int32_t y = cell.top + kFirstLine;
    // Taken by reference because the drawn position is stored in the item. The whole list is
    // walked for each day, in its sorted order.
    for (ORVUserEcheancierItem& item : mModule.GetItems()) {
        if (std::int32_t(CPGetDayNumber(mModule.GetDisplayDate(item))) != wanted)
            continue;
        // Lines starting at or past the cell's bottom are not drawn, and their position of -1
        // keeps them out of the help tags.
        if (y < cell.bottom) {
            unsigned char amount[64] = {0};
            MacNumToStr(item.montant, amount, 0, thousands);
            short start = cell.left;
            if (const char* icon = IconOf(item)) {
                unsigned char picture[64] = {0};
                // For a cell whose left is 100 and a baseline at 40, the picture spans 102 to 118
                // across and 30 to 46 down, and the label begins at 117 instead of 105.
                Rect place{short(y - 10), short(cell.left + 2), short(y - 10 + kIconSize),
                           short(cell.left + 2 + kIconSize)};
                env->DrawPicture(Text(icon, picture), place);
                start = short(start + kIconShift);
            }
            RGBColor color{};
            // The status picks the colour: 0 takes the group's colour 3, 1 takes colour 4.
            if (ORVUserDocumentOf(group).GetColor(short(3 + item.status), &color, nullptr))
                env->SetForeColor(color);
            // Set before any width is measured, since the widths depend on the font and size.
            env->SetTextStyle(kItemFont, kItemSize, 0, 1);
            unsigned char label[256] = {0};
            LabelOf(item, label);
            // Leaves 5 before the label and 5 after the amount: with the right edge at 220, an
            // amount 40 wide and `start` at 112, the label gets 58.
            const short room = short(cell.right - 10 - env->GetStringWidth(amount) - start);
            // Shortening the length byte drops one character at a time from the local copy. When
            // the room is negative, the loop stops at an empty label.
            while (label[0] > 0 && env->GetStringWidth(label) > room)
                --label[0];
            env->MoveTo(short(start + 5), short(y));
            env->DrawString(label);
            env->DrawRightString(short(cell.right - 5), short(y), amount);
            // Kept relative to the cell's top, 15 above the baseline, so the help can add it to
            // the cell it is given.
            item.position = short(y - cell.top - 15);
        } else {
            item.position = -1;
        }
        y += kLineHeight;
    }
    env->ClearGraphicMode();
}

bool ORVUserEcheancierView::GetDayHelp(Point where, CPDate date, const Rect& cell, unsigned char* text, Rect* r)
{
    return GetDayHelpTag(where, date, cell, text, r, false);
}

bool ORVUserEcheancierView::GetDayHelpTag(Point where, CPDate date, const Rect& cell, unsigned char* text, Rect* r,
                                          bool)
{
    const std::int32_t wanted = std::int32_t(CPGetDayNumber(date));
    for (const ORVUserEcheancierItem& item : mModule.GetItems()) {
        // A position of 0 or less means the item has no line to point at.
        if (std::int32_t(CPGetDayNumber(mModule.GetDisplayDate(item))) != wanted || item.position <= 0)
            continue;
        const short top = short(cell.top + item.position);
        // The lower bound belongs to the next line, so one point never matches two neighbouring
        // lines. Only the height is tested: the whole width of the cell answers.
        if (where.v < top || where.v >= top + kLineHeight)
            continue;
        text[0] = 0;
        unsigned char piece[256] = {0};
        CPResourceSet& members = ORVUserStoreOf(mModule.GetUserPrefs()).GetComptes();
        if (members.ResourceExists(item.compteID))
            Append(text, members.GetResourceName(item.compteID, piece));
        if (item.type == kEcheancierOperation) {
            if (text[0] > 0)
                Append(text, ", ");
            Append(text, LabelOf(item, piece));
        }
        // The separator needs something before it. A full text reads account, label : comment,
        // then a full stop.
        if (text[0] > 0)
            Append(text, " : ");
        Append(text, mModule.GetItemComment(item, piece));
        Append(text, ".");
        *r = cell;
        // The tag's area is narrowed from the cell to the item's line.
        r->top = top;
        r->bottom = short(top + kLineHeight);
        return true;
    }
    return false;
}

bool ORVUserEcheancierView::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    // Relies on the three month commands being numbered in a row, from previous to next. Others
    // return false and go on to the module's base class.
    if (command < kEcheancierPreviousMonthCommand || command > kEcheancierNextMonthCommand)
        return false;
    *enabled = true;
    return true;
}

bool ORVUserEcheancierView::DoCommand(unsigned long command)
{
    switch (command) {
        case kEcheancierPreviousMonthCommand: DoUserPreviousPeriod(); return true;
        case kEcheancierCurrentMonthCommand: DoUserCurrentPeriod(); return true;
        case kEcheancierNextMonthCommand: DoUserNextPeriod(); return true;
        default: return false;
    }
}

void ORVUserEcheancierView::MonthChanged(CPDate date)
{
    // The date is set first because the module reads it back from the view, as UpdateWindowTitle
    // does.
    SetDate(date);
    mModule.UpdateDateDisplay();
    Refresh();
}

void ORVUserEcheancierView::DoUserPreviousPeriod()
{
    unsigned short month = CPGetMonth(GetDate());
    unsigned short year = CPGetYear(GetDate());
    // January wraps to December of the year before: 1/2025 gives 12/2024.
    if (month == 1) {
        month = 12;
        --year;
    } else {
        --month;
    }
    // Day 1 exists in every month, whereas keeping the day could ask for a 31 February.
    MonthChanged(CPGetDate(1, month, year));
}

void ORVUserEcheancierView::DoUserCurrentPeriod()
{
    MonthChanged(CPGetDate());
}

void ORVUserEcheancierView::DoUserNextPeriod()
{
    unsigned short month = CPGetMonth(GetDate());
    unsigned short year = CPGetYear(GetDate());
    // December wraps to January of the next year: 12/2024 gives 1/2025.
    if (month == 12) {
        month = 1;
        ++year;
    } else {
        ++month;
    }
    MonthChanged(CPGetDate(1, month, year));
}
