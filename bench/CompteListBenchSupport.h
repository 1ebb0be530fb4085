#pragma once
// The register of an account file of 60,000 operations, 10,000 of them
// split in two lines, opened and preloaded, for the register's benchmarks.
// Labels cycle through ten words with accents; amounts, statuses and dates
// vary with the operation's number.

#include <filesystem>
#include <iterator>
#include <memory>
#include <string>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/files/ORV3CompteList.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "framework/core/CPDate.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/StringTestSupport.h"

namespace registerbench {

constexpr unsigned int kOperations = 60000;
constexpr unsigned int kEverySplit = 6;  // one operation in six has two split lines
// Labels in Mac Roman, some with accents.
const std::string kLabels[] = {"Loyer",   "\x83lectricit\x8E", "Courses",    "T\x8El\x8Ephone", "Assurance",
                               "Salaire", "Pharmacie",         "Restaurant", "Essence",         "Imp\x99ts"};

// An account file of `count` operations in a folder of its own, removed at
// the end.
struct CompteFolder : BenchFolder {
    explicit CompteFolder(unsigned int count = kOperations)
        : BenchFolder("orv-compte-list-bench"), folder(path), file(path / "Compte")
    {
        WriteCompteFileBlocks(file, count, [](unsigned int n, ORV3Operation& op, auto& lines) {
            op.montant = double(n % 997) - 400.0;
            op.status = static_cast<OpStatus>(n % 3);
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                                static_cast<unsigned short>(2015 + n % 10));
            const std::string label = kLabels[n % std::size(kLabels)] + (" " + std::to_string(n % 1000));
            SetPascal(op.libelle, label);
            if (n % kEverySplit != 0)
                return;
            op.sousOpsNbr = 2;
            op.montantSousOp = op.montant;
            ORV3SousOperation line;
            line.montant = op.montant / 2;
            lines.assign(2, line);
        });
    }
    const std::filesystem::path folder;
    CPFileSpec file;
};

// An opened account and the lines of its register's own preload, in
// reverse order (the order a sort would give), as the image keeps them.
struct OpenedRegister {
    explicit OpenedRegister(unsigned int count = kOperations) : compte(count), container(CPFileSpec(compte.folder / "app" / "Orvalis"))
    {
        ORVInstallApplicationStringTable();
        account = std::make_unique<OpenedCompte>(container, compte.file);
        account->ICompte(false, true, true, false);
        list = new ORV3CompteList(*account);  // the account's from now on
        list->Preload();
        const auto& lines = list->GetLines();
        for (unsigned int i = lines.GetNumItems(); i >= 1; --i) {
            ListDataItem item;
            lines.GetArrayItem(i, &item);
            stored.AddItem(item);
        }
    }
    ~OpenedRegister() { account->CloseFile(); }

    CompteFolder compte;
    WindowlessContainer container;
    std::unique_ptr<OpenedCompte> account;
    ORV3CompteList* list = nullptr;
    CPBroadcastArray_T<ListDataItem> stored{5};
};

// Reads `count` lines from `first` as the register's screen draws them and
// returns a sum of their amounts, so that nothing of the reading is left out.
inline double ReadScreen(ORV3CompteList& list, unsigned int first, unsigned int count)
{
    double sum = 0;
    for (unsigned int line = first; line < first + count; ++line) {
        ListDataItem item;
        Operation op;
        SousOperation sousOp;
        double expenses = 0, receipts = 0;
        list.GetLineData(line, &item, &op, nullptr, &sousOp, nullptr, nullptr, &expenses, &receipts);
        double amount = 0;
        list.GetLineMontant(line, &amount);
        sum += amount + expenses;
    }
    return sum;
}

}  // namespace registerbench
