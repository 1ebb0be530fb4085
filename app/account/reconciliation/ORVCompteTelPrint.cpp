/*
 * Lays out and prints the pages of the module. GetPageInfos cuts a page into five bands, stacked
 * header, balances, title row, list and footer, and both Paginate and PrintContents take their
 * rectangles from it. The balances are drawn on page 1 alone; on later pages the title row and the
 * list move up into their room.
 */
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/displays/ORVPageBands.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPListView.h"

namespace {

short PaneHeight(CPPane* pane)
{
    // A missing pane counts as zero high, so its band collapses and the next one takes its place.
    return pane ? pane->GetHeight() : 0;
}

}  // namespace

void ORVCompteTel::GetPageInfos(const Rect& page, Rect* header, Rect* balances, Rect* titleRow, Rect* list,
                                Rect* footer)
{
    // Header and footer come first, since the other bands hang from the header's bottom and the
    // list stops at the footer's top. The list starts one unit above the title row's bottom, so
    // the two share an edge.
    ORVGetDefaultHeaderRect(page, header);
    ORVGetDefaultFooterRect(page, footer);
    *balances = Rect{header->bottom, page.left, short(header->bottom + PaneHeight(balancesView)), page.right};
    *titleRow = Rect{balances->bottom, page.left, short(balances->bottom + PaneHeight(dataHeaderView)), page.right};
    *list = Rect{short(titleRow->bottom - 1), page.left, footer->top, page.right};
}

void ORVCompteTel::Paginate(Rect page, short* hPages, short* vPages, bool* acrossFirst)
{
    Rect header{}, balances{}, titleRow{}, list{}, footer{};
    GetPageInfos(page, &header, &balances, &titleRow, &list, &footer);
    if (dataListView)
        dataListView->Paginate(list, hPages, vPages, acrossFirst);
    else
        ORVCompteModule::Paginate(list, hPages, vPages, acrossFirst);
}

void ORVCompteTel::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    Rect header{}, balances{}, titleRow{}, list{}, footer{};
    GetPageInfos(rect, &header, &balances, &titleRow, &list, &footer);
    PrintHeader(doc, page, env, header);
    PrintFooter(doc, page, env, footer);
    if (page.GetPageNbr() == 1) {
        if (balancesView)
            balancesView->Print(doc, page, env, balances);
    } else {
        const short height = PaneHeight(balancesView);
        // With balances 60 high under a header ending at 50, the title row starts at 110 on page 1
        // and at 50 afterwards. The list's bottom does not move, so the list gains those 60.
        titleRow.top = short(titleRow.top - height);
        titleRow.bottom = short(titleRow.bottom - height);
        list.top = short(list.top - height);
    }
    if (dataHeaderView)
        dataHeaderView->Print(doc, page, env, titleRow);
    if (dataListView)
        dataListView->Print(doc, page, env, list);
}

void ORVCompteTel::PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& header)
{
    unsigned char title[256] = {0};
    ORVCompteStoreOf(*mCompte).GetName(title);
    ORVPrintDefaultHeader(doc, page, env, header, title, nullptr);
}

void ORVCompteTel::PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& footer)
{
    ORVPrintDefaultFooter(doc, page, env, footer);
}
