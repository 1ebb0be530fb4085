#pragma once
// The category report ("Totaux par catégories"): the receipts and expenses
// of the group's accounts over a period, line by line, by family of
// categories and by category, with a total per category, per family and
// for the whole report. Each family begins a page and is framed.

#include "app/business/bookkeeping/ORVGroupedReport.h"
#include "app/records/ORVComptaRecords.h"

#include <vector>

// One line: the part of an operation outside its split lines, or one split
// line. `categorieID` and `familyID` are the group's (0 when the group has
// no category of the line's category's name, or no family holds it).
struct ORVCategoriesReportItem : ORVReportLine {
    short categorieID = 0;
    short familyID = 0;
};

class ORVCategoriesReport : public ORVGroupedReport {
public:
    // Default settings; opens no account. Whoever builds it this way sets
    // the settings before paginating and opens the accounts to read.
    ORVCategoriesReport(ORVUserPreferences& group, CPPrintFormat& format);
    // A copy of `settings`; opens the accounts they ask for.
    ORVCategoriesReport(ORVUserPreferences& group, const ORVCategoriesReportInfos& settings, CPPrintFormat& format);

    ORVCategoriesReportInfos& GetSettings() { return mSettings; }
    void SetSettings(const ORVCategoriesReportInfos& settings) { mSettings = settings; }
    // The lines of the last pagination, in their printed order.
    const std::vector<ORVCategoriesReportItem>& GetLines() const { return mLines; }

protected:
    void CollectLines() override;
    std::size_t LineCount() const override { return mLines.size(); }
    ORVReportLine& LineAt(std::size_t index) override { return mLines[index]; }
    bool SameGroup(std::size_t a, std::size_t b) const override { return mLines[a].familyID == mLines[b].familyID; }
    bool SameMember(std::size_t a, std::size_t b) const override
    {
        return mLines[a].categorieID == mLines[b].categorieID;
    }
    bool GapAfterPageBlock() const override { return true; }

    CPString GetTitle() const override;
    CPString GetPageNumberPattern() const override;
    long PrintGroupHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals) override;

private:
    // Sorts by family, category, date, account, operation and split line.
    void SortLines();

    ORVCategoriesReportInfos mSettings;
    std::vector<ORVCategoriesReportItem> mLines;
};
