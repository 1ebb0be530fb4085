#include "app/files/ORV6Container.h"

#include "app/application/ORVGlobalPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPFileStream.h"

namespace {

constexpr unsigned int kCompteType = 'CPT3';
constexpr unsigned int kOlderCompteTypes[] = {'CPT5', 'CPT6'};
constexpr unsigned int kGroupType = 'SOC3';
constexpr unsigned int kOlderGroupType = 'USR3';

constexpr short kContainerMessages = 351;
constexpr short kNoGroupForCompte = 6;
constexpr short kGroupHeldElsewhere = 19;
constexpr short kCompteHeldElsewhere = 20;
constexpr short kFileMessages = 407;
constexpr short kOpenComptePrompt = 4;
constexpr short kFrameworkMessages = 258;
constexpr short kAnErrorOccurred = 1;

// What the document classes would do, said plainly until they exist.
constexpr const char* kCannotOpenComptes = "Orvalis ne sait pas encore ouvrir les fichiers de comptes.";
constexpr const char* kCannotCreateComptes = "Orvalis ne sait pas encore créer de fichier de compte.";
constexpr const char* kCannotOpenGroups = "Orvalis ne sait pas encore ouvrir les groupes de comptes.";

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

// The report of a failed account opening or creation, inside a catch block.
// Code 1 is an error dialog here, a plain alert for the creation of a bare
// file (`plainAlerts`).
void ReportCompteFailure(bool plainAlerts)
{
    try {
        throw;
    } catch (const CPException& exception) {
        const short code = exception.GetError();
        if (code == 1 && plainAlerts)
            CPAlertDialog(exception.GetErrorStr());
        else if (code != 0)
            CPErrorDialog(code, exception.GetErrorStr());
    } catch (short code) {
        if (code == 1 && plainAlerts)
            CPAlertDialog(kFrameworkMessages, kAnErrorOccurred);
        else if (code != 0)
            CPErrorDialog(code, kFrameworkMessages, kAnErrorOccurred);
    } catch (...) {
        CPAlertDialog(kFrameworkMessages, kAnErrorOccurred);
    }
}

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

std::unique_ptr<ORVUserDocumentInterface> ORV6Container::OpenUserPreferences(CPFileSpec* spec, bool* created)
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
    }
    *created = !exists;
    Refuse(kCannotOpenGroups);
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

bool ORV6Container::OpenCompte(CPFileSpec& spec, ORVCompteDocumentInterface** compte, bool show, bool)
{
    *compte = nullptr;
    try {
        if (!gUserPrefs)
            LoadLastUserPrefs();
        if (GetCompte(spec, compte)) {
            BringCompteToFront(**compte);
            return false;
        }
        if (!gUserPrefs) {
            CPAlertDialog(kContainerMessages, kNoGroupForCompte);
            return false;
        }
        if (HeldElsewhere(spec)) {
            CPAlertDialog(kContainerMessages, kCompteHeldElsewhere);
            return false;
        }
        if (!CPIsFile(spec) || CPGetFileType(spec) != kCompteType)
            return false;
        Refuse(kCannotOpenComptes);
    } catch (...) {
        ReportCompteFailure(false);
        *compte = nullptr;
        return false;
    }
}

bool ORV6Container::OpenCompte(CPFileSpec& spec, bool show, bool flag)
{
    ORVCompteDocumentInterface* compte = nullptr;
    return OpenCompte(spec, &compte, show, flag);
}

bool ORV6Container::CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** created, bool)
{
    if (!gUserPrefs) {
        CPAlertDialog(kContainerMessages, kNoGroupForCompte);
        return false;
    }
    try {
        // The file in place is replaced only by an account that was made.
        Refuse(kCannotCreateComptes);
    } catch (...) {
        ReportCompteFailure(false);
        return false;
    }
}

bool ORV6Container::CreateCompteFile(CPFileSpec spec, ORVCompteDocumentInterface** created, bool)
{
    try {
        Refuse(kCannotCreateComptes);
    } catch (...) {
        ReportCompteFailure(true);
        return false;
    }
}
