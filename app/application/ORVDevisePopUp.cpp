/*
 * Carries a devise between its code and a pop-up menu: the code becomes an id, then a position in
 * the devises of gUserPrefs, and reading the menu goes the opposite way.
 */
#include "app/application/ORVDevisePopUp.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVUserInterface.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPControl.h"

void ORVSetDevisePopUp(CPMenuControlController* control, DeviseCode code)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!control || !group || !gUserPrefs)
        return;
    unsigned char name[256] = {0};
    group->GetDeviseName(code, name);
    control->SetTitle(name);
    // Code 0 selects the item of the group's GetDeviseRef, while the title is still the name given
    // for 0.
    const short id = group->DeviseCodeToId(code != 0 ? code : group->GetDeviseRef());
    CPResourceSet& devises = gUserPrefs->GetDevises();
    if (id != 0 && devises.ResourceExists(id))
        control->SetValue(devises.GetResourceIndex(id));
}

DeviseCode ORVGetDevisePopUp(CPMenuControlController* control)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!control || !group || !gUserPrefs)
        return 0;
    return group->DeviseIdToCode(gUserPrefs->GetDevises().GetNthResource(short(control->GetValue()), true));
}
