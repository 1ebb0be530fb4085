#pragma once
// Named column layouts of a list. The corner menu of a list ends with a
// layout part: "Présentation d'origine" (back to the declared columns),
// then for each layout set its name with an ellipsis (opens the layout
// editor) followed by one item per saved layout. A layout is a layout
// record of the header (see CPListHeader) in a resource set.

#include <vector>

#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPChooseItemDialogs.h"

class CPListHeader;
class CPMenu;
class CPResourceSet;

// Appends the layout part to `menu`; either set may be null.
void SetupHeaderMenuManager(CPMenu* menu, CPResourceSet* set1, CPResourceSet* set2);

// Appends one item for each column with an ID above 0 and a caption, in
// column order, ticked while the column shows; answers the header position
// of each item appended.
std::vector<unsigned int> AddHeaderColumnItems(CPMenu& menu, const CPListHeader& header);

// Carries out the choice of item `item`, counted from 1 at the separator
// SetupHeaderMenuManager added first. "Présentation d'origine" sets `reset`;
// a layout replaces the header's columns, or with the Option key held is
// overwritten by them once the user confirms. True when the choice was in
// the layout part; the caller then runs the header's ClearColumns when
// `reset` is set, else its CheckColumns. A layout record that cannot be
// read throws the reader's error. `name` proposes a name for a new layout
// (may be null); `point` is the editor's remembered position (may be null).
bool HandleHeaderMenuChoice(CPListHeader& header, CPResourceSet* set1, CPResourceSet* set2, short item,
                            const unsigned char* name, bool* reset, Point* point);

// Runs the layout editor on `set`: true when the user closed it on a
// layout, whose position in the set goes to `index`.
bool EditListHeaderColumns(CPListHeader& header, CPResourceSet& set, const unsigned char* name, short* index,
                           Point* point);

// The chooser of a set's layouts whose buttons save the header's current
// columns: add (under a name the user gives), modify, duplicate and delete,
// the last three after a confirmation or a name.
class CPEditListHeaderColumnsDialog : public CPChooseResourceSetDialog {
public:
    // None is owned; `name` may be null.
    CPEditListHeaderColumnsDialog(const unsigned char* title, CPListHeader& header, CPResourceSet& set,
                                  const unsigned char* name, Point* point);

    void AddItem() override;
    void ModifyItem(std::int64_t row) override;
    void DuplicateItem(std::int64_t row) override;
    void DeleteItem(std::int64_t row) override;

private:
    CPListHeader& mHeader;
    CPResourceSet& mSet;
    const unsigned char* mName;
};
