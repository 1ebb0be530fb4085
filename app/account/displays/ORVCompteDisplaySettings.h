#pragma once
// What the account displays keep of their layout: the lower pane shown or
// not and the divider's place, per account and module (the account's
// 'MODD' record of the module's number), and the table settings their
// table views read (the account's, else a set of the display's own for an
// account that keeps none).

#include <memory>

#include <cstdint>

#include "framework/core/CPCollections.h"
#include "framework/lists/CPTableDisplayInfos.h"
#include "framework/persistence/CPResourceSet.h"

class CPListView;
class CPMemoryResourceStorage;
class ORVCompte;
class ORVMainWindowSplitView;
class ORVModuleDisplayPrefsSet;
class ORVTablePrefsSet;

// The divider of the lower pane at the record's place (at least 50, at
// most the split view's height), the
// pane collapsed when the record says it is hidden and `mayCollapse`;
// nothing without a record (then false).
bool ORVApplyModuleDisplayPrefs(ORVCompte& compte, short moduleID, ORVMainWindowSplitView& split,
                                bool mayCollapse = true);
// The record from the split view as it is.
void ORVStoreModuleDisplayPrefs(ORVCompte& compte, short moduleID, ORVMainWindowSplitView& split);
// The same over the 'MODD' set of any document (the group's).
bool ORVApplyModuleDisplayPrefs(ORVModuleDisplayPrefsSet& set, short moduleID, ORVMainWindowSplitView& split,
                                bool mayCollapse = true);
void ORVStoreModuleDisplayPrefs(ORVModuleDisplayPrefsSet& set, short moduleID, ORVMainWindowSplitView& split);

class ORVCompteTableSettings {
public:
    explicit ORVCompteTableSettings(ORVCompte& compte);
    ~ORVCompteTableSettings();
    ORVCompteTableSettings(const ORVCompteTableSettings&) = delete;
    ORVCompteTableSettings& operator=(const ORVCompteTableSettings&) = delete;

    CPResourceSet_T<CPTableDisplayInfos>& Get() const { return *mSet; }

private:
    std::unique_ptr<CPMemoryResourceStorage> mStorage;
    std::unique_ptr<ORVTablePrefsSet> mOwn;
    CPResourceSet_T<CPTableDisplayInfos>* mSet;
};

// A list's scroll position and selected rows into a display state's
// fields, and back (without `selection`, the scroll position alone).
// Nothing for a null list.
void ORVStoreListPlace(CPListView* list, std::int32_t* scroll, CPArray_T<long>& selection);
void ORVRestoreListPlace(CPListView* list, std::int32_t scroll, const CPArray_T<long>* selection);
