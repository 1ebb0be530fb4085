// Sticky notes and enclosures of operations and split lines: the record
// that carries the note (its resources are the account's notes',
// ORVAccountNotes), the enclosure's alias record under its `pj` id, and the
// note windows the container keeps.

#include "app/account/document/ORVRecordNotes.h"

#include <algorithm>
#include <cstring>

#include "app/account/document/ORVAccountNotes.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVCompteFileSpecAlias.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVResourceSets.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPText.h"

namespace {

// The record a note or an enclosure belongs to: the split line at
// `linePosition` when that is not 0, else the operation at `opPosition`.
class NotedRecord {
public:
    // Nothing is read here: the accessors and Store() have meaning only after Read() has
    // succeeded.
    NotedRecord(ORVCompteStore& store, ORVCompteStoring& storing, unsigned int opPosition, unsigned int linePosition)
        : mStore(store), mStoring(storing), mOpPosition(opPosition), mLinePosition(linePosition)
    {
    }

    bool Read()
    {
        // Fills one of the two members, the one that the accessors will then use.
        return IsLine() ? mStore.GetSousOperation(mLinePosition, &mLine) : mStore.GetOperation(mOpPosition, &mOp);
    }
    // Stores the record through the account's storing path.
    void Store()
    {
        // The whole record goes back as it was read, plus the ids changed since. A split line
        // needs its operation's position too.
        if (IsLine())
            mStoring.ModifySousOperation(mOpPosition, mLine, mLinePosition);
        else
            mStoring.ModifyOperation(mOpPosition, mOp);
    }

    // Positions (12, 0) name the operation at 12, and (12, 40) the split line at 40. The choice is
    // fixed for the object's life, so reading and storing address the same record.
    bool IsLine() const { return mLinePosition != 0; }
    // With the two positions, this kind tells the container which note window is meant.
    std::uint32_t Kind() const { return IsLine() ? kORVNoteSousOperation : kORVNoteOperation; }
    short Note() const { return IsLine() ? mLine.note : mOp.note; }
    // Changes the copy in memory; the account sees it after Store(). The casts to void give both
    // branches one type.
    void SetNote(short id) { IsLine() ? (void)(mLine.note = id) : (void)(mOp.note = id); }
    short Enclosure() const { return IsLine() ? mLine.pj : mOp.pj; }
    void SetEnclosure(short id) { IsLine() ? (void)(mLine.pj = id) : (void)(mOp.pj = id); }
    // Points into this object's copy of the record, so it is valid no longer than the object.
    const unsigned char* Libelle() const { return IsLine() ? mLine.libelle : mOp.libelle; }

private:
    ORVCompteStore& mStore;
    ORVCompteStoring& mStoring;
    unsigned int mOpPosition;
    unsigned int mLinePosition;
    Operation mOp;
    SousOperation mLine;
};

// The account's file, which alias records are made relative to; null when
// it has none.
CPFileSpec* AliasBase(const ORVCompteStore& store, CPFileSpec& base)
{
    // The result points to the caller's `base`, which must therefore outlive the alias call that
    // uses it.
    return store.GetAliasRelativeFileSpec(&base) ? &base : nullptr;
}

}  // namespace

ORVRecordNotes::ORVRecordNotes(ORVCompteStore& store, ORVCompteStoring& storing, ORVSmallNoteHandler& handler,
                               ORVCompteContext& context, ORVAccountNotes& notes)
    : mStore(store), mStoring(storing), mHandler(handler), mContext(context), mNotes(notes)
{
}

// Notes

bool ORVRecordNotes::SetNote(std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                             ORVSmallNoteInfos& infos)
{
    NotedRecord record(mStore, mStoring, opPosition, linePosition);
    if (!record.Read())
        return false;
    // The id before the change decides at the end whether the record itself must be stored.
    const short old = record.Note();
    if (ORVAccountNotes::HasText(text)) {
        // The old id, 0 for a first note, is passed in and the returned one is kept. Going from 0
        // to 9 stores the record; rewriting note 7 under id 7 does not.
        record.SetNote(mNotes.WriteStickyNote(old, record.Libelle(), text, infos));
    } else if (old != 0) {
        // Reached with an empty text and an existing note. An empty text on a record without a
        // note changes nothing and still returns true.
        mNotes.RemoveStickyNote(old);
        record.SetNote(0);
    }
    if (record.Note() != old)
        record.Store();
    return true;
}

bool ORVRecordNotes::GetNote(std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                             ORVSmallNoteInfos& infos)
{
    text.Clear();
    NotedRecord record(mStore, mStoring, opPosition, linePosition);
    // On failure the text is empty and `infos` is left as the caller passed it.
    if (!record.Read() || record.Note() == 0)
        return false;
    mNotes.ReadStickyNote(record.Note(), text, infos);
    return true;
}

void ORVRecordNotes::ClearNote(std::uint32_t opPosition, std::uint32_t linePosition)
{
    NotedRecord record(mStore, mStoring, opPosition, linePosition);
    if (!record.Read() || record.Note() == 0)
        return;
    // The id must be used before it is reset: KillNote returns at once for 0, which would leave
    // the resources and the window behind.
    KillNote(record.Note(), record.Kind(), opPosition, linePosition);
    record.SetNote(0);
    record.Store();
}

void ORVRecordNotes::EditNote(unsigned int opPosition, unsigned int linePosition)
{
    NotedRecord record(mStore, mStoring, opPosition, linePosition);
    CPText text;
    ORVSmallNoteInfos infos;
    unsigned long reference = 0;
    ORVContainer* container = mContext.Container();
    // An unreadable record and a missing container are answered alike, with a beep and no window.
    if (!record.Read() || !container) {
        CPBeep();
        return;
    }
    // The text is asked of the handler, the same object the window is given. A record without a
    // note is not turned away: its window is requested with note id 0.
    mHandler.GetNote(record.Kind(), opPosition, linePosition, text, infos);
    if (!container->NewSmallNote(mHandler, record.Kind(), opPosition, linePosition, record.Note(), record.Libelle(),
                                 text, infos, &reference))
        CPBeep();
}

void ORVRecordNotes::KillNote(short noteID, std::uint32_t kind, unsigned int opPosition, unsigned int linePosition)
{
    // The record's own note id is not touched here; a caller that keeps the record has to reset
    // and store it, as ClearNote does.
    if (noteID == 0)
        return;
    mNotes.RemoveStickyNote(noteID);
    // The resources are removed even without a container; just the closing of the window depends
    // on one.
    if (ORVContainer* container = mContext.Container())
        container->KillSmallNote(mHandler, kind, opPosition, linePosition);
}

// Enclosures

namespace {

void SetRecordEnclosure(ORVCompteStore& store, NotedRecord& record, CPFileSpec& file)
{
    if (!record.Read())
        return;
    CPFileSpec base;
    // A record with `pj` 5 keeps 5, and alias 5 is pointed at the new file.
    if (record.Enclosure() != 0) {
        // The alias keeps its id: the record is not stored again.
        ORVCompteFileSpecAlias(store, record.Enclosure()).UpdateAlias(AliasBase(store, base), file);
        return;
    }
    ORVCompteFileSpecAlias alias(store);
    // When the alias cannot be made, the record keeps `pj` 0 and is not stored.
    if (!alias.MakeAlias(AliasBase(store, base), file))
        return;
    // The id is taken once the alias exists, so the stored record never names one that failed to
    // be made.
    record.SetEnclosure(alias.GetID());
    record.Store();
}

bool GetRecordEnclosure(ORVCompteStore& store, NotedRecord& record, CPFileSpec* out, bool ask, unsigned char* prompt,
                        unsigned int* fileTypes, short typeCount)
{
    // Without an enclosure `out` is left untouched and the user is not asked, even with `ask` set.
    if (!record.Read() || record.Enclosure() == 0)
        return false;
    // Declared outside the call because AliasBase may return its address for the alias to resolve
    // against.
    CPFileSpec base;
    return ORVCompteFileSpecAlias(store, record.Enclosure())
        .ResolveAlias(ask, prompt, fileTypes, typeCount, AliasBase(store, base), out);
}

}  // namespace

void ORVRecordNotes::SetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec& file)
{
    NotedRecord record(mStore, mStoring, opPosition, linePosition);
    SetRecordEnclosure(mStore, record, file);
}

bool ORVRecordNotes::GetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec* out, bool ask,
                                  unsigned char* prompt, unsigned int* fileTypes, short typeCount)
{
    NotedRecord record(mStore, mStoring, opPosition, linePosition);
    return GetRecordEnclosure(mStore, record, out, ask, prompt, fileTypes, typeCount);
}

void ORVRecordNotes::ClearEnclosure(unsigned int opPosition, unsigned int linePosition)
{
    NotedRecord record(mStore, mStoring, opPosition, linePosition);
    if (!record.Read() || record.Enclosure() == 0)
        return;
    // The alias is deleted while the record still holds its id; after the reset KillEnclosure
    // would receive 0 and do nothing.
    KillEnclosure(record.Enclosure());
    record.SetEnclosure(0);
    record.Store();
}

void ORVRecordNotes::KillEnclosure(short aliasID)
{
    // Works from the id alone and leaves the record's `pj` as it is, so a record that stays must
    // be reset and stored by the caller.
    if (aliasID != 0)
        ORVCompteFileSpecAlias(mStore, aliasID).DeleteAlias();
}
