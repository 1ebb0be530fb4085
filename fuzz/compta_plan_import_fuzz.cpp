// A chart-of-accounts file imported as the group's chart import does it, in
// each layout it reads: the whole file read first (a damaged line throws
// and leaves nothing read), then merged into categories, third parties and
// VAT rates held in memory. Every record made carries a number of the file
// and a name, and a second merge without updates makes nothing more.

#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVPlanComptableImport.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/persistence/CPStream.h"
#include "fuzz/FuzzRecordedDialogs.h"

namespace {

// Record must have a noCompte field, which is compared with the numero of the accounts until one
// matches. An empty set passes with nothing checked.
template <class Record>
void CheckMade(CPResourceSet& set, const std::vector<CPComptaCompte>& accounts)
{
    for (short n = 1; n <= set.GetResourcesCount(); ++n) {
        // n is a rank from 1 to the count, not an id, so it is first turned into the id that the
        // reads below take.
        const short id = set.GetNthResource(n, true);
        Record record;
        FuzzCheck(set.ReadResource(id, &record, sizeof record), "a record listed reads");
        unsigned char name[256] = {0};
        set.GetResourceName(id, name);
        FuzzCheck(name[0] != 0, "no record without a name");
        bool known = false;
        for (const CPComptaCompte& compte : accounts)
            known = known || CPStrEqual(compte.numero, record.noCompte, false);
        FuzzCheck(known, "each record carries a number of the file");
    }
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    static FuzzRecordedDialogs shared;
    FuzzForgetDialogsAtEnd forget(shared.dialogs);
    CPComptaCompteStructure structure;
    // The input's length picks the options, so no byte is taken from the file: size % 2 here, size
    // % 3 for the first merge below. A size of 6 turns both on, 9 only the merge's, 10 only this
    // one, 7 neither.
    const CPImExStructure columns(&structure, size % 2 == 0);
    for (CPPlanComptableFormat format : {kCPPlanCielMac, kCPPlanEBP, kCPPlanCEGI, kCPPlanTextePC}) {
        std::string bytes(reinterpret_cast<const char*>(data), size);
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        std::vector<CPComptaCompte> accounts;
        try {
            if (!ORVReadPlanComptable(format, stream, &columns, accounts))
                continue;
        } catch (const CPException&) {
            FuzzCheck(accounts.empty(), "a damaged file gives no account");
            continue;
        }
        // New for each format, so records made under one layout are neither found nor counted
        // under the next. The three sets share this storage under different types.
        CPMemoryResourceStorage storage;
        CPResourceSet_T<Categorie> categories(storage, 'CATG');
        CPResourceSet_T<UserTiers> tiers(storage, 'CLFO');
        CPResourceSet_T<TauxTVA> tvas(storage, 'TVA ');
        const ORVPlanComptableSets sets{categories, tiers, tvas};
        std::size_t heard = 0;
        // The callback keeps only the last value it is given, so the check below needs the final
        // call to report the full count. With no accounts, heard is already 0 and matches without
        // a call.
        ORVMergePlanComptable(accounts, size % 3 == 0, true, sets, [&](std::size_t done) { heard = done; });
        FuzzCheck(heard == accounts.size(), "the progress hears every account");
        const std::size_t made = static_cast<std::size_t>(categories.GetResourcesCount()) +
                                 static_cast<std::size_t>(tiers.GetResourcesCount()) +
                                 static_cast<std::size_t>(tvas.GetResourcesCount());
        FuzzCheck(made <= accounts.size(), "at most one record an account");
        CheckMade<Categorie>(categories, accounts);
        CheckMade<UserTiers>(tiers, accounts);
        CheckMade<TauxTVA>(tvas, accounts);
        // The same accounts go into the same sets, with the second argument now false. An account
        // not recognised by its number would add a record, say from 3 to 4, and again would differ
        // from made.
        ORVMergePlanComptable(accounts, false, true, sets);
        const std::size_t again = static_cast<std::size_t>(categories.GetResourcesCount()) +
                                  static_cast<std::size_t>(tiers.GetResourcesCount()) +
                                  static_cast<std::size_t>(tvas.GetResourcesCount());
        FuzzCheck(again == made, "the accounts merged are found again by their numbers");
    }
}

std::vector<FuzzBytes> FuzzSeeds()
{
    // In the first seed 411ABC and 411abc differ only by case and 411ZZZ has an empty name; the
    // last has twenty 6s, past 14 characters. They put the name and number checks to the test.
    return {
        FuzzBytesOf("\t601000\tAchats/divers\r\t706000\tVentes\r\t411ABC\tClient\r\t401X\tFournisseur\r"
                    "\t445660\tTVA\r\t411abc\tM\x90me client\r\t5\tCinq\r\t411ZZZ\t\r"),
        FuzzBytesOf("601000,Achats,,,,,,,,\r\n\"411000\",\"Clients, \"\"divers\"\"\"\r\n218,Mat\xE9riel\r\n"),
        FuzzBytesOf("X\r\nP 41100000 Clients                 \r\nP 6010     Achats                  \n"),
        FuzzBytesOf("No\tIntitul\x8E\r411000\t  Clients \r\n\r\n" + std::string(20, '6') + "\tTrop\n60\tA\r"),
    };
}
