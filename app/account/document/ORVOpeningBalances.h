#pragma once
// The account's amounts: its opening balances (stored by the file class,
// followed by the totals engine), the sums of its operations by status, its
// securities gains and the totals and balances made of them. Each change
// is announced with the account's 'CPTE' message (ORVCompteMessages.h).
// The work goes through the account's own answers (Answers), so a file
// class's or a double's override is the one used. Whether the opening
// balances follow another account's file is the file class's (GetReportLink,
// SetReportLink; the abstract account has no link): a linked account opens
// with that account's closing totals (ReadReportValues). ShowReportValues
// opens the preferences dialog on its opening-balances pane.

#include <functional>

class CPBroadcaster;
class CPFileSpec;
class ORVCompteContext;
class ORVCompteStore;
class ORVTotaux;
struct MontantSet;

class ORVOpeningBalances {
public:
    // The account's overridable answers this work is made of.
    struct Answers {
        // Hands new opening balances on (the account's two-argument
        // SetReportValues, by default ApplyReportValues).
        std::function<void(const MontantSet& previous, const MontantSet& values)> setReportValues;
        // The securities gains (the account's GetPlusValues).
        std::function<void(MontantSet* values)> plusValues;
        // The totals (the account's GetTotauxValues).
        std::function<void(MontantSet* totals)> totauxValues;
    };

    // None is owned; `totaux` is the account's totals engine, `account`
    // announces the changes.
    ORVOpeningBalances(ORVCompteStore& store, ORVCompteContext& context, ORVTotaux& totaux,
                       CPBroadcaster& account, Answers answers);
    ORVOpeningBalances(const ORVOpeningBalances&) = delete;
    ORVOpeningBalances& operator=(const ORVOpeningBalances&) = delete;

    // The current opening balances become `values` (the file class stores
    // them first): the stored ones and `values` go to setReportValues.
    void SetReportValues(const MontantSet& values);
    // Hands `values` to the totals engine and announces 12, even when they
    // did not change.
    void ApplyReportValues(const MontantSet& previous, const MontantSet& values);
    // The securities gains, from the totals engine.
    void GetPlusValues(MontantSet* values) const;
    // Stores nothing: announces 14 with the gains before and `values`.
    void SetPlusValues(MontantSet& values);
    // Opening balances + sums + gains.
    void GetTotauxValues(MontantSet* totals);
    // The balances from the totals: pointed, committed + pointed, all
    // statuses.
    void GetSoldesValues(MontantSet* balances);
    // The closing totals (opening balances + sums) of the open member
    // account of `file`; false when none is open.
    bool ReadReportValues(CPFileSpec& file, MontantSet* values);

private:
    ORVCompteStore& mStore;
    ORVCompteContext& mContext;
    ORVTotaux& mTotaux;
    CPBroadcaster& mAccount;
    Answers mAnswers;
};
