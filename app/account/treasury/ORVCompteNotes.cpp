/*
 * Shows one of an account's notes at a time in a text view and writes it back when its characters
 * have changed. The id in mCurrentNote, the name in mName and the characters in mShown describe
 * the note on screen, and LoadNote(id) sets the three together. Opening or creating another note
 * goes through SaveNote first, while deletion bypasses it by zeroing mCurrentNote. Changes of the
 * note set come back through ListenTo, which refills the pop-up but leaves the text alone. The
 * text view registers itself with the module and may be absent, so the code that uses it tests for
 * it.
 */
#include "app/account/treasury/ORVCompteNotes.h"

#include <algorithm>

#include "app/account/document/ORVAccountNotes.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/treasury/ORVModuleWindowTitle.h"
#include "app/displays/ORVPageBands.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kNotesStrings = 357;
constexpr short kDefaultNoteName = 1;
constexpr short kNewNoteQuestion = 2;
constexpr short kBadNoteName = 3;
constexpr short kNoteNameTaken = 4;
constexpr short kDeleteNoteQuestion = 5;
constexpr short kRenameNoteQuestion = 7;
constexpr short kNotesTitle = 14;

std::string Characters(Handle text)
{
    // A null handle, or one whose block is gone, reads as no characters, just like an empty note.
    if (!text || !*text)
        return {};
    // The length comes from the handle and not from a terminator, so zero bytes inside the text
    // are kept.
    return std::string(*text, static_cast<std::size_t>(CPGetHandleSize(text)));
}

}  // namespace

ORVCompteNotes::ORVCompteNotes(ORVCompte& compte) : ORVCompteModule(ORVCompteModuleHostOf(compte), kModuleID), mCompte(&compte)
{
    ORVCompteViewsOf(compte).Set(ORVCompteViewSlot::Notes, this, this);
    ORVViewSettingsOf(compte).Get(&mPrefs);
}

// Writes nothing: the module's ending kept the settings in the account.
ORVCompteNotes::~ORVCompteNotes()
{
    // The account must still be alive here, since both the note set and the view slots are reached
    // through it.
    GetNotesSet().RemoveListener(this);
    ORVCompteViews& views = ORVCompteViewsOf(*mCompte);
    // The slot is cleared only while it still holds this module, so another module that has taken
    // it since stays registered.
    if (views.Get<ORVCompteNotes>(ORVCompteViewSlot::Notes) == this)
        views.Clear(ORVCompteViewSlot::Notes);
}

void ORVCompteNotes::ModuleEnding()
{
    ORVViewSettingsOf(*mCompte).Set(mPrefs);
}

CPResourceSet& ORVCompteNotes::GetNotesSet() const
{
    return ORVCompteStoreOf(*mCompte).GetCompteNotesText();
}

void ORVCompteNotes::ICompteNotes(CPWindow* window)
{
    ICompteModule(window);
    if (!window)
        ORVShowOwnModuleWindow(*this, *mCompte, kNotesTitle);
    // Listening starts before the first load, because LoadNote may create the account's first note
    // and the pop-up must then be refilled. NotesChanged is called directly for the notes that
    // were there already, as nothing announces those.
    GetNotesSet().AddListener(this, true);
    NotesChanged();
    LoadNote();
}

// Notes ----------------------------------------------------------------------------------

short ORVCompteNotes::NewNote(const unsigned char* name)
{
    CPResourceSet& set = GetNotesSet();
    const short id = set.GetUniqueID();
    unsigned char held[256] = {0};
    CPStrCopy(name, held);
    // The note exists from here on without characters, but it is not shown: the caller loads the
    // returned id. The name is not checked here, so one typed by the user goes through AskNoteName
    // first.
    set.WriteResource(id, held, "", 0);
    return id;
}

// The remembered id may belong to a note that has been deleted. With 5 remembered and only notes 2
// and 7 left, the first in the set is loaded, and LoadNote(id) then remembers that one instead. An
// empty set gets a new note first, so that there is something to show.
void ORVCompteNotes::LoadNote()
{
    CPResourceSet& set = GetNotesSet();
    if (set.ResourceExists(mPrefs.defaultNote)) {
        LoadNote(mPrefs.defaultNote);
    } else if (set.GetResourcesCount() == 0) {
        unsigned char name[256] = {0};
        mPrefs.defaultNote = NewNote(CPStrGet(kNotesStrings, kDefaultNoteName, name));
        LoadNote(mPrefs.defaultNote);
    } else {
        LoadNote(set.GetNthResource(1, true));
    }
}

void ORVCompteNotes::TakeText(const CPText& text)
{
    // Taken even without a view: this copy is the reference against which SaveNote recognises an
    // edit.
    mShown = Characters(text.mText);
    if (!mTextView)
        return;
    // A note without characters empties the view (a block without a
    // handle would leave the former note's text in it).
    mTextView->SetText(mShown.data(), static_cast<unsigned int>(mShown.size()));
}

// Replaces the text on screen without saving it, so a caller leaving an edited note must call
// SaveNote before.
void ORVCompteNotes::LoadNote(short id)
{
    if (id == 0)
        return;
    mCurrentNote = id;
    // Name and text are emptied first, so that nothing of the former note remains should GetNote
    // leave either one unfilled.
    mText.Clear();
    mName[0] = 0;
    ORVAccountNotesOf(*mCompte).GetNote(id, mName, mText);
    TakeText(mText);
    mPrefs.defaultNote = id;
    if (CPMenuButton* popUp = GetNotesPopUpMenu()) {
        popUp->SetTitle(mName);
        // The pop-up's rows follow the order of the set, so the note's index in the set is also
        // its row.
        popUp->SetValue(GetNotesSet().GetResourceIndex(id));
    }
}

void ORVCompteNotes::SaveNote()
{
    if (mCurrentNote == 0 || !mTextView)
        return;
    CPText edited;
    mTextView->GetText(edited);
    std::string characters = Characters(edited.mText);
    // A note that has left the set is written even when unedited, since there is no stored copy to
    // fall back on.
    if (characters == mShown && GetNotesSet().ResourceExists(mCurrentNote))
        return;  // unedited: the stored note (and its styles) stays as it is
    // The former contents go first, then the handle moves from `edited` to mText. The null left in
    // `edited` keeps the two objects from both owning the block.
    mText.Clear();
    mText.mText = edited.mText;
    edited.mText = nullptr;
    ORVAccountNotesOf(*mCompte).SetNote(mCurrentNote, mName, mText);
    mShown = std::move(characters);
}

void ORVCompteNotes::NotesChanged()
{
    CPMenuButton* popUp = GetNotesPopUpMenu();
    if (!popUp)
        return;
    CPResourceSet& set = GetNotesSet();
    popUp->RemoveItems();
    const short count = set.GetResourcesCount();
    unsigned char name[256] = {0};
    for (short n = 1; n <= count; ++n)
        popUp->AddItem(set.GetNthResource(n, name), true, false, false);
    // This row stands for no stored note: choosing it gives index 1 against a count of 0, which
    // DoCmdOpenNote ignores.
    if (count == 0)
        popUp->AddItem(CPStrGet(kNotesStrings, kDefaultNoteName, name), true, false, false);
    // The current note is found again by id, because additions, removals or sorting can have moved
    // it to another row.
    if (mCurrentNote != 0 && set.ResourceExists(mCurrentNote))
        popUp->SetValue(set.GetResourceIndex(mCurrentNote));
}

void ORVCompteNotes::DoCmdOpenNote(short index)
{
    CPResourceSet& set = GetNotesSet();
    if (index < 1 || index > set.GetResourcesCount())
        return;
    // The id is fetched before saving, because SaveNote writes to the set and the index could then
    // stand for another note.
    const short id = set.GetNthResource(index, true);
    SaveNote();
    LoadNote(id);
}

void ORVCompteNotes::DoMenuSelect()
{
    if (CPMenuButton* popUp = GetNotesPopUpMenu())
        DoCmdOpenNote(static_cast<short>(popUp->GetValue()));
}

// Editing ----------------------------------------------------------------------------------

void ORVCompteNotes::DoCmdCut()
{
    if (mTextView)
        mTextView->Cut();
}

void ORVCompteNotes::DoCmdCopy()
{
    if (mTextView)
        mTextView->Copy();
}

void ORVCompteNotes::DoCmdClear()
{
    if (mTextView)
        mTextView->Clear();
}

void ORVCompteNotes::DoCmdPaste()
{
    if (mTextView)
        mTextView->Paste();
}

void ORVCompteNotes::DoCmdSelectAll()
{
    if (mTextView)
        mTextView->SelectAll();
}

void ORVCompteNotes::DoCmdInsertDate()
{
    unsigned char text[256] = {0};
    if (mTextView)
        mTextView->InsertText(CPDateToShortString(CPGetDate(), text));
}

void ORVCompteNotes::DoCmdInsertTime()
{
    unsigned char text[256] = {0};
    if (mTextView)
        mTextView->InsertText(CPTimeToStr(CPGetDate(), text));
}

// Note commands ------------------------------------------------------------------------------

bool ORVCompteNotes::AskNoteName(short question, unsigned char* name)
{
    // Asks again, passing `name` as it stands, until the name is usable or the user cancels.
    // Renaming starts from the current name, which is itself in the set, so accepting it unchanged
    // counts as taken.
    for (;;) {
        if (!CPAskDialog(kNotesStrings, question, name))
            return false;
        if (name[0] == 0)
            CPAlertDialog(kNotesStrings, kBadNoteName);
        else if (GetNotesSet().ResourceExists(name))
            CPAlertDialog(kNotesStrings, kNoteNameTaken);
        else
            return true;
    }
}

void ORVCompteNotes::DoCmdNewNote()
{
    if (!AskNoteName(kNewNoteQuestion, mNewName))
        return;
    // A cancelled question has changed nothing so far. The save must come before the load, which
    // overwrites mCurrentNote, mShown and the view's text.
    SaveNote();
    LoadNote(NewNote(mNewName));
}

void ORVCompteNotes::DoCmdDeleteNote()
{
    if (!CPConfirmDialog(kNotesStrings, kDeleteNoteQuestion))
        return;
    // With mCurrentNote at 0, SaveNote returns at once and NotesChanged marks no row, should
    // either run during the deletion. LoadNote then falls back to another note when the remembered
    // id is no longer in the set.
    const short old = mCurrentNote;
    mCurrentNote = 0;  // nothing saved
    if (old != 0)
        ORVAccountNotesOf(*mCompte).DeleteNote(old);
    LoadNote();
}

void ORVCompteNotes::DoCmdRenameNote()
{
    if (mCurrentNote == 0)
        return;
    unsigned char name[256] = {0};
    CPStrCopy(mName, name);
    if (!AskNoteName(kRenameNoteQuestion, name))
        return;
    // mName must change along with the set, because SaveNote stores the note under mName and would
    // otherwise bring the old name back.
    CPStrCopy(name, mName);
    GetNotesSet().SetResourceName(mCurrentNote, name);
    if (CPMenuButton* popUp = GetNotesPopUpMenu())
        popUp->SetTitle(mName);
}

// Printing ------------------------------------------------------------------------------------

void ORVCompteNotes::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // Pages are counted on the body rectangle, leaving out the bands that PrintContents prints
    // around the text. Without a view the outputs stay untouched.
    if (mTextView)
        mTextView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

void ORVCompteNotes::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    if (env)
        env->ClearGraphicMode();
    unsigned char name[256] = {0};
    ORVCompteStoreOf(*mCompte).GetName(name);
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTextView)
        mTextView->PrintContents(doc, page, env, body);
}

// Commands ----------------------------------------------------------------------------------------

bool ORVCompteNotes::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kNotesCutCommand:
        case kNotesCopyCommand:
        case kNotesClearCommand: *enabled = mTextView && mTextView->TextIsSelected(); return true;
        case kNotesPasteCommand:
        case kNotesSelectAllCommand: *enabled = mTextView != nullptr; return true;
        case kNotesWindowCommand:
            *enabled = true;
            *checked = IsInFront();
            return true;
        case kNotesMenuCommand:
        case kNotesInsertDateCommand:
        case kNotesInsertTimeCommand:
        case kNotesNewCommand:
        case kNotesDeleteCommand:
        case kNotesRenameCommand: *enabled = true; return true;
        default: break;
    }
    // DoCommand has no case for these ids and hands them to the base class.
    if (command >= 3500 && command <= 3504) {
        *enabled = true;
        return true;
    }
    return ORVCompteModule::GetCommandState(command, enabled, checked);
}

bool ORVCompteNotes::DoCommand(unsigned long command)
{
    switch (command) {
        case kNotesCutCommand: DoCmdCut(); return true;
        case kNotesCopyCommand: DoCmdCopy(); return true;
        case kNotesPasteCommand: DoCmdPaste(); return true;
        case kNotesClearCommand: DoCmdClear(); return true;
        case kNotesSelectAllCommand: DoCmdSelectAll(); return true;
        case kNotesMenuCommand: DoMenuSelect(); return true;
        case kNotesInsertDateCommand: DoCmdInsertDate(); return true;
        case kNotesInsertTimeCommand: DoCmdInsertTime(); return true;
        case kNotesNewCommand: DoCmdNewNote(); return true;
        case kNotesDeleteCommand: DoCmdDeleteNote(); return true;
        case kNotesRenameCommand: DoCmdRenameNote(); return true;
        default: break;
    }
    return ORVCompteModule::DoCommand(command);
}

void ORVCompteNotes::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // The pop-up is refilled whatever the message's code. The base class still receives every
    // message, this one included.
    if (sender == static_cast<CPBroadcaster*>(&GetNotesSet()) && message == kCPResourceMessage)
        NotesChanged();
    ORVCompteModule::ListenTo(sender, message, code, data);
}

// Views ----------------------------------------------------------------------------------------------

ORVNotesView::ORVNotesView(ORVCompte&, ORVCompteNotes& module, CPPaneContainer* window, CPPane* parent,
                           unsigned int paneId, long left, long top, long width, long height, long resizing)
    : CPTextView(module, window, parent, paneId, left, top, width, height, resizing), mModule(&module)
{
    module.SetTextView(this);
}

ORVNotesView::~ORVNotesView()
{
    // Another view may have registered since, and its pointer must stay. The module has to outlive
    // the view, as both calls go through mModule.
    if (mModule->GetTextView() == this)
        mModule->SetTextView(nullptr);
}

ORVNotesHeaderView::ORVNotesHeaderView(ORVCompte& compte, ORVCompteNotes& module, CPPaneContainer* window,
                                       CPPane* parent, unsigned int paneId, long left, long top, long width,
                                       long height, long resizing)
    : CPWindowHeaderView(window, parent, paneId, left, top, width, height, resizing),
      mCompte(&compte),
      mModule(&module)
{
}
