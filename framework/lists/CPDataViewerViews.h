#pragma once
// The panes of a data viewer: its list, the corner view of the list's
// column header (the columns, font, size and layouts menu), the status line
// under the list, and a column header view and a window header bar that a
// display may add. Each pane registers itself with the viewer when built and
// clears its place when destroyed.

#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPListHeaderView.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPView.h"
#include "framework/persistence/CPFileUtils.h"

#include <string>
#include <vector>

// What a platform drag carries to or from a data viewer's list: Mac Roman
// text ('TEXT') and files. The platform host fills it for a drop and reads
// it after a drag starts.
struct CPListDragData {
    bool hasText = false;
    std::string text;  // Mac Roman bytes, tab and CR
    std::vector<CPFileSpec> files;
};

class CPDataViewerListView : public CPListWithHeaderView {
public:
    CPDataViewerListView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                         long top, long width, long height, long resizing, CPListHeader* header);
    ~CPDataViewerListView() override;

    CPDataViewer& GetViewer() const { return mViewer; }
    CPListHeader* GetHeader() override;
    CPListHeaderView* GetHeaderView() override;
    virtual void SetPageInfos(const CPDataViewerPageInfos& infos);
    virtual void FillDragData(OpaqueDragRef* drag, void* item, CPArray_T<short>& rows);

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // Only by hand on the position column sorted ascending; beeps otherwise.
    void MoveLine(long from, long to) override;
    short GetLineHeight() override;
    void SelectionChanged() override;
    void BeforeDrawingLine(long line) override;
    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    bool ClickInLine(long row, Point where, bool doubleClick, short modifiers) override;
    void LongClickInLine(long row, Point where) override;
    void SelectionDraggedToTrash() override;
    bool AcceptDrop(OpaqueDragRef* drag, void* item) override;
    bool Drop(OpaqueDragRef* drag, void* item, bool, bool, bool) override;
    long GetFirstLineToPrint(long page) override;
    long GetLastLineToPrint(long page, Rect rect, long first) override;
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void SetLineStyle(CPGraphicEnv* env, long line) override;
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
    bool ClickInLineItem(long row, CPListHeaderColumnID column, Point where, bool doubleClick,
                         short modifiers) override;
    void LongClickInLineItem(long row, CPListHeaderColumnID column, Point where) override;
    void LineToTabCrStream(long line, CPTabCrStream& stream) override;

    // The platform's drag data: a drop of text or files, and the text of
    // the highlighted lines for a drag out.
    bool AcceptPlatformDrop(CPListDragData& data);
    bool DropFromPlatform(CPListDragData& data);
    void FillPlatformDrag(CPListDragData& data);

    // The elementary drag operations over the platform's data.
    using CPListView::AddDragData;
    void AddDragData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size, void* data,
                     bool flag) override;
    bool GetDropItemDataSize(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int* size) override;
    using CPListView::GetDropItemData;
    bool GetDropItemData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size, void* data) override;
    bool GetDropFileTypes(OpaqueDragRef* drag, void* item, unsigned int* creator, unsigned int* fileType) override;
    bool GetDropFile(OpaqueDragRef* drag, void* item, CPFileSpec* file) override;

private:
    CPListDragData* PlatformData(void* item) const;

    CPDataViewer& mViewer;
    unsigned short mLineFont = 0;
    unsigned short mLineSize = 12;
    short mPageFirstLine = 0;
    short mPageLastLine = 0;
    short mPageLineHeight = 0;
    CPListDragData* mPlatformDrag = nullptr;  // during one platform call
};

class CPDataViewerDisplayView : public CPListWithHeaderDisplayView {
public:
    CPDataViewerDisplayView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                            long top, long width, long height, long resizing);
    ~CPDataViewerDisplayView() override;

    void DrawContents(CPGraphicEnv* env, Rect frame, Rect update) override;
    // The columns, "Police", "Taille" and layouts menu.
    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    // What a choice does: k is the menu's answer, menuTag and subItem as
    // CPMenu::ChooseItem gives them.
    void HandleMenuChoice(short k, short menuTag, short subItem, const std::vector<unsigned int>& positions);

private:
    CPDataViewer& mViewer;
    CPTextFontsMenu mFonts;
    CPTextSizesMenu mSizes;
};

class CPDataViewerBottomView : public CPView, public CPListener {
public:
    CPDataViewerBottomView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                           long top, long width, long height, long resizing);
    ~CPDataViewerBottomView() override;

    // "^1 ligne(s), ^2 sélectionnée(s)".
    void DrawContents(CPGraphicEnv* env, Rect frame, Rect update) override;
    bool ClickInside(CPGraphicEnv*, Point, short, short, short) override { return false; }
    void ListenTo(CPBroadcaster*, unsigned int, unsigned int, void*) override {}
    // The status text.
    unsigned char* GetStatusText(unsigned char* text);

private:
    CPDataViewer& mViewer;
};

class CPDataViewerHeaderView : public CPListHeaderView {
public:
    CPDataViewerHeaderView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                           long top, long width, long height, long resizing);
    ~CPDataViewerHeaderView() override;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    CPListView* GetListView() override;
    // The viewer's font and size, the size at most 12 on screen.
    void SetColumnStyle(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                        CPListHeaderStyle style, short sortLevel, bool ascending) override;
    void DrawColumn(CPGraphicEnv* env, unsigned int position, CPListHeaderColumnID id, const unsigned char* title,
                    CPListHeaderStyle style, short sortLevel, bool ascending, Rect rect) override;

private:
    CPDataViewer& mViewer;
};

class CPDataViewerTopView : public CPWindowHeaderView {
public:
    CPDataViewerTopView(CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                        long top, long width, long height, long resizing);
    ~CPDataViewerTopView() override;

private:
    CPDataViewer& mViewer;
};
