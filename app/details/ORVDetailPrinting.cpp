/*
 * Cuts a printed page into stacked bands, header, totals, column titles, list and footer, and
 * prints the detail's views into them. Pagination and drawing take the bands from the same method,
 * which measures the views as they stand at that moment. Totals are printed on page 1 only, and
 * later pages give their height to the list.
 */
#include "app/account/datasets/ORVPrintPreview.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailListView.h"
#include "app/displays/ORVPageBands.h"
#include "framework/ui/CPPane.h"
#include "framework/ui/CPWindow.h"

namespace {

// Zero for a missing view, so the bands below it close up.
short PrintedHeight(CPPane* view)
{
    return view ? view->GetHeight() : short(0);
}

}  // namespace

// Header and footer come first, since the other bands are measured from them. With a header ending
// at 50, totals 40 high and titles 16 high, totals take 50 to 90, titles 90 to 106, and the list
// starts at 105, overlapping the titles by one.
void ORVDetail::GetPageInfos(const Rect& page, Rect* header, Rect* totaux, Rect* columns, Rect* list, Rect* footer)
{
    ORVGetDefaultHeaderRect(page, header);
    ORVGetDefaultFooterRect(page, footer);
    *totaux = Rect{header->bottom, page.left, short(header->bottom + PrintedHeight(mTotauxView)), page.right};
    *columns = Rect{totaux->bottom, page.left, short(totaux->bottom + PrintedHeight(mColumnHeaderView)), page.right};
    *list = Rect{short(columns->bottom - 1), page.left, footer->top, page.right};
}

void ORVDetail::Paginate(Rect page, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, totaux{}, columns{}, list{}, footer{};
    GetPageInfos(page, &header, &totaux, &columns, &list, &footer);
    if (mList) {
        mList->Paginate(list, hPages, vPages, acrossFirst);
        return;
    }
    *hPages = 1;
    *vPages = 1;
    *acrossFirst = false;
}

void ORVDetail::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    const short number = page.GetPageNbr();
    Rect header{}, totaux{}, columns{}, list{}, footer{};
    GetPageInfos(r, &header, &totaux, &columns, &list, &footer);
    PrintHeader(doc, page, env, header);
    PrintFooter(doc, page, env, footer);
    if (number == 1) {
        if (mTotauxView)
            mTotauxView->Print(doc, page, env, totaux);
    } else {
        // With totals 40 high, titles at 90 to 106 move to 50 to 66 and the list's top from 105 to
        // 65. The list's bottom stays above the footer, so the list gains those 40.
        const short up = short(totaux.bottom - totaux.top);
        columns.top = short(columns.top - up);
        columns.bottom = short(columns.bottom - up);
        list.top = short(list.top - up);
    }
    if (mColumnHeaderView)
        mColumnHeaderView->Print(doc, page, env, columns);
    if (mList)
        mList->Print(doc, page, env, list);
}

void ORVDetail::PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& header)
{
    unsigned char title[256] = {0};
    ORVPrintDefaultHeader(doc, page, env, header, GetName(title), nullptr);
}

void ORVDetail::PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& footer)
{
    ORVPrintDefaultFooter(doc, page, env, footer);
}

CPPrintPreviewBase* ORVDetail::MakePrintPreview(CPPrintable& printable, CPPrintFormat& format)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return ORVMakeModulePrintPreview(*this, *this, *this, printable, format,
                                     group ? group->GetWindowPos() : GetWindowPositions());
}
