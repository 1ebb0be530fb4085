/*
 * Draws the treasury graph from four views that share one ORVTresorGraph: a header with figures, a
 * scroller, an amount rule and the curves. Each view registers itself with the module in its
 * constructor, withdraws in its destructor and reaches the others through the module, so a sibling
 * may be null. Drawing starts from the module's current TresorDrawingData, which the mapping
 * functions use to turn dates into columns and amounts into rows. Clicks and drags change the
 * cursor columns in the curve view and end in the module's SelectionChanged, while the header
 * recomputes its figures on the module's selection message. Changes in the totals make the curve
 * view ask the module to calibrate again.
 */
#include "app/account/treasury/ORVTresorViews.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/totals/ORVTotaux.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPGeometry.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/ui/CPGraphicContextBuilder.h"
#include "system/TickCount.h"

namespace {

// The scroller's background, the surface around the graph and the line marking today all take this
// colour, so a change here shows in all three.
constexpr RGBColor kDocumentBackColor{0x87AE, 0x87AE, 0x87AE};

// The palette's colours of the curves and the header's texts.
constexpr short kColorPrevu = 3;
constexpr short kColorEngage = 4;
constexpr short kColorPointe = 5;
constexpr short kColorSimulation = 6;

// Entries 1 to 5 of this list serve a single date, 6 and 7 a range of dates. DrawContents fills
// their numbered places in order, so texts and calls must keep the same number and order of
// amounts.
constexpr short kHeaderTexts = 364;
constexpr short kCurrencyTexts = 438;

// Pascal strings: the first byte is the length, here 0x1B for 27 characters, and must change with
// the name. A hex escape takes in every hex digit that follows it, so a name starting with a digit
// or a letter from a to f would need the literal split after the length.
const unsigned char kRuleBackground[] = "\x1Bpicture_treso_rule_bkg.tiff";
const unsigned char kPanelBackground[] = "\x15slidingPanel_back.png";
const unsigned char kPanelPicture[] = "\x10slidingPanel.png";

// A coordinate handed to the drawing environment, held within 16 bits.
short Px(std::int64_t value)
{
    // A plain cast would wrap: 40000 would come out as -25536 and draw on the opposite side.
    // Clamping gives 32767, which stays off the same edge.
    return static_cast<short>(
        std::clamp<std::int64_t>(value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

// Columns are computed in 64 bits, since days times zoom can pass the 32-bit range, and are
// brought back here at the nearest bound.
std::int32_t Clamp32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// A row in floating point, truncated toward zero.
std::int32_t Row(double value)
{
    // Written as a negated comparison so that NaN, which fails every ordering test, also ends
    // here; converting NaN or an out-of-range double to an integer is undefined.
    if (!(value > std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value);
}

// Zoom in whole pixels, at least 1. ORVTresorColumnToDate divides by it, so a zero or negative
// zoom must not get through.
short PixelsPerDay(const TresorDrawingData& data)
{
    return data.hZoom < 1 ? 1 : data.hZoom;
}

// The palette's colour; a colour it lacks leaves the one in force.
void SetGroupColor(CPGraphicEnv* env, short id)
{
    // Leaves the colour untouched when there is no current group too, so the text or curve then
    // takes the colour of whatever was drawn before it.
    RGBColor color{};
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && ORVUserDocumentOf(*group).GetColor(id, &color, nullptr))
        env->SetForeColor(color);
}

// Writes into the caller's buffer and returns what MacNumToStr gives, so the result can be passed
// straight on as an argument. Without a current group the thousands setting is off.
unsigned char* FormatAmount(double amount, unsigned char* text, short decimals)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    return MacNumToStr(amount, text, decimals, group && ORVUserDocumentOf(*group).GetThousands());
}

// Joins two Pascal strings: text[0] holds the length, so the position just past the last character
// is text[0] + 1. The caller's buffer must have room for both.
unsigned char* Append(unsigned char* text, const unsigned char* more)
{
    return CPStrInsert(text, short(text[0] + 1), more);
}

// Line height of the current text style.
short LineHeight(CPGraphicEnv* env)
{
    return static_cast<short>(env->CurrentFontHeight() + 4);
}

}  // namespace

// Mapping --------------------------------------------------------------------------------------

std::int32_t ORVTresorDateToColumn(const TresorDrawingData& data, CPDate date)
{
    // A date falls on the last pixel column of the day before it, hence the - 1. At 10 pixels a
    // day, the begin date gives -1 and a date three days later gives 29.
    return Clamp32(std::int64_t(PixelsPerDay(data)) * CPGetDaysBetweenDates(data.beginDate, date) - 1);
}

// Inverse of ORVTresorDateToColumn, with times within the day for the columns between. At 10
// pixels a day, column 29 gives 30 * 86400 / 10 seconds, exactly three days after the begin date,
// and column 28 gives 2.9 days. The result is held within CPDate's range.
CPDate ORVTresorColumnToDate(const TresorDrawingData& data, std::int32_t column)
{
    const std::int64_t date =
        std::int64_t(data.beginDate) + (std::int64_t(column) + 1) * kCPSecondsPerDay / PixelsPerDay(data);
    return CPDate(std::clamp<std::int64_t>(date, 0, std::numeric_limits<CPDate>::max()));
}

// Rows grow downward, so positive amounts lie above the zero row. With a zero offset of 200 and a
// scale of 0.5 pixels per unit, 100 falls on row 150 and -100 on row 250. The amount is in the
// stored currency, not the displayed one.
std::int32_t ORVTresorAmountToRow(const TresorDrawingData& data, double amount)
{
    return Row(double(data.zeroOffset) - amount * data.vScale);
}

// Gives the rule and the grid one common set of marks: value of a step, pixels per unit and number
// of steps on each side of zero. In a foreign currency the step is worked out anew from the
// converted top, so that the marks fall on round amounts of that currency instead of converted
// ones.
ORVTresorAxis ORVTresorValueAxis(ORVTresorGraph& module, const TresorDrawingData& data)
{
    ORVTresorAxis axis;
    if (module.IsForeignDevise()) {
        const double top = module.ToDisplayDevise(data.axisTop);
        const double bottom = module.ToDisplayDevise(data.axisBottom);
        const double graphTop = GetGraphMax(top);
        const double coefficient = GetCoefficient(graphTop);
        axis.step = coefficient != 0 ? std::fabs(graphTop / coefficient) : 0;
        // Pixels per unit of the displayed currency, so that the curves need no rescaling. With
        // 0.1 pixels per stored unit and a top of 1000 that converts to 500, the scale is 0.1 *
        // 1000 / 500 = 0.2, and both tops lie 100 pixels above zero. A top of zero keeps the
        // stored scale.
        axis.scale = top != 0 ? data.vScale * data.axisTop / top : data.vScale;
        if (axis.step != 0) {
            axis.countAbove = Row(std::fabs(graphTop / axis.step));
            axis.countBelow = Row(std::fabs(GetGraphMax(-bottom) / axis.step));
        }
    } else {
        axis.step = data.axisStep;
        axis.scale = data.vScale;
        // A zero step has no marks to count, and the test keeps the divisions below from dividing
        // by zero.
        if (axis.step != 0) {
            axis.countAbove = Row(std::fabs(data.axisTop / axis.step));
            axis.countBelow = Row(std::fabs(data.axisBottom / axis.step));
        }
    }
    // Whole pixels, truncated: a scale of 0.3 and a step of 125 give 37, not 37.5. Rule and grid
    // both multiply this rounded value for their full steps, which keeps the distances between
    // them equal.
    axis.spacing = Row(axis.scale * axis.step);
    return axis;
}

// Header ---------------------------------------------------------------------------------------

ORVTresorHeaderView::ORVTresorHeaderView(ORVTresorGraph& module,
                                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing)
    : CPWindowHeaderView(window, parent, paneId, left, top, width, height, resizing),
      mModule(module),
      mFirstDate(CPGetDate()),
      mSecondDate(CPGetDate())
{
    module.SetTresorHeaderView(this);
    module.GetTresorBroadcaster().AddListener(this, true);
}

ORVTresorHeaderView::~ORVTresorHeaderView()
{
    // Withdraws only its own registration: if another header has registered since, the module must
    // keep that one.
    if (mModule.GetTresorHeaderView() == this)
        mModule.SetTresorHeaderView(nullptr);
}

// Fetches the figures into members, then draws at once instead of waiting for a refresh. The
// members outlast the call, so a later redraw through DrawContents shows the same figures without
// computing them again. Without totals the earlier figures stay.
void ORVTresorHeaderView::Update()
{
    // A true result means a range, which gets minimum, maximum, mean and deviation; otherwise the
    // balances at the first date are fetched, with the simulation's value when one is shown.
    if (mModule.GetSelection(&mFirstDate, &mSecondDate)) {
        if (ORVTotaux* totaux = mModule.GetTresorTotaux())
            totaux->TresorCalculate(mFirstDate, mSecondDate, &mMinimum, &mMaximum, &mMean, &mDeviation);
    } else {
        if (ORVTotaux* totaux = mModule.GetTresorTotaux())
            totaux->GetTresorDateMontants(mFirstDate, &mBalances);
        if (TresorCumul* simulation = mModule.GetShownSimulation()) {
            std::int32_t index = 0;
            simulation->GetTresorDateIndex(mFirstDate, &index);
            simulation->GetTresorValue(index, &mSimulation);
        }
    }
    CPGraphicContextBuilder builder(this);
    CPGraphicEnv* env = builder.GetGraphicContext();
    // Without a graphic context nothing is drawn, but the figures above are already up to date for
    // the next drawing.
    if (!env)
        return;
    Rect frame{};
    GetFrame(&frame);
    Rect clip = frame;
    clip.bottom = static_cast<short>(frame.top + 25);
    PrepareDrawing();
    env->SetClipRect(clip);
    DrawContents(env, frame, clip);
}

void ORVTresorHeaderView::DrawContents(CPGraphicEnv* env, Rect frame, Rect)
{
    env->DrawPicture(kPanelBackground, frame);
    Rect panel = frame;
    panel.left = static_cast<short>(panel.left + 6);
    panel.right = static_cast<short>(panel.right - 6);
    panel.top = static_cast<short>(panel.top + 5);
    panel.bottom = static_cast<short>(panel.bottom - 5);
    CPDrawPictureWithBorders(env, kPanelPicture, panel, 5, 5);
    // No date means no figures: the empty panel is left as it is.
    if (mFirstDate == 0) {
        env->ClearDrawingMode();
        return;
    }
    env->SetTextStyle(0, 12, 0, 0);
    env->SetForeColor(kCPBlackColor);

    const bool foreign = mModule.IsForeignDevise();
    // The figures are kept in the stored currency and converted just for display, so a change of
    // currency needs no other data.
    auto shown = [&](double amount) { return foreign ? mModule.ToDisplayDevise(amount) : amount; };
    ORVUserPreferences* group = ORVCurrentGroup();
    const short decimals = group ? ORVUserDocumentOf(*group).GetDecimals() : 2;
    const bool colors = IsColorPane(env);
    auto color = [&](short id) {
        if (colors)
            SetGroupColor(env, id);
    };
    // One text of the list with its amounts, drawn at the pen.
    auto draw = [&](short entry, std::initializer_list<double> amounts) {
        // Each amount replaces the next numbered place of the text, starting at 1: for the range
        // text, minimum, maximum, mean and deviation go to places 1 to 4.
        unsigned char text[256] = {0};
        CPStrGet(kHeaderTexts, entry, text);
        short n = 1;
        for (double amount : amounts) {
            unsigned char value[64] = {0};
            CPStrInsertVar(text, n++, FormatAmount(shown(amount), value, decimals));
        }
        env->DrawString(text);
    };

    unsigned char text[256] = {0};
    unsigned char date[64] = {0};
    env->MoveTo(static_cast<short>(panel.left + 8), static_cast<short>(panel.top + 18));
    // A zero second date selects the single-date layout. Each balance is drawn in the colour of
    // its curve, so the header also serves as the graph's legend.
    if (mSecondDate == 0) {
        CPStrGet(kHeaderTexts, 1, text);
        CPStrInsertVar(text, 1, CPDateToShortString(mFirstDate, date));
        env->DrawString(text);
        color(kColorPointe);
        draw(2, {mBalances.pointe});
        color(kColorEngage);
        draw(3, {mBalances.engage});
        color(kColorPrevu);
        draw(4, {mBalances.prevu});
        if (mModule.GetShownSimulation()) {
            color(kColorSimulation);
            draw(5, {mSimulation});
        }
    } else {
        CPStrGet(kHeaderTexts, 6, text);
        CPStrInsertVar(text, 1, CPDateToShortString(mFirstDate, date));
        CPStrInsertVar(text, 2, CPDateToShortString(mSecondDate, date));
        env->DrawString(text);
        color(kColorPointe);
        draw(7, {mMinimum, mMaximum, mMean, mDeviation});
    }
    // The amounts carry no currency of their own, so the symbol of a foreign one closes the line,
    // set between the first two entries of the currency texts.
    if (foreign) {
        unsigned char suffix[256] = {0};
        unsigned char piece[64] = {0};
        CPStrGet(kCurrencyTexts, 1, suffix);
        unsigned char symbol[256] = {0};
        Append(suffix, mModule.GetDisplayDeviseSymbol(symbol));
        Append(suffix, CPStrGet(kCurrencyTexts, 2, piece));
        env->DrawString(suffix);
    }
    env->ClearDrawingMode();
}

void ORVTresorHeaderView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (from != &mModule.GetTresorBroadcaster())
        return;
    if ((message == kORVModuleMessage && code == kORVModuleDeviseChanged) ||
        (message == kORVTresorMessage && (code == kTresorPeriodChanged || code == kTresorSelectionChanged)))
        Update();
}

// Scroller -------------------------------------------------------------------------------------

ORVTresorScrollView::ORVTresorScrollView(ORVTresorGraph& module,
                                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                                     long left, long top, long width, long height, long resizing)
    : CPScrollerView(window, parent, paneId, left, top, width, height, resizing), mModule(module)
{
    module.SetTresorScrollView(this);
    SetBackgroundColor(kDocumentBackColor);
}

ORVTresorScrollView::~ORVTresorScrollView()
{
    if (mModule.GetTresorScrollView() == this)
        mModule.SetTresorScrollView(nullptr);
}

CPScrollingView* ORVTresorScrollView::GetScrollingView()
{
    // The curve view is the one being scrolled; the rule is not known to the scroller and follows
    // through the curve view's ScrolledTo and ScrolledBy.
    return mModule.GetTresorMainView();
}

void ORVTresorScrollView::GetScrollArea(Rect* area)
{
    CPScrollerView::GetScrollArea(area);
    // Keeps the rule's strip at the left out of the scrolled area, so that horizontal scrolling
    // does not move pixels of the rule.
    if (ORVTresorRuleView* rule = mModule.GetTresorRuleView())
        area->left = static_cast<short>(area->left + rule->GetWidth());
}

// Rule -----------------------------------------------------------------------------------------

ORVTresorRuleView::ORVTresorRuleView(ORVTresorGraph& module, CPPaneContainer* window,
                                                 CPPane* parent, unsigned int paneId, long left, long top, long width,
                                                 long height, long resizing)
    : CPScrollingView(window, parent, paneId, left, top, width, height, resizing), mModule(module)
{
    module.SetTresorRuleView(this);
    module.GetTresorBroadcaster().AddListener(this, true);
}

ORVTresorRuleView::~ORVTresorRuleView()
{
    if (mModule.GetTresorRuleView() == this)
        mModule.SetTresorRuleView(nullptr);
}

CPScrollerView* ORVTresorRuleView::GetScrollerView()
{
    return mModule.GetTresorScrollView();
}

void ORVTresorRuleView::DrawContents(CPGraphicEnv* env, Rect rect, Rect clip)
{
    TresorDrawingData data;
    mModule.GetDrawingData(&data);
    Rect area = rect;
    // On screen the rule covers its whole image, and further down to the clip's bottom when the
    // view is taller than the image, with one pixel more at both ends. In print the rectangle
    // received is used as it stands.
    if (!IsPrinting()) {
        GetImageFrame(&area);
        if (clip.bottom > area.bottom)
            area.bottom = clip.bottom;
        area.top = static_cast<short>(area.top - 1);
        area.bottom = static_cast<short>(area.bottom + 1);
    }
    env->DrawPicture(kRuleBackground, area);
    env->ClearGraphicMode();
    env->SetTextStyle(0, 12, 0, 0);
    const short lh = LineHeight(env);
    const std::int64_t zero = std::int64_t(area.top) + data.zeroOffset;

    env->MoveTo(area.right, Px(zero));
    env->Line(-4, 0);
    unsigned char symbol[256] = {0};
    // Cuts the symbol to four characters by shortening its length byte, so that it fits in the
    // narrow rule.
    if (mModule.GetDisplayDeviseSymbol(symbol)[0] > 4)
        symbol[0] = 4;
    env->DrawRightString(static_cast<short>(area.right - 7), Px(zero + 4), symbol);

    const ORVTresorAxis axis = ORVTresorValueAxis(mModule, data);
    ORVUserPreferences* group = ORVCurrentGroup();
    const bool thousands = group && ORVUserDocumentOf(*group).GetThousands();
    const double t = axis.spacing;
    // One mark: 2 pixels for the quarters, 4 for the half and the step.
    auto mark = [&](std::int64_t y, double value, short length, bool labelled) {
        env->MoveTo(static_cast<short>(area.right - 1), Px(y));
        env->Line(static_cast<short>(-length), 0);
        if (!labelled)
            return;
        unsigned char text[64] = {0};
        MacNumToStr(value, text, 0, thousands);
        env->DrawRightString(static_cast<short>(area.right - 7), Px(y + 4), text);
    };
    // -1 goes up from zero and 1 goes down. Each direction runs outward, so the first mark beyond
    // the area ends it: those after it would be further out still.
    for (int direction : {-1, 1}) {
        const std::int32_t count = direction < 0 ? axis.countAbove : axis.countBelow;
        bool done = false;
        for (std::int32_t i = 1; i <= count && !done; ++i) {
            // Fractions still missing to step i, largest first, so the marks come in order of
            // distance. With a spacing of 80 and i = 1, they lie 20, 40, 60 and 80 pixels from
            // zero.
            for (double f : {0.75, 0.5, 0.25, 0.0}) {
                const std::int64_t y =
                    f == 0.0 ? zero + direction * std::int64_t(i) * axis.spacing : zero + Row(direction * (i - f) * t);
                if ((direction < 0 && y < area.top) || (direction > 0 && y > area.bottom)) {
                    done = true;
                    break;
                }
                const bool half = f == 0.5;
                const bool step = f == 0.0;
                // Labels appear as room allows: full steps have one, halves need more than two
                // line heights per step, quarters more than four. With a line height of 16, a
                // spacing of 40 labels the halves (40 > 32) but not the quarters (40 < 64).
                const bool labelled = step || (half && t > 2 * lh) || (!half && !step && t > 4 * lh);
                mark(y, (i - f) * axis.step, (half || step) ? 4 : 2, labelled);
            }
        }
    }
    env->ClearGraphicMode();
}

// Prints the strip of the rule that belongs to the page's row. The horizontal page number plays no
// part, as the rule has no horizontal extent to spread over pages.
void ORVTresorRuleView::PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    const short pageHeight = static_cast<short>(rect.bottom - rect.top);
    const long vOff = long(page.GetVPageNbr() - 1) * pageHeight;
    Rect frame{};
    GetImageFrame(&frame);
    // The last page is cut to what is left: for an image 1200 high on pages of 500, page 3 starts
    // at 1000 and prints 200.
    if (frame.bottom - frame.top - vOff < pageHeight)
        rect.bottom = static_cast<short>(rect.top + frame.bottom - frame.top - vOff);
    CPOffsetRect(frame, rect.left, static_cast<short>(rect.top - vOff));
    env->SetClipRect(rect);
    DrawContents(env, frame, rect);
}

void ORVTresorRuleView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The labels and the symbol depend on the displayed currency, so this change needs a redraw
    // even though the curves keep their place.
    if (from == &mModule.GetTresorBroadcaster() && message == kORVModuleMessage &&
        code == kORVModuleDeviseChanged)
        Refresh();
}

// Graph ----------------------------------------------------------------------------------------

struct ORVTresorCurveView::Tracking {
    explicit Tracking(CPView& view) : fastDrawingOff(view) {}
    // Tied to the drag by lifetime: it is built on the mouse press and released when MouseUp
    // resets the Tracking.
    CPStackFastDrawView fastDrawingOff;
    bool extending = false;
    std::int32_t last = 0;
};

ORVTresorCurveView::ORVTresorCurveView(ORVTresorGraph& module, CPPaneContainer* window,
                                         CPPane* parent, unsigned int paneId, long left, long top, long width,
                                         long height, long resizing)
    : CPScrollingView(window, parent, paneId, left, top, width, height, resizing),
      mModule(module),
      mTotaux(module.GetTresorTotaux()),
      mLastTick(TickCount())
{
    module.SetTresorMainView(this);
    module.GetTresorBroadcaster().AddListener(this, true);
    // The totals may be absent. The pointer is taken once, at construction, and every later use in
    // this view tests it first.
    if (mTotaux)
        mTotaux->AddListener(this, true);
    StartIdleTime(0);
}

ORVTresorCurveView::~ORVTresorCurveView()
{
    // Idle calls blink the cursor and ask for a redraw, so they are stopped before the view is
    // taken apart.
    StopIdleTime();
    if (mModule.GetTresorMainView() == this)
        mModule.SetTresorMainView(nullptr);
}

CPDate ORVTresorCurveView::GetCursorDate()
{
    TresorDrawingData data;
    mModule.GetDrawingData(&data);
    return ORVTresorColumnToDate(data, mCursorPos);
}

void ORVTresorCurveView::MoveCursorToPos(std::int32_t x)
{
    // The cursor is held as a column of the image, not as a date, so the date it stands for
    // follows the zoom and begin date in force when GetCursorDate is called.
    mCursorPos = x;
    // Zero stands for no range; drawing and blinking both go by it.
    mSelectionEnd = 0;
    ShowCursor(true);
}

void ORVTresorCurveView::MoveCursorToDate(CPDate date)
{
    TresorDrawingData data;
    mModule.GetDrawingData(&data);
    MoveCursorToPos(ORVTresorDateToColumn(data, date));
}

void ORVTresorCurveView::ShowCursor(bool show)
{
    if (mCursorVisible == show)
        return;
    mCursorVisible = show;
    // Restarts the blink period, so that a cursor just shown or hidden stays so for a full period.
    mLastTick = TickCount();
    Refresh();
}

void ORVTresorCurveView::DrawCursor(CPGraphicEnv* env)
{
    TresorDrawingData data;
    mModule.GetDrawingData(&data);
    env->ClearGraphicMode();
    Rect frame{};
    GetImageFrame(&frame);
    if (mSelectionEnd == 0) {
        CPImpDrawCaret(env, Px(std::int64_t(frame.left) + mCursorPos), frame.top,
                       Px(std::int64_t(frame.top) + data.height - 1));
        return;
    }
    // The range can run either way from the cursor, so its ends are put in order: a cursor at 40
    // and an end at 25 give a band from 25 to 40.
    Rect band = frame;
    band.left = Px(std::int64_t(frame.left) + std::min(mCursorPos, mSelectionEnd));
    band.right = Px(std::int64_t(frame.left) + std::max(mCursorPos, mSelectionEnd));
    env->HiliteRect(band);
}

bool ORVTresorCurveView::HandleKeyDown(unsigned char key, short modifiers)
{
    return mModule.HandleKeyDown(key, modifiers);
}

void ORVTresorCurveView::SpendIdleTime()
{
    // A selected range is shown steadily; only the single cursor blinks.
    if (mSelectionEnd != 0)
        return;
    const std::uint32_t now = TickCount();
    if (now > mLastTick + kBlinkTicks) {
        ShowCursor(!mCursorVisible);
        mLastTick = TickCount();
    }
}

std::int32_t ORVTresorCurveView::ColumnOf(Point where)
{
    Rect frame{};
    GetImageFrame(&frame);
    const std::int32_t width = mModule.GetCalibrateData().width;
    const std::int32_t column = std::int32_t(where.h) - frame.left;
    // Points outside the graph give its nearest column. The inner max keeps the upper bound from
    // falling below 0 when the width is 0, as std::clamp requires.
    return std::clamp<std::int32_t>(column, 0, std::max<std::int32_t>(0, width - 1));
}

// Starts a drag. A plain press drops the range and places the cursor; with Shift the cursor column
// stays as the anchor and the other end follows the mouse, so a further Shift-click extends from
// the same anchor.
bool ORVTresorCurveView::ClickInside(CPGraphicEnv*, Point where, short, short, short modifiers)
{
    ShowCursor(false);
    mTracking = std::make_unique<Tracking>(*this);
    mTracking->extending = (modifiers & kShiftKey) != 0;
    mTracking->last = mCursorPos;
    if (mTracking->extending) {
        mSelectionEnd = mCursorPos;
        // Set directly, not through ShowCursor, as Track asks for the redraw anyway. DrawContents
        // needs the flag on to show the band.
        mCursorVisible = true;
    } else {
        mSelectionEnd = 0;
    }
    Track(where);
    return false;
}

void ORVTresorCurveView::Track(Point where)
{
    if (!mTracking)
        return;
    Rect clip{};
    GetClipRect(&clip);
    if (!IsValidMousePos(where)) {
        // Past the left or right edge the graph scrolls by one unit per call, then the point is
        // brought back inside. The edges must be tested first, since the corrected point no longer
        // tells which side the mouse was on.
        if (where.h > clip.right)
            ScrollBy(1, 0, true);
        else if (where.h < clip.left)
            ScrollBy(-1, 0, true);
        MakeValidMousePos(&where);
    }
    const std::int32_t p = ColumnOf(where);
    if (mTracking->extending) {
        // The module is told only when the column changes, which spares it a new calculation for
        // mouse moves within one column.
        if (p != mTracking->last) {
            mSelectionEnd = p;
            mTracking->last = p;
            mModule.SelectionChanged();
        }
    } else {
        if (p != mCursorPos)
            MoveCursorToPos(p);
        if (p != mTracking->last) {
            mTracking->last = p;
            mModule.SelectionChanged();
        }
    }
    // ShowCursor asks for no redraw when the cursor was already visible, so the moved cursor or
    // band gets its redraw here.
    Refresh();
}

void ORVTresorCurveView::MouseDragged(CPGraphicEnv*, Point where, short)
{
    Track(where);
}

void ORVTresorCurveView::MouseUp(CPGraphicEnv*, Point where, short)
{
    if (!mTracking)
        return;
    Track(where);
    if (!mTracking->extending)
        mCursorPos = mTracking->last;
    // The drag is ended before the last notice, so whatever the module does in reply runs with no
    // tracking in force. This notice goes out even if the column did not change.
    mTracking.reset();
    mModule.SelectionChanged();
}

// Draws the balance as a staircase: level up to the date of each change, then straight up or down
// to the new balance. With a zero offset of 200 and a scale of 0.5, going from 100 to 150 three
// days in at 10 pixels a day runs along row 150 to column 29, then rises to row 125.
void ORVTresorCurveView::DrawCurve(CPGraphicEnv* env, const TresorDrawingData& data, TresorCumul& curve, short color,
                                    std::int32_t left, std::int32_t top, std::int32_t width)
{
    SetGroupColor(env, color);
    std::int32_t first = 0;
    std::int32_t last = 0;
    curve.GetTresorDateIndex(data.beginDate, &first);
    curve.GetTresorDateIndex(data.endDate, &last);
    double value = 0;
    std::int32_t y = 0;
    // Entry 0 gives the starting level and its date is not asked for, so the steps begin at entry
    // 1.
    if (first == 0) {
        curve.GetTresorValue(0, &value);
        y = ORVTresorAmountToRow(data, value);
        env->MoveTo(Px(left), Px(std::int64_t(top) + y));
        first = 1;
    } else if (curve.GetTresorValue(first, &value)) {
        y = ORVTresorAmountToRow(data, value);
        env->MoveTo(Px(left), Px(std::int64_t(top) + y));
    }
    for (std::int32_t i = first; i <= last; ++i) {
        CPDate date = 0;
        if (!curve.GetTresorDate(i, &date) || !curve.GetTresorValue(i, &value))
            break;
        const std::int64_t x = std::int64_t(left) + ORVTresorDateToColumn(data, date);
        env->LineTo(Px(x), Px(std::int64_t(top) + y));
        y = ORVTresorAmountToRow(data, value);
        env->LineTo(Px(x), Px(std::int64_t(top) + y));
    }
    // Carries the last balance to the right edge, as no further change falls within the period.
    env->LineTo(Px(std::int64_t(left) + width - 1), Px(std::int64_t(top) + y));
}

void ORVTresorCurveView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect clip)
{
    TresorDrawingData data;
    mModule.GetDrawingData(&data);
    const ORVCompteTresorPrefs& prefs = mModule.GetTresorPrefs();
    const std::int32_t T = imageRect.top;
    const std::int32_t L = imageRect.left;
    const std::int32_t H = data.height;
    const std::int32_t Z = data.zeroOffset;
    const std::int64_t ppd = PixelsPerDay(data);
    // The width follows the column mapping, so the end date lies on column W: 30 days at 10 pixels
    // give 299.
    std::int32_t W = Clamp32(ppd * CPGetDaysBetweenDates(data.beginDate, data.endDate) - 1);
    const bool printing = IsPrinting();
    if (printing)
        W = imageRect.right - imageRect.left;
    env->ClearGraphicMode();

    // On screen the view can be larger than the graph. The surface below and to the right is
    // painted, and the border drawn, before the clip is narrowed to the graph; afterwards they
    // could not be reached.
    if (!printing) {
        env->SetForeColor(kDocumentBackColor);
        Rect below = clip;
        below.top = std::max(clip.top, Px(std::int64_t(T) + H));
        if (below.top < below.bottom)
            env->PaintRect(below);
        Rect right = clip;
        right.left = std::max(clip.left, Px(std::int64_t(L) + W));
        right.bottom = std::min(clip.bottom, Px(std::int64_t(T) + H));
        if (right.left < right.right && right.top < right.bottom)
            env->PaintRect(right);
        env->MoveTo(Px(L), Px(std::int64_t(T) + H));
        env->LineTo(Px(std::int64_t(L) + W), Px(std::int64_t(T) + H));
        env->LineTo(Px(std::int64_t(L) + W), Px(T));
        Rect inside = clip;
        inside.right = std::min(clip.right, Px(std::int64_t(L) + W));
        inside.bottom = std::min(clip.bottom, Px(std::int64_t(T) + H));
        env->SetClipRect(inside);
        env->EraseRect(inside);
    }

    env->ClearGraphicMode();
    env->SetTextStyle(0, 12, 0, 0);
    const short lh = LineHeight(env);
    const std::int64_t zero = std::int64_t(T) + Z;

    env->MoveTo(Px(L), Px(zero));
    env->LineTo(Px(std::int64_t(L) + W - 1), Px(zero));

    const bool grid = mModule.GetShowGrid();
    if (grid) {
        // Turned off so that the one-pixel lines stay sharp, then put back as it was, since the
        // curves are drawn later in the same environment.
        const bool antiAliasing = env->SetAntiAliasing(false);
        const ORVTresorAxis axis = ORVTresorValueAxis(mModule, data);
        const double t = axis.spacing;
        auto line = [&](std::int64_t y) {
            env->MoveTo(Px(L), Px(y));
            env->Line(Px(W - 1), 0);
        };
        for (int direction : {-1, 1}) {
            const std::int32_t count = direction < 0 ? axis.countAbove : axis.countBelow;
            for (std::int32_t i = 1; i <= count; ++i) {
                env->SetForeColor(k3DContentColor);
                line(zero + direction * std::int64_t(i) * axis.spacing);
                env->SetForeColor(kCPLightGrayColor);
                // The same thresholds as the rule's labels, so that a quarter or half gets a grid
                // line when it has room for its amount.
                if (t > 4 * lh) {
                    line(zero + Row(direction * (i - 0.25) * t));
                    line(zero + Row(direction * (i - 0.75) * t));
                }
                if (t > 2 * lh)
                    line(zero + Row(direction * (i - 0.5) * t));
            }
        }
        env->SetAntiAliasing(antiAliasing);
        env->ClearDrawingMode();
    }

    // Months, from the one before the period's first.
    unsigned short month = CPGetMonth(data.beginDate);
    unsigned short year = CPGetYear(data.beginDate);
    // January steps back to December of the year before.
    if (month == 1) {
        month = 12;
        --year;
    } else {
        --month;
    }
    auto columnOfMonth = [&](unsigned short m, unsigned short y) {
        return ORVTresorDateToColumn(data, CPGetDate(1, m, y));
    };
    std::int32_t x = columnOfMonth(month, year);
    std::int32_t previous = x;
    env->SetForeColor(grid ? k3DContentColor : kCPBlackColor);
    while (x <= W) {
        if (grid) {
            env->SetForeColor(k3DContentColor);
            env->MoveTo(Px(std::int64_t(L) + x), Px(std::int64_t(T) + 1));
            env->Line(0, Px(H - 2));
            env->ClearDrawingMode();
        }
        env->MoveTo(Px(std::int64_t(L) + x), Px(zero - 2));
        env->Line(0, 4);
        env->SetForeColor(kCPBlackColor);
        unsigned char name[64] = {0};
        CPGetMonthName(month, name);
        // Cuts letters off the end until the name fits the width of the preceding month less 4
        // pixels, keeping at least one. Starting a month early gives the first visible month such
        // a width: for a period from 15 March, March is measured against February. In the first
        // pass x equals previous, but that month ends by the period's start.
        while (name[0] > 1 && env->GetStringWidth(name) > x - previous - 4)
            --name[0];
        unsigned char yearText[32] = {0};
        // The year goes under January only. It must be read here, before month and year move on to
        // the next month below.
        if (month == 1)
            CPLongToString(year, yearText);
        if (month == 12) {
            month = 1;
            ++year;
        } else {
            ++month;
        }
        previous = x;
        x = columnOfMonth(month, year);
        // Centred between the first of this month and the first of the next, which is why x has to
        // be advanced before the name is drawn.
        env->DrawCenterString(Px(std::int64_t(L) + previous), Px(std::int64_t(L) + x), Px(zero + 12), name);
        if (yearText[0])
            env->DrawCenterString(Px(std::int64_t(L) + previous), Px(std::int64_t(L) + x), Px(zero + 24), yearText);
        if (grid)
            env->SetForeColor(k3DContentColor);
    }

    const CPDate today = CPGetDate();
    // Outside the period there is no column for today. The line comes before the curves so that
    // they pass over it.
    if (data.beginDate <= today && today <= data.endDate) {
        env->SetForeColor(kDocumentBackColor);
        const std::int64_t column = std::int64_t(L) + ORVTresorDateToColumn(data, today);
        env->MoveTo(Px(column), Px(T));
        env->Line(0, Px(H));
    }

    // Where curves coincide, the later one covers the earlier, so the order decides which stays
    // visible: the simulation lies lowest and the kColorPointe curve on top.
    if (mTotaux) {
        if (TresorCumul* simulation = mModule.GetShownSimulation())
            DrawCurve(env, data, *simulation, kColorSimulation, L, T, W);
        if (prefs.showPrevu)
            DrawCurve(env, data, mTotaux->GetFinalTresorCumul(), kColorPrevu, L, T, W);
        if (prefs.showEngage)
            DrawCurve(env, data, mTotaux->GetReelTresorCumul(), kColorEngage, L, T, W);
        if (prefs.showPointe)
            DrawCurve(env, data, mTotaux->GetEnBanqueTresorCumul(), kColorPointe, L, T, W);
    }

    // When a fast drawing image is present, DrawFastDrawingImage lays the cursor over it, so
    // drawing it here as well would give it twice. Paper gets no cursor.
    if (!printing && !FastDrawingImageIsPresent() && mCursorVisible)
        DrawCursor(env);
    env->ClearGraphicMode();
}

bool ORVTresorCurveView::DrawFastDrawingImage(CPGraphicEnv* env, Rect imageRect, Rect area)
{
    const bool visible = mCursorVisible;
    const bool drawn = CPScrollingView::DrawFastDrawingImage(env, imageRect, area);
    // Puts back the state held on entry, so the test below does not depend on what the base call
    // did to the flag.
    mCursorVisible = visible;
    if (!IsPrinting() && mCursorVisible)
        DrawCursor(env);
    return drawn;
}

// Counts pages by rounding up, so a partly filled one counts too: a width of 1050 on pages of 500
// gives 3. The page sizes are held at 1 or more to avoid a division by zero.
void ORVTresorCurveView::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    const long pageWidth = std::max<long>(1, pageRect.right - pageRect.left);
    const long pageHeight = std::max<long>(1, pageRect.bottom - pageRect.top);
    const long width = GetImageWidth();
    const long height = GetImageHeight();
    *hPages = Px(width / pageWidth + (width % pageWidth ? 1 : 0));
    *vPages = Px(height / pageHeight + (height % pageHeight ? 1 : 0));
    *acrossFirst = true;
}

// Moves the whole image so that the wanted page falls on rect, then lets the clip cut out the
// rest. Page numbers start at 1.
void ORVTresorCurveView::PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    const long pageWidth = rect.right - rect.left;
    const long pageHeight = rect.bottom - rect.top;
    const long hOff = long(page.GetHPageNbr() - 1) * pageWidth;
    const long vOff = long(page.GetVPageNbr() - 1) * pageHeight;
    Rect frame{};
    GetImageFrame(&frame);
    if (frame.bottom - frame.top - vOff < pageHeight)
        rect.bottom = Px(rect.top + frame.bottom - frame.top - vOff);
    // The last page across is narrowed to the rest of the image, so the frame drawn at the end
    // closes on the graph and not on blank paper.
    rect.right = Px(rect.left + std::min<long>(pageWidth, frame.right - hOff));
    CPOffsetRect(frame, Px(rect.left - hOff), Px(rect.top - vOff));
    env->SetClipRect(rect);
    DrawContents(env, frame, rect);
    env->ClearGraphicMode();
    env->FrameRect(rect);
}

CPScrollerView* ORVTresorCurveView::GetScrollerView()
{
    return mModule.GetTresorScrollView();
}

// Keeps the rule level with the graph: it takes the vertical position alone and stays in place
// sideways.
void ORVTresorCurveView::ScrolledTo(short h, short v, bool refresh)
{
    if (ORVTresorRuleView* rule = mModule.GetTresorRuleView())
        rule->ScrollTo(0, v, refresh);
    CPScrollingView::ScrolledTo(h, v, refresh);
}

void ORVTresorCurveView::ScrolledBy(short dh, short dv, bool refresh)
{
    if (ORVTresorRuleView* rule = mModule.GetTresorRuleView())
        rule->ScrollBy(0, dv, refresh);
    CPScrollingView::ScrolledBy(dh, dv, refresh);
}

// The scroller's area includes the strip taken by the rule, so its width is added to both figures
// and the distance to scroll stays the same: 1000 in a view of 400 leaves 600, as does 1060 in 460
// with a rule of 60.
void ORVTresorCurveView::GetHScrollInfos(short* imageWidth, short* viewWidth, short* unit)
{
    CPScrollingView::GetHScrollInfos(imageWidth, viewWidth, unit);
    if (ORVTresorRuleView* rule = mModule.GetTresorRuleView()) {
        *imageWidth = Px(std::int64_t(*imageWidth) + rule->GetWidth());
        *viewWidth = Px(std::int64_t(*viewWidth) + rule->GetWidth());
    }
}

void ORVTresorCurveView::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (mTotaux && from == static_cast<CPBroadcaster*>(mTotaux) && message == kORVTotauxMessage) {
        // New totals can change the highest and lowest balance, so the scale is worked out again
        // and not just redrawn. Other messages of the totals are dropped.
        if (code == kTotauxModulesReset || code == kTotauxPreloadDone || code == kTotauxCompteLoaded ||
            code == kTotauxTresorChanged)
            mModule.Calibrate();
        return;
    }
    // Grid and currency leave the calibration as it is, so a redraw is enough.
    if (from == &mModule.GetTresorBroadcaster() &&
        ((message == kORVTresorMessage && code == kTresorGridChanged) ||
         (message == kORVModuleMessage && code == kORVModuleDeviseChanged)))
        Refresh();
}
