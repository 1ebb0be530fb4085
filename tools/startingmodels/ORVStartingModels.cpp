// Writes the starting models into the models folder given on the command
// line: in "Comptes de départ" and "Comptes de départ (libéral)", the group
// "Groupe de comptes" with its default entries and the empty accounts
// "Compte Chèque", "Compte Caisse" and "Compte Titres" of their types; the
// same accounts in "Comptes", the models a new account may be based on;
// the document descriptions of quotes, delivery notes and invoices in
// "Devis", "Bons de livraison" and "Factures". What those sub-folders held
// goes. Settings and keys stay in memory.

#include "app/account/document/ORVCompteFacets.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/files/ORV3Compte.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/files/ORV6Container.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tools/startingmodels/ORVDocumentModels.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// The account types of the models.
constexpr ORVTypeOfCompte kCurrentCompte = 1;
constexpr ORVTypeOfCompte kInvestmentCompte = 3;
constexpr ORVTypeOfCompte kCashCompte = 5;

class ModelsContainer : public ORV6Container {
public:
    explicit ModelsContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }

    CPPlateformWindowOwnerSupervisor supervisor;
};

class ModelsGlobals : public ORVGlobalPreferences {
public:
    void IGlobalPreferences() override {}
};

struct CompteModel {
    const char* name;
    ORVTypeOfCompte type;
    bool titres;
};

constexpr CompteModel kComptes[] = {
    {"Compte Chèque", kCurrentCompte, false},
    {"Compte Caisse", kCashCompte, false},
    {"Compte Titres", kInvestmentCompte, true},
};

void Fail(const std::string& what)
{
    throw std::runtime_error(what);
}

void WriteModels(ModelsContainer& container, ModelsGlobals& globals, const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);

    CPFileSpec groupFile(folder / "Groupe de comptes");
    auto group = std::make_unique<ORV3UserPreferences>(globals, container, container.supervisor, groupFile,
                                                       ORVUserPreferences::ProgramContext());
    group->IUserPreferences(true, false, true, false, true);
    gUserPrefs = &group->AsUserDocument();

    for (const CompteModel& model : kComptes) {
        ORVCompteDocumentInterface* created = nullptr;
        if (!container.CreateCompte(CPFileSpec(folder / model.name), &created, true) || !created)
            Fail(std::string("the account model ") + model.name + " cannot be made");
        ORVCompteDocumentPtr compte(created);
        auto* file = dynamic_cast<ORV3Compte*>(ORVCompteOf(compte.get()));
        if (!file)
            Fail(std::string("the account model ") + model.name + " is no account file");
        file->SetType(model.type);
        if (model.titres)
            file->SetHasTitres(true, false);
        if (!compte->CloseFile())
            Fail(std::string("the account model ") + model.name + " cannot be written");
    }

    gUserPrefs = nullptr;
    if (!group->CloseFile())
        Fail("the group model cannot be written");
}

// The account models of `from` (each file with what lies beside it: its
// forks and its Finder info, which gives its type), and not its group, into
// `to`.
void CopyCompteModels(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::filesystem::remove_all(to);
    std::filesystem::create_directories(to);
    for (const CompteModel& model : kComptes)
        for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            if (name == model.name || name == std::string("._") + model.name ||
                name.rfind(std::string(model.name) + ".", 0) == 0)
                std::filesystem::copy_file(entry.path(), to / entry.path().filename());
        }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODELS-FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path models = std::filesystem::u8path(argv[1]);
    InstallPreferencesDomain(MakeMemoryPreferencesDomain());
    InstallKeyring(MakeMemoryKeyring());
    ORVInstallApplicationStringTable();
    try {
        ModelsContainer container(CPFileSpec(models.parent_path() / "orvalis"));
        ModelsGlobals globals;
        gContainer = &container;
        gGlobalPrefs = &globals;
        for (const char* kind : {"Comptes de départ", "Comptes de départ (libéral)"})
            WriteModels(container, globals, models / std::filesystem::u8path(kind));
        CopyCompteModels(models / std::filesystem::u8path("Comptes de départ"),
                         models / std::filesystem::u8path("Comptes"));
        WriteDocumentModels(models);
        gGlobalPrefs = nullptr;
        gContainer = nullptr;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "%s: %s\n", argv[0], failure.what());
        return 1;
    } catch (const CPException& failure) {
        std::fprintf(stderr, "%s: error %d\n", argv[0], int(failure.GetError()));
        return 1;
    } catch (...) {
        std::fprintf(stderr, "%s: the models cannot be written\n", argv[0]);
        return 1;
    }
    return 0;
}
