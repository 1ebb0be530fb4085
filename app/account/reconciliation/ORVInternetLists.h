#pragma once
// The two lists of the account's online statements display and the column
// button in each list's corner: above, the downloaded bank lines (the
// module's shown lines), below, the account's operations waiting for
// reconciliation (the module's operation entries, a standard operations
// list). Each list stores itself in its slot of the module while it lives.
// A double click, a contextual menu and the column buttons go to the
// module's commands and column models; a statement file dropped on the
// downloaded lines is loaded into the account's downloaded data.

#include <memory>
#include <vector>

#include "app/account/reconciliation/ORVInternetDataItem.h"
#include "app/account/reconciliation/ORVInternetPaneTree.h"
#include "app/displays/ORVStdListView.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPMenu.h"

class ORVCompte;
class ORVCompteTel;

// The downloaded lines: date, number, label, amount or its two one-sided
// columns, in the group's colours by sign.
class ORVInternetDataListView : public CPListWithHeaderView {
public:
    // Over the module's data column model; follows the module's shown
    // lines and listens to the container, the group and the module.
    ORVInternetDataListView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVInternetDataListView() override;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The base report, then the module's.
    void SelectionChanged() override;
    // The module's data font and size and the line at `line` (from 1).
    void BeforeDrawingLine(long line) override;
    // Two points lower when printing.
    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    // The group's receipt colour for an amount of 0 or more, its expense
    // colour below 0 (the list's own in dark mode); face 2 for a forgotten
    // line, and face 1 more for an added card line in the card view.
    void SetLineStyle(CPGraphicEnv* env, long line) override;
    void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text) override;
    // A double click first finds the line's operation; every click reports
    // the selection to the module.
    bool ClickInLine(long row, Point point, bool doubleClick, short modifiers) override;
    // The module's line commands, while the list's pane is active.
    void LongClickInLine(long row, Point point) override;
    // The list's own drags, or a text file while the application is in
    // front.
    bool AcceptDrop(OpaqueDragRef* drag, void* item) override;
    // A dropped file is loaded as a bank statement; false without one.
    bool Drop(OpaqueDragRef* drag, void* item, bool, bool, bool) override;
    CPListHeader* GetHeader() override;
    CPListHeaderView* GetHeaderView() override;
    bool GetHelp(Point where, unsigned char* text, Rect* rect) override;

    // The commands of the contextual menu in order, 0 for a separator.
    std::vector<unsigned long> MenuCommands() const;

protected:
    // Whether the application is the active one: files are taken only then.
    virtual bool ApplicationIsInFront() const;

private:
    void ListenToGroup();

    ORVCompte* mCompte;     // not owned
    ORVCompteTel* mModule;  // not owned
    CPBroadcaster* mGroup = nullptr;
    ORVInternetDataItem mLine;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
    short mDecimals = 2;
    bool mThousands = true;
};

// The column button of the downloaded lines: columns, font, size and the
// original layout.
class ORVInternetDataDisplayView : public CPListWithHeaderDisplayView {
public:
    ORVInternetDataDisplayView(ORVCompte& compte, ORVCompteTel& module, ORVInternetDataListView* list,
                               CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                               long width, long height, long resizing);
    ~ORVInternetDataDisplayView() override;

    bool ClickInside(CPGraphicEnv* env, Point where, short, short, short) override;
    bool GetHelp(Point, unsigned char*, Rect*) override { return false; }
    // The choice `item` of the button's menu (of `subItem` in a sub-menu
    // tagged `menuTag`); `positions` are the header positions of the
    // column items.
    void HandleMenuChoice(short item, short menuTag, short subItem, const std::vector<unsigned int>& positions);

private:
    ORVCompte* mCompte;     // not owned
    ORVCompteTel* mModule;  // not owned
    CPTextFontsMenu mFonts;
    CPTextSizesMenu mSizes;
};

// The account's operations waiting for reconciliation.
class ORVInternetOpListView : public ORVStdListView {
public:
    ORVInternetOpListView(ORVCompte& compte, ORVCompteTel& module, CPPaneContainer* window, CPPane* parent,
                          unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVInternetOpListView() override;

    // The colour mode changed: refresh; the rest as the standard list.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    void SelectionChanged() override;
    // The module's reconciliation commands, while the list's pane is active.
    void LongClickInLine(long row, Point point) override;
    // A double click opens the note, the attachment (shows it with Option)
    // or edits the operation.
    bool ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool doubleClick,
                         short modifiers) override;
    // The column button follows the list.
    void MoveBy(short dh, short dv, bool refresh) override;
    using ORVStdListView::GetLineData;
    bool GetLineData(long line, ORVStdListData* item) override;
    bool SearchDataLine(const ORVStdListData& item, long* line) override;
    // Selects the lines of those items, each found once in one pass over
    // the entries.
    void SetUserSelection(CPArray_T<ORVStdListData>& items) override;
    // The note of the line under the note column, else the list's help.
    bool GetHelp(Point where, unsigned char* text, Rect* rect) override;

    // The commands of the contextual menu in order, 0 for a separator.
    static std::vector<unsigned long> MenuCommands();

private:
    ORVCompte* mCompte;     // not owned
    ORVCompteTel* mModule;  // not owned
};

// The column button of the operations: the standard button with no help.
class ORVInternetOpDisplayView : public ORVStdListDisplayView {
public:
    ORVInternetOpDisplayView(ORVCompte& compte, ORVCompteTel& module, ORVInternetOpListView* list,
                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                             long width, long height, long resizing);
    ~ORVInternetOpDisplayView() override;

    bool GetHelp(Point, unsigned char*, Rect*) override { return false; }
};

// The display's list maker: the two lists above and their buttons.
class ORVInternetLists : public ORVInternetListMaker {
public:
    ORVInternetLists(ORVCompte& compte, ORVCompteTel& module) : mCompte(compte), mModule(module) {}

    std::unique_ptr<CPListView> MakeDataList(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                             long top, long width, long height, long resizing) override;
    std::unique_ptr<CPPane> MakeDataDisplay(CPListView& list, CPPaneContainer* window, CPPane* parent,
                                            unsigned int paneId, long width, long height, long resizing) override;
    std::unique_ptr<ORVStdListView> MakeOpList(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                               long top, long width, long height, long resizing) override;
    std::unique_ptr<CPPane> MakeOpDisplay(ORVStdListView& list, CPPaneContainer* window, CPPane* parent,
                                          unsigned int paneId, long width, long height, long resizing) override;

private:
    ORVCompte& mCompte;
    ORVCompteTel& mModule;
};
