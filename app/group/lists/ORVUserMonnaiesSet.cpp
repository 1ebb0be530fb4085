/*
 * Gives the currencies set a second face in which each entry is named by its `monnaie` field, read
 * afresh from the currencies set at each call.
 */
#include "app/group/lists/ORVUserMonnaiesSet.h"

#include "framework/core/CPStringUtils.h"

ORVUserMonnaiesSet::ORVUserMonnaiesSet(ORVUserDevisesSet& devises)
    : CPSubResourceSet_T<Devise>(devises), mDevises(&devises)
{
}

unsigned char* ORVUserMonnaiesSet::GetResourceName(short id, unsigned char* name)
{
    Devise devise;
    if (!mDevises->ReadResource(id, &devise)) {
        name[0] = 0;
        return name;
    }
    // One byte of the field is the length, hence the limit.
    CPStrCopy(devise.monnaie, name, sizeof(devise.monnaie) - 1);
    return name;
}

bool ORVUserMonnaiesSet::IsConcerned(const unsigned char*, const Devise&)
{
    return true;
}
