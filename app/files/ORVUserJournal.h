#pragma once
// The undo journal of a document's data fork: every in-place write of a
// run (an opening's repair, a header write, a cut) first saves the bytes it
// will overwrite, and the fork's length before the run, in the file N plus
// ".journal" beside the document N, and puts that on disk before the write
// is made. A run that ends well flushes the fork and removes the journal; a
// run cut short leaves it, and the next opening puts the fork back as it was
// before the run (Recover). A journal torn while it was being written
// covers only writes that never happened.
//
// Journal bytes (big-endian): "OJNL", the fork's length before the run (4),
// a check of those 8 bytes (4); then for each write: its offset (4), its
// byte count n (4), a check of the 8 bytes and the saved bytes (4), the n
// bytes the write overwrites (those below the length before the run).

#include <cstdint>
#include <memory>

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

    // Writes `count` bytes at `offset` of the fork, journaled.
    void Write(std::uint32_t offset, const void* bytes, std::uint32_t count);
    // Cuts or extends the fork, journaled.
    void SetLength(std::uint32_t length);
    // Puts the run's writes on disk and removes the journal.
    void Commit();

    static CPFileSpec JournalOf(const CPFileSpec& document);
    // Puts back the fork of `document` (open for writing as `data`) when a
    // journal of an unfinished run lies beside it, then removes the journal;
    // true when there was one.
    static bool Recover(const CPFileSpec& document, CPFileStream& data);

private:
    void Start();
    void Append(std::uint32_t offset, std::uint32_t count);
    void RollBack();

    CPFileSpec mDocument;
    CPFileStream* mData;
    std::unique_ptr<CPFileStream> mJournal;
    std::uint32_t mLengthBefore = 0;
    bool mStarted = false;
    bool mDone = false;
};
