#pragma once
// The application's data viewer window: a CPDataViewer that remembers its
// column layout in a preference set, knows whether its list is shared with
// the member accounts and whether its entries have sub-lists, and opens the
// detail of a line. The sets are not owned and must outlive the viewer.

#include "framework/lists/CPDataViewer.h"

class CPResourceSet;
class CPWindow;
class ORVPageSetupSet;

// Commands of the data viewer windows.
enum : unsigned long {
    kORVDataOpenDetailCommand = 9050,
    kORVDataCopyToComptesCommand = 9051,
    kORVDataSubListsCommand = 9052,
    kORVDataSubListsOtherCommand = 9053,
};

class ORVDataViewer : public CPDataViewer {
public:
    // `columnsID` names the column layout record of `prefsSet`; `prefsID`
    // the viewer's preference record and `windowID` its window.
    ORVDataViewer(CPPlateformWindowOwnerSupervisor& supervisor, bool shared, ORVPageSetupSet& pageSetupSet,
                  short windowID, CPResourceSet& prefsSet, short prefsID, short columnsID);
    // Stores the column layout.
    ~ORVDataViewer() override;

    void IDataViewer(CPWindow* window) override;
    // The stored layout, when there is one, then the provider's columns
    // declared over it: a column new to the layout takes its defaults, the
    // others keep the user's choices.
    void LoadPreferences() override;
    void SavePreferences() override;

    // 9050 opens the detail of the first highlighted line; 9051 is disabled.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // The detail of the line of that data index; nothing here.
    virtual void DoOpenDetail(unsigned int index);

    bool IsShared() const { return mShared; }
    bool HasSubLists() const { return mHasSubLists; }
    short GetWindowID() const { return mWindowID; }
    short GetPrefsID() const { return mPrefsID; }
    short GetColumnsID() const { return mColumnsID; }
    ORVPageSetupSet& GetPageSetupSet() const { return *mPageSetupSet; }
    CPResourceSet& GetPrefsSet() const { return *mPrefsSet; }

protected:
    void SetHasSubLists(bool on) { mHasSubLists = on; }

private:
    bool mShared;
    bool mHasSubLists = false;
    ORVPageSetupSet* mPageSetupSet;  // not owned
    short mWindowID;
    CPResourceSet* mPrefsSet;  // not owned
    short mPrefsID;
    short mColumnsID;
};
