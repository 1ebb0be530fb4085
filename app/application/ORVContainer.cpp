#include "app/application/ORVContainer.h"

#include "app/application/ORVAssistants.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"

#include <exception>
#include <vector>

ORVContainer* gContainer = nullptr;
ORVGlobalPreferences* gGlobalPrefs = nullptr;

namespace {

constexpr unsigned int kCompteFileType = 'CPT3';

}  // namespace

ORVContainer::ORVContainer() = default;

ORVContainer::~ORVContainer()
{
    CloseAllComptes();
    if (gUserPrefs)
        CloseUserPreferences(&gUserPrefs);
    if (gGlobalPrefs == mGlobalPrefs.get())
        gGlobalPrefs = nullptr;
    mGlobalPrefs.reset();
    if (gContainer == this)
        gContainer = nullptr;
}

// Life cycle -------------------------------------------------------------------

void ORVContainer::IContainer()
{
    gContainer = this;
    mGlobalPrefs = MakeGlobalPreferences();
    gGlobalPrefs = mGlobalPrefs.get();
    mGlobalPrefs->IGlobalPreferences();
    // Downloaded scripts run only from the sources the user trusts.
    CPSetTrustedScriptSources(mGlobalPrefs->GetTrustedScriptSources());
    DoWelcome();
    mInited = true;
    if (mGlobalPrefs->GetWelcomeSound()) {
        // Played without waiting; a missing or unplayable sound is no reason
        // to stop the start-up.
        CPFileSpec sound;
        if (GetResourceFile(CPString("introduction.mp3"), &sound))
            CPPlayAudio(sound);
    }
    CheckApplicationVersion(false);
}

void ORVContainer::Startup() {}

void ORVContainer::Quitting()
{
    mQuitting = true;
    if (gUserPrefs)
        CloseUserPreferences(&gUserPrefs);
}

// Account documents ------------------------------------------------------------

bool ORVContainer::OpenDocument(CPFileSpec&)
{
    return false;
}

void ORVContainer::CloseUserPreferences(ORVUserInterface** group)
{
    if (!group)
        return;
    if (auto* document = dynamic_cast<ORVUserDocumentInterface*>(*group); document && !document->CloseFile())
        return;
    BroadcastMessage(kORVContainerMessage, kORVUserPrefsBeingClosed, *group);
    ORVUserGroupDeleter()(*group);
    *group = nullptr;
    BroadcastMessage(kORVContainerMessage, kORVUserPrefsClosed, nullptr);
}

bool ORVContainer::AskCompteFile(CPFileSpec* spec)
{
    CPString prompt(407, 3);
    CPString noName;
    bool replacing = false;
    return CPStandardSaveFile(prompt, noName, nullptr, kCompteFileType, spec, &replacing, nullptr);
}

bool ORVContainer::CreateCompte(ORVCompteDocumentInterface** created, bool show)
{
    CPFileSpec spec;
    return AskCompteFile(&spec) && CreateCompte(spec, created, show);
}

std::vector<ORVCompteDocumentInterface*> ORVContainer::OpenComptes(std::vector<CPFileSpec>& specs, bool show)
{
    std::vector<ORVCompteDocumentInterface*> opened(specs.size(), nullptr);
    for (std::size_t n = 0; n < specs.size(); ++n) {
        ORVCompteDocumentInterface* compte = nullptr;
        if (OpenCompte(specs[n], &compte, show, false))
            opened[n] = compte;
    }
    return opened;
}

void ORVContainer::BringCompteToFront(ORVCompteDocumentInterface& compte)
{
    BroadcastMessage(kORVContainerMessage, kORVCompteBringToFront, &compte);
}

bool ORVContainer::CreateCompteFile(ORVCompteDocumentInterface** created, bool)
{
    CPFileSpec spec;
    return AskCompteFile(&spec) && CreateCompteFile(spec, created, false);
}

bool ORVContainer::CopyCompteFile(CPFileSpec& source, CPFileSpec& folder, unsigned char* newName)
{
    try {
        return CPCopyFile(source, folder, newName);
    } catch (...) {
        return false;
    }
}

bool ORVContainer::RenameCompteFile(CPFileSpec& spec, unsigned char* newName)
{
    if (!CPIsFile(spec))
        return false;
    CPFileStream(spec).Rename(newName);
    return true;
}

bool ORVContainer::SwapCompteFiles(CPFileSpec& a, CPFileSpec& b)
{
    return CPSwapFiles(a, b);
}

bool ORVContainer::DeleteCompteFile(CPFileSpec& spec)
{
    return CPIsFile(spec) && CPDeleteFile(spec);
}

void ORVContainer::CompteOpened(ORVCompteDocumentInterface& compte)
{
    if (mComptes.AddUniqueObject(&compte))
        BroadcastMessage(kORVContainerMessage, kORVCompteOpened, &compte);
}

void ORVContainer::CompteBeingClosed(ORVCompteDocumentInterface& compte)
{
    CloseSmallNotes(compte.GetNoteHandler());
    if (mComptes.RemoveObject(&compte))
        BroadcastMessage(kORVContainerMessage, kORVCompteClosed, &compte);
}

short ORVContainer::GetNbOfComptes() const
{
    return static_cast<short>(mComptes.GetNumItems());
}

ORVCompteDocumentInterface* ORVContainer::GetNthCompte(short n) const
{
    if (n < 1)
        throw CPException(7);
    return mComptes.GetObject(static_cast<unsigned int>(n));
}

bool ORVContainer::GetCompte(CPFileSpec spec, ORVCompteDocumentInterface** found) const
{
    for (unsigned int i = 1; i <= mComptes.GetNumItems(); ++i) {
        ORVCompteDocumentInterface* compte = mComptes.GetObject(i);
        if (compte && compte->IsTheSameCompte(spec)) {
            *found = compte;
            return true;
        }
    }
    return false;
}

void ORVContainer::CloseComptes(bool hiddenOnly)
{
    // An account's closing, as its deletion, takes it out of the list, so
    // walk a copy.
    std::vector<ORVCompteDocumentInterface*> open;
    for (unsigned int i = 1; i <= mComptes.GetNumItems(); ++i)
        if (ORVCompteDocumentInterface* compte = mComptes.GetObject(i))
            open.push_back(compte);
    std::vector<ORVCompteDocumentInterface*> doomed;
    for (ORVCompteDocumentInterface* compte : open) {
        // An account that cannot write its closing now stays open.
        if ((!hiddenOnly || !compte->GetCompteList()) && compte->CloseFile())
            doomed.push_back(compte);
    }
    BroadcastMessage(kORVContainerMessage, kORVComptesBeingClosed, nullptr);
    for (ORVCompteDocumentInterface* compte : doomed)
        compte->Destroy();
    BroadcastMessage(kORVContainerMessage, kORVComptesClosed, nullptr);
}

void ORVContainer::CloseAllComptes()
{
    CloseComptes(false);
}

void ORVContainer::CloseAllHiddenComptes()
{
    CloseComptes(true);
}

bool ORVContainer::ChooseCompte(ORVCompteDocumentInterface* preselected, ORVCompteDocumentInterface** chosen)
{
    if (preselected)
        *chosen = preselected;
    return ORVChooseCompteDialog(mComptes, chosen, preselected != nullptr);
}

void ORVContainer::DoNewCompte()
{
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument())
        ORVDisplayNewCompteAssistantForm(*group);
}

// Sticky notes -----------------------------------------------------------------

unsigned int ORVContainer::FindNoteOfObject(const ORVSmallNoteHandler* handler, std::uint32_t kind,
                                            std::uint32_t firstID, std::uint32_t secondID) const
{
    SmallNoteItem item;
    for (unsigned int i = 1; i <= mSmallNotes.GetNumItems(); ++i) {
        mSmallNotes.GetArrayItem(i, &item);
        if (item.handler == handler && item.kind == kind && item.firstID == firstID && item.secondID == secondID)
            return i;
    }
    return 0;
}

unsigned int ORVContainer::FindNoteOfWindow(unsigned long reference) const
{
    SmallNoteItem item;
    for (unsigned int i = 1; i <= mSmallNotes.GetNumItems(); ++i) {
        mSmallNotes.GetArrayItem(i, &item);
        if (item.noteRef == reference)
            return i;
    }
    return 0;
}

bool ORVContainer::NewSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                                std::uint32_t secondID, short noteID, const unsigned char* title, CPText& text,
                                ORVSmallNoteInfos& infos, unsigned long* reference)
{
    SmallNoteItem item;
    if (const unsigned int index = FindNoteOfObject(&handler, kind, firstID, secondID)) {
        mSmallNotes.GetArrayItem(index, &item);
        ORVSelectSmallNote(item.noteRef);
    } else {
        item = {&handler, kind, firstID, secondID, noteID, 0};
        if (!ORVNewSmallNote(GetWindowOwnerSupervisor(), title, text, infos, &item.noteRef))
            return false;
        mSmallNotes.AddItem(item);
    }
    if (reference)
        *reference = item.noteRef;
    return true;
}

bool ORVContainer::FindSmallNote(const SmallNoteItem& entry, unsigned long* reference) const
{
    const unsigned int index = FindNoteOfObject(entry.handler, entry.kind, entry.firstID, entry.secondID);
    if (!index)
        return false;
    SmallNoteItem item;
    mSmallNotes.GetArrayItem(index, &item);
    *reference = item.noteRef;
    return true;
}

bool ORVContainer::SmallNoteClosed(unsigned long reference, CPText& text, ORVSmallNoteInfos& infos)
{
    return HandNoteToDocument(reference, text, infos, true);
}

bool ORVContainer::SmallNoteSaved(unsigned long reference, CPText& text, ORVSmallNoteInfos& infos)
{
    return HandNoteToDocument(reference, text, infos, false);
}

bool ORVContainer::HandNoteToDocument(unsigned long reference, CPText& text, ORVSmallNoteInfos& infos, bool forget)
{
    const unsigned int index = FindNoteOfWindow(reference);
    if (!index)
        return false;
    SmallNoteItem item;
    mSmallNotes.GetArrayItem(index, &item);
    if (forget)
        mSmallNotes.DeleteItem(index);
    return item.handler->SetNote(item.kind, item.firstID, item.secondID, text, infos);
}

void ORVContainer::SmallNoteDeleted(unsigned long reference)
{
    const unsigned int index = FindNoteOfWindow(reference);
    if (!index)
        return;
    SmallNoteItem item;
    mSmallNotes.GetArrayItem(index, &item);
    mSmallNotes.DeleteItem(index);
    item.handler->ClearNote(item.kind, item.firstID, item.secondID);
}

void ORVContainer::CloseNotesWhere(const ORVSmallNoteHandler& handler, const std::uint32_t* kind)
{
    SmallNoteItem item;
    unsigned int i = 1;
    while (i <= mSmallNotes.GetNumItems()) {
        mSmallNotes.GetArrayItem(i, &item);
        if (item.handler != &handler || (kind && item.kind != *kind)) {
            ++i;
            continue;
        }
        // The window hands its content back through SmallNoteClosed, which
        // removes the entry; one that does not is removed here.
        ORVCloseSmallNote(item.noteRef);
        if (const unsigned int left = FindNoteOfObject(item.handler, item.kind, item.firstID, item.secondID))
            mSmallNotes.DeleteItem(left);
    }
}

void ORVContainer::CloseSmallNotes(ORVSmallNoteHandler& handler)
{
    CloseNotesWhere(handler, nullptr);
}

void ORVContainer::CloseSmallNotes(ORVSmallNoteHandler& handler, std::uint32_t kind)
{
    CloseNotesWhere(handler, &kind);
}

// The window is closed while its entry is still registered, so that its text
// reaches the document as with CloseSmallNotes.
void ORVContainer::CloseSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                                  std::uint32_t secondID)
{
    unsigned int index = FindNoteOfObject(&handler, kind, firstID, secondID);
    if (!index)
        return;
    SmallNoteItem item;
    mSmallNotes.GetArrayItem(index, &item);
    ORVCloseSmallNote(item.noteRef);
    if ((index = FindNoteOfObject(&handler, kind, firstID, secondID)))
        mSmallNotes.DeleteItem(index);
}

void ORVContainer::KillSmallNote(ORVSmallNoteHandler& handler, std::uint32_t kind, std::uint32_t firstID,
                                 std::uint32_t secondID)
{
    const unsigned int index = FindNoteOfObject(&handler, kind, firstID, secondID);
    if (!index)
        return;
    SmallNoteItem item;
    mSmallNotes.GetArrayItem(index, &item);
    mSmallNotes.DeleteItem(index);
    ORVKillSmallNote(item.noteRef);
}

// Failure report ---------------------------------------------------------------

void ORVReportContainerException(short list, short index, bool alertOthers)
{
    try {
        throw;
    } catch (const CPException& exception) {
        const short code = exception.GetError();
        if (code == 1)
            CPAlertDialog(exception.GetErrorStr());
        else if (code != 0)
            CPErrorDialog(code, exception.GetErrorStr());
    } catch (short code) {
        if (code == 1)
            CPAlertDialog(list, index);
        else if (code != 0)
            CPErrorDialog(code, list, index);
    } catch (...) {
        if (alertOthers)
            CPAlertDialog(list, index);
    }
}
