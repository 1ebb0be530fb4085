#pragma once
// The sticky-note window: a small floating panel of yellow free text. A
// note knows nothing of the object it annotates: the application container
// knows it by its reference (the note's address) and stores what the note
// hands back each time it is saved or closed.
//
// ORVDisplaySmallNoteWindows makes and keeps the open notes; the program
// installs it with ORVSetSmallNoteWindows.

#include "app/application/ORVSmallNotes.h"
#include "framework/ui/CPWindowOwner.h"

#include <memory>
#include <set>

class CPTextView;
class ORVDisplaySmallNoteWindows;

class ORVSmallNote : public CPWindowOwner {
public:
    // A hidden floating panel holding a yellow text pane whose commands go
    // to the application container. `windows` (not owned) is told when the
    // note goes; it may be null.
    ORVSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, ORVDisplaySmallNoteWindows* windows);
    // The text pane goes, then the window with the owner.
    ~ORVSmallNote() override;

    // Places the window (a stored rectangle with a top or a left is kept on
    // screen; otherwise 400 x 250, centred), titles and shows it, and fills
    // the pane with the bytes as plain text.
    void LoadContent(const unsigned char* title, const void* textBytes, unsigned textSize, ORVSmallNoteInfos& infos);
    // Hands the pane's text and the window's rectangle to the container,
    // which passes them to the note's document and forgets the note.
    void SaveContent();
    // The same while the note stays open and registered (command 5).
    void SaveContentAndKeepOpen();

    // The user closes the window: the content is handed over, then the note
    // deletes itself.
    bool CloseAsked() override;
    // 5 ("Enregistrer") is enabled and saves.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    unsigned long GetReference() const { return reinterpret_cast<unsigned long>(this); }
    CPTextView* GetTextView() const { return mTextView.get(); }

private:
    // The pane's text and the window's rectangle to the container.
    void HandContent(bool keepOpen);

    std::unique_ptr<CPTextView> mTextView;
    ORVDisplaySmallNoteWindows* mWindows;  // not owned
};

class ORVDisplaySmallNoteWindows : public ORVSmallNoteWindows {
public:
    ORVDisplaySmallNoteWindows() = default;
    // The notes still open go, without handing their content.
    ~ORVDisplaySmallNoteWindows() override;

    bool NewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, CPText& text,
                      ORVSmallNoteInfos& infos, unsigned long* reference) override;
    // False for 0 and for a reference that names no open note.
    bool SelectSmallNote(unsigned long reference) override;
    bool CloseSmallNote(unsigned long reference) override;
    bool KillSmallNote(unsigned long reference) override;

    // The open note of that reference; null for none.
    ORVSmallNote* FindNote(unsigned long reference) const;
    void NoteGone(ORVSmallNote& note) { mNotes.erase(&note); }

private:
    std::set<ORVSmallNote*> mNotes;
};
