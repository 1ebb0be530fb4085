/*
 * Prints the statement of one third party across the group's accounts, with debit, credit and a
 * running balance. Paginate has to run first: it gathers the lines from each account, sorts them,
 * letters the settled pairs and marks where pages begin. PrintContents then draws one page at a
 * time from that list. The balance, the two totals and the next line to draw are shared state that
 * moves forward from page to page, so a page asked for out of turn first has the earlier lines
 * summed without drawing.
 */
#include "app/account/document/ORVCompteSides.h"
#include "app/business/parties/ORVCompteTiersReport.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVFacture.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <climits>
#include <cmath>
#include <cstring>

namespace {

constexpr short kReportStrings = 654;
constexpr short kFooterStrings = 655;
constexpr short kFooterIndex = 15;
constexpr unsigned short kTextMode = 1;
constexpr unsigned char kPlain = 0;
constexpr unsigned char kBold = 1;
// Amounts closer to zero than this are no amount.
constexpr double kZero = 0.0001;
// Header, footer, titles and totals row take 85 points of a page; a line 11.
constexpr short kPageFurniture = 85;
// The 85 above are made of the 25 points PrintHeader takes, the 20 of PrintFooter, the 20 of
// PrintTitles and 20 for the totals row. Changing one of those offsets means changing the constant
// too.
constexpr short kLineHeight = 11;
// Every member account takes part in this module kind.
constexpr unsigned char kEveryMember = 1;

void DrawAmount(CPGraphicEnv* env, short right, short v, double value)
{
    unsigned char text[256] = {0};
    MacNumToStr(value, text, 2, true);
    env->DrawRightString(right, v, text);
}

// The letter code of group g: base 26 in "A" to "Z", padded on the left
// with "A" to `width` digits.
void LetterCode(std::uint32_t g, short width, unsigned char* out)
{
    // Digits come out lowest first and are reversed at the end. With width 2, group 0 gives "AA",
    // 26 gives "BA" and 27 gives "BB". The do loop makes sure that group 0 still yields a letter.
    unsigned char digits[32];
    short count = 0;
    do {
        digits[count++] = static_cast<unsigned char>('A' + g % 26);
        g /= 26;
    } while (g > 0 && count < 32);
    while (count < width && count < 32)
        digits[count++] = 'A';
    out[0] = static_cast<unsigned char>(count);
    for (short i = 0; i < count; ++i)
        out[1 + i] = digits[count - 1 - i];
}

// Gives the same width to all letter codes of a report: 25 pairs need 1 letter, 26 give 2 and 676
// give 3. No pairs still give 1. The highest group number is pairs - 1, so it fits.
short Base26Width(std::uint32_t pairs)
{
    short width = 1;
    while (pairs >= 26) {
        pairs /= 26;
        ++width;
    }
    return width;
}

}  // namespace

// Orders by day, then puts a line before a payment of the same day, then falls back on the order
// of gathering. That last number differs for each item, so the result does not depend on how the
// sort treats equal items.
std::int64_t ORVCompteTiersReportItem::sCompareItems(const ORVCompteTiersReportItem& a,
                                                     const ORVCompteTiersReportItem& b, unsigned int, void*)
{
    if (a.day != b.day)
        return a.day < b.day ? -1 : 1;
    if (a.payment != b.payment)
        return a.payment ? 1 : -1;
    if (a.order != b.order)
        return a.order < b.order ? -1 : 1;
    return 0;
}

ORVCompteClientReport::ORVCompteClientReport(ORVUserPreferences& group, CPPrintFormat& format)
    : CPPrintable(), CPPrintHandler(*this, format), mGroup(&group), mFont(CPImpGetTextFont(CPString("Arial")))
{
}

ORVCompteClientReport::ORVCompteClientReport(ORVUserPreferences& group, CPResID tiers, CPPrintFormat& format)
    : ORVCompteClientReport(group, format)
{
    mTiers = tiers;
    // The accounts are opened here, ahead of Paginate, which goes through them by number.
    ORVUserDocumentOf(*mGroup).OpenAllComptes(kEveryMember, true);
}

ORVCompteClientReport::~ORVCompteClientReport() = default;

short ORVCompteClientReport::GetNbOfComptes()
{
    return ORVUserDocumentOf(*mGroup).GetNbOfComptes();
}

bool ORVCompteClientReport::GetNthCompte(short n, ORVCompteDocumentInterface** compte)
{
    // The caller's pointer is written only on success; a failed call and a null result both count
    // as no account.
    ORVCompteDocumentInterface* found = nullptr;
    if (!ORVUserDocumentOf(*mGroup).GetNthCompte(n, &found, false) || !found)
        return false;
    *compte = found;
    return true;
}

// Adds one line, and for a settled operation a second one that pays it off. A settled line of 70
// gives +70 on the operation's date and -70 on its GetDatePointe() date, so the pair leaves the
// balance unchanged once both are counted.
void ORVCompteClientReport::AddLine(ORVCompteTiersReportItem& line, std::uint32_t* pairs)
{
    line.day = CPGetDayNumber(line.date);
    // The number is set before the copy below is made, so both halves share it and later get the
    // same letters. Numbers start at 1, and 0 means unpaired.
    if (line.settled)
        line.pairNumber = ++*pairs;
    // The 1-based place the item is about to take, hence unique within the list.
    line.order = mItems.GetNumItems() + 1;
    mItems.AddItem(line);
    if (!line.settled)
        return;
    ORVCompteTiersReportItem payment = line;
    payment.amount = -line.amount;
    payment.payment = true;
    payment.date = line.operation.GetDatePointe();
    payment.day = CPGetDayNumber(payment.date);
    payment.order = mItems.GetNumItems() + 1;
    mItems.AddItem(payment);
}

// Takes from one account the part of each operation that concerns the third party. The tiers
// number is the account's own, and pairs runs on from one account to the next so that pair numbers
// stay distinct.
void ORVCompteClientReport::GatherCompte(ORVCompteDocumentInterface& compte, CPResID tiers, std::uint32_t* pairs)
{
    // The walk over the operations is the accounts' side that the totals
    // read too; an account without it has nothing to give.
    auto* walk = ORVTotauxSideOf(&compte);
    if (!walk)
        return;
    Operation op;
    unsigned int position = 0;
    for (bool more = walk->GetFirstOperation(&op, &position); more; more = walk->GetNextOperation(&op, &position)) {
        const bool settled = op.status == kOpEngagee || op.status == kOpPointee;
        if (op.tiers == tiers) {
            // The sign turns round from the account's side to the third party's. For an operation
            // of -100 with a split line of -30 for someone else, the amount starts at 100 and ends
            // at 70.
            double amount = -op.montant;
            if (op.sousOpsNbr > 0) {
                SousOperation line;
                unsigned int linePosition = 0;
                for (bool next = walk->GetFirstSousOperation(op, &line, &linePosition); next;
                     next = walk->GetNextSousOperation(op, &line, &linePosition))
                    if (line.tiers != tiers)
                        amount += line.montant;
            }
            // An operation whose split lines all go to others comes down to about 0 and is dropped
            // before AddLine can use up a pair number.
            if (std::fabs(amount) < kZero)
                continue;
            ORVCompteTiersReportItem item;
            item.date = op.date;
            item.amount = amount;
            item.settled = settled;
            // A plain pointer, read again by GetItemLabel while printing, so the account must
            // outlive the items.
            item.compte = &compte;
            item.opPosition = position;
            item.operation = op;
            // One line stands for the whole operation: its split lines for this third party are
            // already in the amount, and the else branch is not taken, so they are not counted
            // twice.
            AddLine(item, pairs);
        } else if (op.sousOpsNbr > 0) {
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool next = walk->GetFirstSousOperation(op, &line, &linePosition); next;
                 next = walk->GetNextSousOperation(op, &line, &linePosition)) {
                if (line.tiers != tiers)
                    continue;
                // Lines of split lines are taken whatever their amount.
                ORVCompteTiersReportItem item;
                item.date = op.date;
                item.amount = -line.montant;
                item.settled = settled;
                item.compte = &compte;
                item.opPosition = position;
                item.operation = op;
                // A marker other than 0 tells GetItemLabel to add the split line's own label to
                // the operation's.
                item.sousOpMarker = position;
                item.sousOperation = line;
                AddLine(item, pairs);
            }
        }
    }
}

void ORVCompteClientReport::Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // The records made for the lines read the clock once.
    CPStackRecordClock clock;
    *hPages = 1;
    *vPages = 0;
    *acrossFirst = true;
    // Items and page starts are rebuilt from nothing, so paginating again with another page size
    // does not double the lines.
    mItems.Clear();
    mPageStarts.clear();

    CPResourceSet& groupTiers = ORVUserStoreOf(*mGroup).GetTiers();
    // Without a valid third party the list stays empty and the count of vertical pages stays 0.
    if (mTiers != 0 && groupTiers.ResourceExists(mTiers)) {
        unsigned char name[256] = {0};
        groupTiers.GetResourceName(mTiers, name);
        std::uint32_t pairs = 0;
        const short count = GetNbOfComptes();
        for (short n = 1; n <= count; ++n) {
            ORVCompteDocumentInterface* compte = nullptr;
            if (!GetNthCompte(n, &compte))
                continue;
            // Third parties meet across accounts by name.
            CPResourceSet& tiers = compte->GetTiers();
            if (!tiers.ResourceExists(name))
                continue;
            // The same third party may have a different number in each account, so the shared name
            // is turned into this account's number.
            GatherCompte(*compte, tiers.GetResourceID(name), &pairs);
        }

        // Sorting comes before lettering and cutting, because both follow the printed order.
        mItems.SortArray(nullptr, &ORVCompteTiersReportItem::sCompareItems);

        // Letters in the order in which the pairs first appear.
        const short width = Base26Width(pairs);
        // Indexed by pair number, which starts at 1, hence the extra slot. If pair 3 comes first
        // in the sorted list, groups[3] becomes 1 and its letter is A; its other half finds the 1
        // and gets A as well.
        std::vector<std::uint32_t> groups(std::size_t(pairs) + 1, 0);  // group + 1; 0: none yet
        std::uint32_t g = 0;
        const unsigned int lines = mItems.GetNumItems();
        for (unsigned int i = 1; i <= lines; ++i) {
            auto* item = static_cast<ORVCompteTiersReportItem*>(mItems.ItemAddress(i));
            if (item->pairNumber == 0 || item->pairNumber > pairs)
                continue;
            std::uint32_t& code = groups[item->pairNumber];
            if (code == 0)
                code = ++g;
            LetterCode(code - 1, width, item->letters);
        }
    }

    // Cutting. A page too short for a line still takes one, and a page count
    // that would overflow takes more lines a page: nothing is left out.
    const unsigned int lines = mItems.GetNumItems();
    if (lines > 0) {
        const long height = long(drawingRect.bottom) - drawingRect.top;
        // A height of 780 leaves 695 points for lines, and 695 / 11 gives 63 lines a page. With
        // 130 lines the pages then start at 1, 64 and 127.
        long perPage = height > kPageFurniture ? (height - kPageFurniture) / kLineHeight : 0;
        if (perPage < 1)
            perPage = 1;
        // Rounds lines / 32767 up, since the page count is returned in a short: 40000 lines need
        // at least 2 a page.
        const long atLeast = (long(lines) + SHRT_MAX - 1) / SHRT_MAX;
        if (perPage < atLeast)
            perPage = atLeast;
        for (unsigned int i = 1; i <= lines; i += static_cast<unsigned int>(perPage)) {
            static_cast<ORVCompteTiersReportItem*>(mItems.ItemAddress(i))->pageStart = true;
            mPageStarts.push_back(i);
        }
        *vPages = static_cast<short>(mPageStarts.size());
    }

    mDebitTotal = 0;
    mCreditTotal = 0;
    mBalance = 0;
    // The sums and the line counter start together; mNextLine tells which lines the sums already
    // include.
    mNextLine = 1;
}

void ORVCompteClientReport::AddToBalance(const ORVCompteTiersReportItem& item)
{
    // Rounding at each step to the group's decimals keeps binary fractions from piling up over a
    // long report.
    mBalance = CPArrondi(mBalance + item.amount, static_cast<unsigned short>(ORVUserDocumentOf(*mGroup).GetDecimals()));
}

// Both totals are kept positive: an amount of -70 adds 70 to the debit and +70 adds 70 to the
// credit.
void ORVCompteClientReport::AddToTotals(const ORVCompteTiersReportItem& item)
{
    if (item.amount < 0)
        mDebitTotal -= item.amount;
    else if (item.amount > 0)
        mCreditTotal += item.amount;
}

void ORVCompteClientReport::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    if (!env)
        return;
    const unsigned int lines = mItems.GetNumItems();
    // The sums of the earlier pages, taken without being drawn: a print of a
    // page range, or pages drawn in another order than their own.
    const short number = page.GetPageNbr();
    unsigned int first = lines + 1;
    // Checking for 1 or more first matters, as a negative short would turn into a huge size_t. A
    // page number beyond the list leaves first past the last line, so no line is drawn.
    if (number >= 1 && std::size_t(number) <= mPageStarts.size())
        first = mPageStarts[std::size_t(number) - 1];
    if (mNextLine > first) {
        mDebitTotal = 0;
        mCreditTotal = 0;
        mBalance = 0;
        mNextLine = 1;
    }
    for (; mNextLine < first && mNextLine <= lines; ++mNextLine) {
        const auto& item = *static_cast<const ORVCompteTiersReportItem*>(mItems.ItemAddress(mNextLine));
        AddToBalance(item);
        AddToTotals(item);
    }

    Rect frame = r;
    frame.top = PrintHeader(doc, page, env, r);
    frame.bottom = PrintFooter(doc, page, env, r);
    PrintFrame(doc, page, env, frame);
    short top = PrintTitles(doc, page, env, frame);
    bool drawn = false;
    while (mNextLine <= lines) {
        const auto& item = *static_cast<const ORVCompteTiersReportItem*>(mItems.ItemAddress(mNextLine));
        // The page's own first line carries the mark too, so the mark ends the page only once
        // something has been drawn.
        if (item.pageStart && drawn)
            break;
        top = PrintItem(doc, page, env, frame, top, item);
        drawn = true;
        ++mNextLine;
        // PrintItem has already added the line to the balance, so only the totals are left to
        // update here.
        AddToTotals(item);
    }
    // Drawn after the lines, so the row gives the sums from the first line of the report to the
    // last one on this page.
    PrintTotaux(doc, page, env, frame);
}

void ORVCompteClientReport::SetTextStyle(CPGraphicEnv* env, unsigned short size, unsigned char face) const
{
    env->SetTextStyle(mFont, size, face, kTextMode);
}

// Draws the company, the heading and today's date on one baseline, and returns the top of the
// frame, 25 points down.
short ORVCompteClientReport::PrintHeader(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r)
{
    env->ClearGraphicMode();
    const short baseline = static_cast<short>(r.top + 15);

    ORVUserAddress address;
    ORVUserDocumentOf(*mGroup).GetUserAddress(&address);
    unsigned char company[256] = {0};
    // A length byte of 0 means that no company was entered; the group's name stands in.
    if (address.company[0] != 0)
        CPStrCopy(address.company, company);
    else
        ORVUserStoreOf(*mGroup).GetName(company);
    CPResourceSet& groupTiers = ORVUserStoreOf(*mGroup).GetTiers();
    const bool headed = mTiers != 0 && groupTiers.ResourceExists(mTiers);
    CPString heading;
    short headingWidth = 0;
    if (headed) {
        unsigned char name[256] = {0};
        groupTiers.GetResourceName(mTiers, name);
        heading = CPString(kReportStrings, GetHeadingIndex());
        CPStrInsertVar(heading, 1, name);
        SetTextStyle(env, static_cast<unsigned short>(mFontSize + 1), kPlain);
        // The width has to be measured in the heading's own style, before the switch to bold 10 in
        // which the company is fitted and drawn. That is why the heading's style is set twice.
        headingWidth = env->GetStringWidth(heading);
    }
    SetTextStyle(env, 10, kBold);
    if (headed)
        ORVFitBeforeCentredTitle(*env, company, r, headingWidth);
    env->DrawLeftString(r.left, baseline, company);
    if (headed) {
        SetTextStyle(env, static_cast<unsigned short>(mFontSize + 1), kPlain);
        env->DrawCenterString(r.left, r.right, baseline, heading);
    }

    unsigned char today[256] = {0};
    CPDateToStr(CPGetDate(), today);
    SetTextStyle(env, 10, kPlain);
    env->DrawRightString(r.right, baseline, today);
    return static_cast<short>(r.top + 25);
}

short ORVCompteClientReport::PrintFooter(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    unsigned char number[256] = {0};
    NumToString(page.GetPageNbr(), number);
    CPString footer(kFooterStrings, kFooterIndex);
    CPStrInsertVar(footer, 1, number);
    SetTextStyle(env, 11, kPlain);
    env->DrawCenterString(r.left, r.right, static_cast<short>(r.bottom - 5), footer);
    // The frame ends here, 20 points above the page's bottom, which leaves room for the page
    // number.
    return static_cast<short>(r.bottom - 20);
}

void ORVCompteClientReport::PrintFrame(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r)
{
    env->FrameRect(r);
}

// These offsets have to agree with those of PrintItem: 5, 55 and 115 from the left, then 130, 70
// and 10 from the right for debit, credit and balance. The letters' title ends 190 from the right,
// over codes that start at 210.
short ORVCompteClientReport::PrintTitles(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r)
{
    SetTextStyle(env, mFontSize, kBold);
    const short v = static_cast<short>(r.top + 12);
    env->DrawLeftString(static_cast<short>(r.left + 5), v, CPString(kReportStrings, 4));
    env->DrawLeftString(static_cast<short>(r.left + 55), v, CPString(kReportStrings, 5));
    env->DrawLeftString(static_cast<short>(r.left + 115), v, CPString(kReportStrings, 6));
    env->DrawRightString(static_cast<short>(r.right - 190), v, CPString(kReportStrings, 7));
    env->DrawRightString(static_cast<short>(r.right - 130), v, CPString(kReportStrings, 8));
    env->DrawRightString(static_cast<short>(r.right - 70), v, CPString(kReportStrings, 9));
    env->DrawRightString(static_cast<short>(r.right - 10), v, CPString(kReportStrings, 10));
    env->MoveTo(r.left, static_cast<short>(r.top + 19));
    env->LineTo(static_cast<short>(r.right - 1), static_cast<short>(r.top + 19));
    return static_cast<short>(r.top + 20);
}

// Builds the label in the caller's buffer, which needs 256 bytes for a full Pascal string. A
// payment puts the finished label into string 13, then adds its mode and cheque number when there
// are any.
void ORVCompteClientReport::GetItemLabel(const ORVCompteTiersReportItem& item, unsigned char* label) const
{
    CPStrCopy(item.operation.libelle, label, 255);
    if (item.sousOpMarker != 0) {
        CPStrConcat(label, '/');
        CPStrConcat(label, item.sousOperation.libelle, 255);
    }
    if (!item.payment)
        return;
    CPString payment(kReportStrings, 13);
    CPStrInsertVar(payment, 1, label);
    CPStrCopy(payment, label);
    const Operation& op = item.operation;
    // Mode numbers belong to the account the line came from, so the name is looked up there; a
    // mode missing from that account is left out.
    if (op.mode != 0 && item.compte && item.compte->GetModes().ResourceExists(op.mode)) {
        unsigned char mode[256] = {0};
        item.compte->GetModes().GetResourceName(op.mode, mode);
        if (label[0] != 0)
            CPStrConcat(label, CPString(kReportStrings, 12), 255);
        CPStrConcat(label, mode, 255);
    }
    if (op.noCheque[0] != 0) {
        if (label[0] != 0)
            CPStrConcat(label, ' ');
        CPStrConcat(label, op.noCheque, 255);
    }
}

short ORVCompteClientReport::PrintItem(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r, short top,
                                       const ORVCompteTiersReportItem& item)
{
    // The balance is updated before drawing, so the amount in the last column includes this line.
    // Calling this twice for one item would count it twice.
    AddToBalance(item);
    SetTextStyle(env, mFontSize, kPlain);
    const short v = static_cast<short>(top + 10);

    unsigned char text[256] = {0};
    CPDateToStr(item.date, text);
    env->DrawLeftString(static_cast<short>(r.left + 5), v, text);
    CPStrCopy(item.operation.noPiece, text, 255);
    env->DrawLeftString(static_cast<short>(r.left + 55), v, text);
    GetItemLabel(item, text);
    // Stops 5 points short of the letters, which start at right - 210. A frame from 0 to 540
    // leaves 325 - 115 = 210 points for the label.
    const short labelWidth = static_cast<short>((r.right - 215) - (r.left + 115));
    CPImplSizeOnWidthString(env, text, labelWidth, false, true);
    env->DrawLeftString(static_cast<short>(r.left + 115), v, text);
    env->DrawLeftString(static_cast<short>(r.right - 210), v, item.letters);
    // The column carries the sign, so a debit is drawn as a positive number. An amount of exactly
    // 0, possible for a split line, fills neither column but still shows the balance.
    if (item.amount < 0)
        DrawAmount(env, static_cast<short>(r.right - 130), v, -item.amount);
    else if (item.amount > 0)
        DrawAmount(env, static_cast<short>(r.right - 70), v, item.amount);
    DrawAmount(env, static_cast<short>(r.right - 10), v, mBalance);
    return static_cast<short>(top + kLineHeight);
}

// Works up from the bottom of the frame: text 8 points above it, rule 19 above. The right edges
// are those of PrintItem, so each total stands under its column.
void ORVCompteClientReport::PrintTotaux(CPPrintDoc&, CPPrintPage&, CPGraphicEnv* env, Rect r)
{
    SetTextStyle(env, mFontSize, kBold);
    const short v = static_cast<short>(r.bottom - 8);
    env->DrawLeftString(static_cast<short>(r.left + 5), v, CPString(kReportStrings, 11));
    DrawAmount(env, static_cast<short>(r.right - 10), v, mBalance);
    DrawAmount(env, static_cast<short>(r.right - 70), v, mCreditTotal);
    DrawAmount(env, static_cast<short>(r.right - 130), v, mDebitTotal);
    env->MoveTo(r.left, static_cast<short>(r.bottom - 19));
    env->LineTo(static_cast<short>(r.right - 1), static_cast<short>(r.bottom - 19));
}
