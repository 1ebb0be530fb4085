/*
 * Sets the default dates of the records and holds the two operations of a journal-entry line.
 */
#include "framework/accounting/CPComptaRecords.h"

#include <string_view>
#include <utility>

// Members are initialised in the order of their declaration, so `creation` must stay declared
// before `date`, which copies it.
CPComptaEcriture::CPComptaEcriture() : creation(CPGetDate()), date(creation) {}

void CPComptaEcriture::SwitchDebCred()
{
    std::swap(debit, credit);
    montantEuro = -montantEuro;
}

bool CPComptaEcriture::IsEnEuros() const
{
    const std::string_view code(reinterpret_cast<const char*>(devise + 1), devise[0]);
    return code == "E" || code == "EUR" || code == "XEU";
}

CPComptaDepenseRecette::CPComptaDepenseRecette() : creation(CPGetDate()), date(creation), datePointe(creation) {}

// Unlike the other two records, `creation` stays 0 here.
CPComptaDepRecEcriture::CPComptaDepRecEcriture() : date(CPGetDate()) {}
