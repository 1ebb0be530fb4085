// The account's settings: type and currency, bank details, holder's address,
// defaults of new operations, stored and in-memory preference records, file
// names beside the account file, model imports and detail windows.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "app/account/datasets/ORVCompteFileType.h"
#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/datasets/ORVSelectionMaskSets.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVCompteViews.h"
#include "app/account/document/ORVViewSettings.h"
#include "app/account/document/ORVCompteServices.h"
#include "app/application/ORVModelsFolder.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVFileSecrets.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPCryptUtils.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPDataStructure.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPResourceSetExchange.h"

namespace {

constexpr short kDataFileNamesList = 361;
constexpr short kFormerDataFileName = 2;  // "^1 (Minitel)"
constexpr short kDataFileName = 3;        // "^1 (Tel)"
constexpr std::size_t kMaxFileName = 31;

void ToPString(const std::string& text, unsigned char* out)
{
    const std::size_t n = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(n);
    std::copy_n(text.begin(), n, out + 1);
}

std::string FromPString(const unsigned char* text)
{
    return std::string(reinterpret_cast<const char*>(text + 1), text[0]);
}

// The pattern of a file beside the account file ("^1 (Tel)"), the number
// of characters it adds, and the name it gives to `name` cut to fit 31.
struct DataFilePattern {
    std::string pattern;
    std::size_t room = 0;  // how much of the account file's name fits

    explicit DataFilePattern(short index)
    {
        unsigned char text[256];
        CPString(kDataFileNamesList, index).GetString(text);
        pattern = FromPString(text);
        const std::size_t added = pattern.size() >= 2 ? pattern.size() - 2 : 0;
        room = added < kMaxFileName ? kMaxFileName - added : 0;
    }
    std::string Cut(const std::string& name) const { return name.substr(0, std::min(name.size(), room)); }
    std::string Apply(const std::string& name) const
    {
        std::string result = pattern;
        const std::size_t at = result.find("^1");
        if (at != std::string::npos)
            result.replace(at, 2, name);
        return result;
    }
};

// The name of a file beside the account file: the account file's name cut
// to fit, unless another account file of the folder cuts to the same text,
// in which case the whole name, so that two accounts never share a file.
std::string DataFileName(const DataFilePattern& pattern, const std::string& name,
                         const std::vector<std::string>& otherComptes)
{
    const std::string cut = pattern.Cut(name);
    if (cut.size() < name.size())
        for (const std::string& other : otherComptes)
            if (pattern.Cut(other) == cut)
                return pattern.Apply(name);
    return pattern.Apply(cut);
}

}  // namespace

// Stored preference records, currency and in-memory records: the
// account's settings role (ORVAccountSettings)

bool ORVCompte::GetPrefs(ORVComptePointagePrefs* prefs)
{
    return mSettings->GetPrefs(prefs);
}

void ORVCompte::SetPrefs(const ORVComptePointagePrefs& prefs)
{
    mSettings->SetPrefs(prefs);
}

bool ORVCompte::GetPrefs(ORVComptePalmPrefs* prefs)
{
    return mSettings->GetPrefs(prefs);
}

void ORVCompte::SetPrefs(const ORVComptePalmPrefs& prefs)
{
    mSettings->SetPrefs(prefs);
}

bool ORVCompte::GetPrefs(ORVExportComptableInfos* infos)
{
    return mSettings->GetPrefs(infos);
}

void ORVCompte::SetPrefs(const ORVExportComptableInfos& infos)
{
    mSettings->SetPrefs(infos);
}

bool ORVCompte::GetPrefs(ORVImportComptableInfos* infos)
{
    return mSettings->GetPrefs(infos);
}

void ORVCompte::SetPrefs(const ORVImportComptableInfos& infos)
{
    mSettings->SetPrefs(infos);
}

DeviseCode ORVCompte::GetCompteDevise() const
{
    return mSettings->GroupCurrency();
}

bool ORVCompte::IsCompteEuro() const
{
    return mSettings->IsCompteEuro();
}

double ORVCompte::MontantToEuro(double amount) const
{
    return mSettings->MontantToEuro(amount);
}

double ORVCompte::EuroToMontant(double amount) const
{
    return mSettings->EuroToMontant(amount);
}

void ORVCompte::GetUserAddress(ORVUserAddress* out) const
{
    *out = mSettings->UserAddress();
}

void ORVCompte::SetUserAddress(const ORVUserAddress& address)
{
    mSettings->SetUserAddress(address);
}

void ORVCompte::GetBanqueInfos(ORVCompteBanqueInfos* out) const
{
    *out = mSettings->BanqueInfos();
}

void ORVCompte::SetBanqueInfos(const ORVCompteBanqueInfos& infos)
{
    mSettings->SetBanqueInfos(infos);
}

unsigned char* ORVCompte::GetCompteRIB(unsigned char* text) const
{
    return mSettings->GetCompteRIB(text);
}

unsigned char* ORVCompte::GetCompteIBAN(unsigned char* text) const
{
    return mSettings->GetCompteIBAN(text);
}

bool ORVCompte::ChooseCurrentContact()
{
    return mSettings->ChooseCurrentContact();
}

short ORVCompte::GetCurrentContact() const
{
    return mSettings->GetCurrentContact();
}

bool ORVCompte::HasLiquidites()
{
    return mSettings->HasLiquidites();
}

void ORVCompte::GetDefaultValues(ORVCompteDefaultValues* out) const
{
    *out = mSettings->DefaultValues();
}

void ORVCompte::SetDefaultValues(const ORVCompteDefaultValues& values)
{
    mSettings->SetDefaultValues(values);
}

ORVUserAddress& ORVCompte::UserAddress()
{
    return mSettings->UserAddress();
}

ORVCompteBanqueInfos& ORVCompte::BanqueInfos()
{
    return mSettings->BanqueInfos();
}

ORVCompteDefaultValues& ORVCompte::DefaultValues()
{
    return mSettings->DefaultValues();
}

// Type, currency, flags and models

void ORVCompte::SetType(ORVTypeOfCompte type)
{
    mSettings->TypeChanged(type);
}

void ORVCompte::SetCompteDevise(DeviseCode code)
{
    mSettings->SetCompteDevise(code);
}

void ORVCompte::SetRemiseInfos(const RemiseInfos& infos)
{
    mSettings->RemiseInfosChanged(infos);
}

void ORVCompte::SetHasTitres(bool hasTitres, bool announce)
{
    mSettings->HasTitresChanged(hasTitres, announce);
}

// Imports the model file `name`.txt of the container's models folder of that
// kind into `set`; false, importing nothing, without such a file.
bool ORVCompte::LoadDefaultData(ModelsFolder folder, const unsigned char* name, CPResourceSet* set,
                                CPResourceStructure& structure)
{
    return ORVImportModelData(folder, name, set, structure);
}

// View preferences (ORVViewSettings.h)

ORVCompteListPrefs* ORVCompte::GetPrefs(ORVCompteListPrefs* prefs) const
{
    mViewSettings->Get(prefs);
    return prefs;
}

void ORVCompte::SetPrefs(const ORVCompteListPrefs& prefs)
{
    mViewSettings->Set(prefs);
}

void ORVCompte::GetPrefs(CPEncodableArray_T<ORVCompteListGroupPref>* groups) const
{
    mViewSettings->Get(groups);
}

void ORVCompte::SetPrefs(const CPEncodableArray_T<ORVCompteListGroupPref>& groups)
{
    mViewSettings->Set(groups);
}

ORVCompteBilanPrefs* ORVCompte::GetPrefs(TypeOfBilan, ORVCompteBilanPrefs* prefs) const
{
    mViewSettings->Get(prefs);
    return prefs;
}

void ORVCompte::GetCurrentPrefs(ORVCompteListPrefs* prefs) const
{
    ORVCompteModule* shown = mViews->Module(ORVCompteViewSlot::List);
    if (!shown || !shown->GetCurrentPrefs(prefs))
        GetPrefs(prefs);
}

void ORVCompte::GetCurrentPrefs(TypeOfBilan type, ORVCompteBilanPrefs* prefs) const
{
    ORVCompteModule* shown = type <= 3 ? mViews->Module(static_cast<ORVCompteViewSlot>(type)) : nullptr;
    if (!shown || !shown->GetCurrentPrefs(prefs))
        GetPrefs(type, prefs);
}

void ORVCompte::SetPrefs(TypeOfBilan, const ORVCompteBilanPrefs& prefs)
{
    mViewSettings->Set(prefs);
}

#define ORV_COMPTE_MEMORY_PREFS(Record)              \
    Record* ORVCompte::GetPrefs(Record* prefs) const \
    {                                                \
        mViewSettings->Get(prefs);                   \
        return prefs;                                \
    }                                                \
    void ORVCompte::SetPrefs(const Record& prefs)    \
    {                                                \
        mViewSettings->Set(prefs);                   \
    }

ORV_COMPTE_MEMORY_PREFS(ORVCompteAffectationsPrefs)
ORV_COMPTE_MEMORY_PREFS(ORVCompteBilanCroisePrefs)
ORV_COMPTE_MEMORY_PREFS(ORVCompteFiltresPrefs)
ORV_COMPTE_MEMORY_PREFS(ORVCompteTresorPrefs)
ORV_COMPTE_MEMORY_PREFS(ORVCompteTitresPrefs)
ORV_COMPTE_MEMORY_PREFS(ORVCompteInternetPrefs)
ORV_COMPTE_MEMORY_PREFS(ORVCompteNotesPrefs)
ORV_COMPTE_MEMORY_PREFS(ORVCompteRelevesPrefs)

#undef ORV_COMPTE_MEMORY_PREFS

ORVCompteEcheancierPrefs* ORVCompte::GetPrefs(ORVCompteEcheancierPrefs* prefs) const
{
    mViewSettings->Get(prefs);
    return prefs;
}

void ORVCompte::SetPrefs(const ORVCompteEcheancierPrefs& prefs)
{
    mViewSettings->Set(prefs);
}

// Files beside the account file

// The file of the account's downloaded bank data, beside the account file:
// its name cut to leave room for " (Tel)", or the whole name when another
// account file of the folder cuts to the same one. A file under the former
// " (Minitel)" name is renamed to it.
void ORVCompte::GetInternetDataFileSpec(CPFileSpec* file)
{
    // Names are counted in Mac Roman characters, as the patterns are.
    CPFileSpec compteFile;
    GetFileSpec(&compteFile);
    unsigned char text[256] = {0};
    CPGetFileName(compteFile, text, true);
    const std::string name = FromPString(text);
    CPFileSpec folder;
    CPGetDirectory(compteFile, &folder);

    // The other account files of the folder, which must not share the file.
    std::vector<std::string> others;
    CPFileSpecArray items;
    if (CPGetDirectoryItems(folder, &items, false, false))
        for (const CPFileSpec& item : items) {
            if (!CPEqualFileSpec(item, compteFile) && CPGetFileType(item) == kCompteFileType &&
                CPGetFileName(item, text, true))
                others.push_back(FromPString(text));
        }

    unsigned char dataName[256];
    ToPString(DataFileName(DataFilePattern(kDataFileName), name, others), dataName);
    CPFileSpec data = compteFile;
    CPSetFileName(&data, dataName);
    if (!CPIsFile(data)) {
        ToPString(DataFileName(DataFilePattern(kFormerDataFileName), name, others), text);
        CPFileSpec former = compteFile;
        CPSetFileName(&former, text);
        CPFileSpec renamed;
        if (CPIsFile(former))
            CPRenameFile(former, dataName, &renamed);
    }
    *file = data;
}

// Statements and detail windows

bool ORVCompte::GetRelevesPDFFolder(CPFileSpec* folder, bool create)
{
    ORVCompteServices* services = Context().Services();
    CPFileSpec compteFile;
    GetFileSpec(&compteFile);
    return services && services->GetRelevePDFFolder(compteFile, folder, create);
}

bool ORVCompte::GetRelevePDFFileSpec(const unsigned char* name, CPFileSpec* file)
{
    ORVCompteServices* services = Context().Services();
    CPFileSpec compteFile;
    GetFileSpec(&compteFile);
    return services && services->GetRelevePDFFileSpec(compteFile, name, file);
}

void ORVCompte::OpenDetail(ORVSelectionMask& mask, const unsigned char* title)
{
    ORVCompteServices* services = Context().Services();
    if (!services)
        return;
    const CPDataEncoding encoding;
    Handle selection = nullptr;
    if (!mask.ConvertMaskToSelection(&selection, encoding, AsCompteInterface()))
        return;
    CPStackHandle holder(selection);
    services->OpenSelectionDetail(*this, selection, encoding, title);
}

void ORVCompte::OpenDetail(short selectionID)
{
    CPResourceSet& selections = GetSelections();
    if (!selections.ResourceExists(selectionID))
        return;
    ORVSelectionMask mask;
    selections.GetResource(selectionID, &mask, sizeof mask);
    unsigned char name[256] = {0};
    selections.GetResourceName(selectionID, name);
    OpenDetail(mask, name);
}

void ORVCompte::OpenReleve(const unsigned char* statement)
{
    if (ORVCompteServices* services = Context().Services())
        services->OpenReleveDetail(*this, statement);
}
