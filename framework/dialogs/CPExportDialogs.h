#pragma once
// The export and print column dialogs: two lists, the used fields (item 4,
// the columns in order) and the unused ones (item 10), with buttons that
// move fields between them ("<" 5, "<<" 6, ">" 7, ">>" 8) and the column
// format's "Charger" (11) and "Enregistrer" (12). The row "(colonne vide)"
// stands for a column without a field: the export dialog's unused list
// keeps one, which adds an empty column each time it is used; an empty
// column moved back simply goes.

#include "framework/dialogs/CPImExDialogs.h"

class CPPrintFormat;

inline constexpr short kCPExportDialog = 960;
inline constexpr short kCPImExPrintDialog = 962;

// The text of the empty column.
inline constexpr const char* kCPEmptyColumn = "(colonne vide)";

class CPColumnsDialog;

// A list of either side: a double click moves its row to the other side.
class CPColumnsList : public CPDialogTextListItem {
public:
    CPColumnsList(CPColumnsDialog* dialog, short item, bool used);
    bool DoubleClick(std::int64_t r) override;

private:
    CPColumnsDialog* mColumnsDialog;
    bool mUsed;
};

class CPExportUsedList : public CPColumnsList {
public:
    explicit CPExportUsedList(CPColumnsDialog* dialog) : CPColumnsList(dialog, 4, true) {}
};
class CPExportUnusedList : public CPColumnsList {
public:
    explicit CPExportUnusedList(CPColumnsDialog* dialog) : CPColumnsList(dialog, 10, false) {}
};
using CPPrintUsedList = CPExportUsedList;
using CPPrintUnusedList = CPExportUnusedList;

// What the export and print dialogs share.
class CPColumnsDialog : public CPImExDialog {
public:
    CPColumnsDialog(short dialogID, const unsigned char* title);

    virtual CPDialogTextListItem* GetUnusedList() { return &mUnusedList; }
    virtual CPDialogTextListItem* GetUsedList() { return &mUsedList; }

    unsigned int GetNbOfRubriques() override;
    // Used row n; an empty column reads as an empty name. The flag is true.
    void GetRubrique(unsigned int n, unsigned char* name, bool* flag) override;
    // Columns are not looked up by name: always false.
    bool GetRubrique(unsigned char* name, unsigned int* n, bool* flag) override;
    // Uses unused row n (1-based); the empty column stays where it is.
    virtual void AddRubrique(unsigned int n);
    // From a format: an empty name, or a flag not set, adds an empty column;
    // a name that is not among the unused fields is refused.
    bool AddRubrique(unsigned int n, unsigned char* name, bool flag) override;
    // Moves used row n back; an empty column goes.
    void RemoveRubrique(unsigned int n) override;
    using CPImExDialog::SetFormat;
    bool SetFormat(const void* data, long length) override;

protected:
    // One pass of the common buttons; true when `hit` was one of them.
    bool HandleColumnsHit(short hit);
    void EnableMoveButtons();

    CPExportUnusedList mUnusedList;
    CPExportUsedList mUsedList;
};

class CPExportDialog : public CPColumnsDialog {
public:
    static Point sDialogPosition;

    // The title is what Process shows.
    explicit CPExportDialog(const unsigned char* title);

    // Sets the option and keeps the user from changing it.
    virtual void ForceFirstLineState(bool flag);
    // True when the user exports.
    virtual bool Process();

private:
    CPDialogCheckBox mCheckBox;
};

class CPImExPrintDialog : public CPColumnsDialog {
public:
    static Point sDialogPosition;

    // The page format is not owned; item 13 runs its page setup.
    explicit CPImExPrintDialog(CPPrintFormat* format);

    // True when the user prints.
    virtual bool Process();

private:
    CPPrintFormat* mFormat;
};

class CPDataStructure;
class CPFileSpec;
// The export of a text file: offers the properties of `structure` as the
// columns of `dialog`, then asks where to save, proposing `defaultName`.
// False when the user cancels either; `replace` says whether the file chosen
// is to replace an existing one.
bool CPAskTextExport(CPExportDialog& dialog, CPDataStructure& structure, unsigned char* defaultName, CPFileSpec* file,
                     bool* replace);
