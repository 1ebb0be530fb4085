#pragma once
// A new account takes over chosen lists and settings of another account:
// its bank settings, its reference lists, its scheduled and predefined
// operations, its bank-label rules, its saved selections and filters, and
// optionally its balance as carried-forward values. No operation is copied
// and no amount converted. Lists are merged: a record comes under its
// source id only where the receiving account has none with that id, and
// what the receiving account has stays as it is.

class ORVCompte;
class ORVCompteStore;
struct MontantSet;
struct ORVCompteBanqueInfos;
struct ORVCompteInternetPrefs;
struct ORVComptePointagePrefs;
struct ORVCopyCompteOptions;
struct ORVUserAddress;

// One account's part in the copy: its store, where the lists are read and
// merged, and what the account answers through its own functions (which
// its file class may override): its securities flag, bank settings and
// amounts.
class ORVCopyFromSide {
public:
    virtual ~ORVCopyFromSide() = default;

    virtual ORVCompteStore& Store() = 0;
    virtual void SetHasTitres(bool hasTitres, bool announce) = 0;
    virtual void GetBanqueInfos(ORVCompteBanqueInfos* out) = 0;
    virtual void SetBanqueInfos(const ORVCompteBanqueInfos& infos) = 0;
    virtual void GetUserAddress(ORVUserAddress* out) = 0;
    virtual void SetUserAddress(const ORVUserAddress& address) = 0;
    // False when the account has no such record (the caller's stays).
    virtual bool GetPrefs(ORVComptePointagePrefs* prefs) = 0;
    virtual void SetPrefs(const ORVComptePointagePrefs& prefs) = 0;
    virtual ORVCompteInternetPrefs* GetPrefs(ORVCompteInternetPrefs* prefs) = 0;
    virtual void SetPrefs(const ORVCompteInternetPrefs& prefs) = 0;
    // Opening balances + sums + gains, and new opening balances.
    virtual void GetTotauxValues(MontantSet* totals) = 0;
    virtual void SetReportValues(const MontantSet& values) = 0;
};

// From the account file the options name: the account open on it is used
// and stays open; otherwise the file is opened without a window for the
// copy and closed after it, however the copy ends. False, nothing copied,
// when the file cannot be opened (the container has told why); a failure of
// the copy itself is thrown, what was merged before it staying.
bool ORVCopyFromCompte(ORVCompte& target, ORVCopyCompteOptions& options);

// From the open account `source`, in this order: the securities flag, the
// bank settings, categories, assignments, chequebooks, payment modes,
// predefined split lines, scheduled and predefined operations with their
// split-line lists, bank-label rules, saved selections, filters with their
// sheets, and the carried-forward values. A record copied without a list it
// refers to no longer refers to it. Failures are thrown. False, nothing
// copied, when `source` is `target`.
bool ORVCopyFromCompte(ORVCompte& target, ORVCompte& source, ORVCopyCompteOptions& options);
// The same between two accounts' sides; false, nothing copied, when both
// have one store.
bool ORVCopyFromCompte(ORVCopyFromSide& target, ORVCopyFromSide& source, ORVCopyCompteOptions& options);
