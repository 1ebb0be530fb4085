#pragma once
// A dialog's list item on a QTableView (for the sources and tests of
// platform/qt): one text column and, when the description asks for marks,
// a 20-wide check-box column in front of it. The rows are kept here in
// display order; their texts, colours and marks come from the list's
// wrapper, and a wrapper that is not a text list draws each row itself
// through a CPQuartzGraphicEnv. No header; rows are 18 high.
//
// The user's selection changes and double clicks go to the dialog host;
// keys go through CPDialogListKeyDown (Return, Escape, the dialog's quit
// keys, then the wrapper), and only the keys the wrapper did not take reach
// the table itself. Selections made by the program are never reported.

#include "framework/dialogs/CPDialogListHost.h"
#include "platform/qt/dialogs/QtDialogItems.h"

class QKeyEvent;
class QTableView;

class CocoaDialogList final : public CocoaDialogItem, public CPDialogListHost {
public:
    CocoaDialogList(CPDialogHost* controller, int index, int type, CPDialogContainer& container, const Rect& position,
                    bool marks);
    ~CocoaDialogList() override;

    QTableView* TableView() const;
    // The column of the texts: 1 with marks, else 0.
    int TextColumn() const { return mMarks ? 1 : 0; }

    CPDialogListHost* AsList() override { return this; }

    bool HasMarks() const override { return mMarks; }
    std::int64_t Count() const override;
    void AddRow(CPDialogListRow row) override;
    void AddRows(std::int64_t n) override;
    void InsertRow(CPDialogListRow row, std::int64_t r) override;
    void DeleteRow(std::int64_t r) override;
    void SetRow(CPDialogListRow row, std::int64_t r) override;
    const CPDialogListRow& GetRow(std::int64_t r) const override;
    void DeleteAllRows() override;
    void SortRows() override;
    void RefreshRows() override;
    void RefreshRow(std::int64_t r) override;
    void SetAllowsMultipleSelection(bool on) override;
    bool AllowsMultipleSelection() const override;
    bool IsRowSelected(std::int64_t r) const override;
    void SelectRow(std::int64_t r) override;
    void DeselectRow(std::int64_t r) override;
    void DeselectAll() override;
    void SelectAll() override;
    std::int64_t FirstSelectedRow() const override;
    std::int64_t NextSelectedRow(std::int64_t r) const override;
    void ScrollRowToVisible(std::int64_t r) override;
    bool FittingSize(std::int64_t rows, double* width, double* height) const override;

    // A key pressed in the table: true when the wrapper took it.
    bool KeyPressed(const QKeyEvent& event);

private:
    class Model;
    class Delegate;
    class Quiet;

    void UserSelectionChanged();

    bool mMarks;
    Model* mModel;  // a child of the table view
    bool mQuiet = false;
};
