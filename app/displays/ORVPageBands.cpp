/*
 * Computes the header, footer and body rectangles of a printed page and draws the two bands. The
 * drawing functions share PrepareBandText, which picks the drawing environment and sets the text
 * style, then fill numbered variables in texts from the string list and centre the result.
 * ORVPrintDefaultBands does the whole sequence on one rectangle and returns the room left for the
 * body.
 */
#include "app/displays/ORVPageBands.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPPrint.h"

#include <algorithm>
#include <climits>

namespace {

constexpr short kBandStrings = 367;
constexpr short kBandHeaderText = 1;
constexpr short kBandSubtitleText = 2;
constexpr short kBandFooterText = 3;
constexpr short kHeaderBandHeight = 21;
constexpr short kFooterBandHeight = 20;
constexpr short kHeaderBaselineLift = 8;
// The least room between a header's name and its centred title.
constexpr short kTitleGap = 8;
constexpr short kFooterBaselineLift = 3;

// Font 3, 9 points, plain, text mode 1, over a reset drawing mode.
CPGraphicEnv* PrepareBandText(CPPrintPage& page, CPGraphicEnv* env)
{
    // The caller's environment wins over the page's. When neither exists the null result makes the
    // header or footer return without drawing.
    if (!env)
        env = page.GetGraphicContext();
    if (!env)
        return nullptr;
    env->ClearDrawingMode();
    env->SetTextStyle(3, 9, 0, 1);
    return env;
}

}  // namespace

void ORVGetDefaultHeaderRect(const Rect& page, Rect* header)
{
    *header = page;
    header->bottom = static_cast<short>(page.top + kHeaderBandHeight);
}

void ORVGetDefaultFooterRect(const Rect& page, Rect* footer)
{
    *footer = page;
    footer->top = static_cast<short>(page.bottom - kFooterBandHeight);
}

void ORVPrintDefaultHeader(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, const Rect& header,
                           const unsigned char* title, const unsigned char* subtitle)
{
    // Read once, so that the date and the time inserted below belong to the same moment.
    const CPDate now = CPGetDate();
    env = PrepareBandText(page, env);
    if (!env)
        return;
    // The date in the short style with a two-digit year. The program's texts
    // go in first and the caller's last, so that a "^" in a title or a
    // subtitle stays as written.
    unsigned char date[256];
    unsigned char time[256];
    CPString text(kBandStrings, kBandHeaderText);
    CPStrInsertVar(text, 2, CPDateToStr(now, date));
    CPStrInsertVar(text, 3, CPTimeToStr(now, time));
    CPStrInsertVar(text, 1, title);
    if (subtitle) {
        // The subtitle is put into its own text before the two are joined, so a "^4" in the title
        // is not taken for its place.
        CPString subtitleText(kBandStrings, kBandSubtitleText);
        CPStrInsertVar(subtitleText, 4, subtitle);
        text = CPString(text, subtitleText);
    }
    env->DrawCenterString(header.left, header.right, static_cast<short>(header.bottom - kHeaderBaselineLift), text);
}

void ORVPrintDefaultFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& footer)
{
    env = PrepareBandText(page, env);
    if (!env)
        return;
    unsigned char number[256];
    CPString text(kBandStrings, kBandFooterText);
    // Both numbers are written to the same buffer, so the page number must be in the text before
    // the count overwrites it.
    CPStrInsertVar(text, 1, CPLongToString(page.GetPageNbr(), number));
    CPStrInsertVar(text, 2, CPLongToString(doc.GetNbOfPages(), number));
    env->DrawCenterString(footer.left, footer.right, static_cast<short>(footer.bottom - kFooterBaselineLift), text);
}

unsigned char* ORVFitBeforeCentredTitle(CPGraphicEnv& env, unsigned char* name, const Rect& band, short titleWidth)
{
    // The title starts where DrawCenterString puts it.
    const long titleLeft = (long(band.left) + band.right - titleWidth) / 2;
    // With a band from 20 to 580 and a title 200 wide, the title starts at 200 and the name gets
    // 200 - 8 - 20 = 172. A title as wide as the band would give -8, raised to 0; the upper limit
    // keeps the cast to short from wrapping.
    const short room = static_cast<short>(std::clamp(titleLeft - kTitleGap - band.left, 0L, long(SHRT_MAX)));
    if (env.GetStringWidth(name) <= room)
        return name;
    return env.TruncString(name, room, false, true);
}

Rect ORVGetDefaultBodyRect(const Rect& page)
{
    // Derived from the two band functions, so a change of band height reaches the body too. A page
    // from 0 to 800 gives a body from 21 to 780; one less than 41 high has no room for a body.
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(page, &header);
    ORVGetDefaultFooterRect(page, &footer);
    Rect body = page;
    body.top = header.bottom;
    body.bottom = footer.top;
    return body;
}

Rect ORVPrintDefaultBands(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& rect,
                          const unsigned char* title)
{
    Rect header{}, footer{};
    ORVGetDefaultHeaderRect(rect, &header);
    ORVGetDefaultFooterRect(rect, &footer);
    // A null `env` is passed on as it is: each band looks up the page's environment for itself.
    ORVPrintDefaultHeader(doc, page, env, header, title, nullptr);
    ORVPrintDefaultFooter(doc, page, env, footer);
    return ORVGetDefaultBodyRect(rect);
}
