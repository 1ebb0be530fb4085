/*
 * Puts the views around a detail's list on screen and ties them to the detail, which holds the
 * state they show. Each view registers itself with the detail when built and withdraws when
 * destroyed, so the detail must outlive them all. The totals strip and the bottom bar also listen
 * to the detail: a choice made in the strip is written to the detail and comes back as a message
 * that moves the strip. The bottom bar draws a text prepared beforehand, while the strip asks for
 * its amounts each time it needs them.
 */
#include "app/details/ORVDetailViews.h"

#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr short kDetailViewTexts = 376;
constexpr short kTotauxHelpText = 11;
constexpr short kBottomHelpText = 12;
constexpr short kCornerHelpTexts = 403;
constexpr short kCornerHelpText = 41;
constexpr short kLayoutStrings = 363;
constexpr short kDetailLayoutText = 2;  // "Par défaut [Détail]"
constexpr short kOneLineText = 13;
constexpr short kLinesText = 14;
constexpr short kTotauxDownOnScreen = 17;
constexpr short kTotauxDownPrinted = 20;
constexpr short kBottomFontSize = 10;
constexpr short kBottomTextInset = 6;
constexpr short kBottomTextDown = 14;
// Typed like the detail's text size, because std::min takes two arguments of one type.
constexpr unsigned short kTitlesSizeMax = 12;

// Follows the user's preferences for decimals and thousands. When there are no preferences yet, it
// falls back to two decimals without thousands.
unsigned char* DetailAmountText(double amount, unsigned char* text)
{
    const short decimals = gUserPrefs ? gUserPrefs->GetDecimals() : 2;
    const bool thousands = gUserPrefs && gUserPrefs->GetThousands();
    return MacNumToStr(amount, text, decimals, thousands);
}

}  // namespace

// Totals -----------------------------------------------------------------------------------

ORVDetailTotauxView::ORVDetailTotauxView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent,
                                         unsigned int paneId, long left, long top, long width, long height,
                                         long resizing)
    : ORVTotauxPanels(window, parent, paneId, left, top, width, height, resizing), mDetail(&detail)
{
    mVerticalMargin = 5;
    mDetail->SetTotauxView(this);
    mDetail->AddListener(this, true);
    // Called from this body, where virtual calls already reach this class and mDetail is set.
    // Neither would hold during the base constructor.
    AdjustPanel();
}

ORVDetailTotauxView::~ORVDetailTotauxView()
{
    // Another strip may have registered since this one was built. Clearing without the test would
    // make the detail forget that newer view. The other destructors below keep the same rule.
    if (mDetail->GetTotauxView() == this)
        mDetail->SetTotauxView(nullptr);
}

// This mapping and the next must undo each other: a panel is stored as a mode and read back as a
// panel, so a mismatch would bring up a different panel from the one chosen.
short ORVDetailTotauxView::TotauxModeToPanel(ListTotauxViewMode mode)
{
    return ORVTotauxModeToPanel(mode);
}

ListTotauxViewMode ORVDetailTotauxView::PanelToTotauxMode(short panel)
{
    return ORVPanelToTotauxMode(panel);
}

// Worked out from the detail at each call. The strip keeps no panel of its own here that could
// drift from the display mode.
short ORVDetailTotauxView::GetCurrentPanel()
{
    return TotauxModeToPanel(mDetail->GetDisplayMode());
}

// Only stores the mode. The slide is started in ListenTo, when the detail announces the change, so
// a mode set from elsewhere moves the strip by the same path. The answer is the panel asked for,
// not one read back from the detail.
short ORVDetailTotauxView::SetCurrentPanel(short panel)
{
    mDetail->SetDisplayMode(PanelToTotauxMode(panel));
    return panel;
}

// Fetches both sets of totals from the detail for each box asked, so no amount is held between
// calls. The price is that a panel of several boxes repeats the fetch for each of them.
bool ORVDetailTotauxView::GetPanelValues(short panel, short box, double* amount, short* caption, short* color)
{
    ExtMontantSet totaux;
    TvaMontant tva;
    mDetail->GetTotaux(&totaux);
    mDetail->GetTvaTotaux(&tva);
    return ORVTotauxPanelValues(totaux, tva, panel, box, amount, caption, color);
}

void ORVDetailTotauxView::DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, short count, double amount,
                                        short caption, short color)
{
    Rect frame{};
    GetNthRect(rect, box, count, &frame);
    ORVTotauxCurrencies currencies{};
    currencies.own = mDetail->GetMainDeviseCode();
    currencies.shown = mDetail->GetDeviseCode();
    // A second currency is shown only when both codes are known and differ. A code of 0 counts as
    // none, so a main currency with a shown code of 0 gives one amount, as do two equal codes.
    const bool second = currencies.own != 0 && currencies.shown != 0 && currencies.own != currencies.shown;
    // The conversion starts from the main currency, the one the amount is in. Without a second
    // currency this is skipped and the drawing call gets a null pointer instead of the half-filled
    // structure.
    if (second)
        currencies.converted = mDetail->LocalDeviseToDevise(currencies.own, amount, 0, 0);
    ORVDrawTotauxBox(env, frame, IsColorPane(env), IsPrinting() ? kTotauxDownPrinted : kTotauxDownOnScreen, amount,
                     caption, color, second ? &currencies : nullptr);
}

// The same text serves whichever panel is shown, and the help area is the whole strip rather than
// one box. A null helpArea is accepted and left alone.
bool ORVDetailTotauxView::GetPanelHelp(Point&, short, Rect&, Point&, unsigned char* text, Rect* helpArea)
{
    CPStrGet(kDetailViewTexts, kTotauxHelpText, text);
    if (helpArea)
        GetFrame(helpArea);
    return true;
}

void ORVDetailTotauxView::OpenDetail(short box)
{
    mDetail->OpenSubDetail(box);
}

void ORVDetailTotauxView::SwitchTotaux()
{
    mDetail->DoUserSwitchTotaux();
}

void ORVDetailTotauxView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVDetailMessage) {
        if (code == kORVDetailDisplayModeChanged) {
            // The message may carry the new mode. When it comes without data, the detail is asked
            // for its current one.
            const ListTotauxViewMode mode =
                data ? *static_cast<const ListTotauxViewMode*>(data) : mDetail->GetDisplayMode();
            GoToPanel(TotauxModeToPanel(mode), kSlideSteps);
        } else if (code == kORVDetailPreloaded || code == kORVDetailItemAdded || code == kORVDetailItemRemoved ||
                   code == kORVDetailTextChanged) {
            // These changes can alter the amounts but not the panel, so a redraw is enough: it
            // fetches the totals again.
            Refresh();
        }
    } else if (message == kORVModuleMessage && code == kORVModuleDeviseChanged && from == mDetail) {
        // A change of display currency arrives as a module message, not a detail message. The
        // sender is compared because only this detail's currency matters to the strip.
        Refresh();
    }
}

// Bottom bar -------------------------------------------------------------------------------

ORVDetailBottomView::ORVDetailBottomView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent,
                                         unsigned int paneId, long left, long top, long width, long height,
                                         long resizing, bool drawPlacard)
    : CPPlacardView(window, parent, paneId, left, top, width, height, resizing),
      mDetail(&detail),
      mDrawPlacard(drawPlacard)
{
    mDetail->SetBottomView(this);
    mDetail->AddListener(this, true);
}

ORVDetailBottomView::~ORVDetailBottomView()
{
    if (mDetail->GetBottomView() == this)
        mDetail->SetBottomView(nullptr);
}

// Fills a model text whose variables are, in order, the lines in the list, the selected lines, the
// selection's total, its expenses and its receipts. A detail without a list counts as 0 lines. The
// caller's buffer must have room for the finished text.
unsigned char* ORVDetailBottomView::GetSummaryText(unsigned char* text)
{
    ORVDetailListView* list = mDetail->GetListView();
    const unsigned long lines = list ? list->GetNbOfLines() : 0;
    const unsigned long selected = mDetail->GetUserSelectionNbr();
    const ExtMontant total = mDetail->GetUserSelectionTotal();
    // Both 0 and 1 take the single-line wording, and 2 is the first count to take the other.
    CPStrGet(kDetailViewTexts, lines <= 1 ? kOneLineText : kLinesText, text);
    // One buffer serves all five values, so each must be inserted before the next is formatted
    // over it.
    unsigned char value[256] = {0};
    CPStrInsertVar(text, 1, NumToString(std::int32_t(lines), value));
    CPStrInsertVar(text, 2, NumToString(std::int32_t(selected), value));
    CPStrInsertVar(text, 3, DetailAmountText(double(total), value));
    CPStrInsertVar(text, 4, DetailAmountText(double(total.depense), value));
    CPStrInsertVar(text, 5, DetailAmountText(double(total.recette), value));
    return text;
}

void ORVDetailBottomView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area)
{
    if (mDrawPlacard)
        CPPlacardView::DrawContents(env, imageRect, area);
    // The placard may have been drawn just before with its own settings, so mode, text style and
    // colour are all set here before the text.
    env->ClearDrawingMode();
    env->SetTextStyle(0, kBottomFontSize, 0, 1);
    env->SetForeColor(kCPBlackColor);
    env->DrawLeftString(short(imageRect.left + kBottomTextInset), short(imageRect.top + kBottomTextDown), mSummary);
}

void ORVDetailBottomView::Refresh()
{
    // Must come before the base call: drawing only shows mSummary, so a redraw asked for without
    // this step would repeat the old text.
    GetSummaryText(mSummary);
    CPPlacardView::Refresh();
}

bool ORVDetailBottomView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    return false;
}

bool ORVDetailBottomView::GetHelp(Point, unsigned char* text, Rect* helpArea)
{
    CPStrGet(kDetailViewTexts, kBottomHelpText, text);
    if (helpArea)
        GetFrame(helpArea);
    return true;
}

// A change of selection is not among these messages, although the text counts and totals the
// selected lines. Whatever changes the selection has to call Refresh itself.
void ORVDetailBottomView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The detail's lines loaded, added, removed or sorted: the count held
    // would no longer be what the list shows.
    if (from == static_cast<CPBroadcaster*>(mDetail) && message == kORVDetailMessage &&
        (code == kORVDetailPreloaded || code == kORVDetailItemAdded || code == kORVDetailItemRemoved ||
         code == kORVDetailClassementChanged))
        Refresh();
}

// Corner -----------------------------------------------------------------------------------

ORVDetailDisplayView::ORVDetailDisplayView(ORVDetail& detail, ORVDetailListView& list, CPPaneContainer* window,
                                           CPPane* parent, unsigned int paneId, long left, long top, long width,
                                           long height, long resizing)
    : CPListWithHeaderDisplayView(&list, window, parent, paneId, left, top, width, height, resizing), mDetail(&detail)
{
    mDetail->SetDisplayView(this);
}

ORVDetailDisplayView::~ORVDetailDisplayView()
{
    if (mDetail->GetDisplayView() == this)
        mDetail->SetDisplayView(nullptr);
}

bool ORVDetailDisplayView::ClickInside(CPGraphicEnv*, Point, short, short, short)
{
    // Gathers the current font and size, with two callbacks that write a new choice straight to
    // the detail. The callbacks hold this view's pointer, so they may be called only while the
    // view exists.
    ORVColumnsMenuText text;
    text.font = mDetail->GetTextFont(false);
    text.size = mDetail->GetTextSize(false);
    text.setFont = [this](const unsigned char* name) { mDetail->SetTextFont(name); };
    text.setSize = [this](unsigned short size) { mDetail->SetTextSize(size); };
    unsigned char name[256] = {0};
    CPStrGet(kLayoutStrings, kDetailLayoutText, name);
    // The detail's layouts are the group's own: they are listed once.
    ORVChooseColumnsMenu(*this, mDetail->GetListHeader(), mFonts, mSizes, text, mDetail->GetColumns(), nullptr, name);
    return false;
}

bool ORVDetailDisplayView::GetHelp(Point, unsigned char* text, Rect* helpArea)
{
    CPStrGet(kCornerHelpTexts, kCornerHelpText, text);
    if (helpArea)
        GetFrame(helpArea);
    return true;
}

// Top band ---------------------------------------------------------------------------------

ORVDetailTopView::ORVDetailTopView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                   long left, long top, long width, long height, long resizing)
    : CPWindowHeaderView(window, parent, paneId, left, top, width, height, resizing), mDetail(&detail)
{
    // Registration is all this band does with the detail. Unlike the totals strip, it does not
    // listen to it.
    mDetail->SetTopView(this);
}

ORVDetailTopView::~ORVDetailTopView()
{
    if (mDetail->GetTopView() == this)
        mDetail->SetTopView(nullptr);
}

// Column titles ----------------------------------------------------------------------------

ORVDetailListHeaderView::ORVDetailListHeaderView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent,
                                                 unsigned int paneId, long left, long top, long width, long height,
                                                 long resizing)
    : CPListHeaderView(&detail.GetListHeader(), window, parent, paneId, left, top, width, height, resizing),
      mDetail(&detail)
{
    // The base class was given the list header through the constructor's parameter, because
    // mDetail is not yet set when the base is built.
    mDetail->SetColumnHeaderView(this);
}

ORVDetailListHeaderView::~ORVDetailListHeaderView()
{
    if (mDetail->GetColumnHeaderView() == this)
        mDetail->SetColumnHeaderView(nullptr);
}

// Asked of the detail at each call instead of being kept, so the titles may be built before the
// list and follow it if it is replaced. The answer is null while the detail has no list.
CPListView* ORVDetailListHeaderView::GetListView()
{
    return mDetail->GetListView();
}

void ORVDetailListHeaderView::SetColumnStyle(CPGraphicEnv* env, unsigned int, CPListHeaderColumnID,
                                             const unsigned char*, CPListHeaderStyle, short, bool)
{
    env->SetForeColor(kCPBlackColor);
    // Titles follow the list's text size up to the limit: 9 stays 9, while 18 is drawn at 12.
    env->SetTextStyle(mDetail->GetTextFont(false), std::min(mDetail->GetTextSize(false), kTitlesSizeMax), 0, 1);
}

// Hands the drawing to a shared function, passing this view along with the column's sort level and
// direction.
void ORVDetailListHeaderView::DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id,
                                         const unsigned char* title, CPListHeaderStyle style, short sortLevel,
                                         bool ascending, Rect rect)
{
    ORVDrawOperationHeaderColumn(*this, env, position, id, title, style, sortLevel, ascending, rect);
}
