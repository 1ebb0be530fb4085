#pragma once
// The note and enclosure actions over the lines selected in a detail: each
// works at once on every operation and split line kept (the other lines
// are passed over) and leaves nothing to undo. Undoing selects again the
// kept lines the detail still holds.

#include "app/account/actions/ORVDetailItem.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPCollections.h"

class ORVDetail;

class ORVDetailAction : public CPAction {
public:
    // Keeps the list's selection and a copy of the line behind each row.
    ORVDetailAction(short undoList, short undoIndex, short redoList, short redoIndex, ORVDetail& detail);

    // Selects the kept lines still in the detail, and only those.
    bool UndoAction() override;

protected:
    // Calls `apply` with each kept operation line (sousOp 0) and split line.
    template <typename Apply>
    void ForEachRecord(Apply apply);

    ORVDetail& mDetail;
    CPArray_T<long> mSelection;
    CPArray_T<DetailItem> mLines;
};

class ORVDetailShowNoteAction : public ORVDetailAction {
public:
    explicit ORVDetailShowNoteAction(ORVDetail& detail) : ORVDetailAction(0, 0, 0, 0, detail) {}
    bool DoAction() override;
};

class ORVDetailRemoveNoteAction : public ORVDetailAction {
public:
    explicit ORVDetailRemoveNoteAction(ORVDetail& detail) : ORVDetailAction(0, 0, 0, 0, detail) {}
    bool DoAction() override;
};

// Asks for one file first: a cancel changes nothing.
class ORVDetailSetEnclosureAction : public ORVDetailAction {
public:
    explicit ORVDetailSetEnclosureAction(ORVDetail& detail) : ORVDetailAction(0, 0, 0, 0, detail) {}
    bool DoAction() override;
};

class ORVDetailShowEnclosureAction : public ORVDetailAction {
public:
    explicit ORVDetailShowEnclosureAction(ORVDetail& detail) : ORVDetailAction(0, 0, 0, 0, detail) {}
    bool DoAction() override;
};

// Opens the file with its application; a program or a desktop launcher is
// never run: it is shown in the file browser instead.
class ORVDetailOpenEnclosureAction : public ORVDetailAction {
public:
    explicit ORVDetailOpenEnclosureAction(ORVDetail& detail) : ORVDetailAction(0, 0, 0, 0, detail) {}
    bool DoAction() override;
};

class ORVDetailRemoveEnclosureAction : public ORVDetailAction {
public:
    explicit ORVDetailRemoveEnclosureAction(ORVDetail& detail) : ORVDetailAction(0, 0, 0, 0, detail) {}
    bool DoAction() override;
};
