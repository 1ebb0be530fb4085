#include "app/group/interchange/ORVUserQIFImport.h"

#include <algorithm>
#include <list>
#include <memory>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteRoom.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/interchange/ORVUnfinishedImports.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPFrameworkMessages.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr const char* kCaisseSuffix = " (caisse)";
constexpr const char* kLiquiditesSuffix = " (liquidit\u00E9s)";

std::string NameWithoutExtension(const CPFileSpec& file)
{
    std::string name;
    CPGetFileName(file, &name, false);
    return name;
}

bool EndsWithSuffix(const std::string& name, const char* suffix)
{
    unsigned char text[256];
    unsigned char end[256];
    return CPStrEndsWith(CPUtf8ToPString(name, text), CPUtf8ToPString(suffix, end), false);
}

// The main file's name of a cash file's name: what stands before the first
// " (caisse)", else before the first " (liquidités)", and ".qif".
std::string MainFileName(const std::string& cashName)
{
    unsigned char name[256];
    CPUtf8ToPString(cashName, name);
    unsigned char suffix[256];
    short at = CPStrPos(name, CPUtf8ToPString(kCaisseSuffix, suffix), false);
    if (at == 0)
        at = CPStrPos(name, CPUtf8ToPString(kLiquiditesSuffix, suffix), false);
    name[0] = static_cast<unsigned char>(std::max(0, at - 1));
    return CPPStringToUtf8(name) + ".qif";
}

// Takes the file of `files` that is exactly `wanted` out of it.
std::optional<CPFileSpec> TakeMatching(std::list<CPFileSpec>& files, const CPFileSpec& wanted)
{
    const auto found =
        std::find_if(files.begin(), files.end(), [&](const CPFileSpec& file) { return CPEqualFileSpec(file, wanted); });
    if (found == files.end())
        return std::nullopt;
    CPFileSpec match = *found;
    files.erase(found);
    return match;
}

void AlertNameTaken(const std::string& name)
{
    unsigned char message[256];
    unsigned char value[256];
    CPUtf8ToPString("Cr\u00E9ation du compte impossible, un fichier avec le nom ^1 existe d\u00E9j\u00E0.", message);
    CPStrInsertVar(message, 1, CPUtf8ToPString(name, value));
    CPAlertDialog(message);
}

// An import refused before its account was made or kept: its mark goes,
// and the group is shown again as it was, so that the documents column
// lists no account of the import's (the account opened outside the group
// while it was made, and the file it was built in).
void Refused(ORVUserDocumentInterface& group, const CPFileSpec& file)
{
    ORVForgetUnfinishedImport(file);
    group.BringToFront();
}

void AlertCannotBeWritten(const std::string& name)
{
    unsigned char message[256];
    unsigned char value[256];
    CPUtf8ToPString(
        "Le compte ^1 n'a pas \u00E9t\u00E9 cr\u00E9\u00E9 : ce que le fichier y apporte ne tient pas dans "
        "ses ressources, dont la liste des noms tient en 64 Ko.",
        message);
    CPStrInsertVar(message, 1, CPUtf8ToPString(name, value));
    CPAlertDialog(message);
}

// The account made for a file that brought nothing: it leaves the group,
// the open accounts and the folder, with the files an account keeps beside
// its own (closing it may write them). The group lets go of it first:
// while the account closes, its file is still this program's, and a road
// that opens the group's members (a total worked out again as the window
// leaves the account) would find it held and open it again.
void Discard(ORVUserDocumentInterface& group, ORVCompteDocumentInterface* compte, short id, const CPFileSpec& file)
{
    short position = 0;
    if (id != 0 && group.GetCompteIndex(id, &position))
        group.RemoveCompte(position, false);
    if (compte)
        compte->Destroy();
    CPFileSpec made = file;
    if (!gContainer || !gContainer->DeleteCompteFile(made))
        CPDeleteFile(file);
    Refused(group, file);
}

}  // namespace

bool ORVUserQIFImport::IsCashFileName(const std::string& name)
{
    return !name.empty() && (EndsWithSuffix(name, kCaisseSuffix) || EndsWithSuffix(name, kLiquiditesSuffix));
}

std::string ORVUserQIFImport::CompteFileName(const CPFileSpec& file, bool text)
{
    std::string name = file.GetPath().filename().string();
    const char* extension = text ? ".txt" : ".qif";
    if (name.size() > 4 && CPFileNameEndsWith(file, extension, false))
        name.resize(name.size() - 4);
    return name;
}

std::vector<ORVUserQIFImport::Pair> ORVUserQIFImport::PairCashFiles(const CPFileSpecArray& files)
{
    std::vector<Pair> pairs;
    std::list<CPFileSpec> left(files.begin(), files.end());
    while (!left.empty()) {
        const CPFileSpec file = left.front();
        left.pop_front();
        const std::string name = NameWithoutExtension(file);
        if (IsCashFileName(name)) {
            CPFileSpec main = file;
            if (CPSetFileName(&main, MainFileName(name))) {
                if (std::optional<CPFileSpec> found = TakeMatching(left, main)) {
                    pairs.emplace_back(*found, file);
                    continue;
                }
            }
        } else {
            std::optional<CPFileSpec> cash;
            for (const char* suffix : {kCaisseSuffix, kLiquiditesSuffix}) {
                CPFileSpec candidate = file;
                if (!CPSetFileName(&candidate, name))
                    break;
                CPFileNameConcat(&candidate, std::string(suffix));
                CPFileNameConcat(&candidate, std::string(".qif"));
                if ((cash = TakeMatching(left, candidate)))
                    break;
            }
            if (cash) {
                pairs.emplace_back(file, *cash);
                continue;
            }
        }
        pairs.emplace_back(file, std::nullopt);
    }
    return pairs;
}

bool ORVUserQIFImport::ImportQIFFiles(const CPFileSpecArray& files)
{
    for (const Pair& pair : PairCashFiles(files))
        if (!ImportQIFFile(pair.first, pair.second ? &*pair.second : nullptr))
            return false;
    return true;
}

bool ORVUserQIFImport::ImportQIFFile(const CPFileSpec& file, const CPFileSpec* cashFile)
{
    return MakeAndImport(CompteFileName(file, false), file, true, cashFile);
}

bool ORVUserQIFImport::ImportTEXTFile(const CPFileSpec& file)
{
    unsigned char question[256];
    if (!CPConfirmDialog(CPUtf8ToPString("Cr\u00E9er un nouveau compte et importer le fichier TEXT ?", question)))
        return false;
    return MakeAndImport(CompteFileName(file, true), file, false, nullptr);
}

bool ORVUserQIFImport::MakeAndImport(const std::string& name, const CPFileSpec& file, bool updateQuotes,
                                     const CPFileSpec* cashFile)
{
    CPFileSpec target;
    mGroup->GetFileSpec(&target);
    if (target.IsEmpty() || !target.GetPath().has_parent_path() || !CPSetFileName(&target, name)) {
        CPAlertDialog(kCPFrameworkErrorList, kCPGenericErrorMessage);
        return false;
    }
    if (CPIsFile(target) || CPIsFolder(target)) {
        AlertNameTaken(name);
        return false;
    }
    // Marked before its first file is made: a program stopped before the
    // group names the account leaves it for the group's next opening to
    // take away.
    CPFileSpec groupFile;
    mGroup->GetFileSpec(&groupFile);
    if (const short code = ORVMarkUnfinishedImport(groupFile, target); code != 0) {
        CPErrorDialog(code, kCPFrameworkErrorList, kCPGenericErrorMessage);
        return false;
    }
    ORVCompteDocumentInterface* created = nullptr;
    // The container reports its own failures.
    if (!gContainer || !gContainer->CreateCompte(target, &created, false) || !created) {
        Refused(*mGroup, target);
        return false;
    }
    gContainer->BringCompteToFront(*created);
    auto* compte = ORVCompteOf(created);
    ORVCompteList* list = created->GetCompteList();
    if (!compte || !list) {
        Discard(*mGroup, created, 0, target);
        return false;
    }
    // The account joins the group once the file is in: an import cut short
    // (the program killed) leaves no half-made member for the next opening.
    const ORVCompteStore& store = ORVCompteStoreOf(*compte);
    const unsigned int before = store.GetNbOfOperations();
    list->DoUserImport(file, updateQuotes);
    if (store.GetNbOfOperations() == before) {
        Discard(*mGroup, created, 0, target);
        return false;
    }
    // An account its import left past what its file can be written with is
    // taken back whole, never left unsavable.
    if (!ORVCompteRoomFits(ORVCompteStoreOf(*compte), {})) {
        AlertCannotBeWritten(name);
        Discard(*mGroup, created, 0, target);
        return false;
    }
    const short id = mGroup->AddCompte(target, 0);
    if (id == 0) {
        Discard(*mGroup, created, 0, target);
        return false;
    }
    // The group's file names the account from here on: a member, it is
    // never taken away at an opening.
    ORVForgetUnfinishedImport(target);
    // Shown again, now as the group's member.
    gContainer->BringCompteToFront(*created);
    if (cashFile)
        list->DoUserImport(*cashFile, false);
    return true;
}
