#pragma once
// The account the analyses' benchmarks read: 60,000 operations over four
// years from 2021, over `categories` categories and `affectations`
// assignments (each operation drawn a category and an assignment), opened
// as its file would be.

#include <memory>
#include <string>
#include <vector>

#include "app/records/ORVCategorie.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

inline constexpr int kAnalysisBenchOperations = 60000;

inline std::unique_ptr<MemoryCompte> MakeAnalysisBenchCompte(short categories, short affectations, unsigned seed)
{
    ORVInstallApplicationStringTable();
    auto compte = std::make_unique<MemoryCompte>("Courant");
    for (short id = 1; id <= categories; ++id) {
        Categorie categorie;
        categorie.type = static_cast<TypeOfCategorie>(id % 3 + 1);
        PStr name("Categorie " + std::to_string(id));
        compte->GetCategories().AddResource(id, name, &categorie, sizeof categorie, nullptr);
    }
    for (short id = 1; id <= affectations; ++id) {
        Affectation affectation;
        affectation.objectif = -100;
        PStr name("Affectation " + std::to_string(id));
        compte->GetAffectations().AddResource(id, name, &affectation, sizeof affectation, nullptr);
    }
    AddRandomOperations(*compte, kAnalysisBenchOperations, categories, CPGetDate(1, 1, 2021), 4 * 365, seed,
                        [affectations](Operation& op, std::vector<SousOperation>&, std::mt19937& random,
                                       std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {
                            op.affectation = static_cast<short>(random() % affectations + 1);
                        });
    compte->ICompte(false, true, false, false);
    return compte;
}

// A module of the analyses without its display's currency pop-up.
template <class Module>
class BenchModule : public Module {
public:
    using Module::Module;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};
