#pragma once
// What the printed journals, general ledger and trial balance share: the
// accounting settings they were made with, the accounts they read, the
// result account, and the gathering of their amounts, each member account
// through the accounting entries generator.
//
// Opening amounts come, by `aNouveaux`, from the operations before the
// period (0: each account's reconciled carried-forward balance against the
// result account, then its entries up to the day before the period, those
// of charge and product accounts on the result account) or from the
// period's opening-entries file (1), whose lines of one account number add
// up. A malformed file stops the pagination with an error naming its line,
// and no page is made from it. Anomalies of the generator do not stop the
// report: once every account is read, the user may save them as a text
// file, which is then opened.

#include "app/business/bookkeeping/ORVGroupedReport.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPString.h"

class CPHandleStream;
class CPTabCrStream;
class ORVCompte;

class ORVComptaReport : public ORVGroupedReport {
public:
    const ORVExportComptableInfos& GetInfos() const { return mInfos; }
    // The result account of the last pagination.
    const CPComptaCompte& GetResultCompte() const { return mResultCompte; }
    // "120000000" cut to the average length of the group's category
    // numbers (at most 14); the whole of it without a category.
    static CPComptaCompte MakeResultCompte(ORVUserPreferences& group);

protected:
    // Where an opening amount comes from.
    enum class Opening {
        file,      // a line of the opening-entries file
        solde,     // an account's carried-forward balance, or its counterpart
        earlier,   // an entry before the period
    };

    // With `settings`, a copy of them, and the accounts they ask for are
    // opened; without, the defaults and nothing opened. `texts` is the
    // report's string list.
    ORVComptaReport(ORVUserPreferences& group, const ORVExportComptableInfos* settings, CPPrintFormat& format,
                    short texts);

    // The amounts, handed to the report in the order they are gathered.
    virtual void ClearAmounts() = 0;
    virtual void AddOpening(const CPComptaCompte& compte, double debit, double credit, Opening from) = 0;
    virtual void AddEntry(const CPComptaEcriture& entry) = 0;
    // Gathers every amount, then offers the anomalies.
    void Gather();

    double Round(double value) const;
    static bool IsZero(double value) { return value > -0.0001 && value < 0.0001; }
    // Amounts as the group writes them.
    CPString AmountText(double value) const { return Amount(value); }
    // Entry `entry` of the report's list.
    CPString Text(short entry) const { return CPString(mTexts, entry); }
    CPString GetTitle() const override;
    CPString GetPageNumberPattern() const override;
    bool GapAfterPageBlock() const override { return true; }

    ORVExportComptableInfos mInfos;
    CPComptaCompte mResultCompte;
    short mTexts;

private:
    void ReadANouveauxFile();
    void GatherCompte(ORVCompte& compte, CPTabCrStream& report, bool& errors);
    void OfferErrorReport(CPHandleStream& report);
};
