#pragma once
// The undoable actions of the invoices window. Each takes, when it is made,
// the documents of the lines selected in the module's list view (or, for
// "Masquer le reste", of the lines not selected), group lines left out, in
// display order, and works on that snapshot alone. Their changes to the
// group's store go through the recording operations of ORVUserAction, so
// that Undo and Redo replay them; Undo then selects the snapshot's
// documents again where they are still listed.
//
// What the bookings did in the member accounts, and the document files and
// notes a deletion removed, are never undone. The new-document and edit
// actions answer false, so the window keeps neither of them (their bookings
// cannot be undone), nor any of the note and attached-file actions.

#include <vector>

#include "app/group/business/ORVUserAction.h"
#include "app/records/ORVListItems.h"

class Facture;
class ORVUserFactures;
struct ORVFactureDialogAction;

class ORVUserFacturesAction : public ORVUserAction {
public:
    ORVUserFacturesAction(ORVUserFactures& module, short undoList, short undoIndex, short redoList, short redoIndex,
                          bool inverted);

    // The base's replay, then the snapshot's documents selected alone.
    bool UndoAction() override;

    const std::vector<FacturesDataItem>& GetSelectedFactures() const { return mSelectedFactures; }

protected:
    ORVUserFactures& GetModule() const { return mModule; }
    // The invoice dialog on `facture` (changed in place on OK), `record`
    // filled with what the user asked for; true on OK.
    bool RunDialog(Facture& facture, bool isNew, ORVFactureDialogAction& record, bool dividing = false,
                   double unpaid = 0);
    // Books what the dialog asked for and stores the document as the
    // booking leaves it; a new document (`id` 0) is added first and then
    // gets its key. Nothing is booked for a document the store refused.
    void BookAndStore(Facture& facture, ORVFactureDialogAction& record, std::uint32_t* id);

private:
    ORVUserFactures& mModule;  // not owned
    std::vector<long> mSelectedLines;  // 0-based lines of the view
    std::vector<FacturesDataItem> mSelectedFactures;
};

class ORVUserFacturesAddFactureAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesAddFactureAction(ORVUserFactures& module);
    // Always false, stored or not.
    bool DoAction() override;
};

class ORVUserFacturesEditFactureAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesEditFactureAction(ORVUserFactures& module);
    // One dialog a document; a cancel ends the run there. Always false.
    bool DoAction() override;
};

class ORVUserFacturesDuplicateAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesDuplicateAction(ORVUserFactures& module);
    // A new document of each, without numbers, dates, booking, note or
    // attached file; a cancel ends the run. True once a copy is stored.
    bool DoAction() override;

    // The copy the dialog starts from.
    static void MakeCopy(Facture& facture);
};

class ORVUserFacturesDivideAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesDivideAction(ORVUserFactures& module);
    // Splits the first document: the part the user edits leaves it, line
    // quantities and balances shared out. True once the part is stored.
    bool DoAction() override;

    // Takes the quantities of the part's lines out of the matching lines of
    // the divided document (same article, reference and designation).
    static void RemoveLines(Facture& divided, const Facture& part);
};

class ORVUserFacturesHideAction : public ORVUserFacturesAction {
public:
    // `inverted`: the lines not selected are hidden.
    ORVUserFacturesHideAction(ORVUserFactures& module, bool inverted);
    // The documents off the list, the store untouched; true when there was
    // one.
    bool DoAction() override;
    // They come back in the list, selected.
    bool UndoAction() override;
    bool RedoAction() override;
};

class ORVUserFacturesDeleteAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesDeleteAction(ORVUserFactures& module);
    // Deletes the documents and, on the user's word, their document files;
    // true when there was one. Undo brings the documents back (not their
    // files or notes); Redo deletes them again asking nothing.
    bool DoAction() override;
};

class ORVUserFacturesGenerateOperationAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesGenerateOperationAction(ORVUserFactures& module);
    // Books the invoices (not the quotes and delivery notes) into the
    // member account the user chooses; true once one is booked.
    bool DoAction() override;
};

// The note and attached-file commands: nothing to undo, always false.
class ORVUserFacturesShowNoteAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesShowNoteAction(ORVUserFactures& module);
    bool DoAction() override;
};

class ORVUserFacturesRemoveNoteAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesRemoveNoteAction(ORVUserFactures& module);
    bool DoAction() override;
};

class ORVUserFacturesSetEnclosureAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesSetEnclosureAction(ORVUserFactures& module);
    // Every document refers to the one file chosen; the file stays where
    // it is.
    bool DoAction() override;
};

class ORVUserFacturesShowEnclosureAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesShowEnclosureAction(ORVUserFactures& module);
    bool DoAction() override;
};

class ORVUserFacturesOpenEnclosureAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesOpenEnclosureAction(ORVUserFactures& module);
    bool DoAction() override;
};

class ORVUserFacturesRemoveEnclosureAction : public ORVUserFacturesAction {
public:
    explicit ORVUserFacturesRemoveEnclosureAction(ORVUserFactures& module);
    // Forgets the attached file; the file itself is never deleted.
    bool DoAction() override;
};
