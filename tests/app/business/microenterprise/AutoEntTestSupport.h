#pragma once
// A micro-entrepreneur's group in memory: member accounts of their kind
// (cheque accounts and others), professional by default, with the regime's
// categories; the activity settings; operations by cash date and budget
// month; the clock set to a day of the test's choosing.

#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPDate.h"
#include "system/Calendar.h"
#include "tests/app/account/document/CompteTestSupport.h"

#include <memory>
#include <optional>
#include <string>

// The regime's categories as each member account holds them.
enum : short {
    kAutoEntVentes = 1,
    kAutoEntAchats,
    kAutoEntSociales,
    kAutoEntChambre,
    kAutoEntFormation,
    kAutoEntLiberatoire,
    kAutoEntFrais,
    kAutoEntBIC,
};

class AutoEntFixture : public CompteFixture {
protected:
    void SetUp() override
    {
        SetClockForTesting(LocalInstant(2024, 10, 15, 10, 0, 0));
        CompteFixture::SetUp();
        container->AddListener(group.get(), true);
    }
    void TearDown() override
    {
        CompteFixture::TearDown();
        SetClockForTesting(std::nullopt);
    }

    // An open member of that kind (1: cheque account), its categories made.
    template <class Compte = MemoryCompte>
    Compte* Member(const std::string& fileName, unsigned char type = 1, bool pro = true)
    {
        Write(root / fileName, "account");
        auto made = std::make_unique<Compte>(fileName, CPFileSpec(root / fileName));
        const short id = group->AddCompte(made->file, 0);
        EXPECT_NE(id, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        UserCompte entry;
        EXPECT_TRUE(group->GetCompteInfos(position, &entry));
        entry.type = type;
        entry.pro = pro ? 1 : 0;
        EXPECT_TRUE(group->SetCompteInfos(position, entry));
        AddCategory(*made, kAutoEntVentes, "Ventes", kCategorieRecette, "700VEN");
        AddCategory(*made, kAutoEntAchats, "Achats", kCategorieDepense, "600ACH");
        AddCategory(*made, kAutoEntSociales, "Cotisations", kCategorieDepense, "646SOC");
        AddCategory(*made, kAutoEntChambre, "Chambre", kCategorieDepense, "635TCH");
        AddCategory(*made, kAutoEntFormation, "Formation", kCategorieDepense, "631FOR");
        AddCategory(*made, kAutoEntLiberatoire, "Libératoire", kCategorieDepense, "630PRE");
        AddCategory(*made, kAutoEntFrais, "Frais", kCategorieDepense, "625");
        AddCategory(*made, kAutoEntBIC, "Prestations", kCategorieRecette, "706BIC");
        made->ICompte(false, true, false, false);
        return made.release();
    }
    static void AddCategory(MemoryCompte& compte, short id, const char* name, TypeOfCategorie type,
                            const char* number)
    {
        Categorie record;
        record.type = type;
        SetPascal(record.noCompte, number);
        compte.GetCategories().AddResource(id, PStr(name).bytes, &record, sizeof record, nullptr);
    }
    // A reconciled operation of that day and category, in the month's
    // budget.
    static void Book(MemoryCompte& compte, CPDate date, double montant, short categorie, CPMonth mois = 0,
                     OpStatus status = kOpPointee)
    {
        Operation op;
        op.date = date;
        op.datePointe = date;
        op.montant = montant;
        op.categorie = categorie;
        op.status = status;
        unsigned short day = 0, month = 0, year = 0;
        CPGetDayMonthYear(date, &day, &month, &year);
        op.mois = mois != 0 ? mois : month;
        SetPascal(op.libelle, "Vente");
        unsigned int position = 0;
        compte.AddOperation(op, &position, false);
    }
    // Goods sold, monthly or quarterly, created long ago; no chamber tax so
    // that the split lines are the social contributions alone unless a
    // test asks for more.
    ORVUserAutoEntActivitePrefs& Settings(int periodicite)
    {
        settings.dateCreation = CPGetDate(1, 1, 2020);
        settings.activiteCommerciale = 1;
        settings.prelevementLiberatoire = 0;
        settings.formationProfessionnelle = 0;
        settings.periodiciteDeclaration = periodicite;
        return settings;
    }
    void StoreSettings() { group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(settings)); }
    // The scales without chamber tax.
    void NoChamberTax()
    {
        ORVUserAutoEntBaremePrefs bareme;
        group->GetPrefs(&bareme);
        bareme.taxeFraisChambreActiviteCommerciale = 0;
        bareme.taxeFraisChambreArtisansAchatRevente = 0;
        bareme.taxeFraisChambrePrestationsServicesBIC = 0;
        bareme.taxeFraisChambrePrestationsServicesBNC = 0;
        group->SetPrefs(static_cast<const ORVUserAutoEntBaremePrefs&>(bareme));
    }

    ORVUserAutoEntActivitePrefs settings;
};
