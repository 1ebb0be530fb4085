#pragma once
// The accounting journals and the general ledger of the group over a
// period: every entry line of the accounts read, the opening lines
// ("A nouveau") first.
//
// The journals go by month (each on a new page) and, within a month, by
// journal (codes equal ignoring case and diacritics), with a total per
// journal, a framed total per month and a framed grand total. The ledger
// goes by class (the account number's first character, each on a new page)
// and by account, its opening line first, then its lines by date with a
// running balance, a total per account, per class and for the report.
//
// Opening lines of one account number are merged, then netted: what is
// left is on one side, and a line that nets to nothing goes.

#include "app/business/bookkeeping/ORVComptaReport.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// One printed line. The account is one of the report's accounts (by
// index); the keys of the sort are made once, when the lines are sorted.
struct ORVJournauxItem : ORVReportLine {
    std::uint32_t mouvement = 0;
    unsigned char journal[5] = {};
    std::uint32_t compte = 0;  // index in the report's accounts
    std::string libelle;       // Mac Roman, at most 255 bytes
    double debit = 0;
    double credit = 0;
    unsigned char noPiece[15] = {};
    bool aNouveau = false;

    // The sort's keys.
    std::int32_t month = 0;  // year * 12 + month
    std::int32_t day = 0;    // year * 10000 + month * 100 + day
    std::uint32_t journalKey = 0;
    std::uint32_t compteKey = 0;  // exact number order
    std::uint32_t compteGroupKey = 0;  // numbers equal ignoring case and diacritics share it
    // The ledger's running balance of the account once the line is added.
    double solde = 0;
};
// The ledger's lines are laid out as the journals'.
using ORVGrandLivreItem = ORVJournauxItem;

// What the two reports share: their lines and how they are gathered.
class ORVEcrituresReport : public ORVComptaReport {
public:
    const std::vector<ORVJournauxItem>& GetItems() const { return mItems; }
    const CPComptaCompte& GetCompte(const ORVJournauxItem& item) const { return mComptes[item.compte]; }
    // The class of a line: the first character of its account number, 0
    // without a number.
    unsigned char GetClasse(const ORVJournauxItem& item) const;

protected:
    ORVEcrituresReport(ORVUserPreferences& group, const ORVExportComptableInfos* settings, CPPrintFormat& format,
                       short texts, bool fileLabelAsLibelle);

    void ClearAmounts() override;
    void AddOpening(const CPComptaCompte& compte, double debit, double credit, Opening from) override;
    void AddEntry(const CPComptaEcriture& entry) override;

    void CollectLines() override;
    std::size_t LineCount() const override { return mItems.size(); }
    ORVReportLine& LineAt(std::size_t index) override { return mItems[index]; }
    ORVReportTotals LineTotals(std::size_t index) override;
    // Orders the lines, their keys made.
    virtual void SortItems() = 0;

    // Both reports' item texts.
    void DrawAmount(const Drawing& d, short h, long v, double amount, bool always);

    std::vector<ORVJournauxItem> mItems;
    std::vector<CPComptaCompte> mComptes;

private:
    std::uint32_t CompteIndex(const CPComptaCompte& compte);
    void NetOpenings();
    void MakeKeys();

    bool mFileLabelAsLibelle;
    std::map<std::string, std::vector<std::uint32_t>> mCompteIndexes;  // by number, then label
    std::map<std::string, std::size_t> mOpenings;          // opening line by number
};

class ORVUserJournaux : public ORVEcrituresReport {
public:
    // Default settings; opens no account.
    ORVUserJournaux(ORVUserPreferences& group, CPPrintFormat& format);
    // A copy of `settings`; opens the accounts they ask for.
    ORVUserJournaux(ORVUserPreferences& group, const ORVExportComptableInfos& settings, CPPrintFormat& format);

    // The order of the lines: month, the opening lines first (by number),
    // journal, day, movement, number.
    static std::int64_t sCompareItems(const ORVJournauxItem& a, const ORVJournauxItem& b);

protected:
    void SortItems() override;
    bool SameGroup(std::size_t a, std::size_t b) const override { return mItems[a].month == mItems[b].month; }
    bool SameMember(std::size_t a, std::size_t b) const override
    {
        return mItems[a].journalKey == mItems[b].journalKey;
    }
    long PrintGroupHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintItem(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals) override;

private:
    CPString MonthText(short entry, std::size_t line) const;
};

class ORVUserGrandLivre : public ORVEcrituresReport {
public:
    ORVUserGrandLivre(ORVUserPreferences& group, CPPrintFormat& format);
    ORVUserGrandLivre(ORVUserPreferences& group, const ORVExportComptableInfos& settings, CPPrintFormat& format);

    // The order of the lines: account (numbers equal ignoring case and
    // diacritics together), its opening line first, day, movement.
    static std::int64_t sCompareItems(const ORVGrandLivreItem& a, const ORVGrandLivreItem& b);

protected:
    void SortItems() override;
    bool SameGroup(std::size_t a, std::size_t b) const override
    {
        return GetClasse(mItems[a]) == GetClasse(mItems[b]);
    }
    bool SameMember(std::size_t a, std::size_t b) const override
    {
        return mItems[a].compteGroupKey == mItems[b].compteGroupKey;
    }
    long PrintGroupHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberHeader(const Drawing& d, long y, std::size_t line) override;
    long PrintItem(const Drawing& d, long y, std::size_t line) override;
    long PrintMemberFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintGroupFooter(const Drawing& d, long y, std::size_t line, const ORVReportTotals& totals) override;
    long PrintTotal(const Drawing& d, long y, const ORVReportTotals& totals) override;

private:
    CPString ClasseText(short entry, std::size_t line) const;
};
