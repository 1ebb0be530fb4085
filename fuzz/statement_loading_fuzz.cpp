// A bank's statement file loaded into an account as the reconciliation
// module loads it: through the program's detector chain and the layouts
// built into it, plain or as a zip archive (the first input byte picks).
// A load that fails leaves the downloaded-data file byte for byte as it was;
// any other only appends to it.

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "fuzz/FuzzDocumentSupport.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

constexpr char kHeldData[] = "SOLD\t01/06/24\t10,00\rOPER\t02/06/24\tCB SHOP\t-12,50\t\t\r";

struct OpenedStatementAccount {
    OpenedStatementAccount()
    {
        folder.files.comptes.emplace_back(folder.files.folder / "Compte");
        WriteCompteFileBlocks(folder.files.comptes.front(), 10, [](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = -double(n);
            op.status = kOpEngagee;
            op.date = CPGetDate(static_cast<unsigned short>(1 + n), 6, 2024);
        });
        account = std::make_unique<OpenedCompte>(*folder.files.container, folder.files.comptes.front());
        account->ICompte(false, true, true, false);
        account->GetInternetDataFileSpec(&dataFile);
        module = new WindowlessCompteTel(*account);  // the account's from now on
    }

    FuzzDocumentFolder folder;
    std::unique_ptr<OpenedCompte> account;
    CPFileSpec dataFile;
    WindowlessCompteTel* module = nullptr;
};

OpenedStatementAccount& Opened()
{
    static OpenedStatementAccount opened;
    return opened;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    if (size == 0)
        return;
    OpenedStatementAccount& opened = Opened();
    const std::filesystem::path statement = opened.folder.files.folder / (data[0] % 2 == 0 ? "releve.txt" : "releve.zip");
    FuzzDocumentFolder::Write(statement, data + 1, size - 1);
    FuzzDocumentFolder::Write(opened.dataFile.GetPath(), reinterpret_cast<const unsigned char*>(kHeldData),
                              sizeof(kHeldData) - 1);
    ORVCompteInternetPrefs prefs;
    opened.account->GetPrefs(&prefs);
    prefs.importDate = 0;
    prefs.askImportSolde = 0;
    opened.account->SetPrefs(prefs);
    opened.module->ReadData(opened.dataFile);
    opened.module->SaveData(opened.dataFile);  // as the load does first
    const FuzzBytes before = FuzzDocumentFolder::Read(opened.dataFile.GetPath());

    ORVBanqueLoader& loader = ORVGetBanqueLoader();
    const bool loaded = loader.LoadBanqueFile(*opened.module, opened.dataFile, CPFileSpec(statement), false, false, false);
    const FuzzBytes after = FuzzDocumentFolder::Read(opened.dataFile.GetPath());
    // A file no layout recognised is read as QIF and answers false too, but
    // only a failed load tells the user.
    if (!loaded && !opened.folder.dialogs.shown.empty())
        FuzzCheck(after == before, "a load that fails leaves the data file as it was");
    FuzzCheck(after.size() >= before.size() && std::equal(before.begin(), before.end(), after.begin()),
              "a load only appends");
    opened.folder.dialogs.shown.clear();
    std::error_code ignored;
    std::filesystem::remove(statement, ignored);
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf(std::string("\0", 1) + "!Type:Bank\r\nD01/07/24\r\nT-12.50\r\nPCB SHOP\r\n^\r\n"),
        FuzzBytesOf(std::string("\0", 1) + "Date;Libell\xE9;Montant\r\n01/07/2024;CB SHOP;-12,50\r\n"),
        FuzzBytesOf(std::string("\1", 1) + "PK\3\4"),
    };
}
