/*
 * Turns each call on an invoice node into a walk of the group's store, followed by work on a local
 * copy of the document. GetObjectIndex does the walk, ReadFacture builds on it, and the name, line
 * count and property calls go through ReadFacture. Property codes then go to the descriptor base,
 * which works on the copy, and those it declines go on to the node base. A write reaches the store
 * through ModifyFacture, after the descriptor has accepted the value.
 */
#include "app/properties/nodes/ORVFactureModelObject.h"

#include "app/group/document/ORVUserPreferences.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPStringUtils.h"

// The descriptor base is declared first in the class, so it is already built when its address is
// handed to the node base.
ORVFactureModelObject::ORVFactureModelObject(CPModelObject* parent, ORVUserPreferences* group, unsigned int id)
    : ORVFactureDataStructure(group ? &group->AsUserDocument() : nullptr),
      CPDataStructureModelObject(parent, static_cast<ORVFactureDataStructure*>(this), kORVFactureType),
      mGroup(group),
      mID(id)
{
}

std::unique_ptr<ORVFactureModelObject> ORVFactureModelObject::AtPosition(CPModelObject* parent,
                                                                         ORVUserPreferences* group,
                                                                         unsigned int position)
{
    if (position == 0)
        return nullptr;
    FactureHeader header;
    unsigned key = 0;
    unsigned int place = 1;
    // The walk leaves each document's key in key while place counts from 1: position 3 takes one
    // first and two next calls. The node keeps the key, not the place, so removing an earlier
    // document does not make it name another one.
    for (bool more = group->GetFirstFacture(&header, &key); more; more = group->GetNextFacture(&header, &key), ++place)
        if (place == position)
            return std::make_unique<ORVFactureModelObject>(parent, group, key);
    return nullptr;
}

// Compares keys in walk order, so the cost grows with the place of the document. When the key is
// not met, index is left untouched.
bool ORVFactureModelObject::GetObjectIndex(unsigned int* index) const
{
    FactureHeader header;
    unsigned key = 0;
    unsigned int place = 1;
    for (bool more = mGroup->GetFirstFacture(&header, &key); more;
         more = mGroup->GetNextFacture(&header, &key), ++place)
        if (key == mID) {
            *index = place;
            return true;
        }
    return false;
}

bool ORVFactureModelObject::ReadFacture(Facture* facture) const
{
    // The store reads a key without checking it is one of its documents:
    // the walk says whether it still is.
    unsigned int index = 0;
    return GetObjectIndex(&index) && mGroup->GetFacture(mID, facture);
}

unsigned char* ORVFactureModelObject::GetObjectName(unsigned char* name)
{
    Facture facture;
    if (!ReadFacture(&facture))
        return CPStrClear(name);
    return CPStrCopy(facture.header.libelle, name, static_cast<short>(sizeof facture.header.libelle - 1));
}

bool ORVFactureModelObject::GetObjectID(unsigned int* id) const
{
    *id = mID;
    return true;
}

bool ORVFactureModelObject::GetSubModelCount(unsigned int type, unsigned int* count)
{
    Facture facture;
    if (type != kORVLigneFactureType || !ReadFacture(&facture))
        return false;
    *count = static_cast<unsigned int>(facture.lignes.GetNumItems());
    return true;
}

bool ORVFactureModelObject::GetSubModelByAbsolutePosition(unsigned int, unsigned int, CPModelObject**)
{
    return false;
}

bool ORVFactureModelObject::GetObjectProperty(unsigned int property, long& value)
{
    Facture facture;
    if (!ReadFacture(&facture))
        return false;
    if (GetDataProperty(&facture, property, value))
        return true;
    return CPDataStructureModelObject::GetObjectProperty(property, value);
}

bool ORVFactureModelObject::SetObjectProperty(unsigned int property, const long& value)
{
    Facture facture;
    if (!ReadFacture(&facture))
        return false;
    if (SetDataProperty(&facture, property, value)) {
        // Until this call the change exists in the local copy alone.
        mGroup->ModifyFacture(mID, facture);
        return true;
    }
    return CPDataStructureModelObject::SetObjectProperty(property, value);
}

bool ORVFactureModelObject::MakeNewObject(unsigned int, CPModelObject**)
{
    return false;
}

bool ORVFactureModelObject::DeleteMySelf()
{
    unsigned int index = 0;
    // A second deletion through the same node finds no key and answers false without calling the
    // store's delete.
    if (!GetObjectIndex(&index))
        return false;
    mGroup->DeleteFacture(mID);
    return true;
}
