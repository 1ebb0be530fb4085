// The group's links of the formula-function and text-variable chains.

#include <gtest/gtest.h>

#include <string>

#include "app/records/ORVFacture.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/languages/CPFormule.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Runs the group's function and variable lookups over three currencies. Whatever the group does
// not answer itself goes on to its parent providers, which the tests also call directly to
// compare.
class UserFunctions : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        Add(1, "EUR", 1, 1, "Euro", "\xDB");
        Add(2, "USD", 2, 100, "Dollar", "$");
        Add(3, "GBP", 1.5, 1, "Livre", "$");  // the same symbol, later
    }
    // The code is the resource's name, from which the function's name is made: "EUR" gives DevEUR.
    // The name and symbol are stored as Pascal strings.
    void Add(short id, const char* code, double taux, double base, const char* monnaie, const char* symbol)
    {
        Devise devise;
        devise.taux = taux;
        devise.base = base;
        SetPascal(devise.monnaie, monnaie);
        SetPascal(devise.symbol, symbol);
        group.GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    // The two flags are separate: known is the lookup's return value, ok tells whether the
    // function accepted its values.
    struct Call {
        bool known;
        bool ok;
        double result;
    };
    Call Evaluate(const char* name, std::initializer_list<double> values)
    {
        ParamStack params{};
        for (double value : values)
            params.params[params.count++] = value;
        // Preset so that a lookup that writes nothing still leaves defined values: not ok, and -1.
        Call call{false, false, -1};
        call.known = group.EvaluateFunction(PStr(name), &params, &call.result, &call.ok);
        return call;
    }
    // The group has a GetParent from its functions side and one from its variables side, so the
    // call has to name the base.
    CPFunctionsProvider& Global() { return *group.CPFunctionsProvider::GetParent(); }

    CPMemoryResourceStorage storage;
    MemoryGroup group{storage};
};

TEST_F(UserFunctions, OneFunctionPerCurrencyBeforeTheGlobalOnes)
{
    EXPECT_EQ(group.GetNbOfFunctions(), 3 + Global().GetNbOfFunctions());

    FunctionInfos infos{};
    // Functions are numbered from 1, the currencies first.
    group.GetFunctionsInfos(1, &infos);
    EXPECT_EQ(Bytes(infos.name), "DevEUR");
    EXPECT_EQ(Bytes(infos.syntax), "val");
    EXPECT_EQ(Bytes(infos.help), "Euro vers unit\x8E locale");

    FunctionInfos fourth{}, firstGlobal{};
    group.GetFunctionsInfos(4, &fourth);
    // With three currencies, the group's function 4 is the parent's function 1.
    Global().GetFunctionsInfos(1, &firstGlobal);
    EXPECT_EQ(Bytes(fourth.name), Bytes(firstGlobal.name));
    // Two empty names would also compare equal, so this rules that out.
    EXPECT_FALSE(Bytes(fourth.name).empty());

    // The count follows the currencies without being told.
    group.GetDevises().RemoveResource(3);
    EXPECT_EQ(group.GetNbOfFunctions(), 2 + Global().GetNbOfFunctions());
}

TEST_F(UserFunctions, ACurrencyFunctionConvertsByTheCurrencysCoefficient)
{
    struct Case {
        const char* name;
        std::initializer_list<double> values;
        Call expected;
    };
    // The result is value x taux / base, so DevGBP of 10 is 10 x 1.5 / 1 = 15. "$" belongs to both
    // USD and GBP: 50 gives 1 through USD and would give 75 through GBP.
    const Case cases[] = {
        {"DevUSD", {50}, {true, true, 1}},  // 50 x 2 / 100
        {"$", {50}, {true, true, 1}},       // the first currency of that symbol
        {"DevGBP", {10}, {true, true, 15}},   {"DevUSD", {50, 2}, {true, false, -1}},  // known, but not for two values
        {"$", {50, 2}, {false, false, -1}},    // not matched by symbol, nobody else knows it
        {"devUSD", {50}, {false, false, -1}},  // case counts
        {"DevCHF", {50}, {false, false, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " with " + std::to_string(c.values.size()));
        const Call call = Evaluate(c.name, c.values);
        EXPECT_EQ(call.known, c.expected.known);
        EXPECT_EQ(call.ok, c.expected.ok);
        // The result means something only when the call succeeded.
        if (c.expected.ok) {
            EXPECT_DOUBLE_EQ(call.result, c.expected.result);
        }
    }
}

TEST_F(UserFunctions, UnknownNamesGoToTheGlobalFunctions)
{
    FunctionInfos first{};
    // The name is taken from the parent itself, so the test does not depend on which function
    // comes first there.
    Global().GetFunctionsInfos(1, &first);
    ParamStack params{};
    params.count = 1;
    params.params[0] = -4;
    double result = 0;
    bool ok = false;
    ASSERT_TRUE(group.EvaluateFunction(first.name, &params, &result, &ok));
    double direct = 0;
    bool directOk = false;
    Global().EvaluateFunction(first.name, &params, &direct, &directOk);
    // The success flag is compared, not required to be true, because that first function may not
    // accept -4. What counts is that both routes agree.
    EXPECT_EQ(ok, directOk);
    EXPECT_EQ(result, direct);

    // Through a formula, as the formula fields evaluate it.
    double formula = 0;
    short error = -1;
    EXPECT_TRUE(CPEvaluateFormule(PStr("DevUSD(150)+1"), &group, &formula, &error, nullptr, nullptr));
    // 150 x 2 / 100 is 3, and the formula adds 1.
    EXPECT_DOUBLE_EQ(formula, 4);
}

TEST_F(UserFunctions, TheOwnersVariablesAreExactNamesThenTheGlobalOnes)
{
    // Three fields are filled and the others left as they are, which gives the table its empty
    // company name.
    ORVUserAddress address;
    SetPascal(address.lastName, "Dupont");
    SetPascal(address.town, "Lyon");
    SetPascal(address.codeAPE, "6201Z");
    group.SetUserAddress(address);

    struct Case {
        const char* name;
        bool known;
        std::string value;
    };
    const Case cases[] = {
        {"Nom", true, "Dupont"},    {"Ville", true, "Lyon"},
        {"CodeAPE", true, "6201Z"}, {"Soci\x8Et\x8E", true, ""},  // an empty field still answers
        {"nom", false, ""},         {"Email", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the three-character string "xyz". A known but empty variable must overwrite
        // it, or the comparison with "" fails.
        unsigned char value[256] = {3, 'x', 'y', 'z'};
        EXPECT_EQ(group.EvaluateVariable(PStr(c.name), false, value), c.known);
        if (c.known) {
            EXPECT_EQ(Bytes(value), c.value);
        }
    }
    // The owner's 13 variables come first, numbered from 1, then the parent's.
    EXPECT_EQ(group.GetNbOfVariables(), 13 + group.CPVariablesProvider::GetParent()->GetNbOfVariables());
    VariablesInfos infos;
    group.GetVariablesInfos(3, &infos);
    EXPECT_EQ(Bytes(infos.name), "Nom");
}

}  // namespace
