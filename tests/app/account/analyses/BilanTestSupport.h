#pragma once
// What the balance-sheet tests share: sheets whose currency pop-up is a
// double, an account opened on 15 June 2024 (Paris, French calendar) with
// categories of each kind, and the month totals the tests feed its totals
// engine directly.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/application/ORVWindow.h"
#include "framework/ui/CPControl.h"
#include "system/Calendar.h"
#include "system/MacRoman.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/system/CalendarTestSupport.h"

// The detail filter a cell opened, as the kind the test expects (null
// otherwise).
template <class Filter>
Filter* As(const std::unique_ptr<CPCellViewer>& viewer)
{
    return dynamic_cast<Filter*>(viewer.get());
}

using Bilan = TestSheet<ORVCompteBilan>;
using SubBilan = TestSheet<ORVCompteSubBilan>;

class BilanFixture : public CompteFixture {
protected:
    // Categories 1 and 2 are expenses, 3 a receipt, 4 savings, 5 of no kind.
    static constexpr short kAlimentation = 1, kLoyer = 2, kSalaire = 3, kLivret = 4, kDivers = 5;

    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = Open(MakeSheetCompte());
        AddCategorie(kAlimentation, "Alimentation", kCategorieDepense);
        AddCategorie(kLoyer, "Loyer", kCategorieDepense);
        AddCategorie(kSalaire, "Salaire", kCategorieRecette);
        AddCategorie(kLivret, "Livret", kCategorieEpargne);
        AddCategorie(kDivers, "Divers", 0);
    }
    void TearDown() override { CompteFixture::TearDown(); }

    // A currency of the group, by its code, name and rate.
    DeviseCode AddDevise(short id, const char* code, const char* name, double rate)
    {
        Devise devise;
        devise.taux = rate;
        SetPascal(devise.monnaie, name);
        group->GetDevises().AddResource(id, PStr(code).bytes, &devise, sizeof devise, nullptr);
        return group->DeviseNameToCode(PStr(code).bytes);
    }

    // The account the sheets are made over, before it is opened.
    virtual std::unique_ptr<MemoryCompte> MakeSheetCompte() { return MakeCompte("Courant.cpt", "Courant"); }

    void AddCategorie(short id, const std::string& name, TypeOfCategorie type, double objectif = 0)
    {
        Categorie categorie;
        categorie.type = type;
        categorie.objectif = objectif;
        compte->GetCategories().AddResource(id, PStr(name), &categorie, sizeof categorie, nullptr);
    }
    void SetCategorieType(short id, TypeOfCategorie type)
    {
        auto& categories = dynamic_cast<CPResourceSet_T<Categorie>&>(compte->GetCategories());
        Categorie categorie;
        categories.GetResource(id, &categorie);
        categorie.type = type;
        categories.SetResource(id, categorie);
    }
    // `amount` (signed: receipts above 0) of `status` into the category's
    // total of that month, announced as a live change.
    void Feed(short categorie, int month, int year, double amount, OpStatus status = kOpEngagee)
    {
        compte->GetTotaux()->AddToCategoriesTotaux(compte->AsTotauxCompte(), status, categorie,
                                                   CPGetDate(15, month, year), static_cast<unsigned short>(month),
                                                   amount > 0, amount, false);
    }
    std::unique_ptr<Bilan> MakeBilan(bool registered = true)
    {
        auto sheet = std::make_unique<Bilan>(
            *compte, kBilanResultat, dynamic_cast<CPResourceSet_T<Categorie>&>(compte->GetCategories()), registered);
        sheet->ICompteBilan(nullptr);
        return sheet;
    }
    std::unique_ptr<SubBilan> MakeSubBilan(TypeOfBilan kind)
    {
        auto sheet = std::make_unique<SubBilan>(*compte, kind, true);
        sheet->ICompteBilan(nullptr);
        return sheet;
    }
    // Line `line` of the cell of category row `row` and column `column`.
    static double Cell(ORVCompteBilan& sheet, int row, int column, short line = 1)
    {
        return sheet.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    static double Total(ORVCompteBilan& sheet, int column, short line = 1)
    {
        return sheet.GetTable().GetNumTotal(column, line, nullptr, nullptr, nullptr);
    }
    static double Cumul(ORVCompteBilan& sheet, int column, short line = 1)
    {
        return sheet.GetTable().GetNumCumul(column, line, nullptr, nullptr, nullptr);
    }
    static std::string ColumnName(ORVCompteBilan& sheet, int column)
    {
        unsigned char name[256] = {0};
        unsigned char face = 0;
        sheet.GetColumns().GetHeaderName(column, name, &face, nullptr);
        return Bytes(name);
    }
    // Row names of a sheet, its Total and Cumul rows left out.
    static std::vector<std::string> RowNames(ORVCompteBilan& sheet)
    {
        std::vector<std::string> names;
        for (int row = 1; row <= sheet.GetRows().GetNbOfDataHeaders(); ++row) {
            unsigned char name[256] = {0};
            sheet.GetRows().GetHeaderName(row, name, nullptr, nullptr);
            names.push_back(Bytes(name));
        }
        return names;
    }
    template <class Sheet>
    static void ExpectPeriod(Sheet& sheet, int beginMonth, int beginYear, int months)
    {
        unsigned short month = 0, year = 0;
        sheet.GetPeriod().GetBeginMonthYear(&month, &year);
        EXPECT_EQ(month, beginMonth);
        EXPECT_EQ(year, beginYear);
        EXPECT_EQ(sheet.GetPeriod().GetNbOfMonths(), months);
    }

    PeriodTableEnvironment environment;
    MemoryCompte* compte = nullptr;  // the container's
    HeldKeysAndBeeps* feedback = environment.feedback;
    SheetWindows& windows = environment.windows;
};
