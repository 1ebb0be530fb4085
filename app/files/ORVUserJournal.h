#pragma once
// The undo journal of a document's data fork: the in-place writes of a run
// (an opening's repair, a header write, a cut, an invoice stored) are held
// until the run is committed. The commit saves the bytes they will
// overwrite, and the fork's length before the run, in the file N plus
// ".journal" beside the document N, puts that on disk, then makes the
// writes, puts them on disk and removes the journal: two syncs a run, however
// many writes it holds. A run cut short leaves the journal, and the next
// opening puts the fork back as it was before the run (Recover). A journal
// torn while it was being written covers only writes that never happened;
// a run never committed has written nothing.
//
// Journal bytes (big-endian): "OJNL", the fork's length before the run (4),
// a check of those 8 bytes (4); then for each write: its offset (4), its
// byte count n (4), a check of the 8 bytes and the saved bytes (4), the n
// bytes the write overwrites (those below the length before the run).

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/persistence/CPFileUtils.h"

class CPFileStream;

class ORVUserJournal {
public:
    // A run over `data`, the open data fork of `document`; nothing is
    // written until the first change.
    ORVUserJournal(const CPFileSpec& document, CPFileStream& data);
    // A run that was not committed is rolled back here when it can be;
    // otherwise its journal stays for the next opening.
    ~ORVUserJournal();
    ORVUserJournal(const ORVUserJournal&) = delete;
    ORVUserJournal& operator=(const ORVUserJournal&) = delete;

    // Holds a write of `count` bytes at `offset` of the fork for the commit.
    void Write(std::uint32_t offset, const void* bytes, std::uint32_t count);
    // Holds a cut or an extension of the fork for the commit.
    void SetLength(std::uint32_t length);
    // Journals the held changes, makes them in order, puts them on disk and
    // removes the journal.
    void Commit();

    static CPFileSpec JournalOf(const CPFileSpec& document);
    // Puts back the fork of `document` (open for writing as `data`) when a
    // journal of an unfinished run lies beside it, then removes the journal;
    // true when there was one.
    static bool Recover(const CPFileSpec& document, CPFileStream& data);

private:
    struct Change {
        std::uint32_t offset;  // or the new length
        bool isLength;
        std::vector<std::uint8_t> bytes;
    };

    void Start(const std::vector<std::uint8_t>& entries);
    void AddEntry(std::vector<std::uint8_t>& entries, std::uint32_t offset, std::uint32_t count);
    void RollBack();

    CPFileSpec mDocument;
    CPFileStream* mData;
    std::unique_ptr<CPFileStream> mJournal;
    std::vector<Change> mChanges;
    std::uint32_t mLengthBefore = 0;
    bool mStarted = false;
    bool mDone = false;
};
