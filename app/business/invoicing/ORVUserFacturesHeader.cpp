/*
 * Keeps the invoices list's columns in step with a fixed table and turns clicks on their titles
 * into sort orders. The constructor only loads the stored columns; CheckColumns has to run on them
 * afterwards to add missing ones, hide those that must not show and hand font and size to the
 * module. The sort order itself lives in the module: clicks write it through SetSortColumn,
 * GetSortColumn reads it back, and the module's messages have the columns laid out again. The
 * title strip takes its font from the module and is registered there until it is destroyed or
 * another strip takes its place.
 */
#include "app/business/invoicing/ORVUserFacturesHeader.h"

#include <iterator>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenu.h"

namespace {

constexpr short kFacturesColumnTitles = 637;
constexpr short kFacturesSortMenu = 45;
// Item numbers in the sort menu. LongClick relies on each descending item following its ascending
// one: it adds 1 to get there, so 1 leads to 2 and 3 to 4.
enum : short {
    kFacturesPrimaryAscending = 1,
    kFacturesPrimaryDescending = 2,
    kFacturesSecondaryAscending = 3,
    kFacturesSecondaryDescending = 4,
    kFacturesHideColumn = 6,
};
constexpr int kFacturesArrowCursor = 1;
// A second key the module cannot sort by gives way to the due date.
constexpr ClassementFactures kFacturesFallbackKey = 15;
constexpr CPListHeaderColumnID kFacturesLastKeyedColumn = 29;
// Wider than this, the main screen shows the reference by default.
constexpr short kFacturesNarrowScreen = 1024;
constexpr short kFacturesHeaderTextMax = 12;
constexpr unsigned char kFacturesUnderlineFace = 4;
constexpr unsigned char kFacturesDefaultFontName[] = "\x0DLucida Grande";
// Mac Roman.
constexpr unsigned char kFacturesColumnsRecordName[] = "\x1DListe des factures (colonnes)";
// The length byte counts 29 characters; the array also holds that byte and the closing zero, hence
// 31. Changing the name without its count stops the build here.
static_assert(sizeof kFacturesColumnsRecordName == 0x1D + 2);
constexpr unsigned char kFacturesNoteImage[] = "\x10header_note.tiff";
constexpr unsigned char kFacturesPieceJointeImage[] = "\x0Eheader_pj.tiff";
constexpr unsigned char kFacturesDocumentImage[] = "\x0Fheader_doc.tiff";
constexpr unsigned int kFacturesNoteIcon = 10016;
constexpr unsigned int kFacturesPieceJointeIcon = 10018;
constexpr short kFacturesHeaderIconSize = 16;
constexpr short kFacturesHeaderIconRise = 13;

// One created column of the list, in the order CheckColumns declares them.
struct FacturesColumn {
    CPListHeaderColumnID id;
    // Not the same number as the id throughout: kFacturesColumnNote has id 24 but title 25, and
    // kFacturesColumnTotalHT has id 27 but title 28.
    short title;  // in list 637
    enum Shown : unsigned char { No, Yes, WideScreen } shown;
    // Three equal values leave the column a single possible width, as 28, 28, 28 does for
    // kFacturesColumnEtat.
    short width, min, max;
    CPListHeaderStyle style;
    CPListHeaderColumnID before;  // 0: appended
};

// The order matters for a layout that starts empty, since a new column is appended or put in front
// of one already there. Four columns name kFacturesColumnDateDevis as their successor, so they
// line up behind kFacturesColumnEtat in table order: Soldee, Note, PieceJointe, Document, then
// DateDevis.
constexpr FacturesColumn kFacturesColumns[] = {
    {kFacturesColumnDate, 1, FacturesColumn::Yes, 70, 45, 100, 0, 0},
    {kFacturesColumnNumero, 2, FacturesColumn::Yes, 100, 10, 200, 0, 0},
    {kFacturesColumnLibelle, 3, FacturesColumn::Yes, 50, 20, 2000, 256, 0},
    {kFacturesColumnClient, 4, FacturesColumn::Yes, 150, 10, 400, 0, 0},
    {kFacturesColumnReference, 5, FacturesColumn::WideScreen, 100, 10, 400, 0, 0},
    {kFacturesColumnEtat, 6, FacturesColumn::Yes, 28, 28, 28, 0, 0},
    {kFacturesColumnDateDevis, 7, FacturesColumn::No, 70, 45, 100, 0, 0},
    {kFacturesColumnNoDevis, 8, FacturesColumn::No, 100, 10, 200, 0, 0},
    {kFacturesColumnDateBL, 9, FacturesColumn::No, 70, 45, 100, 0, 0},
    {kFacturesColumnNoBL, 10, FacturesColumn::No, 100, 10, 200, 0, 0},
    {kFacturesColumnDateFacture, 11, FacturesColumn::No, 70, 45, 100, 0, 0},
    {kFacturesColumnNoFacture, 12, FacturesColumn::No, 100, 10, 200, 0, 0},
    {kFacturesColumnCreation, 13, FacturesColumn::No, 70, 45, 100, 0, 0},
    {kFacturesColumnModification, 14, FacturesColumn::No, 70, 45, 100, 0, 0},
    {kFacturesColumnEcheance, 15, FacturesColumn::No, 70, 45, 100, 0, 0},
    {kFacturesColumnSolde, 16, FacturesColumn::No, 90, 20, 400, 1, kFacturesColumnAffaire},
    {kFacturesColumnSoldee, 17, FacturesColumn::Yes, 18, 18, 18, 2, kFacturesColumnDateDevis},
    {kFacturesColumnRelances, 18, FacturesColumn::No, 18, 18, 18, 2, 0},
    {kFacturesColumnDerniereRelance, 19, FacturesColumn::No, 70, 45, 100, 0, 0},
    {kFacturesColumnMode, 20, FacturesColumn::No, 90, 20, 200, 0, 0},
    {kFacturesColumnCompte, 21, FacturesColumn::No, 90, 20, 200, 0, 0},
    {kFacturesColumnMois, 22, FacturesColumn::No, 60, 20, 200, 0, 0},
    {kFacturesColumnNote, 25, FacturesColumn::Yes, 18, 18, 18, 2, kFacturesColumnDateDevis},
    {kFacturesColumnPieceJointe, 26, FacturesColumn::No, 18, 18, 18, 2, kFacturesColumnDateDevis},
    {kFacturesColumnDocument, 26, FacturesColumn::Yes, 18, 18, 18, 2, kFacturesColumnDateDevis},
    {kFacturesColumnDevise, 27, FacturesColumn::No, 90, 20, 200, 0, 0},
    {kFacturesColumnTotalHT, 28, FacturesColumn::Yes, 90, 20, 400, 1, 0},
};

// Columns a stored layout may hold that the list never shows.
constexpr CPListHeaderColumnID kFacturesHiddenColumns[] = {kFacturesColumnTotalTVA, kFacturesColumnTotalTTC,
                                                           kFacturesColumnAffaire, kFacturesColumnAffectation};

// The width is taken as a difference because the rectangle need not start at 0. The test is
// strict: 1024 pixels are not wide, 1025 are.
bool FacturesWideScreen()
{
    Rect screen{};
    CPGetScreenRect(&screen);
    return screen.right - screen.left > kFacturesNarrowScreen;
}

}  // namespace

unsigned short ORVFacturesDefaultTextFont()
{
    return CPImpGetTextFont(kFacturesDefaultFontName);
}

// Construction -------------------------------------------------------------------------

ORVUserFacturesHeader::ORVUserFacturesHeader(ORVUserStore& group, ORVUserFactures& module)
    : mGroup(group), mModule(module)
{
    mModule.AddListener(this, true);
    // The reader refuses a record whose count claims more columns than it
    // holds, and then leaves no column.
    mGroup.GetPreferences().LoadArray(kORVFacturesColumnsRecord, GetColumns());
}

ORVUserFacturesHeader::~ORVUserFacturesHeader() = default;

void ORVUserFacturesHeader::SaveColumns()
{
    unsigned char name[sizeof kFacturesColumnsRecordName];
    CPStrCopy(kFacturesColumnsRecordName, name);
    mGroup.GetPreferences().SaveArray(kORVFacturesColumnsRecord, name, GetColumns());
}

// The check follows the read because it has to work on the columns the stream brought; run
// earlier, it could not fill the gaps in them.
void ORVUserFacturesHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    CPListHeader::GetFrom(stream, encoding);
    CheckColumns();
}

// Null when the module has no list view and also when that view is of another class, so callers
// must test the result.
ORVUserFacturesView* ORVUserFacturesHeader::ListView()
{
    return dynamic_cast<ORVUserFacturesView*>(mModule.GetListView());
}

CPListView* ORVUserFacturesHeader::GetList()
{
    return mModule.GetListView();
}

// Columns ------------------------------------------------------------------------------

void ORVUserFacturesHeader::HideColumnId(CPListHeaderColumnID id)
{
    // Position 0 stands for a column the layout does not hold. CheckColumns needs this tolerance:
    // the ids in kFacturesHiddenColumns are not in the table, so a fresh layout lacks them.
    if (const unsigned int position = IdToColumn(id); position != 0)
        ShowColumn(position, false);
}

// The steps build on each other. Images and hiding look columns up by id, so the table's columns
// must exist first; the base class's own check comes last and sees the finished set.
void ORVUserFacturesHeader::CheckColumns()
{
    const bool wide = FacturesWideScreen();
    for (const FacturesColumn& column : kFacturesColumns) {
        unsigned char title[256] = {0};
        CPStrGet(kFacturesColumnTitles, column.title, title);
        const bool shown = column.shown == FacturesColumn::Yes || (column.shown == FacturesColumn::WideScreen && wide);
        CheckColumn(column.id, false, shown, column.width, column.min, column.max, title, column.style, column.before);
    }
    SetColumnImage(IdToColumn(kFacturesColumnNote), kFacturesNoteImage);
    SetColumnImage(IdToColumn(kFacturesColumnPieceJointe), kFacturesPieceJointeImage);
    SetColumnImage(IdToColumn(kFacturesColumnDocument), kFacturesDocumentImage);
    // The table already declares this column as not shown, but a stored layout may hold it visible
    // and would keep it so; hiding it here overrides that at each check.
    HideColumnId(kFacturesColumnDevise);
    // Read both before the module takes either: taking the font stores it
    // with the size the header holds.
    const unsigned short font = GetTextFont(ORVFacturesDefaultTextFont());
    const unsigned short size = GetTextSize(kORVFacturesDefaultTextSize);
    mModule.SetTextFont(font);
    mModule.SetTextSize(size);
    for (const CPListHeaderColumnID id : kFacturesHiddenColumns)
        HideColumnId(id);
    CPListHeader::CheckColumns();
}

bool ORVUserFacturesHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID, unsigned char* text)
{
    // A zero length byte makes an empty string, so a caller that ignores the result does not read
    // old buffer content. A null buffer is accepted.
    if (text)
        text[0] = 0;
    return false;
}

// Sort keys ----------------------------------------------------------------------------

bool ORVUserFacturesHeader::ColumnIdToClassement(CPListHeaderColumnID id, ClassementFactures* key)
{
    // A refused id leaves the caller's key untouched, which SetSortColumn uses to keep its preset
    // second key. With a null key the call only asks whether the column can sort, as ShortClick
    // does.
    if (id < 1 || id > kFacturesLastKeyedColumn)
        return false;
    if (key)
        *key = ClassementFactures(id);
    return true;
}

bool ORVUserFacturesHeader::GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2,
                                          bool* ascending2)
{
    // The module fills these locals rather than the caller's variables, so each of the four output
    // pointers may be null independently of the others.
    ClassementFactures key1 = 0, key2 = 0;
    bool up1 = true, up2 = true;
    mModule.GetClassement(&key1, &up1, &key2, &up2);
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

bool ORVUserFacturesHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2,
                                          bool ascending2)
{
    ClassementFactures key1 = 0;
    if (!ColumnIdToClassement(id, &key1))
        return false;
    // The preset stays when id2 is refused: with id2 0 or 30 the second key remains 15, with id2 4
    // it becomes 4.
    ClassementFactures key2 = kFacturesFallbackKey;
    ColumnIdToClassement(id2, &key2);

    // The selected documents, by reference, survive the new order.
    CPArray_T<FacturesDataItem> selected{5};
    ORVUserFacturesView* view = ListView();
    // The selection has to be read before the module reorders its lines and put back right after.
    // Without a list view there is none to keep and only the order changes.
    if (view)
        view->GetUserSelection(selected);
    mModule.SetClassement(key1, ascending, key2, ascending2);
    if (view)
        view->SetUserSelection(selected);
    return CPListHeader::SetSortColumn(id, ascending, id2, ascending2);
}

bool ORVUserFacturesHeader::ShortClick(CPListHeaderView*, CPGraphicEnv*, unsigned int position, Point)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    if (!ColumnIdToClassement(id, nullptr))
        return false;
    // The direction and the choice between first and second key are left to this one-argument
    // overload. The true that follows means the click was taken, not that the order changed.
    CPListHeader::SetSortColumn(id);
    return true;
}

// Shows the current order in the menu, waits for a choice and turns it into a complete pair of
// keys for SetSortColumn. A null view or a column without a sort key ends it before the menu is
// built.
bool ORVUserFacturesHeader::LongClick(CPListHeaderView* view, CPGraphicEnv*, unsigned int position, Point)
{
    const CPListHeaderColumnID id = ColumnToId(position);
    ClassementFactures key = 0;
    if (!view || !ColumnIdToClassement(id, &key))
        return false;

    CPMenu menu(kFacturesSortMenu, false, false);
    CPSetCursor(kFacturesArrowCursor);
    const ORVUserFacturesPrefs& prefs = mModule.GetPrefs();
    // The item for the current direction is ticked and disabled, as choosing it would change
    // nothing, and the opposite one is enabled. For a descending second key that means item 4
    // ticked and disabled, item 3 open.
    const auto tick = [&menu](short ascendingItem, bool ascending) {
        const short ticked = ascending ? ascendingItem : short(ascendingItem + 1);
        const short other = ascending ? short(ascendingItem + 1) : ascendingItem;
        menu.CheckItem(ticked);
        menu.EnableItem(ticked, false);
        menu.EnableItem(other, true);
    };
    if (key == prefs.classement1)
        tick(kFacturesPrimaryAscending, prefs.ascendant1 != 0);
    if (key == prefs.classement2)
        tick(kFacturesSecondaryAscending, prefs.ascendant2 != 0);

    Rect frame{};
    view->GetFrame(&frame);
    // A Point takes its vertical coordinate first. The menu opens at the strip's bottom edge, one
    // pixel right of the column's left edge: frame.left 10 and an offset of 70 give 81.
    const Point under{frame.bottom, short(frame.left + ColumnOffset(position) + 1)};
    const short chosen = menu.ChooseItem(0, *view, under, nullptr, nullptr);
    CPListHeaderColumnID sort1 = 0, sort2 = 0;
    bool ascending1 = true, ascending2 = true;
    // A menu choice changes one key, but SetSortColumn takes both, so the present pair is needed
    // to supply the other.
    GetSortColumn(&sort1, &ascending1, &sort2, &ascending2);
    switch (chosen) {
        case kFacturesPrimaryAscending:
        case kFacturesPrimaryDescending:
            // The former first key moves down to second and the former second drops out: with the
            // order 1 then 4, item 1 chosen on column 2 gives 2 then 1.
            SetSortColumn(id, chosen == kFacturesPrimaryAscending, sort1, ascending1);
            return true;
        case kFacturesSecondaryAscending:
        case kFacturesSecondaryDescending:
            // Here the first key stays and the second is replaced: with the order 1 then 4, item 4
            // chosen on column 2 gives 1, then 2 descending.
            SetSortColumn(sort1, ascending1, id, chosen == kFacturesSecondaryAscending);
            return true;
        // Hiding leaves the sort order alone, hence false; a hidden column can go on being a sort
        // key.
        case kFacturesHideColumn: ShowColumn(position, false); return false;
        default: return false;
    }
}

// Messages -----------------------------------------------------------------------------

void ORVUserFacturesHeader::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The code is read only after sender and message match, because the same small numbers may
    // mean something else in another message.
    if (from != &mModule || message != kORVUserFacturesMessage)
        return;
    if (code == kORVFacturesClassementChanged || code == kORVFacturesDisplayChanged)
        ColumnsChanged();
}

// The title strip ----------------------------------------------------------------------

ORVUserFacturesHeaderView::ORVUserFacturesHeaderView(ORVUserStore& group, ORVUserFactures& module,
                                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing)
    : CPListHeaderView(&module.GetHeader(), window, parent, paneId, left, top, width, height, resizing),
      mGroup(group),
      mModule(module)
{
    mModule.SetHeaderView(this);
}

ORVUserFacturesHeaderView::~ORVUserFacturesHeaderView()
{
    // Another strip may have registered since, and its entry must survive. If the entry is still
    // this strip, it has to go, or the module would keep a pointer to a destroyed view.
    if (mModule.GetHeaderView() == this)
        mModule.SetHeaderView(nullptr);
}

CPListView* ORVUserFacturesHeaderView::GetListView()
{
    return mModule.GetListView();
}

void ORVUserFacturesHeaderView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID,
                                               const unsigned char*, CPListHeaderStyle, short sortLevel, bool)
{
    const bool printing = IsPrinting();
    // The cap applies to the screen only: a size of 14 is drawn as 12 there and stays 14 in print.
    unsigned short size = mModule.GetTextSize(printing);
    if (!printing && size > kFacturesHeaderTextMax)
        size = kFacturesHeaderTextMax;
    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(mModule.GetTextFont(printing), size,
                      sortLevel == kCPSecondarySortColumn ? kFacturesUnderlineFace : 0, 1);
}

void ORVUserFacturesHeaderView::DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                                           const unsigned char* title, CPListHeaderStyle style, short sortLevel,
                                           bool ascending, Rect rect)
{
    if (id != kFacturesColumnNote && id != kFacturesColumnPieceJointe && id != kFacturesColumnDocument) {
        CPListHeaderView::DrawColumn(env, position, id, title, style, sortLevel, ascending, rect);
        return;
    }
    SetColumnStyle(env, position, id, title, style, sortLevel, ascending);
    // The first sort key shows in this background, together with its direction; the second shows
    // only through the underline set by SetColumnStyle.
    env->Draw3DListHeaderBackground(rect, IsColorPane(env), IsActive(), sortLevel == kCPPrimarySortColumn, ascending,
                                    IsPrinting());
    // Leaving after the background, not before it, lets this column still show that it is the
    // first sort key.
    if (id == kFacturesColumnDocument)
        return;
    const bool note = id == kFacturesColumnNote;
    // The offsets are fixed, so the icon does not move with the column's width: for a cell with
    // left 100 and bottom 20, the note icon goes to 104, 7 and the enclosure icon to 105, 7.
    env->DrawIcon(note ? kFacturesNoteIcon : kFacturesPieceJointeIcon, short(rect.left + (note ? 4 : 5)),
                  short(rect.bottom - kFacturesHeaderIconRise), kFacturesHeaderIconSize);
}
