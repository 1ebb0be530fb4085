/*
 * Shows the simulation list of an account's treasury with the controls around it, and keeps the
 * shared state in the treasury module rather than in the views. The column model declares the
 * columns, and a sort through it reorders the module's items. For drawing, the list copies one
 * item at a time into mLine, and the cell methods then read that copy. The views register
 * themselves in the module when built and find one another through it. Double clicks and menu
 * choices go out to the module, the column model, the account's resource sets or its settings. The
 * column model and the views hold the module by reference, so it has to outlive them.
 */
#include "app/account/treasury/ORVCompteTresorSimuViews.h"

#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/treasury/ORVCompteTresor.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVStdListView.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/ui/CPMenu.h"

namespace {

constexpr short kSimuTitles = 438;
constexpr short kSimuHelps = 404;
constexpr short kSimuListHelp = 2;
constexpr short kSimuPrintOffset = 2;
constexpr unsigned short kSimuDefaultSize = 11;
// Pascal string: the first byte is the length, here 0x0D for 13 characters.
constexpr unsigned char kSimuDefaultFont[] = "\x0DLucida Grande";
// Mac Roman.
constexpr unsigned char kSimuLayoutName[] = "\x16Simulations (colonnes)";
// The size counts the length byte, 22 characters and the closing zero: 1 + 22 + 1 = 24, which is
// 0x16 + 2. A changed text with an old length byte stops the build here.
static_assert(sizeof kSimuLayoutName == 0x16 + 2);
constexpr unsigned char kSimuCheckPicture[] = "\x17smallpicture_coche.tiff";
static_assert(sizeof kSimuCheckPicture == 0x17 + 2);

constexpr short kBottomTitles = 375;
constexpr short kBottomTitle = 33;
constexpr short kBottomMenuTitles = 371;
// This number and the next serve twice: as entries of title list 371 for the menu, and as the
// settings pane handed to the document. A change has to suit both uses.
constexpr short kBottomCategories = 4;
constexpr short kBottomAutos = 10;
constexpr short kBottomArrowColumn = 65;

// One column of the simulation list, appended in this order when missing.
struct SimuColumn {
    CPListHeaderColumnID id;
    short title;  // entry of list 438
    bool always;
    bool byDefault;
    // The check mark column has 17 for all three, which leaves its width no room to vary.
    short width, min, max;
    CPListHeaderStyle style;
};

// The order here is the order of declaration, not that of the ids: kSimuColumnLibelle (3) comes
// before kSimuColumnType (2). The two date limits, From and Until, are the only columns not shown
// by default.
constexpr SimuColumn kSimuColumns[] = {
    {kSimuColumnEnabled, 3, true, true, 17, 17, 17, 0x1002}, {kSimuColumnLibelle, 4, false, true, 150, 20, 400, 0x100},
    {kSimuColumnType, 5, false, true, 100, 70, 200, 0},      {kSimuColumnFrom, 6, false, false, 70, 20, 200, 1},
    {kSimuColumnUntil, 7, false, false, 70, 20, 200, 1},     {kSimuColumnEvery, 8, false, true, 70, 20, 200, 1},
    {kSimuColumnMontant, 9, false, true, 90, 20, 400, 1},
};

}  // namespace

// Column model ------------------------------------------------------------------------------------

ORVCompteTresorSimuHeader::ORVCompteTresorSimuHeader(ORVCompte& compte, ORVCompteTresor& module)
    : mCompte(compte), mModule(module)
{
    // A stored layout that cannot be read gives no columns: CheckColumns
    // declares them.
    try {
        LoadLayout(ORVCompteStoreOf(mCompte).GetPreferences(), kLayoutRecord);
    } catch (...) {
        // The exception stops here, so an unreadable layout does not prevent the model from being
        // built. Clearing also drops columns that a load may have added before it failed.
        GetColumns().Clear();
    }
}

ORVCompteTresorSimuHeader::~ORVCompteTresorSimuHeader() = default;

void ORVCompteTresorSimuHeader::SaveColumns()
{
    unsigned char name[256];
    // The constant is copied into a writable buffer; 256 bytes hold the longest Pascal string, a
    // length byte and 255 characters.
    CPStrCopy(kSimuLayoutName, name);
    SaveLayout(ORVCompteStoreOf(mCompte).GetPreferences(), kLayoutRecord, name);
}

void ORVCompteTresorSimuHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    CPListHeader::GetFrom(stream, encoding);
    // Has to follow the read: the columns from the stream may lack some of the table's, and the
    // module's font and size are set again from what was just read.
    CheckColumns();
}

CPListView* ORVCompteTresorSimuHeader::GetList()
{
    // Asked of the module at each call, so the model follows a list that is closed or replaced and
    // keeps no pointer of its own.
    return mModule.GetSimuListView();
}

void ORVCompteTresorSimuHeader::CheckColumns()
{
    unsigned char title[256];
    for (const SimuColumn& column : kSimuColumns)
        CheckColumn(column.id, column.always, column.byDefault, column.width, column.min, column.max,
                    CPStrGet(kSimuTitles, column.title, title), column.style, 0);
    mModule.SetTextFont(GetTextFont(CPImpGetTextFont(kSimuDefaultFont)));
    mModule.SetTextSize(GetTextSize(kSimuDefaultSize));
    // The base class check comes last, once the table's columns are declared and the font is set.
    CPListHeader::CheckColumns();
}

bool ORVCompteTresorSimuHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID id, unsigned char* text)
{
    // Column help starts at entry 3, because entry 2 of the same list is the help of the whole
    // list: id 1 reads entry 3, id 7 reads entry 9.
    CPStrGet(kSimuHelps, static_cast<short>(id + 2), text);
    return true;
}

bool ORVCompteTresorSimuHeader::GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2,
                                              bool* ascending2)
{
    // The module keeps its sort columns as short, so they pass through locals before they are
    // widened to column ids. A caller may pass null for any value it does not want.
    short primary = 0, secondary = 0;
    bool up = true, up2 = true;
    mModule.GetSimuSort(&primary, &up, &secondary, &up2);
    if (id)
        *id = primary;
    if (ascending)
        *ascending = up;
    if (id2)
        *id2 = secondary;
    if (ascending2)
        *ascending2 = up2;
    return false;
}

bool ORVCompteTresorSimuHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2,
                                              bool ascending2)
{
    // The new criteria go into the module before the sort, because the comparison function is
    // handed the module as its context.
    mModule.SetSimuSort(id, ascending, id2, ascending2);
    ORVCompteTresorSimuListView* list = mModule.GetSimuListView();
    std::vector<long> rows;
    if (list)
        list->GetSelection(rows);
    // The items are sorted even when no list is open, so a list made later finds them in order.
    mModule.GetSimuItems().SortArray(&mModule, &ORVCompteTresor::sCompareSimuItems);
    if (list) {
        list->SetSelection(rows);
        list->Refresh();
    }
    return CPListHeader::SetSortColumn(id, ascending, id2, ascending2);
}

// List ----------------------------------------------------------------------------------------------

ORVCompteTresorSimuListView::ORVCompteTresorSimuListView(ORVCompte& compte, ORVCompteTresor& module,
                                                         CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                         long left, long top, long width, long height, long resizing,
                                                         CPListHeader* header)
    : CPListWithHeaderView(window, parent, paneId, left, top, width, height, resizing, header),
      mCompte(compte),
      mModule(module)
{
    // Registered before ColumnsChanged is called below, so that the column model's GetList already
    // answers with this list.
    mModule.SetSimuListView(this);
    if (gContainer)
        gContainer->AddListener(this, true);
    // Kept so that ListenTo can hand it to ORVGroupLookMessage with the incoming message.
    mGroup = ORVFollowGroupLook(*this, true);
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
    // Makes the list follow the item array; those messages are left to the base class in ListenTo.
    DependUpon(&module.GetSimuItems());
    // Several lines go together to the delete command.
    SetSelectionMode(false, false);
    SetDrawFocusRing(false);
    // The platform list takes the model's columns as they are now.
    mModule.GetSimuHeader().ColumnsChanged();
}

ORVCompteTresorSimuListView::~ORVCompteTresorSimuListView()
{
    // A new list may have registered before this one is destroyed; the test keeps the newer
    // pointer in place.
    if (mModule.GetSimuListView() == this)
        mModule.SetSimuListView(nullptr);
}

void ORVCompteTresorSimuListView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Both message and sender are tested, so the same message from another broadcaster goes on to
    // the handlers below.
    if (message == kORVTresorMessage && from == static_cast<CPBroadcaster*>(&mModule)) {
        if (code == kTresorListFontChanged)
            Refresh();
        // The module's other codes end here too and reach neither the group's look nor the base
        // class.
        return;
    }
    if (ORVGroupLookMessage(*this, mGroup, true, from, message, code, data))
        return;
    CPListWithHeaderView::ListenTo(from, message, code, data);
}

CPListHeader* ORVCompteTresorSimuListView::GetHeader()
{
    // The answer is the module's model, whatever header the constructor was given.
    return &mModule.GetSimuHeader();
}

CPListHeaderView* ORVCompteTresorSimuListView::GetHeaderView()
{
    return mModule.GetSimuHeaderView();
}

// Prepares what the other drawing methods use: the font, the size and a copy of the item. It has
// to run for a line before that line is styled or its cells are drawn.
void ORVCompteTresorSimuListView::BeforeDrawingLine(long line)
{
    mTextFont = mModule.GetTextFont(IsPrinting());
    mTextSize = mModule.GetTextSize(IsPrinting());
    // Reset first, so that a line outside the items does not show the values of the line drawn
    // before it.
    mLine = TresorSimuDataItem();
    TresorSimuDataItems& items = mModule.GetSimuItems();
    // Lines count from 1 here, as the array does: with 5 items, 1 to 5 are read, while 0 and 6
    // leave the default item.
    if (line >= 1 && static_cast<unsigned long>(line) <= items.GetNumItems())
        items.GetArrayItem(static_cast<unsigned int>(line), &mLine);
}

void ORVCompteTresorSimuListView::DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted)
{
    if (IsPrinting())
        CPOffsetRect(rect, 0, kSimuPrintOffset);
    CPListWithHeaderView::DrawLine(env, line, rect, highlighted);
}

void ORVCompteTresorSimuListView::SetLineStyle(CPGraphicEnv* env, long)
{
    env->ClearDrawingMode();
    // Uses the values chosen by BeforeDrawingLine, which differ between screen and print.
    env->SetTextStyle(mTextFont, mTextSize, 0, 1);
}

void ORVCompteTresorSimuListView::GetLineString(long, CPListHeaderColumnID columnId, unsigned char* text)
{
    // The text comes from mLine, not from the line number. The test relies on the column ids
    // running from 1 to 7 without a gap; for another id the text is left untouched.
    if (columnId >= kSimuColumnEnabled && columnId <= kSimuColumnMontant)
        mModule.GetSimuItemText(mLine, static_cast<short>(columnId), text);
}

void ORVCompteTresorSimuListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect,
                                               CPListHeaderStyle style, bool highlighted)
{
    if (columnId != kSimuColumnEnabled) {
        CPListWithHeaderView::DrawLineItem(env, line, columnId, rect, style, highlighted);
        return;
    }
    if (!mLine.enabled)
        return;
    const short side = static_cast<short>(rect.bottom - rect.top);
    // Centres the square in the cell, with whole-number division. For a cell from 10 to 27 and 14
    // high, side is 14 and left is 37 / 2 - 7 = 18 - 7 = 11.
    const short left = static_cast<short>((rect.left + rect.right) / 2 - side / 2);
    env->DrawIcon(kSimuCheckPicture, left, static_cast<short>(rect.top - 1), side);
}

bool ORVCompteTresorSimuListView::ClickInLineItem(long row, CPListHeaderColumnID columnId, Point, bool doubleClick,
                                                  short)
{
    // A single click has no effect of its own here. The result is true on every path of this
    // method, whether or not something was done.
    if (!doubleClick)
        return true;
    TresorSimuDataItems& items = mModule.GetSimuItems();
    // Rows count from 0 here, unlike the lines in BeforeDrawingLine: with 5 items, rows 0 to 4
    // pass, and row 4 reads array item 5.
    if (row < 0 || static_cast<unsigned long>(row) >= items.GetNumItems())
        return true;
    TresorSimuDataItem item;
    items.GetArrayItem(static_cast<unsigned int>(row + 1), &item);
    if (columnId == kSimuColumnEnabled) {
        // The item is a local copy, so the new state has to go through the module. The module
        // takes the number from 1, while RefreshLine takes the row from 0.
        mModule.SetSimulationItemState(static_cast<short>(row + 1), !item.enabled);
        RefreshLine(row);
        return true;
    }
    ORVCompteStore& store = ORVCompteStoreOf(mCompte);
    // Set and id have to change together, since an id has meaning only within its own set. An item
    // that is neither automatic nor a category falls back to its simulation record.
    CPResourceSet* set = &store.GetSimulations();
    short id = item.simulationID;
    if (item.type == kTresorSimuAuto) {
        set = &store.GetOpAutomatiques();
        id = item.autoID;
    } else if (item.type == kTresorSimuCategorie) {
        set = &store.GetCategories();
        id = item.categorieID;
    }
    // The item may point to no record, or to one since deleted; then no editor opens.
    if (id == 0 || !set->ResourceExists(id))
        return true;
    unsigned char name[256] = {0};
    set->GetResourceName(id, name);
    // ModifyResource needs somewhere to put a position; the value is not used afterwards.
    short position = 0;
    set->ModifyResource(id, name, &position);
    return true;
}

void ORVCompteTresorSimuListView::MoveBy(short dh, short dv, bool refresh)
{
    CPListWithHeaderView::MoveBy(dh, dv, refresh);
    // The corner is a separate view, so it does not move with the list by itself. It may be
    // absent, hence the test.
    if (ORVCompteTresorSimuDisplayView* corner = mModule.GetSimuDisplayView())
        corner->MoveBy(dh, dv, refresh);
}

bool ORVCompteTresorSimuListView::GetHelp(Point, unsigned char* text, Rect* rect)
{
    CPStrGet(kSimuHelps, kSimuListHelp, text);
    // The help covers the whole list, so its area is the full frame; the caller may pass null for
    // it.
    if (rect)
        GetFrame(rect);
    return true;
}

// Corner button -----------------------------------------------------------------------------------

ORVCompteTresorSimuDisplayView::ORVCompteTresorSimuDisplayView(ORVCompte&, ORVCompteTresor& module,
                                                               ORVCompteTresorSimuListView* list,
                                                               CPPaneContainer* window, CPPane* parent,
                                                               unsigned int paneId, long left, long top, long width,
                                                               long height, long resizing)
    : CPListWithHeaderDisplayView(list, window, parent, paneId, left, top, width, height, resizing), mModule(module)
{
    // Lets the list's MoveBy reach this view.
    mModule.SetSimuDisplayView(this);
}

ORVCompteTresorSimuDisplayView::~ORVCompteTresorSimuDisplayView()
{
    if (mModule.GetSimuDisplayView() == this)
        mModule.SetSimuDisplayView(nullptr);
}

bool ORVCompteTresorSimuDisplayView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    CPListHeader& header = mModule.GetSimuHeader();
    CPMenu menu(false);
    // The column items have to be added before the manager's own, because HandleMenuChoice takes
    // the first items of the menu for columns.
    const std::vector<unsigned int> positions = AddHeaderColumnItems(menu, header);
    SetupHeaderMenuManager(&menu, nullptr, nullptr);
    HandleMenuChoice(menu.ChooseItem(0, *this, where, nullptr, nullptr), positions);
    return false;
}

void ORVCompteTresorSimuDisplayView::HandleMenuChoice(short item, const std::vector<unsigned int>& positions)
{
    CPListHeader& header = mModule.GetSimuHeader();
    // Zero or less means that nothing was chosen.
    if (item <= 0)
        return;
    const auto n = static_cast<short>(positions.size());
    if (item <= n) {
        // Menu items count from 1 and the vector from 0: with 7 columns, item 3 uses positions[2].
        // The entry is a position in the header, not a column id.
        const unsigned int position = positions[static_cast<std::size_t>(item - 1)];
        header.ShowColumn(position, !header.ColumnIsVisible(position));
        return;
    }
    bool reset = false;
    // The column items are taken off to get the manager's own numbering: with 7 columns, menu item
    // 9 becomes its item 2.
    if (HandleHeaderMenuChoice(header, nullptr, nullptr, static_cast<short>(item - n), nullptr, &reset, nullptr)) {
        if (reset)
            header.ClearColumns();
        else
            header.CheckColumns();
    }
}

// Bottom strip ------------------------------------------------------------------------------------

ORVCompteTresorSimuBottomView::ORVCompteTresorSimuBottomView(ORVCompte& compte, ORVCompteTresor& module,
                                                             CPPaneContainer* window, CPPane* parent,
                                                             unsigned int paneId, long left, long top, long width,
                                                             long height, long resizing, bool placard)
    : CPView(window, parent, paneId, left, top, width, height, resizing),
      mCompte(compte),
      mModule(module),
      mPlacard(placard)
{
    mModule.SetSimuBottomView(this);
    // The operation changes that ListenTo redraws for come from this broadcaster.
    ORVCompteBroadcasterOf(compte).AddListener(this, true);
}

ORVCompteTresorSimuBottomView::~ORVCompteTresorSimuBottomView()
{
    if (mModule.GetSimuBottomView() == this)
        mModule.SetSimuBottomView(nullptr);
}

void ORVCompteTresorSimuBottomView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    Rect r = frame;
    // The limit is column 80 itself, the same one ClickInside tests, not a width counted from the
    // frame's left edge.
    r.right = kWidth;
    // The background has to come before the title and arrow, or it would cover them.
    if (mPlacard)
        env->Draw3DPlacardBackground(r, IsColorPane(env), IsPrinting(), false);
    env->ClearDrawingMode();
    env->SetTextStyle(0, 10, 0, 1);
    env->SetForeColor(RGBColor{0, 0, 0});
    unsigned char title[256];
    env->MoveTo(static_cast<short>(r.left + 6), static_cast<short>(r.top + 14));
    env->DrawString(CPStrGet(kBottomTitles, kBottomTitle, title));
    env->Draw3DPopUpTarget(kBottomArrowColumn, static_cast<short>(r.top + 6), 7, IsColorPane(env));
    if (mPlacard) {
        Rect rest = frame;
        // Starts at column 79, one pixel inside the first part, so that the two backgrounds
        // overlap at their common edge.
        rest.left = kWidth - 1;
        env->Draw3DPlacardBackground(rest, IsColorPane(env), IsPrinting(), false);
    }
}

short ORVCompteTresorSimuBottomView::PrefsPaneOfChoice(short choice)
{
    // The cases follow the order in which ClickInside adds its menu items: the first gives pane 4,
    // the second pane 10. Moving an item there means changing this switch too.
    switch (choice) {
        case 1: return kBottomCategories;
        case 2: return kBottomAutos;
        default: return 0;
    }
}

bool ORVCompteTresorSimuBottomView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    // Column 79 still opens the menu; column 80 belongs to the plain part of the strip.
    if (where.h >= kWidth)
        return false;
    CPMenu menu(false);
    unsigned char title[256];
    menu.AddItem(CPStrGet(kBottomMenuTitles, kBottomCategories, title), true, false, false);
    menu.AddItem(CPStrGet(kBottomMenuTitles, kBottomAutos, title), true, false, false);
    const short pane = PrefsPaneOfChoice(menu.ChooseItem(0, *this, where, nullptr, nullptr));
    // Pane 0 stands for a menu closed without a choice, and the settings then stay shut.
    if (pane != 0) {
        ORVCompteDocumentInterface& document = ORVCompteDocumentOf(mCompte);
        // The pane is set before the settings open, so that they can start on it.
        document.SetDefaultPrefsPane(pane);
        document.EditParametres(nullptr);
    }
    return false;
}

bool ORVCompteTresorSimuBottomView::GetHelp(Point, unsigned char*, Rect* rect)
{
    if (rect)
        GetFrame(rect);
    return true;
}

short ORVCompteTresorSimuBottomView::GetAskedSelectionId()
{
    CPResourceSet& selections = ORVCompteStoreOf(mCompte).GetSelections();
    if (mSelection < 1 || mSelection > selections.GetResourcesCount())
        return 0;
    return selections.GetNthResource(mSelection, true);
}

void ORVCompteTresorSimuBottomView::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    // Only the message is tested, not the sender; codes outside the list below cause no redraw.
    if (message != kORVCompteMessage)
        return;
    switch (code) {
        case kORVCompteOperationAdded:
        case kORVCompteOperationModified:
        case kORVCompteOperationDeleted:
        case kORVCompteReportValuesChanged:
        case kORVComptePlusValuesChanged: Refresh(); break;
        default: break;
    }
}

// Header view -------------------------------------------------------------------------------------

ORVCompteTresorSimuHeaderView::ORVCompteTresorSimuHeaderView(ORVCompte&, ORVCompteTresor& module,
                                                             CPPaneContainer* window, CPPane* parent,
                                                             unsigned int paneId, long left, long top, long width,
                                                             long height, long resizing)
    : CPListHeaderView(&module.GetSimuHeader(), window, parent, paneId, left, top, width, height, resizing),
      mModule(module)
{
    // The base class was already given the address of the module's column model, so that model has
    // to exist before this view and outlast it.
    mModule.SetSimuHeaderView(this);
}

ORVCompteTresorSimuHeaderView::~ORVCompteTresorSimuHeaderView()
{
    if (mModule.GetSimuHeaderView() == this)
        mModule.SetSimuHeaderView(nullptr);
}

CPListView* ORVCompteTresorSimuHeaderView::GetListView()
{
    // Looked up at each call, so a header view made before the list, or kept after it, gets the
    // module's present pointer.
    return mModule.GetSimuListView();
}
