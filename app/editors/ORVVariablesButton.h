#pragma once
// The "Dico" button beside a label field: it lists the words of the
// account's dictionary, then the variables the label may use, inserts the
// chosen one into the field, and edits the dictionary from the same list.

#include <cstdint>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPChooseItemDialogs.h"

class CPResourceSet;

// What a label holds a variable's name between: « and » in Mac Roman.
inline constexpr unsigned char kORVVariableOpen = 199;
inline constexpr unsigned char kORVVariableClose = 200;
class CPVariablesProvider;

class ORVVariablesButtonItem : public CPVariablesButtonItem {
public:
    // `scratch` (a 256-byte length-prefixed buffer of the owning dialog)
    // holds the label's selection when the button is clicked; `dico` is the
    // dictionary, `provider` lists its words first. None is owned.
    ORVVariablesButtonItem(CPDialog* dialog, short item, short target, CPVariablesProvider* provider,
                           CPResourceSet* dico, unsigned char* scratch, Point* position);
    ~ORVVariablesButtonItem() override;

    // Runs the chooser and inserts the chosen name (a variable between « and
    // ») in place of the field's selection; never ends the dialog.
    bool HandleMouseDown() override;

private:
    CPDialog* mOwner;
    short mTarget;
    CPVariablesProvider* mProvider;
    CPResourceSet* mDico;
    unsigned char* mScratch;
    Point* mPosition;
};

// The variable chooser with the dictionary's editing: rows below the number
// of words are words and may be changed; the variables after them can only
// be chosen. The list follows the dictionary's changes while it is open.
class ORVChooseVariableDialog : public CPChooseVariableDlg, public CPListener {
public:
    ORVChooseVariableDialog(const unsigned char* title, CPVariablesProvider* provider, CPResourceSet* dico,
                            unsigned char* scratch);
    ~ORVChooseVariableDialog() override;

    bool CanAddItem() override;
    // A new word named after the scratch text (the label's selection).
    void AddItem() override;
    bool CanModifyItem(std::int64_t row) override;
    void ModifyItem(std::int64_t row) override;
    bool CanDuplicateItem(std::int64_t row) override;
    void DuplicateItem(std::int64_t row) override;
    bool CanDeleteItem(std::int64_t row) override;
    void DeleteItem(std::int64_t row) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    bool IsWordRow(std::int64_t row) const;

    CPResourceSet* mDico;
    unsigned char* mScratch;
};
