#pragma once
// An account at its largest for the benchmarks: 60,000 operations over a
// year, a third of them with two split lines, held in memory (fewer when
// asked, and over a file when a group's member).

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPDate.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

constexpr int kLargeCompteOperations = 60000;

inline std::unique_ptr<MemoryCompte> MakeLargeCompte(const std::string& name, int operations = kLargeCompteOperations,
                                                    CPFileSpec file = CPFileSpec())
{
    auto compte = std::make_unique<MemoryCompte>(name, std::move(file));
    for (int n = 0; n < operations; ++n) {
        Operation op;
        op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12), 2024);
        SetPascal(op.libelle, "Operation " + std::to_string(n));
        op.montant = -(n % 1000) / 10.0;
        std::vector<SousOperation> lines;
        if (n % 3 == 0) {
            for (int l = 0; l < 2; ++l) {
                SousOperation line(op);
                SetPascal(line.libelle, "Ligne " + std::to_string(l));
                line.montant = op.montant / 2;
                lines.push_back(line);
            }
            op.sousOpsNbr = 2;
        }
        compte->AddMemoryOperation(op, lines);
    }
    return compte;
}
