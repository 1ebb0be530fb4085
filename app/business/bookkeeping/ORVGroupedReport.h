#pragma once
// What the category and third party reports share: one page wide, their
// lines cut into groups (a family or a kind of third party) and members of
// a group (a category or a third party), each group framed and starting a
// page, with a total per member, per group and for the whole report.
//
// Paginate collects and sorts the lines, marks the blocks that begin a page
// and then lays every page out once, keeping for each page its first line
// and the totals carried into it: a page is drawn from its number alone, so
// a range of pages or a page drawn twice prints what printing them all in
// order prints. A block taller than a page goes on below the next page's
// header, where its next line no longer fits, without repeating its headers.

#include "app/account/document/ORVCompteSides.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVComptaRecords.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPString.h"
#include "framework/drawing/CPPrint.h"

#include <cstddef>
#include <map>
#include <vector>

class CPGraphicEnv;
class ORVCompteDocumentInterface;
class ORVUserPreferences;

// The part of a report line both reports have. The account is named by its
// member position and looked up when the line is drawn: an account closed
// since the pagination prints its lines without a label.
struct ORVReportLine {
    short compte = 0;  // member position in the group
    unsigned int operationID = 0;
    unsigned int sousOperationID = 0;  // 0: the operation's own part
    CPDate date = 0;
    short tvaID = 0;
    double montantHT = 0;
    double montantTva = 0;
    double montantTTC = 0;
};

// Net, VAT and gross amounts summed as the reports sum them. A report with
// other columns gives them its own meaning (the accounting reports: debit
// and credit, and for the trial balance the opening debit and credit
// before them) and may use the fourth.
struct ORVReportTotals {
    double ht = 0;
    double tva = 0;
    double ttc = 0;
    double fourth = 0;
};

class ORVGroupedReport : public CPPrintable, public CPPrintHandler {
public:
    ORVGroupedReport(ORVUserPreferences& group, CPPrintFormat& format, ReportWhichComptes* whichComptes);
    ~ORVGroupedReport() override = default;

    // The accounts the settings read: n from 1 to GetNbOfComptes(). False
    // when that account is not open.
    short GetNbOfComptes();
    bool GetNthCompte(short n, ORVCompteDocumentInterface** compte, short* position = nullptr);

    // One page across; as many down as the lines need, 0 without a line or
    // without room under the page header.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    // The page of the page's number, as paginated.
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

    // Pages of the last pagination.
    short GetNbOfPages() const { return static_cast<short>(mPages.size()); }

protected:
    // Heights of the layout.
    static constexpr short kPageHeader = 25;
    static constexpr short kPageFooter = 20;
    static constexpr short kGroupHeader = 21;
    static constexpr short kMemberHeader = 15;
    static constexpr short kLine = 11;
    static constexpr short kMemberFooter = 15;
    static constexpr short kGroupFooter = 21;
    static constexpr short kTotalFooter = 21;
    static constexpr short kGap = 10;

    // The heights the pagination and the drawing use, the ones above
    // unless the report sets its own in its constructor. A report whose
    // groups are its members gives the group header and footer 0.
    struct Heights {
        short groupHeader = kGroupHeader;
        short memberHeader = kMemberHeader;
        short line = kLine;
        short memberFooter = kMemberFooter;
        short groupFooter = kGroupFooter;
        short totalFooter = kTotalFooter;
        short memberGap = kGap;  // below a member's footer
        short groupGap = kGap;   // below a group's footer
        bool groupStartsPage = true;  // else only the first and those that do not fit
        bool frameFromLines = false;  // the group's frame starts below its member's header, else at its header
    };

    // The sizes of the page header's three texts (the group's name, the
    // title and today's date) and of the page number.
    struct PageTextSizes {
        unsigned short name = 9;
        unsigned short title = 9;
        unsigned short today = 9;
        unsigned short pageNumber = 9;
    };

    // Where one page draws: its environment (null while laying out), the
    // page and the rectangle.
    struct Drawing {
        CPGraphicEnv* env = nullptr;
        short pageNumber = 0;
        Rect r{};
    };

    // The lines, collected and sorted by the report.
    virtual void CollectLines() = 0;
    virtual std::size_t LineCount() const = 0;
    // The shared part of a line, read by the default LineTotals and
    // PrintItem: a report that overrides both may answer its line's date
    // alone.
    virtual ORVReportLine& LineAt(std::size_t index) = 0;
    // Whether line `line` stays in the group, and in the member, of line
    // `current` (the line before it).
    virtual bool SameGroup(std::size_t current, std::size_t line) const = 0;
    virtual bool SameMember(std::size_t current, std::size_t line) const = 0;
    // Whether a block that begins a page leaves 10 more below it.
    virtual bool GapAfterPageBlock() const = 0;
    // What a line adds to the totals: its net, VAT and gross amounts
    // unless the report counts other columns.
    virtual ORVReportTotals LineTotals(std::size_t line);

    // The page header's title and the footer's pattern ("- ^1 -").
    virtual CPString GetTitle() const = 0;
    virtual CPString GetPageNumberPattern() const = 0;
    // The steps of a page; each answers the y below what it drew. Without an
    // environment they only measure.
    virtual long PrintGroupHeader(const Drawing& d, long y, std::size_t line) = 0;
    virtual long PrintMemberHeader(const Drawing& d, long y, std::size_t line) = 0;
    virtual long PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) = 0;
    virtual long PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) = 0;
    virtual long PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals) = 0;

    // The page header and footer; they answer the body's top and bottom.
    long PrintHeader(const Drawing& d);
    long PrintFooter(const Drawing& d);
    virtual long PrintItem(const Drawing& d, long y, std::size_t line);
    void PrintFrame(const Drawing& d, Rect frame);
    // Texts in the report's font; amounts as the group shows them.
    void SetStyle(const Drawing& d, short sizeStep, bool bold);
    CPString Amount(double value) const;
    // The part of the columns of the net and VAT amounts, shared by totals.
    void PrintAmounts(const Drawing& d, long v, const ORVReportTotals& totals, bool withVAT);

    // Collects the lines of every account read: `collect` is called with
    // each open account, its walk of operations and its member position.
    template <class Collect>
    void ForEachCompte(Collect collect)
    {
        const short count = GetNbOfComptes();
        for (short n = 1; n <= count; ++n) {
            ORVCompteDocumentInterface* compte = nullptr;
            short position = 0;
            if (!GetNthCompte(n, &compte, &position) || !compte)
                continue;
            if (auto* walk = ORVTotauxSideOf(compte))
                collect(*compte, *walk, position);
        }
    }
    // Whether a line with these amounts is listed.
    static bool IsListed(double ht, double tva, double ttc);
    // The open account of a member position, or null.
    ORVCompteDocumentInterface* CompteAt(short position);

    Heights mHeights;
    PageTextSizes mPageTextSizes;
    ORVUserPreferences* mGroup;  // not owned
    unsigned short mTextFont;
    unsigned short mTextSize = 8;
    bool mHasTVA;

private:
    // Where a page starts: its first line, the totals carried into it and
    // the group and member in progress.
    struct PageStart {
        std::size_t next = 0;
        ORVReportTotals member;
        ORVReportTotals group;
        ORVReportTotals report;
        bool groupOpen = false;
    };

    void MarkPageBlocks(long bodyHeight);
    // Draws (or lays out) the page that starts at `state`, and moves `state`
    // on to the next page's start. True when the report ends on this page.
    bool RunPage(PageStart& state, const Drawing& d);
    // The height the line needs below it on its page: its footers and the
    // report total when it ends them.
    long TailOf(std::size_t line);
    void AddRounded(ORVReportTotals& into, const ORVReportTotals& add) const;

    ReportWhichComptes* mWhichComptes;  // the derived report's settings
    // By line: whether it is the first line of a block that begins a page.
    std::vector<bool> mNewPage;
    std::vector<PageStart> mPages;
    std::map<short, ORVCompteDocumentInterface*> mPageComptes;  // the page's accounts
};
