/*
 * Orders the lines of a standard operations list, keeps its column set complete and consistent,
 * and draws its column titles. The owner sits in the middle: the header and the header view
 * register in it when built and reach the list view through it. A sort choice passes through the
 * header's SetSortColumn to the owner's SetClassement, which broadcasts the change so that the
 * views redraw; font and size changes are broadcast the same way. CheckStdColumns also pushes the
 * header's stored font and size back into the owner. The owner must outlive the header and its
 * view, because their destructors call it.
 */
#include "app/displays/ORVStdList.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVStdListView.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPMenu.h"

#include <cstring>

namespace {

constexpr short kORVStdColumnHelps = 403;
constexpr short kORVStdSortMenu = 45;
constexpr unsigned short kORVStdDefaultSize = 11;
constexpr unsigned int kORVStdNoteIcon = 10016;
constexpr unsigned int kORVStdPieceJointeIcon = 10018;
constexpr short kORVStdLibelleWidth = 50;

// The standard list's own first column.
constexpr short kORVStdFoldWidth = 15;
constexpr CPListHeaderStyle kORVStdFoldStyle = 0x1002;

// The name is length-prefixed: \x0D is 13, the number of characters in it, so another name needs
// another first byte.
unsigned short ORVStdLucidaGrande()
{
    return CPImpGetTextFont(reinterpret_cast<const unsigned char*>("\x0D" "Lucida Grande"));
}

// These two columns show one value, the amount, split by its sign. Width, visibility and sort
// state are therefore handled for the pair, and the callers use this test to find it.
bool ORVStdIsExpenseOrReceipt(CPListHeaderColumnID id)
{
    return id == kOperationFieldDepense || id == kOperationFieldRecette;
}

// The rank of a line within its operation: the operation, its split lines,
// the remainder.
int ORVStdRankInOperation(ListDataType type)
{
    // Whatever is neither an operation nor a split line gets rank 2, so callers must have ruled
    // out unknown types first, as sCompareItems does.
    return type == kORVStdListOperation ? 0 : (type == kORVStdListSousOperation ? 1 : 2);
}

// Reads both records on each call, which costs two lookups per comparison; a sort that already
// holds the records can call sCompareOperations directly.
std::int64_t ORVStdCompareOperations(const ORVStdListData& a, const ORVStdListData& b,
                                     const ORVStdListSortContext& context)
{
    // Lines of one operation are equal at this level, without a read. sCompareItems then orders
    // them by rank, which keeps split lines next to their operation.
    if (a.operation == b.operation && a.account == b.account)
        return 0;
    Operation opA, opB;
    // A null account counts as an unreadable operation, so sCompareOperations, which dereferences
    // both accounts, is reached with two non-null ones.
    const bool readA = a.account && a.account->GetOperation(a.operation, &opA);
    const bool readB = b.account && b.account->GetOperation(b.operation, &opB);
    if (readA && readB)
        return ORVStdListOwner::sCompareOperations(a, opA, b, opB, context);
    // The sort directions play no part here: the readable operation comes first in a descending
    // list too.
    if (readA != readB)
        return readA ? -1 : 1;  // an operation that cannot be read goes last
    // With neither record readable the ids still give a stable order, for example 12 before 15.
    // Equal ids from different accounts compare equal.
    if (a.operation != b.operation)
        return a.operation < b.operation ? -1 : 1;
    return 0;
}

}  // namespace

// Owner ------------------------------------------------------------------------------------------

void ORVStdListOwner::SetClassement(Classement, bool, Classement, bool)
{
    // The arguments are ignored because this class stores no keys. The listeners redraw on this
    // message and read the keys back through GetClassement, so an override has to store them
    // before it calls this.
    BroadcastMessage(kORVStdListMessage, kORVStdListSortChanged, nullptr);
}

void ORVStdListOwner::SetTextFont(unsigned short font)
{
    mTextFont = font;
    // The header takes font and size together, so its present size is read back and handed over
    // with the new font.
    if (mHeader)
        mHeader->SetTextFontAndSize(font, mHeader->GetTextSize(kORVStdDefaultSize));
    BroadcastMessage(kORVStdListMessage, kORVStdListFontChanged, nullptr);
}

void ORVStdListOwner::SetTextFont(const unsigned char* name)
{
    SetTextFont(CPImpGetTextFont(name));
}

void ORVStdListOwner::SetTextSize(unsigned short size)
{
    mTextSize = size;
    if (mHeader)
        mHeader->SetTextFontAndSize(mHeader->GetTextFont(ORVStdLucidaGrande()), size);
    if (mListView)
        mListView->SetLineHeight(static_cast<short>(size + 5));
    BroadcastMessage(kORVStdListMessage, kORVStdListFontChanged, nullptr);
}

unsigned short ORVStdListOwner::GetTextFont(bool) const
{
    return mTextFont;
}

unsigned short ORVStdListOwner::GetTextSize(bool) const
{
    return mTextSize;
}

// Each direction flag turns the sign of its own key's result: with primaryAscending false, a
// result of -1 becomes 1. The tie-breakers by date and by id stay ascending whatever the flags
// say. Both accounts must be non-null.
std::int64_t ORVStdListOwner::sCompareOperations(const ORVStdListData& a, const Operation& opA,
                                                 const ORVStdListData& b, const Operation& opB,
                                                 const ORVStdListSortContext& context)
{
    if (a.operation == b.operation && a.account == b.account)
        return 0;
    const std::int64_t primary = Operation::sCompare(*a.account, opA, *b.account, opB, context.primary);
    if (primary != 0)
        return context.primaryAscending ? primary : -primary;
    const std::int64_t secondary = Operation::sCompare(*a.account, opA, *b.account, opB, context.secondary);
    if (secondary != 0)
        return context.secondaryAscending ? secondary : -secondary;
    const std::int64_t date = Operation::sCompare(*a.account, opA, *b.account, opB, kClassementDate);
    if (date != 0)
        return date;
    if (a.operation != b.operation)
        return a.operation < b.operation ? -1 : 1;
    return 0;
}

std::int64_t ORVStdListOwner::sCompareItems(const ORVStdListData& a, const ORVStdListData& b, unsigned int,
                                            void* context)
{
    // Unknown types are settled before any account is touched. A type 0 line sorts before all the
    // known lines and a type 4 line after them.
    const bool knownA = a.type >= kORVStdListOperation && a.type <= kORVStdListRemainder;
    const bool knownB = b.type >= kORVStdListOperation && b.type <= kORVStdListRemainder;
    if (!knownA || !knownB)
        return static_cast<std::int64_t>(a.type) - static_cast<std::int64_t>(b.type);
    // A null context sorts by date ascending for both keys, the defaults of ORVStdListSortContext.
    static const ORVStdListSortContext kDefault;
    const auto& keys = context ? *static_cast<const ORVStdListSortContext*>(context) : kDefault;
    if (const std::int64_t order = ORVStdCompareOperations(a, b, keys); order != 0)
        return order;
    const int rankA = ORVStdRankInOperation(a.type), rankB = ORVStdRankInOperation(b.type);
    if (rankA != rankB)
        return rankA - rankB;
    if (a.type == kORVStdListSousOperation && a.sousOperation != b.sousOperation)
        return a.sousOperation < b.sousOperation ? -1 : 1;
    return 0;
}

// The unfolded flag is left out, so a line still matches itself after being folded or unfolded. A
// split line is matched by account and its own id, without its operation. An unknown type equals
// nothing, not even itself.
bool ORVStdListOwner::sEqualItems(const ORVStdListData& a, const ORVStdListData& b, unsigned int, void*)
{
    if (a.type != b.type || a.account != b.account)
        return false;
    switch (a.type) {
        case kORVStdListOperation:
        case kORVStdListRemainder: return a.operation == b.operation;
        case kORVStdListSousOperation: return a.sousOperation == b.sousOperation;
        default: return false;
    }
}

// Header -----------------------------------------------------------------------------------------

ORVStdListHeader::ORVStdListHeader(ORVStdListOwner& owner) : mOwner(&owner)
{
    mOwner->SetHeader(this);
}

ORVStdListHeader::~ORVStdListHeader()
{
    // The test protects a newer header that has registered in the meantime: destroying the old one
    // must not clear the new one's entry.
    if (mOwner->GetHeader() == this)
        mOwner->SetHeader(nullptr);
}

void ORVStdListHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    CPListHeader::GetFrom(stream, encoding);
    // Has to follow the read, since it completes and corrects the columns just loaded. The call is
    // virtual, so a subclass with its own column set gets that set applied here.
    CheckColumns();
}

CPListView* ORVStdListHeader::GetList()
{
    return mOwner->GetListView();
}

void ORVStdListHeader::CheckColumns()
{
    CheckStdColumns(kORVStdLibelleWidth, false);
}

// The order of the passes matters: columns are created first, then the visibility rules are
// applied from the weakest to the strongest, and titles, images and font follow once the columns
// exist. Positions count from 1, and IdToColumn gives 0 for a column that is absent.
void ORVStdListHeader::CheckStdColumns(short libelleWidth, bool hideFold)
{
    unsigned char title[256];
    title[0] = 0;
    // Width, minimum and maximum are all 15, which fixes the width of the fold column.
    CheckColumn(kORVStdColFold, true, true, kORVStdFoldWidth, kORVStdFoldWidth, kORVStdFoldWidth, title,
                kORVStdFoldStyle, 0);
    for (const ORVOperationField& field : ORVOperationFields()) {
        if ((field.declaredIn & kOperationStdList) == 0)
            continue;
        // Emptied on each turn, because a field with title number 0 would otherwise inherit the
        // title of the field before it.
        title[0] = 0;
        if (field.title != 0)
            CPStrGet(kOperationFieldTitles, field.title, title);
        // The caller's width replaces the table's for the label column; its minimum and maximum
        // still come from the table.
        const short width = field.id == kOperationFieldLibelle ? libelleWidth : field.width;
        CheckColumn(field.id, field.mandatory, (field.shownWhenAddedIn & kOperationStdList) != 0, width, field.min,
                    field.max, title, field.style, field.before);
    }
    const unsigned int amount = IdToColumn(kOperationFieldMontant);
    // A missing amount column counts as hidden, so the expense and receipt columns are shown and
    // the list does not end up without any amounts.
    const bool split = amount == 0 || !ColumnIsVisible(amount);
    for (CPListHeaderColumnID id : {kOperationFieldDepense, kOperationFieldRecette}) {
        if (const unsigned int position = IdToColumn(id); position != 0 && ColumnIsVisible(position) != split)
            CPListHeader::ShowColumn(position, split);
    }
    // CheckColumn above asks for the fold column as a shown one, so hiding it has to come later.
    if (const unsigned int fold = IdToColumn(kORVStdColFold); hideFold && fold != 0 && ColumnIsVisible(fold))
        CPListHeader::ShowColumn(fold, false);
    // Runs after the amount rule, so a field marked as hidden for this list stays hidden even if
    // that rule has just shown it.
    for (const ORVOperationField& field : ORVOperationFields()) {
        const unsigned int position = (field.hiddenIn & kOperationStdList) != 0 ? IdToColumn(field.id) : 0;
        if (position != 0 && ColumnIsVisible(position))
            CPListHeader::ShowColumn(position, false);
    }
    if (const unsigned int position = IdToColumn(kOperationFieldMontantDevise); position != 0) {
        unsigned char devise[256] = {0};
        mOwner->GetDeviseName(devise);
        // The string is loaded again because title now holds whatever the loop over the fields
        // left in it. The currency name then goes in as variable 1.
        CPStrGet(kOperationFieldTitles, ORVFindOperationField(kOperationFieldMontantDevise)->title, title);
        CPStrInsertVar(title, 1, devise);
        SetColumn(position, title);
    }
    SetColumnImage(IdToColumn(kOperationFieldNote), reinterpret_cast<const unsigned char*>("\x10" "header_note.tiff"));
    SetColumnImage(IdToColumn(kOperationFieldPieceJointe),
                   reinterpret_cast<const unsigned char*>("\x0E" "header_pj.tiff"));
    // Both values are read before either setter runs, since SetTextFont writes font and size back
    // to the registered header. The two setters broadcast separately, so one column check sends
    // two font messages.
    const unsigned short font = GetTextFont(ORVStdLucidaGrande());
    const unsigned short size = GetTextSize(kORVStdDefaultSize);
    mOwner->SetTextFont(font);
    mOwner->SetTextSize(size);
    CPListHeader::CheckColumns();
}

void ORVStdListHeader::ResizeColumn(unsigned int position, short width)
{
    CPListHeader::ResizeColumn(position, width);
    if (!ORVStdIsExpenseOrReceipt(ColumnToId(position)))
        return;
    for (CPListHeaderColumnID id : {kOperationFieldDepense, kOperationFieldRecette}) {
        // The other column is resized through the base class; calling this override would bounce
        // between the two columns without end.
        if (const unsigned int other = IdToColumn(id); other != 0 && other != position)
            CPListHeader::ResizeColumn(other, width);
    }
}

bool ORVStdListHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID id, unsigned char* text)
{
    // The security and piece-number columns have no help of their own.
    text[0] = 0;
    // The help entry is the column id plus 5, so the fold column, id 1, reads entry 6. Other cases
    // return true with an empty text.
    if (id != kOperationFieldTitre && id != kOperationFieldNoPiece && id > 0)
        CPStrGet(kORVStdColumnHelps, static_cast<short>(id + 5), text);
    return true;
}

bool ORVStdListHeader::ColumnIdToClassement(CPListHeaderColumnID id, Classement* key)
{
    return ORVOperationFieldClassement(kOperationStdList, id, key);
}

CPListHeaderColumnID ORVStdListHeader::ClassementToColumnId(Classement key)
{
    return ORVOperationFieldOfClassement(kOperationStdList, key);
}

// The owner is the source of the sort state, and its keys are translated to column ids on each
// call. Any of the four pointers may be null.
bool ORVStdListHeader::GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2,
                                     bool* ascending2)
{
    Classement primary = kClassementDate, secondary = kClassementDate;
    bool primaryAscending = true, secondaryAscending = true;
    mOwner->GetClassement(&primary, &primaryAscending, &secondary, &secondaryAscending);
    if (id)
        *id = ClassementToColumnId(primary);
    if (ascending)
        *ascending = primaryAscending;
    if (id2)
        *id2 = ClassementToColumnId(secondary);
    if (ascending2)
        *ascending2 = secondaryAscending;
    return true;
}

bool ORVStdListHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2,
                                     bool ascending2)
{
    Classement primary = kClassementDate, secondary = kClassementCreation;
    if (!ColumnIdToClassement(id, &primary))
        return false;
    if (!ColumnIdToClassement(id2, &secondary))
        secondary = kClassementCreation;
    ORVStdListView* list = mOwner->GetListView();
    CPArray_T<ORVStdListData> selection(16);
    // The selection is kept as items, not as rows, because SetClassement moves the rows. It must
    // be taken before the sort and set again after it, when SetUserSelection looks up the new
    // rows.
    if (list)
        list->GetUserSelection(selection);
    mOwner->SetClassement(primary, ascending, secondary, ascending2);
    if (list)
        list->SetUserSelection(selection);
    return CPListHeader::SetSortColumn(id, ascending, id2, ascending2);
}

bool ORVStdListHeader::ShortClick(CPListHeaderView*, CPGraphicEnv*, unsigned int position, Point)
{
    CPListHeaderColumnID id = ColumnToId(position);
    // The pair sorts by the signed amount, so a click on either column is turned into a click on
    // the amount column.
    if (ORVStdIsExpenseOrReceipt(id))
        id = kOperationFieldMontant;
    Classement key = 0;
    if (!ColumnIdToClassement(id, &key))
        return false;
    return CPListHeader::SetSortColumn(id);
}

bool ORVStdListHeader::LongClick(CPListHeaderView* view, CPGraphicEnv*, unsigned int position, Point)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    Classement key = 0;
    if (!view || !ColumnIdToClassement(id, &key))
        return false;
    CPSetCursor(kCPHeaderArrowCursor);
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
    GetSortColumn(&primary, &primaryAscending, &secondary, &secondaryAscending);
    CPMenu menu(kORVStdSortMenu, false, false);
    const bool isPrimary = id == primary, isSecondary = id == secondary;
    // The marks describe menu items 1 to 4. If this column is the primary key and descending,
    // marks[1] is true and item 2 is ticked and disabled, since choosing it would change nothing.
    const bool marks[4] = {isPrimary && primaryAscending, isPrimary && !primaryAscending,
                           isSecondary && secondaryAscending, isSecondary && !secondaryAscending};
    for (short item = 1; item <= 4; ++item) {
        menu.EnableItem(item, !marks[item - 1]);
        if (marks[item - 1])
            menu.CheckItem(item);
    }
    menu.EnableItem(6, id != kORVStdColFold && id != kOperationFieldStatus);
    // The vertical coordinate comes first in a Point: the menu opens at the view's bottom edge,
    // one pixel inside the column.
    const Point where{static_cast<short>(view->GetHeight()), static_cast<short>(ColumnOffset(position) + 1)};
    return DoSortMenuChoice(position, menu.ChooseItem(1, *view, where, nullptr, nullptr));
}

bool ORVStdListHeader::DoSortMenuChoice(unsigned int position, short choice)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    CPListHeaderColumnID primary = 0, secondary = 0;
    bool primaryAscending = true, secondaryAscending = true;
    GetSortColumn(&primary, &primaryAscending, &secondary, &secondaryAscending);
    switch (choice) {
        case 1:
        // The former primary key moves down to secondary. With date ascending as primary, choice 2
        // on the label column gives label descending, then date ascending.
        case 2: SetSortColumn(id, choice == 1, primary, primaryAscending); return true;
        case 3:
        case 4: SetSortColumn(primary, primaryAscending, id, choice == 3); return true;
        case 6:
            // LongClick disables this item for the same two columns; the test is repeated because
            // this method is public and can be called without the menu.
            if (id != kORVStdColFold && id != kOperationFieldStatus)
                ShowStdColumn(position, false);
            return false;
        default: return false;
    }
}

void ORVStdListHeader::ShowStdColumn(unsigned int position, bool visible)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    CPListHeader::ShowColumn(position, visible);
    // Skips columns that are absent or already in the wanted state, so the base class is called
    // for real changes alone.
    auto show = [this](CPListHeaderColumnID other, bool on) {
        if (const unsigned int at = IdToColumn(other); at != 0 && ColumnIsVisible(at) != on)
            CPListHeader::ShowColumn(at, on);
    };
    if (id == kOperationFieldMontant) {
        show(kOperationFieldDepense, !visible);
        show(kOperationFieldRecette, !visible);
    } else if (ORVStdIsExpenseOrReceipt(id)) {
        // Hiding the expense column hides the receipt column too and shows the amount; showing
        // either one brings back both and hides the amount.
        show(kOperationFieldDepense, visible);
        show(kOperationFieldRecette, visible);
        show(kOperationFieldMontant, !visible);
    }
}

// Header view ------------------------------------------------------------------------------------

ORVStdListHeaderView::ORVStdListHeaderView(ORVStdListOwner& owner, ORVStdListHeader* header, CPPaneContainer* window,
                                           CPPane* parent, unsigned int paneId, long left, long top, long width,
                                           long height, long resizing)
    : CPListHeaderView(header, window, parent, paneId, left, top, width, height, resizing), mOwner(&owner)
{
    mOwner->SetHeaderView(this);
    mOwner->AddListener(this, false);
}

ORVStdListHeaderView::~ORVStdListHeaderView()
{
    // Without this the owner would go on broadcasting to a destroyed view.
    mOwner->RemoveListener(this);
    if (mOwner->GetHeaderView() == this)
        mOwner->SetHeaderView(nullptr);
}

void ORVStdListHeaderView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (from == mOwner && message == kORVStdListMessage &&
        (code == kORVStdListSortChanged || code == kORVStdListFontChanged)) {
        Refresh();
        return;
    }
    CPListHeaderView::ListenTo(from, message, code, data);
}

CPListView* ORVStdListHeaderView::GetListView()
{
    return mOwner->GetListView();
}

void ORVStdListHeaderView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID, const unsigned char*,
                                          CPListHeaderStyle, short sortLevel, bool)
{
    env->SetForeColor(RGBColor{0, 0, 0});
    const unsigned short size = mOwner->GetTextSize(IsPrinting());
    env->SetTextStyle(mOwner->GetTextFont(IsPrinting()), size > 12 ? 12 : size,
                      sortLevel == kCPSecondarySortColumn ? 4 : 0, 1);
}

void ORVStdListHeaderView::DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                                      const unsigned char* title, CPListHeaderStyle style, short sortLevel,
                                      bool ascending, Rect rect)
{
    // These columns show an icon in place of a title. The base drawing is bypassed, so the
    // background with its sort state has to be drawn here before the icon.
    if (id == kOperationFieldNote || id == kOperationFieldPieceJointe) {
        SetColumnStyle(env, position, id, title, style, sortLevel, ascending);
        env->Draw3DListHeaderBackground(rect, IsColorPane(env), IsActive(), sortLevel == kCPPrimarySortColumn,
                                        ascending, IsPrinting());
        const short left = static_cast<short>(rect.left + (id == kOperationFieldNote ? 4 : 5));
        env->DrawIcon(id == kOperationFieldNote ? kORVStdNoteIcon : kORVStdPieceJointeIcon, left,
                      static_cast<short>(rect.bottom - 13), 16);
        return;
    }
    if (ORVStdIsExpenseOrReceipt(id)) {
        CPListHeaderColumnID primary = 0, secondary = 0;
        bool primaryAscending = true, secondaryAscending = true;
        // The level passed in belongs to the column itself and is dropped. The pair looks unsorted
        // unless one of the keys is the amount, and the primary key is tested first.
        sortLevel = kCPNotSortColumn;
        if (CPListHeader* header = GetListHeader();
            header && header->GetSortColumn(&primary, &primaryAscending, &secondary, &secondaryAscending)) {
            if (primary == kOperationFieldMontant) {
                sortLevel = kCPPrimarySortColumn;
                ascending = primaryAscending;
            } else if (secondary == kOperationFieldMontant) {
                sortLevel = kCPSecondarySortColumn;
                ascending = secondaryAscending;
            }
        }
    }
    CPListHeaderView::DrawColumn(env, position, id, title, style, sortLevel, ascending, rect);
}
