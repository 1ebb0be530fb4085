#pragma once
// The third party report ("Totaux par tiers"): every operation and split
// line of the group's accounts over a period, by kind of third party
// (customers, suppliers, employees, other third parties, partners) and by
// third party, with a total per third party, per kind and for the whole
// report; the lines without a third party come last, under "Autres tiers".
// Each kind begins a page and is framed.

#include "app/business/bookkeeping/ORVGroupedReport.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVUserTiers.h"

#include <vector>

// One line. `tiersID` is the group's third party of the name of the line's
// third party in its account (0 without one, or without a namesake);
// `tiersType` the kind the account's list records (0 without one).
struct ORVTiersReportItem : ORVReportLine {
    short tiersID = 0;
    TypeOfTiers tiersType = 0;
};

class ORVTiersReport : public ORVGroupedReport {
public:
    // Default settings; opens no account.
    ORVTiersReport(ORVUserPreferences& group, CPPrintFormat& format);
    // A copy of `settings`; opens the accounts they ask for.
    ORVTiersReport(ORVUserPreferences& group, const ORVTiersReportInfos& settings, CPPrintFormat& format);

    ORVTiersReportInfos& GetSettings() { return mSettings; }
    void SetSettings(const ORVTiersReportInfos& settings) { mSettings = settings; }
    const std::vector<ORVTiersReportItem>& GetLines() const { return mLines; }

protected:
    void CollectLines() override;
    std::size_t LineCount() const override { return mLines.size(); }
    ORVReportLine& LineAt(std::size_t index) override { return mLines[index]; }
    bool SameGroup(std::size_t a, std::size_t b) const override { return mLines[a].tiersType == mLines[b].tiersType; }
    bool SameMember(std::size_t a, std::size_t b) const override { return mLines[a].tiersID == mLines[b].tiersID; }
    bool GapAfterPageBlock() const override { return false; }

    CPString GetTitle() const override;
    CPString GetPageNumberPattern() const override;
    long PrintGroupHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals) override;

private:
    void SortLines();

    ORVTiersReportInfos mSettings;
    std::vector<ORVTiersReportItem> mLines;
};

// The label of a kind of third party in the report's kind headers.
CPString ORVTiersReportKindLabel(TypeOfTiers kind);
