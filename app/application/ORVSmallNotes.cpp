/*
 * Forwards sticky note requests to whichever windows object is installed, and answers false when
 * there is none. The object is not owned here, so it must stay alive while installed. Creating a
 * note takes a reference pointer, and a reference number later selects, closes or kills a note.
 */
#include "app/application/ORVSmallNotes.h"

#include "framework/core/CPText.h"

namespace {

ORVSmallNoteWindows* gNoteWindows = nullptr;

}  // namespace

// Returns the object it replaces so it can be put back; null removes it.
ORVSmallNoteWindows* ORVSetSmallNoteWindows(ORVSmallNoteWindows* windows)
{
    ORVSmallNoteWindows* previous = gNoteWindows;
    gNoteWindows = windows;
    return previous;
}

bool ORVSmallNotesAvailable()
{
    return gNoteWindows != nullptr;
}

bool ORVNewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, CPText& text,
                     ORVSmallNoteInfos& infos, unsigned long* reference)
{
    return gNoteWindows && gNoteWindows->NewSmallNote(supervisor, title, text, infos, reference);
}

// The second pointer and size are unnamed and ignored, so only the text bytes reach the note.
bool ORVNewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, const void* textBytes,
                     unsigned textSize, const void*, unsigned, ORVSmallNoteInfos& infos, unsigned long* reference)
{
    CPText text;
    // With null bytes or a zero size the text stays empty, and the note is still requested.
    if (textBytes && textSize > 0)
        text.mText = CPNewHandle(textBytes, static_cast<long>(textSize));
    return ORVNewSmallNote(supervisor, title, text, infos, reference);
}

bool ORVSelectSmallNote(unsigned long reference)
{
    return gNoteWindows && gNoteWindows->SelectSmallNote(reference);
}

bool ORVCloseSmallNote(unsigned long reference)
{
    return gNoteWindows && gNoteWindows->CloseSmallNote(reference);
}

bool ORVKillSmallNote(unsigned long reference)
{
    return gNoteWindows && gNoteWindows->KillSmallNote(reference);
}
