#pragma once
// The register commands on the notes and attached files (enclosures) of
// the selected operations and split lines: show or remove the note, attach a
// file, reveal, open or remove the attached file. They take the register's
// selection as every register action does, but write to the account
// directly and are never held for undo: DoAction always answers false, so
// posting one also ends the undo of the action posted before it.

#include "app/account/actions/ORVCompteListAction.h"

// Opens the note window of each selected record.
class ORVCompteListShowNoteAction : public ORVCompteListAction {
public:
    explicit ORVCompteListShowNoteAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

// Removes the note of each selected record that has one, without asking.
class ORVCompteListRemoveNoteAction : public ORVCompteListAction {
public:
    explicit ORVCompteListRemoveNoteAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

// Attaches one file, chosen once, to every selected record.
class ORVCompteListSetEnclosureAction : public ORVCompteListAction {
public:
    explicit ORVCompteListSetEnclosureAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

// Reveals each attached file in the file browser; for a record whose file
// cannot be found (or that has none) the user may choose one to attach.
class ORVCompteListShowEnclosureAction : public ORVCompteListAction {
public:
    explicit ORVCompteListShowEnclosureAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

// Opens each attached file with its default application, letting the user
// locate a file that has moved. A program or a desktop launcher is never
// opened: the reference comes from the account file, which may come from
// anyone.
class ORVCompteListOpenEnclosureAction : public ORVCompteListAction {
public:
    explicit ORVCompteListOpenEnclosureAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

// Removes the attachment of each selected record that has one (never the
// file itself).
class ORVCompteListRemoveEnclosureAction : public ORVCompteListAction {
public:
    explicit ORVCompteListRemoveEnclosureAction(ORVCompteRegister& list);

protected:
    bool RecordAction() override;
};

class CPFileSpec;

// A file the desktop would run rather than show: one that may be executed,
// or a desktop launcher (which names a command to run). Attachments are
// never opened when they are.
bool ORVEnclosureIsRunnable(const CPFileSpec& file);
