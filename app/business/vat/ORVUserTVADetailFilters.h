#pragma once
// The details of the boxes of the VAT statement: the operation, split-part
// and VAT lines of the member accounts that take part in VAT which make up
// one box of one period. A line falls in the period by the date the
// statement puts it on (ORVTVADate); each box keeps the rates that fill
// it and lists base amounts, VAT amounts or both. The VAT paid is placed by
// the month each payment is assigned to.
//
// The statement's table builds the filter of a cell on the heap and hands
// it to a group detail window, which owns it from then on.

#include "app/business/vat/ORVCalculTVAItem.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/records/ORVCompteRecords.h"

inline constexpr short kORVUserTVAFilterKind = 29;  // "TVA"

class ORVUserTVADetailFilter : public ORVUserModuleDetailFilter {
public:
    // Every status and sign, amounts without VAT, split parts on their own,
    // over the members that take part in VAT. The period and the group's
    // VAT settings are copied.
    ORVUserTVADetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, TvaFilter tvaFilter,
                           bool forecast);

    // The period's name alone.
    unsigned char* GetFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                     const SousOperation& sousOp) override;
    // Whether lines of this rate belong to the box; every rate here.
    virtual bool TauxIsConcerned(const TauxTVA& rate);

protected:
    // The rate `id` of the account's own set; false for 0 or a rate the set
    // does not hold.
    static bool ReadRate(ORVCompte& compte, short id, TauxTVA* rate);
    const ORVCalculTVAItem& GetTVAPeriod() const { return mPeriod; }

private:
    bool LineIsConcerned(ORVCompte& compte, const Operation& op, short tva);

    ORVCalculTVAItem mPeriod;
    ORVUserCalculTVAPrefs mPrefs;
    bool mForecast;
};

// Ventes, prestations de service: kind 1.
class ORVUserTVAVentesDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVAVentesDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Acquisitions CE, and the VAT on them: kind 5.
class ORVUserTVABaseAcquiCEEDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVABaseAcquiCEEDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// The VAT lines of EU acquisitions (no line of the statement): kind 5.
class ORVUserTVATaxeAcquiCEEDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVATaxeAcquiCEEDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Achats prestations CE: kind 8.
class ORVUserTVABaseAchatPrestaCEEDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVABaseAchatPrestaCEEDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// The VAT lines of EU service purchases (no line of the statement): kind 8.
class ORVUserTVATaxeAchatPrestaCEEDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVATaxeAchatPrestaCEEDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Exportations hors CE: kind 3.
class ORVUserTVAExportHorsCEEDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVAExportHorsCEEDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Livraisons CE: kind 2.
class ORVUserTVALivraisonsCEEDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVALivraisonsCEEDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Other non-taxable operations: kind 9.
class ORVUserTVAAutresOpNonImposablesDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVAAutresOpNonImposablesDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Base HT taux normal: sales or EU acquisitions at the normal rate.
class ORVUserTVABaseNDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVABaseNDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA taux normal: sales or EU acquisitions at the normal rate.
class ORVUserTVATaxeNDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVATaxeNDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Base HT taux réduit: sales or EU acquisitions at the reduced rate.
class ORVUserTVABaseRDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVABaseRDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA taux réduit: sales or EU acquisitions at the reduced rate.
class ORVUserTVATaxeRDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVATaxeRDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Base HT taux normal (DOM): sales or EU acquisitions at the overseas normal rate.
class ORVUserTVADOMBaseNDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVADOMBaseNDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA taux normal (DOM): sales or EU acquisitions at the overseas normal rate.
class ORVUserTVADOMTaxeNDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVADOMTaxeNDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Base HT taux réduit (DOM): sales or EU acquisitions at the overseas reduced rate.
class ORVUserTVADOMBaseRDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVADOMBaseRDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA taux réduit (DOM): sales or EU acquisitions at the overseas reduced rate.
class ORVUserTVADOMTaxeRDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVADOMTaxeRDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Total TVA perçue: sales or EU acquisitions.
class ORVUserTVATotalTaxesDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVATotalTaxesDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA déductible: purchases or EU acquisitions, not for fixed assets.
class ORVUserTVADedDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVADedDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA déductible / immobilisés: purchases or EU acquisitions for fixed assets.
class ORVUserTVADedImmoDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVADedImmoDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// Total TVA déductible: purchases or EU acquisitions.
class ORVUserTVATotalDedDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVATotalDedDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA nette due: sales or purchases.
class ORVUserTVADueDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVADueDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool TauxIsConcerned(const TauxTVA& rate) override;
};

// TVA reversée: the payments (kind 7) assigned to a month of the period;
// never a VAT line.
class ORVUserTVAReverseeDetailFilter : public ORVUserTVADetailFilter {
public:
    ORVUserTVAReverseeDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period, bool forecast);
    bool OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                  const SousOperation& sousOp) override;
    bool SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op, unsigned int sousIndex,
                                     const SousOperation& sousOp) override;
    bool TauxIsConcerned(const TauxTVA& rate) override;

private:
    bool PaymentIsConcerned(ORVCompte& compte, short tva, CPMonth mois, CPDate date);
};
