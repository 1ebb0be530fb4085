#pragma once
// The operations of the benchmarks over one account in memory: `count`
// operations on random days of the `days` days from `first`, a fifth of
// them receipts, amounts of 0.01 to 5,000.00, categories 1 to `categories`,
// the budget month of the date and a random status. `more` may give each
// its split lines or its security movement, drawing from the same random
// sequence and category draw.

#include <random>
#include <utility>
#include <vector>

#include "tests/app/account/document/CompteTestSupport.h"

template <class More>
void AddRandomOperations(MemoryCompte& compte, int count, short categories, CPDate first, int days, unsigned seed,
                         More more)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> day(0, days - 1);
    std::uniform_int_distribution<int> category(1, categories);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(1, 500000);
    for (int i = 0; i < count; ++i) {
        Operation op;
        op.date = first + CPDate(day(random)) * 86400;
        op.montant = (percent(random) < 20 ? 1 : -1) * cents(random) / 100.0;
        op.categorie = short(category(random));
        op.mois = static_cast<unsigned short>(CPGetMonth(op.date));
        op.status = static_cast<OpStatus>(percent(random) % 3);
        std::vector<SousOperation> lines;
        more(op, lines, random, percent, category);
        compte.AddMemoryOperation(op, std::move(lines));
    }
}
