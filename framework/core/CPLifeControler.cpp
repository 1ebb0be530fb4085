#include "framework/core/CPLifeControler.h"

#include "framework/core/CPException.h"

#include <vector>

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

void CPLifeControler::EndAllDependants()
{
    // A dependant's ending may drop another: the list as it stands, each
    // still listed when its turn comes.
    std::vector<CPLifeDependant*> dependants;
    for (unsigned int n = 1; n <= mDependants.GetNumItems(); ++n)
        dependants.push_back(mDependants.GetObject(n));
    CPFirstFailure endings;
    for (CPLifeDependant* dependant : dependants) {
        unsigned int index = 0;
        if (mDependants.FindObject(dependant, &index))
            endings.Try([dependant] { dependant->DependantEnding(); });
    }
    endings.Rethrow();
}

CPLifeDependant::CPLifeDependant(CPLifeControler& controler) : mControler(&controler)
{
    mControler->AddLifeDependant(this);
}

CPLifeDependant::~CPLifeDependant()
{
    mControler->RemoveLifeDependant(this);
}
