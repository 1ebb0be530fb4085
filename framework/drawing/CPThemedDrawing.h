#pragma once
// The framework's own look (3D frames, list and table backgrounds, grips,
// pop-up arrows, disclosure triangles), drag feedback, the text caret,
// pictures stretched with fixed borders and the automatic chart palette.
// The themed drawings are the default bodies of CPGraphicEnv's themed
// operations; the free CPImpl... forms below draw the same way.

#include "framework/drawing/CPGraphicEnv.h"

inline constexpr RGBColor kCPBlackColor{0, 0, 0};
inline constexpr RGBColor kCPWhiteColor{65535, 65535, 65535};
inline constexpr RGBColor k3DContentColor{0xCCCC, 0xCCCC, 0xCCCC};
inline constexpr RGBColor k3DDarkSideColor{0x87AE, 0x87AE, 0x87AE};
inline constexpr RGBColor k3DLightSideColor{65535, 65535, 65535};
inline constexpr RGBColor k3DPushedContentColor{0x9C40, 0x9C40, 0x9C40};
inline constexpr RGBColor kCPListHiliteLineColor{0x3800, 0x7500, 0xD700};
inline constexpr RGBColor kCPListBlueLineColor{0xED00, 0xF300, 0xFE00};
inline constexpr RGBColor kCPListWhiteLineColor{65535, 65535, 65535};
inline constexpr RGBColor kCPLightGrayColor{0xDDDD, 0xDDDD, 0xDDDD};
inline constexpr RGBColor kCPDarkGrayColor{0x9999, 0x9999, 0x9999};

// Number of colours of the automatic palette; index n gives colour n mod 13.
inline constexpr short kCPAutomaticColorCount = 13;

// Drag feedback and caret: drawn in the scheme's text colour with the
// exclusive-or draw mode, which is reset afterwards.
void CPImpDrawCaret(CPGraphicEnv* env, short h, short v, short height);
// Either rectangle may be null.
void CPImpDrawDragRect(CPGraphicEnv* env, const Rect* a, const Rect* b);
// A position of 0 or below draws no line.
void CPImpDrawDragVertLine(CPGraphicEnv* env, short firstH, short secondH, short top, short bottom);
void CPImpDrawDragHoriLine(CPGraphicEnv* env, short firstV, short secondV, short left, short right);
// Two lines of (start h, start v, end h, end v); one of all zeros is skipped.
void CPImpDrawDragLine(CPGraphicEnv* env, short h1, short v1, short h2, short v2, short h3, short v3, short h4,
                       short v4);

// Nine pictures: name + "_tl", "_t", "_tr", "_r", "_br", "_b", "_bl", "_l"
// and "_c" (before the extension) for the corners, edges and centre of r.
void CPDrawPictureWithBorders(CPGraphicEnv* env, const unsigned char* name, const Rect& r, short borderHeight,
                              short borderWidth);

// Palette colour n (n mod 13); the second form also makes it the fore colour.
// A negative index counts from the end of the palette.
void CPImpGetAutomaticColor(short n, RGBColor* out);
void CPImpAutomaticColor(CPGraphicEnv* env, short n, RGBColor* out);

void CPImplDraw3DRect(CPGraphicEnv* env, const Rect& r, bool active, bool pushed);
// Leaves the anti-aliasing as the drawing set it.
void CPImplDraw3DSubRect(CPGraphicEnv* env, const Rect& r, bool active);
void CPImplDraw3DWindowHeaderBackground(CPGraphicEnv* env, const Rect& r, bool active, bool b);
void CPImplDraw3DPlacardBackground(CPGraphicEnv* env, const Rect& r, bool active, bool b, bool c);
void CPImplDraw3DSubPlacardBackground(CPGraphicEnv* env, const Rect& r, bool active);
void CPImplDraw3DListHeaderBackground(CPGraphicEnv* env, const Rect& r, bool active, bool b, bool pushed, bool d,
                                      bool e);
void CPImplDraw3DListLinesBackground(CPGraphicEnv* env, const Rect& r, bool b);
void CPImplDraw3DListLineBackground(CPGraphicEnv* env, const Rect& r, bool b, bool hilited, bool striped, short line);
void CPImplDraw3DLineSeparator(CPGraphicEnv* env, const Rect& r, bool active, bool b);
// Always a 3D rectangle, whatever the part.
void CPImplDraw3DTableHeaderBackground(CPGraphicEnv* env, const Rect& r, CPTablePart part, bool active, bool b,
                                       bool hilited, bool flat);
void CPImplDraw3DPopUpTarget(CPGraphicEnv* env, short h, short v, short width, bool b);
void CPImplDraw3DToolBarSlider(CPGraphicEnv* env, Rect r, bool vertical, short count, bool b, bool c);
// Icon 10014 when open, 10010 when closed, by number.
void CPImplDrawHierarchicDisclosure(CPGraphicEnv* env, Rect r, bool b, bool open);
