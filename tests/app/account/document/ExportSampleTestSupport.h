#pragma once

// The small book the export tests write out: groceries split in two lines
// and a salary, in March 2024.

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
