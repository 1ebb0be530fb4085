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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One printed line, small and plain to copy: its account and journal are
// the report's (by index), its label is held by the report.
struct ORVJournauxItem {
    CPDate date = 0;
    std::uint32_t mouvement = 0;
    std::uint32_t compte = 0;   // index in the report's accounts
    std::uint32_t journal = 0;  // index in the report's journals
    std::int32_t day = 0;       // year * 10000 + month * 100 + day
    std::string_view libelle;   // Mac Roman, at most 255 bytes; held until the next pagination
    double debit = 0;
    double credit = 0;
    // The ledger's running balance of the account once the line is added.
    double solde = 0;
    unsigned char noPiece[15] = {};
    bool aNouveau = false;

    // year * 100 + month: the journals' group.
    std::int32_t Month() const { return day / 100; }
};
// The ledger's lines are laid out as the journals'.
using ORVGrandLivreItem = ORVJournauxItem;

// What the two reports share: their lines and how they are gathered.
class ORVEcrituresReport : public ORVComptaReport {
public:
    ~ORVEcrituresReport() override;

    const std::vector<ORVJournauxItem>& GetItems() const { return mItems; }
    const CPComptaCompte& GetCompte(const ORVJournauxItem& item) const { return mComptes[item.compte]; }
    // The journal code of a line (Pascal, at most 4 bytes).
    const unsigned char* GetJournal(const ORVJournauxItem& item) const { return mJournaux[item.journal].code; }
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
    ORVReportLine& LineAt(std::size_t index) override;
    ORVReportTotals LineTotals(std::size_t index) override;
    // Orders the lines, their keys made.
    virtual void SortItems() = 0;

    // Both reports' item texts.
    void DrawAmount(const Drawing& d, short h, long v, double amount, bool always);

    // The sort's keys of an account and of a journal, made once the lines
    // are gathered: the exact order of the numbers, one key per run of
    // numbers (and of journal codes) equal ignoring case and diacritics.
    struct CompteKeys {
        std::uint32_t exact = 0;
        std::uint32_t group = 0;
    };
    struct Journal {
        unsigned char code[5] = {};
        std::uint32_t key = 0;
    };

    std::vector<ORVJournauxItem> mItems;
    std::vector<CPComptaCompte> mComptes;
    std::vector<CompteKeys> mCompteKeys;  // by account
    std::vector<Journal> mJournaux;
    // The sort's arrays, kept from one pagination to the next.
    struct SortBuffers;
    std::unique_ptr<SortBuffers> mSortBuffers;

private:
    std::uint32_t CompteIndex(const CPComptaCompte& compte);
    std::uint32_t JournalIndex(const unsigned char* code);
    std::int32_t DayOf(CPDate date);
    std::string_view KeepText(const unsigned char* text, std::size_t size);
    void NetOpenings();
    void MakeKeys();

    bool mFileLabelAsLibelle;
    std::map<std::string, std::vector<std::uint32_t>> mCompteIndexes;  // by number, then label
    std::map<std::string, std::size_t> mOpenings;                      // opening line by number
    // The last accounts found, by a hash of their number: most lines name
    // an account a line just before named.
    std::uint32_t mRecentComptes[64] = {};
    bool mHasLastDate = false;
    CPDate mLastDate = 0;
    std::int32_t mLastDay = 0;
    // The labels' bytes, in blocks that never move, kept from one
    // pagination to the next.
    std::vector<std::unique_ptr<char[]>> mTextBlocks;
    std::size_t mTextBlock = 0;
    std::size_t mTextUsed = 0;
    ORVReportLine mLineDate;  // LineAt's answer
};

class ORVUserJournaux : public ORVEcrituresReport {
public:
    // Default settings; opens no account.
    ORVUserJournaux(ORVUserPreferences& group, CPPrintFormat& format);
    // A copy of `settings`; opens the accounts they ask for.
    ORVUserJournaux(ORVUserPreferences& group, const ORVExportComptableInfos& settings, CPPrintFormat& format);

    // The order of the lines: month, the opening lines first (by number),
    // journal, day, movement, number.
    std::int64_t CompareItems(const ORVJournauxItem& a, const ORVJournauxItem& b) const;

protected:
    void SortItems() override;
    bool SameGroup(std::size_t a, std::size_t b) const override { return mItems[a].Month() == mItems[b].Month(); }
    bool SameMember(std::size_t a, std::size_t b) const override
    {
        return mJournaux[mItems[a].journal].key == mJournaux[mItems[b].journal].key;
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
    std::int64_t CompareItems(const ORVGrandLivreItem& a, const ORVGrandLivreItem& b) const;

protected:
    void SortItems() override;
    bool SameGroup(std::size_t a, std::size_t b) const override
    {
        return GetClasse(mItems[a]) == GetClasse(mItems[b]);
    }
    bool SameMember(std::size_t a, std::size_t b) const override
    {
        return mCompteKeys[mItems[a].compte].group == mCompteKeys[mItems[b].compte].group;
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
