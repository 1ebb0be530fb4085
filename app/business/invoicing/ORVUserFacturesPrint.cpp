// Printing the invoices list: the layout of a page, the cutting of the
// displayed lines into pages with the totals they carry, and one page with
// its bands, its column titles, its lines and its totals box.

#include <algorithm>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesHeader.h"
#include "app/business/invoicing/ORVUserFacturesView.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPListWithHeaderView.h"

namespace {

constexpr short kFacturesPrintScale = 110;  // percent of the screen's heights
constexpr short kFacturesMinLineHeight = 5;
constexpr short kFacturesLineMargin = 5;
constexpr short kFacturesBandGap = 5;
constexpr short kFacturesTotalsHeight = 20;
constexpr short kFacturesTotalsInset = 2;
constexpr short kFacturesTotalsGap = 6;
constexpr short kFacturesTotalsTextInset = 8;
constexpr short kFacturesTotalsBaselineLift = 4;
constexpr short kFacturesTotalsLabels = 375;
constexpr short kFacturesTotalsLabelHT = 48;  // "HT", "TVA", "TTC"

// The values a page break looks at, as the page records keep them.
struct FacturesPageKeys {
    short client = 0, affaire = 0, affectation = 0, mode = 0;
    unsigned short mois = 0;

    FacturesPageKeys() = default;
    explicit FacturesPageKeys(const FactureHeader& h)
        : client(h.client), affaire(h.affaire), affectation(h.affectation), mode(h.mode), mois(h.mois)
    {
    }
    // Only the customer, payment mode, month, deal and assignment keys break
    // pages.
    bool Differs(ClassementFactures key, const FacturesPageKeys& other) const
    {
        switch (key) {
            case 4: return client != other.client;
            case 20: return mode != other.mode;
            case 22: return mois != other.mois;
            case 23: return affaire != other.affaire;
            case 30: return affectation != other.affectation;
            default: return false;
        }
    }
    void CopyTo(FacturesPageInfos& page) const
    {
        page.client = client;
        page.affaire = affaire;
        page.affectation = affectation;
        page.mode = mode;
        page.mois = mois;
    }
};

short Scaled(short height)
{
    // Whole-number arithmetic drops the fraction: 17 gives 1870 / 100 = 18.
    return static_cast<short>(height * kFacturesPrintScale / 100);
}

}  // namespace

// Places the bands from the header down and from the footer up; the list takes what lies between.
// Paginate and PrintContents both call it, so the pages drawn match the pages cut only when both
// are given the same rectangle and the list's heights have not changed in between.
void ORVUserFactures::UpdatePrintInfos(Rect pageRect, FacturesPrintInfos* infos)
{
    ORVGetDefaultHeaderRect(pageRect, &infos->header);
    ORVGetDefaultFooterRect(pageRect, &infos->footer);
    // Used when there is no list view: a text size of 12 gives lines of 17 and titles of 19,
    // printed at 18 and 20.
    short lineHeight = static_cast<short>(mTextSize + kFacturesLineMargin);
    short headerHeight = static_cast<short>(lineHeight + 2);
    if (auto* list = dynamic_cast<CPListWithHeaderView*>(mListView)) {
        lineHeight = list->GetLineHeight();
        headerHeight = list->GetHeaderHeight();
    } else if (mListView) {
        lineHeight = mListView->GetLineHeight();
        headerHeight = static_cast<short>(lineHeight + 2);
    }
    infos->columnsTop = static_cast<short>(infos->header.bottom + kFacturesBandGap);
    infos->columnsBottom = static_cast<short>(infos->columnsTop + Scaled(headerHeight));
    infos->lineHeight = std::max(kFacturesMinLineHeight, Scaled(lineHeight));
    infos->totalsBottom = static_cast<short>(infos->footer.top - kFacturesBandGap);
    infos->totalsTop = static_cast<short>(infos->totalsBottom - kFacturesTotalsHeight);
    // The list overlaps the title band and the totals box by one unit each. With columnsBottom at
    // 100 and totalsTop at 640 it runs from 99 to 641, and 542 / 18 gives 30 lines.
    infos->listTop = static_cast<short>(infos->columnsBottom - 1);
    infos->listBottom = static_cast<short>(infos->totalsTop + 1);
    // The minimum line height keeps the divisor above zero. On a very short page the result can be
    // zero or less, which Paginate raises to 1.
    infos->linesPerPage = static_cast<short>((infos->listBottom - infos->listTop) / infos->lineHeight);
}

// Cuts the lines into page records kept in mPages, which PrintListPage reads by page number; it
// must therefore run before the pages are drawn, and again once the lines change. The pages run
// downwards in a single column, and an empty list gives none.
void ORVUserFactures::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // Capped at 32767 because the page records hold their line numbers as shorts.
    const unsigned int count = std::min<unsigned int>(mLines.GetNumItems(), 0x7FFF);
    FacturesPrintInfos infos;
    UpdatePrintInfos(pageRect, &infos);
    mPages.clear();
    ORVUserPreferences& group = GetUserPrefs();
    // A group line reads as the first document of its group, whose id it
    // holds; a document the store no longer has counts as zeros.
    const auto read = [&](unsigned int line, FacturesDataItem* item, FactureHeader* header) {
        mLines.GetArrayItem(line, item);
        if (!group.GetFacture(item->facture, header))
            *header = FactureHeader();
    };
    if (count > 0) {
        // A page too short for one line still takes one, so that the pages
        // end.
        const unsigned int perPage = static_cast<unsigned int>(std::max<short>(infos.linesPerPage, 1));
        // The printed columns are laid out for every page at once; a line
        // whose text goes on over several rows fills as many of the page's.
        auto* list = dynamic_cast<CPListWithHeaderView*>(mListView);
        if (list)
            list->LayOutForPaper(static_cast<short>(pageRect.right - pageRect.left), 1, static_cast<long>(count),
                                 perPage);
        const auto lastOfPage = [list, count, perPage](unsigned int first) {
            return list ? static_cast<unsigned int>(list->GetLastLineOfPage(first, count, perPage))
                        : std::min(count, first + perPage - 1);
        };
        const bool rupture1 = mPrefs.rupture1 != 0;
        // The second key breaks pages only when breaks on the first are on too.
        const bool rupture2 = rupture1 && mPrefs.rupture2 != 0;
        FacturesDataItem item;
        FactureHeader header;
        // Starting from the first line's own values keeps that line from counting as a change.
        read(1, &item, &header);
        FacturesPageKeys keys(header);
        // Never reset at a break: the totals run through the whole list. If page 1 sums to 1000
        // and page 2 adds 500, page 2 has 1000 in totalTop and 1500 in totalBottom.
        TvaMontant running;
        unsigned int line = 1;
        while (line <= count) {
            FacturesPageInfos record;
            record.firstLine = static_cast<short>(line);
            record.lineHeight = infos.lineHeight;
            keys.CopyTo(record);
            record.totalTop = running;
            // The end must not lie before `line`, or the outer loop would stop advancing.
            const unsigned int end = lastOfPage(line);
            for (unsigned int taken = 0; line <= end; ++taken) {
                read(line, &item, &header);
                const FacturesPageKeys lineKeys(header);
                short reason = 0;
                // When both keys change on the same line, the first one gives the reason.
                if (rupture1 && lineKeys.Differs(mPrefs.classement1, keys))
                    reason = 1;
                else if (rupture2 && lineKeys.Differs(mPrefs.classement2, keys))
                    reason = 2;
                if (reason != 0) {
                    keys = lineKeys;
                    // A page that was filled up just before the change
                    // starts with it: the page keeps its line.
                    if (taken > 0) {
                        record.breakReason = reason;
                        break;
                    }
                    keys.CopyTo(record);
                }
                // A group line reads the header of its first document, so adding it as well would
                // count that document twice.
                if (item.kind == kFacturesDocument)
                    running.Add(header.total_ht, header.total_tva);
                ++line;
            }
            // Here `line` is the first line not taken, whether the page filled up or a break
            // closed it.
            record.lastLine = static_cast<short>(line - 1);
            record.totalBottom = running;
            mPages.push_back(record);
        }
    }
    *hPages = 1;
    *vPages = static_cast<short>(mPages.size());
    *acrossFirst = false;
}

// Draws one page from the records Paginate left. A null `env` is replaced by the page's own
// context, and without one the list and totals are left out, since they draw through it directly.
void ORVUserFactures::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect)
{
    if (!env)
        env = page.GetGraphicContext();
    FacturesPrintInfos infos;
    UpdatePrintInfos(pageRect, &infos);
    PrintHeader(doc, page, env, pageRect, infos);
    PrintFooter(doc, page, env, pageRect, infos);
    if (env)
        PrintListPage(doc, page, env, pageRect, page.GetPageNbr(), infos);
}

void ORVUserFactures::PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect,
                                  const FacturesPrintInfos& infos)
{
    unsigned char title[256] = {0};
    GetUserPrefs().GetName(title);
    ORVPrintDefaultHeader(doc, page, env, infos.header, title, nullptr);
}

void ORVUserFactures::PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect,
                                  const FacturesPrintInfos& infos)
{
    ORVPrintDefaultFooter(doc, page, env, infos.footer);
}

void ORVUserFactures::PrintListPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect, short n,
                                    const FacturesPrintInfos& infos)
{
    // Page numbers start at 1 while mPages starts at 0. A number without a record leaves the page
    // with just its header and footer.
    if (n < 1 || static_cast<std::size_t>(n) > mPages.size())
        return;
    const FacturesPageInfos& record = mPages[static_cast<std::size_t>(n - 1)];
    if (mHeaderView)
        mHeaderView->Print(doc, page, env, Rect{infos.columnsTop, pageRect.left, infos.columnsBottom, pageRect.right});
    if (auto* list = dynamic_cast<ORVUserFacturesView*>(mListView)) {
        // Given before Print so that the list has this page's record, with its lines and carried
        // totals, when it draws.
        list->SetPageInfos(record);
        // Without a header view of its own, the list prints its column
        // titles in their band.
        const short top = mHeaderView ? infos.listTop : infos.columnsTop;
        list->Print(doc, page, env, Rect{top, pageRect.left, infos.listBottom, pageRect.right});
    }
    PrintTotaux(page, env, Rect{infos.totalsTop, pageRect.left, infos.totalsBottom, pageRect.right}, record);
}

// Draws three equal boxes side by side for the amount before tax, the VAT and the sum. They come
// from totalBottom, so a page shows the total from the start of the list to its own end, and the
// last page that of the whole list.
void ORVUserFactures::PrintTotaux(CPPrintPage& page, CPGraphicEnv* env, Rect totals, const FacturesPageInfos& record)
{
    const bool colour = page.IsColorPage();
    env->ClearDrawingMode();
    env->Draw3DPlacardBackground(totals, colour, false, false);
    env->FrameRect(totals);
    const Rect inner{static_cast<short>(totals.top + kFacturesTotalsInset),
                     static_cast<short>(totals.left + kFacturesTotalsInset),
                     static_cast<short>(totals.bottom - kFacturesTotalsInset),
                     static_cast<short>(totals.right - kFacturesTotalsInset)};
    // Two gaps separate the three boxes: an inner width of 536 gives (536 - 12) / 3 = 174, and the
    // 2 units lost in the division stay empty on the right.
    const short width = static_cast<short>((inner.right - inner.left - 2 * kFacturesTotalsGap) / 3);
    env->SetTextStyle(0, 12, 0, 1);
    const ORVUserPreferences& group = GetUserPrefs();
    const double values[3] = {record.totalBottom.ht, record.totalBottom.tva, record.totalBottom.TTC()};
    const short baseline = static_cast<short>(inner.bottom - kFacturesTotalsBaselineLift);
    for (short k = 0; k < 3; ++k) {
        const short left = static_cast<short>(inner.left + k * (width + kFacturesTotalsGap));
        const Rect box{inner.top, left, inner.bottom, static_cast<short>(left + width)};
        env->Draw3DSubPlacardBackground(box, colour);
        env->FrameRect(box);
        env->SetForeColor(RGBColor{0, 0, 0});
        unsigned char text[256] = {0};
        CPStrGet(kFacturesTotalsLabels, static_cast<short>(kFacturesTotalsLabelHT + k), text);
        env->DrawLeftString(static_cast<short>(box.left + kFacturesTotalsTextInset), baseline, text);
        // Reuses the label's buffer, so the label has to be drawn first. The label starts at the
        // left of the box and the number ends at its right, on one baseline.
        MacNumToStr(values[k], text, group.GetDecimals(), group.GetThousands());
        env->DrawRightString(static_cast<short>(box.right - kFacturesTotalsTextInset), baseline, text);
    }
}
