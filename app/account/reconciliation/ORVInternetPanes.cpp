/*
 * Shows the figures of a reconciliation in two views that draw from the account and the module.
 * Messages from either reach the strip's ListenTo, which redraws it or slides it to another panel;
 * its drawing then asks GetPanelValues for each total in turn. The summary works the other way
 * round: Refresh reckons its text into mSummary and DrawContents only prints that, so a change
 * shows only after Refresh. Captions and patterns come from string lists as Pascal strings, whose
 * first byte is the length.
 */
#include "app/account/reconciliation/ORVInternetPanes.h"

#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteMessages.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetail.h"
#include "app/displays/ORVStdListView.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/lists/CPListView.h"

namespace {

constexpr short kStripCaptions = 375;
constexpr short kInternetTexts = 441;
constexpr short kHiddenValueText = 3;  // "-,--"
constexpr short kSummaryText = 11;
// Each of these three is the first of three consecutive captions. DrawPanel adds index - 1, so 65
// stands for captions 65, 66 and 67.
constexpr short kSoldeTitles = 62;
constexpr short kEncoursTitles = 65;
constexpr short kDebitDiffereTitles = 68;
constexpr short kStripTextSize = 12;
// Offsets from the top of a total's box: in a box whose top is 10, the title is drawn at 24 and
// the value at 41.
constexpr short kTitleDown = 14;
constexpr short kValueDown = 31;
constexpr short kSummaryTextSize = 10;
constexpr short kSummaryLeft = 6;
constexpr short kSummaryDown = 14;
constexpr short kExpenseColour = 1;
constexpr short kReceiptColour = 2;
constexpr short kReconciledColour = 5;
constexpr unsigned short kReconciledMask = 4;
constexpr short kDetailListMode = 1;

// Without user preferences an amount gets two decimals and no thousands separator. `text` is a
// caller's buffer; the callers here pass 256 bytes.
unsigned char* FormatStripAmount(double amount, unsigned char* text)
{
    const short decimals = gUserPrefs ? gUserPrefs->GetDecimals() : 2;
    const bool thousands = gUserPrefs && gUserPrefs->GetThousands();
    return MacNumToStr(amount, text, decimals, thousands);
}

// The total's colour of the group, black on a pane without colours.
void SetTotalColour(CPGraphicEnv* env, bool colours, short colour)
{
    RGBColor rgb{};
    // Black is also the fallback when there are no preferences or the colour can't be read from
    // them.
    if (colours && gUserPrefs && gUserPrefs->GetColor(colour, &rgb, nullptr))
        env->SetForeColor(rgb);
    else
        env->SetForeColor(kCPBlackColor);
}

// The total of panel 1 under the point, 0 for none.
short TotalAt(const Rect& rect, Point point)
{
    // The boxes come from GetNthRect, as in DrawPanel, so a click is tested against what was
    // drawn. The right and bottom edges are excluded, so a point on an edge shared by two boxes
    // belongs to the second one.
    for (short n = 1; n <= 3; ++n) {
        Rect box{};
        ORVSlidingPanels::GetNthRect(rect, n, 3, &box);
        if (point.v >= box.top && point.v < box.bottom && point.h >= box.left && point.h < box.right)
            return n;
    }
    return 0;
}

// The length is taken from the first byte and no terminator is needed.
std::string PascalText(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The template with "^1", "^2", "^3" replaced by the three texts.
std::string FillPlaceholders(std::string text, const std::string (&values)[3])
{
    // Each key is looked for once and a missing one is skipped, so the pattern may order them
    // freely: "^2 / ^1" with "10" and "4" gives "4 / 10".
    for (int n = 0; n < 3; ++n) {
        const std::string key = "^" + std::to_string(n + 1);
        if (const std::size_t at = text.find(key); at != std::string::npos)
            text.replace(at, key.size(), values[n]);
    }
    return text;
}

}  // namespace

// Balances strip ------------------------------------------------------------------------------------

ORVInternetSoldesView::ORVInternetSoldesView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window,
                                             CPPane* parent, unsigned int paneId, long left, long top, long width,
                                             long height, long resizing)
    : ORVSlidingPanels(window, parent, paneId, left, top, width, height, resizing), mCompte(&compte),
      mModule(&module)
{
    mCompte->AddListener(this, true);
    static_cast<ORVCompteModule&>(module).AddListener(this, true);
    mModule->SetBalancesView(this);
    // Comes last: GetCurrentPanel needs mModule, and a call from the base's constructor would not
    // have reached this class's override.
    AdjustPanel();
}

ORVInternetSoldesView::~ORVInternetSoldesView()
{
    // The slot is cleared only if it still holds this view, so a strip that has since taken its
    // place stays registered.
    if (mModule->GetBalancesView() == this)
        mModule->SetBalancesView(nullptr);
}

short ORVInternetSoldesView::GetCurrentPanel()
{
    // Either flag is enough for panel 2; the choice applies to the whole `||` expression.
    return mModule->GetEncours() || mModule->GetDebitDiffere() ? 2 : 1;
}

short ORVInternetSoldesView::SetCurrentPanel(short panel)
{
    // The view is switched by the module, not here. Any panel other than 2 leads to the operations
    // view.
    if (panel == 2)
        mModule->DoEventShowEncours();
    else
        mModule->DoEventShowOperations();
    return panel;
}

void ORVInternetSoldesView::GetPanelValues(short panel, short index, double* value, bool* shown, short* titleBase,
                                           short* colour)
{
    // In panel 2 the second and third totals are shown only with deferred debit. A hidden total
    // gets value 0, and DrawPanel prints a placeholder text for it.
    const bool deferred = mModule->GetDebitDiffere();
    *shown = panel != 2 || index == 1 || deferred;
    double a = 0, b = 0;
    if (panel == 2) {
        *titleBase = deferred ? kDebitDiffereTitles : kEncoursTitles;
        a = mModule->GetCardTotal();
        b = mModule->GetTickedTotal();
    } else {
        *titleBase = kSoldeTitles;
        MontantSet balances;
        mCompte->GetSoldesValues(&balances);
        ORVCompteInternetPrefs prefs;
        mCompte->GetPrefs(&prefs);
        a = balances.pointe;
        b = prefs.solde;
    }
    // The sign picks the colour of the third total, and zero counts as a receipt. In panel 1, 950
    // reconciled against a bank balance of 1000 gives -50 in the expense colour.
    const double difference = a - b;
    switch (index) {
        case 1:
            *value = *shown ? a : 0;
            *colour = kReconciledColour;
            break;
        case 2:
            *value = *shown ? b : 0;
            *colour = kReconciledColour;
            break;
        case 3:
            *value = *shown ? difference : 0;
            *colour = difference < 0 ? kExpenseColour : kReceiptColour;
            break;
        default: break;
    }
}

void ORVInternetSoldesView::DrawPanel(CPGraphicEnv* env, short panel, Rect& rect)
{
    env->ClearGraphicMode();
    env->SetTextStyle(0, kStripTextSize, 0, 1);
    const bool colours = IsColorPane(env);
    for (short index = 1; index <= 3; ++index) {
        DrawTotalRectangle(env, rect, index, 3);
        double value = 0;
        bool shown = true;
        short titleBase = 0, colour = 0;
        GetPanelValues(panel, index, &value, &shown, &titleBase, &colour);
        Rect box{};
        GetNthRect(rect, index, 3, &box);
        SetTotalColour(env, colours, colour);
        unsigned char text[256] = {0};
        if (shown)
            FormatStripAmount(value, text);
        else
            CPStrGet(kInternetTexts, kHiddenValueText, text);
        env->DrawCenterString(box.left, box.right, short(box.top + kValueDown), text);
        // The buffer is used again for the caption, so the amount has to be drawn before this
        // line.
        CPStrGet(kStripCaptions, short(titleBase + index - 1), text);
        env->DrawCenterString(box.left, box.right, short(box.top + kTitleDown), text);
    }
    env->ClearGraphicMode();
}

void ORVInternetSoldesView::UpdatePanelCursor(short panel, Rect& rect, Point& where, Rect*)
{
    // Total 1 of panel 1 is the one that opens the detail window; elsewhere the cursor is left
    // alone.
    if (panel == 1 && TotalAt(rect, where) == 1)
        CPSetCursor(0);
}

void ORVInternetSoldesView::ClickInPanel(Point& where, short panel, Rect& rect, Point panelPoint, short button,
                                         short clicks, short modifiers)
{
    // `where` serves to classify the click, while `panelPoint` is the one compared with the boxes
    // of `rect`. Single clicks and all clicks in panel 2 end here.
    if (panel != 1 || GetClickAction(where, button, clicks, modifiers) != kCPDoubleClick)
        return;
    switch (TotalAt(rect, panelPoint)) {
        case 1: OpenDetail(); break;
        case 2: mModule->DoUserSetSolde(); break;
        case 3: CPBeep(); break;
        default: break;
    }
}

ORVDetail* ORVInternetSoldesView::OpenDetail()
{
    // The detail owns the filter from here on.
    auto* filter = new ORVCompteSoldeDetailFilter(*mCompte, false, false, kReconciledMask, kMontantBoth);
    return ORVDetail::sCreateDetail(*mCompte, static_cast<CPModelObject*>(mModule), *filter, mCompte->GetCompteDevise(),
                                    mModule->GetDeviseCode(), kDetailListMode, mCompte->GetWindowPos(),
                                    mCompte->GetPageSetup(), true);
}

void ORVInternetSoldesView::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVCompteMessage) {
        if (code == kORVCompteOperationAdded || code == kORVCompteOperationModified ||
            code == kORVCompteOperationDeleted || code == kORVCompteReportValuesChanged ||
            code == kORVComptePlusValuesChanged)
            Refresh();
    } else if (message == kORVInternetMessage) {
        // `data` points to the number of the panel to show; without it the message is ignored.
        if (code == kORVInternetShowPanel && data)
            GoToPanel(*static_cast<short*>(data), kSlideSteps);
        else if (code == kORVInternetSoldeChanged)
            Refresh();
    }
}

// Selection summary -------------------------------------------------------------------------------

ORVInternetBottomView::ORVInternetBottomView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window,
                                             CPPane* parent, unsigned int paneId, long left, long top, long width,
                                             long height, long resizing, bool placard)
    : CPView(window, parent, paneId, left, top, width, height, resizing), mCompte(&compte), mModule(&module),
      mPlacard(placard)
{
    // Only the account is listened to, so whoever changes a selection in the lists has to call
    // Refresh for the text to follow.
    mCompte->AddListener(this, true);
    mModule->SetBottomView(this);
}

ORVInternetBottomView::~ORVInternetBottomView()
{
    if (mModule->GetBottomView() == this)
        mModule->SetBottomView(nullptr);
}

bool ORVInternetBottomView::GetHelp(Point, unsigned char* text, Rect*)
{
    text[0] = 0;
    return true;
}

unsigned char* ORVInternetBottomView::GetSummaryText(unsigned char* text)
{
    // `text` must hold 256 bytes: the length and up to 255 characters. A list that isn't in its
    // module slot counts as having nothing selected.
    text[0] = 0;
    std::vector<long> lineRows, opRows;
    if (CPListView* lines = mModule->GetDataListView())
        lines->GetSelection(lineRows);
    if (ORVStdListView* ops = mModule->GetListView())
        ops->GetSelection(opRows);
    // One selection is enough for a summary: lines worth 30 and no operation give 30, 0 and 30.
    if (lineRows.empty() && opRows.empty())
        return text;
    double lines = 0;
    auto& shown = mModule->GetShownLines();
    for (const long row : lineRows) {
        ORVInternetDataItem line;
        // Rows count from 0 and array items from 1, so row 0 reads item 1. A row outside the array
        // is skipped.
        if (row >= 0 && static_cast<unsigned long>(row) < shown.GetNumItems()) {
            shown.GetArrayItem(static_cast<unsigned int>(row + 1), &line);
            lines += line.amount;
        }
    }
    double operations = 0;
    auto& entries = mModule->GetOpList();
    for (const long row : opRows) {
        if (row < 0 || static_cast<unsigned long>(row) >= entries.GetNumItems())
            continue;
        ORVStdListData entry;
        entries.GetArrayItem(static_cast<unsigned int>(row + 1), &entry);
        Operation op;
        // Entries of another type, and operations the account can't find, add nothing to the
        // total.
        if (entry.type == kORVStdListOperation && mCompte->GetOperation(entry.operation, &op))
            operations += op.montant;
    }
    const double amounts[] = {lines, operations, lines - operations};
    std::string values[3];
    for (int n = 0; n < 3; ++n) {
        unsigned char number[256] = {0};
        values[n] = PascalText(FormatStripAmount(amounts[n], number));
    }
    unsigned char pattern[256] = {0};
    const std::string summary = FillPlaceholders(PascalText(CPStrGet(kInternetTexts, kSummaryText, pattern)), values);
    // The length has to fit in one byte, so a summary of 300 characters is cut to 255.
    const std::size_t size = summary.size() < 255 ? summary.size() : 255;
    text[0] = static_cast<unsigned char>(size);
    summary.copy(reinterpret_cast<char*>(text + 1), size);
    return text;
}

void ORVInternetBottomView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    env->ClearGraphicMode();
    env->SetTextStyle(0, kSummaryTextSize, 0, 1);
    env->SetForeColor(kCPBlackColor);
    if (mPlacard)
        env->Draw3DPlacardBackground(imageRect, IsColorPane(env), IsActive(), true);
    // Tested after the background, so that the placard is drawn even while nothing is selected.
    if (mSummary[0] == 0)
        return;
    env->MoveTo(short(imageRect.left + kSummaryLeft), short(imageRect.top + kSummaryDown));
    env->DrawString(mSummary);
}

void ORVInternetBottomView::Refresh()
{
    // The text must be ready before the base redraws, since DrawContents prints mSummary as it
    // stands.
    GetSummaryText(mSummary);
    CPView::Refresh();
}

short ORVInternetBottomView::GetAskedSelectionId()
{
    CPResourceSet& selections = mCompte->GetSelections();
    // Positions count from 1: with three saved selections, 1 to 3 are accepted, while 0 and 4
    // answer 0.
    if (mAskedSelection < 1 || mAskedSelection > selections.GetResourcesCount())
        return 0;
    return selections.GetNthResource(mAskedSelection, true);
}

void ORVInternetBottomView::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    // These changes can alter the amounts of selected operations while the selection itself stays
    // the same, so the totals are reckoned again.
    if (message == kORVCompteMessage &&
        (code == kORVCompteOperationAdded || code == kORVCompteOperationModified ||
         code == kORVCompteOperationDeleted || code == kORVCompteReportValuesChanged ||
         code == kORVComptePlusValuesChanged))
        Refresh();
}
