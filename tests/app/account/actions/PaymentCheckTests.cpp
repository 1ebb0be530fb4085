// The payment check: the account's bank identity, then every selected
// operation line, first failure reported; and the SEPA refusals that follow
// the check's own tests.

#include <string>
#include <vector>

#include "tests/app/account/actions/PaymentTestSupport.h"

namespace {

class PaymentCheck : public PaymentFixture {
protected:
    // The check with alerts; the message shown, or "" when it passed.
    std::string Check(ORVTeletransmissionType kind)
    {
        const std::size_t before = Alerts().size();
        const bool passed = CheckForTeletransmission(*compte, lines, kind, true);
        const std::vector<std::string> alerts = Alerts();
        EXPECT_EQ(alerts.size(), before + (passed ? 0 : 1));
        return passed || alerts.size() == before ? std::string() : alerts.back();
    }
    // One line paying `montant` to a complete third party.
    void OnePayment(double montant) { AddOperation("Paiement", montant, AddTiers("Dupont")); }
};

const std::string kEmetteurMessage =
    MacRoman("Votre numéro d'émetteur ne contient pas 6 ou 13 caractères ! Voir Préférences du compte, onglet Compte.");

TEST_F(PaymentCheck, TheEmitterNumberMustHave6Or13CharactersForTransfersAndDebitsOnly)
{
    const struct {
        std::string emetteur;
        bool transfersPass;
    } cases[] = {
        {"", false},        {"12345", false},        {"123456", true},
        {"1234567", false}, {"123456789012", false}, {"FR12ZZZ123456", true},
    };
    for (const auto& c : cases) {
        for (ORVTeletransmissionType kind :
             {kTeletransmissionVirements, kTeletransmissionPrelevements, kTeletransmissionLCR}) {
            lines.Clear();
            SetBank(c.emetteur, "CCBPFRPPNAN");
            OnePayment(kind == kTeletransmissionVirements ? -50 : 50);
            const bool expected = kind == kTeletransmissionLCR || c.transfersPass;
            EXPECT_EQ(Check(kind), expected ? "" : kEmetteurMessage)
                << "emitter \"" << c.emetteur << "\", kind " << int(kind);
        }
    }
}

TEST_F(PaymentCheck, TheAccountNeedsItsCompanyItsRIBAndForLCRItsBankName)
{
    const std::string company =
        MacRoman("Vous devez indiquer votre raison sociale. Voir Préférences du compte, onglet Banque.");
    const std::string rib =
        MacRoman("Vous devez indiquer votre RIB complet. Voir Préférences du compte, onglet Compte.");
    const std::string bankName =
        MacRoman("Vous devez indiquer le nom de votre banque. Voir Préférences du compte, onglet Banque.");
    const struct {
        const char* what;
        void (*change)(ORVCompteBanqueInfos&, ORVUserAddress&);
        std::string virements, prelevements, lcr;
    } cases[] = {
        {"no company", [](ORVCompteBanqueInfos&, ORVUserAddress& a) { a.company[0] = 0; }, company, company, company},
        {"no bank code", [](ORVCompteBanqueInfos& b, ORVUserAddress&) { b.etablissement[0] = 0; }, rib, rib, rib},
        {"no branch code", [](ORVCompteBanqueInfos& b, ORVUserAddress&) { b.guichet[0] = 0; }, rib, rib, rib},
        {"no account number", [](ORVCompteBanqueInfos& b, ORVUserAddress&) { b.numeroCompte[0] = 0; }, rib, rib, rib},
        {"no bank name", [](ORVCompteBanqueInfos& b, ORVUserAddress&) { b.banque[0] = 0; }, "", "", bankName},
        // The company comes before the RIB, the emitter number before both.
        {"no company and no RIB",
         [](ORVCompteBanqueInfos& b, ORVUserAddress& a) {
             a.company[0] = 0;
             b.guichet[0] = 0;
         },
         company, company, company},
        {"a short emitter number and no company",
         [](ORVCompteBanqueInfos& b, ORVUserAddress& a) {
             a.company[0] = 0;
             SetField(b.noEmetteur, "12345");
         },
         kEmetteurMessage, kEmetteurMessage, company},
    };
    for (const auto& c : cases) {
        const struct {
            ORVTeletransmissionType kind;
            std::string expected;
        } kinds[] = {{kTeletransmissionVirements, c.virements},
                     {kTeletransmissionPrelevements, c.prelevements},
                     {kTeletransmissionLCR, c.lcr}};
        for (const auto& k : kinds) {
            // A 6-character emitter: the 160-character files, without the
            // SEPA refusals that a broken RIB would also bring.
            SetBank("123456", "CCBPFRPPNAN");
            ORVUserAddress holder;
            compte->GetUserAddress(&holder);
            SetField(holder.company, "Boulangerie Martin");
            ORVCompteBanqueInfos bank;
            compte->GetBanqueInfos(&bank);
            c.change(bank, holder);
            compte->SetBanqueInfos(bank);
            compte->SetUserAddress(holder);
            lines.Clear();
            OnePayment(k.kind == kTeletransmissionVirements ? -50 : 50);
            EXPECT_EQ(Check(k.kind), k.expected) << c.what << ", kind " << int(k.kind);
        }
    }
}

TEST_F(PaymentCheck, ABlankCompanyIsNotAnEmptyOne)
{
    ChangeHolder([](ORVUserAddress& holder) { SetField(holder.company, "   "); });
    OnePayment(-50);
    EXPECT_EQ(Check(kTeletransmissionVirements), "");
    // Without a last name either, a SEPA file would have no sender name.
    ChangeHolder([](ORVUserAddress& holder) { holder.lastName[0] = 0; });
    EXPECT_EQ(Check(kTeletransmissionVirements),
              MacRoman("Vous devez indiquer votre raison sociale ou votre nom. Voir Préférences du compte, onglet "
                       "Banque."));
}

// The sign tests let amounts within 0.0001 of zero through; with a SEPA
// emitter the amount test that follows refuses what rounds to 0.00.
TEST_F(PaymentCheck, TheSignTestsComeBeforeTheSepaAmountTest)
{
    const std::string notDepense = MacRoman("L'opération 'Paiement' n'a pas une dépense !");
    const std::string notRecette = MacRoman("L'opération 'Paiement' n'a pas une recette !");
    const std::string amount =
        MacRoman("Le montant de l'opération 'Paiement' doit être compris entre 0,01 et 999 999 999,99 !");
    const struct {
        double montant;
        ORVTeletransmissionType kind;
        std::string national, sepa;  // 6- and 13-character emitters
    } cases[] = {
        {0.0, kTeletransmissionVirements, "", amount},
        {0.0, kTeletransmissionPrelevements, "", amount},
        {0.0, kTeletransmissionLCR, "", ""},
        {-0.00005, kTeletransmissionPrelevements, "", amount},
        {-0.00005, kTeletransmissionLCR, "", ""},
        {0.00005, kTeletransmissionVirements, "", amount},
        {0.0002, kTeletransmissionVirements, notDepense, notDepense},
        {-0.0002, kTeletransmissionPrelevements, notRecette, notRecette},
        {-0.0002, kTeletransmissionLCR, notRecette, notRecette},
        {-0.004, kTeletransmissionVirements, "", amount},
        {-0.005, kTeletransmissionVirements, "", ""},  // rounds to 0.01
        {-999999999.99, kTeletransmissionVirements, "", ""},
        {-1000000000.0, kTeletransmissionVirements, "", amount},
        {50, kTeletransmissionVirements, notDepense, notDepense},
        {-50, kTeletransmissionPrelevements, notRecette, notRecette},
    };
    for (const auto& c : cases) {
        for (const bool sepa : {false, true}) {
            if (sepa && c.kind == kTeletransmissionLCR)
                continue;  // LCR files are never SEPA files
            SetBank(sepa ? "FR12ZZZ123456" : "123456", "CCBPFRPPNAN");
            lines.Clear();
            OnePayment(c.montant);
            EXPECT_EQ(Check(c.kind), sepa ? c.sepa : c.national)
                << c.montant << ", kind " << int(c.kind) << (sepa ? ", SEPA" : "");
        }
    }
}

TEST_F(PaymentCheck, EachOperationNeedsAnUnpointedLineAndAThirdPartyWithItsBankDetails)
{
    const short complete = AddTiers("Dupont");
    const short withoutRib = AddTiers("Sans banque", nullptr);
    UserTiers noAccountCode = MakeTiers(&kBankA);
    noAccountCode.noCompte[0] = 0;
    const short withoutCode = AddTiers("Sans code", noAccountCode);
    const short withoutMandat = AddTiers("Sans mandat", MakeTiers(&kBankA, ""));
    const short withoutDate = AddTiers("Sans date", MakeTiers(&kBankA, "RUM-1", 0));
    const struct {
        const char* libelle;
        short tiers;
        OpStatus status;
        std::string message;  // for a receipt, kinds 2 and 3
        bool debitOnly;       // the message is for direct debits only
        bool lcrOnly;
    } cases[] = {
        {"Pointée", complete, kOpPointee, "L'opération 'Pointée' est déjà pointée !", false, false},
        {"Sans tiers", 0, kOpEngagee, "L'opération 'Sans tiers' n'a pas de tiers !", false, false},
        {"Inconnu", 77, kOpEngagee, "Le tiers de l'opération 'Inconnu' n'existe pas !", false, false},
        {"Pas de RIB", withoutRib, kOpEngagee, "Le tiers 'Sans banque' n'a pas de RIB !", false, false},
        {"Pas de code", withoutCode, kOpEngagee, "Le tiers 'Sans code' n'a pas de no de compte !", false, true},
        {"Pas de mandat", withoutMandat, kOpEngagee, "Le tiers 'Sans mandat' n'a pas de numéro de mandat !", true,
         false},
        {"Pas de date", withoutDate, kOpEngagee, "Le tiers 'Sans date' n'a pas de date de signature de mandat !", true,
         false},
        // Pointed and without third party: the first test that fails speaks.
        {"Pointée", 0, kOpPointee, "L'opération 'Pointée' est déjà pointée !", false, false},
    };
    for (const auto& c : cases) {
        for (const bool sepa : {false, true}) {
            SetBank(sepa ? "FR12ZZZ123456" : "123456", "CCBPFRPPNAN");
            for (ORVTeletransmissionType kind : {kTeletransmissionPrelevements, kTeletransmissionLCR}) {
                if (sepa && kind == kTeletransmissionLCR)
                    continue;
                lines.Clear();
                // A good line first: the check goes on to the next one.
                AddOperation("Correcte", 20, complete);
                AddOperation(c.libelle, 20, c.tiers, c.status);
                const bool applies = (!c.debitOnly || kind == kTeletransmissionPrelevements) &&
                                     (!c.lcrOnly || kind == kTeletransmissionLCR);
                EXPECT_EQ(Check(kind), applies ? MacRoman(c.message) : "")
                    << c.libelle << ", kind " << int(kind) << (sepa ? ", SEPA" : "");
            }
        }
    }
}

TEST_F(PaymentCheck, AThirdPartyWithoutRIBTakesTheGroupsRecordOfTheSameName)
{
    const short tiers = AddTiers("Papeterie", nullptr);
    AddOperation("Fournitures", -30, tiers);
    EXPECT_EQ(Check(kTeletransmissionVirements), MacRoman("Le tiers 'Papeterie' n'a pas de RIB !"));
    AddGroupTiers("Autre nom", MakeTiers(&kBankB));
    EXPECT_NE(Check(kTeletransmissionVirements), "");
    AddGroupTiers("Papeterie", MakeTiers(&kBankB));
    EXPECT_EQ(Check(kTeletransmissionVirements), "");
}

TEST_F(PaymentCheck, OnlyOperationLinesAreChecked)
{
    const unsigned int good = AddOperation("Loyer", -500, AddTiers("Dupont"));
    Operation receipt;
    SetField(receipt.libelle, "Recette");
    receipt.montant = 75;
    const unsigned int other = compte->AddMemoryOperation(receipt);
    // A split line, a remainder and a group title naming a receipt without
    // third party: none of them is an operation line.
    AddLine(kListSousOperation, other);
    AddLine(kListRemainder, other);
    AddLine(kListGroup, other);
    EXPECT_EQ(Check(kTeletransmissionVirements), "");
    AddLine(kListOperation, other);
    EXPECT_EQ(Check(kTeletransmissionVirements), MacRoman("L'opération 'Recette' n'a pas une dépense !"));
    EXPECT_NE(good, other);
}

TEST_F(PaymentCheck, WithoutAlertNothingIsShown)
{
    AddOperation("Sans tiers", -10, 0);
    EXPECT_FALSE(CheckForTeletransmission(*compte, lines, kTeletransmissionVirements, false));
    EXPECT_TRUE(dialogs.shown.empty());
}

// What the bank would reject in a SEPA file is refused by the check, in
// the check's own words; the 160-character files are not concerned.
TEST_F(PaymentCheck, ASepaFileRefusesWhatTheBankWouldReject)
{
    struct Case {
        const char* what;
        ORVTeletransmissionType kind;
        std::string message;
    };
    const auto run = [&](const Case& c, auto setUp) {
        for (const bool sepa : {true, false}) {
            lines.Clear();
            ClearTiers();
            compte->devise = ORVDeviseCode("EUR");
            SetBank(sepa ? "FR12ZZZ123456" : "123456", "CCBPFRPPNAN");
            setUp();
            EXPECT_EQ(Check(c.kind), sepa ? MacRoman(c.message) : "") << c.what << (sepa ? ", SEPA" : "");
        }
    };
    const double expense = -40, receipt = 40;
    run({"an account in dollars", kTeletransmissionVirements,
         "Un fichier SEPA ne peut être établi qu'en euros : la devise du compte n'est pas l'euro !"},
        [&] {
            compte->devise = ORVDeviseCode("USD");
            AddOperation("Paiement", expense, AddTiers("Dupont"));
        });
    run({"an account in ecus", kTeletransmissionVirements, ""}, [&] {
        compte->devise = ORVDeviseCode("XEU");
        AddOperation("Paiement", expense, AddTiers("Dupont"));
    });
    run({"an account without BIC", kTeletransmissionVirements,
         "Le BIC de votre compte est absent ou incorrect ! Voir Préférences du compte, onglet Compte."},
        [&] {
            ChangeBank([](ORVCompteBanqueInfos& bank) { bank.bic[0] = 0; });
            AddOperation("Paiement", expense, AddTiers("Dupont"));
        });
    run({"an account with a BIC in lower case", kTeletransmissionPrelevements,
         "Le BIC de votre compte est absent ou incorrect ! Voir Préférences du compte, onglet Compte."},
        [&] {
            ChangeBank([](ORVCompteBanqueInfos& bank) { SetField(bank.bic, "ccbpfrppnan"); });
            AddOperation("Paiement", receipt, AddTiers("Dupont"));
        });
    run({"an account IBAN with wrong check digits", kTeletransmissionVirements,
         "L'IBAN de votre compte est absent ou incorrect ! Voir Préférences du compte, onglet Compte."},
        [&] {
            ChangeBank([](ORVCompteBanqueInfos& bank) { SetField(bank.prefixIBAN, "FR85"); });
            AddOperation("Paiement", expense, AddTiers("Dupont"));
        });
    run({"an account IBAN without prefix", kTeletransmissionVirements,
         "L'IBAN de votre compte est absent ou incorrect ! Voir Préférences du compte, onglet Compte."},
        [&] {
            ChangeBank([](ORVCompteBanqueInfos& bank) { bank.prefixIBAN[0] = 0; });
            AddOperation("Paiement", expense, AddTiers("Dupont"));
        });
    run({"a third party without BIC", kTeletransmissionPrelevements, "Le tiers 'Dupont' n'a pas de BIC !"}, [&] {
        UserTiers tiers = MakeTiers(&kBankA);
        tiers.banqueBIC[0] = 0;
        AddOperation("Paiement", receipt, AddTiers("Dupont", tiers));
    });
    run({"a third party with a 9-character BIC", kTeletransmissionVirements,
         "Le BIC du tiers 'Dupont' est incorrect !"},
        [&] {
            UserTiers tiers = MakeTiers(&kBankA);
            SetField(tiers.banqueBIC, "BNPAFRPPX");
            AddOperation("Paiement", expense, AddTiers("Dupont", tiers));
        });
    run({"a third party IBAN with wrong check digits", kTeletransmissionVirements,
         "L'IBAN du tiers 'Dupont' est absent ou incorrect !"},
        [&] {
            UserTiers tiers = MakeTiers(&kBankA);
            SetField(tiers.banqueCleRIB, "88");
            AddOperation("Paiement", expense, AddTiers("Dupont", tiers));
        });
    run({"a third party without name", kTeletransmissionVirements,
         "Le tiers de l'opération 'Paiement' n'a pas de nom !"},
        [&] { AddOperation("Paiement", expense, AddTiers("  ")); });
    run({"a third party name over 140 characters", kTeletransmissionVirements,
         "Le nom du tiers '" + std::string(141, 'N') + "' dépasse 140 caractères !"},
        [&] { AddOperation("Paiement", expense, AddTiers(std::string(141, 'N'))); });
    run({"a mandate of 36 characters", kTeletransmissionPrelevements,
         "Le numéro de mandat du tiers 'Dupont' dépasse 35 caractères !"},
        [&] { AddOperation("Paiement", receipt, AddTiers("Dupont", MakeTiers(&kBankA, std::string(36, 'M')))); });
    run({"a mandate of 35 characters", kTeletransmissionPrelevements, ""},
        [&] { AddOperation("Paiement", receipt, AddTiers("Dupont", MakeTiers(&kBankA, std::string(35, 'M')))); });
    run({"no line at all", kTeletransmissionVirements, "Aucune opération à payer dans la sélection !"}, [] {});
    run({"only split lines", kTeletransmissionPrelevements, "Aucune opération à payer dans la sélection !"},
        [&] { AddLine(kListSousOperation, 1); });
}

}  // namespace
