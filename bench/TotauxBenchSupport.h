#pragma once
// The generator of large accounts that the totals benchmarks share: named
// lists, then operations in date order with VAT, split lines, third
// parties and deals, reproducible from a seed.

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "tests/app/totals/TotauxTestSupport.h"

// The shape of a generated account.
struct CompteShape {
    int operations = 60000;
    int years = 10;
    int splitPercent = 20;  // operations with three split lines
    short categories = 200;
    short postes = 30;  // budget items, the categories spread among them
    short tiers = 500;
    short affaires = 40;
    unsigned int seed = 1;
};

inline void NameLists(FakeTotauxCompte& compte, const CompteShape& shape)
{
    for (short id = 1; id <= shape.categories; ++id)
        FakeCompte::AddNamed(compte.GetCategories(), id, "Cat" + std::to_string(id));
    for (short id = 1; id <= shape.tiers; ++id)
        FakeCompte::AddNamed(compte.GetTiers(), id, "Tiers" + std::to_string(id));
    for (short id = 1; id <= shape.affaires; ++id)
        FakeCompte::AddNamed(compte.GetAffaires(), id, "Affaire" + std::to_string(id));
}

// Labels of the operations, in turn (Mac Roman, some accented).
inline const char* const kLabels[] = {"Caf\x8e de la gare",
                               "\x83lectricit\x8e",
                               "Cr\x8f"
                               "che du parc",
                               "Supermarch\x8e",
                               "Pharmacie",
                               "Th\x8e\x89tre",
                               "Loyer",
                               "Boulangerie"};

// Operations in date order over the years of the shape: 10 % planned, 30 %
// committed, 60 % reconciled; a third with 20 % VAT; most in the budget
// month of their date, some a month either side.
inline void FillCompte(FakeTotauxCompte& compte, const CompteShape& shape)
{
    std::mt19937 random(shape.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    std::uniform_int_distribution<int> category(0, shape.categories);
    std::uniform_int_distribution<int> tiers(0, shape.tiers);
    std::uniform_int_distribution<int> affaire(0, shape.affaires);
    const CPDate first = CPGetDate(1, 1, 2014);
    const long long days = 365LL * shape.years;
    for (int i = 0; i < shape.operations; ++i) {
        Operation op;
        op.date = first + static_cast<CPDate>(days * i / shape.operations) * kCPSecondsPerDay;
        const int status = percent(random);
        op.status = status < 10 ? kOpPrevue : status < 40 ? kOpEngagee : kOpPointee;
        op.montant = cents(random) / 100.0;
        op.montantTva = percent(random) < 33 ? op.montant / 6 : 0;
        op.categorie = short(category(random));
        op.tiers = short(tiers(random));
        op.affaire = short(affaire(random));
        const int shift = percent(random) < 10 ? (percent(random) < 50 ? 11 : 1) : 0;
        op.mois = static_cast<unsigned short>((CPGetMonth(op.date) - 1 + shift) % 12 + 1);
        const std::string label = kLabels[i % 8];
        op.libelle[0] = static_cast<unsigned char>(label.size());
        std::copy(label.begin(), label.end(), op.libelle + 1);
        std::vector<SousOperation> lines;
        if (percent(random) < shape.splitPercent)
            for (int k = 0; k < 3; ++k) {
                SousOperation line(op);
                line.montant = op.montant / 3;
                line.montantTva = op.montantTva / 3;
                line.categorie = short(category(random));
                line.tiers = short(tiers(random));
                lines.push_back(line);
            }
        compte.Add(op, std::move(lines));
    }
}
