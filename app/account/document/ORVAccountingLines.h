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

class ORVCompteStore;
class ORVReusedEcriture;
struct CPComptaCompte;
struct CPComptaDepenseRecette;
struct CPComptaEcriture;
struct Operation;
struct SousOperation;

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
    bool ConvertToEcritureTiers(const Operation& op, const SousOperation& line, bool settlement, ORVReusedEcriture& out,
                                const unsigned char* journal, const CPComptaCompte& collectiveAccount) const;
    bool ConvertToEcritureBanque(const Operation& op, ORVReusedEcriture& out, const unsigned char* journal,
                                 const CPComptaCompte& bankAccount) const;

private:
    const ORVCompteStore& mStore;
};
