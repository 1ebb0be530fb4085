#include "app/displays/ORVDataViewer.h"

#include "framework/core/CPCollections.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/persistence/CPResourceSet.h"

ORVDataViewer::ORVDataViewer(CPPlateformWindowOwnerSupervisor& supervisor, bool shared, ORVPageSetupSet& pageSetupSet,
                             short windowID, CPResourceSet& prefsSet, short prefsID, short columnsID)
    : CPDataViewer(supervisor),
      mShared(shared),
      mPageSetupSet(&pageSetupSet),
      mWindowID(windowID),
      mPrefsSet(&prefsSet),
      mPrefsID(prefsID),
      mColumnsID(columnsID)
{
}

ORVDataViewer::~ORVDataViewer()
{
    // The base's destructor can no longer reach this class's saving.
    try {
        SavePreferences();
    } catch (...) {
    }
}

void ORVDataViewer::IDataViewer(CPWindow* window)
{
    CPDataViewer::IDataViewer(window);
}

void ORVDataViewer::LoadPreferences()
{
    if (mColumnsID == 0)
        return;
    try {
        if (GetListHeader().LoadLayout(*mPrefsSet, mColumnsID))
            GetListHeader().CheckColumns();
    } catch (...) {
        // A damaged layout is left as stored: the declared columns stand.
    }
}

void ORVDataViewer::SavePreferences()
{
    if (mColumnsID == 0 || GetDataProvider() == nullptr)
        return;
    unsigned char name[256] = {0};
    GetListHeader().SaveLayout(*mPrefsSet, mColumnsID, name);
}

bool ORVDataViewer::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (GetDataProvider()) {
        switch (command) {
            case kORVDataOpenDetailCommand: {
                long row = 0;
                CPListWithHeaderView* list = GetListView();
                if (enabled)
                    *enabled = list && list->GetFirstSelectedLine(&row);
                return true;
            }
            case kORVDataCopyToComptesCommand:
                if (enabled)
                    *enabled = false;
                return true;
            default: break;
        }
    }
    return CPDataViewer::GetCommandState(command, enabled, checked);
}

bool ORVDataViewer::DoCommand(unsigned long command)
{
    if (GetDataProvider()) {
        switch (command) {
            case kORVDataOpenDetailCommand: {
                CPArray_T<unsigned int> indexes(16);
                GetUserSelection(indexes);
                unsigned int index = 0;
                if (indexes.GetNumItems() > 0) {
                    indexes.GetArrayItem(1, &index);
                    DoOpenDetail(index);
                }
                return true;
            }
            case kORVDataCopyToComptesCommand: return true;
            default: break;
        }
    }
    return CPDataViewer::DoCommand(command);
}

void ORVDataViewer::DoOpenDetail(unsigned int) {}
