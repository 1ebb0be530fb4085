// The functions and variables of one operation, split line, scheduled
// operation and simulation, asked directly and through the formula and
// label engines, over an account's store in memory and its number display.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/account/document/ORVOperationProviders.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"
#include "tests/app/account/document/DisplaySettingsTestSupport.h"
#include "tests/app/account/document/MacTextTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"

namespace {

std::string ShownMonthName(unsigned short month)
{
    unsigned char name[256];
    return Utf8(CPGetMonthName(month, name));
}

// The value of a variable, or "<none>" when the chain does not know it.
std::string Variable(const CPVariablesProvider& provider, const std::string& name)
{
    unsigned char value[256] = {0};
    if (!provider.EvaluateVariable(MacText(name), false, value))
        return "<none>";
    return Utf8(value);
}

// The value of a function called without arguments; NaN when unknown.
double Function(CPFunctionsProvider& provider, const std::string& name)
{
    ParamStack params{};
    double result = 0;
    bool ok = false;
    if (!provider.EvaluateFunction(MacText(name), &params, &result, &ok) || !ok)
        return std::nan("");
    return result;
}

Operation BudgetOperation(double montant, unsigned short mois, CPDate date)
{
    Operation op;
    op.montant = montant;
    op.mois = static_cast<CPMonth>(mois);
    op.date = date;
    return op;
}

// An account's parts in memory: its store, its number display, and its own
// functions and variables, which answer every name they are asked (so that
// a name passed up the chain shows) and list four names each.
class AnsweringAccountParts {
public:
    AnsweringAccountParts() { store.BuildSets(); }

    ORVOperationProvidersAccount Parts() { return {&functions, &variables, &store, &display}; }
    CPResourceSet& GetTitres() const { return store.GetTitres(); }
    CPResourceSet& GetDico() const { return store.GetDico(); }
    short GetDecimals() const { return display.GetDecimals(); }
    bool GetThousands() const { return display.GetThousands(); }
    short GetNbOfFunctions() const { return functions.GetNbOfFunctions(); }
    short GetNbOfVariables() const { return variables.GetNbOfVariables(); }

    MemoryCompteStore store{"Compte"};
    DisplaySettings display;
    std::vector<std::string> asked;

private:
    class Functions final : public CPFunctionsProvider {
    public:
        explicit Functions(std::vector<std::string>& asked) : CPFunctionsProvider(nullptr, 4), mAsked(asked) {}
        bool EvaluateFunction(const unsigned char* name, ParamStack*, double* result, bool* ok) override
        {
            mAsked.push_back(Utf8(name));
            *result = -1;
            *ok = true;
            return true;
        }

    private:
        std::vector<std::string>& mAsked;
    };
    class Variables final : public CPVariablesProvider {
    public:
        explicit Variables(std::vector<std::string>& asked) : CPVariablesProvider(nullptr, 4), mAsked(asked) {}
        bool EvaluateVariable(const unsigned char* name, bool, unsigned char* value) const override
        {
            mAsked.push_back(Utf8(name));
            CPUtf8ToPString("compte", value);
            return true;
        }

    private:
        std::vector<std::string>& mAsked;
    };

    Functions functions{asked};
    Variables variables{asked};
};

class OperationProvidersTest : public ::testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }
};

}  // namespace

TEST_F(OperationProvidersTest, OperationVariablesGiveMonthsQuartersAndYears)
{
    struct Case {
        double montant;
        unsigned short mois;
        unsigned short year;
        const char* name;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {-5, 12, 2005, "MoisOp", ShownMonthName(12)}, {-5, 12, 2005, "MoisOp+", ShownMonthName(1)},
        {-5, 1, 2005, "MoisOp-", ShownMonthName(12)}, {-5, 12, 2005, "moisOp", "12"},
        {-5, 12, 2005, "moisOp+", "1"},          {-5, 1, 2005, "moisOp-", "12"},
        {-5, 12, 2005, "trimestreOp", "4"},      {-5, 1, 2005, "trimestreOp", "1"},
        {-5, 4, 2005, "trimestreOp", "2"},       {-5, 3, 2005, "annéeOp", "5"},
        {-5, 3, 2010, "annéeOp", "10"},          {-5, 3, 2005, "AnnéeOp", "2005"},
        {-5, 3, 2005, "TypeOp", "Dépense"},      {5, 3, 2005, "TypeOp", "Recette"},
        {0, 3, 2005, "TypeOp", "Recette"},
    };
    AnsweringAccountParts compte;
    for (const Case& c : cases) {
        Operation op = BudgetOperation(c.montant, c.mois, CPGetDate(15, 6, c.year));
        ORVOperationVariables variables(compte.Parts(), &op);
        EXPECT_EQ(Variable(variables, c.name), c.expected) << c.name << " of month " << c.mois;
    }
}

TEST_F(OperationProvidersTest, FunctionNamesIgnoreCaseAndAccentsButVariableNamesDoNot)
{
    Operation op = BudgetOperation(100, 5, CPGetDate(1, 5, 2020));
    op.montantSousOp = 80;
    ORVOperationFunctions functions(nullptr, &op);
    EXPECT_EQ(Function(functions, "Complément"), 20);
    EXPECT_EQ(Function(functions, "complement"), 20);
    EXPECT_EQ(Function(functions, "MONTANTOP"), 100);

    ORVOperationVariables variables(nullptr, &op);
    EXPECT_EQ(Variable(variables, "moisOp"), "5");
    EXPECT_EQ(Variable(variables, "moisop"), "<none>");
    EXPECT_EQ(Variable(variables, "anneeOp"), "<none>");
    // "MoisOp" and "moisOp" are two variables.
    EXPECT_EQ(Variable(variables, "MoisOp"), ShownMonthName(5));
}

TEST_F(OperationProvidersTest, OperationAndSplitLineFunctions)
{
    Operation op = BudgetOperation(100, 1, CPGetDate(1, 1, 2020));
    op.montantSousOp = 80;
    op.sousOpsNbr = 3;
    ORVOperationFunctions functions(nullptr, &op);
    EXPECT_EQ(Function(functions, "MontantOp"), 100);
    EXPECT_EQ(Function(functions, "TotalSousOp"), 80);
    EXPECT_EQ(Function(functions, "Complément"), 20);
    EXPECT_EQ(Function(functions, "NbSousOp"), 3);

    // The split line being computed holds 30 of the 80: it must hold 50 for
    // the lines to add up to 100.
    SousOperation line;
    ORVSsOperationFunctions lineFunctions(&functions, &op, &line, 30);
    EXPECT_EQ(Function(lineFunctions, "Complément"), 50);
    EXPECT_EQ(Function(lineFunctions, "TotalSousOp"), 80);  // the operation's, from the parent
    EXPECT_EQ(lineFunctions.GetNbOfFunctions(), 4);         // lists nothing of its own

    // Through the formula engine, with the provider's other names.
    double result = 0;
    MacText formula("Complément()*2+NbSousOp()");
    ASSERT_TRUE(CPEvaluateFormule(formula, &lineFunctions, &result, nullptr, nullptr, nullptr));
    EXPECT_EQ(result, 103);
}

TEST_F(OperationProvidersTest, ScheduledOperationNumbersAndDateVariables)
{
    OperationAuto opAuto;
    opAuto.number = 3;
    opAuto.next = CPGetDate(15, 3, 2005);
    Operation op = BudgetOperation(-10, 3, opAuto.next);

    ORVOperationFunctions opFunctions(nullptr, &op);
    ORVOpAutoFunctions autoFunctions(nullptr, &opFunctions, &opAuto);
    EXPECT_EQ(Function(autoFunctions, "Nième"), 3);
    EXPECT_EQ(Function(autoFunctions, "nieme"), 3);
    // The operation's functions are not part of this chain.
    EXPECT_TRUE(std::isnan(Function(autoFunctions, "MontantOp")));

    Simulation simulation;
    simulation.number = 7;
    ORVSimulationFunctions simulationFunctions(nullptr, &opFunctions, &simulation);
    EXPECT_EQ(Function(simulationFunctions, "Nième"), 7);

    ORVOperationVariables opVariables(nullptr, &op);
    ORVOpAutoVariables variables(nullptr, &opVariables, &opAuto);
    unsigned char text[256];
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"NièmeAuto", "4ème"},
        {"TrimAuto", "1er"},
        {"annéeAuto", "05"},
        {"AnnéeAuto", "2005"},
        {"moisAuto", "3"},
        {"moisAuto-", "2"},
        {"moisAuto+", "4"},
        {"MoisAuto", ShownMonthName(3)},
        {"MoisAuto-", ShownMonthName(2)},
        {"MoisAuto+", ShownMonthName(4)},
        {"jourAuto", "15"},
        {"JourAuto", Utf8(CPGetDayName(CPGetDayOfWeek(opAuto.next), text))},
        {"dateAuto", Utf8(CPDateToStr(opAuto.next, text))},
        {"DateAuto", Utf8(CPDateToAbbrevString(opAuto.next, text))},
        {"TypeOp", "Dépense"},  // from the operation below it
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(Variable(variables, name), expected) << name;

    // The ends of the year, and the first occurrence.
    opAuto.next = CPGetDate(20, 12, 2005);
    opAuto.number = 0;
    EXPECT_EQ(Variable(variables, "moisAuto+"), "1");
    EXPECT_EQ(Variable(variables, "TrimAuto"), "4ème");
    EXPECT_EQ(Variable(variables, "NièmeAuto"), "1er");
    opAuto.next = CPGetDate(20, 1, 2005);
    EXPECT_EQ(Variable(variables, "moisAuto-"), "12");
    EXPECT_EQ(Variable(variables, "MoisAuto-"), ShownMonthName(12));
}

TEST_F(OperationProvidersTest, SplitLineVariables)
{
    Operation op = BudgetOperation(-100, 2, CPGetDate(1, 2, 2021));
    CPUtf8ToPString("Courses", op.libelle);
    SousOperation line;
    line.montant = 12;
    line.mois = 11;
    ORVOperationVariables opVariables(nullptr, &op);
    ORVSsOperationVariables variables(&opVariables, &op, &line);
    EXPECT_EQ(Variable(variables, "LibSousOp"), "Courses");
    EXPECT_EQ(Variable(variables, "TypeSousOp"), "Recette");
    EXPECT_EQ(Variable(variables, "MoisSousOp"), ShownMonthName(11));
    EXPECT_EQ(Variable(variables, "TypeOp"), "Dépense");

    // A label with variables between « and ».
    MacText label("«LibSousOp» de «MoisOp»");
    CPEvaluateString(label, false, variables, kCPVariableOpen, kCPVariableClose);
    EXPECT_EQ(Utf8(label), "Courses de " + ShownMonthName(2));
}

TEST_F(OperationProvidersTest, SecurityVariablesAnswerOnlyForAKnownSecurity)
{
    AnsweringAccountParts compte;
    Titre titre;
    short position = 0;
    compte.GetTitres().AddResource(5, MacText("Air Liquide"), &titre, sizeof titre, &position);

    Operation plain = BudgetOperation(-100, 2, CPGetDate(1, 2, 2021));
    plain.titre = 5;  // a stale reference on an operation that is not a securities one
    ORVOperationVariables plainVariables(compte.Parts(), &plain);
    for (const char* name : {"Titre", "TypeTitre", "QtéTitre"})
        EXPECT_EQ(Variable(plainVariables, name), "<none>") << name;
    EXPECT_TRUE(compte.asked.empty()) << "a security variable went up to the account";

    Operation unknown = plain;
    unknown.isATitre = 1;
    unknown.titre = 9;
    EXPECT_EQ(Variable(ORVOperationVariables(compte.Parts(), &unknown), "Titre"), "<none>");
    EXPECT_TRUE(compte.asked.empty());

    Operation sale = plain;
    sale.isATitre = 1;
    sale.quantity = 1234.5;
    ORVOperationVariables saleVariables(compte.Parts(), &sale);
    EXPECT_EQ(Variable(saleVariables, "Titre"), "Air Liquide");
    EXPECT_EQ(Variable(saleVariables, "TypeTitre"), "Vente");
    unsigned char quantity[256];
    EXPECT_EQ(Variable(saleVariables, "QtéTitre"),
              Utf8(MacNumToStr(1234.5, quantity, compte.GetDecimals(), compte.GetThousands())));
    sale.montant = 100;
    EXPECT_EQ(Variable(saleVariables, "TypeTitre"), "Achat");

    // Names that are not the provider's still go up the chain.
    EXPECT_EQ(Variable(saleVariables, "Banque"), "compte");
    EXPECT_EQ(compte.asked, std::vector<std::string>{"Banque"});
}

TEST_F(OperationProvidersTest, ChainsListTheirOwnEntriesBeforeTheParents)
{
    AnsweringAccountParts compte;
    Operation op;
    ORVOperationFunctions functions(compte.Parts(), &op);
    EXPECT_EQ(functions.GetNbOfFunctions(), 4 + compte.GetNbOfFunctions());
    FunctionInfos infos;
    functions.GetFunctionsInfos(3, &infos);
    EXPECT_EQ(Utf8(infos.name), "Complément");
    EXPECT_EQ(Utf8(infos.help), "Complément de l'opération");
    // A name of the account is answered by the account.
    EXPECT_EQ(Function(functions, "SoldeFinal"), -1);

    ORVOperationVariables variables(compte.Parts(), &op);
    OperationAuto opAuto;
    // Chained to the operation's variables, which are chained to the account's.
    ORVOpAutoVariables autoVariables(nullptr, &variables, &opAuto);
    EXPECT_EQ(autoVariables.GetNbOfVariables(), 14 + 13 + compte.GetNbOfVariables());
    VariablesInfos first;
    autoVariables.GetVariablesInfos(1, &first);
    EXPECT_EQ(Utf8(first.name), "dateAuto");
    VariablesInfos fifteenth;
    autoVariables.GetVariablesInfos(15, &fifteenth);
    EXPECT_EQ(Utf8(fifteenth.name), "TypeOp");
}

TEST_F(OperationProvidersTest, DictionaryWordsComeFirstAndAreCountedAnew)
{
    // Over the account's store alone: no provider up the chain knows a word.
    AnsweringAccountParts compte;
    Operation op;
    const ORVOperationProvidersAccount storeAlone{nullptr, nullptr, &compte.store, &compte.display};
    ORVOperationVariables variables(storeAlone, &op);
    ORVDicoVariables dico(&compte.store, &variables);
    const short chain = variables.GetNbOfVariables();
    EXPECT_EQ(dico.GetNbOfVariables(), chain);

    CPResourceSet& words = compte.GetDico();
    const std::string longWord(40, 'x');
    words.AddResource(1, MacText("Boulangerie"), nullptr, 0, nullptr);
    words.AddResource(2, MacText(longWord), nullptr, 0, nullptr);
    ASSERT_EQ(dico.GetNbOfVariables(), chain + 2);

    VariablesInfos infos;
    dico.GetVariablesInfos(1, &infos);
    EXPECT_EQ(Utf8(infos.name), "Boulangerie");
    EXPECT_EQ(Utf8(infos.help), "");
    EXPECT_FALSE(infos.flag);
    dico.GetVariablesInfos(2, &infos);
    EXPECT_EQ(Utf8(infos.name), std::string(32, 'x'));
    dico.GetVariablesInfos(3, &infos);
    EXPECT_EQ(Utf8(infos.name), "TypeOp");
    EXPECT_TRUE(infos.flag);
    // The words are offered, not evaluated.
    EXPECT_EQ(Variable(dico, "Boulangerie"), "<none>");
}
