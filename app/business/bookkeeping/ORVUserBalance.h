#pragma once
// The trial balance ("Balance") of the group over a period: one line per
// accounting account that the entries of the accounts read touch, with its
// opening debit and credit, its debit and credit of the period and its
// final balance, by class (the number's first character) and sub-class
// (its first two, equal ignoring case and diacritics), each with a total,
// and a grand total whose second line holds the total debit and credit.
//
// Amounts of one account number are merged. Opening amounts are netted to
// one side; an account whose opening amounts cancel and which has no
// movement goes.

#include "app/business/bookkeeping/ORVComptaReport.h"

#include <map>
#include <string>
#include <vector>

struct ORVBalanceItem : ORVReportLine {
    CPComptaCompte compte;
    double debitInitial = 0;
    double creditInitial = 0;
    double debit = 0;
    double credit = 0;

    // The first character of the number, 0 without a number.
    unsigned char GetClasse() const { return compte.numero[0] == 0 ? 0 : compte.numero[1]; }
    // The number's first two characters (the whole number when shorter).
    unsigned char* GetSousClasse(unsigned char* text) const;
    // The order of the items and the key amounts merge under: the plain
    // order of the numbers.
    static std::int64_t sFindByNoCompte(const ORVBalanceItem& a, const ORVBalanceItem& b);
};

class ORVUserBalance : public ORVComptaReport {
public:
    // Default settings; opens no account.
    ORVUserBalance(ORVUserPreferences& group, CPPrintFormat& format);
    // A copy of `settings`; opens the accounts they ask for.
    ORVUserBalance(ORVUserPreferences& group, const ORVExportComptableInfos& settings, CPPrintFormat& format);

    const std::vector<ORVBalanceItem>& GetItems() const { return mItems; }

protected:
    void ClearAmounts() override;
    void AddOpening(const CPComptaCompte& compte, double debit, double credit, Opening from) override;
    void AddEntry(const CPComptaEcriture& entry) override;

    void CollectLines() override;
    std::size_t LineCount() const override { return mItems.size(); }
    ORVReportLine& LineAt(std::size_t index) override { return mItems[index]; }
    // Opening debit, opening credit, debit, credit.
    ORVReportTotals LineTotals(std::size_t index) override;
    bool SameGroup(std::size_t a, std::size_t b) const override;
    bool SameMember(std::size_t a, std::size_t b) const override;

    long PrintGroupHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintItem(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals) override;

private:
    ORVBalanceItem& ItemOf(const CPComptaCompte& compte, bool entryLabel);
    void DrawAmounts(const Drawing& d, long v, const ORVReportTotals& totals);
    void SetBalanceHeights();

    std::vector<ORVBalanceItem> mItems;
    std::map<std::string, std::size_t> mByNumber;
    std::vector<std::string> mSousClasses;  // each item's sub-class, folded
};
