#pragma once
// Copy and export of the lines of a list with column headers as tab-
// separated text. Both are actions so that the action handler reports
// their failures as it does every action's, yet they leave nothing to
// undo: DoAction answers false, and the handler keeps nothing.

#include "framework/core/CPAction.h"
#include "framework/core/CPString.h"

class CPListWithHeaderView;

// The selected lines go to the clipboard as plain Unicode text, one line
// per list line, the visible columns in header order separated by tabs.
class ORVListWithHeaderCopyAction : public CPAction {
public:
    explicit ORVListWithHeaderCopyAction(CPListWithHeaderView& list);

    bool DoAction() override;

private:
    CPListWithHeaderView* mList;  // not owned
};

// The selected lines, or every line when none is selected, go to a text
// file the user chooses (proposed under `defaultName`). An existing file
// is replaced only once the new text is complete: a failed export leaves
// it as it was. Lines selected for the export are unselected again
// whatever happens.
class ORVListWithHeaderExportAction : public CPAction {
public:
    ORVListWithHeaderExportAction(CPListWithHeaderView& list, const CPString& defaultName);

    bool DoAction() override;

private:
    CPListWithHeaderView* mList;  // not owned
    CPString mDefaultName;
};
