#pragma once
// The VAT report ("Totaux de TVA"): the operations and split lines of the
// group's accounts whose VAT counts in a period, by VAT treatment of their
// rate and by month, with the net and VAT totals of each month, each
// treatment and the whole report and the rate they make. A line's VAT
// counts on its operation date for goods (or when the group declares all
// its VAT on debits), on its reconciliation date for services.

#include "app/business/bookkeeping/ORVGroupedReport.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVProPrefs.h"

#include <cstdint>
#include <vector>

// One line. `date` (the base's) is the date it is sorted and grouped by:
// its VAT date or its operation date, as the settings say.
struct ORVTVAReportItem : ORVReportLine {
    CPDate dateTva = 0;
    CPDate dateOperation = 0;
    AffectationTVA affectation = 0;
    TypeOfTauxTVA typeOfTaux = 0;
    bool immobilisation = false;
    bool encaissement = false;  // the VAT counts on the reconciliation date ("E"), else the operation date ("D")

    // The order of the lines (negative, 0, positive): treatment (kind, type
    // of rate, fixed assets), sorting date, "D" before "E", account,
    // operation, split line.
    static std::int64_t sCompareItems(const ORVTVAReportItem* a, const ORVTVAReportItem* b, unsigned int flags,
                                      void* context);
};

class ORVTVAReport : public ORVGroupedReport {
public:
    // Default settings; opens no account.
    ORVTVAReport(ORVUserPreferences& group, CPPrintFormat& format);
    // A copy of `settings`; opens the accounts they ask for.
    ORVTVAReport(ORVUserPreferences& group, const ORVTVAReportInfos& settings, CPPrintFormat& format);

    ORVTVAReportInfos& GetSettings() { return mSettings; }
    const std::vector<ORVTVAReportItem>& GetLines() const { return mLines; }

    // The name of a VAT treatment; `name` unchanged for kinds 0, 7 and above 9.
    static unsigned char* GetTVAAffectationName(AffectationTVA kind, TypeOfTauxTVA type, bool immobilisation,
                                                unsigned char* name);
    // The n-th (modulo 9) of the nine usual treatments.
    static void GetNthTVAAffectation(short n, AffectationTVA* kind, TypeOfTauxTVA* type, bool* immobilisation);
    // Whether `line` is in the treatment of `current`: the same kind, and
    // for sales the same type of rate, for deductible VAT and acquisitions
    // within the EU the same fixed-asset flag. Lines of rates without a
    // treatment (kind 0 or above 9) are kept together.
    static bool HasCurrentAffectation(const ORVTVAReportItem& current, const ORVTVAReportItem& line);
    // Whether `line` is in the month and year of `current`'s sorting date.
    static bool HasCurrentMonth(const ORVTVAReportItem& current, const ORVTVAReportItem& line);

protected:
    void CollectLines() override;
    std::size_t LineCount() const override { return mLines.size(); }
    ORVReportLine& LineAt(std::size_t index) override { return mLines[index]; }
    // A group is a treatment, a member a month.
    bool SameGroup(std::size_t a, std::size_t b) const override { return HasCurrentAffectation(mLines[a], mLines[b]); }
    bool SameMember(std::size_t a, std::size_t b) const override { return HasCurrentMonth(mLines[a], mLines[b]); }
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
    // Net, rate and VAT of a line or a total on the baseline `v`.
    void PrintVATAmounts(const Drawing& d, short v, double ht, double tva);

    ORVTVAReportInfos mSettings;
    ORVUserCalculTVAPrefs mCalcul;
    std::vector<ORVTVAReportItem> mLines;
};
