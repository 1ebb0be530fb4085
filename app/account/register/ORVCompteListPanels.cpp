/*
 * Shows amounts in two strips of boxes beside an account's list, balances by status and totals of
 * the listed lines, and turns clicks on the boxes into detail views or panel changes. Drawing asks
 * GetPanelValues for the amount, caption and colour of a box and hands them to DrawTotalText,
 * which adds a converted amount when the register shows another currency. The current panel is
 * kept in the register's preferences and not in the views: SetCurrentPanel passes a choice to the
 * register, and ListenTo slides to the panel when the change is announced. The constructors record
 * the views with the register and the destructors take that back, so the register must outlive
 * both views.
 */
#include "app/account/register/ORVCompteListPanels.h"

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/ui/CPMenu.h"

namespace {

constexpr short kPanelCaptions = 375;
constexpr short kPanelHelps = 403;
constexpr short kPanelTexts = 437;
constexpr short kSpaceText = 2;            // " "
constexpr short kOpenBracketText = 3;      // " ("
// Measured but not drawn: its width stands for the two bracket pieces below, which are appended
// separately. If one of the three texts changes, the others must follow, or the room left for the
// caption is miscounted.
constexpr short kBracketsText = 5;         // " ()"
constexpr short kTotauxOpenBracket = 6;    // " ("
constexpr short kTotauxCloseBracket = 7;   // ")"
constexpr short kTotauxHelp = 32;
constexpr short kSoldesMenu = 46;
constexpr short kTotauxMenu = 47;
constexpr short kHideSoldesItem = 8;
constexpr int kPanelArrowCursor = 1;
constexpr short kPanelTextSize = 12;
constexpr short kSoldesCaptionDown = 14;
constexpr short kSoldesAmountDown = 31;
constexpr short kTotauxTextDown = 17;
constexpr short kTotauxTextInset = 8;
// Covers the inset of 8 on both sides and leaves 4 between caption and amount: 8 + 8 + 4 = 20.
constexpr short kTotauxTextRoom = 20;
// Applies to the two-currency form alone: with less room than this for the caption, the box falls
// back to the converted amount.
constexpr short kTotauxLeastRoom = 8;

// The colours of the group's list: expenses, receipts, then the statuses.
constexpr short kExpenseColor = 1;
constexpr short kReceiptColor = 2;
constexpr short kPlannedColor = 3;
constexpr short kCommittedColor = 4;
constexpr short kReconciledColor = 5;

// Caption bases of the five balances panels; box n uses base + 3 - n.
constexpr short kSoldesCaptionBases[] = {14, 17, 20, 23, 26};
// Status masks of one status and of that status with those after it, by
// status (planned, committed, reconciled).
constexpr unsigned char kStatusMasks[] = {1, 2, 4};
// Each mask joins the status's own bit with the higher ones: planned 1 + 2 + 4 = 7, committed 2 +
// 4 = 6, reconciled 4.
constexpr unsigned char kBalanceMasks[] = {7, 6, 4};

ORVUserPreferences* PanelsGroup()
{
    // The result can be null, and the callers below test it before they use the group's colours or
    // currencies.
    return ORVUserPreferencesOf(gUserPrefs);
}

short SignColor(double amount)
{
    // Zero counts as an expense here, so an empty total takes colour 1.
    return amount > 0 ? kReceiptColor : kExpenseColor;
}

unsigned char* AppendText(unsigned char* text, const unsigned char* more)
{
    // These are Pascal strings: byte 0 holds the length, so the insertion position after the last
    // character is length + 1. With 3 characters in the text, the new piece goes in at position 4.
    // The buffer must have room for both, and the callers pass 256 bytes.
    return CPStrInsert(text, short(text[0] + 1), more);
}

unsigned char* AppendString(unsigned char* text, short index)
{
    unsigned char piece[256] = {0};
    return AppendText(text, CPStrGet(kPanelTexts, index, piece));
}

// The amount in the group's number format.
unsigned char* FormatPanelAmount(double amount, unsigned char* text)
{
    // Without preferences the amount still comes out, with two decimals and no thousands
    // separator.
    const short decimals = gUserPrefs ? gUserPrefs->GetDecimals() : 2;
    const bool thousands = gUserPrefs && gUserPrefs->GetThousands();
    return MacNumToStr(amount, text, decimals, thousands);
}

// `amount` formatted, " " and the currency's symbol.
unsigned char* AmountWithSymbol(double amount, DeviseCode devise, unsigned char* text)
{
    FormatPanelAmount(amount, text);
    AppendString(text, kSpaceText);
    unsigned char symbol[256] = {0};
    // Without a group the symbol stays an empty string, and the text ends with the space added
    // above.
    if (ORVUserPreferences* group = PanelsGroup())
        ORVGroupCurrenciesOf(*group).GetDeviseSymbol(devise, symbol);
    return AppendText(text, symbol);
}

// The box's colour of the group's list, black on a pane without colours;
// a colour the list lacks leaves the one in force.
void SetBoxColor(CPGraphicEnv* env, bool colors, short color)
{
    if (!colors) {
        env->SetForeColor(kCPBlackColor);
        return;
    }
    RGBColor rgb{};
    // The colour is set only when the lookup succeeds; setting it regardless would paint an
    // unknown colour index with the zeroed rgb, which is black.
    if (ORVUserPreferences* group = PanelsGroup(); group && ORVUserDocumentOf(*group).GetColor(color, &rgb, nullptr))
        env->SetForeColor(rgb);
}

// The display currency when it is set and differs from the account's.
bool ForeignDevise(ORVCompte& compte, ORVCompteList& list, DeviseCode* devise)
{
    *devise = list.GetDeviseCode();
    // The code is written to the output even when the answer is false, so callers go by the result
    // and not by the code. A display currency of 0 counts as none chosen.
    return *devise != 0 && *devise != compte.GetCompteDevise();
}


// The detail of the register's totals mode, through the installed service.
void OpenRegisterDetail(ORVCompte& compte, ORVCompteList& list, const ORVRegisterDetailFilter* filter,
                        ListTotauxViewMode mode)
{
    // A null filter is the way callers say there is no detail to open.
    if (!filter)
        return;
    ORVGetDisplayDetailService().OpenRegisterDetail(compte, list, *filter, compte.GetCompteDevise(),
                                                    list.GetDeviseCode(), mode, compte.GetWindowPos(),
                                                    compte.GetPageSetup());
}

}  // namespace

// Totals strips ----------------------------------------------------------------------------

short ORVTotauxBoxAt(const Rect& rect, Point point, short count)
{
    // The boxes are measured with the same GetNthRect that places their text, so clicks and
    // drawing agree. The right and bottom edges are excluded: in a box from 0 to 100, a point at
    // 99 hits and one at 100 does not.
    for (short n = 1; n <= count; ++n) {
        Rect box{};
        ORVSlidingPanels::GetNthRect(rect, n, count, &box);
        if (point.v >= box.top && point.v < box.bottom && point.h >= box.left && point.h < box.right)
            return n;
    }
    return 0;
}

short ORVTotauxModeToPanel(ListTotauxViewMode mode)
{
    // Modes 0, 1 and 2 become panels 1, 2 and 3. An unknown mode such as 7 gives panel 1, which
    // converts back to mode 0 and not to 7.
    return mode == 1 ? 2 : mode == 2 ? 3 : 1;
}

ListTotauxViewMode ORVPanelToTotauxMode(short panel)
{
    return panel == 2 ? 1 : panel == 3 ? 2 : 0;
}


short ORVTotauxNbOfValues(short panel)
{
    // Panel numbers out of range also get 3, so this count does not validate a panel;
    // ORVTotauxPanelValues tests the panel itself.
    return panel == 1 ? 4 : 3;
}

bool ORVTotauxPanelValues(const ExtMontantSet& totaux, const TvaMontant& tva, short panel, short box, double* amount,
                          short* caption, short* color)
{
    // This test keeps the array indexes below in bounds and leaves panel 3 as the one value that
    // reaches the default case.
    if (panel < 1 || panel > 3 || box < 1 || box > ORVTotauxNbOfValues(panel))
        return false;
    const std::size_t at = std::size_t(box - 1);
    switch (panel) {
        case 1: {
            // The order runs from reconciled to planned, then the total. Amounts, captions,
            // colours and the masks in the register's OpenDetail are matched by position, so a box
            // moved here must move in the four lists.
            const double amounts[] = {totaux.Pointe(), totaux.Engage(), totaux.Prevu(), double(totaux)};
            const short captions[] = {31, 30, 29, 32};
            const short colors[] = {kReconciledColor, kCommittedColor, kPlannedColor, SignColor(amounts[3])};
            *amount = amounts[at];
            *caption = captions[at];
            *color = colors[at];
            return true;
        }
        case 2: {
            const double amounts[] = {totaux.depense.Total(), totaux.recette.Total(), double(totaux)};
            const short captions[] = {8, 9, 32};
            const short colors[] = {kExpenseColor, kReceiptColor, SignColor(amounts[2])};
            *amount = amounts[at];
            *caption = captions[at];
            *color = colors[at];
            return true;
        }
        default: {
            // None of these boxes has a status or a fixed direction, so the colour of each follows
            // the sign of its own amount.
            const double amounts[] = {double(tva.ht), double(tva.tva), tva.TTC()};
            const short captions[] = {48, 49, 50};
            *amount = amounts[at];
            *caption = captions[at];
            *color = SignColor(amounts[at]);
            return true;
        }
    }
}

// The room left for the caption is worked out before any text is drawn. In a box 300 wide with an
// amount 60 wide, it is 300 - 20 - 60 = 220; the amount ends 8 before the right edge and the
// caption starts 8 after the left one.
void ORVDrawTotauxBox(CPGraphicEnv* env, const Rect& frame, bool colors, short down, double amount, short caption,
                      short color, const ORVTotauxCurrencies* currencies)
{
    SetBoxColor(env, colors, color);
    const short baseline = short(frame.top + down);
    long room = long(frame.right) - frame.left - kTotauxTextRoom;
    unsigned char text[256] = {0};
    unsigned char title[256] = {0};
    FormatPanelAmount(amount, text);
    CPStrGet(kPanelCaptions, caption, title);
    if (currencies) {
        unsigned char converted[256] = {0};
        unsigned char own[256] = {0};
        unsigned char brackets[256] = {0};
        AmountWithSymbol(currencies->converted, currencies->shown, converted);
        AmountWithSymbol(amount, currencies->own, own);
        CPStrGet(kPanelTexts, kBracketsText, brackets);
        // With brackets 10 wide and two amounts of 70 in a box of 300, the caption keeps 280 - 10
        // - 70 - 70 = 130. In a box of 160 the result is -10, and the converted amount stands
        // alone without caption.
        room -= long(env->GetStringWidth(brackets)) + env->GetStringWidth(own) + env->GetStringWidth(converted);
        if (room < kTotauxLeastRoom) {
            env->DrawCenterString(frame.left, frame.right, baseline, converted);
            return;
        }
        // The bare number is replaced by the one with its symbol. With a single currency the box
        // shows no symbol, since there is nothing to tell apart.
        CPStrCopy(own, text);
        AppendString(text, kTotauxOpenBracket);
        AppendText(text, converted);
        AppendString(text, kTotauxCloseBracket);
    } else {
        room -= env->GetStringWidth(text);
    }
    env->DrawRightString(short(frame.right - kTotauxTextInset), baseline, text);
    // An amount wider than the box makes the room negative when there is one currency, so the
    // width handed to the shortening call is held at 0 or more.
    if (env->GetStringWidth(title) > room - kTotauxTextInset)
        CPImplSizeOnWidthString(env, title, short(std::max(0L, room)), false, true);
    env->DrawLeftString(short(frame.left + kTotauxTextInset), baseline, title);
}

void ORVTotauxPanels::DrawPanel(CPGraphicEnv* env, short panel, Rect& rect)
{
    env->ClearDrawingMode();
    const short count = GetNbOfValues(panel);
    for (short box = 1; box <= count; ++box) {
        // Set anew for each box, so that a box does not depend on the text state left by the one
        // before it.
        env->SetTextStyle(0, kPanelTextSize, 0, 1);
        DrawTotalRectangle(env, rect, box, count);
        double amount = 0;
        short caption = 0, color = 0;
        // A box without values keeps its rectangle and stays blank, because the rectangle is drawn
        // first.
        if (GetPanelValues(panel, box, &amount, &caption, &color))
            DrawTotalText(env, rect, box, count, amount, caption, color);
    }
    env->ClearDrawingMode();
}

void ORVTotauxPanels::UpdatePanelCursor(short, Rect&, Point&, Rect*)
{
    CPSetCursor(0);
}

// Two points are in play: `where` serves the click test and the menu position, while `panelPoint`
// is compared with `rect` to find the box.
void ORVTotauxPanels::ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button,
                                           short clicks, short modifiers)
{
    const short action = GetClickAction(where, button, clicks, modifiers);
    if (action == kCPDoubleClick) {
        // A double click that hits no box ends here and does not go on to the menu.
        if (const short box = ORVTotauxBoxAt(rect, panelPoint, GetNbOfValues(panel)); box != 0)
            OpenDetail(box);
        return;
    }
    if (action != kCPContextualClick && action != kCPLongClick)
        return;
    CPSetCursor(kPanelArrowCursor);
    CPMenu menu(kTotauxMenu, false, false);
    const short current = GetCurrentPanel();
    // The menu has no item for the VAT panel: nothing is ticked there.
    if (current == 1 || current == 2)
        menu.CheckItem(current);
    const short chosen = menu.ChooseItem(0, *this, where, nullptr, nullptr);
    // Items above the three panels hide the strip, items 1 and 2 choose a panel, and 0 or 3
    // changes nothing. The VAT panel therefore cannot be reached from this menu.
    if (chosen > GetNbOfPanels())
        SwitchTotaux();
    else if (chosen == 1 || chosen == 2)
        SetCurrentPanel(chosen);
}

// Balances ---------------------------------------------------------------------------------

ORVCompteListSoldesView::ORVCompteListSoldesView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window,
                                                 CPPane* parent, unsigned int paneId, long left, long top, long width,
                                                 long height, long resizing)
    : ORVSlidingPanels(window, parent, paneId, left, top, width, height, resizing), mCompte(&compte), mList(&list)
{
    mList->SetSoldesView(this);
    mCompte->AddListener(this, true);
    // An account may have no totals object yet; the view then follows the account and the register
    // alone.
    if (ORVCompteTotaux* totaux = mCompte->GetTotaux())
        totaux->AddListener(this, true);
    mList->AddListener(this, true);
    AdjustPanel();
}

ORVCompteListSoldesView::~ORVCompteListSoldesView()
{
    // The register may already point to another view. Clearing the pointer without this test would
    // detach that view when the old one goes away.
    if (mList->GetSoldesView() == this)
        mList->SetSoldesView(nullptr);
}

short ORVCompteListSoldesView::GetCurrentPanel()
{
    // The preference holds the panel number itself, from 1 to 5, with no conversion as in the
    // totals strip.
    return mList->GetPrefs().soldesMode;
}

short ORVCompteListSoldesView::SetCurrentPanel(short panel)
{
    // Nothing slides here. The movement comes from ListenTo, when the register announces
    // kORVCompteListSoldesChanged, so a change made elsewhere moves the strip in the same way.
    mList->SetSoldesDisplay(panel);
    return panel;
}

bool ORVCompteListSoldesView::GetPanelValues(short panel, short box, double* amount, short* caption, short* color)
{
    // The bounds protect the caption table and the two arrays below, and reserve the default case
    // for panel 5.
    if (panel < 1 || panel > 5 || box < 1 || box > 3)
        return false;
    MontantSet values;
    switch (panel) {
        case 1: mCompte->GetReportValues(&values); break;
        case 2: mCompte->GetSumsValues(&values); break;
        case 3: mCompte->GetPlusValues(&values); break;
        case 4: mCompte->GetTotauxValues(&values); break;
        default: mCompte->GetSoldesValues(&values); break;
    }
    // Amounts and colours run from reconciled to planned while the captions count down: panel 2
    // has base 17, so box 1 takes 17 + 3 - 1 = 19 and box 3 takes 17. With bases three apart, the
    // panels use captions 14 to 28 without overlap.
    const double amounts[] = {values.pointe, values.engage, values.prevu};
    const short colors[] = {kReconciledColor, kCommittedColor, kPlannedColor};
    *amount = amounts[box - 1];
    *caption = short(kSoldesCaptionBases[panel - 1] + 3 - box);
    *color = colors[box - 1];
    return true;
}

void ORVCompteListSoldesView::DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, double amount,
                                            short caption, short color)
{
    Rect frame{};
    GetNthRect(rect, box, 3, &frame);
    SetBoxColor(env, IsColorPane(env), color);
    unsigned char text[256] = {0};
    env->DrawCenterString(frame.left, frame.right, short(frame.top + kSoldesCaptionDown),
                          CPStrGet(kPanelCaptions, caption, text));
    // The caption has been drawn by now, so its buffer is reused for the amount.
    AmountWithSymbol(amount, mCompte->GetCompteDevise(), text);
    DeviseCode devise = 0;
    // The converted amount follows in brackets, as in "100.00 A (110.00 B)". The last piece is a
    // literal Pascal string, a length byte of 1 and then the bracket.
    if (ForeignDevise(*mCompte, *mList, &devise)) {
        unsigned char converted[256] = {0};
        AmountWithSymbol(mList->LocalDeviseToDevise(mCompte->GetCompteDevise(), amount, 0, 0), devise, converted);
        AppendString(text, kOpenBracketText);
        AppendText(text, converted);
        AppendText(text, reinterpret_cast<const unsigned char*>("\x01)"));
    }
    env->DrawCenterString(frame.left, frame.right, short(frame.top + kSoldesAmountDown), text);
}

void ORVCompteListSoldesView::DrawPanel(CPGraphicEnv* env, short panel, Rect& rect)
{
    for (short box = 1; box <= 3; ++box) {
        env->SetTextStyle(0, kPanelTextSize, 0, 1);
        DrawTotalRectangle(env, rect, box, 3);
        double amount = 0;
        short caption = 0, color = 0;
        if (GetPanelValues(panel, box, &amount, &caption, &color))
            DrawTotalText(env, rect, box, amount, caption, color);
    }
    env->ClearDrawingMode();
}

void ORVCompteListSoldesView::PrintItem(CPGraphicEnv* env, Rect row, short captionBase, const MontantSet& amounts)
{
    env->ClearDrawingMode();
    // The row is passed by value, so the inset does not alter the caller's rectangle. The same
    // margin serves both directions.
    CPInsetRect(row, mVerticalMargin, mVerticalMargin);
    // This order must stay that of GetPanelValues, because the caption formula and the colours are
    // tied to the box number.
    const double values[] = {amounts.pointe, amounts.engage, amounts.prevu};
    const short colors[] = {kReconciledColor, kCommittedColor, kPlannedColor};
    for (short box = 1; box <= 3; ++box) {
        env->SetTextStyle(0, kPanelTextSize, 0, 1);
        DrawTotalRectangle(env, row, box, 3);
        DrawTotalText(env, row, box, values[box - 1], short(captionBase + 3 - box), colors[box - 1]);
    }
    env->ClearDrawingMode();
}

void ORVCompteListSoldesView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area)
{
    // On screen the base class does the drawing; the rest of this method lays out the panels for
    // paper, where nothing can slide.
    if (!IsPrinting()) {
        ORVSlidingPanels::DrawContents(env, imageRect, area);
        return;
    }
    env->ClearGraphicMode();
    // The background goes down before the frame, which it would otherwise cover.
    env->Draw3DPlacardBackground(imageRect, IsColorPane(env), IsActive(), true);
    env->SetForeColor(kCPDarkGrayColor);
    env->FrameRect(imageRect);
    env->ClearGraphicMode();
    env->SetTextStyle(0, kPanelTextSize, 0, 1);
    const short height = GetHeight();
    for (short panel = 1; panel <= GetNbOfPanels(); ++panel) {
        // Rows follow each other without a gap: with a height of 40, panel 3 starts 80 below the
        // top of the image. The five rows need an image five times as high as the view.
        const short top = short(imageRect.top + (panel - 1) * height);
        MontantSet amounts;
        double amount = 0;
        short caption = 0, color = 0;
        for (short box = 1; box <= 3; ++box) {
            // The result is not tested because both loops stay within the accepted range. Caption
            // and colour are dropped here, since PrintItem derives them again from the base and
            // the box.
            GetPanelValues(panel, box, &amount, &caption, &color);
            (box == 1 ? amounts.pointe : box == 2 ? amounts.engage : amounts.prevu) = amount;
        }
        PrintItem(env, Rect{top, imageRect.left, short(top + height), imageRect.right},
                  kSoldesCaptionBases[panel - 1], amounts);
    }
}

void ORVCompteListSoldesView::UpdatePanelCursor(short, Rect&, Point&, Rect*)
{
    CPSetCursor(0);
}

void ORVCompteListSoldesView::ClickInPanel(Point& where, short, Rect& rect, Point panelPoint, short button,
                                           short clicks, short modifiers)
{
    const short action = GetClickAction(where, button, clicks, modifiers);
    // Boxes and statuses count in opposite directions, hence 3 - box: box 1 gives status 2, whose
    // mask is 4, and box 3 gives status 0, whose mask is 1.
    if (action == kCPDoubleClick) {
        // Box 1 the reconciled, 2 the committed, 3 the planned operations.
        if (const short box = ORVTotauxBoxAt(rect, panelPoint, 3); box != 0)
            OpenDetail(short(3 - box));
        return;
    }
    if (action != kCPContextualClick && action != kCPLongClick)
        return;
    CPSetCursor(kPanelArrowCursor);
    CPMenu menu(kSoldesMenu, false, false);
    const short current = GetCurrentPanel();
    // Menu item 4 is no panel, so panels 4 and 5 sit at items 5 and 6. The tick adds 1 for them
    // and the choice below takes it off again: panel 4 ticks item 5, and item 5 selects panel 4. A
    // stored panel out of range ticks nothing.
    if (current >= 1 && current <= 5)
        menu.CheckItem(current <= 3 ? current : short(current + 1));
    const short chosen = menu.ChooseItem(0, *this, where, nullptr, nullptr);
    if (chosen == kHideSoldesItem)
        mList->DoUserSwitchSoldes();
    else if (chosen >= 1 && chosen <= 3)
        SetCurrentPanel(chosen);
    else if (chosen == 5 || chosen == 6)
        SetCurrentPanel(short(chosen - 1));
}

void ORVCompteListSoldesView::OpenDetail(short status)
{
    // The status indexes both mask tables, so it is checked before either is read.
    if (status < 0 || status > 2)
        return;
    const ListTotauxViewMode mode = mList->GetPrefs().showMode;
    ORVRegisterDetailFilter filter;
    filter.statusMask = kStatusMasks[status];
    switch (GetCurrentPanel()) {
        case 1:
            // The pane is selected before the settings are opened, so that the choice is in place
            // when they appear.
            mCompte->SetDefaultPrefsPane(2);
            mCompte->EditParametres(nullptr);
            return;
        case 2: filter.kind = ORVRegisterDetailKind::kSums; break;
        case 3: mCompte->DoUserShowPortefeuille(); return;
        case 4: filter.kind = ORVRegisterDetailKind::kTotals; break;
        case 5:
            filter.kind = ORVRegisterDetailKind::kBalances;
            // A balance builds on the statuses after its own, so the single-status mask set above
            // is replaced: for committed, 2 becomes 6.
            filter.statusMask = kBalanceMasks[status];
            break;
        // The null filter makes the other overload return without opening anything.
        default: OpenDetail(nullptr, mode); return;
    }
    OpenDetail(&filter, mode);
}

void ORVCompteListSoldesView::OpenDetail(const ORVRegisterDetailFilter* filter, ListTotauxViewMode mode)
{
    OpenRegisterDetail(*mCompte, *mList, filter, mode);
}

bool ORVCompteListSoldesView::GetPanelHelp(Point&, short panel, Rect& rect, Point&, unsigned char* text,
                                           Rect* helpArea)
{
    // The panel number is also the index of its help text, so a new panel needs a string at that
    // position.
    CPStrGet(kPanelHelps, panel, text);
    if (helpArea)
        *helpArea = rect;
    return true;
}

void ORVCompteListSoldesView::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data)
{
    switch (message) {
        case kORVCompteListMessage:
            if (code == kORVCompteListSoldesChanged) {
                // The message may carry the preferences; without them the register's current ones
                // are read. The cast checks nothing, so a sender of this code must pass an
                // ORVCompteListPrefs or null.
                const ORVCompteListPrefs* prefs =
                    data ? static_cast<const ORVCompteListPrefs*>(data) : &mList->GetPrefs();
                GoToPanel(prefs->soldesMode, kSlideSteps);
            }
            return;
        case kORVModuleMessage:
            // The amounts in brackets depend on the display currency, so they are redrawn while
            // the panel stays where it is.
            if (code == kORVModuleDeviseChanged)
                Refresh();
            return;
        case kORVCompteMessage:
            if (code == kORVCompteOperationAdded || code == kORVCompteOperationModified ||
                code == kORVCompteOperationDeleted || code == kORVCompteReportValuesChanged ||
                code == kORVComptePlusValuesChanged)
                Refresh();
            return;
        case kORVTotauxMessage:
            if (code == kTotauxTitresChanged)
                Refresh();
            return;
        default: return;
    }
}

// Totals -----------------------------------------------------------------------------------

ORVCompteListTotauxView::ORVCompteListTotauxView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window,
                                                 CPPane* parent, unsigned int paneId, long left, long top, long width,
                                                 long height, long resizing)
    : ORVTotauxPanels(window, parent, paneId, left, top, width, height, resizing), mCompte(&compte), mList(&list)
{
    mVerticalMargin = short(mVerticalMargin - 1);
    mList->SetTotauxView(this);
    // The register is the one broadcaster joined here, unlike in the balances view, which also
    // follows the account and its totals.
    mList->AddListener(this, true);
    AdjustPanel();
}

ORVCompteListTotauxView::~ORVCompteListTotauxView()
{
    if (mList->GetTotauxView() == this)
        mList->SetTotauxView(nullptr);
}

short ORVCompteListTotauxView::GetCurrentPanel()
{
    return ORVTotauxModeToPanel(mList->GetPrefs().showMode);
}

short ORVCompteListTotauxView::SetCurrentPanel(short panel)
{
    // The panel is turned back into a mode because the preferences store modes from 0 to 2. The
    // slide follows when the register announces the change.
    mList->SetTotauxDisplay(true, ORVPanelToTotauxMode(panel));
    return panel;
}

void ORVCompteListTotauxView::SetSubTotaux(const ExtMontantSet& totaux, const TvaMontant& tva)
{
    // The values are copied, so the caller's objects need not last. They must be set before a page
    // is drawn, and they have no effect on screen.
    mSubTotaux = totaux;
    mSubTva = tva;
}

bool ORVCompteListTotauxView::GetPanelValues(short panel, short box, double* amount, short* caption, short* color)
{
    ExtMontantSet totaux = mSubTotaux;
    TvaMontant tva = mSubTva;
    // The copies start with the page's totals, and on screen the register's replace them. Without
    // the printing test, a printed page would show the totals of the whole list.
    if (!IsPrinting()) {
        mList->GetTotaux(&totaux);
        mList->GetTvaTotaux(&tva);
    }
    return ORVTotauxPanelValues(totaux, tva, panel, box, amount, caption, color);
}

void ORVCompteListTotauxView::DrawTotalText(CPGraphicEnv* env, const Rect& rect, short box, short count,
                                            double amount, short caption, short color)
{
    Rect frame{};
    GetNthRect(rect, box, count, &frame);
    ORVTotauxCurrencies currencies{};
    const bool foreign = ForeignDevise(*mCompte, *mList, &currencies.shown);
    if (foreign) {
        currencies.own = mCompte->GetCompteDevise();
        currencies.converted = mList->LocalDeviseToDevise(currencies.own, amount, 0, 0);
    }
    // The null pointer, not the contents of the structure, selects the single-currency form, as
    // the shown currency is filled in either way.
    ORVDrawTotauxBox(env, frame, IsColorPane(env), kTotauxTextDown, amount, caption, color,
                     foreign ? &currencies : nullptr);
}

void ORVCompteListTotauxView::SwitchTotaux()
{
    mList->DoUserSwitchTotaux();
}

void ORVCompteListTotauxView::OpenDetail(short box)
{
    const ListTotauxViewMode mode = mList->GetPrefs().showMode;
    // The number of boxes depends on the mode: box 4 passes in mode 0 but is refused in modes 1
    // and 2, whose arrays have three entries.
    if (box < 1 || box > GetNbOfValues(ORVTotauxModeToPanel(mode)))
        return;
    const std::size_t at = std::size_t(box - 1);
    ORVRegisterDetailFilter filter;
    filter.kind = ORVRegisterDetailKind::kListedLines;
    switch (mode) {
        case 1: {
            const MontantType types[] = {kMontantDebit, kMontantCredit, kMontantBoth};
            filter.montantType = types[at];
            break;
        }
        case 2: {
            const unsigned char tva[] = {0, 1, 2};
            // These two flags are set for the VAT mode alone; the other modes keep the filter's
            // defaults. The VAT filter value is the box number less 1.
            filter.montantHT = true;
            filter.sousOperations = true;
            filter.tvaFilter = tva[at];
            break;
        }
        default: {
            // The first three bits follow the order of the boxes, reconciled to planned, and the
            // total takes them together: 4 + 2 + 1 = 7.
            const unsigned char masks[] = {4, 2, 1, 7};
            filter.statusMask = masks[at];
            break;
        }
    }
    OpenDetail(&filter, mode);
}

void ORVCompteListTotauxView::OpenDetail(const ORVRegisterDetailFilter* filter, ListTotauxViewMode mode)
{
    OpenRegisterDetail(*mCompte, *mList, filter, mode);
}

bool ORVCompteListTotauxView::GetPanelHelp(Point&, short, Rect&, Point&, unsigned char* text, Rect* helpArea)
{
    // One text serves the three panels, so the help area is the frame of the whole pane and not
    // the rectangle of a panel.
    CPStrGet(kPanelHelps, kTotauxHelp, text);
    if (helpArea)
        GetFrame(helpArea);
    return true;
}

void ORVCompteListTotauxView::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data)
{
    switch (message) {
        case kORVModuleMessage:
            if (code == kORVModuleDeviseChanged)
                Refresh();
            return;
        case kORVCompteModuleMessage:
            // A new set of totals (a search, a selection shown) redraws too,
            // or the strip would show the totals of the lines listed before.
            if (code == kORVCompteModuleTotalsSet || code == kORVCompteModuleOperationAdded ||
                code == kORVCompteModuleOperationModified || code == kORVCompteModuleOperationDeleted)
                Refresh();
            return;
        case kORVCompteListMessage:
            if (code == kORVCompteListTotauxChanged) {
                const ORVCompteListPrefs* prefs =
                    data ? static_cast<const ORVCompteListPrefs*>(data) : &mList->GetPrefs();
                // The preference is a mode, so it is converted before sliding: mode 2 goes to
                // panel 3.
                GoToPanel(ORVTotauxModeToPanel(prefs->showMode), kSlideSteps);
            } else if (code == kORVCompteListTvaChanged) {
                // A VAT change alters amounts but not the current panel, so a redraw is enough.
                Refresh();
            }
            return;
        default: return;
    }
}
