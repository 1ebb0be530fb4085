#pragma once
// The views of the group's accounts list: its column header (the columns,
// their helps and the layout kept in the group's preferences), the list
// that prepares each line when it is drawn or written (the balances of an
// open account from its totals, of a closed one from its entry in the
// group, converted into the display currency and rounded, a caption line
// and the total line summing theirs; amounts behind a lock while a closed
// account's password is not the group's last one), and the corner box's
// menu of columns, fonts and sizes.

#include "app/group/window/ORVUserComptes.h"
#include "app/records/ORVMontant.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderView.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPStandardViews.h"

#include <vector>

class ORVUserComptesHeader : public CPListHeader, public CPListener {
public:
    static constexpr short kLayoutID = 10000;

    // Loads the layout stored in the group's preferences.
    explicit ORVUserComptesHeader(ORVUserComptes& module);
    ~ORVUserComptesHeader() override;
    // Stores it back as "Liste des comptes (colonnes)", as the module ends.
    void SaveLayoutToGroup();

    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    CPListView* GetList() override;
    // Declares the columns (a layout lacking 16 and 19 gets them after 7
    // and 16), hides the retired column 7, and hands the stored font and
    // size to the module.
    void CheckColumns() override;
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;
    // The list is never sorted by a column.
    bool GetSortColumn(CPListHeaderColumnID*, bool*, CPListHeaderColumnID*, bool*) override { return false; }
    bool SetSortColumn(CPListHeaderColumnID, bool, CPListHeaderColumnID, bool) override { return false; }
    using CPListHeader::SetSortColumn;
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

private:
    ORVUserComptes* mModule;  // the owner
};

// What a line shows, prepared before it is drawn or written.
struct ORVUserComptesLine {
    ORVUserComptesItem item;  // an account row's caption is its name
    UserCompte entry;
    MontantSet soldes;  // prevu: final, engage: real, pointe: bank
    double encours = 0;
    double internet = 0;
    DeviseCode devise = 0;
    bool open = false;
    CPFileSpec file;
    bool locked = false;
};

class ORVUserComptesListView : public CPListWithHeaderView {
public:
    ORVUserComptesListView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                           long left, long top, long width, long height, long resizing, CPListHeader* header);
    ~ORVUserComptesListView() override;

    CPListHeader* GetHeader() override;
    // The line of that 1-based row, prepared.
    virtual void Prepare(long row);
    const ORVUserComptesLine& Prepared() const { return mLine; }

    void BeforeDrawingLine(long line) override;
    void SetLineStyle(CPGraphicEnv* env, long line) override;
    void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
    // An account's name sits further in than its kind's.
    short GetCellIndent(long line, CPListHeaderColumnID columnId) override;
    void LineToTabCrStream(long line, CPTabCrStream& stream) override;
    // A double click on a check column toggles the account's inclusion,
    // elsewhere opens the accounts; the selected lines after it too.
    bool ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool doubleClick,
                         short modifiers) override;
    void LongClickInLine(long row, Point point) override;
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void SelectionChanged() override;
    // Lines move under the default classification only, between accounts
    // of one caption; anything else beeps.
    bool CanMoveSelection() override;
    void MoveLine(long from, long to) override;
    // After the list's own data, as 'TEXT': an account row's file name (a
    // beep when the group cannot find it), a caption's or the total line's
    // caption as the line shows it.
    using CPListWithHeaderView::FillDragData;
    void FillDragData(OpaqueDragRef* drag, void* item, long row) override;
    void SelectionDraggedToTrash() override;
    bool AcceptDrop(OpaqueDragRef* drag, void* item) override;
    bool Drop(OpaqueDragRef* drag, void* item, bool a, bool b, bool c) override;
    bool GetHelp(Point point, unsigned char* text, Rect* area) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserComptes& GetModule() const { return *mModule; }

private:
    // The five amounts of an account row into `line`; false when the row's
    // member is not in the group's set.
    bool PrepareCompte(CPResID id, ORVUserComptesLine& line);
    void PrepareSum(long row, ORVUserComptesLine& line);

    ORVUserComptes* mModule;  // not owned
    ORVUserPreferences* mGroup;
    ORVUserComptesLine mLine;
};

class ORVUserComptesDisplayView : public CPListWithHeaderDisplayView {
public:
    ORVUserComptesDisplayView(ORVUserComptes& module, ORVUserComptesListView* list, CPPaneContainer* window,
                              CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                              long resizing);
    ~ORVUserComptesDisplayView() override;

    // Every column but 1 and 7, then "Police" and "Taille".
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* area) override;

    // The menu's items as ClickInside builds them: the header position of
    // each column item, in order.
    std::vector<unsigned int> MenuColumns() const;

private:
    ORVUserComptes* mModule;  // not owned
    CPTextFontsMenu mFonts;
    CPTextSizesMenu mSizes;
};

// The views of a window of the module's own: its top bar, the column
// titles over the list and the placard under it. Each is the module's own
// while it lives.
class ORVUserComptesTopView : public CPWindowHeaderView {
public:
    ORVUserComptesTopView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                          long left, long top, long width, long height, long resizing);
    ~ORVUserComptesTopView() override;

private:
    ORVUserComptes* mModule;  // not owned
};

class ORVUserComptesHeaderView : public CPListHeaderView {
public:
    ORVUserComptesHeaderView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                             long left, long top, long width, long height, long resizing);
    ~ORVUserComptesHeaderView() override;

    CPListView* GetListView() override;
    // The titles in the module's text font at its text size, 12 points at
    // the most, plain.
    void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                        CPListHeaderStyle style, short sortLevel, bool ascending) override;

private:
    ORVUserComptes* mModule;  // not owned
};

// "Préférences" and its pop-up arrow in the first 80 points, and with
// `twoSegments` the rest of the placard as a second segment; a click there
// opens the group's settings on the pane chosen.
class ORVUserComptesBottomView : public CPPlacardView {
public:
    static constexpr short kMenuWidth = 80;

    ORVUserComptesBottomView(ORVUserComptes& module, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                             long left, long top, long width, long height, long resizing, bool twoSegments);
    ~ORVUserComptesBottomView() override;

    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* area) override;

    // The group's settings panes by name: each pane's number (its entry of
    // the panes list) in the menu's order.
    static std::vector<short> PanesByName();

private:
    ORVUserComptes* mModule;  // not owned
    bool mTwoSegments;
};
