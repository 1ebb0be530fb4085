#pragma once
// The fees report ("Honoraires versés"): for every supplier of the group
// whose fees box is ticked, the reconciled payments made to it over a
// period, by reconciliation date, in one framed block per supplier with
// its total. The group's supplier heads its block with its company or its
// names, its SIRET or SIREN and its invoicing address.

#include "app/business/bookkeeping/ORVGroupedReport.h"
#include "app/records/ORVComptaRecords.h"

#include <cstdint>
#include <vector>

// One payment: `tiersID` is the group's supplier, `compteTiersID` the third
// party in the line's account; `date` the operation's reconciliation date
// and `montantTTC` the (negative) amount paid.
struct ORVHonorairesReportItem : ORVReportLine {
    short tiersID = 0;
    short compteTiersID = 0;

    // The order of the lines (negative, 0, positive): by the plain order of
    // their suppliers' names in the group's list (`context`, the
    // ORVUserPreferences; case and accents count), then reconciliation
    // date, account, operation and split line.
    static std::int64_t sCompareItems(const ORVHonorairesReportItem* a, const ORVHonorairesReportItem* b,
                                      unsigned int flags, void* context);
    // The same after the names.
    static std::int64_t CompareAfterName(const ORVHonorairesReportItem& a, const ORVHonorairesReportItem& b);
};

class ORVHonorairesReport : public ORVGroupedReport {
public:
    // Default settings; opens no account.
    ORVHonorairesReport(ORVUserPreferences& group, CPPrintFormat& format);
    // A copy of `settings`; opens the accounts they ask for.
    ORVHonorairesReport(ORVUserPreferences& group, const ORVHonorairesReportInfos& settings, CPPrintFormat& format);

    ORVHonorairesReportInfos& GetSettings() { return mSettings; }
    void SetSettings(const ORVHonorairesReportInfos& settings) { mSettings = settings; }
    const std::vector<ORVHonorairesReportItem>& GetLines() const { return mLines; }

protected:
    void CollectLines() override;
    std::size_t LineCount() const override { return mLines.size(); }
    ORVReportLine& LineAt(std::size_t index) override { return mLines[index]; }
    // A block is one supplier.
    bool SameGroup(std::size_t a, std::size_t b) const override { return mLines[a].tiersID == mLines[b].tiersID; }
    bool SameMember(std::size_t a, std::size_t b) const override { return SameGroup(a, b); }
    bool GapAfterPageBlock() const override { return false; }

    CPString GetTitle() const override;
    CPString GetPageNumberPattern() const override;
    long PrintGroupHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintItem(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals) override;

private:
    void SortLines();

    ORVHonorairesReportInfos mSettings;
    std::vector<ORVHonorairesReportItem> mLines;
};
