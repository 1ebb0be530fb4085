/*
 * Ties a data viewer window to one account, whose window owner, page setup and preferences the
 * base viewer is built on. State queries and commands take the same path through viewer, group and
 * account, and stop at the first that answers true. Deletion works on the resource set behind the
 * viewer's data provider.
 */
#include "app/account/settings/ORVCompteDataViewer.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/persistence/CPResourceSet.h"

ORVCompteDataViewer::ORVCompteDataViewer(ORVCompte& compte, short windowID, short prefsID, short columnsID)
    : ORVDataViewer(ORVCompteWindowOwnerOf(compte), false, ORVCompteStoreOf(compte).GetPageSetup(), windowID,
                    ORVCompteStoreOf(compte).GetPreferences(), prefsID, columnsID),
      mCompte(&compte)
{
}

bool ORVCompteDataViewer::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (ORVDataViewer::GetCommandState(command, enabled, checked))
        return true;
    // There may be no current group, so the pointer is tested before use and the account is then
    // asked directly.
    if (auto* group = ORVCurrentGroupCommandHandler();
        group && group->GetCommandState(command, enabled, checked))
        return true;
    return ORVCompteModuleHostOf(*mCompte).GetCommandState(command, enabled, checked);
}

bool ORVCompteDataViewer::DoCommand(unsigned long command)
{
    if (ORVDataViewer::DoCommand(command))
        return true;
    if (auto* group = ORVCurrentGroupCommandHandler(); group && group->DoCommand(command))
        return true;
    return ORVCompteModuleHostOf(*mCompte).DoCommand(command);
}

bool ORVCompteDataViewer::DeleteLines(CPArray_T<unsigned long long>& refs)
{
    // Only a provider backed by a resource set can tell why a record stayed; with another kind the
    // base deletes the lines.
    auto* provider = dynamic_cast<CPDataViewerResourceProvider*>(GetDataProvider());
    if (!provider)
        return ORVDataViewer::DeleteLines(refs);
    CPResourceSet& set = provider->GetResourceSet();
    // Whether the set still holds the record and refuses it; false when
    // the set cannot even be asked.
    auto refused = [&set](short id) {
        try {
            return set.ResourceExists(id) && !set.CanRemoveResource(id);
        } catch (...) {
            // An exception counts as no refusal, so the loop below stops.
            return false;
        }
    };
    for (unsigned int k = 1; k <= refs.GetNumItems(); ++k) {
        unsigned long long ref = 0;
        refs.GetArrayItem(k, &ref);
        CPStackArrayLoad load(GetLines());
        // With refs 4, 7 and 9, a refused 7 still lets 9 be tried; if 7 fails for another reason,
        // 9 is left alone.
        if (!DeleteLine(ref) && !refused(static_cast<short>(ref)))
            break;
    }
    return refs.GetNumItems() > 0;
}
