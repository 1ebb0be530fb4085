#include "app/files/ORV6Container.h"

#include "app/application/ORVGlobalPreferences.h"
#include "app/files/ORV3UserPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPFileStream.h"

#include <cstring>
#include <string>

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
constexpr short kProMessages = 603;
constexpr short kConvertQuestion = 7;
constexpr short kFrameworkMessages = 258;
constexpr short kAnErrorOccurred = 1;

// What the document classes would do, said plainly until they exist.
constexpr const char* kCannotOpenComptes = "Orvalis ne sait pas encore ouvrir les fichiers de comptes.";
constexpr const char* kCannotCreateComptes = "Orvalis ne sait pas encore créer de fichier de compte.";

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

// "Convertir “^1” en groupe de comptes Pro ?" with the file's name.
bool AgreesToConvert(const CPFileSpec& spec)
{
    unsigned char pattern[256];
    CPString(kProMessages, kConvertQuestion).GetString(pattern);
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
        // An older group is converted when it loads: only with the user's
        // agreement.
        if (type == kOlderGroupType && !AgreesToConvert(*spec))
            return nullptr;
    }
    *created = !exists;
    if (!gGlobalPrefs)
        throw CPException(short(2));
    return std::make_unique<ORV3UserPreferences>(*gGlobalPrefs, *this, GetWindowOwnerSupervisor(), *spec);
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
