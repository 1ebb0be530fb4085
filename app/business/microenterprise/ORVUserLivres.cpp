/*
 * Builds and prints two chronological books of a group's operations, one of receipts and one of
 * purchases. Paginate selects the operations, sorts them by day, adds month headers, month footers
 * and a grand total, then inserts page breaks, all in one flat item list. PrintContents draws one
 * page of that list from the start index and running totals stored in mPages, so a page can be
 * drawn without drawing those before it. The heights counted while paginating must therefore cover
 * what the drawing methods use. The two subclasses supply a text list and the test that decides
 * which categories belong.
 */
#include "app/account/document/ORVCompteSides.h"
#include "app/business/microenterprise/ORVUserLivres.h"

#include "app/account/datasets/ORVPrintPreview.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <unordered_map>

namespace {

constexpr ModuleGlobal kProComptes = 12;
constexpr ModuleGlobal kEveryCompte = 1;

// Heights of the layout.
constexpr long kPageHeader = 25;
constexpr long kPageFooter = 20;
constexpr long kLineHeight = 13;
// Covers the 16-unit month box and the column titles drawn at 27 below its top.
constexpr long kMonthHeaderHeight = 32;
constexpr long kMonthFooterHeight = 21;
// Drawn below a month footer, but counted by InsertPageBreaks with the item that follows, so a
// footer can end a page without needing room for the gap.
constexpr long kGap = 10;

// Length-prefixed strings. The literal is split after the length because a hex escape takes in
// every hex digit that follows: joined up, the A of Arial would become part of the number. The
// same goes for the 6 of 600ACH.
constexpr unsigned char kArial[] = "\x05"
                                   "Arial";
constexpr unsigned char kPurchasesNumber[] = "\x06"
                                             "600ACH";
// The prefix 0x2A is 42, the number of bytes in the message; it must change with the text.
constexpr unsigned char kTooManyPages[] = "\x2A"
                                         "Le document a trop de pages pour l'aper\x8Du.";

// The whole day of a date, as CPCompareDates without time orders them.
std::uint32_t DayKey(CPDate date)
{
    // Five bits hold the day and four the month, so comparing keys compares year, then month, then
    // day. 15 March 2024 gives 2024 * 512 + 3 * 32 + 15 = 1036399, and 1 April 2024 gives 1036417.
    unsigned short day = 0, month = 0, year = 0;
    CPGetDayMonthYear(date, &day, &month, &year);
    return std::uint32_t(year) << 9 | std::uint32_t(month) << 5 | day;
}

}  // namespace

// Opens no account and leaves infos at its initial values; the constructor with settings delegates
// here first.
ORVUserLivre::ORVUserLivre(ORVUserPreferences& group, CPPrintFormat& format, short list)
    : CPPrintHandler(*this, format), preferences(&group), textFont(CPImpGetTextFont(kArial)), mList(list)
{
    ResetCurrentItems();
}

ORVUserLivre::ORVUserLivre(ORVUserPreferences& group, const ORVLivreComptesInfos& settings, CPPrintFormat& format,
                           short list)
    : ORVUserLivre(group, format, list)
{
    infos = settings;
    // The accounts are opened before pagination because SelectOperations passes over an account
    // that yields no document. With 0 nothing is opened here.
    if (infos.whichComptes == 1)
        ORVUserDocumentOf(group).OpenAllComptes(kProComptes, true);
    else if (infos.whichComptes == 2)
        ORVUserDocumentOf(group).OpenAllComptes(kEveryCompte, true);
}

// Brings the drawing state and the list back to empty. curItem counts from 1, while items is
// indexed from 0. mPages is not touched; Paginate resets it itself.
void ORVUserLivre::ResetCurrentItems()
{
    total = 0;
    curMonth = curYear = 0;
    monthTotal = 0;
    curItem = 1;
    items.clear();
}

// Gives the upper bound for the n of GetNthCompte, so the two switches must treat whichComptes
// alike. An unknown value counts as no account and leads to an empty book.
short ORVUserLivre::GetNbOfComptes()
{
    switch (infos.whichComptes) {
        case 0:
        case 2: return ORVUserDocumentOf(*preferences).GetNbOfComptes();
        case 1: return ORVGroupMembersOf(*preferences).GetNbOfComptes(kProComptes);
        default: return 0;
    }
}

// Translates the n-th account of the chosen set into its position in the group. If the accounts
// matching kProComptes stand at positions 2 and 5, n = 2 gives position 5. Items store that
// position, and CompteAt later takes it without going through the set again.
bool ORVUserLivre::GetNthCompte(short n, ORVCompteDocumentInterface** compte, short* position)
{
    short member = n;
    switch (infos.whichComptes) {
        case 0:
        case 2: break;
        case 1:
            if (!ORVGroupMembersOf(*preferences).GetNthCompte(n, kProComptes, &member))
                return false;
            break;
        default: return false;
    }
    if (position)
        *position = member;
    return ORVUserDocumentOf(*preferences).GetNthCompte(member, compte, false);
}

ORVCompteDocumentInterface* ORVUserLivre::CompteAt(short position)
{
    // Looked up once a page: finding an open account compares files.
    const auto kept = mPageComptes.find(position);
    if (kept != mPageComptes.end())
        return kept->second;
    ORVCompteDocumentInterface* compte = nullptr;
    // A failed lookup is kept as null too, so it is not repeated for the other lines of the page.
    if (!ORVUserDocumentOf(*preferences).GetNthCompte(position, &compte, false))
        compte = nullptr;
    mPageComptes.emplace(position, compte);
    return compte;
}

double ORVUserLivre::AddRounded(double sum, double value) const
{
    // Rounding at each step keeps binary residue from piling up: with two decimals, 0.1 + 0.2 is
    // held as 0.3. Pagination and drawing both add through here, so the totals carried to a page
    // equal those printed on the page before.
    return CPArrondi(sum + value, static_cast<unsigned short>(ORVUserDocumentOf(*preferences).GetDecimals()), false);
}

// Pagination -------------------------------------------------------------------------------------

void ORVUserLivre::SelectOperations()
{
    const short count = GetNbOfComptes();
    for (short n = 1; n <= count; ++n) {
        ORVCompteDocumentInterface* compte = nullptr;
        short position = 0;
        if (!GetNthCompte(n, &compte, &position) || !compte)
            continue;
        auto* walk = ORVTotauxSideOf(compte);
        if (!walk)
            continue;
        // Whether a category of the account is of the book, read once.
        std::unordered_map<short, bool> ofTheBook;
        // Categories are read from this account's own set, which is why the map is rebuilt for
        // each account: the same number may mean something else in the next one.
        CPResourceSet& categories = compte->GetCategories();
        Operation op;
        unsigned int id = 0;
        for (bool more = walk->GetFirstOperation(&op, &id); more; more = walk->GetNextOperation(&op, &id)) {
            // The date used is the one from GetDatePointe, and both bounds are included: a period
            // of 1 to 31 January keeps operations of either day.
            const CPDate date = op.GetDatePointe();
            if (CPCompareDates(date, infos.debut, false) < 0 || CPCompareDates(date, infos.fin, false) > 0)
                continue;
            if (op.categorie == 0)
                continue;
            auto known = ofTheBook.find(op.categorie);
            if (known == ofTheBook.end()) {
                bool taken = false;
                // A category number without a record counts as outside the book, and the operation
                // is left out.
                if (categories.ResourceExists(op.categorie)) {
                    Categorie record;
                    categories.GetResource(op.categorie, &record, sizeof record);
                    taken = IsOfTheBook(record);
                }
                known = ofTheBook.emplace(op.categorie, taken).first;
            }
            if (op.status != kOpEngagee && op.status != kOpPointee)
                continue;
            if (!known->second)
                continue;
            // Amounts within 0.0001 of zero are dropped, as a computed zero may not be exactly 0.
            // Negative amounts beyond that are kept and lower the totals.
            if (op.montant > -0.0001 && op.montant < 0.0001)
                continue;
            // The item copies the date and amount but only refers to the operation by account
            // position and id. Totals thus stay as paginated, while PrintItem reads the texts
            // again.
            ORVUserLivreItem item;
            item.kind = ORVUserLivreItem::kLine;
            item.compte = position;
            item.index = id;
            item.date = date;
            item.month = CPGetMonth(date);
            item.year = CPGetYear(date);
            item.amount = op.montant;
            items.push_back(item);
        }
    }
}

void ORVUserLivre::SortItems()
{
    // By cash day; lines of one day keep the order they were read in.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order;
    order.reserve(items.size());
    for (std::size_t n = 0; n < items.size(); ++n)
        order.emplace_back(DayKey(items[n].date), std::uint32_t(n));
    // std::sort does not keep equal elements in order, so the original index is the second key.
    // Days 5, 3, 5 become (3,1), (5,0), (5,2), which keeps the two lines of day 5 as they were.
    std::sort(order.begin(), order.end());
    std::vector<ORVUserLivreItem> sorted;
    sorted.reserve(items.size());
    for (const auto& entry : order)
        sorted.push_back(items[entry.second]);
    items.swap(sorted);
}

void ORVUserLivre::GroupByMonth()
{
    // An empty selection gets no header and no grand total; InsertPageBreaks then still reports
    // one page, which shows just the page header and footer.
    if (items.empty())
        return;
    // Builds an item that is not an operation; its month and year let the header or footer name
    // its month.
    auto mark = [](unsigned int kind, unsigned short month, unsigned short year) {
        ORVUserLivreItem item;
        item.kind = kind;
        item.month = month;
        item.year = year;
        return item;
    };
    std::vector<ORVUserLivreItem> grouped;
    grouped.reserve(items.size() + items.size() / 8 + 8);
    // Needs sorted items, since each line is compared only with the one before. Two lines of
    // January and one of February become header, line, line, footer, header, line, footer, grand
    // total: 8 items. The year is compared too, so January of two years gives two groups.
    for (std::size_t n = 0; n < items.size(); ++n) {
        const ORVUserLivreItem& line = items[n];
        if (n == 0) {
            grouped.push_back(mark(ORVUserLivreItem::kMonthHeader, line.month, line.year));
        } else if (line.month != curMonth || line.year != curYear) {
            grouped.push_back(mark(ORVUserLivreItem::kMonthFooter, curMonth, curYear));
            grouped.push_back(mark(ORVUserLivreItem::kMonthHeader, line.month, line.year));
        }
        curMonth = line.month;
        curYear = line.year;
        grouped.push_back(line);
    }
    // No later line closes the last month, so its footer is added after the loop, ahead of the
    // grand total that depends on it.
    grouped.push_back(mark(ORVUserLivreItem::kMonthFooter, curMonth, curYear));
    grouped.push_back(mark(ORVUserLivreItem::kGrandTotal, 0, 0));
    items.swap(grouped);
}

// Measures the items in order and starts a page when the next one would not fit. With 100 units
// usable, a header (32) and five lines (65) make 97; a sixth line would make 110 and goes to the
// next page.
short ORVUserLivre::InsertPageBreaks(long usable)
{
    // Each page keeps the totals drawing carries into it.
    mPages.assign(1, PageStart{});
    if (items.empty())
        return 1;
    std::vector<ORVUserLivreItem> paged;
    paged.reserve(items.size() + items.size() / 40 + 2);
    double month = 0;
    double grand = 0;
    long used = 0;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const ORVUserLivreItem& item = items[k];
        long h = 0;
        switch (item.kind) {
            case ORVUserLivreItem::kLine: h = kLineHeight; break;
            // The first header has no month footer above it, hence no gap to count.
            case ORVUserLivreItem::kMonthHeader: h = k == 0 ? kMonthHeaderHeight : kMonthHeaderHeight + kGap; break;
            case ORVUserLivreItem::kMonthFooter: h = kMonthFooterHeight; break;
            case ORVUserLivreItem::kGrandTotal: h = kMonthFooterHeight + kGap; break;
            default: break;
        }
        // A page takes at least one item, however small it is.
        if (used + h > usable && used > 0) {
            // The page count is returned as a short. Beyond that limit both lists are emptied
            // before the throw, so that PrintContents finds no page to draw from a half-built
            // book.
            if (mPages.size() >= std::size_t(SHRT_MAX)) {
                mPages.clear();
                items.clear();
                throw CPException(static_cast<short>(1), kTooManyPages);
            }
            ORVUserLivreItem pageBreak;
            pageBreak.kind = ORVUserLivreItem::kPageBreak;
            paged.push_back(pageBreak);
            // Taken after the break is added, paged.size() is the zero-based index of the item
            // that opens the new page. After a header, five lines and the break it is 7. The sums
            // include what precedes the break, not the item about to be added.
            mPages.push_back(PageStart{paged.size(), month, grand});
            used = h;
        } else {
            used += h;
        }
        paged.push_back(item);
        // These sums must follow the same steps as those in PrintContents, or a page would start
        // from figures that differ from the ones just printed.
        if (item.kind == ORVUserLivreItem::kLine) {
            month = AddRounded(month, item.amount);
        } else if (item.kind == ORVUserLivreItem::kMonthFooter) {
            grand = AddRounded(grand, month);
            month = 0;
        }
    }
    items.swap(paged);
    return static_cast<short>(mPages.size());
}

void ORVUserLivre::Paginate(Rect drawingRect, short* hPages, short* vPages, bool*)
{
    *hPages = 1;
    *vPages = 1;
    // Rebuilds everything from the accounts, so it can run again after a change of format. Sorting
    // must precede grouping, and grouping must precede the page breaks, which are measured on the
    // finished list.
    ResetCurrentItems();
    mPages.assign(1, PageStart{});
    SelectOperations();
    SortItems();
    GroupByMonth();
    // What is left for items between page header and footer: a rectangle 800 high leaves 800 - 25
    // - 20 = 755.
    const long usable = long(drawingRect.bottom) - drawingRect.top - kPageHeader - kPageFooter;
    *vPages = InsertPageBreaks(usable);
    // GroupByMonth left the last month in these.
    curMonth = curYear = 0;
}

void ORVUserLivre::PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    const short number = page.GetPageNbr();
    // Page numbers start at 1; a number outside the last pagination draws nothing.
    if (!env || number < 1 || std::size_t(number) > mPages.size())
        return;
    const PageStart& start = mPages[std::size_t(number) - 1];
    // Restores the state this page starts with, instead of relying on what the previously drawn
    // page left behind.
    curItem = static_cast<long long>(start.first) + 1;
    monthTotal = start.monthTotal;
    total = start.total;
    curMonth = curYear = 0;
    // Forgets the accounts found for the last page, as one may have been closed since.
    mPageComptes.clear();

    Drawing d;
    d.env = env;
    d.pageNumber = number;
    d.r = r;
    // Each call returns the edge of the space it leaves, so from here on d.r is the area for items
    // alone.
    d.r.top = PrintHeader(d);
    d.r.bottom = PrintFooter(d);
    // A month carried over from the previous page has no header here, so its frame starts at the
    // top of the area.
    Rect frame = d.r;
    long y = d.r.top;
    const long long count = static_cast<long long>(items.size());
    while (curItem <= count) {
        const ORVUserLivreItem& item = items[std::size_t(curItem - 1)];
        curMonth = item.month;
        curYear = item.year;
        ++curItem;
        switch (item.kind) {
            case ORVUserLivreItem::kLine:
                y = PrintItem(d, y, item);
                monthTotal = AddRounded(monthTotal, item.amount);
                break;
            case ORVUserLivreItem::kMonthHeader:
                frame.top = short(y);
                y = PrintMonthHeader(d, y, item);
                break;
            case ORVUserLivreItem::kMonthFooter:
                frame.bottom = short(y + 1);
                PrintFrame(d, frame);
                // The footer prints monthTotal, so the sum is moved into total and cleared only
                // after this call.
                y = PrintMonthFooter(d, y, item) + kGap;
                total = AddRounded(total, monthTotal);
                monthTotal = 0;
                break;
            case ORVUserLivreItem::kGrandTotal: y = PrintTotalFooter(d, y); break;
            default: break;
        }
        // A break inside the switch would leave only the switch; this one ends the page. curItem
        // is already past the break item.
        if (item.kind == ORVUserLivreItem::kPageBreak)
            break;
    }
}

CPPrintPreviewBase* ORVUserLivre::MakePrintPreview(CPPrintable& printable, CPPrintFormat& format)
{
    // The window title is text 1 of the book's own list, with the group's name inserted in it.
    CPString title(mList, 1);
    unsigned char name[256];
    ORVUserStore& store = ORVUserStoreOf(*preferences);
    CPStrInsertVar(title, 1, store.GetName(name));
    return ORVMakePrintPreview(ORVGroupWindowOwnerOf(*preferences), ORVGroupLifeOf(*preferences), printable, format,
                               title, store.GetWindowPos());
}

// Drawing ----------------------------------------------------------------------------------------

void ORVUserLivre::SetStyle(const Drawing& d, short sizeStep, bool bold)
{
    // Sizes are relative to textSize: a step of 0 is for lines and column titles, 1 for headings,
    // totals and page texts.
    d.env->SetTextStyle(textFont, static_cast<unsigned short>(textSize + sizeStep), bold ? 1 : 0, 1);
}

CPString ORVUserLivre::Amount(double value) const
{
    unsigned char text[256];
    const ORVUserDocumentInterface& user = ORVUserDocumentOf(*preferences);
    MacNumToStr(value, text, user.GetDecimals(), user.GetThousands());
    return CPString(text);
}

CPString ORVUserLivre::MonthAndYear(const ORVUserLivreItem& item) const
{
    unsigned char text[256];
    // The month name goes into result before the same buffer is filled again with the year. The
    // year is formatted without a thousands separator, so 2024 stays in one piece.
    CPString result(CPGetMonthName(item.month, text));
    CPStrConcat(result, ' ');
    CPStrConcat(result, MacNumToStr(item.year, text, 0, false));
    return result;
}

short ORVUserLivre::PrintHeader(const Drawing& d)
{
    const Rect& r = d.r;
    CPGraphicEnv& env = *d.env;
    env.ClearGraphicMode();
    const short v = short(r.top + 15);
    ORVUserAddress address;
    ORVUserDocumentOf(*preferences).GetUserAddress(&address);
    unsigned char name[256];
    // Without a company name, the group's own name stands at the left of the page.
    if (address.company[0] != 0)
        CPStrCopy(address.company, name);
    else
        ORVUserStoreOf(*preferences).GetName(name);
    CPString title(mList, 12);
    unsigned char date[256];
    // One buffer serves both dates, so the first must be inserted before the second is formatted.
    CPStrInsertVar(title, 1, CPDateToStr(infos.debut, date));
    CPStrInsertVar(title, 2, CPDateToStr(infos.fin, date));
    SetStyle(d, 1, true);
    // Measured in bold, the style the title is drawn in. The name at the left is then fitted and
    // drawn in the plain style, since a width holds only for the style set at that moment.
    const short titleWidth = env.GetStringWidth(title);
    SetStyle(d, 1, false);
    env.DrawLeftString(r.left, v, ORVFitBeforeCentredTitle(env, name, r, titleWidth));
    SetStyle(d, 1, true);
    env.DrawCenterString(r.left, r.right, v, title);
    SetStyle(d, 1, false);
    env.DrawRightString(r.right, v, CPDateToStr(CPGetDate(), date));
    return short(r.top + kPageHeader);
}

short ORVUserLivre::PrintFooter(const Drawing& d)
{
    const Rect& r = d.r;
    SetStyle(d, 1, false);
    CPString text(mList, 13);
    unsigned char number[256];
    CPStrInsertVar(text, 1, MacNumToStr(d.pageNumber, number, 0, false));
    d.env->DrawCenterString(r.left, r.right, short(r.bottom - 5), text);
    // The new lower edge for the items; kPageFooter is also what Paginate subtracts.
    return short(r.bottom - kPageFooter);
}

long ORVUserLivre::PrintMonthHeader(const Drawing& d, long y, const ORVUserLivreItem& item)
{
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    env.FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    SetStyle(d, 1, true);
    env.DrawLeftString(short(r.left + 5), short(y + 11), MonthAndYear(item));
    SetStyle(d, 0, true);
    const short v = short(y + 27);
    // The left offsets 5, 45, 95 and 205 and the right ones 135 and 5 are repeated in PrintItem; a
    // column moved here must move there too.
    env.DrawLeftString(short(r.left + 5), v, CPString(mList, 14));
    env.DrawLeftString(short(r.left + 45), v, CPString(mList, 15));
    env.DrawLeftString(short(r.left + 95), v, CPString(mList, 16));
    env.DrawLeftString(short(r.left + 205), v, CPString(mList, 18));
    env.DrawLeftString(short(r.right - 135), v, CPString(mList, 20));
    env.DrawRightString(short(r.right - 5), v, CPString(mList, 19));
    return y + kMonthHeaderHeight;
}

long ORVUserLivre::PrintItem(const Drawing& d, long y, const ORVUserLivreItem& item)
{
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    SetStyle(d, 0, false);
    const short v = short(y + 8);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 5), v, CPDateToStr(item.date, text));

    // The operation read again; an account closed since the pagination
    // leaves its columns empty.
    unsigned char piece[256] = {0};
    unsigned char tiers[256] = {0};
    unsigned char label[256] = {0};
    unsigned char mode[256] = {0};
    Operation op;
    ORVCompteDocumentInterface* compte = CompteAt(item.compte);
    // If this fails, date and amount are still printed, as they come from the item, so the lines
    // continue to add up to the month total.
    if (compte && compte->GetOperation(item.index, &op)) {
        CPStrCopy(op.noPiece, piece);
        CPStrCopy(op.libelle, label);
        // An operation with no third party, or one whose record is gone, shows text 17 of the list
        // instead.
        if (op.tiers != 0 && compte->GetTiers().ResourceExists(op.tiers))
            compte->GetTiers().GetResourceName(op.tiers, tiers);
        else
            CPStrCopy(CPString(mList, 17), tiers);
        if (op.mode != 0 && compte->GetModes().ResourceExists(op.mode))
            compte->GetModes().GetResourceName(op.mode, mode);
    }
    env.DrawLeftString(short(r.left + 45), v, piece);
    // Each limit leaves 5 units before the next column: 205 - 95 - 5 = 105 here. The label runs
    // from 205 to 135 before the right edge, so its limit is the width less 345, or 195 on a width
    // of 540.
    env.TruncString(tiers, 105, false, true);
    env.DrawLeftString(short(r.left + 95), v, tiers);
    env.TruncString(label, short(r.right - r.left - 345), false, true);
    env.DrawLeftString(short(r.left + 205), v, label);
    env.TruncString(mode, 65, false, true);
    env.DrawLeftString(short(r.right - 135), v, mode);
    env.DrawRightString(short(r.right - 5), v, Amount(item.amount));
    return y + kLineHeight;
}

// Prints monthTotal as it stands, including what was carried over from earlier pages. The gap
// below is added by the caller.
long ORVUserLivre::PrintMonthFooter(const Drawing& d, long y, const ORVUserLivreItem& item)
{
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    env.FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    SetStyle(d, 1, true);
    CPString text(mList, 21);
    CPStrInsertVar(text, 1, MonthAndYear(item));
    env.DrawLeftString(short(r.left + 5), short(y + 11), text);
    env.DrawRightString(short(r.right - 5), short(y + 11), Amount(monthTotal));
    return y + kMonthFooterHeight;
}

// Relies on the last month footer having already been added to total, which the order set by
// GroupByMonth ensures.
long ORVUserLivre::PrintTotalFooter(const Drawing& d, long y)
{
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    env.FrameRect(Rect{short(y), r.left, short(y + 16), r.right});
    SetStyle(d, 1, true);
    env.DrawLeftString(short(r.left + 5), short(y + 11), CPString(mList, 23));
    env.DrawRightString(short(r.right - 5), short(y + 11), Amount(total));
    return y + kMonthFooterHeight;
}

void ORVUserLivre::PrintFrame(const Drawing& d, Rect frame)
{
    d.env->FrameRect(frame);
}

// The two books -----------------------------------------------------------------------------------

ORVUserLivreRecettes::ORVUserLivreRecettes(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVUserLivre(group, format, kRecettesTexts)
{
}

ORVUserLivreRecettes::ORVUserLivreRecettes(ORVUserPreferences& group, const ORVLivreComptesInfos& settings,
                                           CPPrintFormat& format)
    : ORVUserLivre(group, settings, format, kRecettesTexts)
{
}

// Amounts play no part: a negative operation in a receipts category belongs to this book as well.
bool ORVUserLivreRecettes::IsOfTheBook(const Categorie& categorie) const
{
    return categorie.type == kCategorieRecette;
}

ORVUserLivreAchats::ORVUserLivreAchats(ORVUserPreferences& group, CPPrintFormat& format)
    : ORVUserLivre(group, format, kAchatsTexts)
{
}

ORVUserLivreAchats::ORVUserLivreAchats(ORVUserPreferences& group, const ORVLivreComptesInfos& settings,
                                       CPPrintFormat& format)
    : ORVUserLivre(group, settings, format, kAchatsTexts)
{
}

// Either test is enough. An expense category numbered 600ach gets in through the second one; a
// category of another type with that number does not, unless IsAchat accepts it.
bool ORVUserLivreAchats::IsOfTheBook(const Categorie& categorie) const
{
    // The register takes the number written in any case, with or without
    // accents; the exact number is the category's own purchases test.
    return categorie.IsAchat() ||
           (categorie.type == kCategorieDepense && CPStrEqual(categorie.noCompte, kPurchasesNumber, false, false));
}
