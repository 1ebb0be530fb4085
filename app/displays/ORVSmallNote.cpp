/*
 * Runs floating text notes and the registry that finds them by reference. NewSmallNote creates,
 * registers and fills a note; from then on its text and position leave through HandContent,
 * whether it is saved, closed by the user or closed by reference. Deleting a note takes it out of
 * the registry, so the set holds no pointer to a dead one.
 */
#include "app/displays/ORVSmallNote.h"

#include "app/application/ORVContainer.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPText.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/ui/CPTextView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr unsigned long kSaveNoteCommand = 5;
constexpr CPWindowKind kFloatingPanelKind = 4;
constexpr long kNoteWindowAttributes = 6;
constexpr long kFollowsWidthAndHeight = 48;
constexpr short kNewNoteWidth = 400;
constexpr short kNewNoteHeight = 250;
constexpr RGBColor kNoteColor{64512, 62333, 1327};

}  // namespace

ORVSmallNote::ORVSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, ORVDisplaySmallNoteWindows* windows)
    : CPWindowOwner(supervisor), mWindows(windows)
{
    KillWindowOnDelete(true);
    auto* window = new CPWindow(*this, kFloatingPanelKind, nullptr, kNoteWindowAttributes, nullptr);
    SetWindow(window);
    // The cast gives both branches one common type. With no container the note handles the pane's
    // commands itself.
    CPCommandHandler& handler = gContainer ? static_cast<CPCommandHandler&>(*gContainer) : *this;
    mTextView = std::make_unique<CPTextView>(handler, window, nullptr, 1, 0, 0, -1, -1, kFollowsWidthAndHeight);
    mTextView->SetBackgroundColor(kNoteColor);
}

ORVSmallNote::~ORVSmallNote()
{
    // Unregisters on every path that deletes a note, so callers need not touch the set.
    if (mWindows)
        mWindows->NoteGone(*this);
    mTextView.reset();
}

void ORVSmallNote::LoadContent(const unsigned char* title, const void* textBytes, unsigned textSize,
                               ORVSmallNoteInfos& infos)
{
    CPWindow* window = GetWindow();
    // CheckPosition works on this copy, leaving the caller's `infos` unchanged.
    Rect place = infos.position;
    // Top and left both zero mean no stored place: a top of 40 with a left of 0 is still restored.
    if (place.top != 0 || place.left != 0) {
        window->CheckPosition(&place);
        window->SetPosition(place);
    } else {
        // Rect is ordered top, left, bottom, right, hence height before width.
        window->SetPosition(Rect{0, 0, kNewNoteHeight, kNewNoteWidth});
        window->Center();
    }
    window->SetName(title);
    window->Show();
    mTextView->SetText(textBytes, textSize);
}

void ORVSmallNote::SaveContent()
{
    HandContent(false);
}

void ORVSmallNote::SaveContentAndKeepOpen()
{
    HandContent(true);
}

void ORVSmallNote::HandContent(bool keepOpen)
{
    CPText text;
    ORVSmallNoteInfos infos;
    mTextView->GetText(text);
    GetWindow()->GetPosition(&infos.position);
    // Without a container nobody can receive the content, and it is dropped here.
    if (!gContainer)
        return;
    if (keepOpen)
        gContainer->SmallNoteSaved(GetReference(), text, infos);
    else
        gContainer->SmallNoteClosed(GetReference(), text, infos);
}

bool ORVSmallNote::CloseAsked()
{
    SaveContent();
    // The object is gone after this line, so nothing below may use a member.
    delete this;
    return false;
}

bool ORVSmallNote::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command == kSaveNoteCommand) {
        *enabled = true;
        return true;
    }
    return CPWindowOwner::GetCommandState(command, enabled, checked);
}

bool ORVSmallNote::DoCommand(unsigned long command)
{
    if (command == kSaveNoteCommand) {
        SaveContentAndKeepOpen();
        return true;
    }
    return CPWindowOwner::DoCommand(command);
}

// ---------------------------------------------------------------------------

ORVDisplaySmallNoteWindows::~ORVDisplaySmallNoteWindows()
{
    // Each delete erases the note from the set through NoteGone, so the loop takes the first
    // element afresh instead of holding an iterator.
    while (!mNotes.empty())
        delete *mNotes.begin();
}

bool ORVDisplaySmallNoteWindows::NewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title,
                                              CPText& text, ORVSmallNoteInfos& infos, unsigned long* reference)
{
    auto* note = new ORVSmallNote(supervisor, this);
    mNotes.insert(note);
    try {
        // A null text handle loads as zero bytes.
        note->LoadContent(title, text.mText ? *text.mText : nullptr,
                          text.mText ? static_cast<unsigned>(CPGetHandleSize(text.mText)) : 0, infos);
    } catch (...) {
        // The destructor also unregisters the note, and `reference` stays unwritten on failure.
        delete note;
        throw;
    }
    *reference = note->GetReference();
    return true;
}

ORVSmallNote* ORVDisplaySmallNoteWindows::FindNote(unsigned long reference) const
{
    // Compares addresses without dereferencing `reference`, so an unknown value is harmless to
    // look up.
    for (ORVSmallNote* note : mNotes) {
        if (note->GetReference() == reference)
            return note;
    }
    return nullptr;
}

bool ORVDisplaySmallNoteWindows::SelectSmallNote(unsigned long reference)
{
    ORVSmallNote* note = FindNote(reference);
    if (!note)
        return false;
    note->MoveToFront();
    return true;
}

bool ORVDisplaySmallNoteWindows::CloseSmallNote(unsigned long reference)
{
    ORVSmallNote* note = FindNote(reference);
    if (!note)
        return false;
    // The content must be handed over before the delete, since the destructor does not save.
    note->SaveContent();
    delete note;
    return true;
}

bool ORVDisplaySmallNoteWindows::KillSmallNote(unsigned long reference)
{
    // Killing a note therefore still hands its content to the container.
    return CloseSmallNote(reference);
}
