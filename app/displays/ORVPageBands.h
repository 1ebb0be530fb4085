#pragma once
// The standard page header and footer of the printed reports (registers,
// tables, analyses, details): a title with the date in a band at the top of
// the page, the page number and count in a band at its bottom. A report
// takes both bands from the rectangle functions, draws them with the two
// drawing functions, and prints its body between them.

#include "framework/core/CPGeometry.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;

// `page` with its bottom at its top + 21.
void ORVGetDefaultHeaderRect(const Rect& page, Rect* header);
// `page` with its top at its bottom - 20.
void ORVGetDefaultFooterRect(const Rect& page, Rect* footer);

// "title - date", then " [subtitle]" when a subtitle is given (an empty one
// still shows its brackets), centred on a baseline 8 points above the
// band's bottom. Texts are length-prefixed; `subtitle` may be null. A null
// `env` draws in the page's environment, when it has one.
void ORVPrintDefaultHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& header,
                           const unsigned char* title, const unsigned char* subtitle);
// "Page n/count", centred on a baseline 3 points above the band's bottom.
void ORVPrintDefaultFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& footer);

// The name a header band draws at its left, `band.left` on, before a title
// of `titleWidth` centred in the band: cut with an ellipsis where it would
// come closer than a few points to the title. Measured in the style set.
unsigned char* ORVFitBeforeCentredTitle(CPGraphicEnv& env, unsigned char* name, const Rect& band, short titleWidth);

// The page between its two default bands.
Rect ORVGetDefaultBodyRect(const Rect& page);
// Both default bands of the page drawn, the header with `title`; the body
// between them.
Rect ORVPrintDefaultBands(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& rect,
                          const unsigned char* title);
