#pragma once
// The budget's formula functions and its undoable actions. Every action
// records, for each cell it writes, the budget item, month, year and the
// budgeted amounts before and after, so that one walk both undoes and
// redoes it. Only amounts are restored: formulas stay as written, notes
// are never touched.

#include <memory>
#include <string>
#include <vector>

#include "framework/core/CPAction.h"
#include "framework/languages/CPFormule.h"

class CPTableView;
class ORVTotaux;
class ORVUserBudget;
class ORVUserBudgetTable;

// The realised and the budgeted amount of the cell being evaluated.
struct BudgetFunctionsData {
    BudgetFunctionsData() = default;
    BudgetFunctionsData(double realise, double budgete) : realise(realise), budgete(budgete) {}
    double realise = 0;
    double budgete = 0;
};

// "Réalisé" and "Budgété" (list 368, entries 11 and 12), listed before the
// parent's functions; without data they are only listed.
class ORVBudgetFunctions : public CPFunctionsProvider {
public:
    ORVBudgetFunctions(CPFunctionsProvider* parent, BudgetFunctionsData* data);
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* ok) override;

private:
    BudgetFunctionsData* mData;  // not owned
};

// Gives the reference-record editors' function chooser the budget's
// functions (without data) in front of its chain.
void ORVInstallBudgetFunctions();

struct ORVBudgetActionItem {
    ORVBudgetActionItem() = default;
    ORVBudgetActionItem(short item, unsigned short month, unsigned short year, double before, double after)
        : item(item), year(year), month(month), first(before), second(after)
    {
    }
    short item = 0;
    unsigned short year = 0;
    unsigned short month = 0;
    double first = 0;   // when recorded: the amount before the change
    double second = 0;  // the amount after it
};

class ORVBudgetAction : public CPAction {
public:
    ORVBudgetAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVUserBudget& module);

    // Both walk the recorded cells, swapping their two amounts and storing
    // the one that was first: an undo from the last to the first, a redo
    // from the first to the last.
    bool UndoAction() override;
    bool RedoAction() override;
    // Records the cell's present amount and `value`, then stores `value`.
    virtual void SetValue(short item, unsigned short month, unsigned short year, double value);

    const std::vector<ORVBudgetActionItem>& GetItems() const { return mItems; }

protected:
    ORVUserBudget& GetModule() const { return *mModule; }

private:
    bool Walk(bool backwards);

    ORVUserBudget* mModule;  // not owned
    ORVTotaux* mTotaux;      // not owned
    std::vector<ORVBudgetActionItem> mItems;
};

// Evaluates a formula for every selected cell; stops at the first cell
// whose formula does not evaluate, and is kept (undoable) even then.
class ORVBudgetApplyAction : public ORVBudgetAction {
public:
    ORVBudgetApplyAction(ORVUserBudget& module, ORVUserBudgetTable& table, CPTableView& view,
                         const unsigned char* formula);
    bool DoAction() override;

private:
    ORVUserBudgetTable* mTable;  // not owned
    CPTableView* mView;          // not owned
    unsigned char mFormula[256] = {0};
};

// Copies each selected cell's budgeted amount (and formula) to the next
// view column on its left or right, or to every one up to the end.
class ORVBudgetCopyAction : public ORVBudgetAction {
public:
    ORVBudgetCopyAction(ORVUserBudget& module, ORVUserBudgetTable& table, CPTableView& view, bool left, bool toTheEnd);
    // False (nothing to undo) when no target was written.
    bool DoAction() override;

private:
    ORVUserBudgetTable* mTable;  // not owned
    CPTableView* mView;          // not owned
    bool mLeft;
    bool mRight;
    bool mToTheEnd;
};

// Numbers of tab-and-return text onto the selection: one onto one cell, a
// copied row (its heading first) onto a selected row, a copied column onto
// a selected column; any other shape beeps.
class ORVBudgetPasteAction : public ORVBudgetAction {
public:
    // `records`: the text's records, each its fields.
    ORVBudgetPasteAction(ORVUserBudget& module, ORVUserBudgetTable& table, CPTableView& view,
                         std::vector<std::vector<std::string>> records);
    bool DoAction() override;

    // The records and fields of tab-and-return text; CR, LF and CR LF end
    // a record.
    static std::vector<std::vector<std::string>> ReadTabCr(const char* bytes, std::size_t length);

private:
    bool PasteAt(int viewColumn, int viewRow, const std::string& field);

    ORVUserBudgetTable* mTable;  // not owned
    CPTableView* mView;          // not owned
    std::vector<std::vector<std::string>> mRecords;
};
