/*
 * Builds the three panes around the invoices list and keeps each known to the invoices module for
 * as long as it lives. The corner pane turns a click into a menu built afresh from the header's
 * columns, and sends the choice on to the header, the module or the saved layouts. The status pane
 * works in two steps: a message from the module makes it reckon its texts and keep them, and
 * drawing then puts up the kept texts. The panes hold references to the group and the module, so
 * both must outlive them.
 */
#include "app/business/invoicing/ORVUserFacturesViews.h"

#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/group/document/ORVDialogPositions.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPListHeaderMenu.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr CPListHeaderColumnID kFacturesMenuSkippedColumn = kFacturesColumnDevise;
constexpr short kFacturesMenuStrings = 276;
constexpr short kFacturesFontsItem = 4;  // "Police"
constexpr short kFacturesSizesItem = 5;  // "Taille"
constexpr short kFacturesStatusStrings = 639;
enum : short {
    kFacturesShownOne = 5,
    kFacturesShownMany = 6,
    kFacturesUnpaidOne = 7,
    kFacturesUnpaidMany = 8,
    kFacturesSelectedOne = 9,
    kFacturesSelectedMany = 10,
};
constexpr unsigned short kFacturesStatusFont = 0;
constexpr unsigned short kFacturesStatusSize = 10;
constexpr short kFacturesStatusLeft = 6;
constexpr short kFacturesStatusBaseline = 14;
// 'FACS' 4 and 5 (the selection changed) redraw the status line.
constexpr unsigned int kFacturesStatusRedraw = 4;

// One status text of list 639: the singular entry for one, the plural one
// otherwise, ^1 the count and ^2, ^3 the amounts.
void FacturesStatusText(ORVUserPreferences& group, short one, short many, long count, double first, double second,
                        unsigned char* text)
{
    // A count of 1 takes the singular entry and 0 or 2 the plural one. The one value buffer serves
    // the three insertions in turn, so each number must be inserted before the next is formatted.
    CPStrGet(kFacturesStatusStrings, count == 1 ? one : many, text);
    unsigned char value[256] = {0};
    CPStrInsertVar(text, 1, CPLongToString(static_cast<std::int32_t>(count), value));
    ORVUserDocumentInterface& document = ORVUserDocumentOf(group);
    CPStrInsertVar(text, 2, MacNumToStr(first, value, document.GetDecimals(), document.GetThousands()));
    CPStrInsertVar(text, 3, MacNumToStr(second, value, document.GetDecimals(), document.GetThousands()));
}

}  // namespace

// The header strip ---------------------------------------------------------------------

ORVUserFacturesTopView::ORVUserFacturesTopView(ORVUserPreferences& group, ORVUserFactures& module,
                                               CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                               long top, long width, long height, long resizing)
    : CPWindowHeaderView(window, parent, paneId, left, top, width, height, resizing), mGroup(group), mModule(module)
{
    mModule.SetTopView(this);
}

ORVUserFacturesTopView::~ORVUserFacturesTopView()
{
    // Clears the record only if it still names this pane: if another strip has been recorded
    // since, an unconditional reset would make the module lose it.
    if (mModule.GetTopView() == this)
        mModule.SetTopView(nullptr);
}

// The corner button --------------------------------------------------------------------

ORVUserFacturesDisplayView::ORVUserFacturesDisplayView(ORVUserPreferences& group, ORVUserFactures& module,
                                                       ORVUserFacturesView& list, CPPaneContainer* window,
                                                       CPPane* parent, unsigned int paneId, long left, long top,
                                                       long width, long height, long resizing)
    : CPListWithHeaderDisplayView(&list, window, parent, paneId, left, top, width, height, resizing),
      mGroup(group),
      mModule(module)
{
    mModule.SetDisplayView(this);
}

ORVUserFacturesDisplayView::~ORVUserFacturesDisplayView()
{
    if (mModule.GetDisplayView() == this)
        mModule.SetDisplayView(nullptr);
}

bool ORVUserFacturesDisplayView::GetHelp(Point, unsigned char* text, Rect* r)
{
    // The text buffer must be real, as it is written without a test, while the rectangle may be
    // null.
    text[0] = 0;
    if (r)
        GetFrame(r);
    return true;
}

// The items run in a fixed order: the columns, a separator, the font, the size, then what the
// layouts add. The choice is decoded by comparing its number with those bounds, so an item added
// in between must keep them in step.
bool ORVUserFacturesDisplayView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    CPResourceSet& layouts = ORVUserStoreOf(mGroup).GetFacturesColumns();
    ORVUserFacturesHeader& header = mModule.GetHeader();

    CPMenu menu(false);
    std::vector<unsigned int> positions;  // the header position of each column item
    // Header positions start at 1. Skipped columns leave gaps between item numbers and positions:
    // if position 2 is skipped, item 2 stands for position 3, and positions[1] holds that 3.
    for (unsigned int position = 1; position <= header.GetNbOfColumns(); ++position) {
        CPListHeaderColumnID id = 0;
        bool visible = false;
        short width = 0, min = 0, max = 0;
        CPListHeaderStyle style = 0;
        unsigned char title[256] = {0};
        if (!header.GetColumn(position, &id, &visible, &width, &min, &max, title, &style))
            continue;
        // A picture column names its picture in brackets: the menu shows
        // its caption.
        if (style & kCPColumnImageTitle)
            header.GetColumn(position, &id, &visible, title);
        if (id <= 0 || title[0] == 0 || id == kFacturesMenuSkippedColumn)
            continue;
        menu.AddItem(title, true, visible, false);
        positions.push_back(position);
    }
    // The two submenus take the module's present font and size before they are attached to the
    // menu.
    mFonts.SetTextFont(mModule.GetTextFont(false));
    mSizes.SetTextSize(mModule.GetTextSize(false));
    menu.AddSeparator(false);
    unsigned char title[256] = {0};
    CPStrGet(kFacturesMenuStrings, kFacturesFontsItem, title);
    // The item number is kept because it depends on how many columns were listed above.
    const short fontsItem = menu.AddSubMenuItem(title, true, mFonts);
    CPStrGet(kFacturesMenuStrings, kFacturesSizesItem, title);
    const short sizesItem = menu.AddSubMenuItem(title, true, mSizes);
    // Comes after the size item, so that the layouts' items are numbered from sizesItem + 1, as
    // the decoding below expects.
    SetupHeaderMenuManager(&menu, &layouts, nullptr);

    Rect frame{};
    GetFrame(&frame);
    short subMenu = 0, subItem = 0;
    // A Point gives the vertical coordinate first: the menu is placed at the frame's bottom edge,
    // 1 pixel across.
    const short chosen = menu.ChooseItem(0, *this, Point{frame.bottom, 1}, &subMenu, &subItem);
    if (chosen <= 0)
        return false;
    // Items count from 1 and the vector from 0: with 12 columns listed, choice 12 reads
    // positions[11], and anything higher is not a column.
    if (chosen <= short(positions.size())) {
        const unsigned int position = positions[std::size_t(chosen - 1)];
        header.ShowColumn(position, !header.ColumnIsVisible(position));
        return false;
    }
    if (chosen == fontsItem) {
        unsigned char name[256] = {0};
        mFonts.GetTextFont(subItem, name);
        mModule.SetTextFont(name);
        return false;
    }
    if (chosen == sizesItem) {
        mModule.SetTextSize(mSizes.GetTextSize(subItem));
        return false;
    }
    bool reset = false;
    // The layouts' handler counts its own items from 1: with the size item at 15, choice 17 is
    // passed as 2. It reports through reset whether the columns are to be emptied; a handled
    // choice that does not ask for this has the header check its columns instead.
    if (chosen > sizesItem && HandleHeaderMenuChoice(header, &layouts, nullptr, short(chosen - sizesItem), nullptr,
                                                     &reset, &gEnumerationDialogPos)) {
        // Emptying the columns empties the font record with them: the list
        // goes back to its default font and size too.
        if (reset)
            header.ClearColumns();
        else
            header.CheckColumns();
    }
    return false;
}

// The status line ----------------------------------------------------------------------

ORVUserFacturesBottomView::ORVUserFacturesBottomView(ORVUserPreferences& group, ORVUserFactures& module,
                                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing,
                                                     bool drawPlacard)
    : CPPlacardView(window, parent, paneId, left, top, width, height, resizing),
      mGroup(group),
      mModule(module),
      mDrawPlacard(drawPlacard)
{
    // Both texts start empty, so the pane shows no text until its first Refresh.
    mModule.SetBottomView(this);
    mModule.AddListener(this, true);
}

ORVUserFacturesBottomView::~ORVUserFacturesBottomView()
{
    if (mModule.GetBottomView() == this)
        mModule.SetBottomView(nullptr);
}

bool ORVUserFacturesBottomView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    return false;
}

bool ORVUserFacturesBottomView::GetHelp(Point, unsigned char* text, Rect*)
{
    if (text)
        text[0] = 0;
    return false;
}

short ORVUserFacturesBottomView::GetAskedSelectionId()
{
    // The asked position starts at 0, which is out of range, so the answer is 0 until
    // SetAskedSelection gives a valid one. The count is read at each call, as the saved selections
    // may have changed in the meantime.
    CPResourceSet& selections = ORVUserStoreOf(mGroup).GetFacSelections();
    if (mAskedSelection < 1 || mAskedSelection > selections.GetResourcesCount())
        return 0;
    return selections.GetNthResource(mAskedSelection, true);
}

void ORVUserFacturesBottomView::GetStatusTexts(unsigned char* shown, unsigned char* selection)
{
    // Both outputs are emptied first, so the early return below leaves two valid empty strings.
    // With no document shown, the selection is not even asked for.
    shown[0] = 0;
    selection[0] = 0;
    double totalHT = 0, totalTTC = 0, unpaidBalance = 0;
    long unpaid = 0;
    const long count = mModule.GetListTotal(&totalHT, &totalTTC, &unpaid, &unpaidBalance);
    if (count == 0)
        return;
    FacturesStatusText(mGroup, kFacturesShownOne, kFacturesShownMany, count, totalHT, totalTTC, shown);
    if (unpaid != 0) {
        unsigned char part[256] = {0};
        // The unpaid text has a single amount, the balance, so 0 fills the third place. It is
        // joined to the first text with no separator added here.
        FacturesStatusText(mGroup, kFacturesUnpaidOne, kFacturesUnpaidMany, unpaid, unpaidBalance, 0, part);
        CPStrConcat(shown, part);
    }
    double selectedHT = 0, selectedTTC = 0;
    const long selected = mModule.GetSelectionTotal(&selectedHT, &selectedTTC);
    if (selected != 0)
        FacturesStatusText(mGroup, kFacturesSelectedOne, kFacturesSelectedMany, selected, selectedHT, selectedTTC,
                           selection);
}

void ORVUserFacturesBottomView::DrawContents(CPGraphicEnv* env, Rect frame, Rect update)
{
    if (mDrawPlacard)
        CPPlacardView::DrawContents(env, frame, update);
    env->ClearDrawingMode();
    // The font must be set before GetStringWidth is called below, or the selection's text would be
    // placed by the width of another font.
    env->SetTextStyle(kFacturesStatusFont, kFacturesStatusSize, 0, 1);
    env->SetForeColor(kCPBlackColor);
    if (mShown[0] == 0)
        return;
    const short left = short(frame.left + kFacturesStatusLeft);
    const short baseline = short(frame.top + kFacturesStatusBaseline);
    env->DrawLeftString(left, baseline, mShown);
    // The selection starts where the first text ends: with the frame's left at 0 and a first text
    // 200 pixels wide, it is drawn at 206.
    if (mSelection[0] != 0)
        env->DrawLeftString(short(left + env->GetStringWidth(mShown)), baseline, mSelection);
}

void ORVUserFacturesBottomView::Refresh()
{
    // The texts are reckoned before the redraw is asked for, since DrawContents shows just what is
    // stored here.
    GetStatusTexts(mShown, mSelection);
    CPPlacardView::Refresh();
}

void ORVUserFacturesBottomView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != &mModule)
        return;
    // The first test takes a whole range of module codes, so it relies on their numeric order: a
    // code inserted between the two bounds would refresh the line as well.
    if ((message == kORVUserModuleMessage && code >= kORVUserModulePreloaded && code <= kORVUserModuleFactureDeleted) ||
        (message == kORVUserFacturesMessage && (code == kFacturesStatusRedraw || code == kORVFacturesSelectionChanged)))
        Refresh();
}
