#pragma once
// The sticky notes and enclosures of the account group's business data.
//
// A note is pinned on an invoice ('fact': the invoice's key, 0) or on a
// budget cell ('budg': the budget item's id, year * 128 + month). Its text,
// style runs and window record live in the group's three note sets under one
// id, which the owner keeps (the invoice header's `note`, the budget cell's
// extra record's `note`); the records are named after the owner (the
// invoice's label, or "<item>-<month>/<year>"). An enclosure is an alias
// record of the group's alias storage named by the invoice's `pj`; the file
// it points to is only referred to, never copied, moved or deleted.
//
// Every change of the id an invoice keeps rewrites the invoice through the
// group's ModifyFacture ('USER' 18). Errors of the sets and of the invoice
// store reach the caller.

#include <cstdint>

class CPFileSpec;
class CPText;
class Facture;
class ORVUserPreferences;
struct ORVSmallNoteInfos;

class ORVUserNotes {
public:
    explicit ORVUserNotes(ORVUserPreferences& group) : mGroup(group) {}

    // Stores, replaces or (for an empty text) removes the owner's note; an
    // empty text on an owner without note changes nothing. False for another
    // kind or an owner that does not exist. When the owner of a new note
    // cannot be rewritten, the records just written go again.
    bool SetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                 ORVSmallNoteInfos& infos);
    // Empties the text, then fills text and window record from the owner's
    // note; true when it has one.
    bool GetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                 ORVSmallNoteInfos& infos);
    // Removes the owner's note and closes its window; nothing without one.
    void ClearNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID);

    bool HasFactureNote(unsigned key);
    static bool HasFactureNote(const Facture& facture);
    // Opens the invoice's note window (empty for an invoice without note);
    // the system beep when no window opens.
    void EditFactureNote(unsigned key);

    // Points the invoice's enclosure at `file`: an existing alias record is
    // updated (the invoice stays as it is), else a new one is made and the
    // invoice rewritten with its id; a failed alias leaves the invoice
    // without enclosure.
    void SetFactureEnclosure(unsigned key, CPFileSpec& file);
    // Resolves the enclosure relative to the group file, asking nobody;
    // false without enclosure or when it does not resolve.
    bool GetFactureEnclosure(unsigned key, CPFileSpec* file);
    bool HasFactureEnclosure(unsigned key);
    static bool HasFactureEnclosure(const Facture& facture);
    // Deletes the alias record (when there is one) and rewrites the invoice
    // with no enclosure, also when it had none.
    void ClearFactureEnclosure(unsigned key);

private:
    ORVUserPreferences& mGroup;
};
