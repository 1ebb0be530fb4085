/*
 * Turns a derived report's sorted lines into pages and draws any one of them from its number.
 * Paginate has the report collect its lines, lets MarkPageBlocks choose the blocks that begin a
 * page, then calls RunPage without an environment, saving the state each page starts from.
 * PrintContents calls the same RunPage with an environment and a saved state, so both break pages
 * alike as long as a step answers the same y when it draws as when it measures. Line amounts climb
 * through member, group and report totals, rounded at each addition.
 */
#include "app/business/bookkeeping/ORVGroupedReport.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"

#include <climits>
#include <map>

namespace {

constexpr ModuleGlobal kProComptes = 12;
// The first byte is the length. The literal is split because A is a hexadecimal digit: joined,
// \x05A would be read as one escape.
constexpr unsigned char kArial[] = "\x05"
                                   "Arial";

// \x2A is 42, the number of characters after it, \x8D counting as one; a change to the text has to
// change this byte too.
constexpr unsigned char kTooManyPages[] = "\x2A"
                                         "Le document a trop de pages pour l'aper\x8Du.";

}  // namespace

// `whichComptes` points into the derived report's settings, which are not constructed yet while
// this runs: the address is kept and must not be read here. Whether there is VAT is asked once, so
// a later change in the group does not reach this report.
ORVGroupedReport::ORVGroupedReport(ORVUserPreferences& group, CPPrintFormat& format, ReportWhichComptes* whichComptes)
    : CPPrintHandler(*this, format),
      mGroup(&group),
      mTextFont(CPImpGetTextFont(kArial)),
      mHasTVA(ORVUserDocumentOf(group).HasTVA()),
      mWhichComptes(whichComptes)
{
}

// This and GetNthCompte must choose by the same cases, since ForEachCompte asks for 1 up to this
// count. A setting outside 0 to 2 gives no account.
short ORVGroupedReport::GetNbOfComptes()
{
    switch (*mWhichComptes) {
        case 0:
        case 2: return ORVUserDocumentOf(*mGroup).GetNbOfComptes();
        case 1: return ORVGroupMembersOf(*mGroup).GetNbOfComptes(kProComptes);
        default: return 0;
    }
}

bool ORVGroupedReport::GetNthCompte(short n, ORVCompteDocumentInterface** compte, short* position)
{
    // In case 1, n counts only the accounts that kProComptes selects and is translated to a place
    // among all members: if the second one selected is member 5, n = 2 gives 5. That place is what
    // CompteAt looks up later.
    short member = n;
    switch (*mWhichComptes) {
        case 0:
        case 2: break;
        case 1:
            if (!ORVGroupMembersOf(*mGroup).GetNthCompte(n, kProComptes, &member))
                return false;
            break;
        default: return false;
    }
    if (position)
        *position = member;
    return ORVUserDocumentOf(*mGroup).GetNthCompte(member, compte, false);
}

ORVCompteDocumentInterface* ORVGroupedReport::CompteAt(short position)
{
    // Looked up once a page: finding an open account compares files.
    const auto kept = mPageComptes.find(position);
    if (kept != mPageComptes.end())
        return kept->second;
    ORVCompteDocumentInterface* compte = nullptr;
    if (!ORVUserDocumentOf(*mGroup).GetNthCompte(position, &compte, false))
        compte = nullptr;
    // A null is kept as well, so an account that is not open is not looked up again for each of
    // its lines.
    mPageComptes.emplace(position, compte);
    return compte;
}

// Amounts under a ten-thousandth either way count as zero, so the residue of a subtraction does
// not list a line: 0.00005 is left out, -0.0001 is listed. One amount that counts is enough.
bool ORVGroupedReport::IsListed(double ht, double tva, double ttc)
{
    auto away = [](double v) { return v <= -0.0001 || v >= 0.0001; };
    return away(ht) || away(tva) || away(ttc);
}

void ORVGroupedReport::AddRounded(ORVReportTotals& into, const ORVReportTotals& add) const
{
    // The rounding is dear: a sum that gains nothing stays as it was
    // rounded, and a net equal to its gross (no VAT) is rounded once.
    const unsigned short decimals = static_cast<unsigned short>(ORVUserDocumentOf(*mGroup).GetDecimals());
    // Tested before `ttc` changes, or the two sums would no longer be equal. With 10 net and
    // gross, adding 2.5 to both makes the gross 12.5, and the net is copied from it.
    const bool netIsGross = into.ht == into.ttc && add.ht == add.ttc;
    if (add.ttc != 0)
        into.ttc = CPArrondi(into.ttc + add.ttc, decimals, false);
    if (netIsGross)
        into.ht = into.ttc;
    else if (add.ht != 0)
        into.ht = CPArrondi(into.ht + add.ht, decimals, false);
    if (add.tva != 0)
        into.tva = CPArrondi(into.tva + add.tva, decimals, false);
    if (add.fourth != 0)
        into.fourth = CPArrondi(into.fourth + add.fourth, decimals, false);
}

ORVReportTotals ORVGroupedReport::LineTotals(std::size_t index)
{
    const ORVReportLine& line = LineAt(index);
    return ORVReportTotals{line.montantHT, line.montantTva, line.montantTTC};
}

// Pagination -------------------------------------------------------------------------------------

void ORVGroupedReport::MarkPageBlocks(long bodyHeight)
{
    // The blocks that begin a page: every one that opens a group, and any
    // other that does not fit in what the page has left.
    const std::size_t count = LineCount();
    long space = 0;
    std::size_t start = 0;
    while (start < count) {
        // A block is a run of neighbouring lines of one member, so the lines must arrive sorted: a
        // member cut into two runs would get two headers and two totals.
        std::size_t end = start + 1;
        while (end < count && SameGroup(end - 1, end) && SameMember(end - 1, end))
            ++end;
        const bool opens = start == 0 || !SameGroup(start - 1, start);
        const bool closes = end == count || !SameGroup(end - 1, end);
        const Heights& h = mHeights;
        // The group's header and footer count only in the blocks that open and close it, the
        // report total only in the last. With the default heights, a lone member of three lines
        // takes 21 + 15 + 33 + 15 + 21 + 21 = 126.
        long height = (opens ? h.groupHeader : 0) + h.memberHeader + long(end - start) * h.line + h.memberFooter +
                      (closes ? h.groupFooter : 0) + (end == count ? h.totalFooter : 0);
        if (start == 0 || (opens && h.groupStartsPage) || height >= space) {
            mNewPage[start] = true;
            space = bodyHeight;
            // Only the block's last page matters for what follows: with a body of 700, a block of
            // 1500 leaves 100 there and so 600 free, less the gap. The loop ends because Paginate
            // lets no body height of 0 or less through.
            while (height > space)
                height -= space;
            space -= height + (GapAfterPageBlock() ? kGap : 0);
        } else {
            space -= height;
        }
        space -= h.memberGap;
        if (closes)
            space -= h.groupGap;
        start = end;
    }
}

void ORVGroupedReport::Paginate(Rect drawingRect, short* hPages, short* vPages, bool*)
{
    mPages.clear();
    *hPages = 1;
    *vPages = 0;
    CollectLines();
    mNewPage.assign(LineCount(), false);
    const long bodyHeight = long(drawingRect.bottom) - drawingRect.top - kPageHeader - kPageFooter;
    // RunPage relies on there being a line: it closes the report with line count - 1.
    if (LineCount() == 0 || bodyHeight <= 0)
        return;
    MarkPageBlocks(bodyHeight);

    Drawing layout;
    layout.r = drawingRect;
    PageStart state;
    bool finished = false;
    while (!finished) {
        // The page count is answered in a short, hence the limit of 32767. Dropping the pages
        // before the throw leaves GetNbOfPages at 0.
        if (mPages.size() >= std::size_t(SHRT_MAX)) {
            mPages.clear();
            throw CPException(static_cast<short>(1), kTooManyPages);
        }
        // Saved before RunPage moves `state` on to the following page.
        mPages.push_back(state);
        finished = RunPage(state, layout);
    }
    *vPages = static_cast<short>(mPages.size());
}

void ORVGroupedReport::PrintContents(CPPrintDoc&, CPPrintPage& page, CPGraphicEnv* env, Rect r)
{
    const short number = page.GetPageNbr();
    if (number < 1 || std::size_t(number) > mPages.size())
        return;
    // A copy, because RunPage advances what it is given and the page may be drawn again. `r` has
    // to be as high as the rectangle given to Paginate, or this page would end at another line
    // than the one the next saved start begins with.
    PageStart state = mPages[std::size_t(number) - 1];
    mPageComptes.clear();
    Drawing drawing;
    drawing.env = env;
    drawing.pageNumber = number;
    drawing.r = r;
    RunPage(state, drawing);
}

long ORVGroupedReport::TailOf(std::size_t line)
{
    const std::size_t count = LineCount();
    const bool last = line + 1 == count;
    if (!last && SameGroup(line, line + 1) && SameMember(line, line + 1))
        return 0;
    long tail = mHeights.memberFooter;
    if (last || !SameGroup(line, line + 1))
        tail += mHeights.memberGap + mHeights.groupFooter;
    if (last)
        tail += mHeights.totalFooter;
    return tail;
}

bool ORVGroupedReport::RunPage(PageStart& s, const Drawing& d)
{
    const long bodyTop = PrintHeader(d);
    const long bodyBottom = PrintFooter(d);
    const Rect& r = d.r;
    long y = bodyTop;
    long frameTop = bodyTop;
    // Besides letting one line through, `first` keeps a page from closing again the block whose
    // footers ended the page before.
    bool first = true;
    const std::size_t count = LineCount();
    auto frameToBottom = [&] {
        if (s.groupOpen)
            PrintFrame(d, Rect{short(frameTop), r.left, short(bodyBottom), r.right});
    };

    while (s.next < count) {
        const std::size_t i = s.next;
        // The line before is the group and member in progress.
        const bool opensGroup = i == 0 || !SameGroup(i - 1, i);
        const bool opensMember = opensGroup || !SameMember(i - 1, i);
        if (!first && (mNewPage[i] || opensMember)) {
            if (opensMember) {
                y = PrintMemberFooter(d, y, i - 1, s.member) + mHeights.memberGap;
                // Each total is added to the one above and emptied before any return below, so the
                // next page's saved start neither loses it nor counts it twice.
                AddRounded(s.group, s.member);
                s.member = {};
            }
            if (opensGroup) {
                PrintFrame(d, Rect{short(frameTop), r.left, short(y + 1), r.right});
                y = PrintGroupFooter(d, y, i - 1, s.group) + mHeights.groupGap;
                AddRounded(s.report, s.group);
                s.group = {};
                s.groupOpen = false;
            }
            if (mNewPage[i]) {
                frameToBottom();
                return false;
            }
        }
        // The line and what it closes must fit below its headers; a page
        // always takes at least one line, so a page too small for one still
        // moves on.
        const long headers = (opensGroup ? mHeights.groupHeader : 0) + (opensMember ? mHeights.memberHeader : 0);
        // An exact fit stays on the page here. MarkPageBlocks weighs whole blocks; this weighs the
        // next line alone, which is what cuts a block taller than the page.
        if (!first && y + headers + mHeights.line + TailOf(i) > bodyBottom) {
            frameToBottom();
            return false;
        }
        if (opensGroup) {
            frameTop = y;
            s.groupOpen = true;
            y = PrintGroupHeader(d, y, i);
        }
        if (opensMember) {
            y = PrintMemberHeader(d, y, i);
            if (mHeights.frameFromLines)
                frameTop = y - 1;
        }
        AddRounded(s.member, LineTotals(i));
        y = PrintItem(d, y, i);
        first = false;
        ++s.next;
    }

    // The report ends on this page.
    y = PrintMemberFooter(d, y, count - 1, s.member);
    // No following line closes the last member and group, so they are added up here, before the
    // report total is printed.
    AddRounded(s.group, s.member);
    s.member = {};
    y += mHeights.memberGap;
    PrintFrame(d, Rect{short(frameTop), r.left, short(y + 1), r.right});
    y = PrintGroupFooter(d, y, count - 1, s.group);
    AddRounded(s.report, s.group);
    s.group = {};
    s.groupOpen = false;
    PrintTotal(d, y, s.report);
    return true;
}

// Drawing ----------------------------------------------------------------------------------------

void ORVGroupedReport::SetStyle(const Drawing& d, short sizeStep, bool bold)
{
    if (d.env)
        d.env->SetTextStyle(mTextFont, static_cast<unsigned short>(mTextSize + sizeStep), bold ? 1 : 0, 1);
}

CPString ORVGroupedReport::Amount(double value) const
{
    unsigned char text[256];
    const ORVUserDocumentInterface& user = ORVUserDocumentOf(*mGroup);
    MacNumToStr(value, text, user.GetDecimals(), user.GetThousands());
    return CPString(text);
}

void ORVGroupedReport::PrintAmounts(const Drawing& d, long v, const ORVReportTotals& totals, bool withVAT)
{
    const Rect& r = d.r;
    d.env->DrawRightString(short(r.right - 5), short(v), Amount(totals.ttc));
    if (withVAT) {
        d.env->DrawRightString(short(r.right - 70), short(v), Amount(totals.tva));
        d.env->DrawRightString(short(r.right - 135), short(v), Amount(totals.ht));
    }
}

long ORVGroupedReport::PrintHeader(const Drawing& d)
{
    const Rect& r = d.r;
    if (!d.env)
        return r.top + kPageHeader;
    CPGraphicEnv& env = *d.env;
    env.ClearGraphicMode();
    const short v = short(r.top + 15);
    ORVUserAddress address;
    ORVUserDocumentInterface& user = ORVUserDocumentOf(*mGroup);
    user.GetUserAddress(&address);
    unsigned char name[256];
    if (address.company[0] != 0)
        CPStrCopy(address.company, name);
    else
        user.GetName(name);
    const PageTextSizes& sizes = mPageTextSizes;
    const CPString title = GetTitle();
    // The title is measured in its own style before the name is drawn, because the name is fitted
    // to the room before the centred title; hence the title's style is set twice.
    env.SetTextStyle(mTextFont, sizes.title, 0, 1);
    const short titleWidth = env.GetStringWidth(title);
    env.SetTextStyle(mTextFont, sizes.name, 1, 1);
    env.DrawLeftString(r.left, v, ORVFitBeforeCentredTitle(env, name, r, titleWidth));
    env.SetTextStyle(mTextFont, sizes.title, 0, 1);
    env.DrawCenterString(r.left, r.right, v, title);
    env.SetTextStyle(mTextFont, sizes.today, 0, 1);
    unsigned char today[256];
    env.DrawRightString(r.right, v, CPDateToStr(CPGetDate(), today));
    return r.top + kPageHeader;
}

long ORVGroupedReport::PrintFooter(const Drawing& d)
{
    const Rect& r = d.r;
    if (d.env) {
        d.env->SetTextStyle(mTextFont, mPageTextSizes.pageNumber, 0, 1);
        CPString text = GetPageNumberPattern();
        unsigned char number[256];
        CPStrInsertVar(text, 1, MacNumToStr(d.pageNumber, number, 0, false));
        d.env->DrawCenterString(r.left, r.right, short(r.bottom - 5), text);
    }
    return r.bottom - kPageFooter;
}

// Moves down by kLine, whereas the page fitting counts mHeights.line: a report with another line
// height has to override this.
long ORVGroupedReport::PrintItem(const Drawing& d, long y, std::size_t index)
{
    if (!d.env)
        return y + kLine;
    CPGraphicEnv& env = *d.env;
    const Rect& r = d.r;
    const ORVReportLine& line = LineAt(index);
    SetStyle(d, 0, false);
    const short v = short(y + 10);
    unsigned char text[256];
    env.DrawLeftString(short(r.left + 5), v, CPDateToStr(line.date, text));

    unsigned char label[256] = {0};
    if (ORVCompteDocumentInterface* compte = CompteAt(line.compte)) {
        Operation op;
        if (compte->GetOperation(line.operationID, &op)) {
            CPStrCopy(op.libelle, label);
            SousOperation sous;
            if (line.sousOperationID != 0 && compte->GetSousOperation(line.sousOperationID, &sous)) {
                CPStrConcat(label, '/');
                CPStrConcat(label, sous.libelle, 255);
            }
        }
        if (mHasTVA && line.tvaID != 0 && compte->GetTVAs().ResourceExists(line.tvaID)) {
            unsigned char rate[256];
            compte->GetTVAs().GetResourceName(line.tvaID, rate);
            env.TruncString(rate, 150, false, true);
            env.DrawLeftString(short(r.right - 215), v, rate);
        }
    }
    // The label starts at 55 and may take the width less 280, so it ends 225 from the right edge,
    // 10 before the VAT rate at 215.
    env.TruncString(label, short(r.right - r.left - 280), false, true);
    env.DrawLeftString(short(r.left + 55), v, label);
    PrintAmounts(d, v, ORVReportTotals{line.montantHT, line.montantTva, line.montantTTC}, mHasTVA);
    return y + kLine;
}

void ORVGroupedReport::PrintFrame(const Drawing& d, Rect frame)
{
    if (d.env)
        d.env->FrameRect(frame);
}
