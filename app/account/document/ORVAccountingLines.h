#pragma once
// The accounting lines of one account, read from its store: the
// journal-entry lines of a double-entry export and the line of an expense
// and receipt book.
//
// The lines of an accounting export made from an operation, or from one
// of its split lines (its operation given with it): true when `out` was
// filled, false when there is nothing to book, `out` then untouched. An
// amount strictly between -0.0001 and 0.0001 books nothing. The account's
// categories, VAT rates, third parties and payment modes give the
// accounting accounts and names; one that cannot be read counts as
// absent, and the default account given stays. Nothing is shown, thrown
// or changed. `journal` is cut to 4 characters, the texts to their
// fields. Movement numbers: twice the operation's data id, plus one on
// the bank side (the bank line, a settling third-party line).
//
// An entry line starts empty; its date is the operation's, or with
// `useDatePointe` its reconciliation date (the operation's when it has
// none); the split-line forms take the operation's date. With
// `withoutSplitPart` the amounts leave out what the operation's split
// lines carry, which are booked one by one. Sides: a negative amount is a
// debit on the charge or product, VAT and settling third-party lines, a
// credit on the bank line and the invoicing third-party line.

#include <cstddef>
#include <cstdint>

#include "framework/accounting/CPComptaRecords.h"

class ORVCompteStore;
struct CPComptaCompte;
struct CPComptaDepenseRecette;
struct Operation;
struct SousOperation;

// An entry line that the converters fill again and again, as an export
// fills one line for every line it makes: it knows how far its label and
// its accounts' labels may hold other bytes than 0, so that a fill clears
// and copies only what the new line changes. After each fill every byte of
// the line is what the same fill of a new line gives. Made over the
// caller's line, it knows nothing of its bytes: each field is then written
// whole.
class ORVReusedEcriture {
public:
    ORVReusedEcriture() : mLine(&mOwn) {}
    explicit ORVReusedEcriture(CPComptaEcriture& line);
    // The line points into itself or is the caller's.
    ORVReusedEcriture(const ORVReusedEcriture&) = delete;
    ORVReusedEcriture& operator=(const ORVReusedEcriture&) = delete;

    const CPComptaEcriture& Line() const { return *mLine; }
    // The fields it does not follow, to change between fills: the dates,
    // numbers, amounts and flags (never a label or an account).
    CPComptaEcriture& Fields() { return *mLine; }
    // The label replaced as CPComptaSetText puts it.
    void SetLibelle(const unsigned char* text);
    // The account replaced by its collective one, with no auxiliary one.
    void PutCentralisateurAsCompte();
    // An account the caller keeps as it is, at its place, while it fills
    // the line with it (until it tells it again): its bytes are looked at
    // here once rather than at each fill.
    void Keeps(const CPComptaCompte& account);

    // For the converters, and defined with them. An account's 272 bytes into one of the line's,
    // with `pad` as its pad byte; `clean` tells that `from` holds nothing
    // past its label's text (as CPComptaCompte's setters leave it).
    enum Field { kCompte, kCentralisateur, kAuxiliaire, kAnalytique };
    void PutCompte(Field field, const CPComptaCompte& from, unsigned char pad, bool clean);
    // An account of the line cleared, as a new line holds it.
    void ClearCompte(Field field);
    // The label's first `length` characters already written after its
    // length byte, which this sets, and the rest of it cleared.
    void EndLibelle(unsigned char length);

private:
    CPComptaCompte& At(Field field);
    // How far the account's label may hold other bytes than 0.
    unsigned short ReachOf(const CPComptaCompte& account) const
    {
        const Kept& kept = mKept[SlotOf(&account)];
        return kept.account == &account ? kept.reach : MeasureReach(account);
    }
    static unsigned short MeasureReach(const CPComptaCompte& account);

    // Past its reach every byte of a label is 0; 256: any may be other.
    static constexpr unsigned short kUnknown = 256;
    CPComptaEcriture mOwn;
    CPComptaEcriture* mLine;
    unsigned short mLibelleReach = 0;
    unsigned short mReach[4] = {0, 0, 0, 0};  // by Field, of the account's label
    // The accounts kept as they are, each in the slot of its address (one
    // that finds its slot taken is measured at each fill).
    struct Kept {
        const CPComptaCompte* account;
        unsigned short reach;
    };
    static constexpr std::size_t kKeptSlots = 32;
    static std::size_t SlotOf(const CPComptaCompte* account)
    {
        // Accounts side by side in a record lie 272 bytes, 17 slots, apart:
        // up to 32 of them take slots of their own.
        return (reinterpret_cast<std::uintptr_t>(account) >> 4) % kKeptSlots;
    }
    Kept mKept[kKeptSlots] = {};
};

class ORVAccountingLines {
public:
    // The store is not owned.
    explicit ORVAccountingLines(const ORVCompteStore& store) : mStore(store) {}
    ORVAccountingLines(const ORVAccountingLines&) = delete;
    ORVAccountingLines& operator=(const ORVAccountingLines&) = delete;

    // The amount less its VAT on the category's account (when it has a
    // number), with `analytic` (may be null) as the analytic account.
    bool ConvertToEcritureChargeProduit(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                        const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte* analytic, bool withoutSplitPart) const;
    bool ConvertToEcritureChargeProduit(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                        const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte* analytic) const;
    // The VAT amount on the VAT rate's account (when it has a number).
    bool ConvertToEcritureTva(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                              const unsigned char* journal, const CPComptaCompte& defaultAccount,
                              bool withoutSplitPart) const;
    bool ConvertToEcritureTva(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                              const unsigned char* journal, const CPComptaCompte& defaultAccount) const;
    // The self-assessed VAT of an intra-EU acquisition: the amount at the
    // rate's percentage on the rate's own account; nothing without a
    // numbered rate. The caller books it a second time switched
    // (CPComptaEcriture::SwitchDebCred).
    bool ConvertToEcritureTvaAcquiCEE(const Operation& op, bool useDatePointe, CPComptaEcriture* out,
                                      const unsigned char* journal, bool withoutSplitPart) const;
    bool ConvertToEcritureTvaAcquiCEE(const Operation& op, const SousOperation& line, CPComptaEcriture* out,
                                      const unsigned char* journal) const;
    // The gross amount on the third party's account (its number even when
    // empty), else on a VAT rate of the third-party kind (7), else (a split
    // line) on its operation's third party, else on `collectiveAccount`,
    // which is the centraliser. `settlement`: the payment that settles the
    // third party, dated by the reconciliation. Nothing for a void
    // operation's own line.
    bool ConvertToEcritureTiers(const Operation& op, bool settlement, CPComptaEcriture* out,
                                const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                                bool withoutSplitPart) const;
    bool ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement, CPComptaEcriture* out,
                                const unsigned char* journal, const CPComptaCompte& collectiveAccount) const;
    // The gross amount on `bankAccount`, dated by the reconciliation;
    // nothing for a void operation.
    bool ConvertToEcritureBanque(const Operation& op, CPComptaEcriture* out, const unsigned char* journal,
                                 const CPComptaCompte& bankAccount) const;
    // The expense or receipt book line: the gross and VAT amounts (nothing
    // when both are nothing), the category's, third party's, VAT rate's and
    // payment mode's accounts and names, `thirdAccount` as the bank.
    // Fields it does not fill keep the caller's values. A split line is
    // named by its operation's third party when it has none of its own.
    bool ConvertToDepenseRecette(const Operation& op, CPComptaDepenseRecette* out, const unsigned char* journal,
                                 const CPComptaCompte& defaultAccount, const CPComptaCompte& defaultThirdPartyAccount,
                                 const CPComptaCompte& thirdAccount, bool withoutSplitPart) const;
    bool ConvertToDepenseRecette(const Operation& op, const SousOperation& line, CPComptaDepenseRecette* out,
                                 const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                 const CPComptaCompte& defaultThirdPartyAccount,
                                 const CPComptaCompte& thirdAccount) const;

    // The same lines into a line filled again and again (the forms above
    // fill a line through one of these made over it).
    bool ConvertToEcritureChargeProduit(const Operation& op, bool useDatePointe, ORVReusedEcriture& out,
                                        const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte* analytic, bool withoutSplitPart) const;
    bool ConvertToEcritureChargeProduit(const Operation& op, const SousOperation& line, ORVReusedEcriture& out,
                                        const unsigned char* journal, const CPComptaCompte& defaultAccount,
                                        const CPComptaCompte* analytic) const;
    bool ConvertToEcritureTva(const Operation& op, bool useDatePointe, ORVReusedEcriture& out,
                              const unsigned char* journal, const CPComptaCompte& defaultAccount,
                              bool withoutSplitPart) const;
    bool ConvertToEcritureTva(const Operation& op, const SousOperation& line, ORVReusedEcriture& out,
                              const unsigned char* journal, const CPComptaCompte& defaultAccount) const;
    bool ConvertToEcritureTvaAcquiCEE(const Operation& op, bool useDatePointe, ORVReusedEcriture& out,
                                      const unsigned char* journal, bool withoutSplitPart) const;
    bool ConvertToEcritureTvaAcquiCEE(const Operation& op, const SousOperation& line, ORVReusedEcriture& out,
                                      const unsigned char* journal) const;
    bool ConvertToEcritureTiers(const Operation& op, bool settlement, ORVReusedEcriture& out,
                                const unsigned char* journal, const CPComptaCompte& collectiveAccount,
                                bool withoutSplitPart) const;
    bool ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement,
                                ORVReusedEcriture& out, const unsigned char* journal,
                                const CPComptaCompte& collectiveAccount) const;
    bool ConvertToEcritureBanque(const Operation& op, ORVReusedEcriture& out, const unsigned char* journal,
                                 const CPComptaCompte& bankAccount) const;

private:
    const ORVCompteStore& mStore;
};
