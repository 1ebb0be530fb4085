#pragma once
// Item choosers: modal dialogs over a list (item 3) from which the user
// picks one row or several, with optional buttons that add, modify,
// duplicate and delete entries (description 908; 907 without them).
//
// An item is the caller's identifier, a row a 0-based list row; ItemToRow
// and RowToItem translate. The caller keeps each chooser's position in a
// Point the chooser reads when it opens and writes back when it closes.
// A chooser opened while the user types can replay the key that opened it
// into the list, and tells its caller when the user left it with Tab.

#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/persistence/CPResourceSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CPVariablesProvider;
class CPFunctionsProvider;

inline constexpr short kCPChooseItemDialog = 907;
inline constexpr short kCPChooseEditItemDialog = 908;

class CPChooseItemDialog : public CPDialog {
public:
    // `title` null keeps the description's; `secondButton` replaces
    // "Annuler" when given.
    CPChooseItemDialog(const unsigned char* title, const unsigned char* secondButton, bool editButtons);

    virtual CPDialogListItem* GetListItem() = 0;
    virtual std::int64_t ItemToRow(short item) { return item; }
    virtual short RowToItem(std::int64_t row) { return static_cast<short>(row); }

    // True with the chosen item when the user accepted a row. `key` and
    // `modifiers` come in as a key to replay and go out as 9 and the Tab's
    // modifiers when the user left with Tab.
    virtual bool ChooseOneItem(short* item, unsigned char* key, short* modifiers, Point* position);
    virtual bool ChooseOneItem(short* item, Point* position);
    // The handle holds a 16-bit count and that many 16-bit items; it is made
    // when null. False, with the handle as it was, when cancelled or when
    // the handle cannot be made or sized.
    virtual bool ChooseItems(Handle* items, signed char mode, bool selectAll, unsigned char* key, short* modifiers,
                             Point* position);
    virtual bool ChooseItems(Handle* items, signed char mode, bool selectAll, Point* position);
    virtual bool ChooseItems(CPArray_T<short>& items, signed char mode, bool selectAll, unsigned char* key,
                             short* modifiers, Point* position);
    virtual bool ChooseItems(CPArray_T<short>& items, signed char mode, bool selectAll, Point* position);
    // Over the selection already in the list, which stays there.
    virtual bool ChooseItems(signed char mode, unsigned char* key, short* modifiers, Point* position);
    virtual bool ChooseItems(signed char mode, Point* position);

    virtual bool CanAddItem() { return false; }
    virtual void AddItem() {}
    virtual bool CanModifyItem(std::int64_t) { return false; }
    virtual void ModifyItem(std::int64_t) {}
    virtual bool CanDuplicateItem(std::int64_t) { return false; }
    virtual void DuplicateItem(std::int64_t) {}
    virtual bool CanDeleteItem(std::int64_t) { return false; }
    virtual void DeleteItem(std::int64_t) {}

    // Runs the edit buttons' actions and answers any other hit.
    short WaitForAction() override;
    // Tab ends the chooser as "OK" does; other keys go to the list.
    bool FilterProc(unsigned char key, short modifiers, short* item) override;

    // One row in rows, for choosers whose items are rows: -1 starts with
    // none selected.
    bool ChooseOneRow(std::int64_t* row, unsigned char* key, short* modifiers, Point* position);

private:
    bool RunChoice(short* hit);

    bool mEditButtons;
    bool mQuitByTab = false;
    short mTabModifiers = 0;
};

class CPChooseItemListDialog : public CPChooseItemDialog {
public:
    CPChooseItemListDialog(const unsigned char* title, const unsigned char* secondButton, bool editButtons);
    ~CPChooseItemListDialog() override;
    // The caller fills it.
    CPDialogListItem* GetListItem() override { return mList.get(); }
    CPDialogTextListItem* GetTextList() const { return mList.get(); }

private:
    std::unique_ptr<CPDialogTextListItem> mList;
};

// The twelve months by name, January first; items are months 1 to 12.
class CPChooseMonthDialog : public CPChooseItemListDialog {
public:
    CPChooseMonthDialog(const unsigned char* title, const unsigned char* secondButton);
    std::int64_t ItemToRow(short month) override { return month - 1; }
    short RowToItem(std::int64_t row) override { return static_cast<short>(row + 1); }
    // `months`: 12 flags in and out. All twelve flagged without `keepAll`
    // opens with nothing selected.
    bool ChooseMonths(bool* months, signed char mode, bool keepAll, unsigned char* key, short* modifiers,
                      Point* position);
};

// The variable chooser: edit buttons shown, all disabled.
class CPChooseVariableDlg : public CPChooseItemListDialog {
public:
    CPChooseVariableDlg(const unsigned char* title, const CPVariablesProvider* provider);
};

// A set's records by name; items are record IDs, 0 for no record (the
// extra first row).
class CPChooseResourceSetDialog : public CPChooseItemDialog {
public:
    CPChooseResourceSetDialog(const unsigned char* title, const unsigned char* secondButton, CPResourceSet* set,
                              bool extraRow, const unsigned char* extraName, bool editButtons);
    ~CPChooseResourceSetDialog() override;

    CPDialogListItem* GetListItem() override { return mList.get(); }
    CPResourceSetListItem* GetResourceList() const { return mList.get(); }
    std::int64_t ItemToRow(short id) override;
    short RowToItem(std::int64_t row) override;

    bool CanAddItem() override;
    void AddItem() override;
    bool CanModifyItem(std::int64_t row) override;
    void ModifyItem(std::int64_t row) override;
    bool CanDuplicateItem(std::int64_t row) override;
    void DuplicateItem(std::int64_t row) override;
    bool CanDeleteItem(std::int64_t row) override;
    void DeleteItem(std::int64_t row) override;

    // The position every resource chooser of the program shares.
    static Point* SharedPosition();

private:
    CPResourceSet* mSet;
    bool mExtraRow;
    std::unique_ptr<CPResourceSetListItem> mList;
};

// Several records of a set, all selected at first when `ids` holds as many
// as the set shows rows.
bool CPChooseResources(const unsigned char* title, CPResourceSet& set, CPArray_T<short>& ids, bool extraRow,
                       Point* position);
// Shows the set's records until the user closes the list.
void CPDisplayResources(const unsigned char* title, CPResourceSet& set, Point* position);

// The resource chooser service of the persistence layer, drawn with
// CPChooseResourceSetDialog; installed at start-up.
CPResourceChooserService& CPDialogResourceChooser();

// The choice list of the dialog service: `prompt` titles the chooser. True
// with the chosen 0-based row.
bool CPChooseItemInListDialog(const unsigned char* prompt, const std::vector<std::string>& rows, const Point* position,
                              int* chosen);

// True when the user chose an entry: `index` gets its 1-based number in the
// provider, `text` (256 bytes) its insertable form. `key`, when not 0, is
// replayed into the list.
bool CPChooseVariableDialog(const unsigned char* title, const CPVariablesProvider* provider, short* index,
                            unsigned char* text, Point* position, unsigned char key, short modifiers);
bool CPChooseFunctionDialog(const unsigned char* title, const CPFunctionsProvider* provider, short* index,
                            unsigned char* text, Point* position, unsigned char key, short modifiers);

// Buttons that open the variable or function chooser and put the choice
// into a text item of the same dialog. A click never ends the dialog.
class CPVariablesButtonItem : public CPDialogControlItem {
public:
    CPVariablesButtonItem(CPDialog* dialog, short item, short target, const CPVariablesProvider* provider,
                          Point* position);
    bool HandleMouseDown() override;

private:
    short mTarget;
    const CPVariablesProvider* mProvider;
    Point* mPosition;
};

class CPFunctionButtonItem : public CPDialogControlItem {
public:
    CPFunctionButtonItem(CPDialog* dialog, short item, short target, const CPFunctionsProvider* provider,
                         Point* position);
    bool HandleMouseDown() override;

private:
    short mTarget;
    const CPFunctionsProvider* mProvider;
    Point* mPosition;
};
