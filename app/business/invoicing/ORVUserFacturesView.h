#pragma once
// The list pane of the invoices window: one line per entry of the module's
// displayed lines (line n is entry n), one cell per visible column of the
// module's column model.
//
// Drawing a line first loads its state (BeforeDrawingLine): the entry, a
// copy of its document's header read once from the group's store, the
// group's number format and the module's font and size; the line style,
// the cells and their pictures read that state. Every line, group lines
// included, shows the document its entry names; only the amounts and the
// help tag tell group lines apart.
//
// The selection is kept by entries (GetUserSelection, SetUserSelection),
// so that it survives re-sorting. Double clicks, the line menu and keys
// become the module's commands; drops of text and text files go to the
// module's drop hooks.

#include "app/business/invoicing/ORVFacturesPageInfos.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPCollections.h"
#include "framework/lists/CPListWithHeaderView.h"

class ORVUserFactures;
class ORVUserPreferences;

class ORVUserFacturesView : public CPListWithHeaderView {
public:
    // Over `header` (the module's column model): records itself as the
    // module's list view, follows the container, the current group and the
    // module, and takes its lines from the module's displayed lines.
    ORVUserFacturesView(ORVUserPreferences& group, ORVUserFactures& module, CPPaneContainer* window, CPPane* parent,
                        unsigned int paneId, long left, long top, long width, long height, long resizing,
                        CPListHeader* header);
    ~ORVUserFacturesView() override;
    ORVUserFacturesView(const ORVUserFacturesView&) = delete;
    ORVUserFacturesView& operator=(const ORVUserFacturesView&) = delete;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // While printing, the page's line height.
    short GetLineHeight() override;
    // Then tells the module: ListContentChanged and SelectionChanged.
    void SelectAllLines(bool select) override;
    // Then the module's UserSelectionChanged.
    void SelectionChanged() override;
    void BeforeDrawingLine(long line) override;
    // Printed lines sit 2 pixels lower.
    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    // The line menu of the module's commands; only while the list is active.
    void LongClickInLine(long row, Point point) override;
    // Drag out: the dragged documents in the invoice text format.
    using CPListView::FillDragData;
    void FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>& rows) override;
    // The module's delete command.
    void SelectionDraggedToTrash() override;
    // Never from this list itself; text data, a text or account file, or a
    // move of this list's own lines.
    bool AcceptDrop(OpaqueDragRef* drag, void* item) override;
    // Text data and text files go to the module; any other file is refused.
    bool Drop(OpaqueDragRef* drag, void* item, bool, bool, bool) override;
    // The page given last, whatever page is asked.
    long GetFirstLineToPrint(long page) override;
    long GetLastLineToPrint(long page, Rect rect, long first) override;
    // The list keys; the moving ones then tell the module the selection
    // changed.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    CPListHeader* GetHeader() override;
    CPListHeaderView* GetHeaderView() override;
    // Text colour by the module's colour mode, the module's font and size.
    void SetLineStyle(CPGraphicEnv* env, long line) override;
    // The text of a column for the line BeforeDrawingLine loaded.
    void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text) override;
    // The pictures of columns 17, 24, 25 and 31; the other columns as text.
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
    // A double click runs the module's command for the column.
    bool ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool doubleClick,
                         short modifiers) override;

    virtual void SetPageInfos(const FacturesPageInfos& page) { mPage = page; }
    // The entry of line `line` (from 1) and its document's header; false
    // outside the module's lines or when the store has no such document.
    // Either output may be null.
    virtual bool GetLineData(long line, FacturesDataItem* item, FactureHeader* header);
    // The line's total with VAT; false without data.
    virtual bool GetLineMontant(long line, double* totalTTC);
    // A document line's three totals, zeros for a group line; false for
    // other kinds or without data. Null outputs are skipped.
    virtual bool GetLineMontant(long line, double* totalHT, double* totalTVA, double* totalTTC);
    void UpdateCursor(Point where, Rect* region) override;
    // Over the customer cell of a document line with a note: the note, cut
    // to 255 characters, as plain text over the line's rectangle; elsewhere
    // no text over the view's frame. Always true.
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;
    // The entries of the selected lines, in line order.
    virtual void GetUserSelection(CPArray_T<FacturesDataItem>& items);
    // Selects the lines of those entries (same kind and document); entries
    // no longer listed are skipped.
    virtual void SetUserSelection(const CPArray_T<FacturesDataItem>& items);

private:
    unsigned char* FormatAmount(double amount, unsigned char* text) const;
    bool LineColor(RGBColor* color);
    void DrawCellPicture(CPGraphicEnv* env, const unsigned char* name, Rect rect);

    ORVUserPreferences& mGroup;
    ORVUserFactures& mModule;

    // The line BeforeDrawingLine loaded.
    FacturesDataItem mItem;
    FactureHeader mHeader;
    bool mHasLine = false;
    short mDecimals = 2;
    bool mThousands = false;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;

    FacturesPageInfos mPage;
};
