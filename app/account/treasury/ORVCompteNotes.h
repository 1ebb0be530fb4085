#pragma once
// The named free notes of an account, one shown at a time in a text view,
// chosen through a pop-up of their names. The notes are the records of the
// account's 'TEXT' set (the characters, named after the note) and 'styl'
// set (their style runs, same id); the settings record (1002 "Notes")
// keeps the note shown last. The module creates, renames and deletes
// notes, inserts the date or the time, runs the editing commands and
// prints the current note.
//
// Life: the display that shows it builds the module, the text view and the
// pop-up, then calls ICompteNotes; it calls SaveNote when it goes. The
// module is always the account's own notes module.

#include <string>

#include "app/account/datasets/ORVCompteModule.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPText.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPTextView.h"

class CPMenuButton;
class CPResourceSet;
class ORVCompte;
class ORVNotesView;

// The commands of the notes.
enum : unsigned long {
    kNotesCutCommand = 12,
    kNotesCopyCommand = 13,
    kNotesPasteCommand = 14,
    kNotesClearCommand = 15,
    kNotesSelectAllCommand = 16,
    kNotesWindowCommand = 1108,
    kNotesMenuCommand = 3505,
    kNotesInsertDateCommand = 3506,
    kNotesInsertTimeCommand = 3507,
    kNotesNewCommand = 3508,
    kNotesDeleteCommand = 3509,
    kNotesRenameCommand = 3510,
};

class ORVCompteNotes : public ORVCompteModule {
public:
    static constexpr short kModuleID = 1002;
    static constexpr unsigned int kModuleType = 'eNot';

    explicit ORVCompteNotes(ORVCompte& compte);
    // The account's slot cleared; writes nothing (see ModuleEnding).
    ~ORVCompteNotes() override;
    ORVCompteNotes(const ORVCompteNotes&) = delete;
    ORVCompteNotes& operator=(const ORVCompteNotes&) = delete;

    // Binds the window (null: one of the module's own, titled
    // "<account> (Notes)", placed and shown), fills the pop-up and shows
    // the default note.
    virtual void ICompteNotes(CPWindow* window);
    // An empty note of that name; its id.
    virtual short NewNote(const unsigned char* name);
    // The default note, else the first, else a new one named "Note".
    virtual void LoadNote();
    // Nothing for 0.
    virtual void LoadNote(short id);
    // The text view's characters under the current note, when they changed
    // since the note was loaded or last saved (so an unedited note keeps
    // its style record).
    virtual void SaveNote();
    // The pop-up again from the set.
    virtual void NotesChanged();
    // The display's pop-up of note names; none here.
    virtual CPMenuButton* GetNotesPopUpMenu() { return nullptr; }

    virtual void DoCmdCut();
    virtual void DoCmdCopy();
    virtual void DoCmdClear();
    virtual void DoCmdPaste();
    virtual void DoCmdSelectAll();
    virtual void DoCmdInsertDate();
    virtual void DoCmdInsertTime();
    virtual void DoMenuSelect();
    virtual void DoCmdNewNote();
    virtual void DoCmdDeleteNote();
    virtual void DoCmdRenameNote();
    // 1-based place in the set; nothing outside the notes.
    virtual void DoCmdOpenNote(short index);

    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override;

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    unsigned int GetModuleType() const override { return kModuleType; }
    // Any 'RSRC' of the 'TEXT' set: NotesChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    ORVNotesView* GetTextView() const { return mTextView; }
    void SetTextView(ORVNotesView* view) { mTextView = view; }
    short GetCurrentNote() const { return mCurrentNote; }
    const unsigned char* GetNoteName() const { return mName; }
    void GetPrefs(ORVCompteNotesPrefs* prefs) const { *prefs = mPrefs; }
    CPResourceSet& GetNotesSet() const;

protected:
    // The settings (the last note shown) into the account. The text is not
    // saved here: the display does it as it ends.
    void ModuleEnding() override;

private:
    // Asks a name until it is new and not empty; false on cancel.
    bool AskNoteName(short question, unsigned char* name);
    void TakeText(const CPText& text);

    ORVCompte* mCompte;  // not owned
    ORVNotesView* mTextView = nullptr;  // not owned
    ORVCompteNotesPrefs mPrefs;
    CPText mText;
    unsigned char mName[256] = {0};
    short mCurrentNote = 0;
    // The characters as last loaded or saved.
    std::string mShown;
    unsigned char mNewName[256] = {0};  // kept from one question to the next
};

// The note's text; its commands go to the module.
class ORVNotesView : public CPTextView {
public:
    ORVNotesView(ORVCompte& compte, ORVCompteNotes& module, CPPaneContainer* window, CPPane* parent,
                 unsigned int paneId, long left, long top, long width, long height, long resizing);
    ~ORVNotesView() override;

private:
    ORVCompteNotes* mModule;  // not owned
};

class ORVNotesHeaderView : public CPWindowHeaderView {
public:
    ORVNotesHeaderView(ORVCompte& compte, ORVCompteNotes& module, CPPaneContainer* window, CPPane* parent,
                       unsigned int paneId, long left, long top, long width, long height, long resizing);

private:
    ORVCompte* mCompte;         // not owned
    ORVCompteNotes* mModule;    // not owned
};

class ORVNotesScrollView : public CPView {
public:
    using CPView::CPView;
};
