#pragma once
// What the VAT tests share: a group in euros and dollars whose member
// accounts take part in VAT, each with the same VAT rates under ids of its
// own, a clock set to 15 June 2024, the group's VAT settings, operations
// made and announced as the account announces them, and a statement on a
// recording table.

#include "app/business/vat/ORVUserTVA.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTable.h"
#include "system/Calendar.h"
#include "tests/app/details/DetailTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vat_testing {

using namespace detail_testing;

// The rates each member holds, by name; the id is the member's own.
enum Rate : short {
    kVente20,          // sales, normal rate, goods
    kVente55,          // sales, reduced rate, goods
    kPrestation20,     // sales, normal rate, services
    kVenteDOM,         // sales, overseas normal rate
    kVenteDOMReduit,   // sales, overseas reduced rate
    kLivraison,        // deliveries within the EU
    kExport,           // exports outside the EU
    kNonImposable,     // other non-taxable operations
    kAchat20,          // purchases
    kImmo20,           // purchases of fixed assets
    kAcquisition20,    // acquisitions within the EU, normal rate
    kAcquisition55,    // acquisitions within the EU, reduced rate
    kAcquisitionImmo,  // acquisitions within the EU of fixed assets
    kPrestationCEE,    // purchases of services within the EU
    kImport,           // imports: no effect
    kPaiement,         // VAT payments and refunds
    kRateCount,
};

struct RateSpec {
    const char* name;
    double taux;
    AffectationTVA affectation;
    TypeOfTauxTVA typeOfTaux;
    TypeOfTVA typeOfTVA;
    bool immobilisation;
};

inline constexpr RateSpec kRates[kRateCount] = {
    {"Vente 20", 20, 1, 1, 1, false},        {"Vente 5,5", 5.5, 1, 2, 1, false},
    {"Prestation 20", 20, 1, 1, 2, false},   {"Vente DOM", 8.5, 1, 3, 1, false},
    {"Vente DOM r", 2.1, 1, 4, 1, false},    {"Livraison CE", 0, 2, 1, 1, false},
    {"Export", 0, 3, 1, 1, false},           {"Non imposable", 0, 9, 1, 1, false},
    {"Achat 20", 20, 4, 1, 1, false},        {"Immo 20", 20, 4, 1, 1, true},
    {"Acquisition 20", 20, 5, 1, 1, false},  {"Acquisition 5,5", 5.5, 5, 2, 1, false},
    {"Acquisition immo", 20, 5, 1, 1, true}, {"Prestation CE", 20, 8, 1, 2, false},
    {"Import", 20, 6, 1, 1, false},          {"TVA", 0, 7, 1, 1, false},
};

// A statement with no window: no currency pop-up.
class TestTVA : public ORVUserTVA {
public:
    using ORVUserTVA::ORVUserTVA;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// Counts the redraws the statement asks for.
class RecordingTable : public CPTable {
public:
    void CellsChanged() override { ++cellsChanged; }
    void NbOfHeadersChanged(CPTableHeader& header) override { headers.push_back(&header); }
    int cellsChanged = 0;
    std::vector<CPTableHeader*> headers;
};

// The 'UMOD' messages of a module.
class ModuleMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVUserModuleMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

class VatFixture : public DetailFixture {
protected:
    void SetUp() override
    {
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        DetailFixture::SetUp();
        container->AddListener(group.get(), true);
        auto& devises = group->GetDevises();
        devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
        Devise dollar;
        dollar.taux = 2;  // one dollar is two euros
        devises.AddResource(2, PStr("USD"), dollar, nullptr);
        euros = OpenMember("Ventes.cpt", "EUR", 100);
        dollars = OpenMember("Achats.cpt", "USD", 200);
    }
    void TearDown() override
    {
        DetailFixture::TearDown();
        SetClockForTesting(std::nullopt);
    }

    // An open member taking part in VAT, in that currency, its rates' ids
    // starting at `firstRate`.
    MemoryCompte* OpenMember(const std::string& fileName, const char* devise, short firstRate)
    {
        auto made = MakeCompte(fileName, fileName);
        CPFileSpec file(root / fileName);
        const short id = group->AddCompte(file, 0);
        EXPECT_NE(id, 0);
        short position = 0;
        EXPECT_TRUE(group->GetCompteIndex(id, &position));
        group->CheckModule(position, kORVUserTVAModule, true);
        made->devise = group->DeviseNameToCode(PStr(devise));
        for (short r = 0; r < kRateCount; ++r) {
            TauxTVA rate;
            rate.taux = kRates[r].taux;
            rate.affectation = kRates[r].affectation;
            rate.typeOfTaux = kRates[r].typeOfTaux;
            rate.typeOfTVA = kRates[r].typeOfTVA;
            rate.immobilisation = kRates[r].immobilisation;
            AddListRecord(made->GetTVAs(), static_cast<short>(firstRate + r), kRates[r].name, rate);
        }
        MemoryCompte* open = CompteFixture::Open(std::move(made));
        firstRates.emplace_back(open, firstRate);
        return open;
    }
    short RateID(MemoryCompte& member, Rate rate) const
    {
        for (const auto& [compte, first] : firstRates)
            if (compte == &member)
                return static_cast<short>(first + rate);
        return 0;
    }

    void SetPrefs(TypeDeclarationTVA frequence, bool previsionnel = false, bool tvaSurDebits = false,
                  double encours = 0)
    {
        ORVUserCalculTVAPrefs prefs;
        group->GetPrefs(&prefs);
        prefs.frequence = frequence;
        prefs.previsionnel = previsionnel;
        prefs.tvaSurDebits = tvaSurDebits;
        prefs.encours = encours;
        group->SetPrefs(prefs);
    }

    // An operation of `montant` with `tva` of VAT at that rate of the member.
    Operation Line(MemoryCompte& member, Rate rate, double montant, double tva, CPDate date,
                   OpStatus status = kOpEngagee, CPDate datePointe = 0)
    {
        Operation op = MakeOp(montant, tva, status);
        op.date = date;
        op.datePointe = datePointe;
        op.mois = CPGetMonth(date);
        op.tva = RateID(member, rate);
        return op;
    }

    // Stored through the account, which announces it; its position.
    static unsigned int Store(MemoryCompte& member, Operation op)
    {
        unsigned int position = 0;
        member.AddOperation(op, &position, false);
        return position;
    }
    static unsigned int StoreLine(MemoryCompte& member, unsigned int position, SousOperation line)
    {
        unsigned int linePosition = 0;
        member.AddSousOperation(position, line, &linePosition);
        return linePosition;
    }

    // A statement over the members as they are.
    std::unique_ptr<TestTVA> Statement(RecordingTable* table = nullptr)
    {
        auto statement = std::make_unique<TestTVA>(*group);
        if (table)
            statement->AttachTable(table, &*columns.emplace_back(std::make_unique<CPTableHeader>(*table, true)));
        statement->Reset();
        statement->Preload();
        return statement;
    }

    // The period of that month (by the statement's settings), or none.
    static std::optional<ORVCalculTVAItem> PeriodOf(const ORVUserTVA& statement, unsigned short month,
                                                    unsigned short year)
    {
        for (unsigned int i = 1; i <= statement.GetNbOfTVAItems(); ++i) {
            ORVCalculTVAItem item;
            statement.GetTVAItem(i, &item);
            if (item.IsConcerned(month, year))
                return item;
        }
        return std::nullopt;
    }

    // Stores a declaration in the group's set.
    short Declare(const DeclarationTVA& declaration)
    {
        CPResourceSet& set = group->GetDeclarationsTVA();
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr("Déclaration"), &declaration, sizeof declaration, nullptr);
        return id;
    }

    MemoryCompte* euros = nullptr;
    MemoryCompte* dollars = nullptr;
    std::vector<std::pair<MemoryCompte*, short>> firstRates;
    std::vector<std::unique_ptr<CPTableHeader>> columns;
};

}  // namespace vat_testing
