/*
 * Shows a register's click mode and its running figure in a bar, and lets a pop-up menu change
 * that mode. The register holds the mode and the totals; the bottom bar keeps only the figure's
 * finished text. Broadcasts arrive in ListenTo, which calls Refresh to rebuild that text, and
 * DrawContents paints what is stored. A menu choice is passed to the register alone, and the bar
 * follows once the register broadcasts the new mode. Both bars record themselves with the register
 * when built and consult it again when destroyed, so the register must outlive them.
 */
#include "app/account/register/ORVCompteListBars.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/ui/CPMenu.h"

namespace {

constexpr short kBarTexts = 437;
constexpr short kBarHelps = 403;
constexpr short kBarPopUpHelp = 36;
// Its variables start at ^2 because ^1 is the total in the figure text that these brackets follow.
constexpr short kBarBracketsText = 30;  // " (-^2 • +^3)"
constexpr short kBarMenu = 48;
constexpr short kBarClearItem = 7;
constexpr short kBarCopyItem = 8;
constexpr short kBarTextSize = 10;
constexpr short kBarTextInset = 6;
constexpr short kBarTextDown = 14;
constexpr short kBarMarkerInset = 15;
constexpr short kBarMarkerDown = 9;
constexpr short kBarMarkerSize = 7;
constexpr ListClickMode kAdditionMode = 2;
constexpr ListClickMode kComptageMode = 3;

// By click mode: its name and its figure in list 437, its help in list 403
// (0 for none), and its item in the menu.
struct BarMode {
    short name;
    short figure;
    short help;
    short item;
};
// Rows stand in click mode order, since ModeOf uses the mode as index. The menu's order differs:
// mode 4 is the last row but item 2.
constexpr BarMode kBarModes[] = {
    {20, 21, 37, 1},  // "Édition"
    {24, 25, 38, 3},  // "Pointage"
    {26, 27, 39, 4},  // "Addition"
    {28, 29, 40, 5},  // "Comptage"
    {22, 23, 0, 2},   // "Réglement"
};
// The click mode of each menu item from 1.
constexpr ListClickMode kBarItemModes[] = {0, 4, 1, 2, 3};

const BarMode& ModeOf(ListClickMode mode)
{
    // A mode past the last row, such as 5, falls back to row 0 instead of reading outside the
    // table.
    return kBarModes[mode < std::size(kBarModes) ? mode : 0];
}

unsigned char* WholeNumber(std::uint64_t value, unsigned char* text)
{
    return MacNumToStr(double(value), text, 0, false);
}

}  // namespace

// Bottom bar -------------------------------------------------------------------------------

ORVCompteListBottomView::ORVCompteListBottomView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window,
                                                 CPPane* parent, unsigned int paneId, long left, long top, long width,
                                                 long height, long resizing, bool placard)
    : CPPlacardView(window, parent, paneId, left, top, width, height, resizing),
      mCompte(&compte),
      mList(&list),
      mPlacard(placard)
{
    mList->AddListener(this, true);
    mList->SetBottomView(this);
}

ORVCompteListBottomView::~ORVCompteListBottomView()
{
    // Another bar may have taken this one's place in the register; clearing without the test would
    // drop that newer bar.
    if (mList->GetBottomView() == this)
        mList->SetBottomView(nullptr);
}

short ORVCompteListBottomView::GetAskedSelectionId()
{
    CPResourceSet& selections = ORVCompteStoreOf(*mCompte).GetSelections();
    if (mAskedSelection < 1 || mAskedSelection > selections.GetResourcesCount())
        return 0;
    return selections.GetNthResource(mAskedSelection, true);
}

unsigned char* ORVCompteListBottomView::GetModeName(unsigned char* text)
{
    return CPStrGet(kBarTexts, ModeOf(mList->GetListClickMode()).name, text);
}

unsigned char* ORVCompteListBottomView::GetFigureText(unsigned char* text)
{
    const ListClickMode mode = mList->GetListClickMode();
    CPStrGet(kBarTexts, ModeOf(mode).figure, text);
    unsigned char value[256] = {0};
    // This mode counts lines, so its text takes three whole numbers: two from the register, then
    // the account's own number of operations. The other modes show an amount.
    if (mode == kComptageMode) {
        CPStrInsertVar(text, 1, WholeNumber(mList->GetUserSelectionNbr(), value));
        CPStrInsertVar(text, 2, WholeNumber(mList->GetOperationsNbr(), value));
        CPStrInsertVar(text, 3, WholeNumber(ORVCompteStoreOf(*mCompte).GetNbOfOperations(), value));
        return text;
    }
    const ExtMontant total = mList->GetListClickTotal();
    // Without preferences the amounts get two decimals and no thousands separators.
    const short decimals = gUserPrefs ? gUserPrefs->GetDecimals() : 2;
    const bool thousands = gUserPrefs && gUserPrefs->GetThousands();
    CPStrInsertVar(text, 1, MacNumToStr(double(total), value, decimals, thousands));
    // Tests the two sides and not the total, so sides that cancel out are still shown in brackets.
    if (total.recette == 0 && total.depense == 0)
        return text;
    unsigned char brackets[256] = {0};
    CPStrGet(kBarTexts, kBarBracketsText, brackets);
    // The signs are already in the bracket text, hence the absolute values: with no decimals, a
    // depense of -30 and a recette of 50 give " (-30 • +50)".
    CPStrInsertVar(brackets, 2, MacNumToStr(std::abs(double(total.depense)), value, decimals, thousands));
    CPStrInsertVar(brackets, 3, MacNumToStr(std::abs(double(total.recette)), value, decimals, thousands));
    // text[0] is the Pascal string's length, so a 12-character text gets the brackets at position
    // 13, right after its end.
    return CPStrInsert(text, short(text[0] + 1), brackets);
}

void ORVCompteListBottomView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    const Rect r = imageRect;
    Rect popUp = r;
    popUp.right = short(r.left + kPopUpWidth);
    if (mPlacard)
        CPPlacardView::DrawContents(env, popUp, popUp);
    env->ClearDrawingMode();
    env->SetTextStyle(0, kBarTextSize, 0, 1);
    env->SetForeColor(kCPBlackColor);
    unsigned char text[256] = {0};
    env->DrawLeftString(short(r.left + kBarTextInset), short(r.top + kBarTextDown), GetModeName(text));
    env->Draw3DPopUpTarget(short(r.left + kPopUpWidth - kBarMarkerInset), short(r.top + kBarMarkerDown),
                           kBarMarkerSize, IsColorPane(env));
    Rect figure = r;
    // Starts one pixel inside the pop-up part, so the two placards share an edge: with r.left at
    // 0, the pop-up spans 0 to 80 and the figure begins at 79.
    figure.left = short(r.left + kPopUpWidth - 1);
    if (mPlacard)
        CPPlacardView::DrawContents(env, figure, figure);
    // Set again so that the figure's text does not depend on the state left by drawing the second
    // placard.
    env->SetTextStyle(0, kBarTextSize, 0, 1);
    env->SetForeColor(kCPBlackColor);
    env->DrawLeftString(short(figure.left + kBarTextInset), short(r.top + kBarTextDown), mFigure);
}

void ORVCompteListBottomView::Refresh()
{
    // Must come before the base call, which would otherwise redraw the old text. mFigure is empty
    // until the first pass here.
    GetFigureText(mFigure);
    CPPlacardView::Refresh();
}

bool ORVCompteListBottomView::ClickInside(CPGraphicEnv*, Point where, short, short, short)
{
    Rect frame{};
    GetFrame(&frame);
    if (where.h >= frame.left + kPopUpWidth)
        return false;
    CPMenu menu(kBarMenu, false, false);
    menu.CheckItem(ModeOf(mList->GetListClickMode()).item);
    const short chosen = menu.ChooseItem(0, *this, Point{frame.bottom, frame.left}, nullptr, nullptr);
    // Items count from 1: item 2 reads index 1 and sets mode 4, whose row in kBarModes ticks item
    // 2. The two tables must change together, or the tick would land on another item than the one
    // chosen.
    if (chosen >= 1 && chosen <= short(std::size(kBarItemModes)))
        mList->SetListClickMode(kBarItemModes[chosen - 1]);
    else if (chosen == kBarClearItem)
        mList->ClearListClickTotal();
    else if (chosen == kBarCopyItem)
        mList->CopyListClickTotal();
    return false;
}

bool ORVCompteListBottomView::GetHelp(Point where, unsigned char* text, Rect* r)
{
    Rect frame{};
    GetFrame(&frame);
    Rect popUp = frame;
    popUp.right = short(frame.left + kPopUpWidth);
    Rect figure = frame;
    figure.left = popUp.right;
    // Emptied first because mode 4 has no help for its figure; the caller then gets an empty text,
    // yet still true and the rectangle.
    text[0] = 0;
    if (where.h < popUp.right) {
        CPStrGet(kBarHelps, kBarPopUpHelp, text);
        if (r)
            *r = popUp;
        return true;
    }
    if (const short help = ModeOf(mList->GetListClickMode()).help; help != 0)
        CPStrGet(kBarHelps, help, text);
    if (r)
        *r = figure;
    return true;
}

void ORVCompteListBottomView::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    const ListClickMode mode = mList->GetListClickMode();
    // Only these two figures depend on the selection. In the other modes a selection change is
    // ignored, while added, modified or deleted operations refresh the figure in every mode.
    const bool selectionFigure = mode == kAdditionMode || mode == kComptageMode;
    if (message == kORVCompteModuleMessage) {
        if (code == kORVCompteModuleOperationAdded || code == kORVCompteModuleOperationModified ||
            code == kORVCompteModuleOperationDeleted ||
            (selectionFigure && (code == kORVCompteModuleCountSet || code == kORVCompteModuleTotalsSet)))
            Refresh();
    } else if (message == kORVCompteListMessage) {
        if (code == kORVCompteListClickModeChanged || (selectionFigure && code == kORVCompteListSelectionChanged))
            Refresh();
    }
}

// Top bar ----------------------------------------------------------------------------------

ORVCompteListTopView::ORVCompteListTopView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window,
                                           CPPane* parent, unsigned int paneId, long left, long top, long width,
                                           long height, long resizing)
    : CPWindowHeaderView(window, parent, paneId, left, top, width, height, resizing), mCompte(&compte), mList(&list)
{
    mList->SetTopView(this);
}

ORVCompteListTopView::~ORVCompteListTopView()
{
    // Same guard as in the bottom bar: only the view still recorded withdraws itself.
    if (mList->GetTopView() == this)
        mList->SetTopView(nullptr);
}
