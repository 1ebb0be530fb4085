#pragma once
// What the account's exchange file (XMD) writes of the account's store: the
// eighteen lists, the note pages, and the operations with their split lines
// and sticky notes, each at the depth given and at the depth it found when
// done. The "COMPTE" section around them, the settings it opens with, the
// choice of the file and the reading are the exchange file's
// (ORVExchangeFile.h).

#include <array>

class CPStream;
class ORVAccountNotes;
class ORVCompteInterface;
class ORVCompteStore;
class ORVSmallNoteHandler;
enum CPPlatform : short;

class ORVXmdExport {
public:
    // None is owned: `records` is the account as its records see it (the
    // descriptions turn its list ids into names), `stickyNotes` the account
    // as its note windows see it, `notes` the account's notes.
    ORVXmdExport(ORVCompteStore& store, ORVCompteInterface& records, ORVSmallNoteHandler& stickyNotes,
                 ORVAccountNotes& notes)
        : mStore(store), mRecords(records), mStickyNotes(stickyNotes), mNotes(notes)
    {
    }
    ORVXmdExport(const ORVXmdExport&) = delete;
    ORVXmdExport& operator=(const ORVXmdExport&) = delete;

    // The set types of the lists, in file order.
    static const std::array<unsigned int, 18>& ListTypes();

    // Each list as a section of its set type's code.
    void WriteLists(CPStream& stream, short* depth, CPPlatform platform);
    // The "NOTES" list: one "RESOURCE" a note page, with its id, name and
    // text.
    void WriteNotePages(CPStream& stream, short* depth, CPPlatform platform);
    // The "OPERATIONS" list, the operations walked once (the list's count
    // comes first and is the number written): each operation's data and
    // note, then the "SOUSOPS" list of its split lines found. A split-line
    // count that differs from the lines found is told in an alert naming
    // the operation. `version2` writes the operations in the older
    // edition's form.
    void WriteOperations(CPStream& stream, short* depth, CPPlatform platform, bool version2);

private:
    // The "NOTE" list of a record, empty when it has no note.
    void WriteStickyNote(CPStream& stream, short* depth, unsigned int kind, unsigned int opPosition,
                         unsigned int linePosition, bool hasNote, CPPlatform platform);

    ORVCompteStore& mStore;
    ORVCompteInterface& mRecords;
    ORVSmallNoteHandler& mStickyNotes;
    ORVAccountNotes& mNotes;
};
