#pragma once
// The sticky notes and enclosures of an account's operations and split
// lines: which record carries them, storing that record, and the note
// windows the container keeps (the note's resources are the account's
// notes', ORVAccountNotes). A split line is named by its operation's
// position and its own (0: the operation). The records are read in the
// account's store and stored through the account's storing path
// (ORVCompteStoring.h), so that the lock rule, the sums and the messages go
// as for any other change; the note windows are the handler's, the account
// itself, whose notes the container's windows read and save; the container
// comes from the context.
//
// An enclosure is a file of the user's disk, kept as an alias record (the
// record's `pj`) relative to the account's file. Replacing the file of an
// enclosure keeps its alias id; removing one deletes the alias and never
// the file.
//
// The account's own forms: its `kind` of sticky note is not read, nor the
// `position` of KillEnclosure; what a storage removes with a record it
// deletes (KillRecordResources) is its note and its enclosure.

#include <cstdint>

class CPFileSpec;
class CPText;
class ORVAccountNotes;
class ORVCompteContext;
class ORVCompteStore;
class ORVCompteStoring;
class ORVSmallNoteHandler;
struct ORVSmallNoteInfos;

class ORVRecordNotes {
public:
    // None is owned.
    ORVRecordNotes(ORVCompteStore& store, ORVCompteStoring& storing, ORVSmallNoteHandler& handler,
                   ORVCompteContext& context, ORVAccountNotes& notes);
    ORVRecordNotes(const ORVRecordNotes&) = delete;
    ORVRecordNotes& operator=(const ORVRecordNotes&) = delete;

    // Saves the note (an empty text removes it) and stores the record again
    // only when its note id changes; false when the record cannot be read.
    bool SetNote(std::uint32_t opPosition, std::uint32_t linePosition, CPText& text, ORVSmallNoteInfos& infos);
    // Empties the text first; false without a note.
    bool GetNote(std::uint32_t opPosition, std::uint32_t linePosition, CPText& text, ORVSmallNoteInfos& infos);
    // Removes the note and its window and stores the record.
    void ClearNote(std::uint32_t opPosition, std::uint32_t linePosition);
    // Opens (or brings forward) the note window of the record; a beep when
    // no window can be opened.
    void EditNote(unsigned int opPosition, unsigned int linePosition);
    // Removes note `noteID`'s resources and closes its window unsaved;
    // nothing for 0.
    void KillNote(short noteID, std::uint32_t kind, unsigned int opPosition, unsigned int linePosition);

    void SetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec& file);
    // False without one or when the alias cannot be resolved (with `ask`,
    // the user may locate the file).
    bool GetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec* out, bool ask,
                      unsigned char* prompt, unsigned int* fileTypes, short typeCount);
    // Deletes the enclosure's alias and stores the record.
    void ClearEnclosure(unsigned int opPosition, unsigned int linePosition);
    // Deletes alias `aliasID`; nothing for 0.
    void KillEnclosure(short aliasID);

private:
    ORVCompteStore& mStore;
    ORVCompteStoring& mStoring;
    ORVSmallNoteHandler& mHandler;
    ORVCompteContext& mContext;
    ORVAccountNotes& mNotes;
};
