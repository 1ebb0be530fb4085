#pragma once
// A preferences pane that edits one resource set: a list of its records
// (sub-records indented under their parents) with buttons that add, modify,
// duplicate, delete, import, export, print and sort them, and rows moved by
// drag. A record description of the set's records (may be null, which
// turns import, export and print off) gives the columns those offer. The
// pane also prints the selected records.
//
// Items, after the dialog's own b items: b+1 the list, b+2 add, b+3
// modify, b+4 duplicate, b+5 delete, b+6 a separator line, b+7 import, b+8
// export, b+9 print, b+10 sort. The action code of a button is its item
// number - b.

#include "framework/core/CPCollaborators.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/dialogs/CPPrefsDialog.h"
#include "framework/drawing/CPPrint.h"

#include <cstdint>

class CPDataStructure;
class CPImExDialog;
class CPResourceSet;
class CPResourceSetPane;

inline constexpr short kCPResourceSetPaneID = 951;

// What the preferences dialog may hand the first pane it runs.
struct CPResourceSetPaneRequest {
    enum : unsigned char { kAdd = 0, kModify = 1 };
    unsigned char action;
    short id;                 // kModify: the record
    unsigned char name[256];  // kAdd: its name
    void* data;               // kAdd: a record of the set's default size
};

// The pane's list: row r shows record r + 1 of the set's flat order
// (sub-records counted). It follows the set's 'RSRC' broadcasts; the set
// must outlive it.
class CPResourceSetPaneList : public CPDialogTextListItem, public CPListener {
public:
    static constexpr short kSubIndent = 10;

    CPResourceSetPaneList(CPDialog* dialog, CPResourceSetPane* pane, CPResourceSet* set, short item, bool focus);
    ~CPResourceSetPaneList() override;

    // Modifies the row through the pane; never ends the dialog.
    bool DoubleClick(std::int64_t r) override;
    void StartMovingCells() override;
    void EndMovingCells() override;
    // Each selected record takes its sub-records along.
    void MoveCellsTo(std::int64_t target) override;
    void MoveCell(std::int64_t from, std::int64_t to) override;
    void DrawLine(CPGraphicEnv* env, std::int64_t r, Rect rect, bool hilite) override;
    unsigned char* GetStringRow(std::int64_t r, unsigned char* text) override;
    void SetStyle(CPGraphicEnv* env, std::int64_t r) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The record of row r and whether it is a sub-record; 0 outside the rows.
    short RowResource(std::int64_t r, bool* isSub) const;

private:
    CPResourceSetPane* mPane;
    CPResourceSet* mSet;
};

class CPResourceSetPane : public CPPrefsPane, public CPPrintable {
public:
    // The enabling flags, in button order.
    enum Button { kAdd, kModify, kDuplicate, kDelete, kImport, kExport, kPrint, kSort, kButtonCount };

    // Neither the structure nor the set is owned.
    CPResourceSetPane(CPPrefsDialog* dialog, CPDataStructure* structure, short prefID, const unsigned char* name,
                      short iconID, const unsigned char* comment, CPResourceSet* set);
    CPResourceSetPane(CPPrefsDialog* dialog, CPDataStructure* structure, short nameList, short prefID, short iconID,
                      short commentList, short commentIndex, CPResourceSet* set);

    // `data`: a CPResourceSetPaneRequest or null.
    short Process(short ownItems, void* data) override;

    virtual void UpdateButtons(CPDialogTextListItem* list, bool selected, long row, bool several);
    // Always false: the pane's loop goes on.
    virtual bool DoAction(short code, CPDialogTextListItem* list, bool selected, long row, bool several);
    virtual void ListDoubleClick(CPDialogTextListItem* list, long row);
    virtual bool EditResource(unsigned char* name, void* record, unsigned int size);
    virtual void AddResource();
    virtual void AddResource(unsigned char* name, void* record);
    virtual void ModifyResource(long row);
    virtual void DuplicateResource(long row);
    // False when nothing was removed (a sub-record, or refused by the set).
    virtual bool DeleteResource(long row);
    virtual void SortResources();
    virtual void ImportResources();
    virtual void ExportResources(CPDialogTextListItem* list, long row);
    virtual void PrintResources(CPDialogTextListItem* list, long row);
    virtual void SetDefaultSettings() {}

    // One column of pages; none without a selected row. A record taller
    // than a page's body is reported once and ends the pages there.
    void Paginate(Rect drawingRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;

    bool IsEnabled(Button button) const { return mEnabled[button]; }
    CPResourceSet* GetResourceSet() const { return mSet; }
    CPDataStructure* GetDataStructure() const { return mStructure; }

protected:
    // The selection and column choice a print job reads; the list and the
    // dialog are not owned and must outlive the job.
    void SetPrintJob(CPDialogTextListItem* list, std::int64_t row, CPImExDialog* dialog);

private:
    struct Block {
        short fit = 0;    // height the page must still have
        short drawn = 0;  // how far the block moves down
    };
    Block MeasureBlock(short id, short columns) const;
    short PrintColumns() const;
    bool HasProperties() const;
    // The next selected row after *r that shows a record (not a sub-record).
    bool NextPrintedRow(std::int64_t* r, bool first) const;
    void DrawHeader(CPGraphicEnv* env, Rect r);
    void DrawBlock(CPPrintPage& page, CPGraphicEnv* env, Rect r, short id, short columns, short* y);

    CPResourceSet* mSet;
    CPDataStructure* mStructure;
    bool mEnabled[kButtonCount] = {};
    CPImExDialog* mPrintDialog = nullptr;
    CPDialogTextListItem* mPrintList = nullptr;
    std::int64_t mPrintRow = -1;
};
