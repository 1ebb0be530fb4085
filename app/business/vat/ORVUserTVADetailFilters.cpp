/*
 * Decides which operations and split lines stand behind each box of a VAT return for one period.
 * The operation and split-line tests of the base filter look up the rate behind the line's VAT id,
 * obtain its VAT date, check that date against the period and then put the rate to
 * TauxIsConcerned, before the module filter has its say. Each box is a subclass that picks the
 * amount to work on (HT, TVA or TTC) and narrows TauxIsConcerned. The box for VAT paid replaces
 * the line tests as well, because it goes by month rather than by VAT date. Boxes overlap, so one
 * line can be accepted by several of them.
 */
#include "app/business/vat/ORVUserTVADetailFilters.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// The VAT collected: sales, and EU acquisitions by reverse charge.
bool Collected(const TauxTVA& rate)
{
    // A reverse-charged acquisition passes both this test and Deducted, because the same tax is
    // declared on both sides. An acquisition of 1000 at 20% gives 200 collected and 200 deducted,
    // a net of 0.
    return rate.affectation == kTVAVentes || rate.affectation == kTVAAcquisitionCEE;
}

// The VAT deducted: purchases, and EU acquisitions by reverse charge.
bool Deducted(const TauxTVA& rate)
{
    return rate.affectation == kTVAAchats || rate.affectation == kTVAAcquisitionCEE;
}

}  // namespace

// The boxes vary only tvaFilter; the module number, the status and the amount settings are the
// same for all of them.
ORVUserTVADetailFilter::ORVUserTVADetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                               TvaFilter tvaFilter, bool forecast)
    : ORVUserModuleDetailFilter(group, 13, true, true, kORVStatusAll, kMontantBoth, tvaFilter),
      mPeriod(period),
      mForecast(forecast)
{
    filterKind = kORVUserTVAFilterKind;
    // The preferences are read once, here. A filter that already exists does not notice a later
    // change to tvaSurDebits and has to be built again.
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
}

unsigned char* ORVUserTVADetailFilter::GetFilterName(unsigned char* name)
{
    // Leaves an empty name in the buffer even if GetName writes nothing. The caller must supply a
    // buffer large enough for a period name.
    name[0] = 0;
    return mPeriod.GetName(name);
}

// Default for a filter that doesn't narrow by rate: any rate found in the account passes. The
// boxes override it.
bool ORVUserTVADetailFilter::TauxIsConcerned(const TauxTVA&)
{
    return true;
}

// Looks the id up in the store of the given account, so id and compte must belong together. On
// false, *rate is left untouched and must not be read.
bool ORVUserTVADetailFilter::ReadRate(ORVCompte& compte, short id, TauxTVA* rate)
{
    // An id of 0 stands for a line without VAT, which belongs to no box.
    if (id == 0)
        return false;
    CPResourceSet& set = ORVCompteStoreOf(compte).GetTVAs();
    // A line can carry an id that has no resource in the set; it is then left out instead of being
    // judged on an unfilled rate.
    if (!set.ResourceExists(id))
        return false;
    set.GetResource(id, rate, sizeof(TauxTVA));
    return true;
}

// Common gate of the four tests below. The VAT id is passed apart from the operation because a
// split line has its own rate but takes its date from the parent operation.
bool ORVUserTVADetailFilter::LineIsConcerned(ORVCompte& compte, const Operation& op, short tva)
{
    TauxTVA rate;
    CPDate date = 0;
    // The order matters: ReadRate fills rate, which ORVTVADate needs, and ORVTVADate fills date,
    // which the period test needs. A false at any step stops the chain before an unset value is
    // used.
    return ReadRate(compte, tva, &rate) && ORVTVADate(rate, op, mPrefs.tvaSurDebits != 0, mForecast, &date) &&
           mPeriod.IsConcerned(date) && TauxIsConcerned(rate);
}

// Applies the VAT gate first, then the module filter's own criteria; both must accept.
bool ORVUserTVADetailFilter::OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return LineIsConcerned(compte, op, op.tva) && ORVUserModuleDetailFilter::OperationIsConcerned(compte, index, op);
}

// Same gate as OperationIsConcerned, so both agree on period and rate and differ only in the base
// test they finish with.
bool ORVUserTVADetailFilter::OperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return LineIsConcerned(compte, op, op.tva) && ORVUserModuleDetailFilter::OperationTvaIsConcerned(compte, index, op);
}

// Judges each split line on its own rate. If an operation has one line at a sales rate and one at
// a purchase rate, the sales box takes the first and refuses the second.
bool ORVUserTVADetailFilter::SousOperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                                      unsigned int sousIndex, const SousOperation& sousOp)
{
    return LineIsConcerned(compte, op, sousOp.tva) &&
           ORVUserModuleDetailFilter::SousOperationIsConcerned(compte, index, op, sousIndex, sousOp);
}

bool ORVUserTVADetailFilter::SousOperationTvaIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op,
                                                         unsigned int sousIndex, const SousOperation& sousOp)
{
    return LineIsConcerned(compte, op, sousOp.tva) &&
           ORVUserModuleDetailFilter::SousOperationTvaIsConcerned(compte, index, op, sousIndex, sousOp);
}

// The boxes ------------------------------------------------------------------------------------

ORVUserTVAVentesDetailFilter::ORVUserTVAVentesDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                           bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

// Sales alone, without Collected, since EU acquisitions have a base box of their own.
bool ORVUserTVAVentesDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVAVentes;
}

ORVUserTVABaseAcquiCEEDetailFilter::ORVUserTVABaseAcquiCEEDetailFilter(ORVUserPreferences& group,
                                                                       const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVABaseAcquiCEEDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVAAcquisitionCEE;
}

// Tax side of the preceding box. Both use the same rate test and differ only in kTvaFilterTVA
// against kTvaFilterHT, so a change to one test must be made in the other to keep base and tax on
// the same lines.
ORVUserTVATaxeAcquiCEEDetailFilter::ORVUserTVATaxeAcquiCEEDetailFilter(ORVUserPreferences& group,
                                                                       const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVATaxeAcquiCEEDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVAAcquisitionCEE;
}

ORVUserTVABaseAchatPrestaCEEDetailFilter::ORVUserTVABaseAchatPrestaCEEDetailFilter(ORVUserPreferences& group,
                                                                                   const ORVCalculTVAItem& period,
                                                                                   bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVABaseAchatPrestaCEEDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVAAchatPrestationCEE;
}

ORVUserTVATaxeAchatPrestaCEEDetailFilter::ORVUserTVATaxeAchatPrestaCEEDetailFilter(ORVUserPreferences& group,
                                                                                   const ORVCalculTVAItem& period,
                                                                                   bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVATaxeAchatPrestaCEEDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVAAchatPrestationCEE;
}

ORVUserTVAExportHorsCEEDetailFilter::ORVUserTVAExportHorsCEEDetailFilter(ORVUserPreferences& group,
                                                                         const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

// Exports, like the EU deliveries and other non-taxable operations that follow, have only an HT
// box and no tax counterpart.
bool ORVUserTVAExportHorsCEEDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVAExportHorsCEE;
}

ORVUserTVALivraisonsCEEDetailFilter::ORVUserTVALivraisonsCEEDetailFilter(ORVUserPreferences& group,
                                                                         const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVALivraisonsCEEDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVALivraisonCEE;
}

ORVUserTVAAutresOpNonImposablesDetailFilter::ORVUserTVAAutresOpNonImposablesDetailFilter(ORVUserPreferences& group,
                                                                                         const ORVCalculTVAItem& period,
                                                                                         bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVAAutresOpNonImposablesDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return rate.affectation == kTVAAutreOpNonImposable;
}

ORVUserTVABaseNDetailFilter::ORVUserTVABaseNDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                         bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVABaseNDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    // Goes through Collected, so an EU acquisition at the normal rate appears here as well as in
    // its own base box. Adding the two boxes would count it twice.
    return Collected(rate) && rate.typeOfTaux == kTVATauxNormal;
}

ORVUserTVATaxeNDetailFilter::ORVUserTVATaxeNDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                         bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVATaxeNDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Collected(rate) && rate.typeOfTaux == kTVATauxNormal;
}

ORVUserTVABaseRDetailFilter::ORVUserTVABaseRDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                         bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVABaseRDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Collected(rate) && rate.typeOfTaux == kTVATauxReduit;
}

ORVUserTVATaxeRDetailFilter::ORVUserTVATaxeRDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                         bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVATaxeRDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Collected(rate) && rate.typeOfTaux == kTVATauxReduit;
}

ORVUserTVADOMBaseNDetailFilter::ORVUserTVADOMBaseNDetailFilter(ORVUserPreferences& group,
                                                               const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVADOMBaseNDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    // The DOM rates are separate values of typeOfTaux. As a rate holds one value, a line falls in
    // the normal box or in this one, not in both.
    return Collected(rate) && rate.typeOfTaux == kTVATauxNormalDOM;
}

ORVUserTVADOMTaxeNDetailFilter::ORVUserTVADOMTaxeNDetailFilter(ORVUserPreferences& group,
                                                               const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVADOMTaxeNDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Collected(rate) && rate.typeOfTaux == kTVATauxNormalDOM;
}

ORVUserTVADOMBaseRDetailFilter::ORVUserTVADOMBaseRDetailFilter(ORVUserPreferences& group,
                                                               const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterHT, forecast)
{
}

bool ORVUserTVADOMBaseRDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Collected(rate) && rate.typeOfTaux == kTVATauxReduitDOM;
}

ORVUserTVADOMTaxeRDetailFilter::ORVUserTVADOMTaxeRDetailFilter(ORVUserPreferences& group,
                                                               const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVADOMTaxeRDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Collected(rate) && rate.typeOfTaux == kTVATauxReduitDOM;
}

ORVUserTVATotalTaxesDetailFilter::ORVUserTVATotalTaxesDetailFilter(ORVUserPreferences& group,
                                                                   const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVATotalTaxesDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    // Does not look at typeOfTaux, so a collected rate that is neither normal nor reduced, DOM or
    // not, still counts in the total though no box by rate shows it.
    return Collected(rate);
}

ORVUserTVADedDetailFilter::ORVUserTVADedDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                     bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVADedDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    // The immobilisation flag divides the deducted VAT in two. This box and the next share no
    // line, and together they cover what the total of deductions accepts.
    return Deducted(rate) && !rate.immobilisation;
}

ORVUserTVADedImmoDetailFilter::ORVUserTVADedImmoDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                             bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVADedImmoDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Deducted(rate) && rate.immobilisation;
}

ORVUserTVATotalDedDetailFilter::ORVUserTVATotalDedDetailFilter(ORVUserPreferences& group,
                                                               const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVATotalDedDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    return Deducted(rate);
}

ORVUserTVADueDetailFilter::ORVUserTVADueDetailFilter(ORVUserPreferences& group, const ORVCalculTVAItem& period,
                                                     bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTVA, forecast)
{
}

bool ORVUserTVADueDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    // Reverse-charged acquisitions are left out because their tax is both collected and deducted
    // and cancels out. Sales tax of 500 against purchase tax of 300 leaves 200, with or without an
    // acquisition taxed 200 on each side.
    return rate.affectation == kTVAVentes || rate.affectation == kTVAAchats;
}

// The VAT paid ---------------------------------------------------------------------------------

ORVUserTVAReverseeDetailFilter::ORVUserTVAReverseeDetailFilter(ORVUserPreferences& group,
                                                               const ORVCalculTVAItem& period, bool forecast)
    : ORVUserTVADetailFilter(group, period, kTvaFilterTTC, forecast)
{
}

bool ORVUserTVAReverseeDetailFilter::TauxIsConcerned(const TauxTVA& rate)
{
    // None of the preceding boxes accepts this kind of rate, so a payment doesn't mix with the VAT
    // it settles.
    return rate.affectation == kTVAPaiement;
}

// Stands in for LineIsConcerned. It doesn't call ORVTVADate, so neither tvaSurDebits nor the
// forecast flag affects which payments are found here.
bool ORVUserTVAReverseeDetailFilter::PaymentIsConcerned(ORVCompte& compte, short tva, CPMonth mois, CPDate date)
{
    // The period is tested on a month and a year, and the year is worked out from the month and
    // the date together. Lines without VAT or outside the period are dropped before the rate is
    // read.
    if (tva == 0 || !GetTVAPeriod().IsConcerned(mois, MonthDateToYear(mois, date)))
        return false;
    TauxTVA rate;
    return ReadRate(compte, tva, &rate) && TauxIsConcerned(rate);
}

bool ORVUserTVAReverseeDetailFilter::OperationIsConcerned(ORVCompte& compte, unsigned int index, const Operation& op)
{
    return PaymentIsConcerned(compte, op.tva, op.mois, op.date) &&
           ORVUserModuleDetailFilter::OperationIsConcerned(compte, index, op);
}

// A payment is matched only as a whole line, by OperationIsConcerned, so the VAT test refuses
// everything. The split-line version does the same.
bool ORVUserTVAReverseeDetailFilter::OperationTvaIsConcerned(ORVCompte&, unsigned int, const Operation&)
{
    return false;
}

bool ORVUserTVAReverseeDetailFilter::SousOperationIsConcerned(ORVCompte& compte, unsigned int index,
                                                              const Operation& op, unsigned int sousIndex,
                                                              const SousOperation& sousOp)
{
    // The month comes from the split line and the date from the parent. Two lines of one
    // operation, set to March and April, can therefore fall in different monthly periods.
    return PaymentIsConcerned(compte, sousOp.tva, sousOp.mois, op.date) &&
           ORVUserModuleDetailFilter::SousOperationIsConcerned(compte, index, op, sousIndex, sousOp);
}

bool ORVUserTVAReverseeDetailFilter::SousOperationTvaIsConcerned(ORVCompte&, unsigned int, const Operation&,
                                                                 unsigned int, const SousOperation&)
{
    return false;
}
