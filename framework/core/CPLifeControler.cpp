#include "framework/core/CPLifeControler.h"

CPLifeControler::CPLifeControler() : mDependants(5) {}

CPLifeControler::~CPLifeControler()
{
    DeleteAllDependants();
}

void CPLifeControler::AddLifeDependant(CPLifeDependant* dependant)
{
    mDependants.AddUniqueObject(dependant);
}

void CPLifeControler::RemoveLifeDependant(CPLifeDependant* dependant)
{
    mDependants.RemoveObject(dependant);
}

// Each dependant leaves the list before it is deleted, so its own
// destructor finds nothing to remove.
void CPLifeControler::DeleteAllDependants()
{
    while (mDependants.GetNumItems() > 0) {
        CPLifeDependant* dependant = mDependants.GetObject(1);
        mDependants.RemoveObject(1u);
        delete dependant;
    }
}

CPLifeDependant::CPLifeDependant(CPLifeControler& controler) : mControler(&controler)
{
    mControler->AddLifeDependant(this);
}

CPLifeDependant::~CPLifeDependant()
{
    mControler->RemoveLifeDependant(this);
}
