#pragma once

// The small book the export tests write out (groceries split in two lines
// and a salary, in March 2024) and the rows of a text they wrote.

#include <string>
#include <vector>

#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/framework/core/StringTestSupport.h"

inline void AddGroceriesAndSalary(MemoryCompteStore& store)
{
    Operation first;
    SetPascal(first.libelle, "Courses");
    first.montant = -100;
    first.date = CPGetDate(14, 3, 2024);
    SousOperation a;
    SetPascal(a.libelle, "Pain");
    a.montant = -40;
    SousOperation b;
    SetPascal(b.libelle, "Lait");
    b.montant = -60;
    first.sousOpsNbr = 2;
    store.AddMemoryOperation(first, {a, b});
    Operation second;
    SetPascal(second.libelle, "Salaire");
    second.montant = 2000;
    second.date = CPGetDate(28, 3, 2024);
    store.AddMemoryOperation(second);
}

// The rows of an exported text, each ended by `ending`, split at tabs into
// their fields (a last row without its ending too).
inline std::vector<std::vector<std::string>> TabRows(const std::string& text, const std::string& ending)
{
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find(ending, start);
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        rows.push_back(fields);
        if (end == std::string::npos)
            break;
        start = end + ending.size();
    }
    return rows;
}
