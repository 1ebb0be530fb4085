// The account's notes and enclosures: the free notes are the account's
// notes' (ORVAccountNotes.h), the sticky notes and enclosures of its
// records the record notes' (ORVRecordNotes.h).

#include "app/account/document/ORVAccountNotes.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVRecordNotes.h"
#include "app/application/ORVSmallNotes.h"
#include "framework/core/CPText.h"

// Free notes

bool ORVCompte::GetNote(short id, unsigned char* name, CPText& text)
{
    return mNotes->GetNote(id, name, text);
}

void ORVCompte::SetNote(short id, unsigned char* name, CPText& text)
{
    mNotes->SetNote(id, name, text);
}

void ORVCompte::DeleteNote(short id)
{
    mNotes->DeleteNote(id);
}

// Sticky notes

bool ORVCompte::SetNote(std::uint32_t, std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                        ORVSmallNoteInfos& infos)
{
    // The helper is built for this one call and is gone when it returns, so nothing may be kept in
    // it between calls. The unnamed first argument is ignored: the two positions alone choose the
    // record.
    return ORVRecordNotes(*this, Context(), *mNotes).SetNote(opPosition, linePosition, text, infos);
}

bool ORVCompte::GetNote(std::uint32_t, std::uint32_t opPosition, std::uint32_t linePosition, CPText& text,
                        ORVSmallNoteInfos& infos)
{
    return ORVRecordNotes(*this, Context(), *mNotes).GetNote(opPosition, linePosition, text, infos);
}

void ORVCompte::ClearNote(std::uint32_t, std::uint32_t opPosition, std::uint32_t linePosition)
{
    ORVRecordNotes(*this, Context(), *mNotes).ClearNote(opPosition, linePosition);
}

// Reads the whole operation to test its note. A failed read answers false before the other HasNote
// runs, so that one is not given an unfilled record.
bool ORVCompte::HasNote(unsigned int opPosition)
{
    Operation op;
    return GetOperation(opPosition, &op) && HasNote(op);
}

// The operation's position is ignored, since the split line is read by its own position alone.
bool ORVCompte::HasNote(unsigned int, unsigned int linePosition)
{
    SousOperation line;
    return GetSousOperation(linePosition, &line) && HasNote(line);
}

// Line position 0 stands for the operation itself, here and in the enclosure calls below, so no
// split line can be addressed as 0.
void ORVCompte::EditNote(unsigned int opPosition)
{
    EditNote(opPosition, 0);
}

void ORVCompte::EditNote(unsigned int opPosition, unsigned int linePosition)
{
    ORVRecordNotes(*this, Context(), *mNotes).EditNote(opPosition, linePosition);
}

// Takes the note's number from the caller instead of reading it from the record, and `kind` tells
// whether the positions are those of an operation or of a split line.
void ORVCompte::KillNote(short noteID, std::uint32_t kind, unsigned int opPosition, unsigned int linePosition)
{
    ORVRecordNotes(*this, Context(), *mNotes).KillNote(noteID, kind, opPosition, linePosition);
}

// Enclosures

void ORVCompte::SetEnclosure(unsigned int opPosition, CPFileSpec& file)
{
    ORVRecordNotes(*this, Context(), *mNotes).SetEnclosure(opPosition, 0, file);
}

void ORVCompte::SetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec& file)
{
    ORVRecordNotes(*this, Context(), *mNotes).SetEnclosure(opPosition, linePosition, file);
}

// The form without a line position, which asks for the operation's own enclosure.
bool ORVCompte::GetEnclosure(unsigned int opPosition, CPFileSpec* out, bool ask, unsigned char* prompt,
                             unsigned int* fileTypes, short typeCount)
{
    return ORVRecordNotes(*this, Context(), *mNotes)
        .GetEnclosure(opPosition, 0, out, ask, prompt, fileTypes, typeCount);
}

bool ORVCompte::GetEnclosure(unsigned int opPosition, unsigned int linePosition, CPFileSpec* out, bool ask,
                             unsigned char* prompt, unsigned int* fileTypes, short typeCount)
{
    return ORVRecordNotes(*this, Context(), *mNotes)
        .GetEnclosure(opPosition, linePosition, out, ask, prompt, fileTypes, typeCount);
}

bool ORVCompte::HasEnclosure(unsigned int opPosition)
{
    Operation op;
    return GetOperation(opPosition, &op) && HasEnclosure(op);
}

bool ORVCompte::HasEnclosure(unsigned int, unsigned int linePosition)
{
    SousOperation line;
    return GetSousOperation(linePosition, &line) && HasEnclosure(line);
}

void ORVCompte::ClearEnclosure(unsigned int opPosition)
{
    ClearEnclosure(opPosition, 0);
}

void ORVCompte::ClearEnclosure(unsigned int opPosition, unsigned int linePosition)
{
    ORVRecordNotes(*this, Context(), *mNotes).ClearEnclosure(opPosition, linePosition);
}

// The enclosure is found by its number alone; the position is accepted but has no effect.
void ORVCompte::KillEnclosure(short aliasID, unsigned int)
{
    ORVRecordNotes(*this, Context(), *mNotes).KillEnclosure(aliasID);
}

// Both numbers come from the record passed in, which is not read again here, so the caller must
// hand over the contents that still carry them.
void ORVCompte::KillRecordResources(const Operation& op, unsigned int position)
{
    KillNote(op.note, kORVNoteOperation, position, 0);
    KillEnclosure(op.pj, position);
}

// The note needs both positions and its kind to be told from an operation's note. The position
// given to KillEnclosure changes nothing, as that method ignores it.
void ORVCompte::KillRecordResources(const SousOperation& line, unsigned int opPosition, unsigned int linePosition)
{
    KillNote(line.note, kORVNoteSousOperation, opPosition, linePosition);
    KillEnclosure(line.pj, linePosition);
}
