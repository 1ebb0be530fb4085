#pragma once
// The detail filters whose scope is one account: the account filter, which
// follows its account's changes and closes its detail when the account
// closes, and the family built on it for each place of an account that
// opens a detail (balance and total panels, periods, stored selections,
// payment modes, scheduled operations, transfer targets, cheque books,
// statements, a module or the register, the balance sheet by category, the
// saved filters, the treasury and the securities portfolio).
//
// Each composite filter derives first from its add-on, which is built
// before the filter part reads its split-lines flag, and attaches itself as
// its own add-on.

#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailFilterAddOns.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVMontant.h"

class CPResourceSet;
class ORVCompteModule;

// The name of the balances a mask counts: "Final" (all statuses), "Réel"
// (all but the planned ones), "En banque" (the reconciled ones alone);
// empty for any other mask.
unsigned char* ORVStatusMaskName(unsigned short statusMask, unsigned char* name);

class ORVCompteDetailFilter : public ORVDetailFilter {
public:
    // Listens to the account and to the application's container.
    ORVCompteDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                          MontantType montantType, TvaFilter tvaFilter);

    // The account's operation and split-line changes ('CPTE' 6 to 11); the
    // account's closing ('CONT' 7) closes the detail.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The account's name.
    unsigned char* GetOwnerName(unsigned char* name) override;
    void Preload() override;
    DeviseCode GetDevise(ORVCompte& compte) override;
    // The account first, then the add-on.
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;
    // The account's register column settings.
    virtual CPResourceSet& GetColumns();

    ORVCompte& compte;  // not owned

protected:
    // For each status of the mask, reconciled first, its opening-balance
    // line and, with `gains`, its capital-gains line, whatever their
    // amounts, each announced.
    void AddSummaryLines(const MontantSet& reports, const MontantSet* gains);
    // The same lines taken out with their former values and put back with
    // the new ones.
    void ReplaceSummaryLines(DetailItemType firstType, const MontantSet& previous, const MontantSet& values);
    // Whether the account's closing is announced by that message.
    bool IsCompteClosing(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) const;
};

// The sums of an account's operations.
class ORVCompteSumDetailFilter : public ORVCompteDetailFilter {
public:
    ORVCompteSumDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                             MontantType montantType);
};

// The totals: the operations with the opening balances and the capital
// gains, kept current as the account changes them ('CPTE' 12 and 14).
class ORVCompteTotalDetailFilter : public ORVCompteSumDetailFilter {
public:
    ORVCompteTotalDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                               MontantType montantType);

    void PreloadCompte(ORVCompte& compte) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
};

// The balances: named by their statuses alone ("Final", "Réel", "En banque").
class ORVCompteSoldeDetailFilter : public ORVCompteTotalDetailFilter {
public:
    ORVCompteSoldeDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                               MontantType montantType);

    unsigned char* GetFilterName(unsigned char* name) override;
};

// The operations and split lines attributed to a period of months: the
// record's month (a split line's own), in the year the operation's date
// gives it. The subclass gives the period.
class ORVComptePeriodDetailFilter : public ORVCompteDetailFilter {
public:
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;

protected:
    using ORVCompteDetailFilter::ORVCompteDetailFilter;
    // Whether the attribution month `mois` of the year `year` lies in the
    // period.
    virtual bool IsInPeriod(CPMonth mois, unsigned short year) const = 0;

private:
    bool IsAttributed(ORVCompte& compte, CPMonth mois, CPDate date) const;
};

// One month.
class ORVCompteMonthDetailFilter : public ORVComptePeriodDetailFilter {
public:
    ORVCompteMonthDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                               MontantType montantType, TvaFilter tvaFilter, unsigned short month,
                               unsigned short year);

    unsigned char* GetFilterName(unsigned char* name) override;

    unsigned short month;
    unsigned short year;

protected:
    bool IsInPeriod(CPMonth mois, unsigned short attributionYear) const override;
};

// A span of months, both ends included.
class ORVCompteMonthsDetailFilter : public ORVComptePeriodDetailFilter {
public:
    ORVCompteMonthsDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                                MontantType montantType, TvaFilter tvaFilter, unsigned short firstMonth,
                                unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear);

    unsigned char* GetFilterName(unsigned char* name) override;

    unsigned short firstMonth;
    unsigned short firstYear;
    unsigned short lastMonth;
    unsigned short lastYear;

protected:
    bool IsInPeriod(CPMonth mois, unsigned short attributionYear) const override;
};

// A stored selection (taken over), over the whole account, one month or a
// span of months; split lines are listed on their own when the selection
// searches in them.
class ORVCompteSelectionDetailFilter : public ORVSelectionFilterAddOn, public ORVCompteDetailFilter {
public:
    ORVCompteSelectionDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask, MontantType montantType,
                                   Handle selection, const CPDataEncoding& encoding, const unsigned char* name);
};

class ORVCompteSelectionMonthDetailFilter : public ORVSelectionFilterAddOn, public ORVCompteMonthDetailFilter {
public:
    ORVCompteSelectionMonthDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                        MontantType montantType, Handle selection, const CPDataEncoding& encoding,
                                        const unsigned char* name, unsigned short month, unsigned short year);
};

class ORVCompteSelectionMonthsDetailFilter : public ORVSelectionFilterAddOn, public ORVCompteMonthsDetailFilter {
public:
    ORVCompteSelectionMonthsDetailFilter(ORVCompte& compte, bool ht, unsigned short statusMask,
                                         MontantType montantType, Handle selection, const CPDataEncoding& encoding,
                                         const unsigned char* name, unsigned short firstMonth,
                                         unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear);
};

// The operations of one entry of one of the account's lists (the field of
// the operation that names it), named after the entry.
class ORVCompteEntryDetailFilter : public ORVCompteDetailFilter {
public:
    unsigned char* GetFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;

protected:
    using EntrySet = CPResourceSet& (ORVCompte::*)() const;
    ORVCompteEntryDetailFilter(ORVCompte& compte, EntrySet entries, CPResID Operation::*field, short entryID);

private:
    EntrySet mEntries;
    CPResID Operation::*mField;
    short mEntryID;
};

class ORVCompteModeDetailFilter : public ORVCompteEntryDetailFilter {
public:
    ORVCompteModeDetailFilter(ORVCompte& compte, short modeID);

    short modeID;
};

class ORVCompteAutomatiqueDetailFilter : public ORVCompteEntryDetailFilter {
public:
    ORVCompteAutomatiqueDetailFilter(ORVCompte& compte, short automatiqueID);

    short automatiqueID;
};

class ORVCompteDestinationDetailFilter : public ORVCompteEntryDetailFilter {
public:
    ORVCompteDestinationDetailFilter(ORVCompte& compte, short destinationID);

    short destinationID;
};

// The cheques of one cheque book: numbers from its first on, as many as it
// holds, behind its prefix (case and diacritics ignored). The book is read
// once; a book the account does not hold lists nothing.
class ORVCompteChequierDetailFilter : public ORVCompteDetailFilter {
public:
    ORVCompteChequierDetailFilter(ORVCompte& compte, short chequierID);

    unsigned char* GetFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;

    short chequierID;
    Chequier chequier;
    bool hasChequier = false;
};

// Whether the cheque number `noCheque` belongs to the book: a number whose
// digits do not fit 32 bits belongs to none.
bool ORVChequeIsInChequier(const unsigned char* noCheque, const Chequier& chequier);

// The reconciled, non-fictive operations of one statement (its reference
// compared exactly), and of a span of reconciliation days with a payment
// mode (every mode for 0).
class ORVCompteReleveDetailFilter : public ORVCompteDetailFilter {
public:
    ORVCompteReleveDetailFilter(ORVCompte& compte, MontantType montantType, const unsigned char* releve);

    unsigned char* GetFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;

    Releve releve = {};
};

class ORVCompteReleveDateDetailFilter : public ORVCompteDetailFilter {
public:
    ORVCompteReleveDateDetailFilter(ORVCompte& compte, MontantType montantType, const unsigned char* releve,
                                    CPDate firstDate, CPDate lastDate, short modeID);

    unsigned char* GetFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;

    Releve releve = {};
    CPDate firstDate;
    CPDate lastDate;
    short modeID;
};

// The operations an account module holds, followed through the module's
// own messages ('CMOD'); the account's are not followed. Each preload of the
// module loads the lines afresh.
class ORVCompteModuleDetailFilter : public ORVCompteDetailFilter {
public:
    ORVCompteModuleDetailFilter(ORVCompteModule& module, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                                MontantType montantType, TvaFilter tvaFilter);

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVCompteModule& module;  // not owned
};

// The operations the register shows, with their split lines on their own;
// an operation and all its lines count as expense or receipt by the sign of
// the whole operation, as the register's totals do.
class ORVCompteListDetailFilter : public ORVCompteModuleDetailFilter {
public:
    ORVCompteListDetailFilter(ORVCompteList& list, bool ht, bool unused, unsigned short statusMask,
                              MontantType montantType, TvaFilter tvaFilter);

    void Preload() override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                     unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVCompteList& list;  // not owned

private:
    bool IsGoodOperationSign(const Operation& op) const;
};

// The balance sheet's cells: a month or a span of months of the module's
// account, of every category, of one category or of a kind of categories;
// split lines always on their own, each judged by its own month and
// category.
class ORVCompteBilanMonthDetailFilter : public ORVCompteMonthDetailFilter {
public:
    ORVCompteBilanMonthDetailFilter(ORVCompteModule& bilan, bool ht, unsigned short statusMask,
                                    MontantType montantType, unsigned short month, unsigned short year,
                                    TvaFilter tvaFilter);
};

class ORVCompteBilanMonthsDetailFilter : public ORVCompteMonthsDetailFilter {
public:
    ORVCompteBilanMonthsDetailFilter(ORVCompteModule& bilan, bool ht, unsigned short statusMask,
                                     MontantType montantType, unsigned short firstMonth, unsigned short firstYear,
                                     unsigned short lastMonth, unsigned short lastYear, TvaFilter tvaFilter);
};

class ORVCompteBilanCatMonthDetailFilter : public ORVCompteCategorieFilterAddOn,
                                           public ORVCompteBilanMonthDetailFilter {
public:
    ORVCompteBilanCatMonthDetailFilter(ORVCompteModule& bilan, bool ht, unsigned short statusMask,
                                       MontantType montantType, short categorieID, unsigned short month,
                                       unsigned short year, TvaFilter tvaFilter);
};

class ORVCompteBilanCatMonthsDetailFilter : public ORVCompteCategorieFilterAddOn,
                                            public ORVCompteBilanMonthsDetailFilter {
public:
    ORVCompteBilanCatMonthsDetailFilter(ORVCompteModule& bilan, bool ht, unsigned short statusMask,
                                        MontantType montantType, unsigned short firstMonth, unsigned short firstYear,
                                        unsigned short lastMonth, unsigned short lastYear, short categorieID,
                                        TvaFilter tvaFilter);
};

class ORVCompteBilanCatsMonthDetailFilter : public ORVCompteTypeOfCategorieFilterAddOn,
                                            public ORVCompteBilanMonthDetailFilter {
public:
    ORVCompteBilanCatsMonthDetailFilter(ORVCompteModule& bilan, bool ht, unsigned short statusMask,
                                        MontantType montantType, TypeOfCategorie typeOfCategorie,
                                        unsigned short month, unsigned short year, TvaFilter tvaFilter);
};

class ORVCompteBilanCatsMonthsDetailFilter : public ORVCompteTypeOfCategorieFilterAddOn,
                                             public ORVCompteBilanMonthsDetailFilter {
public:
    ORVCompteBilanCatsMonthsDetailFilter(ORVCompteModule& bilan, bool ht, unsigned short statusMask,
                                         MontantType montantType, unsigned short firstMonth,
                                         unsigned short firstYear, unsigned short lastMonth, unsigned short lastYear,
                                         TypeOfCategorie typeOfCategorie, TvaFilter tvaFilter);
};

// The totals of one saved filter of the filters module's account: over the
// whole account, a month or a span of months; split lines on their own when
// the filter searches in them.
class ORVCompteFiltresFiltreDetailFilter : public ORVCompteFiltreFilterAddOn, public ORVCompteDetailFilter {
public:
    ORVCompteFiltresFiltreDetailFilter(ORVCompteModule& filtres, bool ht, unsigned short statusMask,
                                       MontantType montantType, short filtreID, TvaFilter tvaFilter);
};

class ORVCompteFiltresFiltreMonthDetailFilter : public ORVCompteFiltreFilterAddOn, public ORVCompteMonthDetailFilter {
public:
    ORVCompteFiltresFiltreMonthDetailFilter(ORVCompteModule& filtres, bool ht, unsigned short statusMask,
                                            MontantType montantType, short filtreID, unsigned short month,
                                            unsigned short year, TvaFilter tvaFilter);
};

class ORVCompteFiltresFiltreMonthsDetailFilter : public ORVCompteFiltreFilterAddOn,
                                                 public ORVCompteMonthsDetailFilter {
public:
    ORVCompteFiltresFiltreMonthsDetailFilter(ORVCompteModule& filtres, bool ht, unsigned short statusMask,
                                             MontantType montantType, short filtreID, unsigned short firstMonth,
                                             unsigned short firstYear, unsigned short lastMonth,
                                             unsigned short lastYear, TvaFilter tvaFilter);
};

// The treasury: operations by reconciliation date (their date while
// unreconciled), over one day or up to a day; from the beginning, with the
// opening balances of the statuses of the mask, kept current.
class ORVCompteTresorDetailFilter : public ORVDatesFilterAddOn, public ORVCompteSumDetailFilter {
public:
    // `date` alone with `oneDay`, else everything up to `date`.
    ORVCompteTresorDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                                MontantType montantType, CPDate date, bool oneDay);
    ORVCompteTresorDetailFilter(ORVCompte& compte, bool ht, bool sousOpsSeparees, unsigned short statusMask,
                                MontantType montantType, CPDate firstDate, CPDate lastDate);

    // The statuses' name ("Final", "Réel", "En banque"), then the dates.
    unsigned char* GetFilterName(unsigned char* name) override;
    void PreloadCompte(ORVCompte& compte) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
};

// The securities operations of one security (of all for 0): purchases
// (`montantType` 0) by their negative amount, sales and free movements
// (1) by an amount of 0 or more or a quantity moved.
class ORVCompteTitresDetailFilter : public ORVCompteDetailFilter {
public:
    ORVCompteTitresDetailFilter(ORVCompte& compte, bool ht, bool unused, unsigned short statusMask,
                                MontantType montantType, short titreID);

    unsigned char* GetFilterName(unsigned char* name) override;
    bool IsGoodType(double amount) override;
    bool IsGoodMontant(double amount) override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool IsGoodQuantity(const Operation& op) const;

    short titreID;

private:
    bool IsTheTitre(const Operation& op) const;
};
