#pragma once
// The account as a node of the object model. The account answers its name,
// five amount nodes ('cPlu' gains, 'cRep' opening balances, 'cSol'
// balances, 'cSom' sums, 'cTot' totals) and its sub-models by type:
//
//   'Affe' assignments + 1    counted only: no node
//   'Cate' categories + 1     'Chq ' chequebooks    'FFil' filter groups + 1
//   'Mode' payment modes + 1  'OpeA' scheduled      'OpeP' predefined
//   'SOpP' predefined lines   'Titr' securities     'Ttva' VAT rates
//   'Oper' operations         'Modu' the open views
//
// The extra place of categories, assignments, filter groups and modes
// stands for record id 0 (no record). A record type answers a node for any
// position (id 0 past the last record) and any name (id 0 when no record
// has it); a new one adds a record to its set. An operation is found by its
// 1-based place in the account's storage order; a new one is a real
// operation added with the account's rules, before its node is made.
//
// The record, operation and amount nodes live in the property layer above
// the account; it installs their maker (ORVSetCompteSubModelFactory) at
// start-up. Without a maker the account still counts, but makes no node
// and answers false. Every node made is the caller's, and refers to the
// account's sets, so it must not outlive the account; a view found by
// position is the view's own object, not the caller's.

#include <memory>

#include "app/group/document/ORVUserObjectModel.h"
#include "app/records/ORVMontant.h"
#include "framework/core/CPModelObject.h"

class ORVCompte;

inline constexpr unsigned int kORVComptePlusValuesProperty = 'cPlu';
inline constexpr unsigned int kORVCompteReportsProperty = 'cRep';
inline constexpr unsigned int kORVCompteSoldesProperty = 'cSol';
inline constexpr unsigned int kORVCompteSumsProperty = 'cSom';
inline constexpr unsigned int kORVCompteTotauxProperty = 'cTot';

inline constexpr unsigned int kORVCompteAffectationType = 'Affe';

class ORVCompteSubModelFactory {
public:
    virtual ~ORVCompteSubModelFactory() = default;

    // The node of one record of the account's set of that kind, for
    // `entry`; each answers null when it cannot make the node.
    virtual std::unique_ptr<CPModelObject> MakeCategorie(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeChequier(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeFiltresSet(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeMode(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeOpAuto(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeOpPred(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeSousOpPred(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeTitre(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    virtual std::unique_ptr<CPModelObject> MakeTauxTva(ORVCompte& compte, const ORVSubModelEntry& entry) = 0;
    // The node of the stored operation at `position`.
    virtual std::unique_ptr<CPModelObject> MakeOperation(ORVCompte& compte, unsigned int position) = 0;
    // A node holding a copy of `amounts`; the opening balances' node also
    // writes back to the account.
    virtual std::unique_ptr<CPModelObject> MakeMontants(ORVCompte& compte, const MontantSet& amounts) = 0;
    virtual std::unique_ptr<CPModelObject> MakeReports(ORVCompte& compte, const MontantSet& amounts) = 0;
};

// The installed maker (not owned), or null.
void ORVSetCompteSubModelFactory(ORVCompteSubModelFactory* factory);
ORVCompteSubModelFactory* ORVGetCompteSubModelFactory();
