#pragma once
// The application's data viewer window: a CPDataViewer that remembers its
// column layout and its sort column in a preference set and its page setup
// in a page setup set, opens the detail of a line, offers a menu of line
// commands on a long click, applies a category chosen in that menu to the
// selected lines, searches from the window's toolbar and prints the
// standard page header and footer. The sets are not owned and must outlive
// the viewer.

#include <vector>

#include "app/application/ORVResourceSets.h"
#include "framework/lists/CPDataViewer.h"

class CPResourceSet;
class CPWindow;

// Commands of the data viewer windows.
enum : unsigned long {
    kORVDataOpenDetailCommand = 9050,
    kORVDataCopyToComptesCommand = 9051,
    kORVDataSubListsCommand = 9052,
    kORVDataSubListsOtherCommand = 9053,
    kORVDataSearchCommand = 9201,
    kORVDataSearchOtherCommand = 9203,
    kORVDataSendEmailCommand = 603,
    kORVDataNewEmailCommand = 604,
    kORVDataWebSiteCommand = 605,
    kORVDataCallLandlineCommand = 606,
    kORVDataCallCellPhoneCommand = 607,
};

// The data provider's column of manual order: lines move only while it
// sorts the list.
inline constexpr unsigned short kORVDataCustomOrderColumn = 1024;

class ORVDataViewer : public CPDataViewer {
public:
    // `columnsID` names the column layout record of `prefsSet`, `prefsID`
    // the viewer's sort record and `windowID` its window and its page setup
    // in `pageSetupSet`. `shared` (a list the member accounts share) shows
    // the update of the accounts in the line menu. Without a page setup set
    // or with a window id of 0 no page setup is read or written.
    ORVDataViewer(CPPlateformWindowOwnerSupervisor& supervisor, bool shared, ORVPageSetupSet* pageSetupSet,
                  short windowID, CPResourceSet& prefsSet, short prefsID, short columnsID);
    ORVDataViewer(CPPlateformWindowOwnerSupervisor& supervisor, bool shared, ORVPageSetupSet& pageSetupSet,
                  short windowID, CPResourceSet& prefsSet, short prefsID, short columnsID);
    // Writes nothing: what the viewer keeps went with its ending.
    ~ORVDataViewer() override;

    // The viewer's last word, once, while the user can still be told: the
    // column layout, the sort record and the page setup are stored; each is
    // tried, the first failure reaches the caller. Whoever ends the viewer
    // calls it before deleting it: its window closed, its display leaving
    // the main window, its group closing.
    void Ending();
    // Its own window closed: the viewer ends (a failure is kept for the
    // command's report), then goes as any owner does.
    bool CloseAsked() override;
    void WindowClosed() override;

    // The framework's second step, then the provider's name becomes the
    // viewer's (it names the stored sort record).
    void IDataViewer(CPWindow* window) override;
    // The stored layout, when there is one, then the provider's columns
    // declared over it: a column new to the layout takes its defaults, the
    // others keep the user's choices. Then the stored sort record (column
    // 0 ascending when there is none).
    void LoadPreferences() override;
    // The primary sort column and its direction, as the sort record.
    void SavePreferences() override;
    // A provider with a manual order lets its lines move only while sorted
    // by that order's column.
    void SetSortColumn(unsigned short primary, bool ascending, unsigned short secondary,
                       bool secondaryAscending) override;

    // 9050 opens the detail of the first highlighted line; 9051 is disabled
    // here; 9201 and 9203 search the toolbar's text.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // The line menu; always true.
    bool LongClickInLine(long line, Point where) override;

    void UpdatePrintInfos(Rect page, CPDataViewerPrintInfos* infos) override;
    // The window's name as the title of the default header.
    void PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect header) override;
    void PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect footer) override;

    // The detail of every highlighted line, in line order.
    virtual void DoOpenDetail();
    // The detail of the line of that data index; nothing here.
    virtual void DoOpenDetail(unsigned int index);
    virtual void InitPrintFormat();
    virtual void LoadPrintFormat();
    virtual void SavePrintFormat();
    // The categories the line menu offers to apply; none here.
    virtual CPResourceSet* GetCategories();
    virtual void DoApplyCategorie(short categoryID);
    // The VAT rates the line menu offers to apply, under the categories;
    // none here.
    virtual CPResourceSet* GetTauxTVA();
    virtual void DoApplyTauxTVA(short rateID);

    bool IsShared() const { return mShared; }
    bool HasSubLists() const { return mHasSubLists; }
    short GetWindowID() const { return mWindowID; }
    short GetPrefsID() const { return mPrefsID; }
    short GetColumnsID() const { return mColumnsID; }
    const unsigned char* GetName() const { return mName; }
    ORVPageSetupSet* GetPageSetupSet() const { return mPageSetupSet; }
    CPResourceSet& GetPrefsSet() const { return *mPrefsSet; }

protected:
    // "Catégories associées" in the line menu.
    void SetHasSubLists(bool on) { mHasSubLists = on; }
    // The contact items of the line menu (lists of third parties).
    void SetContactItems(bool email, bool webSite, bool landline, bool cellPhone);

private:
    struct LineMenuItem {
        unsigned long command = 0;  // 0: a separator
        const char* text = nullptr;
    };
    std::vector<LineMenuItem> LineMenuItems(bool withDetail) const;
    void SaveColumnLayout();

    bool mShared;
    bool mHasSubLists = false;
    bool mEmail = false;
    bool mWebSite = false;
    bool mLandline = false;
    bool mCellPhone = false;
    ORVPageSetupSet* mPageSetupSet;  // not owned; may be null
    short mWindowID;
    CPResourceSet* mPrefsSet;  // not owned
    short mPrefsID;
    short mColumnsID;
    unsigned char mName[256] = {0};
    ORVStoredPageSetup mStoredFormat;
    bool mEnded = false;
};
