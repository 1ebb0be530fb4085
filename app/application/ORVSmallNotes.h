#pragma once
// Sticky notes: small floating windows that show and edit the note of one
// object of a document (an operation, a split line, an invoice, a budget
// cell). The documents keep the notes' contents; the display layer makes the
// windows and installs its ORVSmallNoteWindows at start-up (tests install
// ORVRecordingSmallNoteWindows); the application container keeps the
// registry of open notes between the two.

#include <cstdint>

class CPPlateformWindowOwnerSupervisor;
class CPText;
struct ORVSmallNoteInfos;

// Kinds of annotated objects.
inline constexpr std::uint32_t kORVNoteOperation = 'oper';
inline constexpr std::uint32_t kORVNoteSousOperation = 'ssop';
inline constexpr std::uint32_t kORVNoteFacture = 'fact';
inline constexpr std::uint32_t kORVNoteBudget = 'budg';

// What a document that owns notes answers to the registry; the account and
// the account group implement it.
class ORVSmallNoteHandler {
public:
    virtual ~ORVSmallNoteHandler() = default;
    // Stores a closed note's text and window record; true when stored.
    virtual bool SetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                         ORVSmallNoteInfos& infos) = 0;
    virtual bool GetNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID, CPText& text,
                         ORVSmallNoteInfos& infos) = 0;
    virtual void ClearNote(std::uint32_t kind, std::uint32_t firstID, std::uint32_t secondID) = 0;
};

// One open note of the registry (never stored). An object is keyed by
// handler, kind and both ids; the note id is what the object holds.
struct SmallNoteItem {
    ORVSmallNoteHandler* handler = nullptr;  // not owned
    std::uint32_t kind = 0;
    std::uint32_t firstID = 0;   // operation, invoice or budget item
    std::uint32_t secondID = 0;  // split line, budget column, or 0
    short noteID = 0;
    unsigned long noteRef = 0;  // the note window
};

// The note windows of the display layer.
class ORVSmallNoteWindows {
public:
    virtual ~ORVSmallNoteWindows() = default;
    // Opens a note window on the text, placed by the record; true with the
    // window's reference (never 0).
    virtual bool NewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, CPText& text,
                              ORVSmallNoteInfos& infos, unsigned long* reference) = 0;
    virtual bool SelectSmallNote(unsigned long reference) = 0;
    // Both save the window's text and record through the container's
    // SmallNoteClosed, then destroy the window; false for no such window.
    virtual bool CloseSmallNote(unsigned long reference) = 0;
    virtual bool KillSmallNote(unsigned long reference) = 0;
};

// Installs `windows` (not owned; null removes it) and returns the previous one.
ORVSmallNoteWindows* ORVSetSmallNoteWindows(ORVSmallNoteWindows* windows);

// Whether note windows can be opened (windows are installed); modules
// enable their note commands with it.
bool ORVSmallNotesAvailable();

// Without installed windows every call answers false.
bool ORVNewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, CPText& text,
                     ORVSmallNoteInfos& infos, unsigned long* reference);
// The same from the bytes of a text; the style bytes are accepted and not
// used: a note opens with plain text.
bool ORVNewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, const void* textBytes,
                     unsigned textSize, const void* styleBytes, unsigned styleSize, ORVSmallNoteInfos& infos,
                     unsigned long* reference);
bool ORVSelectSmallNote(unsigned long reference);
bool ORVCloseSmallNote(unsigned long reference);
bool ORVKillSmallNote(unsigned long reference);
