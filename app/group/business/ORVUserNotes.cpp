// Notes of invoices and budget cells, enclosures of invoices.

#include "app/group/business/ORVUserNotes.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "app/application/ORVContainer.h"
#include "app/application/ORVResourceSets.h"
#include "app/application/ORVSmallNotes.h"
#include "app/group/business/ORVUserFileSpecAlias.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/records/ORVBudget.h"
#include "app/records/ORVFactureObject.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

bool IsFilled(Handle handle)
{
    // A null handle and an empty one both count as no text; SetNote relies on this to choose
    // between storing and removing.
    return handle && CPGetHandleSize(handle) > 0;
}

void RemoveIfThere(CPResourceSet& set, short id)
{
    // A note without styles has no style record, so each set is asked before anything is removed.
    if (set.ResourceExists(id))
        set.RemoveResource(id);
}

void RemoveNoteRecords(ORVUserPreferences& group, short id)
{
    RemoveIfThere(group.GetSmallNotesText(), id);
    RemoveIfThere(group.GetSmallNotesStyle(), id);
    RemoveIfThere(group.GetSmallNotesInfos(), id);
}

void Append(unsigned char* text, std::string_view tail)
{
    // Byte 0 holds the length and cannot pass 255; characters beyond that are dropped rather than
    // wrapping the count.
    for (char c : tail)
        if (text[0] < 255)
            text[++text[0]] = static_cast<unsigned char>(c);
}

// The object a note belongs to: an invoice of the store, or one month of a
// budget item.
class NoteOwner {
public:
    // For a budget cell the low 7 bits of secondID are the month and the rest the year: 259075 is
    // 2024 * 128 + 3, giving month 3 and year 2024. Read must succeed before Note, Name or Store
    // are used, since it fills the record they work on.
    NoteOwner(ORVUserPreferences& group, std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID)
        : mGroup(group), mKind(kind), mFirst(firstID), mMonth(static_cast<unsigned short>(secondID & 0x7F)),
          mYear(static_cast<unsigned short>(secondID >> 7)), mExtra(mMonth, mYear)
    {
    }

    // False for another kind, a missing invoice, or a month of no budget
    // item.
    bool Read()
    {
        if (mKind == kORVNoteFacture)
            return mGroup.GetFacture(mFirst, &mFacture);
        if (mKind != kORVNoteBudget)
            return false;
        const auto item = static_cast<short>(mFirst);
        // The range test uses the full 32-bit id, because the cast above could turn 65537 into
        // item 1.
        if (mFirst > 0x7FFF || item == 0 || mMonth < 1 || mMonth > 12 || !mGroup.GetPostes().ResourceExists(item))
            return false;
        mGroup.GetBudgetExtra(item, mMonth, mYear, &mExtra);
        return true;
    }
    short Note() const { return mKind == kORVNoteFacture ? mFacture.header.note : mExtra.note; }
    void SetNote(short id)
    {
        if (mKind == kORVNoteFacture)
            mFacture.header.note = id;
        else
            mExtra.note = id;
    }
    void Store()
    {
        // The whole record loaded by Read is written back, so an owner should be kept only briefly
        // between Read and Store, or changes made meanwhile are overwritten.
        if (mKind == kORVNoteFacture)
            mGroup.ModifyFacture(mFirst, mFacture);
        else
            mGroup.SetBudgetExtra(static_cast<short>(mFirst), mMonth, mYear, mExtra);
    }
    // The invoice's label; the budget item's name, "-", the month, "/",
    // the year (Loyer-3/2024).
    void Name(unsigned char* name)
    {
        if (mKind == kORVNoteFacture) {
            // The stored length is capped to the label's field, so a damaged length byte cannot
            // make the copy read past it.
            const std::size_t length = std::min<std::size_t>(mFacture.header.libelle[0], sizeof(Libelle) - 1);
            name[0] = static_cast<unsigned char>(length);
            std::memcpy(name + 1, mFacture.header.libelle + 1, length);
            return;
        }
        name[0] = 0;
        mGroup.GetPostes().GetResourceName(static_cast<short>(mFirst), name);
        Append(name, "-" + std::to_string(mMonth) + "/" + std::to_string(mYear));
    }

private:
    ORVUserPreferences& mGroup;
    std::uint32_t mKind;
    std::uint32_t mFirst;
    // Month and year stay declared before mExtra: members are initialised in declaration order and
    // its constructor reads both.
    unsigned short mMonth;
    unsigned short mYear;
    Facture mFacture;
    PosteExtraItem mExtra;
};

// The group file, which alias records are made relative to; null when it
// has none.
CPFileSpec* AliasBase(ORVUserPreferences& group)
{
    return group.GetAliasRelativeFileSpec();
}

}  // namespace

bool ORVUserNotes::SetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                           ORVSmallNoteInfos& infos)
{
    // The note records are written first and the owner last, so a new id reaches the owner only
    // once its text, style and window records exist.
    NoteOwner owner(mGroup, kind, firstID, secondID);
    if (!owner.Read())
        return false;
    // The id before the change decides two things below: whether a failure must undo the records,
    // and whether the owner needs rewriting at all.
    const short old = owner.Note();
    short id = old;
    if (IsFilled(text.mText)) {
        // Only the text set hands out ids; the style and window records follow it under the same
        // number. An existing note keeps its id.
        if (id == 0)
            id = mGroup.GetSmallNotesText().GetUniqueID();
        unsigned char name[256] = {0};
        owner.Name(name);
        try {
            mGroup.GetSmallNotesText().WriteResource(id, name, text.mText);
            // A text that lost its styles must not keep the old runs.
            if (IsFilled(text.mStyle))
                mGroup.GetSmallNotesStyle().WriteResource(id, name, text.mStyle);
            else
                RemoveIfThere(mGroup.GetSmallNotesStyle(), id);
            mGroup.GetSmallNotesInfos().WriteResource(id, name, infos);
        } catch (...) {
            // Only a new note is undone. With an existing one the owner still names this id, and
            // removing the records would lose the note.
            if (old == 0)
                RemoveNoteRecords(mGroup, id);
            throw;
        }
    } else if (id != 0) {
        RemoveNoteRecords(mGroup, id);
        id = 0;
    }
    // Replacing the text of an existing note, or emptying an owner that had none, leaves the id as
    // it was, so the invoice or budget cell is not rewritten.
    if (id == old)
        return true;
    owner.SetNote(id);
    try {
        owner.Store();
    } catch (...) {
        // A new note its owner does not name would stay in the file for
        // nothing.
        if (old == 0)
            RemoveNoteRecords(mGroup, id);
        throw;
    }
    return true;
}

bool ORVUserNotes::GetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                           ORVSmallNoteInfos& infos)
{
    // Cleared before the owner is looked up, so a false answer also leaves the text empty instead
    // of holding an earlier note.
    text.Clear();
    NoteOwner owner(mGroup, kind, firstID, secondID);
    if (!owner.Read() || owner.Note() == 0)
        return false;
    const short id = owner.Note();
    if (mGroup.GetSmallNotesText().ResourceExists(id))
        mGroup.GetSmallNotesText().ReadResource(id, &text.mText);
    // SetNote keeps no style record for unstyled text, so its absence is normal and the style
    // stays cleared.
    if (mGroup.GetSmallNotesStyle().ResourceExists(id))
        mGroup.GetSmallNotesStyle().ReadResource(id, &text.mStyle);
    // Read into a local first: when there is no window record, the caller's infos keep the values
    // they came with.
    ORVSmallNoteInfos stored;
    if (mGroup.GetSmallNotesInfos().ReadResource(id, &stored))
        infos = stored;
    return true;
}

void ORVUserNotes::ClearNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID)
{
    NoteOwner owner(mGroup, kind, firstID, secondID);
    if (!owner.Read() || owner.Note() == 0)
        return;
    // The records go while the owner still holds their id; SetNote(0) below would lose it.
    RemoveNoteRecords(mGroup, owner.Note());
    if (gContainer)
        gContainer->KillSmallNote(mGroup, kind, firstID, secondID);
    owner.SetNote(0);
    owner.Store();
}

bool ORVUserNotes::HasFactureNote(unsigned key)
{
    Facture facture;
    return mGroup.GetFacture(key, &facture) && HasFactureNote(facture);
}

bool ORVUserNotes::HasFactureNote(const Facture& facture)
{
    return facture.header.note != 0;
}

void ORVUserNotes::EditFactureNote(unsigned key)
{
    Facture facture;
    if (!gContainer || !mGroup.GetFacture(key, &facture)) {
        CPBeep();
        return;
    }
    CPText text;
    ORVSmallNoteInfos infos;
    // The answer is not needed: for an invoice without note the text stays empty and infos keep
    // their defaults, which opens an empty note.
    GetNote(kORVNoteFacture, key, 0, text, infos);
    unsigned char title[256] = {0};
    NoteOwner owner(mGroup, kORVNoteFacture, key, 0);
    // Name works on the record that Read loads, so the title stays empty if the invoice cannot be
    // read.
    if (owner.Read())
        owner.Name(title);
    if (!gContainer->NewSmallNote(mGroup, kORVNoteFacture, key, 0, facture.header.note, title, text, infos, nullptr))
        CPBeep();
}

// Enclosures

void ORVUserNotes::SetFactureEnclosure(unsigned key, CPFileSpec& file)
{
    Facture facture;
    if (!mGroup.GetFacture(key, &facture))
        return;
    if (facture.header.pj != 0) {
        // The record keeps its id: the invoice is not rewritten.
        ORVUserFileSpecAlias(mGroup, facture.header.pj).UpdateAlias(AliasBase(mGroup), file);
        return;
    }
    ORVUserFileSpecAlias alias(mGroup);
    // Nothing has been changed in the invoice yet, so a failed alias can simply return.
    if (!alias.MakeAlias(AliasBase(mGroup), file))
        return;
    // The id exists only once MakeAlias has succeeded.
    facture.header.pj = alias.GetID();
    try {
        mGroup.ModifyFacture(key, facture);
    } catch (...) {
        // No invoice names the new alias record when the rewrite fails, so it is deleted before
        // the error goes on to the caller.
        alias.DeleteAlias();
        throw;
    }
}

bool ORVUserNotes::GetFactureEnclosure(unsigned key, CPFileSpec* file)
{
    Facture facture;
    // An invoice that cannot be read and one whose pj is 0 give the same answer, and the alias
    // storage is not touched.
    if (!mGroup.GetFacture(key, &facture) || facture.header.pj == 0)
        return false;
    unsigned char name[256] = {0};
    return ORVUserFileSpecAlias(mGroup, facture.header.pj).ResolveAlias(false, name, nullptr, -1, AliasBase(mGroup),
                                                                        file);
}

bool ORVUserNotes::HasFactureEnclosure(unsigned key)
{
    Facture facture;
    return mGroup.GetFacture(key, &facture) && HasFactureEnclosure(facture);
}

bool ORVUserNotes::HasFactureEnclosure(const Facture& facture)
{
    return facture.header.pj != 0;
}

void ORVUserNotes::ClearFactureEnclosure(unsigned key)
{
    Facture facture;
    if (!mGroup.GetFacture(key, &facture))
        return;
    // An id of 0 means no alias record, so there is nothing to delete.
    if (facture.header.pj != 0)
        ORVUserFileSpecAlias(mGroup, facture.header.pj).DeleteAlias();
    facture.header.pj = 0;
    mGroup.ModifyFacture(key, facture);
}
