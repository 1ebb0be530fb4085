#pragma once
// The notes an account keeps in its store.
//
// Free notes by number: record `id` of the store's 'TEXT' set (the
// characters, named by the note's name) and of its 'styl' set (its style
// runs).
//
// Sticky notes of operations and split lines: a note is three resources
// under one id, the record's `note`: its text ('NotT', named with the
// label's first 16 characters), its style runs ('NotS', named with the whole
// label, only when the text has styles) and its window record ('NotI', named
// as the text). Which record carries a note, and storing that record, are
// the record notes' (ORVRecordNotes.h), as are the enclosures.

class CPText;
class ORVCompteStore;
struct ORVSmallNoteInfos;

class ORVAccountNotes {
public:
    // Not owned.
    explicit ORVAccountNotes(ORVCompteStore& store) : mStore(store) {}
    ORVAccountNotes(const ORVAccountNotes&) = delete;
    ORVAccountNotes& operator=(const ORVAccountNotes&) = delete;

    // Free notes. False without a 'TEXT' record; otherwise the name and
    // text, and whether the style record was there.
    bool GetNote(short id, unsigned char* name, CPText& text);
    // Each block of `text` is written under `name`; a missing block removes
    // that record, when there is one.
    void SetNote(short id, unsigned char* name, CPText& text);
    // Removes both records, each where it exists.
    void DeleteNote(short id);

    // Whether a sticky note's text has characters (an empty one removes the
    // note).
    static bool HasText(const CPText& text);
    // Writes a sticky note's three resources for the record labelled
    // `libelle` under `id`, or under a new id when `id` is 0; the id used.
    // A text that lost its styles loses its old style runs.
    short WriteStickyNote(short id, const unsigned char* libelle, const CPText& text, ORVSmallNoteInfos& infos);
    // Reads note `id` into `text` and `infos`; a missing resource leaves its
    // target as it was.
    void ReadStickyNote(short id, CPText& text, ORVSmallNoteInfos& infos);
    // Removes note `id`'s resources, each where it exists.
    void RemoveStickyNote(short id);

private:
    ORVCompteStore& mStore;
};
