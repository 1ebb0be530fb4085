// The account's register line colours, formula functions and variables,
// and the variables of letters and bank identity documents, over an
// account's store in memory, its settings, its balances and a context of
// the test's own whose group is a group in memory (the files of its text
// and SQL exports, over the store: TextExportFileTests.cpp and
// CompteSQLExportTests.cpp).

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/document/ORVAccountSettings.h"
#include "app/account/document/ORVColoursAndFormulas.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVOpeningBalances.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVFacture.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "tests/app/account/document/BareTotauxTestSupport.h"
#include "tests/app/account/document/DisplaySettingsTestSupport.h"
#include "tests/app/account/document/ExportSampleTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/app/account/document/StoreListEntryUses.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The colours and formulas as the account builds them, each answer the
// account's own step (its settings' records, its opening balances'
// balances), over a store holding an operation of two split lines and
// another, whose lists' entries go as the account's do; the account around
// the settings and the balances is a broadcaster, the display settings and
// a member of no group.
class CompteWithOperations : public ::testing::Test {
protected:
    // The order matters: the context gets its group and the store its sets before the settings and
    // balances are built on them, and the role comes after both because it takes the settings by
    // reference and its answers call the balances.
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(groupStorage);
        context.SetGroup(*group);
        store.BuildSets();
        store.SetListEntryUses(&uses);
        settings = std::make_unique<ORVAccountSettings>(store, context, account, display, member);
        // These answers go through the balances member, which is still null while this constructor
        // runs. They work only once the assignment is done, so nothing in the construction may
        // call them.
        balances = std::make_unique<ORVOpeningBalances>(
            store, context, totaux, account,
            ORVOpeningBalances::Answers{
                [this](const MontantSet& previous, const MontantSet& values) {
                    balances->ApplyReportValues(previous, values);
                },
                [this](MontantSet* values) { balances->GetPlusValues(values); },
                [this](MontantSet* totals) { balances->GetTotauxValues(totals); }});
        // The role gets its balances, bank details, contact and holder address through these
        // calls, which read the settings and balances each time they run. A test can therefore
        // change the settings after SetUp and see the change at the next evaluation.
        role = std::make_unique<ORVColoursAndFormulas>(
            store, context, *settings,
            ORVColoursAndFormulas::Answers{[this](MontantSet* soldes) { balances->GetSoldesValues(soldes); },
                                           [this](ORVCompteBanqueInfos* out) { *out = settings->BanqueInfos(); },
                                           [this] { return settings->GetCurrentContact(); },
                                           [this](ORVUserAddress* out) { *out = settings->UserAddress(); }});
        AddGroceriesAndSalary(store);
    }
    // Takes things down in the reverse order of building: the role holds a reference to the
    // settings and its answers use both objects, so it goes first, while the store, context and
    // group are still there.
    void TearDown() override
    {
        role.reset();
        balances.reset();
        settings.reset();
    }

    // Members are built in this order and destroyed in reverse, so each one stands after what it
    // refers to: the storage before the group, the store before storing and uses.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    TestCompteContext context = TestCompteContext::Alone();
    MemoryCompteStore store{"Courant"};
    MemoryCompteStoring storing{store};
    StoreListEntryUses uses{store, storing};
    CPBroadcaster account;
    DisplaySettings display;
    FakeMemberCompte member{"Courant", CPFileSpec()};
    BareTotaux totaux;
    std::unique_ptr<ORVAccountSettings> settings;
    std::unique_ptr<ORVOpeningBalances> balances;
    std::unique_ptr<ORVColoursAndFormulas> role;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

// Line colours -------------------------------------------------------------------

class CompteColors : public CompteWithOperations {
protected:
    void SetUp() override
    {
        // The base's SetUp comes first because the colours are written into its group and the
        // records into its store's sets.
        CompteWithOperations::SetUp();
        // Every colour of the group distinct: colour id n is (n, 2n, 3n).
        for (unsigned short id = 0; id < kUserColorsCount; ++id)
            group->ColorTable().items[id].color =
                RGBColor{id, static_cast<unsigned short>(2 * id), static_cast<unsigned short>(3 * id)};
        Categorie loyer;
        loyer.colorID = 7;
        // Record IDs and colour IDs differ on purpose, category 5 with colour 7 and payment mode 3
        // with colour 9, so returning one in place of the other would fail.
        store.GetCategories().AddResource(5, PStr("Loyer"), &loyer, sizeof loyer, nullptr);
        Categorie horsListe;
        horsListe.colorID = 40;  // not a colour of the group
        store.GetCategories().AddResource(6, PStr("Divers"), &horsListe, sizeof horsListe, nullptr);
        Mode carte;
        carte.colorID = 9;
        store.GetModes().AddResource(3, PStr("Carte"), &carte, sizeof carte, nullptr);
    }
    // Must follow the same formula as the loop in SetUp that fills the group's table; change one
    // and the other has to change with it.
    static RGBColor Id(unsigned short id)
    {
        return RGBColor{id, static_cast<unsigned short>(2 * id), static_cast<unsigned short>(3 * id)};
    }
};

TEST_F(CompteColors, EachModeGivesItsColourAndAnythingMissingLeavesTheCallersOne)
{
    const RGBColor callers{1111, 2222, 3333};
    struct Case {
        const char* what;
        ColorMode mode;
        // Only the sign counts when colouring by expense or receipt: -0.01 is already an expense,
        // colour 1, while 0 is a receipt, colour 2.
        double amount;
        OpStatus status;
        short categorie;
        // The operation's payment mode, a record ID; the field named mode above is the way of
        // colouring.
        short mode2;
        // Used only when the operation has no category or payment mode, that is an ID of 0. An ID
        // whose record is gone does not fall back: category 44 with kColorEtat as fallback keeps
        // the caller's colour, while category 0 on a committed operation takes colour 4 from its
        // status.
        ColorMode fallback;
        std::optional<unsigned short> id;  // none: the caller's colour stays
    };
    const Case cases[] = {
        {"uniform", kColorUnie, -5, 0, 5, 3, kColorUnie, 0},
        {"zero amount is a receipt", kColorDepenseRecette, 0, 0, 0, 0, kColorUnie, 2},
        {"receipt", kColorDepenseRecette, 12.5, 0, 0, 0, kColorUnie, 2},
        {"expense", kColorDepenseRecette, -0.01, 0, 0, 0, kColorUnie, 1},
        {"planned", kColorEtat, 1, kOpPrevue, 0, 0, kColorUnie, 3},
        {"committed", kColorEtat, 1, kOpEngagee, 0, 0, kColorUnie, 4},
        {"pointed", kColorEtat, 1, kOpPointee, 0, 0, kColorUnie, 5},
        {"unknown status", kColorEtat, 1, 9, 0, 0, kColorUnie, std::nullopt},
        {"category", kColorCategorie, 1, 0, 5, 0, kColorUnie, 7},
        {"no category: the fallback", kColorCategorie, -3, kOpEngagee, 0, 3, kColorEtat, 4},
        {"deleted category", kColorCategorie, 1, 0, 44, 0, kColorEtat, std::nullopt},
        {"category colour outside the list", kColorCategorie, 1, 0, 6, 0, kColorUnie, std::nullopt},
        {"payment mode", kColorMode, 1, 0, 5, 3, kColorUnie, 9},
        {"no payment mode: the fallback", kColorMode, -1, 0, 5, 0, kColorDepenseRecette, 1},
        {"deleted payment mode", kColorMode, 1, 0, 0, 8, kColorUnie, std::nullopt},
        {"unknown mode", 9, 1, 0, 5, 3, kColorUnie, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each row, so a colour left by the row before cannot pass for this one's.
        RGBColor color = callers;
        // The call returns the pointer it was given, also in the rows where it leaves the colour
        // as it was.
        EXPECT_EQ(role->GetColor(c.mode, c.amount, c.status, c.categorie, c.mode2, c.fallback, &color), &color);
        EXPECT_EQ(color, c.id ? Id(*c.id) : callers);
    }
}

// The same question is asked before and after the removal. If the colour from the first call were
// kept somewhere, the second would still give colour 7.
TEST_F(CompteColors, ACategoryRemovedAfterwardsNoLongerColours)
{
    const RGBColor callers{1111, 2222, 3333};
    RGBColor color = callers;
    role->GetColor(kColorCategorie, 1, 0, 5, 0, kColorUnie, &color);
    EXPECT_EQ(color, Id(7));
    store.GetCategories().RemoveResource(5);
    // Without this reset the variable would still hold colour 7 from the first call, and an
    // untouched colour could not be told from a found one.
    color = callers;
    role->GetColor(kColorCategorie, 1, 0, 5, 0, kColorUnie, &color);
    EXPECT_EQ(color, callers);
}

// Formula functions and variables --------------------------------------------

// The role's functions in a formula, the group's behind them, chained as
// the account chains them.
class FormulaFunctions final : public CPFunctionsProvider {
public:
    FormulaFunctions(ORVColoursAndFormulas& role, MemoryGroup& group)
        : CPFunctionsProvider(group.AsUserDocument().GetUserFunctionsProvider(), 0), mRole(role)
    {
    }
    // The role is asked first, and the group's functions only when it does not know the name. A
    // known name with unsuitable parameters returns true with valid at false, so it stops here and
    // is not tried again in the group.
    bool EvaluateFunction(const unsigned char* name, ParamStack* params, double* result, bool* valid) override
    {
        return mRole.EvaluateFunction(name, params, result, valid) ||
               CPFunctionsProvider::EvaluateFunction(name, params, result, valid);
    }

private:
    // Not owned: the role must outlive this provider, which the tests ensure by making the
    // provider a local of the test.
    ORVColoursAndFormulas& mRole;
};

class CompteFormulas : public CompteWithOperations {
protected:
    void SetUp() override
    {
        CompteWithOperations::SetUp();
        AddDevise(1, "EUR", 1, 1, "Euro", "\xDB");
        AddDevise(2, "USD", 2, 100, "Dollar", "$");
        AddDevise(3, "GBP", 1.5, 1, "Livre", "$");  // the same symbol, later
        // The balances build on each other from these two sets: 100 + 4 = 104 in bank, then 20 + 2
        // makes 126 for the real one, then 10 + 1 makes 137 for the final one.
        store.reports = MontantSet(10, 20, 100);
        store.sums = MontantSet(1, 2, 4);
    }
    // A currency's worth in euros is taux / base: the dollar at 2 for 100 is 0.02, so 50 dollars
    // make 1 euro, and the pound at 1.5 for 1 makes 15 euros of 10.
    void AddDevise(short id, const char* code, double taux, double base, const char* monnaie, const char* symbol)
    {
        Devise devise;
        devise.taux = taux;
        devise.base = base;
        SetPascal(devise.monnaie, monnaie);
        SetPascal(devise.symbol, symbol);
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    // Known is what EvaluateFunction returned, whether the name is a function at all; valid tells
    // whether these parameters gave a result. The comparison is exact on the result as well, so it
    // suits only values that come out exactly.
    struct Call {
        bool known;
        bool valid;
        double result;
        bool operator==(const Call&) const = default;
    };
    Call Evaluate(const char* name, std::initializer_list<double> values)
    {
        // Zeroed, so count starts at 0 and grows with each value. Nothing checks the array's size
        // here, so the lists in the tests must stay short.
        ParamStack params{};
        for (double value : values)
            params.params[params.count++] = value;
        Call call{false, false, -1};
        call.known = role->EvaluateFunction(PStr(name), &params, &call.result, &call.valid);
        return call;
    }
};

TEST_F(CompteFormulas, BalancesAndCountIgnoreTheirParametersAndCurrenciesNeedOne)
{
    // Balances: in bank 104, real 104 + 22, final 126 + 11.
    struct Case {
        const char* name;
        std::initializer_list<double> values;
        Call expected;
    };
    // The "$" row tells the two currencies of that symbol apart: 50 through the dollar gives 1,
    // while through the pound it would give 75.
    const Case cases[] = {
        {"SoldeFinal", {}, {true, true, 137}},
        {"SoldeFinal", {5, 6, 7}, {true, true, 137}},
        {"soldefinal", {1}, {true, true, 137}},  // case ignored
        {"SoldeReel", {}, {true, true, 126}},
        {"SoldeEnBanque", {9}, {true, true, 104}},
        {"NombreOp", {}, {true, true, 2}},
        {"DevUSD", {50}, {true, true, 1}},  // 50 dollars in euros
        {"$", {50}, {true, true, 1}},       // the first currency of that symbol
        {"DevGBP", {10}, {true, true, 15}},
        {"DevUSD", {50, 2}, {true, false, -1}},  // known, but not for two values
        {"devUSD", {50}, {false, false, -1}},    // a currency function's case counts
        {"Inconnue", {1}, {false, false, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.values.size()));
        const Call call = Evaluate(c.name, c.values);
        EXPECT_EQ(call.known, c.expected.known);
        EXPECT_EQ(call.valid, c.expected.valid);
        // The result is looked at only for a valid call; the -1 in the other rows is a filler that
        // is not compared.
        if (c.expected.valid) {
            EXPECT_DOUBLE_EQ(call.result, c.expected.result);
        }
    }
}

TEST_F(CompteFormulas, ACurrencyFunctionGivesTheAmountInTheAccountsCurrency)
{
    // A dollar account: 10 pounds are 15 euros, which are 750 dollars.
    store.devise = group->DeviseNameToCode(PStr("USD"));
    EXPECT_EQ(Evaluate("DevGBP", {10}), (Call{true, true, 750}));
    // And the balances through a whole formula, the group's functions behind.
    double result = 0;
    short error = -1;
    FormulaFunctions functions(*role, *group);
    // SoldeFinal ignores its 0 and gives 137, which is not converted. DevUSD(100) stays 100
    // because the account is itself in dollars, so the sum is 237. Both names are answered by the
    // role, ahead of the group.
    EXPECT_TRUE(CPEvaluateFormule(PStr("SoldeFinal(0)+DevUSD(100)"), &functions, &result, &error, nullptr, nullptr));
    EXPECT_DOUBLE_EQ(result, 237);
}

TEST_F(CompteFormulas, TheVariablesNameTheBankAndTheAccount)
{
    ORVCompteBanqueInfos banque;
    SetPascal(banque.banque, "Banque du Port");
    SetPascal(banque.numeroCompte, "00012345678");
    settings->SetBanqueInfos(banque);
    struct Case {
        const char* name;
        bool known;
        std::string value;
    };
    const Case cases[] = {
        {"Banque", true, "Banque du Port"},
        {"Compte", true, "Courant"},
        {"NoCompte", true, "00012345678"},
        {"BANQUE", false, ""},  // case counts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty Pascal string to begin with, so the buffer can be read even when the name is
        // unknown and nothing is written.
        unsigned char value[256] = {0};
        const bool known = role->EvaluateVariable(PStr(c.name), value);
        // An unknown name may still be the group's: only ours are checked.
        if (c.known) {
            EXPECT_TRUE(known);
            EXPECT_EQ(Bytes(value), c.value);
        } else {
            // Passes when the name is unknown or when it yields some other text; what it rules out
            // is "BANQUE" being taken for "Banque".
            EXPECT_TRUE(!known || Bytes(value) != "Banque du Port");
        }
    }
}

// Document variables -------------------------------------------------------------

class CompteDocVariables : public CompteWithOperations {
protected:
    void SetUp() override
    {
        CompteWithOperations::SetUp();
        ORVCompteBanqueInfos banque;
        SetPascal(banque.banque, "Banque du Port");
        SetPascal(banque.bic, "BPORFRPP");
        SetPascal(banque.etablissement, "30004");
        SetPascal(banque.guichet, "00123");
        SetPascal(banque.numeroCompte, "00012345678");
        SetPascal(banque.cleRIB, "42");
        SetPascal(banque.adresse, "1 quai Est");
        SetPascal(banque.cp, "29200");
        SetPascal(banque.ville, "Brest");
        // The first contact has a name and nothing else, so BQFONCTION is expected empty until the
        // second, which has every field read here, is chosen.
        SetPascal(banque.contacts[0].Name, "Mme Le Gall");
        SetPascal(banque.contacts[1].Name, "M. Kerouac");
        SetPascal(banque.contacts[1].Function, "Conseiller");
        SetPascal(banque.contacts[1].Phone, "02 98 00 00 00");
        settings->SetBanqueInfos(banque);
        // The address is only filled in here, not given to the settings. Each test does that
        // itself when it needs to, which leaves one free to start with an account that has no
        // holder address. The second address line stays empty for the same kind of choice.
        SetPascal(address.company, "Atelier");
        SetPascal(address.firstName, "Anne");
        SetPascal(address.lastName, "Martin");
        SetPascal(address.address1, "3 rue Haute");
        SetPascal(address.cp, "75001");
        SetPascal(address.town, "Paris");
        SetPascal(address.country, "France");
        SetPascal(address.email, "anne@example.org");
    }
    // The buffer starts as the Pascal string "old", so a variable that is reported as known but
    // never written gives "old" and not the empty text some rows expect.
    std::pair<bool, std::string> Value(const char* name)
    {
        unsigned char value[256] = {3, 'o', 'l', 'd'};
        const bool known = role->DocVariable(PStr(name).bytes, value);
        return {known, Bytes(value)};
    }

    ORVUserAddress address;
};

TEST_F(CompteDocVariables, NamesMatchInAnyCaseAndReadTheBankAndTheHolder)
{
    // With a second line present the lines keep their places: postcode and town on the third,
    // country on the fourth.
    SetPascal(address.address2, "B\x89timent C");
    settings->SetUserAddress(address);
    // The RIB and IBAN are asked of the settings rather than written out, so this test checks that
    // the variables pass them on and not how they are worked out.
    unsigned char rib[256];
    settings->GetCompteRIB(rib);
    unsigned char iban[256];
    settings->GetCompteIBAN(iban);
    struct Case {
        const char* name;
        std::string value;
    };
    const Case cases[] = {
        {"BANQUE", "Banque du Port"},
        {"banque", "Banque du Port"},
        {"Bic", "BPORFRPP"},
        {"RIB", Bytes(rib)},
        {"ETABL", "30004"},
        {"GUICH", "00123"},
        {"NOCOMPTE", "00012345678"},
        {"CL", "42"},
        {"IBAN", Bytes(iban)},
        {"BQADRESSE", "1 quai Est"},
        {"BQCP", "29200"},
        {"BQVILLE", "Brest"},
        {"BQCONTACT", "Mme Le Gall"},
        {"BQFONCTION", ""},
        {"SOCIETE", "Atelier"},
        {"PRENOM", "Anne"},
        {"NOM", "Martin"},
        {"ADRESSE1", "3 rue Haute"},
        {"ADRESSE2", "B\x89timent C"},
        {"ADRESSE3", "75001 Paris"},
        {"ADRESSE4", "France"},
        {"VILLE", "Paris"},
        {"EMAIL", "anne@example.org"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Value(c.name), std::make_pair(true, c.value));
    }
    // Compared apart from the table because its value changes with the day: today's date as
    // CPDateToStr writes it.
    const auto date = Value("Date");
    EXPECT_TRUE(date.first);
    unsigned char today[256];
    EXPECT_EQ(date.second, Bytes(CPDateToStr(CPGetDate(), today)));

    // The register's own variables and unknown names are not the account's.
    for (const char* other : {"OP DATE", "BANQUES", ""}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(Value(other).first);
    }
    // With null as its third argument the static function returns false even for a name that is
    // known. The rib array serves only as an output buffer here.
    EXPECT_FALSE(ORVCompte::sCompteDocVariables(PStr("BANQUE").bytes, rib, nullptr, 0));
}

// SetUp leaves the second address line empty, so the later ones move up by one: postcode and town
// become ADRESSE2 and the country ADRESSE3. ADRESSE4 is then still a known variable, with an empty
// value.
TEST_F(CompteDocVariables, TheCurrentContactAndAnEmptySecondAddressLineMoveTheLines)
{
    settings->SetUserAddress(address);
    EXPECT_EQ(Value("ADRESSE2"), std::make_pair(true, std::string("75001 Paris")));
    EXPECT_EQ(Value("ADRESSE3"), std::make_pair(true, std::string("France")));
    EXPECT_EQ(Value("ADRESSE4"), std::make_pair(true, std::string()));

    // The contact the user chose for the letter.
    dialogs.picks.push_back(1);
    ASSERT_TRUE(settings->ChooseCurrentContact());
    EXPECT_EQ(Value("BQCONTACT").second, "M. Kerouac");
    EXPECT_EQ(Value("BQFONCTION").second, "Conseiller");
    EXPECT_EQ(Value("BQTEL").second, "02 98 00 00 00");
}

// The settings get no address at first, so both values come from the group. Once the account has
// its own, the next evaluation uses that one instead.
TEST_F(CompteDocVariables, AnAccountWithoutHolderAddressUsesTheGroups)
{
    ORVUserAddress groups;
    SetPascal(groups.lastName, "Durand");
    SetPascal(groups.town, "Lyon");
    group->SetUserAddress(groups);
    EXPECT_EQ(Value("NOM").second, "Durand");
    EXPECT_EQ(Value("VILLE").second, "Lyon");
    settings->SetUserAddress(address);
    EXPECT_EQ(Value("NOM").second, "Martin");
}

}  // namespace
