#pragma once
// The views of the standard operations list (ORVStdList.h): the list pane,
// which formats the columns of operation lines, split lines and remainder
// lines, colours them, draws the note, attachment and status pictures and
// keeps the user's selection across a re-sort; and the corner view, whose
// menu shows or hides columns, picks the font and size and manages the
// saved column layouts.

#include <vector>

#include "app/displays/ORVStdList.h"
#include "framework/core/CPCollections.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPMenu.h"

// The current group's look of a list: its column and line separators and
// listing lines, given to `list`, which then hears the group (`notify` as
// AddListener takes it). The group's broadcaster, or null without a group.
CPBroadcaster* ORVFollowGroupLook(CPListWithHeaderView& list, bool notify);
// What the group (`group`, as ORVFollowGroupLook gave it) and the container
// tell a list of that look: the three messages that carry a flag, and a
// group opened or closed. True when the message was one of them.
bool ORVGroupLookMessage(CPListWithHeaderView& list, CPBroadcaster*& group, bool notify, CPBroadcaster* from,
                         unsigned int message, unsigned int code, void* data);

class ORVStdListView : public CPListWithHeaderView {
public:
    // Listens to the application container, the current group and the
    // owner; takes the group's separators and alternating background.
    ORVStdListView(ORVStdListOwner& owner, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                   long top, long width, long height, long resizing, ORVStdListHeader* header);
    ~ORVStdListView() override;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The group's number formats, the owner's font and size, then the
    // line's records.
    void BeforeDrawingLine(long line) override;
    // Two pixels lower when printing.
    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    void HiliteLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    CPListHeader* GetHeader() override;
    CPListHeaderView* GetHeaderView() override;
    // The colour of the owner's colour mode, bold for an unreconciled
    // operation while sorted by reconciliation date.
    void SetLineStyle(CPGraphicEnv* env, long line) override;
    void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text) override;
    // Pictures of the note, attachment and status (on screen) columns.
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;

    // The item a line shows (lines from 1); false when none.
    virtual bool GetLineData(long line, ORVStdListData* item) = 0;
    // The records of the line's item; false when it has none or they
    // cannot be read.
    virtual bool GetLineData(long line, ListDataType* type, ORVCompteDocumentInterface** account,
                             Operation* operation, unsigned int* operationReference, SousOperation* splitLine,
                             unsigned int* splitReference, bool* unfolded);
    // The line showing an item (its position in the owner's array, from 1).
    virtual bool SearchDataLine(const ORVStdListData& item, long* line) = 0;
    // The selected lines' items, in line order.
    virtual void GetUserSelection(CPArray_T<ORVStdListData>& items);
    // Selects the lines of those items; items no line shows are passed over.
    virtual void SetUserSelection(CPArray_T<ORVStdListData>& items);

    ORVStdListOwner& GetOwner() const { return *mOwner; }

private:
    void ListenToGroup();
    // The current line's records; false (no account) when there are none.
    bool FillLine(long line);
    unsigned char* FormatAmount(double amount, unsigned char* text) const;
    unsigned char* ReferenceName(CPResourceSet& set, short id, unsigned char* text) const;

    ORVStdListOwner* mOwner;  // not owned
    CPBroadcaster* mGroup = nullptr;
    ListDataType mType = 0;
    ORVCompteDocumentInterface* mAccount = nullptr;
    Operation mOperation;
    SousOperation mSplitLine;
    unsigned int mOperationRef = 0;
    unsigned int mSplitRef = 0;
    bool mUnfolded = false;
    short mDecimals = 2;
    short mQuantityDecimals = 0;
    bool mThousands = true;
};

// The corner view between the header and the scroll bar.
class ORVStdListDisplayView : public CPListWithHeaderDisplayView {
public:
    ORVStdListDisplayView(ORVStdListOwner& owner, ORVStdListView* list, CPPaneContainer* window, CPPane* parent,
                          unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVStdListDisplayView() override;

    void DrawContents(CPGraphicEnv* env, Rect frame, Rect update) override;
    bool GetHelp(Point where, unsigned char* text, Rect* rect) override;
    // The columns menu; false.
    bool ClickInside(CPGraphicEnv* env, Point where, short, short, short) override;
    // The choice `item` of the columns menu (of `subItem` in a sub-menu
    // tagged `menuTag`); `positions` are the header positions of the column
    // items.
    void HandleMenuChoice(short item, short menuTag, short subItem, const std::vector<unsigned int>& positions);

private:
    ORVStdListOwner* mOwner;  // not owned
    CPTextFontsMenu mFonts;
    CPTextSizesMenu mSizes;
};
