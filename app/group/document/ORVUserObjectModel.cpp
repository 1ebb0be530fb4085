// The group as a node of the model-object tree: its categories, member
// accounts, currencies, filter sets, payment modes, budget items and open
// modules, by type, position or name.

#include "app/group/document/ORVUserObjectModel.h"

#include "app/group/document/ORVUserModule.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesFacets.h"
#include "app/group/lists/ORVUserFiltersSets.h"

namespace {

// One factory serves all groups and stays null until installed. Since it is not owned, whoever
// deletes the factory must first install another or null, or the next request would use a dead
// pointer.
ORVUserSubModelFactory* gSubModelFactory = nullptr;

constexpr unsigned int kCategorieType = 'Cate';
constexpr unsigned int kCompteRefType = 'CptA';
constexpr unsigned int kDeviseType = 'Devi';
constexpr unsigned int kFiltresSetType = 'FFil';
constexpr unsigned int kModeType = 'Mode';
constexpr unsigned int kPosteType = 'Post';
constexpr unsigned int kModuleType = 'Modu';

}  // namespace

void ORVSetUserSubModelFactory(ORVUserSubModelFactory* factory)
{
    gSubModelFactory = factory;
}

ORVUserSubModelFactory* ORVGetUserSubModelFactory()
{
    return gSubModelFactory;
}

bool ORVUserPreferences::GetSubModelCount(unsigned int type, unsigned int* count)
{
    // The extra place of categories, filter sets and payment modes stands
    // for no entry.
    auto sized = [](CPResourceSet& set, unsigned int extra) {
        // With 12 entries, categories answer 13 and currencies 12, so a caller looping over
        // positions up to the count must expect one place without an entry for the types given an
        // extra.
        return static_cast<unsigned int>(set.GetResourcesCount()) + extra;
    };
    switch (type) {
        case kCategorieType: *count = sized(GetCategories(), 1); return true;
        case kCompteRefType: *count = static_cast<unsigned int>(GetNbOfComptes()); return true;
        case kDeviseType: *count = sized(GetDevises(), 0); return true;
        case kFiltresSetType: *count = sized(GetFiltersSets(), 1); return true;
        case kModeType: *count = sized(GetModes(), 1); return true;
        case kPosteType: *count = sized(GetPostes(), 0); return true;
        case kModuleType: *count = mFacets->modules.GetNumItems(); return true;
        default: break;
    }
    *count = 0;
    // A type unknown here starts at zero, and the base class then has the final say on both the
    // count and the result.
    return CPDefinedModelObject::GetSubModelCount(type, count);
}

// The sub-model object of a set type for `entry`; false for another type or
// when nothing could be made.
static bool MakeSubModel(ORVUserPreferences& group, unsigned int type, const ORVSubModelEntry& entry,
                         CPModelObject** out)
{
    // Read afresh at each request, so a factory installed later takes effect at once.
    ORVUserSubModelFactory* factory = ORVGetUserSubModelFactory();
    if (!factory)
        return false;
    CPModelObject& parent = group.GetModelObject();
    std::unique_ptr<CPModelObject> made;
    switch (type) {
        case kCategorieType:
            made = factory->MakeCategorie(parent, group.GetTotaux(), group.GetCategories(), entry);
            break;
        case kCompteRefType:
            // Member accounts can be referred to but not created, so a new entry leaves made null
            // and the function answers false.
            if (entry.kind != ORVSubModelEntry::kNew)
                made = factory->MakeCompteRef(parent, group.GetComptes(), entry);
            break;
        case kDeviseType: made = factory->MakeDevise(parent, group.GetDevises(), entry); break;
        case kFiltresSetType:
            made =
                factory->MakeFiltresSet(parent, group.GetTotaux(), group.GetFiltersSets(), group.GetFilters(), entry);
            break;
        case kModeType: made = factory->MakeMode(parent, group.GetModes(), entry); break;
        case kPosteType: made = factory->MakePoste(parent, group.GetTotaux(), group.GetPostes(), entry); break;
        default: break;
    }
    // On failure *out is left untouched, which lets callers go on to the base class with the same
    // pointer. On success release() hands ownership to the caller.
    if (!made)
        return false;
    *out = made.release();
    return true;
}

bool ORVUserPreferences::GetSubModelByAbsolutePosition(unsigned int type, unsigned int position, CPModelObject** out)
{
    if (type == kModuleType) {
        // Positions start at 1: with three open modules, 1 to 3 are answered here, while 0 and 4
        // go to the base class. Unlike the factory's objects, the module returned must not be
        // deleted by the caller.
        if (position < 1 || position > mFacets->modules.GetNumItems())
            return CPDefinedModelObject::GetSubModelByAbsolutePosition(type, position, out);
        // Modules are their own model objects, kept by themselves.
        *out = mFacets->modules.GetObject(position);
        return true;
    }
    // A false answer covers a missing factory, an unknown type and an entry the factory declined;
    // the base class gets its turn in all three cases.
    if (MakeSubModel(*this, type, ORVSubModelEntry::AtPosition(position), out))
        return true;
    return CPDefinedModelObject::GetSubModelByAbsolutePosition(type, position, out);
}

bool ORVUserPreferences::GetSubModelByName(unsigned int type, unsigned char* name, CPModelObject** out)
{
    // MakeSubModel has no case for modules and would refuse them anyway; the test spares the
    // attempt.
    if (type != kModuleType && MakeSubModel(*this, type, ORVSubModelEntry::Named(name), out))
        return true;
    return CPDefinedModelObject::GetSubModelByName(type, name, out);
}

bool ORVUserPreferences::MakeNewObject(unsigned int type, CPModelObject** out)
{
    // Needs no factory. The caller sets 'Type' on this object, then asks it for its platform
    // object, which shows the window.
    if (type == kModuleType) {
        *out = new ORVUserModuleCreatorObject(*this);  // the caller's
        return true;
    }
    if (type != kCompteRefType && MakeSubModel(*this, type, ORVSubModelEntry::NewEntry(), out))
        return true;
    return CPDefinedModelObject::MakeNewObject(type, out);
}
