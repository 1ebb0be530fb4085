// The accounting lines of an account: the euro amounts of a foreign account
// through the group's rates, and the export's cache, which reads the
// account's records and currency once (the lines themselves:
// CompteEcrituresTests.cpp). The account is its store, whose amounts go into
// euros through the account's settings, a context whose group is a group in
// memory, and a broadcaster of its messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVAccountingLines.h"
#include "app/account/document/ORVEcrituresCache.h"
#include "app/account/document/ORVReusedEcriture.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/accounting/CPComptaCompte.h"
#include "framework/accounting/CPComptaRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/account/document/AccountingLinesTestSupport.h"
#include "tests/app/account/document/DisplaySettingsTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An account's store whose amounts go into euros as the account's settings
// convert them.
class ConvertingStore : public MemoryCompteStore {
public:
    using MemoryCompteStore::MemoryCompteStore;
    double MontantToEuro(double amount) const override { return settings->MontantToEuro(amount); }

    const ORVAccountSettings* settings = nullptr;
};

class CompteEcrituresOfAccount : public ::testing::Test, protected AccountingLinesCases {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(groupStorage);
        context.SetGroup(*group);
        store.BuildSets();
        store.settings = &settings;
        FillLists(store);
    }
    ORVAccountingLines& Lines() override { return lines; }

    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    TestCompteContext context = TestCompteContext::Alone();
    ConvertingStore store{"Courant"};
    CPBroadcaster account;
    DisplaySettings display;
    FakeMemberCompte member{"Courant", CPFileSpec()};
    ORVAccountSettings settings{store, context, account, display, member};
    ORVAccountingLines lines{store};
};

TEST_F(CompteEcrituresOfAccount, AForeignAccountsLinesCarryItsCodeAndEuroAmountsThroughTheGroupsRates)
{
    for (auto [id, code, taux] : {std::tuple<short, const char*, double>{1, "EUR", 1}, {2, "USD", 0.5}}) {
        Devise devise;
        devise.taux = taux;
        group->GetDevises().AddResource(id, PStr(code).bytes, devise, nullptr);
    }
    store.devise = ORVDeviseCode("USD");
    CPComptaEcriture line;
    ASSERT_TRUE(Lines().ConvertToEcritureBanque(MakeOp(-1000), &line, journal.bytes, banque));
    EXPECT_EQ(Bytes(line.devise), "USD");
    EXPECT_DOUBLE_EQ(line.credit, 1000);
    EXPECT_DOUBLE_EQ(line.montantEuro, -500);
}

// An export reads the account's records and currency through its cache:
// every line it makes is, byte for byte, the line made without the cache,
// for operations and split lines on every kind of record (numbered or not,
// missing, a rate of the third-party kind, an intra-EU acquisition), in
// euros and in another currency; a change of a list the cache read is seen
// by the next line.
TEST_F(CompteEcrituresOfAccount, TheExportsCacheMakesTheLinesMadeWithoutItAndSeesAChangedList)
{
    for (auto [id, code, taux] : {std::tuple<short, const char*, double>{1, "EUR", 1}, {2, "USD", 0.7}}) {
        Devise devise;
        devise.taux = taux;
        group->GetDevises().AddResource(id, PStr(code).bytes, devise, nullptr);
    }
    const CPComptaCompte produits = Account("700000", "Produits");
    const CPComptaCompte clients = Account("411000", "Clients");
    std::mt19937 random(23);
    std::uniform_int_distribution<int> pick(0, 99);
    // Every line of an operation, then of each of its split lines, as bytes.
    auto linesOf = [&](const Operation& op, const std::vector<SousOperation>& parts) {
        std::vector<std::vector<unsigned char>> all;
        auto keep = [&all](bool made, const auto& record) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(&record);
            all.emplace_back(bytes, bytes + sizeof record);
            all.back().push_back(made ? 1 : 0);
        };
        auto line = [] {
            CPComptaEcriture out;
            std::memset(static_cast<void*>(&out), 0, sizeof out);
            return out;
        };
        auto book = [] {
            CPComptaDepenseRecette out;
            std::memset(static_cast<void*>(&out), 0, sizeof out);
            return out;
        };
        EveryNewLine(op, parts, {&charges, &tvaDeductible, &fournisseurs, &banque, {&banque, &banque}, nullptr}, line,
                     keep);
        for (const bool flag : {false, true}) {
            CPComptaDepenseRecette entry = book();
            keep(Lines().ConvertToDepenseRecette(op, &entry, journal.bytes, produits, clients, banque,
                                                                   flag),
                 entry);
        }
        for (const SousOperation& part : parts) {
            CPComptaDepenseRecette entry = book();
            keep(Lines().ConvertToDepenseRecette(op, part, &entry, journal.bytes, produits, clients,
                                                                   banque),
                 entry);
        }
        return all;
    };
    for (const DeviseCode devise : {ORVDeviseCode("EUR"), ORVDeviseCode("USD")}) {
        SCOPED_TRACE(devise);
        store.devise = devise;
        std::vector<std::pair<Operation, std::vector<SousOperation>>> operations;
        for (int n = 0; n < 60; ++n) {
            Operation op = MakeOp((pick(random) - 60) * 3.25, pick(random) % 3 ? 0 : -1.5);
            op.categorie = short(pick(random) % 4);  // 3: none in the list
            op.tva = short(pick(random) % 6);        // 5: none in the list
            op.tiers = short(pick(random) % 4);
            op.mode = short(pick(random) % 3);
            op.status = OpStatus(pick(random) % 3);
            op.datePointe = op.date + 86400 * (pick(random) % 5);
            std::vector<SousOperation> parts;
            for (int l = 0, count = pick(random) % 3; l < count; ++l) {
                SousOperation part = MakeLine(op.montant / 3, op.montantTva / 3);
                part.categorie = short(pick(random) % 4);
                part.tva = short(pick(random) % 6);
                part.tiers = short(pick(random) % 4);
                parts.push_back(part);
            }
            operations.emplace_back(op, parts);
        }
        std::vector<std::vector<std::vector<unsigned char>>> without;
        for (const auto& [op, parts] : operations)
            without.push_back(linesOf(op, parts));
        ORVEcrituresCache cache(store, context, account);
        for (int round = 0; round < 2; ++round)  // read, then kept
            for (std::size_t n = 0; n < operations.size(); ++n)
                ASSERT_EQ(linesOf(operations[n].first, operations[n].second), without[n]) << "operation " << n;
    }

    // A category given a number while the cache lives.
    ORVEcrituresCache cache(store, context, account);
    Operation op = MakeOp(-10);
    op.categorie = kSansCompte;
    CPComptaEcriture line;
    ASSERT_TRUE(Lines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(Numero(line.compte), "600000");
    Categorie numbered;
    SetPascal(numbered.noCompte, "606300");
    store.GetCategories().SetResource(kSansCompte, &numbered, sizeof numbered);
    ASSERT_TRUE(Lines().ConvertToEcritureChargeProduit(op, false, &line, journal.bytes, charges,
                                                                         nullptr, false));
    EXPECT_EQ(Numero(line.compte), "606300");
}

// Every converter fills the whole line it is given: what the line held
// before leaves no byte in it. The default accounts given carry bytes past
// their texts, which their lines carry too.
TEST_F(CompteEcrituresOfAccount, ALineIsTheSameWhateverItsBytesHeldBefore)
{
    std::mt19937 random(41);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> byte(0, 255);
    // A default account whose bytes past its texts are not cleared.
    auto untidy = [&](CPComptaCompte account) {
        auto* bytes = reinterpret_cast<unsigned char*>(&account);
        for (std::size_t n = 1 + account.numero[0]; n < sizeof account.numero; ++n)
            bytes[n] = static_cast<unsigned char>(byte(random));
        account.pad = 0x5A;
        for (std::size_t n = 1 + account.intitule[0]; n < sizeof account.intitule; ++n)
            account.intitule[n] = static_cast<unsigned char>(byte(random));
        return account;
    };
    const CPComptaCompte chargesU = untidy(charges), tvaU = untidy(tvaDeductible),
                         fournisseursU = untidy(fournisseurs), banqueU = untidy(banque), analytic = untidy(banque);
    auto linesOf = [&](const Operation& op, const std::vector<SousOperation>& parts, int fill) {
        std::vector<std::vector<unsigned char>> all;
        auto fresh = [&] {
            CPComptaEcriture out;
            std::memset(static_cast<void*>(&out), fill < 0 ? 0 : fill, sizeof out);
            if (fill == 256) {
                auto* bytes = reinterpret_cast<unsigned char*>(&out);
                for (std::size_t n = 0; n < sizeof out; ++n)
                    bytes[n] = static_cast<unsigned char>(byte(random));
            }
            return out;
        };
        auto keep = [&all](bool made, const CPComptaEcriture& line) {
            // Only a line made is a line.
            if (!made) {
                all.push_back({0});
                return;
            }
            const auto* bytes = reinterpret_cast<const unsigned char*>(&line);
            all.emplace_back(bytes, bytes + sizeof line);
        };
        EveryNewLine(op, parts, {&chargesU, &tvaU, &fournisseursU, &banqueU, {nullptr, &analytic}, &analytic}, fresh,
                     keep);
        return all;
    };
    for (int n = 0; n < 80; ++n) {
        SCOPED_TRACE(n);
        Operation op = MakeOp((pick(random) - 60) * 3.25, pick(random) % 3 ? 0 : -1.5);
        op.categorie = short(pick(random) % 4);  // 3: none in the list
        op.tva = short(pick(random) % 6);        // 5: none in the list
        op.tiers = short(pick(random) % 4);
        op.status = OpStatus(pick(random) % 3);
        op.datePointe = op.date + 86400 * (pick(random) % 5);
        // Labels of every length, up to the field's.
        const std::string label(std::size_t(pick(random) * 255 / 99), 'x');
        SetPascal(op.libelle, label.substr(0, std::min<std::size_t>(label.size(), 99)));
        SetPascal(op.noPiece, std::string(std::size_t(pick(random) % 12), '7'));
        std::vector<SousOperation> parts;
        for (int l = 0, count = pick(random) % 3; l < count; ++l) {
            SousOperation part = MakeLine(op.montant / 3, op.montantTva / 3);
            part.categorie = short(pick(random) % 4);
            part.tva = short(pick(random) % 6);
            part.tiers = short(pick(random) % 4);
            SetPascal(part.libelle, std::string(std::size_t(pick(random) % 90), 'y'));
            parts.push_back(part);
        }
        const auto expected = linesOf(op, parts, -1);
        // Over lines full of other bytes, with and without the export's
        // cache (which keeps the lines' accounts once found).
        EXPECT_EQ(linesOf(op, parts, 0xFF), expected);
        EXPECT_EQ(linesOf(op, parts, 256), expected);
        ORVEcrituresCache cache(store, context, account);
        for (int round = 0; round < 2; ++round) {
            EXPECT_EQ(linesOf(op, parts, 256), expected);
            EXPECT_EQ(linesOf(op, parts, -1), expected);
        }
    }
}

// One line filled again and again, as an export fills its own, holds after
// each fill every byte a new line's fill gives: nothing of the line before
// lingers, whatever accounts come and go (kept as they stand or not, with
// bytes past their texts or none, more of them kept than the line has room
// for) and whatever the lengths of the labels.
TEST_F(CompteEcrituresOfAccount, ALineFilledAgainHoldsWhatANewLineWould)
{
    std::mt19937 random(57);
    std::uniform_int_distribution<int> pick(0, 99);
    std::uniform_int_distribution<int> byte(1, 255);
    // Accounts of labels of every length, every third with bytes past it.
    std::vector<CPComptaCompte> accounts;
    for (int n = 0; n < 48; ++n) {
        CPComptaCompte account = Account(std::to_string(600000 + n), std::string(std::size_t(n * 5 % 255), 'a'));
        account.pad = static_cast<unsigned char>(n);
        if (n % 3 == 0)
            for (std::size_t k = 1 + account.intitule[0]; k < sizeof account.intitule; k += 5)
                account.intitule[k] = static_cast<unsigned char>(byte(random));
        accounts.push_back(account);
    }
    CPComptaCompte changing = accounts[1];
    ORVReusedEcriture reused;
    // Kept as they stand: the one that changes, told again at each change,
    // and more than the line has room for.
    reused.Keeps(changing);
    for (const CPComptaCompte& account : accounts)
        reused.Keeps(account);
    const auto some = [&] { return &accounts[std::size_t(pick(random)) % accounts.size()]; };

    for (int n = 0; n < 120; ++n) {
        SCOPED_TRACE(n);
        Operation op = MakeOp((pick(random) - 60) * 3.25, pick(random) % 3 ? 0 : -1.5);
        op.categorie = short(pick(random) % 4);
        op.tva = short(pick(random) % 6);
        op.tiers = short(pick(random) % 4);
        op.status = OpStatus(pick(random) % 3);
        op.datePointe = op.date + 86400 * (pick(random) % 5);
        SetPascal(op.libelle, std::string(std::size_t(pick(random)), 'x'));
        std::vector<SousOperation> parts;
        for (int l = 0, count = pick(random) % 3; l < count; ++l) {
            SousOperation part = MakeLine(op.montant / 3, op.montantTva / 3);
            part.categorie = short(pick(random) % 4);
            part.tva = short(pick(random) % 6);
            part.tiers = short(pick(random) % 4);
            SetPascal(part.libelle, std::string(std::size_t(pick(random)), 'y'));
            parts.push_back(part);
        }
        if (n % 4 == 0) {
            changing = *some();
            reused.Keeps(changing);
        }
        const LineDefaults d{some(), some(), n % 2 ? &changing : some(), some(), {nullptr, some()}, &changing};
        std::vector<std::vector<unsigned char>> expected;
        EveryNewLine(
            op, parts, d,
            [] {
                CPComptaEcriture out;
                std::memset(static_cast<void*>(&out), 0, sizeof out);
                return out;
            },
            [&](bool made, const CPComptaEcriture& line) {
                const auto* bytes = reinterpret_cast<const unsigned char*>(&line);
                expected.emplace_back(made ? bytes : nullptr, made ? bytes + sizeof line : nullptr);
            });
        // Through the export's cache every other operation.
        std::optional<ORVEcrituresCache> cache;
        if (n % 2)
            cache.emplace(store, context, account);
        std::size_t at = 0;
        EveryLine(
            op, parts, d, [&]() -> ORVReusedEcriture& { return reused; },
            [&](bool made) {
                ASSERT_LT(at, expected.size());
                SCOPED_TRACE(at);
                if (made) {
                    const auto* bytes = reinterpret_cast<const unsigned char*>(&reused.Line());
                    EXPECT_EQ(std::vector<unsigned char>(bytes, bytes + sizeof reused.Line()), expected[at]);
                } else {
                    EXPECT_TRUE(expected[at].empty());
                }
                ++at;
            });
        EXPECT_EQ(at, expected.size());
    }
}

}  // namespace
