#include "app/files/ORV6Container.h"

#include "app/application/ORVGlobalPreferences.h"
#include "app/files/ORV3Compte.h"
#include "app/files/ORV3CompteOpening.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/files/ORVFileErrors.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupMembers.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPFileStream.h"
#include "system/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <filesystem>
#include <set>
#include <system_error>
#include <string>

namespace {

constexpr unsigned int kCompteType = 'CPT3';
constexpr unsigned int kOlderCompteTypes[] = {'CPT5', 'CPT6'};
constexpr unsigned int kGroupType = 'SOC3';
constexpr unsigned int kOlderGroupType = 'USR3';

constexpr short kNoGroupForCompte = 6;
constexpr short kGroupHeldElsewhere = 19;
constexpr short kCompteHeldElsewhere = 20;
constexpr short kFileMessages = 407;
constexpr short kOpenComptePrompt = 4;
constexpr short kConvertQuestion = 7;
constexpr short kFrameworkMessages = 258;
constexpr short kAnErrorOccurred = 1;

// Said by a container that makes no account object.
// A new account would take the place of a document open here.
constexpr const char* kTargetIsOpen =
    "Ce fichier est ouvert dans Orvalis et ne peut pas être remplacé par un nouveau "
    "compte. Fermez-le ou choisissez un autre nom.";
// An account file the system does not let the user write.
constexpr const char* kCompteNotWritable = "Vous n'avez pas l'autorisation de modifier ce compte !";
// The new account could not close before it is put in place.
constexpr const char* kScriptWaits =
    "Un script est en cours : le nouveau compte ne peut pas être terminé pour le moment. Réessayez lorsque le "
    "script sera fini.";

[[noreturn]] void Refuse(const char* utf8)
{
    unsigned char text[256];
    throw CPException(1, CPUtf8ToPString(utf8, text));
}

// Whether another application holds the file open for writing.
bool HeldElsewhere(CPFileSpec& spec)
{
    try {
        return CPFileStream(spec).IsOpen();
    } catch (...) {
        // A reference the stream cannot use is for the opening to refuse.
        return false;
    }
}

// A refused permission on the account's file: the 351/20 alert when
// another process holds the file (its document lock refused), else the
// system's refusal to let the user write it.
void ReportCompteRefused(CPFileSpec& spec)
{
    if (HeldElsewhere(spec)) {
        CPAlertDialog(kContainerMessages, kCompteHeldElsewhere);
        return;
    }
    unsigned char text[256];
    CPAlertDialog(CPUtf8ToPString(kCompteNotWritable, text));
}

// A failed opening of a member's file, told already: the group's own
// openings of its members do not tell it again while the file is unchanged.
void NoteToldToGroup(const CPFileSpec& spec)
{
    if (ORVUserPreferences* group = ORVUserPreferencesOf(gUserPrefs))
        ORVGroupMembersOf(*group).NoteFileNotOpened(spec);
}

// The report of a failed opening or creation of the account of `spec`,
// inside a catch block. Code 1 is an error dialog here, a plain alert for
// the creation of a bare file (`plainAlerts`).
void ReportCompteFailure(CPFileSpec& spec, bool plainAlerts)
{
    try {
        throw;
    } catch (const CPException& exception) {
        const short code = exception.GetError();
        if (code == kFilePermissionError)
            ReportCompteRefused(spec);
        else if (code == 1 && plainAlerts)
            CPAlertDialog(exception.GetErrorStr());
        else if (code != 0)
            CPErrorDialog(code, exception.GetErrorStr());
    } catch (short code) {
        if (code == kFilePermissionError)
            ReportCompteRefused(spec);
        else if (code == 1 && plainAlerts)
            CPAlertDialog(kFrameworkMessages, kAnErrorOccurred);
        else if (code != 0)
            CPErrorDialog(code, kFrameworkMessages, kAnErrorOccurred);
    } catch (...) {
        CPAlertDialog(kFrameworkMessages, kAnErrorOccurred);
    }
}

// "Convertir “^1” en groupe de comptes Pro ?" with the file's name.
bool AgreesToConvert(const CPFileSpec& spec)
{
    unsigned char pattern[256];
    CPString(kUserFileMessages, kConvertQuestion).GetString(pattern);
    unsigned char name[256];
    if (!CPGetFileName(spec, name, true))
        name[0] = 0;
    std::string text(reinterpret_cast<const char*>(pattern + 1), pattern[0]);
    if (const std::size_t at = text.find("^1"); at != std::string::npos)
        text.replace(at, 2, std::string(reinterpret_cast<const char*>(name + 1), name[0]));
    if (text.size() > 255)
        text.resize(255);
    unsigned char question[256];
    question[0] = static_cast<unsigned char>(text.size());
    std::memcpy(question + 1, text.data(), text.size());
    return CPYesOrNotDialog(question);
}

// Whether the file is the one of the current group.
bool IsCurrentGroupFile(const CPFileSpec& spec)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group)
        return false;
    CPFileSpec groupFile;
    group->GetFileSpec(&groupFile);
    std::error_code ec;
    return CPEqualFileSpec(spec, groupFile) || std::filesystem::equivalent(spec.GetPath(), groupFile.GetPath(), ec);
}

// `built` takes the place of `target`, with its companions (the resource
// fork), in one rename.
int RenameOver(const std::filesystem::path& built, const std::filesystem::path& target)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(target, ec) ? ReplaceItem(target, built) : MoveItem(built, target);
}

// The files of the account being built, removed on any failure.
class BuildingFiles {
public:
    explicit BuildingFiles(const CPFileSpec& target)
    {
        int descriptor = -1;
        ThrowFileError(CreateTemporaryFileBeside(target.GetPath(), &mTemporary, &descriptor));
        CloseFileChannel(descriptor, false);
        // The account creates its file itself and never over another.
        DeleteItem(mTemporary);
    }
    ~BuildingFiles()
    {
        if (!mDone) {
            DeleteItem(mTemporary);
            DeleteItem(ORV3Compte::HeaderBackupOf(Spec()).GetPath());
        }
    }
    BuildingFiles(const BuildingFiles&) = delete;
    BuildingFiles& operator=(const BuildingFiles&) = delete;

    CPFileSpec Spec() const { return CPFileSpec(mTemporary); }
    // Puts the complete file in the target's place. The copy of its header
    // follows it; an older file's copy never stays beside the new file, whose
    // header it would not match. The copy is a spare: the account is in
    // place whether or not it could follow.
    void PutInPlace(const CPFileSpec& target)
    {
        ThrowFileError(RenameOver(mTemporary, target.GetPath()));
        mDone = true;
        const std::filesystem::path backup = ORV3Compte::HeaderBackupOf(Spec()).GetPath();
        const std::filesystem::path targetBackup = ORV3Compte::HeaderBackupOf(target).GetPath();
        std::error_code ec;
        const bool moved =
            std::filesystem::is_regular_file(backup, ec) && RenameOver(backup, targetBackup) == kFileNoError;
        if (!moved) {
            DeleteItem(backup);
            DeleteItem(targetBackup);
        }
    }

private:
    std::filesystem::path mTemporary;
    bool mDone = false;
};

}  // namespace

// An account whose opening is under way, for as long as it lasts.
class ORV6Container::OpeningHere {
public:
    OpeningHere(std::vector<const ORV3Compte*>& opening, const ORV3Compte* compte) : mOpening(opening), mCompte(compte)
    {
        if (mCompte)
            mOpening.push_back(mCompte);
    }
    ~OpeningHere()
    {
        if (mCompte)
            std::erase(mOpening, mCompte);
    }
    OpeningHere(const OpeningHere&) = delete;
    OpeningHere& operator=(const OpeningHere&) = delete;

private:
    std::vector<const ORV3Compte*>& mOpening;
    const ORV3Compte* mCompte;
};

namespace {

bool IsCompteType(unsigned int type)
{
    if (type == kCompteType)
        return true;
    for (unsigned int older : kOlderCompteTypes) {
        if (type == older)
            return true;
    }
    return false;
}

}  // namespace

std::unique_ptr<ORVGlobalPreferences> ORV6Container::MakeGlobalPreferences()
{
    return std::make_unique<ORV5GlobalPreferences>();
}

ORVUserDocumentPtr ORV6Container::OpenUserPreferences(CPFileSpec* spec, bool* created)
{
    if (HeldElsewhere(*spec)) {
        CPAlertDialog(kContainerMessages, kGroupHeldElsewhere);
        return nullptr;
    }
    const bool exists = CPIsFile(*spec);
    if (exists) {
        const unsigned int type = CPGetFileType(*spec);
        if (type != kGroupType && type != kOlderGroupType)
            return nullptr;
        // An older group is converted when it loads: only with the user's
        // agreement.
        if (type == kOlderGroupType && !AgreesToConvert(*spec))
            return nullptr;
    }
    *created = !exists;
    if (!gGlobalPrefs)
        throw CPException(short(2));
    auto* group = new ORV3UserPreferences(*gGlobalPrefs, *this, GetWindowOwnerSupervisor(), *spec,
                                          ORVUserPreferences::ProgramContext());
    return ORVUserDocumentPtr(&group->AsUserDocument());
}

bool ORV6Container::OpenDocument()
{
    CPString prompt(kFileMessages, kOpenComptePrompt);
    unsigned int types[] = {kCompteType};
    CPFileSpec chosen;
    if (!CPStandardOpenFile(prompt, nullptr, types, 1, false, nullptr, &chosen, nullptr))
        return false;
    if (!IsCompteType(CPGetFileType(chosen)))
        return false;
    return OpenCompte(chosen, true, false);
}

bool ORV6Container::IsGroupFile(CPFileSpec& spec)
{
    try {
        const unsigned int type = CPGetFileType(spec);
        return type == kGroupType || type == kOlderGroupType;
    } catch (...) {
        return false;
    }
}

bool ORV6Container::OpenDocument(CPFileSpec& spec)
{
    unsigned int type = 0;
    try {
        type = CPGetFileType(spec);
    } catch (...) {
        return false;
    }
    try {
        if (type == kCompteType) {
            OpenCompte(spec, true, false);
            return true;
        }
        if (type == kGroupType || type == kOlderGroupType) {
            ChangeUserPreferences(spec, true, false);
            return true;
        }
    } catch (...) {
        // Both report their own failures; nothing more reaches the system.
        return true;
    }
    return false;
}

std::unique_ptr<ORV3Compte> ORV6Container::MakeCompte(CPFileSpec& spec, DeviseCode currencyOfOrigin, bool noTotalsImage)
{
    return std::make_unique<ORV3Compte>(*this, GetWindowOwnerSupervisor(), spec, false, false, false, currencyOfOrigin,
                                        false, noTotalsImage);
}

bool ORV6Container::OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool)
{
    *compte = nullptr;
    std::unique_ptr<ORV3Compte> opening;
    try {
        if (!gUserPrefs)
            LoadLastUserPrefs();
        if (GetCompte(spec, compte)) {
            BringCompteToFront(**compte);
            return false;
        }
        // Asked for again while it opens: its lock is this program's, and
        // the opening under way makes it open.
        if (IsBeingOpened(spec))
            return false;
        // An account of that file whose closing could not finish still
        // holds it: that closing comes first.
        FinishClosingCompte(spec);
        if (!gUserPrefs) {
            CPAlertDialog(kContainerMessages, kNoGroupForCompte);
            return false;
        }
        if (HeldElsewhere(spec)) {
            CPAlertDialog(kContainerMessages, kCompteHeldElsewhere);
            NoteToldToGroup(spec);
            return false;
        }
        if (!CPIsFile(spec) || CPGetFileType(spec) != kCompteType)
            return false;
        opening = MakeCompte(spec, 'FRF ', false);
        if (!opening)
            throw CPException(short(2));
        const OpeningHere underWay(mOpening, opening.get());
        // The account joins the open accounts as it initialises.
        opening->ICompte(false, false, true, show);
        if (show)
            BringCompteToFront(opening->AsDocument());
        *compte = &opening.release()->AsDocument();
    } catch (...) {
        // Deleting the half-opened account takes it out of the open ones.
        opening.reset();
        *compte = nullptr;
        if (KeepsOpeningFailures())
            CPKeepFailure(std::current_exception());
        else
            ReportCompteFailure(spec, false);
        NoteToldToGroup(spec);
        return false;
    }
    CompteOpenedHere();
    return true;
}

bool ORV6Container::OpenCompte(CPFileSpec& spec, bool show, bool flag)
{
    ORVCompteDocumentInterface* compte = nullptr;
    return OpenCompte(spec, &compte, show, flag);
}

std::vector<ORVCompteDocumentInterface*> ORV6Container::OpenComptes(std::vector<CPFileSpec>& specs, bool show)
{
    const std::size_t count = specs.size();
    std::vector<ORVCompteDocumentInterface*> opened(count, nullptr);
    // The accounts opened together: only those OpenCompte would open
    // straight away, each file once.
    std::vector<std::unique_ptr<ORV3Compte>> together(count);
    std::vector<std::exception_ptr> unmade(count);
    std::set<std::filesystem::path> taken;
    for (std::size_t n = 0; gUserPrefs && n < count; ++n) {
        try {
            ORVCompteDocumentInterface* open = nullptr;
            std::error_code failed;
            std::filesystem::path path = std::filesystem::weakly_canonical(specs[n].GetPath(), failed);
            if (failed)
                path = specs[n].GetPath();
            if (GetCompte(specs[n], &open) || IsBeingOpened(specs[n]) || IsClosingCompte(specs[n]) ||
                HeldElsewhere(specs[n]) ||
                !CPIsFile(specs[n]) || CPGetFileType(specs[n]) != kCompteType || !taken.insert(path).second)
                continue;
        } catch (...) {
            continue;
        }
        try {
            together[n] = MakeCompte(specs[n], 'FRF ', false);
            if (!together[n])
                throw CPException(short(2));
        } catch (...) {
            unmade[n] = std::current_exception();
        }
    }
    // Asked for again before its turn, each is found under way.
    std::vector<std::unique_ptr<OpeningHere>> underWay(count);
    for (std::size_t n = 0; n < count; ++n)
        if (together[n])
            underWay[n] = std::make_unique<OpeningHere>(mOpening, together[n].get());
    ORVComptesOpening opening(
        count, [&together](std::size_t n) { return together[n].get(); }, true);
    for (std::size_t n = 0; n < count; ++n) {
        if (!together[n] && !unmade[n]) {
            ORVCompteDocumentInterface* compte = nullptr;
            if (OpenCompte(specs[n], &compte, show, false))
                opened[n] = compte;
            continue;
        }
        try {
            if (unmade[n])
                std::rethrow_exception(unmade[n]);
            // The account joins the open accounts as it finishes.
            opening.Finish(n, false);
            if (show)
                BringCompteToFront(together[n]->AsDocument());
            underWay[n].reset();
            opened[n] = &together[n].release()->AsDocument();
        } catch (...) {
            underWay[n].reset();
            together[n].reset();
            ReportCompteFailure(specs[n], false);
            continue;
        }
        CompteOpenedHere();
    }
    return opened;
}

bool ORV6Container::IsBeingOpened(const CPFileSpec& spec) const
{
    return std::any_of(mOpening.begin(), mOpening.end(),
                       [&spec](const ORV3Compte* compte) { return compte->IsTheSameCompte(spec); });
}

ORVCompteDocumentInterface* ORV6Container::BuildCompteFile(CPFileSpec& spec, bool noGroupUpdate, bool noTotalsImage)
{
    // What is open stays as it is: an account or the group here, or a file
    // another process holds.
    ORVCompteDocumentInterface* open = nullptr;
    if (GetCompte(spec, &open) || IsCurrentGroupFile(spec))
        Refuse(kTargetIsOpen);
    if (HeldElsewhere(spec))
        throw CPException(short(kFilePermissionError));

    BuildingFiles building(spec);
    {
        CPFileSpec temporary = building.Spec();
        std::unique_ptr<ORV3Compte> compte = MakeCompte(temporary, 0, noTotalsImage);
        if (!compte)
            throw CPException(short(2));
        compte->ICompte(true, noGroupUpdate, false, true);
        if (!compte->CloseFile())
            Refuse(kScriptWaits);
    }
    building.PutInPlace(spec);

    // The account given back is the one of the final file; the group's
    // data were taken when it was made.
    std::unique_ptr<ORV3Compte> compte = MakeCompte(spec, 0, noTotalsImage);
    if (!compte)
        throw CPException(short(2));
    compte->ICompte(false, true, true, true);
    return &compte.release()->AsDocument();
}

bool ORV6Container::CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate)
{
    *created = nullptr;
    if (!gUserPrefs) {
        CPAlertDialog(kContainerMessages, kNoGroupForCompte);
        return false;
    }
    try {
        *created = BuildCompteFile(spec, noGroupUpdate, false);
        return true;
    } catch (...) {
        ReportCompteFailure(spec, false);
        return false;
    }
}

bool ORV6Container::DeleteCompteFile(CPFileSpec& spec)
{
    if (!ORVContainer::DeleteCompteFile(spec))
        return false;
    DeleteItem(ORV3Compte::HeaderBackupOf(spec).GetPath());
    DeleteItem(ORV3Compte::CutBackupOf(spec).GetPath());
    return true;
}

bool ORV6Container::CreateCompteFile(CPFileSpec spec, ORVCompteDocumentInterface** created, bool noGroupUpdate)
{
    *created = nullptr;
    try {
        *created = BuildCompteFile(spec, noGroupUpdate, true);
        return true;
    } catch (...) {
        ReportCompteFailure(spec, true);
        return false;
    }
}
