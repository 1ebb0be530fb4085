/*
 * Shows the group's third parties in editable lists, over either the whole set or a live view of
 * one kind. Each list is its own data provider and column description: the provider writes a
 * cell's raw text, the list turns kind and colour numbers into names, and the line view draws the
 * swatch from the same data index. A command takes the first highlighted line, reads its party by
 * index, and passes a mail, phone or web address to the browser call. The rename and delete hooks
 * find a member account's party by name, not by the group's id.
 */
#include "app/business/parties/ORVUserListeTiers.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/parties/ORVUserBusinessLists.h"
#include "app/business/parties/ORVUserTiersMail.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/group/lists/ORVUserListMessages.h"
#include "app/group/lists/ORVUserListsGroup.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPWebBrowser.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPSameName.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kSingularKindList = 600;

constexpr unsigned short kTiersIdentifiantColumn = 1;
constexpr unsigned short kTiersTypeColumn = 2;
constexpr unsigned short kTiersCouleurColumn = 44;
constexpr unsigned short kTiersSharesFreeWidth = 256;  // width class 1
constexpr unsigned short kTiersCutWithEllipsis = 0x000C;  // truncation bits
constexpr short kTiersCouleurWidth = 80;
// The identifier tells the parties apart: the columns beside it shrink
// before it does, so that a usual name reads whole in a window of the
// default size.
constexpr short kTiersIdentifiantMinWidth = 150;

// The names of the kinds 1 to 5 in string list 600.
constexpr short kSingularKindNames[] = {19, 23, 31, 35, 27};

// Shown in a fresh layout after the identifier.
constexpr unsigned short kTiersShownColumns[] = {4, 5, 6, 7, 9, 12, 17, 18};
// Hidden, keeping the provider's style word.
bool KeepsProviderStyle(unsigned short id)
{
    // Ids outside these ranges have their style reset to 0 by GetHeader: 38 and 40 keep the
    // provider's word, 39 and 44 do not. The last range is open, so every id from 45 up keeps it.
    return id == 3 || id == 11 || (id >= 32 && id <= 38) || id == 40 || id >= 45;
}

// The reference form of dynamic_cast throws std::bad_cast when the store's set is of another type,
// so callers get a usable set or an exception, never null.
CPResourceSet_T<UserTiers>& TiersOf(ORVUserListsGroup& group)
{
    return dynamic_cast<CPResourceSet_T<UserTiers>&>(ORVUserStoreOf(ORVUserListsGroupDocument(group)).GetTiers());
}

std::string Utf8Of(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

// The bytes of one address of a "mailto:" or "tel:" address: anything that
// could end the address or start its headers ("?", "&", "#"), a percent,
// blanks, control and non-ASCII characters are percent-encoded.
std::string EncodeAddress(const std::string& utf8)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : utf8) {
        // The at sign and the plus stay as they are, so an ordinary mail address or an
        // international number passes through unchanged. Colon and slash are not in the list and
        // get encoded.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           std::strchr("-._~@!$'()*+,;=", c) != nullptr;
        // strchr also finds the zero that ends its list, so without the second test a zero byte
        // would count as plain and be copied into the address.
        if (plain && c != 0) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High half of the byte first, then the low half. A blank (0x20) gives %20, and a
            // character of two UTF-8 bytes, C3 A9, gives %C3%A9.
            out += kHex[c >> 4];
            out += kHex[c & 0x0F];
        }
    }
    return out;
}

// The text carries its length in byte 0 and its characters from byte 1. The length is tested
// first, so the comparison never runs past the characters a short text holds.
bool StartsWith(const unsigned char* text, const char* prefix)
{
    const std::size_t length = std::strlen(prefix);
    return text[0] >= length && std::memcmp(text + 1, prefix, length) == 0;
}

}  // namespace

// The list -------------------------------------------------------------------------------------

ORVUserListeTiers::ORVUserListeTiers(ORVUserListsGroup& group, CPResourceSet_T<UserTiers>& shown, short windowID,
                                     short prefsID, short columnsID, short titleEntry)
    : ORVTiersDataStructure(group.GetSetsOwner().GetBusinessGroup(), &shown),
      ORVUserTiersHandler(group.GetSetsOwner(), shown),
      ORVUserDataViewerResourceHandlerProvider(*this, *this),
      ORVUserDataViewer(group, true, windowID, prefsID, columnsID),
      mShown(&shown),
      mGroup(&ORVUserListsGroupDocument(group)),
      mTitleEntry(titleEntry)
{
    SetContactItems(true, true, true, true);
}

ORVUserListeTiers::~ORVUserListeTiers() = default;

void ORVUserListeTiers::IDataViewer(CPWindow* window)
{
    // The list inherits from both roles, and each cast picks the base to hand over. Both are set
    // before the base class initialises the viewer, so they are in place for anything it asks of
    // them.
    SetDataProvider(static_cast<ORVUserDataViewerResourceHandlerProvider*>(this), false);
    SetDataStructure(static_cast<ORVTiersDataStructure*>(this), false);
    ORVUserDataViewer::IDataViewer(window);
    if (CPDataViewerListView* list = GetDataListView())
        list->SetCanMoveSelection(true);
    if (CPWindow* shown = GetWindow()) {
        unsigned char title[256];
        unsigned char name[256] = {0};
        // The title entry holds a ^1 placeholder that takes the group's name. The name buffer
        // starts empty, so the placeholder is filled even if no name is written.
        CPStrGet(kListTitlesList, mTitleEntry, title);
        ORVUserStoreOf(*mGroup).GetName(name);
        CPStrInsertVar(title, 1, name);
        shown->SetName(title);
    }
}

// Starts from the provider's answer and then overrides parts of it, so the order matters: an
// unknown column returns false at once, and the position column keeps all the provider gave.
bool ORVUserListeTiers::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                  short* min, short* max, unsigned char* title, unsigned short* style, short* beforeId)
{
    if (!ORVUserDataViewerResourceHandlerProvider::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max,
                                                             title, style, beforeId))
        return false;
    if (id == kCPPositionColumnID)
        return true;
    // The minimum is raised first and the width is then held to it. A provider minimum of 60 with
    // a width of 100 becomes 150 and 150; a width of 200 stays 200.
    if (id == kTiersIdentifiantColumn) {
        *visibleByDefault = true;
        *style = kTiersSharesFreeWidth;
        *min = std::max(*min, kTiersIdentifiantMinWidth);
        *width = std::max(*width, *min);
        return true;
    }
    *visibleByDefault = false;
    // The provider's own default visibility has just been dropped, so a column starts shown only
    // if its id is in the table: 4 is shown, while 2, the kind, is hidden.
    for (unsigned short shown : kTiersShownColumns)
        if (shown == id)
            *visibleByDefault = true;
    // Visibility is settled before this return, so these columns still start hidden; only their
    // style and width stay the provider's.
    if (KeepsProviderStyle(id))
        return true;
    *style = 0;
    if (id == kTiersCouleurColumn)
        *width = kTiersCouleurWidth;
    return true;
}

// The provider writes the raw value into the caller's buffer, and two columns are then reread as
// numbers and overwritten with a name. When no name is found, the number stays as the cell's text.
unsigned char* ORVUserListeTiers::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    ORVUserDataViewerResourceHandlerProvider::GetNthLine(index, column, text);
    if (column == kTiersTypeColumn) {
        // Kinds count from 1 and the table from 0, so kind 3 reads its third entry, 31. The range
        // test keeps a kind of 0 or 6 from reading outside the table.
        const std::int32_t kind = CPStringToLong(text);
        if (kind >= 1 && kind <= 5)
            CPStrGet(kSingularKindList, kSingularKindNames[kind - 1], text);
    } else if (column == kTiersCouleurColumn) {
        const auto id = static_cast<short>(CPStringToLong(text));
        RGBColor color{};
        unsigned char name[256] = {0};
        // The colour's name goes to a buffer of its own and is copied only on success, so a failed
        // lookup leaves the number in the cell.
        if (id > 0 && ORVUserDocumentOf(*mGroup).GetColor(id, &color, name))
            CPStrCopy(name, text);
    }
    return text;
}

// The group's whole set is passed, not the shown one, so that in a list of one kind the set
// searched also holds the parties of the other kinds.
bool ORVUserListeTiers::RenameLine(unsigned long long ref)
{
    return ORVRenameUserListLine(*this, static_cast<ORVUserDataViewerResourceHandlerProvider&>(*this), *mGroup,
                                 ORVUserStoreOf(*mGroup).GetTiers(), kTiersMessagesList, ref);
}

void ORVUserListeTiers::GetDataRefAsString(unsigned long long ref, unsigned char* name)
{
    // A line's reference carries the party's id, so it is cut back to the short that the set uses.
    const auto id = static_cast<short>(ref);
    if (id != 0 && mShown->ResourceExists(id))
        mShown->GetResourceName(id, name);
}

void ORVUserListeTiers::DoCopyToCompte(unsigned long long ref, const unsigned char* name, ORVUserListsCompte& compte,
                                       bool add, bool overwrite)
{
    // An account without a document is skipped silently, here and in the rename and delete hooks
    // below.
    if (ORVCompte* member = ORVUserListsCompteDocument(compte))
        member->UserToCompteTiers(*mGroup, static_cast<short>(ref), name, add, overwrite);
}

// The group's reference is ignored because the member's party is found by its old name. A merge
// goes through the account's ChangeTiers, from the old id to the one already holding the new name.
void ORVUserListeTiers::DoRenameInCompte(unsigned long long, const unsigned char* oldName, const unsigned char* newName,
                                         ORVUserListsCompte& compte)
{
    if (ORVCompte* member = ORVUserListsCompteDocument(compte))
        ORVRenameMemberEntry(member->GetTiers(), oldName, newName,
                             [member](short from, short to) { member->ChangeTiers(from, to); });
}

// Matches by name inside one member account. After a merge this function does not touch the old
// entry again, so what becomes of it is left to the merge callback.
void ORVRenameMemberEntry(CPResourceSet& entries, const unsigned char* oldName, const unsigned char* newName,
                          const std::function<void(short, short)>& merge)
{
    if (!oldName || !newName)
        return;
    const short oldID = CPFindSameName(entries, oldName);
    if (oldID == 0 || CPStrEqual(oldName, newName, true, true))
        return;
    const short newID = CPFindSameName(entries, newName);
    // The new name may find the very entry being renamed, and that is a rename, not a merge into
    // itself. With old id 4, a new id of 9 calls merge(4, 9), while 0 or 4 falls through to the
    // renaming.
    if (newID != 0 && newID != oldID) {
        merge(oldID, newID);
        return;
    }
    unsigned char renamed[256];
    CPStrCopy(newName, renamed);
    entries.SetResourceName(oldID, renamed);
}

void ORVUserListeTiers::DoDeleteFromCompte(const unsigned char* name, ORVUserListsCompte& compte)
{
    if (ORVCompte* member = ORVUserListsCompteDocument(compte))
        ORVDeleteEntryFromCompte(member->GetTiers(), name);
}

void ORVUserListeTiers::DoOpenDetail(unsigned int index)
{
    // The id is read before the offer to open accounts, so the detail is filtered on this party
    // whatever the offer changes. A line without a party stops here, before any question is asked.
    const short id = mShown->GetNthResource(static_cast<short>(index), true);
    if (id == 0)
        return;
    OfferToOpenProComptes();
    ORVUserCommandServices* services = ORVGetUserCommandServices();
    if (!services)
        return;
    // The filter takes every status and both directions of amount, so that the detail is limited
    // by the party alone. The two tax fields must agree: horsTaxe is false and the VAT filter is
    // the one with tax.
    ORVUserDetailFilterInfos infos;
    infos.kind = ORVUserDetailKind::Tiers;
    infos.module = kORVUserTiersProModule;
    infos.itemID = id;
    infos.horsTaxe = false;
    infos.sousOpsSeparees = true;
    infos.statusMask = kORVStatusAll;
    infos.montantKind = kMontantBoth;
    infos.tvaFilter = kTvaFilterTTC;
    infos.showSolde = true;
    services->OpenUserDetail(*mGroup, infos);
}

// Single way from a data index to a party for the colour and the contact actions. Indexes count
// from 1 and 0 means no line; on false, tiers is left unwritten, so callers must test the result
// before reading it.
bool ORVUserListeTiers::ReadTiers(unsigned int index, UserTiers* tiers) const
{
    const short id = mShown->GetNthResource(static_cast<short>(index), true);
    if (id == 0 || index == 0)
        return false;
    mShown->GetResource(id, tiers);
    return true;
}

short ORVUserListeTiers::GetColorID(unsigned int index) const
{
    UserTiers tiers;
    return ReadTiers(index, &tiers) ? tiers.colorID : short(0);
}

void ORVUserListeTiers::DoSendEmailWithMailer(unsigned int index)
{
    UserTiers tiers;
    if (!ReadTiers(index, &tiers) || tiers.email[0] == 0)
        return;
    // The whole field is encoded as one address: a question mark in it becomes %3F and cannot
    // begin a subject or another header.
    CPDisplayWebBrowser("mailto:" + EncodeAddress(Utf8Of(tiers.email)));
}

void ORVUserListeTiers::DoSendPhoneCall(unsigned int index, bool mobile)
{
    UserTiers tiers;
    if (!ReadTiers(index, &tiers))
        return;
    const unsigned char* number = mobile ? tiers.portable : tiers.telephone;
    if (number[0] == 0)
        return;
    // The blanks that group the digits are no part of the number.
    std::string digits;
    // Only the plain blank is dropped, so "01 23 45" gives 012345. Other separators stay, encoded
    // where needed.
    for (char c : Utf8Of(number))
        if (c != ' ')
            digits += c;
    // A field made of blanks alone passes the length test above but leaves nothing here, so no
    // empty call is started.
    if (!digits.empty())
        CPDisplayWebBrowser("tel:" + EncodeAddress(digits));
}

void ORVUserListeTiers::DoOpenWebBrowser(unsigned int index)
{
    UserTiers tiers;
    if (!ReadTiers(index, &tiers) || tiers.web[0] == 0 || StartsWith(tiers.web, "file:"))
        return;
    const std::string web = Utf8Of(tiers.web);
    // Unlike mail and phone, the web address is not passed through EncodeAddress, which would turn
    // its colon and slashes into %3A and %2F. Text with neither prefix gets one added.
    if (StartsWith(tiers.web, "http:") || StartsWith(tiers.web, "https:"))
        CPDisplayWebBrowser(web);
    else
        CPDisplayWebBrowser("http://" + web);
}

// Array items count from 1, and index keeps its 0 when the selection is empty. The commands rely
// on that 0 as the sign that no line is highlighted.
unsigned int ORVUserListeTiers::FirstSelected()
{
    CPArray_T<unsigned int> lines(5);
    GetUserSelection(lines);
    unsigned int index = 0;
    if (lines.GetNumItems() > 0)
        lines.GetArrayItem(1, &index);
    return index;
}

bool ORVUserListeTiers::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kORVDataSendEmailCommand:
        case kORVDataNewEmailCommand:
        case kORVDataWebSiteCommand:
        case kORVDataCallLandlineCommand:
        case kORVDataCallCellPhoneCommand:
        case kORVUserTiersExtraitCommand:
            // The pointer may be null. The answer is true even when the command is disabled, so
            // the base class is not asked about it.
            if (enabled)
                *enabled = FirstSelected() != 0;
            return true;
        default: return ORVUserDataViewer::GetCommandState(command, enabled, checked);
    }
}

// The first switch sends foreign commands to the base class before the selection is read; the
// second runs the list's own. With nothing highlighted the command still counts as handled.
bool ORVUserListeTiers::DoCommand(unsigned long command)
{
    switch (command) {
        case kORVDataSendEmailCommand:
        case kORVDataNewEmailCommand:
        case kORVDataWebSiteCommand:
        case kORVDataCallLandlineCommand:
        case kORVDataCallCellPhoneCommand:
        case kORVUserTiersExtraitCommand: break;
        default: return ORVUserDataViewer::DoCommand(command);
    }
    const unsigned int index = FirstSelected();
    if (index == 0)
        return true;
    switch (command) {
        // The mail form works on the whole selection and takes no index; the other actions use the
        // first highlighted line only.
        case kORVDataSendEmailCommand: DoSendEmail(); break;
        case kORVDataNewEmailCommand: DoSendEmailWithMailer(index); break;
        case kORVDataWebSiteCommand: DoOpenWebBrowser(index); break;
        case kORVDataCallLandlineCommand: DoSendPhoneCall(index, false); break;
        case kORVDataCallCellPhoneCommand: DoSendPhoneCall(index, true); break;
        case kORVUserTiersExtraitCommand: DoOpenExtraitCompte(index); break;
        default: break;
    }
    return true;
}

void ORVUserListeTiers::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Each part answers only its own broadcasters.
    ORVUserDataViewerResourceHandlerProvider::ListenTo(from, message, code, data);
    ORVUserDataViewer::ListenTo(from, message, code, data);
}

// The six lists ----------------------------------------------------------------------------------

ORVUserListeAllTiers::ORVUserListeAllTiers(ORVUserListsGroup& group)
    : ORVUserListeTiers(group, TiersOf(group), 1039, 1052, 10012, 30)
{
}

// The view is the first base in the class, so it is already built when the list's constructor
// receives it as the shown set. Swapping the two bases would hand over a set not yet constructed.
ORVUserListeKindTiers::ORVUserListeKindTiers(ORVUserListsGroup& group, TypeOfTiers kind, short windowID, short prefsID,
                                             short columnsID, short titleEntry)
    : ORVUserSubTiersResourceSet(ORVUserListsGroupDocument(group), kind),
      ORVUserListeTiers(group, *this, windowID, prefsID, columnsID, titleEntry)
{
    mMembers.CheckArray();
}

// A message from the group's set goes to the view alone, which then updates its membership on a
// resource change. Everything else goes to the list. The cast makes both sides broadcaster
// pointers, so the same object compares equal.
void ORVUserListeKindTiers::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from != static_cast<CPBroadcaster*>(mMaster)) {
        ORVUserListeTiers::ListenTo(from, message, code, data);
        return;
    }
    ORVUserSubTiersResourceSet::ListenTo(from, message, code, data);
    if (message == kCPResourceMessage)
        KeepMembersCurrent(code);
}

// In the five kind lists, the window, preferences and column ids run on by one from those of the
// list of all parties. The title entries go up in twos and pass over 30, which that list uses.
ORVUserListeClients::ORVUserListeClients(ORVUserListsGroup& group)
    : ORVUserListeKindTiers(group, kTiersClient, 1040, 1053, 10013, 26)
{
}

ORVUserListeFournisseurs::ORVUserListeFournisseurs(ORVUserListsGroup& group)
    : ORVUserListeKindTiers(group, kTiersFournisseur, 1041, 1054, 10014, 28)
{
}

ORVUserListeEmployes::ORVUserListeEmployes(ORVUserListsGroup& group)
    : ORVUserListeKindTiers(group, kTiersEmploye, 1042, 1055, 10015, 32)
{
}

ORVUserListeAssocies::ORVUserListeAssocies(ORVUserListsGroup& group)
    : ORVUserListeKindTiers(group, kTiersAssocie, 1043, 1056, 10016, 34)
{
}

ORVUserListeAutresTiers::ORVUserListeAutresTiers(ORVUserListsGroup& group)
    : ORVUserListeKindTiers(group, kTiersAutre, 1044, 1057, 10017, 36)
{
}

// The lines ----------------------------------------------------------------------------------------

ORVUserTiersListView::ORVUserTiersListView(ORVUserPreferences& group, CPDataViewer& viewer, CPPaneContainer* window,
                                           CPPane* parent, unsigned int id, long left, long top, long width,
                                           long height, long resizing, CPListHeader* header)
    : ORVUserListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height, resizing,
                      header)
{
}

void ORVUserTiersListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                        CPListHeaderStyle style, bool highlighted)
{
    // Null when the viewer is not one of these lists; the colour column is then drawn as plain
    // text, as it is in print.
    auto* liste = dynamic_cast<ORVUserListeTiers*>(&GetViewer());
    if (column == kTiersIdentifiantColumn) {
        // A name cut to its column ends with an ellipsis, so that it is not
        // taken for a whole name, whatever layout the column was kept in.
        const auto cut = static_cast<CPListHeaderStyle>(style | kTiersCutWithEllipsis);
        // The bits are added to the column's style, not put in its place: 256 becomes 268, so the
        // width class survives.
        ORVUserListView::DrawLineItem(env, line, column, rect, cut, highlighted);
        return;
    }
    if (column != kTiersCouleurColumn || !liste || IsPrinting()) {
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
        return;
    }
    // The drawn line is a display position, while GetColorID expects a data index, so it is
    // converted first.
    DrawColorSwatchItem(env, line, column, rect, style, highlighted,
                        liste->GetColorID(GetViewer().ListToDataIndex(line)));
}
