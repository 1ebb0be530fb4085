// The account's answers as a node of the object model.

#include "app/account/document/ORVCompteModelObjects.h"

#include <algorithm>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompte.h"
#include "app/records/ORVOperation.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Null until a maker is installed. It is read again on each request, so installing or replacing
// the maker takes effect at once.
ORVCompteSubModelFactory* gSubModelFactory = nullptr;

// These codes are distinct from the list types of the exchange file: 'Cate' here is not 'CATE'
// there, and the two cannot be swapped.
constexpr unsigned int kCategorieType = 'Cate';
constexpr unsigned int kChequierType = 'Chq ';
constexpr unsigned int kFiltresSetType = 'FFil';
constexpr unsigned int kModeType = 'Mode';
constexpr unsigned int kModuleType = 'Modu';
constexpr unsigned int kOpAutoType = 'OpeA';
constexpr unsigned int kOpPredType = 'OpeP';
constexpr unsigned int kOperationType = 'Oper';
constexpr unsigned int kSousOpPredType = 'SOpP';
constexpr unsigned int kTitreType = 'Titr';
constexpr unsigned int kTauxTvaType = 'Ttva';

// The records of `set`, and the place after them that stands for no record
// when `extra` is 1.
unsigned int Counted(CPResourceSet& set, unsigned int extra)
{
    // A negative count is raised to 0 before the conversion, since -1 would otherwise become a
    // huge unsigned number. With 12 records and `extra` 1 the result is 13; with an empty set it
    // is 1.
    return static_cast<unsigned int>(std::max<short>(set.GetResourcesCount(), 0)) + extra;
}

// The node of a record type for `entry`; null for another type, without a
// maker, or when the maker made nothing.
std::unique_ptr<CPModelObject> MakeRecordNode(ORVCompte& compte, unsigned int type, const ORVSubModelEntry& entry)
{
    // The maker is checked once here, so the lookups that go through this function need no test of
    // their own.
    ORVCompteSubModelFactory* factory = ORVGetCompteSubModelFactory();
    if (!factory)
        return nullptr;
    // Operations, modules and assignments have no case here. The first two are handled by the
    // callers where they are supported; assignments are counted but end in the default.
    switch (type) {
        case kCategorieType: return factory->MakeCategorie(compte, entry);
        case kChequierType: return factory->MakeChequier(compte, entry);
        case kFiltresSetType: return factory->MakeFiltresSet(compte, entry);
        case kModeType: return factory->MakeMode(compte, entry);
        case kOpAutoType: return factory->MakeOpAuto(compte, entry);
        case kOpPredType: return factory->MakeOpPred(compte, entry);
        case kSousOpPredType: return factory->MakeSousOpPred(compte, entry);
        case kTitreType: return factory->MakeTitre(compte, entry);
        case kTauxTvaType: return factory->MakeTauxTva(compte, entry);
        default: return nullptr;
    }
}

// Passes ownership out only when there is a node. On false `*out` is left untouched, which lets
// callers go on to the base class with the same pointer.
bool Hand(std::unique_ptr<CPModelObject> node, CPModelObject** out)
{
    if (!node)
        return false;
    *out = node.release();  // the caller's
    return true;
}

}  // namespace

void ORVSetCompteSubModelFactory(ORVCompteSubModelFactory* factory)
{
    // Replaces any earlier maker without deleting it; null takes the maker away again.
    gSubModelFactory = factory;
}

ORVCompteSubModelFactory* ORVGetCompteSubModelFactory()
{
    return gSubModelFactory;
}

unsigned char* ORVCompte::GetObjectName(unsigned char* name)
{
    // The name is written into the caller's buffer, and the same pointer is returned so the call
    // can be used inside an expression.
    GetName(name);
    return name;
}

bool ORVCompte::GetObjectProperty(unsigned int property, CPModelObject** out)
{
    ORVCompteSubModelFactory* factory = ORVGetCompteSubModelFactory();
    if (!factory)
        return CPDefinedModelObject::GetObjectProperty(property, out);
    // A local that each case fills before handing it to the maker. The node must take its own
    // copy, because this one ends with the call.
    MontantSet values;
    std::unique_ptr<CPModelObject> node;
    switch (property) {
        case kORVComptePlusValuesProperty:
            GetPlusValues(&values);
            node = factory->MakeMontants(*this, values);
            break;
        case kORVCompteReportsProperty:
            GetReportValues(&values);
            // The opening balances go through MakeReports and not MakeMontants, as their node can
            // also write back to the account.
            node = factory->MakeReports(*this, values);
            break;
        case kORVCompteSoldesProperty:
            GetSoldesValues(&values);
            node = factory->MakeMontants(*this, values);
            break;
        case kORVCompteSumsProperty:
            GetSumsValues(&values);
            node = factory->MakeMontants(*this, values);
            break;
        case kORVCompteTotauxProperty:
            GetTotauxValues(&values);
            node = factory->MakeMontants(*this, values);
            break;
        default: return CPDefinedModelObject::GetObjectProperty(property, out);
    }
    // A known property whose node could not be made answers false here, without asking the base
    // class; only unknown properties and a missing maker go there.
    return Hand(std::move(node), out);
}

bool ORVCompte::GetSubModelCount(unsigned int type, unsigned int* count)
{
    *count = 0;
    // Known types answer true even when the count is 0, and no maker is needed. The 1 passed to
    // Counted adds the place for record id 0, so valid positions run one past the last record for
    // those types.
    switch (type) {
        case kORVCompteAffectationType: *count = Counted(GetAffectations(), 1); return true;
        case kCategorieType: *count = Counted(GetCategories(), 1); return true;
        case kChequierType: *count = Counted(GetChequiers(), 0); return true;
        case kFiltresSetType: *count = Counted(GetFiltersSets(), 1); return true;
        case kModeType: *count = Counted(GetModes(), 1); return true;
        case kModuleType: *count = GetNbOfModules(); return true;
        case kOpAutoType: *count = Counted(GetOpAutomatiques(), 0); return true;
        case kOpPredType: *count = Counted(GetOpPredefinies(), 0); return true;
        case kOperationType: *count = GetNbOfOperations(); return true;
        case kSousOpPredType: *count = Counted(GetSousOpPredefinies(), 0); return true;
        case kTitreType: *count = Counted(GetTitres(), 0); return true;
        case kTauxTvaType: *count = Counted(GetTVAs(), 0); return true;
        default: return CPDefinedModelObject::GetSubModelCount(type, count);
    }
}

bool ORVCompte::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out)
{
    if (type == kOperationType) {
        ORVCompteSubModelFactory* factory = ORVGetCompteSubModelFactory();
        Operation op;
        unsigned int refnum = 0;
        // The tests run left to right, so GetNthOperation is called only with a position from 1 to
        // the operation count. The node is built from the `refnum` it fills in, not from
        // `position`; `op` is needed only for the call.
        if (factory && position >= 1 && position <= GetNbOfOperations() && GetNthOperation(position, &op, &refnum))
            return Hand(factory->MakeOperation(*this, refnum), out);
        return CPDefinedModelObject::GetSubModelByAbsolutePosition(type, position, out);
    }
    if (type == kModuleType) {
        // Positions start at 1: with three open modules, 1 to 3 are answered here, while 0 and 4
        // go to the base class.
        if (position < 1 || position > GetNbOfModules())
            return CPDefinedModelObject::GetSubModelByAbsolutePosition(type, position, out);
        // A view is its own model object, kept by itself.
        *out = ModuleAt(position);
        return true;
    }
    // The position is not checked against the count, because a record type also answers past its
    // last record, with id 0. A null node, as for 'Affe', leads to the base class.
    if (Hand(MakeRecordNode(*this, type, ORVSubModelEntry::AtPosition(position)), out))
        return true;
    return CPDefinedModelObject::GetSubModelByAbsolutePosition(type, position, out);
}

bool ORVCompte::GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out)
{
    // Only record types can be found by name. For operations and modules MakeRecordNode gives
    // null, so the base class answers.
    if (Hand(MakeRecordNode(*this, type, ORVSubModelEntry::Named(name)), out))
        return true;
    return CPDefinedModelObject::GetSubModelByName(type, name, out);
}

bool ORVCompte::MakeNewObject(unsigned int type, CPModelObject** out)
{
    // Needs no maker: the creator object works through the account's module host interface, so
    // this type is available even before a maker is installed.
    if (type == kModuleType) {
        *out = new ORVCompteModuleCreatorObject(AsModuleHost());  // the caller's
        return true;
    }
    if (type == kOperationType) {
        // Without a maker nothing is added: the caller would get no node
        // for an operation that was stored all the same.
        ORVCompteSubModelFactory* factory = ORVGetCompteSubModelFactory();
        // This test has to stay ahead of AddOperation, which changes the account.
        if (!factory)
            return CPDefinedModelObject::MakeNewObject(type, out);
        // The account's rules apply as to any addition: a refusal (the lock
        // date) propagates and no node is made.
        Operation op(AsCompteInterface(), false);
        unsigned int refnum = 0;
        // AddOperation fills in `refnum`, which the maker then uses to find the stored operation,
        // so the two calls cannot be swapped.
        AddOperation(op, &refnum, false);
        return Hand(factory->MakeOperation(*this, refnum), out);
    }
    // For the record types, asking for a new node also adds a record to the account's set, so this
    // call is not a mere lookup.
    if (Hand(MakeRecordNode(*this, type, ORVSubModelEntry::NewEntry()), out))
        return true;
    return CPDefinedModelObject::MakeNewObject(type, out);
}
