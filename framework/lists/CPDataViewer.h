#pragma once
// A data viewer shows the lines of a data provider as a list with column
// headers: which of the provider's lines are shown and in what order (sorted
// on up to two columns, narrowed by a quick search), the mapping of list
// lines to data indexes and stable references, the editing commands turned
// into provider calls, the provider's 'DATP' messages followed so the list
// stays sorted and keeps its highlight, the list's text font and size, and
// the printing of the shown lines page by page.
//
// Data indexes are the provider's 1-based line numbers; lines are the
// list's 1-based lines (row + 1). "Selection" in the names below is the set
// of data indexes shown; the user's selection is the highlighted lines.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPPrintableWindowOwner.h"
#include "framework/lists/CPListHeader.h"

#include <cstdint>
#include <string>
#include <vector>

class CPDataStructure;
class CPDataViewer;
class CPDataViewerBottomView;
class CPDataViewerDataProvider;
class CPDataViewerDisplayView;
class CPDataViewerHeaderView;
class CPDataViewerListView;
class CPDataViewerTopView;
class CPGraphicEnv;
class CPListWithHeaderView;
class CPWindow;

inline constexpr unsigned int kCPDataViewerMessage = 'DATV';
enum CPDataViewerMessageCode : unsigned int {
    kCPDataViewerLinesRebuilt = 1,
    kCPDataViewerTextChanged = 2,
    kCPDataViewerSortChanged = 3,  // data: the new primary sort column id (unsigned 16-bit)
};

// Commands the viewer answers while a provider is bound.
enum : unsigned long {
    kCPDataCopyCommand = 13,
    kCPDataPasteCommand = 14,
    kCPDataClearCommand = 15,
    kCPDataImportCommand = 500,
    kCPDataExportCommand = 501,
    kCPDataSelectAllCommand = 601,
    kCPDataDeselectAllCommand = 602,
    kCPDataAddCommand = 950,
    kCPDataModifyCommand = 951,
    kCPDataDeleteCommand = 952,
    kCPDataDuplicateCommand = 953,
    kCPDataRenameCommand = 954,
    kCPDataSortCommand = 955,
    kCPDataShowAllCommand = 958,
};

// One printed page: its first and last list lines and its line height.
struct CPDataViewerPageInfos {
    short firstLine = 0;
    short lastLine = 0;
    short lineHeight = 0;
};

// The vertical layout of a printed page, in the page's coordinates.
struct CPDataViewerPrintInfos {
    CPDataViewerPrintInfos(const Rect& page, short headerHeight, short footerHeight, short columnHeaderHeight);

    Rect headerRect;
    short listTop;
    short listHeaderBottom;
    short linesTop;
    short linesBottom;
    short lineHeight;
    short linesPerPage;
    Rect footerRect;
};

// The column model of a viewer's list.
class CPDataViewerHeader : public CPListHeader {
public:
    explicit CPDataViewerHeader(CPDataViewer& viewer);

    CPListView* GetList() override;
    // Declares the provider's columns, then takes the stored font and size.
    void CheckColumns() override;
    void GetFrom(CPStream& stream, const CPDataEncoding& encoding) override;
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2, bool* ascending2) override;
    using CPListHeader::SetSortColumn;
    bool SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2, bool ascending2) override;
    bool ShortClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;
    bool LongClick(CPListHeaderView* view, CPGraphicEnv* env, unsigned int position, Point point) override;

private:
    CPDataViewer& mViewer;
};

class CPDataViewer : public CPPrintableWindowOwner, public CPBroadcaster, public CPListener {
public:
    explicit CPDataViewer(CPPlateformWindowOwnerSupervisor& supervisor);
    ~CPDataViewer() override;

    // Second step, once provider, structure and panes are in place; `host`
    // is someone else's window holding the panes, or null.
    virtual void IDataViewer(CPWindow* host);
    virtual void SetDataProvider(CPDataViewerDataProvider* provider, bool owned);
    virtual void SetDataStructure(CPDataStructure* structure, bool owned);
    virtual void LoadPreferences() {}
    virtual void SavePreferences() {}
    virtual bool GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width, short* min,
                           short* max, unsigned char* title, unsigned short* style, short* beforeId);

    CPDataViewerDataProvider* GetDataProvider() const { return mProvider; }
    CPDataStructure* GetDataStructure() const { return mStructure; }
    CPListWithHeaderView* GetListView() const;
    CPDataViewerHeader& GetListHeader() { return *mHeader; }
    CPBroadcastArray_T<unsigned int>& GetLines() { return mLines; }
    unsigned long GetCurrentCommand() const { return mCurrentCommand; }

    // Shown lines.
    virtual void GetSelection(CPArray_T<unsigned int>& out);
    virtual void SetSelection(CPArray_T<unsigned int>& in);
    // Lines with a column whose text begins with `text`, case and accents
    // ignored; an empty text keeps every line.
    virtual void SetQuickSearch(unsigned char* text);
    void BuildSelection();

    virtual void SetSortColumn(unsigned short primary, bool primaryAscending, unsigned short secondary,
                               bool secondaryAscending);
    virtual void GetSortColumn(unsigned short* primary, bool* primaryAscending, unsigned short* secondary,
                               bool* secondaryAscending);

    // Highlighted lines, as data indexes in row order.
    virtual void GetUserSelection(CPArray_T<unsigned int>& out);
    virtual void SetUserSelection(CPArray_T<unsigned int>& in);
    virtual void UserSelectionChanged();

    virtual bool StartLoading();
    virtual bool EndLoading();

    virtual unsigned int AddLine();
    virtual bool ModifyLines();
    virtual bool ModifyLines(CPArray_T<unsigned long long>& refs);
    virtual bool ModifyLine(unsigned long long ref);
    virtual bool DuplicateLines();
    virtual bool DuplicateLines(CPArray_T<unsigned long long>& refs);
    virtual bool DuplicateLine(unsigned long long ref);
    virtual bool RenameLines();
    virtual bool RenameLines(CPArray_T<unsigned long long>& refs);
    virtual bool RenameLine(unsigned long long ref);
    virtual bool DeleteLines();
    virtual bool DeleteLines(CPArray_T<unsigned long long>& refs);
    virtual bool DeleteLine(unsigned long long ref);

    virtual void LineAdded(unsigned int index);
    virtual void LineRemoved(unsigned int index);
    virtual void LineChanged(unsigned int index);
    virtual void LinesChanged();

    virtual void BeforeGettingLine(long line);
    virtual void GetLineString(long line, short column, unsigned char* text);
    virtual void SetLineStyle(CPGraphicEnv* env, long line);
    virtual bool ClickInLine(long line, Point where, bool doubleClick, short modifiers);
    virtual bool ClickInLineItem(long line, short column, Point where, bool doubleClick, short modifiers);
    virtual bool LongClickInLine(long line, Point where);
    virtual bool LongClickInLineItem(long line, short column, Point where);

    bool HandleKeyDown(unsigned char key, short modifiers) override;
    // Negative: `a` first. The position argument is not used.
    virtual std::int64_t CompareLines(unsigned int a, unsigned int b, unsigned int position);

    // Printing.
    virtual void UpdatePrintInfos(Rect page, CPDataViewerPrintInfos* infos);
    virtual void PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect header);
    virtual void PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect footer);
    virtual void PrintListPage(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect, short pageNumber,
                               CPDataViewerPrintInfos& infos);
    void Paginate(Rect page, short* horizontalPages, short* verticalPages, bool* order) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect pageRect) override;
    const CPArray_T<CPDataViewerPageInfos>& GetPages() const { return mPages; }

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // Lines and references.
    unsigned int ListToDataIndex(long line) const;
    bool DataToListIndex(unsigned int index, long* line);
    unsigned long long DataIndexToDataRef(unsigned int index);
    unsigned int DataRefToDataIndex(unsigned long long ref);
    void DataIndexToDataRef(CPArray_T<unsigned int>& in, CPArray_T<unsigned long long>& out);
    void DataRefToDataIndex(CPArray_T<unsigned long long>& in, CPArray_T<unsigned int>& out);
    static std::int64_t sCompareLines(const unsigned int& a, const unsigned int& b, unsigned int position,
                                      void* viewer);

    void SetTextFont(unsigned short font);
    void SetTextFont(const unsigned char* name);
    void SetTextSize(unsigned short size);
    unsigned short GetTextFont(bool printing) const;
    unsigned short GetTextSize(bool printing) const;

    // Where each pane registers itself (not owned).
    void SetTopView(CPDataViewerTopView* view) { mTopView = view; }
    void SetHeaderView(CPDataViewerHeaderView* view) { mHeaderView = view; }
    void SetCornerView(CPDataViewerDisplayView* view) { mCornerView = view; }
    void SetListView(CPDataViewerListView* view) { mListView = view; }
    void SetBottomView(CPDataViewerBottomView* view) { mBottomView = view; }
    CPDataViewerTopView* GetTopView() const { return mTopView; }
    CPDataViewerHeaderView* GetHeaderView() const { return mHeaderView; }
    CPDataViewerDisplayView* GetCornerView() const { return mCornerView; }
    CPDataViewerListView* GetDataListView() const { return mListView; }
    CPDataViewerBottomView* GetBottomView() const { return mBottomView; }

protected:
    // Sorts through keys made once per line. A subclass whose CompareLines
    // orders otherwise answers false, and its order is used instead.
    virtual bool SortsWithColumnKeys() const { return true; }

private:
    struct SortKey;
    SortKey MakeKey(unsigned int index);
    std::int64_t CompareKeys(const SortKey& a, const SortKey& b) const;
    // `indexes` in the viewer's order.
    void SortIndexes(std::vector<unsigned int>& indexes);
    void ReplaceLines(const std::vector<unsigned int>& indexes);
    void SortLineArray();
    bool HasSelectedLine();
    void RebuildLineIndex();
    void GetSelectedRefs(CPArray_T<unsigned long long>& refs);
    bool EachLineUntilRefused(CPArray_T<unsigned long long>& refs, bool bracket,
                              bool (CPDataViewer::*line)(unsigned long long));

    CPArray_T<CPDataViewerPageInfos> mPages{5};
    bool mOwnsWindow = true;
    CPDataViewerHeader* mHeader;
    CPDataViewerTopView* mTopView = nullptr;
    CPDataViewerHeaderView* mHeaderView = nullptr;
    CPDataViewerDisplayView* mCornerView = nullptr;
    CPDataViewerListView* mListView = nullptr;
    CPDataViewerBottomView* mBottomView = nullptr;
    CPDataViewerDataProvider* mProvider = nullptr;
    bool mOwnsProvider = false;
    CPDataStructure* mStructure = nullptr;
    bool mOwnsStructure = false;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
    CPBroadcastArray_T<unsigned int> mLines;
    unsigned long mCurrentCommand = 0;
    unsigned short mPrimary = 0;
    bool mPrimaryAscending = true;
    unsigned short mSecondary = 0;
    bool mSecondaryAscending = true;
    // Line of each data index (0: not shown), rebuilt when the line array
    // changed since it was last made.
    std::vector<unsigned int> mLineOfData;
    bool mLineIndexValid = false;
};
