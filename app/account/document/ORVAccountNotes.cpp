// The account's free notes and the resources of its sticky notes, over the
// store's sets.

#include "app/account/document/ORVAccountNotes.h"

#include <algorithm>
#include <cstring>

#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVResourceSets.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"

namespace {

// The cut bounds the name given to a note's text and window records, while its style record gets
// the whole label.
constexpr std::size_t kNoteShortNameLength = 16;

// The label whole, and cut to its first 16 characters.
void NoteLabelNames(const unsigned char* libelle, unsigned char* whole, unsigned char* shortName)
{
    // The length byte is capped to what a Libelle can hold, so both copies fit the callers'
    // 256-byte buffers. A 20-character label gives a whole name of 20 and a short one of 16; a
    // 5-character label gives 5 for both.
    const std::size_t length = std::min<std::size_t>(libelle[0], sizeof(Libelle) - 1);
    whole[0] = static_cast<unsigned char>(length);
    std::memcpy(whole + 1, libelle + 1, length);
    const std::size_t cut = std::min(length, kNoteShortNameLength);
    shortName[0] = static_cast<unsigned char>(cut);
    std::memcpy(shortName + 1, libelle + 1, cut);
}

bool IsFilledBlock(Handle handle)
{
    // A null handle and a block of size zero both count as empty.
    return handle && CPGetHandleSize(handle) > 0;
}

void RemoveNoteRecord(CPResourceSet& set, short id)
{
    if (set.ResourceExists(id))
        set.RemoveResource(id);
}

// Only a null block removes the record. A block that exists but has no bytes is still written,
// unlike in the sticky notes, which test with IsFilledBlock.
void WriteOrRemoveNoteRecord(CPResourceSet& set, short id, unsigned char* name, Handle block)
{
    if (block)
        set.WriteResource(id, name, block);
    else
        RemoveNoteRecord(set, id);
}

}  // namespace

// Free notes

bool ORVAccountNotes::GetNote(short id, unsigned char* name, CPText& text)
{
    // Clearing first keeps an earlier note's blocks from showing through when a record is missing.
    text.Clear();
    CPResourceSet& texts = mStore.GetCompteNotesText();
    if (!texts.ReadResource(id, &text.mText))
        return false;
    // The name is fetched only once the text record is found, so `name` is untouched when there is
    // none. A false from the style read below still leaves name and text filled.
    texts.GetResourceName(id, name);
    return mStore.GetCompteNotesStyle().ReadResource(id, &text.mStyle);
}

void ORVAccountNotes::SetNote(short id, unsigned char* name, CPText& text)
{
    WriteOrRemoveNoteRecord(mStore.GetCompteNotesText(), id, name, text.mText);
    WriteOrRemoveNoteRecord(mStore.GetCompteNotesStyle(), id, name, text.mStyle);
}

void ORVAccountNotes::DeleteNote(short id)
{
    RemoveNoteRecord(mStore.GetCompteNotesText(), id);
    RemoveNoteRecord(mStore.GetCompteNotesStyle(), id);
}

// Sticky notes

bool ORVAccountNotes::HasText(const CPText& text)
{
    return IsFilledBlock(text.mText);
}

short ORVAccountNotes::WriteStickyNote(short id, const unsigned char* libelle, const CPText& text,
                                       ORVSmallNoteInfos& infos)
{
    // The new number comes from the text set and then serves all three sets, so the text set alone
    // decides which ids are taken.
    if (id == 0)
        id = mStore.GetSmallNotesText().GetUniqueID();
    unsigned char whole[256];
    unsigned char shortName[256];
    NoteLabelNames(libelle, whole, shortName);
    mStore.GetSmallNotesText().WriteResource(id, shortName, text.mText);
    // The id may belong to an existing note, so unstyled text must also drop the old runs, or they
    // would be applied to the new characters.
    if (IsFilledBlock(text.mStyle))
        mStore.GetSmallNotesStyle().WriteResource(id, whole, text.mStyle);
    else
        RemoveNoteRecord(mStore.GetSmallNotesStyle(), id);
    mStore.GetSmallNotesInfos().WriteResource(id, shortName, infos);
    // The caller needs this value when it passed 0, since it is the only link to the new
    // resources.
    return id;
}

void ORVAccountNotes::ReadStickyNote(short id, CPText& text, ORVSmallNoteInfos& infos)
{
    // Unlike GetNote, nothing is cleared first: the existence tests are what keep the caller's
    // blocks when a resource is absent.
    if (mStore.GetSmallNotesText().ResourceExists(id))
        mStore.GetSmallNotesText().ReadResource(id, &text.mText);
    if (mStore.GetSmallNotesStyle().ResourceExists(id))
        mStore.GetSmallNotesStyle().ReadResource(id, &text.mStyle);
    // Reading into a local means a failed read cannot disturb the caller's `infos`.
    ORVSmallNoteInfos stored;
    if (mStore.GetSmallNotesInfos().ReadResource(id, &stored))
        infos = stored;
}

void ORVAccountNotes::RemoveStickyNote(short id)
{
    RemoveNoteRecord(mStore.GetSmallNotesText(), id);
    RemoveNoteRecord(mStore.GetSmallNotesStyle(), id);
    RemoveNoteRecord(mStore.GetSmallNotesInfos(), id);
}
