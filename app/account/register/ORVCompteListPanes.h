#pragma once
// The panes of an account's register as the register drives them: the list
// view, the balances panel and the totals panel. Each is a pane of the
// framework (shown, hidden, moved and printed through CPPane) that also
// implements one of the small interfaces below, and records itself in the
// register while it lives (ORVCompteList::SetPageView, SetSoldesView,
// SetTotauxView), clearing the link when it goes. Every pane is optional.
//
// Printing cuts the register into pages (ListPageInfos) laid out on the
// printed page by a ListPrintInfos.

#include "app/records/ORVMontant.h"
#include "framework/core/CPGeometry.h"

class CPListWithHeaderView;
class CPPane;

#pragma pack(push, 1)

// One printed page of the register (110 bytes).
struct ListPageInfos {
    // 1-based lines of the list view.
    short firstLine = 0;
    short lastLine = 0;
    // The printed height of one line, in points.
    short lineHeight = 0;
    // Why the page ended: 0 full or the end of the lines, 1 the first sort
    // key changed, 2 the second one.
    short breakReason = 0;
    // The reference ids in force at the top of the page, from the
    // operation of the line that starts it.
    short categorie = 0;
    short affectation = 0;
    short tiers = 0;
    short affaire = 0;
    short tva = 0;
    short mode = 0;
    short mois = 0;
    // Per status, the signed amounts of the operation lines before the page.
    MontantSet report;
    // Expenses and receipts per status, and the net and VAT amounts, of every
    // operation line up to the page's last line.
    ExtMontantSet totaux;
    TvaMontant tvaTotaux;
};

#pragma pack(pop)

static_assert(sizeof(ListPageInfos) == 110);

// The bands of one printed page, vertical coordinates in points.
struct ListPrintInfos {
    Rect header;
    short soldesTop = 0;
    short soldesBottom = 0;
    short columnsTop = 0;
    short columnsBottom = 0;
    short linesPerPage = 0;
    short listTop = 0;
    short listBottom = 0;
    short lineHeight = 0;
    short totauxTop = 0;
    short totauxBottom = 0;
    Rect footer;
};

// The list view: printing reads its line height (GetLineHeight) and its
// column titles' height (GetHeaderHeight), hands it the page to print, then
// prints it through its pane (CPPrintable::Print), which draws the page's
// lines under the amounts it carries.
class ORVCompteListPageView {
public:
    virtual ~ORVCompteListPageView() = default;
    virtual CPListWithHeaderView& GetPagedList() = 0;
    // The page the next printing of the list view draws.
    virtual void SetPageInfos(const ListPageInfos& page) = 0;
};

// The balances panel: shown or hidden by the register's switch, and printed
// through its pane (all five panels one under the other).
class ORVCompteListSoldesPanel {
public:
    virtual ~ORVCompteListSoldesPanel() = default;
    virtual CPPane& GetSoldesPane() = 0;
    // Asks for that panel; answers it.
    virtual short SetCurrentPanel(short panel) = 0;
};

// The totals panel under the list: shown or hidden by the register's
// switch, and printed through its pane with the totals of the page given
// last.
class ORVCompteListTotauxPanel {
public:
    virtual ~ORVCompteListTotauxPanel() = default;
    virtual CPPane& GetTotauxPane() = 0;
    virtual void SetSubTotaux(const ExtMontantSet& totaux, const TvaMontant& tva) = 0;
};
