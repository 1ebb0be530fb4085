#pragma once
// The list of a detail: one row per line of the detail, one cell per
// visible column of its header. A line holds only keys: each row reads its
// account's records again when it is drawn, copied or exported, into a
// cache that every cell of the row reads. The running balance comes from
// sums over the lines in their order, made again in one pass after the
// lines or their order changed.

#include "app/account/actions/ORVDetailItem.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollections.h"
#include "framework/lists/CPListWithHeaderView.h"

#include <vector>

class ORVCompte;
class ORVDetail;
class ORVDetailFilter;

// The status characters, Mac Roman: planned, committed, reconciled.
inline constexpr unsigned char kDetailStatusPrevu = 0x3F;
inline constexpr unsigned char kDetailStatusEngage = 0xA5;
inline constexpr unsigned char kDetailStatusPointe = 0xC3;

class ORVDetailListView : public CPListWithHeaderView {
public:
    // Over the detail's header; registers itself as the detail's list
    // view and follows the detail's lines, the detail, the container and
    // the group's list settings.
    ORVDetailListView(ORVDetail& detail, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                      long top, long width, long height, long resizing, CPListHeader* header);
    ~ORVDetailListView() override;

    CPListHeader* GetHeader() override;
    CPListHeaderView* GetHeaderView() override;
    ORVDetail& GetDetail() const { return *mDetail; }

    // Fills the line cache (line from 1).
    void BeforeDrawingLine(long line) override;
    void GetLineString(long line, CPListHeaderColumnID column, unsigned char* text) override;
    // The sum of the line amounts from the first line to `line` in an
    // ascending order, from the last line to `line` in a descending one.
    virtual bool GetLineSolde(long line, double* balance);

    void SetLineStyle(CPGraphicEnv* env, long line) override;
    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
    bool ClickInLineItem(long row, CPListHeaderColumnID column, Point point, bool doubleClick,
                         short modifiers) override;
    // Keys go to the detail first, which hands back those it leaves.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    bool ListHandleKeyDown(unsigned char key, short modifiers) { return CPListView::HandleKeyDown(key, modifiers); }
    // The row menu of the detail's commands.
    void LongClickInLine(long row, Point point) override;
    void SelectionChanged() override;
    void LineToTabCrStream(long line, CPTabCrStream& stream) override;
    using CPListView::FillDragData;
    // The rows as tab/CR text, 'TEXT', beside the list's own flavour.
    void FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>& rows) override;

    // The detail lines of the selected rows, in list order.
    virtual void GetUserSelection(CPArray_T<DetailItem>& lines);
    // Selects the rows of the lines still in the detail (all six fields).
    virtual void SetUserSelection(CPArray_T<DetailItem>& lines);
    // The note of the note column's line, or the list's own help.
    bool GetHelp(Point point, unsigned char* text, Rect* area) override;

    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

private:
    // The line's amount and sign as the cache has them.
    void FillAmounts();
    void RecordName(CPResourceSet& set, short id, unsigned char* text) const;
    void AmountText(double amount, unsigned char* text) const;
    void RebuildSoldes();
    void FollowGroup();

    ORVDetail* mDetail;  // not owned
    // The line cache.
    ORVDetailFilter* mFilter = nullptr;
    ORVCompte* mCompte = nullptr;  // not owned
    DeviseCode mCompteDevise = 0;
    DetailItem mLine{};
    Operation mOperation;
    SousOperation mSousOperation;
    bool mPositive = false;
    MontantSet mValues;
    double mMontant = 0;
    double mMontantTva = 0;
    double mMontantHT = 0;
    double mMontantOrigine = 0;
    DeviseCode mDeviseOrigine = 0;
    DeviseCode mMainDevise = 0;
    short mDecimals = 2;
    short mQuantityDecimals = 2;
    bool mThousands = false;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
    long mCachedLine = 0;  // the line the cache holds, 0 for none
    // The running balances, by line, in the order they were summed.
    std::vector<double> mSoldes;
    bool mSoldesValid = false;
    CPBroadcaster* mGroup = nullptr;  // the group heard
};
