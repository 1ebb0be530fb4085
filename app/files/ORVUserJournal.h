#pragma once
// The undo journal of a document's data fork: the in-place writes of a run
// (an opening's repair, a header write, a cut, an invoice stored) are held
// until the run is committed. The commit saves the bytes they will
// overwrite, and the fork's length before the run, in the file N plus
// ".journal" beside the document N, puts that on disk, then makes the
// writes, puts them on disk, and retires the journal (its mark is cleared
// and that is put on disk): three syncs a run, however many writes it
// holds. A run cut short leaves a journal that still carries its mark, and
// the next opening puts the fork back as it was before the run (Recover).
// A journal whose check fails covers nothing: it was torn while being
// written, before any write of its run was made. A run never committed has
// written nothing.
//
// The journal file of an open document (ORVUserJournalFile) stays open from
// one run to the next: each run writes its journal over the previous one in
// place, and the file is removed when the document closes. Why every crash
// point stays safe is told beside ORVUserJournal::Commit.
//
// Journal bytes (big-endian): "OJN2", the fork's length before the run (4),
// the byte count of the entries that follow (4), a check of those 12 bytes
// and of the entries (4); then for each write: its offset (4), its byte
// count n (4), the n bytes the write overwrites (those below the length
// before the run). Bytes after the entries are left from earlier runs and
// mean nothing. A retired journal has its first byte cleared.
// (Journals of the earlier form, "OJNL" with a check for each entry, are
// still put back when one is found at an opening.)

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/persistence/CPFileUtils.h"

class CPFileStream;

// The journal file beside an open document, kept open between its runs.
// It is made by the first run that needs it.
class ORVUserJournalFile {
public:
    // For the document `document` whose data fork is open for writing as
    // `data`; nothing is made yet.
    ORVUserJournalFile(const CPFileSpec& document, CPFileStream& data);
    // Releases the descriptor only: nothing is written or removed (the
    // document's closing closes the journal first).
    ~ORVUserJournalFile();
    ORVUserJournalFile(const ORVUserJournalFile&) = delete;
    ORVUserJournalFile& operator=(const ORVUserJournalFile&) = delete;

    // Puts the fork back when a run was cut short and its undo could not be
    // made then (its journal stayed); does nothing otherwise. A run starts
    // with it.
    void Recover();
    // Closes the journal file and removes it; a failed close is thrown. A
    // journal that may still cover a run stays for the next opening, which
    // undoes the run.
    void Close();

private:
    friend class ORVUserJournal;

    // Writes `journal` at the start of the file (made when needed) and puts
    // it on disk.
    void Put(const std::vector<std::uint8_t>& journal);
    // Clears the journal's mark and puts that on disk.
    void Retire();

    CPFileSpec mDocument;
    CPFileStream* mData;
    std::unique_ptr<CPFileStream> mStream;
    // From the first byte of a journal written until it is retired or
    // undone: the file may hold a journal that the next opening must undo.
    bool mMayCover = false;
};

class ORVUserJournal {
public:
    // A run over the data fork of the document of `file`; nothing is
    // written until the commit.
    explicit ORVUserJournal(ORVUserJournalFile& file);
    // Writes nothing: what is held and not committed is forgotten (nothing
    // of it reached the fork); a commit that failed part-way has rolled the
    // fork back itself.
    ~ORVUserJournal();
    ORVUserJournal(const ORVUserJournal&) = delete;
    ORVUserJournal& operator=(const ORVUserJournal&) = delete;

    // Holds a write of `count` bytes at `offset` of the fork for the commit.
    void Write(std::uint32_t offset, const void* bytes, std::uint32_t count);
    // Holds a cut or an extension of the fork for the commit.
    void SetLength(std::uint32_t length);
    // Journals the held changes, makes them in order, puts them on disk and
    // retires the journal.
    void Commit();

    static CPFileSpec JournalOf(const CPFileSpec& document);
    // Puts back the fork of `document` (open for writing as `data`) when a
    // journal of an unfinished run lies beside it, then removes the journal;
    // true when there was one. The journal must not be open in this process.
    static bool Recover(const CPFileSpec& document, CPFileStream& data);

private:
    struct Change {
        std::uint32_t offset;  // or the new length
        bool isLength;
        std::vector<std::uint8_t> bytes;
    };

    // Appends to the journal the bytes a change of `count` bytes at
    // `offset` overwrites.
    void AddEntry(std::uint32_t offset, std::uint32_t count);
    // Rolls back this run's changes made so far when it can; otherwise its
    // journal stays for the next run or the next opening.
    void RollBack() noexcept;

    ORVUserJournalFile* mFile;
    std::vector<Change> mChanges;
    std::vector<std::uint8_t> mJournal;  // as written at the commit
    std::uint32_t mLengthBefore = 0;
    bool mStarted = false;   // the journal is being written
    bool mRetiring = false;  // the fork's changes are on disk
    bool mDone = false;
};
