// A rates file read into an opened account's securities, as the quote
// update assistant reads one: the first line must have four fields, the
// lines are read one at a time, and a line that cannot be read ends the
// file. What was read is written back as a rates file and read again: the
// securities stay the same ones and the second reading gives back the
// quotes the first one left.

#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVSecurityQuotes.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "framework/persistence/CPResourceSet.h"
#include "fuzz/FuzzDocumentSupport.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

const char* const kNames[] = {"Air Liquide", "Total", "Vinci"};
const char* const kCodes[] = {"FR0000120073", "120271", ""};

struct Account {
    FuzzDocumentFolder folder;
    std::unique_ptr<OpenedCompte> compte;
    CPFileSpec rates;

    Account()
    {
        folder.files.comptes.emplace_back(folder.files.folder / "Compte");
        WriteCompteFileBlocks(folder.files.comptes.front(), 0, [](unsigned int, ORV3Operation&, auto&) {});
        folder.dialogs.answers = {true, true, true, true};
        compte = std::make_unique<OpenedCompte>(*folder.files.container, folder.files.comptes.front());
        compte->ICompte(false, true, true, false);
        CPResourceSet& titres = compte->GetTitres();
        for (int i = 0; i < 3; ++i) {
            Titre titre;
            const std::string code = kCodes[i];
            titre.codeISIN[0] = static_cast<unsigned char>(code.size());
            code.copy(reinterpret_cast<char*>(titre.codeISIN + 1), sizeof titre.codeISIN - 1);
            unsigned char name[256];
            CPUtf8ToPString(kNames[i], name);
            titres.AddResource(titres.GetUniqueID(), name, &titre, sizeof titre, nullptr);
        }
        rates = CPFileSpec(folder.files.folder / "Cours.txt");
    }
};

Account& TheAccount()
{
    static Account account;
    return account;
}

struct Quote {
    double buy;
    double sell;
    bool operator==(const Quote&) const = default;
};

std::vector<Quote> Quotes(CPResourceSet& titres)
{
    std::vector<Quote> quotes;
    for (short n = 1; n <= titres.GetResourcesCount(); ++n) {
        Titre titre;
        titres.GetResource(titres.GetNthResource(n, true), &titre, sizeof titre);
        quotes.push_back({titre.coursAchat, titre.coursVente});
    }
    return quotes;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    Account& account = TheAccount();
    CPResourceSet& titres = account.compte->GetTitres();
    FuzzDocumentFolder::Write(account.rates.GetPath(), data, size);
    try {
        account.compte->SecurityQuotes().UpdateTitresRates(account.rates);
    } catch (const CPException&) {
        return;  // the file refused with its error
    }
    FuzzCheck(titres.GetResourcesCount() == 3, "reading quotes keeps the securities");
    account.compte->SecurityQuotes().MakeTitresRatesFile(account.rates);
    FuzzCheck(account.compte->SecurityQuotes().UpdateTitresRates(account.rates), "a written rates file reads back");
    const std::vector<Quote> once = Quotes(titres);
    account.compte->SecurityQuotes().MakeTitresRatesFile(account.rates);
    account.compte->SecurityQuotes().UpdateTitresRates(account.rates);
    FuzzCheck(Quotes(titres) == once, "writing and reading again keeps the quotes");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {
        FuzzBytesOf("Air Liquide\tFR0000120073\t150,5\t151\rTotal\t120271\t60\t61,25\r"),
        FuzzBytesOf("Vinci\t\t100\t101\nTotal\t\t1\t2\n"),
        FuzzBytesOf("Vinci\t\t100\t101\r\nAir Liquide\tXX\t3\t4\r\n"),
        FuzzBytesOf("Vinci\t100\r"),
        FuzzBytesOf("Total\t120271\tn/a\t61\r"),
    };
}
