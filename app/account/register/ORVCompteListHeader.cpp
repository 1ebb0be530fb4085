/*
 * Keeps the column header of an account's operation list in step with the field table, the saved
 * layout and the list's sort order. Columns are declared from the table, then visibility, titles
 * and icons are adjusted. Sort order has its home in the list: clicks and menu choices are turned
 * from column ids into sort keys and stored there, and the header reads them back when it needs
 * them. List messages bring a refresh of the header. The strip view at the end draws the titles
 * with the font and size held by the list.
 */
#include "app/account/register/ORVCompteListHeader.h"

#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPListView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenu.h"
#include "platform/services/ResourceMap.h"

namespace {

constexpr short kColumnHelps = 403;
constexpr short kColumnHelpOffset = 5;
constexpr short kSortMenu = 45;
// Each descending item must directly follow its ascending one, since LongClick finds the opposite
// direction by adding 1. The numbers have to match the layout of the menu resource.
enum : short {
    kPrimaryAscendingItem = 1,
    kPrimaryDescendingItem = 2,
    kSecondaryAscendingItem = 3,
    kSecondaryDescendingItem = 4,
    kHideColumnItem = 6,
    kFirstDeviseItem = 8,  // after the separator that follows item 6
};
constexpr int kArrowCursor = 1;
constexpr unsigned short kDefaultHeaderTextSize = 11;
constexpr short kHeaderScreenTextSizeMax = 12;
constexpr unsigned char kUnderlineFace = 4;
constexpr unsigned char kDefaultHeaderFont[] = "\x0DLucida Grande";
// Mac Roman.
constexpr unsigned char kColumnsRecordName[] = "\x1FListe des op\x8Erations (colonnes)";
// The array holds a length byte, 31 characters and the literal's terminating zero: 1 + 31 + 1 =
// 33, or 0x1F + 2. Changing the name without its length byte stops the build here.
static_assert(sizeof kColumnsRecordName == 0x1F + 2);
constexpr unsigned char kNotePicture[] = "\x10header_note.tiff";
constexpr unsigned char kPieceJointePicture[] = "\x0Eheader_pj.tiff";
constexpr unsigned int kNoteIcon = 10016;
constexpr unsigned int kPieceJointeIcon = 10018;
constexpr short kHeaderIconSize = 16;
constexpr short kHeaderIconRise = 13;

// The register's own first column.
constexpr short kDisclosureWidth = 18;
constexpr CPListHeaderStyle kDisclosureStyle = 0x1002;

// Where the register parts from the field table: its status column is
// centred, and a stored layout gains the cheque number at its end.
constexpr CPListHeaderStyle kStatusStyle = 2;

CPListHeaderStyle RegisterStyle(const ORVOperationField& field)
{
    return field.id == kOperationFieldStatus ? kStatusStyle : field.style;
}

CPListHeaderColumnID RegisterAnchor(const ORVOperationField& field)
{
    return field.id == kOperationFieldNoCheque ? 0 : field.before;
}

// Depense and Recette act as one column split in two: they are shown, hidden and resized together,
// and they sort as Montant.
bool IsMontantPair(CPListHeaderColumnID id)
{
    return id == kOperationFieldDepense || id == kOperationFieldRecette;
}

}  // namespace

// Construction -------------------------------------------------------------------------

ORVCompteListHeader::ORVCompteListHeader(ORVCompte& compte, ORVCompteList& list) : mCompte(&compte), mList(&list)
{
    mList->AddListener(this, true);
    try {
        LoadLayout(ORVCompteStoreOf(*mCompte).GetPreferences(), kCompteListColumnsRecord);
    } catch (...) {
        // An unreadable record gives no columns; CheckColumns declares them.
        GetColumns().Clear();
    }
}

ORVCompteListHeader::~ORVCompteListHeader() = default;

void ORVCompteListHeader::SaveColumns()
{
    // Sized from the constant, so the copy always fits, length byte included.
    unsigned char name[sizeof kColumnsRecordName];
    CPStrCopy(kColumnsRecordName, name);
    SaveLayout(ORVCompteStoreOf(*mCompte).GetPreferences(), kCompteListColumnsRecord, name);
}

ResourceWrite ORVCompteListHeader::ColumnsRecord()
{
    // Gives the size SaveColumns would need without writing anything. The name counts as its
    // length byte plus 31 characters, 32 bytes, leaving out the terminating zero that the array
    // also holds.
    return ResourceWrite{ORVCompteStoreOf(*mCompte).GetPreferences().GetType(), kCompteListColumnsRecord,
                         std::size_t(1) + kColumnsRecordName[0], GetLayoutSize()};
}

// The columns just read are reconciled with the field table at once, so a layout saved with other
// columns is completed before use.
void ORVCompteListHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    CPListHeader::GetFrom(stream, encoding);
    CheckColumns();
}

CPListView* ORVCompteListHeader::GetList()
{
    return mList->GetListView();
}

// Columns ------------------------------------------------------------------------------

void ORVCompteListHeader::ShowColumnId(CPListHeaderColumnID id, bool visible)
{
    // Position 0 means that the header has no such column, in which case the request is dropped
    // silently.
    if (const unsigned int position = IdToColumn(id); position != 0)
        ShowColumn(position, visible);
}

// Keeps the two ways of showing amounts exclusive: either Montant alone, or Depense and Recette
// side by side. Change their visibility through here, not one column at a time.
void ORVCompteListHeader::ShowMontantColumn(bool visible)
{
    ShowColumnId(kOperationFieldMontant, visible);
    ShowColumnId(kOperationFieldDepense, !visible);
    ShowColumnId(kOperationFieldRecette, !visible);
}

// Order matters: columns are declared first because the later steps look them up by id, and the
// visibility rules then override what the declarations or a stored layout left behind.
void ORVCompteListHeader::CheckColumns()
{
    const unsigned char noTitle[1] = {0};
    // Width, minimum and maximum are the same 18, which leaves no range for resizing this column.
    CheckColumn(kCompteColumnDisclosure, true, true, kDisclosureWidth, kDisclosureWidth, kDisclosureWidth, noTitle,
                kDisclosureStyle, 0);
    for (const ORVOperationField& field : ORVOperationFields()) {
        if ((field.declaredIn & kOperationRegister) == 0)
            continue;
        unsigned char title[256] = {0};
        if (field.title != 0)
            CPStrGet(kOperationFieldTitles, field.title, title);
        CheckColumn(field.id, field.mandatory, (field.shownWhenAddedIn & kOperationRegister) != 0, field.width,
                    field.min, field.max, title, RegisterStyle(field), RegisterAnchor(field));
    }
    // Montant's own state decides for the three amount columns. If it is absent or hidden, Depense
    // and Recette are shown, so a layout can't come out with no amounts or with both forms.
    const unsigned int montant = IdToColumn(kOperationFieldMontant);
    ShowMontantColumn(montant != 0 && ColumnIsVisible(montant));
    // Runs after the amount columns are settled, so a field marked hidden for the register stays
    // hidden whatever was chosen above.
    for (const ORVOperationField& field : ORVOperationFields())
        if ((field.hiddenIn & kOperationRegister) != 0)
            ShowColumnId(field.id, false);
    UpdateDeviseColumn();
    SetColumnImage(IdToColumn(kOperationFieldNote), kNotePicture);
    SetColumnImage(IdToColumn(kOperationFieldPieceJointe), kPieceJointePicture);
    // The header's font and size are handed to the list, with the defaults as arguments.
    // SetColumnStyle later asks the list for them, not the header.
    mList->SetTextFont(GetTextFont(CPImpGetTextFont(kDefaultHeaderFont)));
    mList->SetTextSize(GetTextSize(kDefaultHeaderTextSize));
    CPListHeader::CheckColumns();
}

// Puts the name of the list's currency into the column title and decides whether the column is
// worth showing. Called on every column check and again on a module message from the list.
void ORVCompteListHeader::UpdateDeviseColumn()
{
    const unsigned int position = IdToColumn(kOperationFieldMontantDevise);
    if (position == 0)
        return;
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    const unsigned int devise = mList->GetDeviseCode();
    CPStrGet(kOperationFieldTitles, ORVFindOperationField(kOperationFieldMontantDevise)->title, title);
    // With no current user document the name stays empty, and the title is built around an empty
    // insertion.
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        group->GetDeviseName(devise, name);
    CPStrInsertVar(title, 1, name);
    SetColumn(position, title);
    // Shown only for a nonzero currency that differs from the account's own; otherwise the column
    // would repeat the account's amounts.
    ShowColumn(position, devise != 0 && devise != ORVCompteStoreOf(*mCompte).GetCompteDevise());
}

void ORVCompteListHeader::ResizeColumn(unsigned int position, short width)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    if (!IsMontantPair(id)) {
        CPListHeader::ResizeColumn(position, width);
        return;
    }
    // Dragging either half gives both the same width. The base method is called by its qualified
    // name, because a plain call would come back into this override and recurse.
    for (CPListHeaderColumnID each : {kOperationFieldDepense, kOperationFieldRecette})
        if (const unsigned int at = IdToColumn(each); at != 0)
            CPListHeader::ResizeColumn(at, width);
}

bool ORVCompteListHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID id, unsigned char* text)
{
    // The help text index is the column id shifted by 5, so id 10 reads string 15.
    CPStrGet(kColumnHelps, id + kColumnHelpOffset, text);
    return true;
}

// Sort keys ----------------------------------------------------------------------------

bool ORVCompteListHeader::ColumnIdToClassement(CPListHeaderColumnID id, Classement* key)
{
    return ORVOperationFieldClassement(kOperationRegister, id, key);
}

CPListHeaderColumnID ORVCompteListHeader::ClassementToColumnId(Classement key)
{
    // A key the register does not sort by shows on the reconciliation date.
    const CPListHeaderColumnID id = ORVOperationFieldOfClassement(kOperationRegister, key);
    return id != 0 ? id : CPListHeaderColumnID(kOperationFieldDatePointe);
}

// Reports the list's current order as column ids. Any output pointer may be null. As
// ClassementToColumnId has a fallback, the id returned isn't always one that converts back to the
// same key.
bool ORVCompteListHeader::GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2,
                                        bool* ascending2)
{
    Classement key1 = 0, key2 = 0;
    bool up1 = true, up2 = true;
    mList->GetClassement(&key1, &up1, &key2, &up2);
    if (id)
        *id = ClassementToColumnId(key1);
    if (ascending)
        *ascending = up1;
    if (id2)
        *id2 = ClassementToColumnId(key2);
    if (ascending2)
        *ascending2 = up2;
    return true;
}

// Fails without changing anything if the first column has no sort key. Otherwise it reorders the
// list, restores the selection and lastly informs the base header.
bool ORVCompteListHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2,
                                        bool ascending2)
{
    Classement key1 = 0;
    if (!ColumnIdToClassement(id, &key1))
        return false;
    // Preset because the result of the second lookup is ignored: a second column with no sort key
    // leaves creation order as the tie-breaker, unless the lookup writes something else.
    Classement key2 = kClassementCreation;
    ColumnIdToClassement(id2, &key2);

    // The selected lines, by what they show, survive the new order.
    CPArray_T<ListDataItem> selected(5);
    if (CPListView* view = mList->GetListView()) {
        std::vector<long> rows;
        view->GetSelection(rows);
        // View rows count from 0 and list items from 1, so row 0 is item 1. Items are gathered
        // before the sort because row numbers mean something else afterwards.
        for (long row : rows) {
            ListDataItem item;
            if (row >= 0 && mList->GetListItem(static_cast<unsigned int>(row + 1), &item))
                selected.AddItem(item);
        }
    }
    mList->SetClassement(key1, ascending, key2, ascending2);
    mList->SetUserSelection(selected);
    return CPListHeader::SetSortColumn(id, ascending, id2, ascending2);
}

bool ORVCompteListHeader::ShortClick(CPListHeaderView*, CPGraphicEnv*, unsigned int position, Point)
{
    CPListHeaderColumnID id = ColumnToId(position);
    if (id == 0)
        return false;
    // A click on either half of the pair sorts by Montant, and DrawOperationHeaderColumn maps the
    // mark back onto both halves.
    if (IsMontantPair(id))
        id = kOperationFieldMontant;
    CPListHeader::SetSortColumn(id);
    return true;
}

// Offers sorting, hiding and, on the currency column, a choice of currency. The result is true
// only when a sort item was picked; hiding a column or changing currency returns false.
bool ORVCompteListHeader::LongClick(CPListHeaderView* view, CPGraphicEnv*, unsigned int position, Point)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    Classement key = 0;
    if (!view || !ColumnIdToClassement(id, &key))
        return false;
    CPSetCursor(kArrowCursor);

    Classement key1 = 0, key2 = 0;
    bool up1 = true, up2 = true;
    mList->GetClassement(&key1, &up1, &key2, &up2);
    CPMenu menu(kSortMenu, false, false);
    // Checks and disables the direction in force and enables its opposite. For example, tick(3,
    // false) checks and disables item 4 and leaves item 3 available to flip the order.
    const auto tick = [&menu](short ascendingItem, bool ascending) {
        const short ticked = ascending ? ascendingItem : short(ascendingItem + 1);
        const short other = ascending ? short(ascendingItem + 1) : ascendingItem;
        menu.CheckItem(ticked);
        menu.EnableItem(ticked, false);
        menu.EnableItem(other, true);
    };
    if (key == key1)
        tick(kPrimaryAscendingItem, up1);
    if (key == key2)
        tick(kSecondaryAscendingItem, up2);
    if (id == kCompteColumnDisclosure || id == kOperationFieldStatus)
        menu.EnableItem(kHideColumnItem, false);
    auto* group = ORVUserPreferencesOf(gUserPrefs);
    // Stays 0 for other columns, which makes the currency range test in the default case fail for
    // them.
    short devises = 0;
    if (id == kOperationFieldMontantDevise && group) {
        menu.AddSeparator(false);
        devises = ORVUserStoreOf(*group).GetDevises().GetResourcesCount();
        // Currencies are numbered from 1 and appended after the separator, so currency n becomes
        // item 7 + n: three currencies take items 8 to 10.
        for (short n = 1; n <= devises; ++n) {
            unsigned char name[256] = {0};
            ORVGroupCurrenciesOf(*group).GetNthDeviseName(n, name);
            menu.AddItem(name, true, false, false);
        }
    }

    Rect frame{};
    view->GetFrame(&frame);
    // Point takes the vertical coordinate first; the menu opens at the bottom of the strip,
    // aligned with the left edge of the clicked column.
    const Point under{frame.bottom, short(frame.left + ColumnOffset(position))};
    const short chosen = menu.ChooseItem(0, *view, under, nullptr, nullptr);
    CPListHeaderColumnID sort1 = 0, sort2 = 0;
    bool ascending1 = true, ascending2 = true;
    GetSortColumn(&sort1, &ascending1, &sort2, &ascending2);
    switch (chosen) {
        case kPrimaryAscendingItem:
        // The former primary column moves down to secondary and the former secondary is dropped.
        // With A ascending then B, choosing descending on C gives C descending, then A ascending.
        case kPrimaryDescendingItem: SetSortColumn(id, chosen == kPrimaryAscendingItem, sort1, ascending1); return true;
        case kSecondaryAscendingItem:
        case kSecondaryDescendingItem:
            SetSortColumn(sort1, ascending1, id, chosen == kSecondaryAscendingItem);
            return true;
        case kHideColumnItem:
            // Hiding one form of the amounts brings up the other, so this command never removes
            // amounts from the register.
            if (id == kOperationFieldMontant)
                ShowMontantColumn(false);
            else if (IsMontantPair(id))
                ShowMontantColumn(true);
            else
                ShowColumn(position, false);
            return false;
        default:
            // Turns the item back into a currency number: item 8 gives 8 - 8 + 1 = 1. The upper
            // bound uses the count taken when the menu was filled.
            if (group && chosen >= kFirstDeviseItem && chosen < kFirstDeviseItem + devises)
                mList->SetDeviseCode(ORVGroupCurrenciesOf(*group).GetNthDevise(short(chosen - kFirstDeviseItem + 1)));
            return false;
    }
}

// Messages -----------------------------------------------------------------------------

void ORVCompteListHeader::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != mList)
        return;
    if (message == kORVModuleMessage && code == 1)
        UpdateDeviseColumn();
    else if (message == kORVCompteListMessage &&
             (code == kORVCompteListClassementChanged || code == kORVCompteListDisplayChanged))
        ColumnsChanged();
}

// The title strip ----------------------------------------------------------------------

ORVCompteListHeaderView::ORVCompteListHeaderView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window,
                                                 CPPane* parent, unsigned int paneId, long left, long top, long width,
                                                 long height, long resizing)
    : CPListHeaderView(&list.GetHeader(), window, parent, paneId, left, top, width, height, resizing),
      mCompte(&compte),
      mList(&list)
{
    // The list keeps a plain pointer to this view, which the destructor withdraws; the list must
    // therefore outlive the view.
    mList->SetHeaderView(this);
}

ORVCompteListHeaderView::~ORVCompteListHeaderView()
{
    // Another view may have registered since, and its pointer must not be cleared by this one
    // going away.
    if (mList->GetHeaderView() == this)
        mList->SetHeaderView(nullptr);
}

CPListView* ORVCompteListHeaderView::GetListView()
{
    return mList->GetListView();
}

void ORVCompteListHeaderView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID,
                                             const unsigned char*, CPListHeaderStyle, short sortLevel, bool)
{
    const bool printing = IsPrinting();
    unsigned short size = mList->GetTextSize(printing);
    // On screen the titles stop growing at 12 even when the list's text is larger; a size of 14 is
    // drawn as 12 but printed as 14.
    if (!printing && size > kHeaderScreenTextSizeMax)
        size = kHeaderScreenTextSizeMax;
    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(mList->GetTextFont(printing), size, sortLevel == kCPSecondarySortColumn ? kUnderlineFace : 0, 1);
}

void ORVDrawOperationHeaderColumn(CPListHeaderView& view, CPGraphicEnv* env, unsigned int position,
                                  CPListHeaderColumnID id, const unsigned char* title, CPListHeaderStyle style,
                                  short sortLevel, bool ascending, Rect rect)
{
    // These two columns show an icon in place of a title, so the background and sort mark are
    // drawn here and the base drawing is skipped.
    if (id == kOperationFieldNote || id == kOperationFieldPieceJointe) {
        view.SetColumnStyle(env, position, id, title, style, sortLevel, ascending);
        env->Draw3DListHeaderBackground(rect, view.IsColorPane(env), view.IsActive(), sortLevel == kCPPrimarySortColumn,
                                        ascending, view.IsPrinting());
        const bool note = id == kOperationFieldNote;
        env->DrawIcon(note ? kNoteIcon : kPieceJointeIcon, short(rect.left + (note ? 4 : 5)),
                      short(rect.bottom - kHeaderIconRise), kHeaderIconSize);
        return;
    }
    // The order is held under Montant, so neither half would be marked as sorted. Both borrow
    // Montant's level and direction; if Montant isn't a sort column, the values passed in stand.
    if (IsMontantPair(id)) {
        CPListHeaderColumnID sort1 = 0, sort2 = 0;
        bool ascending1 = true, ascending2 = true;
        view.GetListHeader()->GetSortColumn(&sort1, &ascending1, &sort2, &ascending2);
        if (sort1 == kOperationFieldMontant) {
            sortLevel = kCPPrimarySortColumn;
            ascending = ascending1;
        } else if (sort2 == kOperationFieldMontant) {
            sortLevel = kCPSecondarySortColumn;
            ascending = ascending2;
        }
    }
    // The qualified call bypasses virtual dispatch. ORVCompteListHeaderView::DrawColumn forwards
    // to this function, so an ordinary call would loop without end.
    view.CPListHeaderView::DrawColumn(env, position, id, title, style, sortLevel, ascending, rect);
}

void ORVCompteListHeaderView::DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                                         const unsigned char* title, CPListHeaderStyle style, short sortLevel,
                                         bool ascending, Rect rect)
{
    ORVDrawOperationHeaderColumn(*this, env, position, id, title, style, sortLevel, ascending, rect);
}
