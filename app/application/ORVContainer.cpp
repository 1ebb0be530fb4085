#include "app/application/ORVContainer.h"

#include "app/application/ORVAssistants.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVRecordDialogs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/FileSystem.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <vector>

ORVContainer* gContainer = nullptr;
ORVGlobalPreferences* gGlobalPrefs = nullptr;

namespace {

constexpr unsigned int kCompteFileType = 'CPT3';

// A document that could not be written as it closed: "^1" its name, "^2"
// why.
constexpr std::string_view kCompteNotSaved = "Le compte « ^1 » n'a pas pu être enregistré : ^2";
constexpr std::string_view kGroupNotSaved = "Le groupe « ^1 » n'a pas pu être enregistré : ^2";
// What the user may do about it as the program ends, and the two answers.
// Freeing space is advice for a full disk only: it cannot mend a folder the
// user may not write or a resource map that has no room.
constexpr std::string_view kQuittingChoiceOnAFullDisk =
    " Vous pouvez réessayer (après avoir libéré de la place, par exemple) ou quitter sans enregistrer.";
constexpr std::string_view kQuittingChoice = " Vous pouvez réessayer ou quitter sans enregistrer.";
constexpr std::string_view kRetryButton = "Réessayer";
constexpr std::string_view kQuitWithoutSavingButton = "Quitter sans enregistrer";

// The name a document goes by: its own, else its file's.
unsigned char* DocumentName(const unsigned char* own, const CPFileSpec& file, unsigned char* name)
{
    if (own && own[0] != 0)
        return CPStrCopy(own, name);
    if (!CPGetFileName(file, name, true))
        name[0] = 0;
    return name;
}

// Inside a catch block: the failure thrown again as a CPException of its
// code whose message names the document and tells why. A cancellation
// (code 0) and a failure that carries no code go on as they are.
[[noreturn]] void ThrowNotSaved(std::string_view message, const unsigned char* name)
{
    short code = 0;
    unsigned char cause[256] = {0};
    try {
        throw;
    } catch (const CPException& failure) {
        code = failure.GetError();
        CPErrorCause(code, failure.GetErrorStr(), cause);
    } catch (short failure) {
        code = failure;
        unsigned char generic[256];
        CPErrorCause(code, CPStrGet(kCPFrameworkErrorList, kCPGenericErrorMessage, generic), cause);
    } catch (...) {
    }
    if (code == 0)
        throw;
    unsigned char text[256];
    CPUtf8ToPString(message, text);
    CPStrInsertVar(text, 1, name);
    CPStrInsertVar(text, 2, cause);
    throw CPException(code, text);
}

unsigned char* CompteName(const ORVCompteDocumentInterface& compte, unsigned char* name)
{
    unsigned char own[256] = {0};
    compte.GetName(own);
    CPFileSpec file;
    compte.GetFileSpec(&file);
    return DocumentName(own, file, name);
}

// Inside a catch block: the question of the program's end about the
// failure, true when the user answers to try again.
bool AskRetryClosing()
{
    unsigned char question[256] = {0};
    int error = 0;
    try {
        throw;
    } catch (const CPException& failure) {
        error = failure.GetError();
        CPErrorText(failure.GetError(), failure.GetErrorStr(), question);
    } catch (short code) {
        error = code;
        CPErrorText(code, CPStrGet(kCPFrameworkErrorList, kCPGenericErrorMessage, question), question);
    } catch (...) {
        CPStrGet(kCPFrameworkErrorList, kCPGenericErrorMessage, question);
    }
    unsigned char part[256];
    CPStrConcat(question,
                CPUtf8ToPString(error == kFileDiskFullError ? kQuittingChoiceOnAFullDisk : kQuittingChoice, part));
    unsigned char retry[256];
    unsigned char quit[256];
    return CPChoiceDialog(question, CPUtf8ToPString(kRetryButton, retry),
                          CPUtf8ToPString(kQuitWithoutSavingButton, quit));
}

}  // namespace

ORVContainer::ORVContainer() = default;

ORVContainer::~ORVContainer()
{
    // The program's end closed the documents and asked about any that could
    // not be written (CloseDocumentsForQuitting): a destructor writes
    // nothing, so a document still open here goes as its file is, and that
    // a closing path missed it is logged in a debug build.
#ifndef NDEBUG
    if (mComptes.GetNumItems() != 0 || !mUnclosedComptes.empty() || gUserPrefs) {
        unsigned char text[256];
        CPLog(CPUtf8ToPString("The container is deleted with documents that were not closed", text));
    }
#endif
    LetDocumentsGo(true);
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

void ORVContainer::CloseDocumentsForQuitting() noexcept
{
    mQuitting = true;
    for (;;) {
        try {
            CloseAllComptes();
            if (gUserPrefs)
                CloseUserPreferences(&gUserPrefs);
            // The windows' layouts, first to last as the windows go, so
            // that the last one decides the next window's.
            for (unsigned int i = 1; i <= mMainWindows.GetNumItems(); ++i)
                if (ORVMainWindowInterface* window = mMainWindows.GetObject(i))
                    window->StoreLayout();
            // Kept on the way (a display's ending as its group closed): the
            // documents are closed, what they lost is a setting.
            if (std::exception_ptr kept = CPTakeKeptFailure())
                std::rethrow_exception(kept);
            return;
        } catch (...) {
            bool retry = false;
            try {
                retry = AskRetryClosing();
            } catch (...) {
            }
            // Told: what destructors kept meanwhile is part of it.
            CPTakeKeptFailure();
            if (!retry)
                break;
        }
    }
    LetDocumentsGo(true);
}

void ORVContainer::LetDocumentsGo(bool openComptesToo) noexcept
{
    // Nothing more is asked of the documents: each goes as its file is.
    mLettingGo = true;
    std::vector<ORVCompteDocumentInterface*> left = mUnclosedComptes;
    for (unsigned int i = 1; openComptesToo && i <= mComptes.GetNumItems(); ++i)
        if (ORVCompteDocumentInterface* compte = mComptes.GetObject(i))
            left.push_back(compte);
    if (!left.empty()) {
        std::exception_ptr failure;
        DeleteComptes(left, &failure);
    }
    if (ORVUserInterface* group = gUserPrefs) {
        CPKeepingFailures([&] { BroadcastMessage(kORVContainerMessage, kORVUserPrefsBeingClosed, group); });
        ORVUserGroupDeleter()(group);
        gUserPrefs = nullptr;
        CPKeepingFailures([&] { BroadcastMessage(kORVContainerMessage, kORVUserPrefsClosed, nullptr); });
    }
    // The user chose to let these go, or was asked about them already.
    CPTakeKeptFailure();
    mLettingGo = false;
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
    if (auto* document = dynamic_cast<ORVUserDocumentInterface*>(*group)) {
        try {
            if (!document->CloseFile())
                return;
        } catch (...) {
            CPFileSpec file;
            document->GetFileSpec(&file);
            unsigned char own[256] = {0};
            unsigned char name[256];
            ThrowNotSaved(kGroupNotSaved, DocumentName(document->GetName(own), file, name));
        }
    }
    // Closed, the group goes between the two broadcasts whatever a
    // listener does; the first failure then reaches the caller.
    std::exception_ptr failure;
    try {
        BroadcastMessage(kORVContainerMessage, kORVUserPrefsBeingClosed, *group);
    } catch (...) {
        failure = std::current_exception();
    }
    ORVUserGroupDeleter()(*group);
    *group = nullptr;
    try {
        BroadcastMessage(kORVContainerMessage, kORVUserPrefsClosed, nullptr);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);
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

void ORVContainer::CompteDeleted(ORVCompteDocumentInterface& compte) noexcept
{
    mUnclosedComptes.erase(std::remove(mUnclosedComptes.begin(), mUnclosedComptes.end(), &compte),
                           mUnclosedComptes.end());
    mComptes.RemoveObject(&compte);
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
    // walk a copy; the accounts whose closing failed before come first.
    std::vector<ORVCompteDocumentInterface*> closing = mUnclosedComptes;
    for (unsigned int i = 1; i <= mComptes.GetNumItems(); ++i)
        if (ORVCompteDocumentInterface* compte = mComptes.GetObject(i);
            compte && (!hiddenOnly || !compte->GetCompteList()))
            closing.push_back(compte);
    std::vector<ORVCompteDocumentInterface*> doomed;
    std::exception_ptr failure;
    unsigned char name[256];
    for (ORVCompteDocumentInterface* compte : closing) {
        try {
            // An account that cannot write its closing now stays open.
            if (compte->CloseFile())
                doomed.push_back(compte);
        } catch (...) {
            // Its closing begun, the account left the open ones: it waits
            // here for the next closing. The others stay open.
            if (!mComptes.FindObject(compte, nullptr) &&
                std::find(mUnclosedComptes.begin(), mUnclosedComptes.end(), compte) == mUnclosedComptes.end())
                mUnclosedComptes.push_back(compte);
            try {
                ThrowNotSaved(kCompteNotSaved, CompteName(*compte, name));
            } catch (...) {
                failure = std::current_exception();
            }
            break;
        }
    }
    // The accounts closed go, between the batch's broadcasts, whatever
    // stopped the others.
    DeleteComptes(doomed, &failure);
    if (failure)
        std::rethrow_exception(failure);
}

void ORVContainer::FinishClosingCompte(const CPFileSpec& spec)
{
    const auto found =
        std::find_if(mUnclosedComptes.begin(), mUnclosedComptes.end(),
                     [&spec](const ORVCompteDocumentInterface* compte) { return compte->IsTheSameCompte(spec); });
    if (found == mUnclosedComptes.end())
        return;
    ORVCompteDocumentInterface* compte = *found;
    try {
        if (!compte->CloseFile())
            throw CPException(0);
    } catch (...) {
        unsigned char name[256];
        ThrowNotSaved(kCompteNotSaved, CompteName(*compte, name));
    }
    std::exception_ptr failure;
    DeleteComptes({compte}, &failure);
    if (failure)
        std::rethrow_exception(failure);
}

void ORVContainer::DeleteComptes(const std::vector<ORVCompteDocumentInterface*>& doomed, std::exception_ptr* failure)
{
    const auto broadcast = [&](unsigned int code) {
        try {
            BroadcastMessage(kORVContainerMessage, code, nullptr);
        } catch (...) {
            if (!*failure)
                *failure = std::current_exception();
        }
    };
    broadcast(kORVComptesBeingClosed);
    for (ORVCompteDocumentInterface* compte : doomed) {
        mUnclosedComptes.erase(std::remove(mUnclosedComptes.begin(), mUnclosedComptes.end(), compte),
                               mUnclosedComptes.end());
        compte->Destroy();
    }
    broadcast(kORVComptesClosed);
}

bool ORVContainer::IsClosingCompte(const CPFileSpec& spec) const
{
    return std::any_of(mUnclosedComptes.begin(), mUnclosedComptes.end(),
                       [&spec](const ORVCompteDocumentInterface* compte) { return compte->IsTheSameCompte(spec); });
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

void ORVContainer::KillNotesWhere(const ORVSmallNoteHandler& handler, const std::uint32_t* kind)
{
    SmallNoteItem item;
    unsigned int i = 1;
    while (i <= mSmallNotes.GetNumItems()) {
        mSmallNotes.GetArrayItem(i, &item);
        if (item.handler != &handler || (kind && item.kind != *kind)) {
            ++i;
            continue;
        }
        // The entry goes first: the window's going hands nothing back.
        mSmallNotes.DeleteItem(i);
        ORVKillSmallNote(item.noteRef);
    }
}

void ORVContainer::KillSmallNotes(ORVSmallNoteHandler& handler)
{
    KillNotesWhere(handler, nullptr);
}

void ORVContainer::KillSmallNotes(ORVSmallNoteHandler& handler, std::uint32_t kind)
{
    KillNotesWhere(handler, &kind);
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
