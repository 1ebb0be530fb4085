/*
 * Builds the model objects that stand for an account's records, amounts and operations. The
 * methods for records fetch the sets they need from the account's store and pass them, with the
 * entry that selects the record, to ORVMakeSubModelNode; operations and amounts are constructed
 * directly. The nodes receive pointers or references into the account, so the account has to
 * outlive them. Carried-over amounts can also be changed through their node, which sends the
 * result to the account's document.
 */
#include "app/properties/nodes/ORVCompteNodeFactory.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteListStructures.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/properties/nodes/ORVOperationModelObject.h"
#include "app/properties/nodes/ORVResourceModelObjects.h"
#include "app/properties/nodes/ORVSubModelNodes.h"
#include "app/properties/nodes/ORVTauxTvaModelObject.h"

namespace {

// Every node made here gets the account's own model object as its parent.
CPModelObject* ParentOf(ORVCompte& compte)
{
    return &ORVCompteModelObjectOf(compte);
}

ORVTotaux* TotauxOf(ORVCompte& compte)
{
    return ORVCompteTotauxOf(compte);
}

}  // namespace

ORVCompteReportsModelObject::ORVCompteReportsModelObject(CPModelObject* parent, ORVCompte* compte,
                                                         const MontantSet& amounts)
    : ORVMontantPrevEngPointe(parent, amounts), mCompte(compte)
{
}

// Resets one amount and then hands the node's whole set to the document. With prevu 100, engage 40
// and pointe 25, setting kORVEngageProperty sends 100, 0 and 25. The other amounts are sent as the
// node holds them, so it must have been built from current values. An unknown property returns
// false before the document is touched.
bool ORVCompteReportsModelObject::SetObjectProperty(unsigned int property, const long&)
{
    // The value passed is not used: the part chosen becomes 0.
    switch (property) {
        case kORVPrevuProperty: prevu = 0; break;
        case kORVEngageProperty: engage = 0; break;
        case kORVPointeProperty: pointe = 0; break;
        default: return false;
    }
    ORVCompteDocumentOf(*mCompte).SetReportValues(static_cast<const MontantSet&>(*this));
    return true;
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeCategorie(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVCategorieModelObject>(entry, ParentOf(compte), TotauxOf(compte),
                                                        &ORVCompteStoreOf(compte).GetCategories());
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeChequier(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVChequierModelObject>(entry, ParentOf(compte),
                                                       &ORVCompteStoreOf(compte).GetChequiers());
}

// Needs two sets, the filter sets and the filters, besides the account's totals.
std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeFiltresSet(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    return ORVMakeSubModelNode<ORVFiltresSetModelObject>(entry, ParentOf(compte), TotauxOf(compte),
                                                         &store.GetFiltersSets(), &store.GetFilters());
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeMode(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    return ORVMakeSubModelNode<ORVModeModelObject>(entry, ParentOf(compte), &store.GetModes(), &store.GetChequiers(),
                                                   &store.GetTargets());
}

// Differs from MakeOpPred in the set given to ORVTemplateSetsOf: scheduled and predefined
// operations keep their split lists in separate sets, so an ID from one means nothing in the
// other.
std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeOpAuto(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    return ORVMakeSubModelNode<ORVOpAutoModelObject>(entry, ParentOf(compte), &store.GetOpAutomatiques(),
                                                     ORVTemplateSetsOf(store, store.GetOpAutoSousOps()));
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeOpPred(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    return ORVMakeSubModelNode<ORVOpPredModelObject>(entry, ParentOf(compte), &store.GetOpPredefinies(),
                                                     ORVTemplateSetsOf(store, store.GetOpPredSousOps()));
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeSousOpPred(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    // Predefined split lines name no split lines of their own.
    ORVCompteStore& store = ORVCompteStoreOf(compte);
    // The list set passed here goes unused by the description of split lines, which takes only the
    // reference sets.
    return ORVMakeSubModelNode<ORVSousOpPredModelObject>(entry, ParentOf(compte), &store.GetSousOpPredefinies(),
                                                         ORVTemplateSetsOf(store, store.GetOpPredSousOps()));
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeTitre(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVTitreModelObject>(entry, ParentOf(compte), &ORVCompteStoreOf(compte).GetTitres());
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeTauxTva(ORVCompte& compte, const ORVSubModelEntry& entry)
{
    return ORVMakeSubModelNode<ORVTauxTvaModelObject>(entry, ParentOf(compte), &ORVCompteStoreOf(compte).GetTVAs());
}

// An operation is chosen by its position and not by a sub-model entry, so ORVMakeSubModelNode is
// not used.
std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeOperation(ORVCompte& compte, unsigned int position)
{
    return std::make_unique<ORVOperationModelObject>(
        ParentOf(compte), ORVCompteStoreOf(compte), ORVCompteStoringOf(compte), ORVCompteInterfaceOf(compte), position);
}

// The node gets the amounts but no account to write them back to; MakeReports passes the account
// as well, for amounts that can be reset.
std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeMontants(ORVCompte& compte, const MontantSet& amounts)
{
    return std::make_unique<ORVMontantPrevEngPointe>(ParentOf(compte), amounts);
}

std::unique_ptr<CPModelObject> ORVCompteNodeFactory::MakeReports(ORVCompte& compte, const MontantSet& amounts)
{
    return std::make_unique<ORVCompteReportsModelObject>(ParentOf(compte), &compte, amounts);
}

// The factory is constructed on the first call, which the language makes thread-safe, and every
// caller shares that one object until the program ends.
ORVCompteNodeFactory& ORVGetCompteNodeFactory()
{
    static ORVCompteNodeFactory factory;
    return factory;
}
