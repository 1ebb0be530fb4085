#include "app/application/ORVSmallNotes.h"

namespace {

ORVSmallNoteWindows* gNoteWindows = nullptr;

}  // namespace

ORVSmallNoteWindows* ORVSetSmallNoteWindows(ORVSmallNoteWindows* windows)
{
    ORVSmallNoteWindows* previous = gNoteWindows;
    gNoteWindows = windows;
    return previous;
}

bool ORVNewSmallNote(CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title, CPText& text,
                     ORVSmallNoteInfos& infos, unsigned long* reference)
{
    return gNoteWindows && gNoteWindows->NewSmallNote(supervisor, title, text, infos, reference);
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
