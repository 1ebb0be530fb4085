/*
 * Manages the column header of a detail list: its columns, their titles and widths, the sort order
 * and the menu opened by a long click. Columns are declared from a shared field table, then shown
 * or hidden in steps where a later step overrides an earlier one. The sort order belongs to the
 * detail as a key, so clicks translate a column into a key and back. The header listens to the
 * detail and refreshes when its currency, text settings or sort order change. It keeps a plain
 * pointer to the detail, which must stay valid while the header is in use.
 */
#include "app/details/ORVDetailListHeader.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailListView.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPListHeaderView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenu.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kColumnHelps = 403;
constexpr int kColumnHelpOffset = 5;
constexpr short kSortMenu = 45;  // "Tri colonnes liste"
// Item numbers in the sort menu, which must follow the menu resource. Currencies start at 8
// because LongClick first adds a separator, so the resource itself has to end at item 6.
constexpr short kAscendingItem = 1;
constexpr short kDescendingItem = 2;
constexpr short kSecondAscendingItem = 3;
constexpr short kSecondDescendingItem = 4;
constexpr short kHideItem = 6;
constexpr short kFirstDeviseItem = 8;
constexpr int kArrowCursor = 1;
constexpr unsigned short kDefaultTextSize = 11;
// The first byte is the length, here 13, and must be changed with the text. A text starting with a
// hexadecimal digit would be read as part of the escape.
constexpr unsigned char kDefaultTextFont[] = "\x0dLucida Grande";
constexpr unsigned char kHeaderNotePicture[] = "\x10header_note.tiff";
constexpr unsigned char kHeaderPieceJointePicture[] = "\x0eheader_pj.tiff";

// The detail's own first column.
constexpr short kMarginWidth = 15;
constexpr CPListHeaderStyle kMarginStyle = 0x1000;

// Where the detail parts from the field table: its note and enclosure
// columns are not centred.
CPListHeaderStyle DetailStyle(const ORVOperationField& field)
{
    // The two picture columns lose their whole table style, not just the centring.
    const bool picture = field.id == kOperationFieldNote || field.id == kOperationFieldPieceJointe;
    return picture ? CPListHeaderStyle(0) : field.style;
}

// These two columns act as a pair: they are resized, sorted and swapped with the single amount
// column together.
bool IsDepenseOrRecette(CPListHeaderColumnID id)
{
    return id == kOperationFieldDepense || id == kOperationFieldRecette;
}

}  // namespace

ORVDetailListHeader::ORVDetailListHeader(ORVDetail& detail) : mDetail(&detail)
{
    detail.AddListener(this, true);
}

ORVDetailListHeader::~ORVDetailListHeader() = default;

CPListView* ORVDetailListHeader::GetList()
{
    return mDetail->GetListView();
}

ORVDetailListView* ORVDetailListHeader::GetDetailList() const
{
    return mDetail->GetListView();
}

void ORVDetailListHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    // The stored columns must be in place first, because CheckColumns reads which amount column is
    // visible and settles the others from it.
    CPListHeader::GetFrom(stream, encoding);
    CheckColumns();
}

// Sort keys ------------------------------------------------------------------

bool ORVDetailListHeader::ColumnIdToClassement(CPListHeaderColumnID id, Classement* key) const
{
    return ORVOperationFieldClassement(kOperationDetail, id, key);
}

CPListHeaderColumnID ORVDetailListHeader::ClassementToColumnId(Classement key) const
{
    return ORVOperationFieldOfClassement(kOperationDetail, key);
}

// Columns --------------------------------------------------------------------

void ORVDetailListHeader::ShowColumnId(CPListHeaderColumnID id, bool visible)
{
    ShowColumn(IdToColumn(id), visible);
}

bool ORVDetailListHeader::ColumnIdVisible(CPListHeaderColumnID id) const
{
    return ColumnIsVisible(IdToColumn(id));
}

void ORVDetailListHeader::CheckDeviseColumn(bool nameAlone)
{
    unsigned char title[256];
    unsigned char name[256];
    mDetail->GetDeviseName(name);
    // The name alone replaces the title when the currency has just changed; otherwise the name is
    // inserted into the field's title text as variable 1.
    if (nameAlone) {
        CPStrCopy(name, title);
    } else {
        CPStrGet(kOperationFieldTitles, ORVFindOperationField(kOperationFieldMontantDevise)->title, title);
        CPStrInsertVar(title, 1, name);
    }
    if (const unsigned int position = IdToColumn(kOperationFieldMontantDevise); position != 0) {
        // Set in place: SetColumn would drop the style the check gave.
        CPListHeaderItem& item = ItemAt(position);
        // Clears the whole fixed-size field, so that nothing of a longer previous title remains
        // behind the new one.
        std::memset(item.title, 0, sizeof item.title);
        CPStrCopy(title, item.title, kCPColumnTitleMax);
    }
    const DeviseCode shown = mDetail->GetDeviseCode();
    // The column shows only for a currency that is set and differs from the main one. With a main
    // currency of EUR, a detail in USD shows it, while one in EUR or with code 0 hides it.
    ShowColumnId(kOperationFieldMontantDevise, shown != 0 && shown != mDetail->MainDeviseOrReference());
}

// The order of the steps sets their priority: table defaults, the amount columns, the currency,
// the fields hidden in details, and last the detail's own settings. Moving a step changes which
// one wins.
void ORVDetailListHeader::CheckColumns()
{
    unsigned char title[256];
    CPStrClear(title);
    // Width, minimum and maximum are all 15, which leaves this column no room to change size.
    CheckColumn(kDetailColumnMargin, true, true, kMarginWidth, kMarginWidth, kMarginWidth, title, kMarginStyle, 0);
    for (const ORVOperationField& field : ORVOperationFields()) {
        // declaredIn, shownWhenAddedIn and hiddenIn are bit masks, each tested for the detail's
        // bit.
        if ((field.declaredIn & kOperationDetail) == 0)
            continue;
        if (field.title != 0)
            CPStrGet(kOperationFieldTitles, field.title, title);
        else
            CPStrClear(title);
        CheckColumn(field.id, field.mandatory, field.mandatory || (field.shownWhenAddedIn & kOperationDetail) != 0,
                    field.width, field.min, field.max, title, DetailStyle(field), field.before);
    }
    ShowColumnId(kDetailColumnMargin, false);
    // Amounts appear either in one column or in the pair, never in both: the single column's
    // visibility decides, and the pair gets the opposite.
    const bool single = ColumnIdVisible(kOperationFieldMontant);
    ShowColumnId(kOperationFieldDepense, !single);
    ShowColumnId(kOperationFieldRecette, !single);
    CheckDeviseColumn(false);
    for (const ORVOperationField& field : ORVOperationFields())
        if ((field.hiddenIn & kOperationDetail) != 0)
            ShowColumnId(field.id, false);
    // A detail limited to one kind of amount uses the single column, whatever the stored layout
    // says.
    if (mDetail->GetTypeFilter() != kMontantBoth) {
        ShowColumnId(kOperationFieldMontant, true);
        ShowColumnId(kOperationFieldDepense, false);
        ShowColumnId(kOperationFieldRecette, false);
    }
    if (mDetail->GetShowSolde())
        ShowColumnId(kOperationFieldSolde, true);
    if (mDetail->GetShowComptes())
        ShowColumnId(kOperationFieldCompte, true);
    if (const short shown = mDetail->GetShowColumn(); shown > 0)
        ShowColumnId(shown, true);
    // Comes after the steps that show columns, so a column named both as shown and as hidden ends
    // up hidden.
    if (const short hidden = mDetail->GetHideColumn(); hidden > 0)
        ShowColumnId(hidden, false);
    // The detail's preset sort is applied once only. Without the flag, each later check would undo
    // the sort the user has chosen since.
    if (const short sorted = mDetail->GetSortColumn(); sorted > 0 && !mFilterSortDone) {
        mFilterSortDone = true;
        CPListHeader::SetSortColumn(sorted);
    }
    SetColumnImage(IdToColumn(kOperationFieldNote), kHeaderNotePicture);
    SetColumnImage(IdToColumn(kOperationFieldPieceJointe), kHeaderPieceJointePicture);

    unsigned char font[256];
    GetTextFontName(font);
    const unsigned short size = GetTextSize(kDefaultTextSize);
    // The font is stored with the header's columns and passed on to the detail here. With no font
    // record the name is empty and the default applies.
    mDetail->SetTextFont(font[0] != 0 ? font : kDefaultTextFont);
    mDetail->SetTextSize(size);
    CPListHeader::CheckColumns();
}

void ORVDetailListHeader::ResizeColumn(unsigned int position, short width)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    if (!IsDepenseOrRecette(id)) {
        CPListHeader::ResizeColumn(position, width);
        return;
    }
    // Both columns take the same width: dragging one to 80 sets the other to 80. The calls name
    // the base class because an unqualified call would come back here without end.
    for (const CPListHeaderColumnID pair : {kOperationFieldDepense, kOperationFieldRecette})
        if (const unsigned int at = IdToColumn(pair); at != 0)
            CPListHeader::ResizeColumn(at, width);
}

bool ORVDetailListHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID id, unsigned char* text)
{
    // The entry depends on the column's ID, not its position, so the help follows a moved column.
    // ID 1 reads entry 6.
    CPStrGet(kColumnHelps, id + kColumnHelpOffset, text);
    return true;
}

// Text -----------------------------------------------------------------------

unsigned char* ORVDetailListHeader::GetTextFontName(unsigned char* name) const
{
    CPStrClear(name);
    // The font name is kept as the title of a special column. Without that column the result is
    // the empty string set above.
    if (const unsigned int position = IdToColumn(kCPListHeaderFontColumnID); position != 0)
        CPStrCopy(ItemAt(position).title, name, kCPColumnRecordTitleMax);
    return name;
}

void ORVDetailListHeader::SetTextFontName(const unsigned char* name, unsigned short size)
{
    // Comes before the lookup, which does not test for position 0 and so relies on the font column
    // being there after this call.
    SetTextFontAndSize(0, size);
    CPListHeaderItem& item = ItemAt(IdToColumn(kCPListHeaderFontColumnID));
    std::memset(item.title, 0, sizeof item.title);
    CPStrCopy(name, item.title, kCPColumnRecordTitleMax);
}

// Sorting and clicks ---------------------------------------------------------

bool ORVDetailListHeader::GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool*)
{
    // The answer comes from the detail, not from the header's own state. There is no second sort
    // column, so its ID is given as 0.
    Classement key = 0;
    bool up = true;
    mDetail->GetClassement(&key, &up);
    if (id)
        *id = ClassementToColumnId(key);
    if (ascending)
        *ascending = up;
    if (id2)
        *id2 = 0;
    return true;
}

bool ORVDetailListHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID, bool)
{
    Classement key = 0;
    if (!ColumnIdToClassement(id, &key))
        return false;
    // The selection is kept as items, not rows, because sorting moves the rows. It must be read
    // before SetClassement and put back after it.
    CPArray_T<DetailItem> selected;
    ORVDetailListView* list = GetDetailList();
    if (list)
        list->GetUserSelection(selected);
    mDetail->SetClassement(key, ascending);
    if (list)
        list->SetUserSelection(selected);
    // The key is turned back into a column, so the header marks the one that stands for the key
    // even if another column with the same key was asked for.
    return CPListHeader::SetSortColumn(ClassementToColumnId(key), ascending, 0, true);
}

bool ORVDetailListHeader::ShortClick(CPListHeaderView*, CPGraphicEnv*, unsigned int position, Point)
{
    CPListHeaderColumnID id = ColumnToId(position);
    // A click on either column of the pair sorts by the amount as a whole.
    if (IsDepenseOrRecette(id))
        id = kOperationFieldMontant;
    CPListHeader::SetSortColumn(id);
    return id != 0;
}

bool ORVDetailListHeader::LongClick(CPListHeaderView* view, CPGraphicEnv*, unsigned int position, Point point)
{
    CPMenu menu(kSortMenu, false, false);
    const CPListHeaderColumnID id = ColumnToId(position);
    Classement key = 0;
    // A column without a sort key gets no menu at all, not even the item that hides it.
    if (!ColumnIdToClassement(id, &key))
        return false;
    CPSetCursor(kArrowCursor);
    Classement current = 0;
    bool ascending = true;
    mDetail->GetClassement(&current, &ascending);
    // When the list is already sorted by this column, the current direction is checked and
    // disabled, leaving only the opposite one. Sorted ascending, item 1 is checked and greyed
    // while item 2 can be chosen.
    if (current == key) {
        menu.CheckItem(ascending ? kAscendingItem : kDescendingItem);
        menu.EnableItem(kAscendingItem, !ascending);
        menu.EnableItem(kDescendingItem, ascending);
    }
    if (id == kDetailColumnMargin || id == kOperationFieldStatus)
        menu.EnableItem(kHideItem, false);
    // Runs parallel to the added menu items: entry 0 is item 8, entry 1 is item 9. Each item added
    // below must therefore have its code pushed as well.
    std::vector<DeviseCode> devises;
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (id == kOperationFieldMontantDevise && group) {
        menu.AddSeparator(false);
        CPResourceSet& set = group->GetDevises();
        const short count = set.GetResourcesCount();
        for (short n = 1; n <= count; ++n) {
            const DeviseCode code = group->DeviseIdToCode(set.GetNthResource(n, true));
            unsigned char name[256];
            group->GetDeviseName(code, name);
            menu.AddItem(name, true, false, false);
            devises.push_back(code);
        }
    }
    CPPane* pane = view ? static_cast<CPPane*>(view) : static_cast<CPPane*>(GetDetailList());
    if (!pane)
        return false;
    Point where = point;
    // With a header view the menu opens just inside the column's left edge and at the bottom of
    // the header: a frame from 20 to 37 gives a vertical position of 17. Otherwise it opens at the
    // click.
    if (view) {
        Rect frame;
        view->GetFrame(&frame);
        where.h = static_cast<short>(ColumnOffset(position) + 1);
        where.v = static_cast<short>(frame.bottom - frame.top);
    }
    const short chosen = menu.ChooseItem(0, *pane, where, nullptr, nullptr);
    switch (chosen) {
        case kAscendingItem:
        case kDescendingItem:
            SetSortColumn(ClassementToColumnId(key), chosen == kAscendingItem, 0, true);
            return true;
        case kSecondAscendingItem:
        case kSecondDescendingItem: return true;
        case kHideItem:
            // Hiding the single amount column brings back the pair, and hiding either of the pair
            // brings back the single one, so amounts stay in the list.
            if (id == kOperationFieldMontant) {
                ShowColumnId(kOperationFieldMontant, false);
                ShowColumnId(kOperationFieldDepense, true);
                ShowColumnId(kOperationFieldRecette, true);
            } else if (IsDepenseOrRecette(id)) {
                ShowColumnId(kOperationFieldDepense, false);
                ShowColumnId(kOperationFieldRecette, false);
                ShowColumnId(kOperationFieldMontant, true);
            } else {
                ShowColumnId(id, false);
            }
            return false;
        default:
            // Item 9 gives index 1. The lower bound also turns away a result of 0 before the
            // subtraction, and the upper bound covers a menu without currencies. The column title
            // is not touched here but in ListenTo.
            if (chosen >= kFirstDeviseItem && static_cast<std::size_t>(chosen - kFirstDeviseItem) < devises.size())
                mDetail->SetDeviseCode(devises[static_cast<std::size_t>(chosen - kFirstDeviseItem)]);
            return false;
    }
}

// Messages -------------------------------------------------------------------

void ORVDetailListHeader::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void*)
{
    if (sender != static_cast<CPBroadcaster*>(mDetail))
        return;
    // A new currency changes both the title and the visibility of its column, so these are settled
    // before the change is announced. Text and sort changes need only the announcement.
    if (message == kORVModuleMessage && code == kORVModuleDeviseChanged) {
        CheckDeviseColumn(true);
        ColumnsChanged();
    } else if (message == kORVDetailMessage &&
               (code == kORVDetailTextChanged || code == kORVDetailClassementChanged)) {
        ColumnsChanged();
    }
}
