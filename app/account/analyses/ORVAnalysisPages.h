#pragma once
// The printed pages of an analysis table: the page less the default header
// and footer bands, paginated and printed by the table view between them.

#include "framework/core/CPGeometry.h"

class CPGraphicEnv;
class CPPrintDoc;
class CPPrintPage;
class CPTableView;

// Nothing without a view.
void ORVAnalysisPaginate(CPTableView* view, Rect pageRect, short* hPages, short* vPages, bool* acrossFirst);
// The header band titled `title` (and `subtitle` when not null), the view,
// the footer band.
void ORVAnalysisPrint(CPTableView* view, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                      const unsigned char* title, const unsigned char* subtitle);
