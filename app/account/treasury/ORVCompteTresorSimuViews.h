#pragma once
// The treasury's simulation panel: the column model of the simulation list
// (owned by the module, kept in the account's preferences as record 10004),
// the list with a check mark for the items in force, its corner button with
// the columns menu, the bottom strip whose "Préférences" pop-up opens the
// account's settings on its categories or scheduled operations, and a
// column header view of the same family. The treasury display makes the
// list, corner and bottom views while the simulation is shown; each stores
// itself in the module and clears that pointer when it goes.

#include "framework/core/CPCollaborators.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListHeaderView.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPView.h"

#include "app/account/treasury/ORVTresorSimuData.h"

class ORVCompte;
class ORVCompteTresor;

// The columns of the simulation list, also the sort's column numbers.
enum : CPListHeaderColumnID {
    kSimuColumnEnabled = 1,
    kSimuColumnType = 2,
    kSimuColumnLibelle = 3,
    kSimuColumnFrom = 4,
    kSimuColumnUntil = 5,
    kSimuColumnEvery = 6,
    kSimuColumnMontant = 7,
};

class ORVCompteTresorSimuHeader : public CPListHeader {
public:
    static constexpr short kLayoutRecord = 10004;

    // Loads the stored columns; none stored, none until CheckColumns.
    ORVCompteTresorSimuHeader(ORVCompte& compte, ORVCompteTresor& module);
    // Writes nothing: the module's ending saves the columns.
    ~ORVCompteTresorSimuHeader() override;
    // Stores the columns as "Simulations (colonnes)"; a failure reaches the
    // caller.
    void SaveColumns();

    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    CPListView* GetList() override;
    // The seven columns ("S" always shown), then the module's list font
    // (the stored one, else "Lucida Grande" 11).
    void CheckColumns() override;
    bool GetColumnHelp(unsigned int position, CPListHeaderColumnID id, unsigned char* text) override;
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override;
    using CPListHeader::SetSortColumn;
    // Sorts the module's items; the same line numbers stay selected.
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override;

private:
    ORVCompte& mCompte;
    ORVCompteTresor& mModule;
};

class ORVCompteTresorSimuListView : public CPListWithHeaderView {
public:
    // Line n shows the module's item n + 1.
    ORVCompteTresorSimuListView(ORVCompte& compte, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                                unsigned int paneId, long left, long top, long width, long height, long resizing,
                                CPListHeader* header);
    ~ORVCompteTresorSimuListView() override;

    // The group's look of a list and the module's font changes; the rest
    // keeps the lines in step with the items.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    void BeforeDrawingLine(long line) override;
    // Two pixels lower when printing.
    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    CPListHeader* GetHeader() override;
    CPListHeaderView* GetHeaderView() override;
    void SetLineStyle(CPGraphicEnv* env, long line) override;
    void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text) override;
    // The check mark in "S", a square of the cell's height.
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
    // Only a double click acts: on "S" it switches the item, elsewhere it
    // opens the item's record in its set's editor.
    bool ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool doubleClick,
                         short modifiers) override;
    // The corner button follows.
    void MoveBy(short dh, short dv, bool refresh) override;
    bool GetHelp(Point where, unsigned char* text, Rect* rect) override;

private:
    ORVCompte& mCompte;
    ORVCompteTresor& mModule;
    CPBroadcaster* mGroup = nullptr;
    TresorSimuDataItem mLine;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
};

// The corner button: shows or hides columns, or puts the original layout
// back.
class ORVCompteTresorSimuDisplayView : public CPListWithHeaderDisplayView {
public:
    ORVCompteTresorSimuDisplayView(ORVCompte& compte, ORVCompteTresor& module, ORVCompteTresorSimuListView* list,
                                   CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                   long width, long height, long resizing);
    ~ORVCompteTresorSimuDisplayView() override;

    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short count, short modifiers) override;
    bool GetHelp(Point, unsigned char*, Rect*) override { return false; }
    // The choice `item` of the columns menu; `positions` are the header
    // positions of its column items.
    void HandleMenuChoice(short item, const std::vector<unsigned int>& positions);

private:
    ORVCompteTresor& mModule;
};

// "Préférences" with a pop-up arrow, in the window's bottom band.
class ORVCompteTresorSimuBottomView : public CPView, public CPListener {
public:
    static constexpr short kWidth = 80;

    ORVCompteTresorSimuBottomView(ORVCompte& compte, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                                  unsigned int paneId, long left, long top, long width, long height, long resizing,
                                  bool placard);
    ~ORVCompteTresorSimuBottomView() override;

    void DrawContents(CPGraphicEnv* env, Rect frame, Rect clip) override;
    // Left of column 80: "Catégories" or "Automatiques" opens the account's
    // settings on that pane.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short count, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* rect) override;
    // The account's saved selection at the view's position; 0 for none.
    short GetAskedSelectionId();
    // The account's operation changes redraw the strip.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The account's settings pane of a menu choice (1, 2), 0 for none.
    static short PrefsPaneOfChoice(short choice);

private:
    ORVCompte& mCompte;
    ORVCompteTresor& mModule;
    short mSelection = 0;
    bool mPlacard;
};

// A header view over the module's column model; the treasury display makes
// none.
class ORVCompteTresorSimuHeaderView : public CPListHeaderView {
public:
    ORVCompteTresorSimuHeaderView(ORVCompte& compte, ORVCompteTresor& module, CPPaneContainer* window, CPPane* parent,
                                  unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVCompteTresorSimuHeaderView() override;

    CPListView* GetListView() override;

private:
    ORVCompteTresor& mModule;
};
