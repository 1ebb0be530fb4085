/*
 * Cuts a page into the default header band, the default footer band and the contents between them,
 * which go to the table view. Pagination and printing share the same cut, so they must be given
 * the same page rectangle for the pages to agree.
 */
#include "app/account/analyses/ORVAnalysisPages.h"

#include "app/displays/ORVPageBands.h"
#include "framework/lists/CPTableView.h"

namespace {

// Fills both bands and returns what lies between them, at the page's full width.
Rect Between(const Rect& rect, Rect* header, Rect* footer)
{
    ORVGetDefaultHeaderRect(rect, header);
    ORVGetDefaultFooterRect(rect, footer);
    Rect contents = rect;
    contents.top = header->bottom;
    contents.bottom = footer->top;
    return contents;
}

}  // namespace

void ORVAnalysisPaginate(CPTableView* view, Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, footer{};
    const Rect contents = Between(pageRect, &header, &footer);
    if (view)
        view->Paginate(contents, hPages, vPages, acrossFirst);
}

void ORVAnalysisPrint(CPTableView* view, CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect,
                      const unsigned char* title, const unsigned char* subtitle)
{
    Rect header{}, footer{};
    const Rect contents = Between(rect, &header, &footer);
    ORVPrintDefaultHeader(doc, page, env, header, title, subtitle);
    // The two bands are printed even without a view.
    if (view)
        view->PrintContents(doc, page, env, contents);
    ORVPrintDefaultFooter(doc, page, env, footer);
}
