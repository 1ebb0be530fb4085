#pragma once
// What the assignments tests share: the balance-sheet fixture (an account
// opened on 15 June 2024 with categories of each kind) over an account
// whose reference operations are the account's own, three assignments,
// operations written through the account as the register writes them, and
// analyses whose currency pop-up is the test's.

#include "app/account/analyses/ORVCompteAffectations.h"
#include "tests/app/account/analyses/BilanTestSupport.h"
#include "tests/app/account/document/CompteReferencesTestSupport.h"

using Affectations = TestSheet<ORVCompteAffectations>;

class AffectationsFixture : public BilanFixture {
protected:
    static constexpr short kVacances = 1, kTravaux = 2, kVoiture = 3;

    void SetUp() override
    {
        BilanFixture::SetUp();
        AddAffectation(kVacances, "Vacances");
        AddAffectation(kTravaux, "Travaux");
        AddAffectation(kVoiture, "Voiture");
    }
    std::unique_ptr<MemoryCompte> MakeSheetCompte() override
    {
        Write(root / "Courant.cpt", "account");
        return std::make_unique<ReferencesCompte>("Courant", CPFileSpec(root / "Courant.cpt"));
    }
    ReferencesCompte& Refs() { return static_cast<ReferencesCompte&>(*compte); }

    void AddAffectation(short id, const std::string& name, double objectif = 0, CPResID color = 0)
    {
        Affectation affectation;
        affectation.objectif = objectif;
        affectation.colorID = color;
        compte->GetAffectations().AddResource(id, PStr(name), &affectation, sizeof affectation, nullptr);
    }
    Affectation ReadAffectation(short id)
    {
        Affectation affectation;
        compte->GetAffectations().GetResource(id, &affectation, sizeof affectation);
        return affectation;
    }
    // An operation of the 15th of that month, written through the account.
    unsigned int Write(double amount, short affectation, int month, int year = 2024, OpStatus status = kOpEngagee,
                       short categorie = 0, double tva = 0)
    {
        Operation op;
        op.montant = amount;
        op.montantTva = tva;
        op.status = status;
        op.date = CPGetDate(15, static_cast<unsigned short>(month), static_cast<unsigned short>(year));
        op.mois = static_cast<CPMonth>(month);  // the budget month, as the register sets it
        op.affectation = affectation;
        op.categorie = categorie;
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        return position;
    }
    using BilanFixture::Write;
    std::unique_ptr<Affectations> MakeAffectations(bool registered = true)
    {
        auto module = std::make_unique<Affectations>(*compte, registered);
        module->ICompteAffectations(nullptr);
        return module;
    }
    static double Cell(ORVCompteAffectations& module, int row, int column, short line = 1)
    {
        return module.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    static double Total(ORVCompteAffectations& module, int column, short line = 1)
    {
        return module.GetTable().GetNumTotal(column, line, nullptr, nullptr, nullptr);
    }
    static double Cumul(ORVCompteAffectations& module, int column, short line = 1)
    {
        return module.GetTable().GetNumCumul(column, line, nullptr, nullptr, nullptr);
    }
    static int RowOf(ORVCompteAffectations& module, short id) { return module.GetRows().GetHeaderIndex(id); }
};
