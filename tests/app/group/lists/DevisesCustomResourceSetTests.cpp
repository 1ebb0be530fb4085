// The currency view of the currency editors: names with markers, colours.

#include <gtest/gtest.h>

#include <string>

#include "app/group/lists/ORVDevisesCustomResourceSet.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPException.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Storage, master and view are declared in this order because each is built from a reference to
// the one before. Entries are added after the view exists, so these tests also need it to see
// changes made to the master later.
class DevisesCustomView : public testing::Test {
protected:
    void SetUp() override { ORVInstallApplicationStringTable(); }

    void Add(short id, const char* code, const char* monnaie)
    {
        Devise devise;
        SetPascal(devise.monnaie, monnaie);
        master.AddResource(id, PStr(code), devise, nullptr);
    }
    std::string NameOf(short id)
    {
        unsigned char name[256] = {0};
        return Bytes(view.GetResourceName(id, name));
    }

    CPMemoryResourceStorage storage;
    CPResourceSet_T<Devise> master{storage, 'DEVI'};
    ORVDevisesCustomResourceSet view{master};
};

// The literal is split after the first \x8E because a hex escape takes in every hex digit that
// follows, and the f of the word is one.
constexpr const char* kReference =
    " [R\x8E"
    "f\x8E"
    "rence]";

TEST_F(DevisesCustomView, NamesAndColoursByKindOfCurrency)
{
    Add(1, "EUR", "Euro");
    Add(2, "FRF", "Franc");
    Add(3, "USD", "Dollar US");

    struct Case {
        short id;
        std::string name;
        bool coloured;
        RGBColor color;
    };
    // In this test and the next, the entry added first with ID 1 carries the reference marker,
    // whichever currency it is.
    const Case cases[] = {
        {1, std::string("EUR (Euro)") + kReference, true, {56683, 2242, 1698}},
        {2, "FRF (Franc) [Zone Euro]", true, {0, 0, 54272}},
        {3, "USD (Dollar US)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(NameOf(c.id), c.name);
        // Seeded with values that match no expected channel, so a coloured case passes only if the
        // call writes all three.
        RGBColor color{1, 2, 3};
        EXPECT_EQ(view.GetResourceColor(c.id, &color), c.coloured);
        if (c.coloured) {
            EXPECT_EQ(color.red, c.color.red);
            EXPECT_EQ(color.green, c.color.green);
            EXPECT_EQ(color.blue, c.color.blue);
        } else {
            EXPECT_EQ(color.red, 1);  // left as it was
            EXPECT_EQ(color.blue, 3);
        }
    }
}

TEST_F(DevisesCustomView, AReferenceTheEuroReplacedTakesBothMarkersAndRed)
{
    Add(1, "FRF", "Franc");
    Add(2, "EUR", "Euro");

    EXPECT_EQ(NameOf(1), std::string("FRF (Franc) [Zone Euro]") + kReference);
    RGBColor color{};
    ASSERT_TRUE(view.GetResourceColor(1, &color));
    // One channel settles which colour won: red is 56683 for the reference and 0 for the euro
    // zone.
    EXPECT_EQ(color.red, 56683);
    EXPECT_EQ(NameOf(2), "EUR (Euro)");
}

TEST_F(DevisesCustomView, AnIDTheMasterLacksGetsTheMastersAnswerOnly)
{
    Add(1, "EUR", "Euro");
    // Whatever the master answers, a name or an error, the view answers.
    auto answer = [](CPResourceSet& set) -> std::string {
        unsigned char name[256] = {0};
        // Names and both kinds of thrown error become text, so a single comparison covers
        // whichever way the two sets answer for ID 7, which was never added.
        try {
            return Bytes(set.GetResourceName(7, name));
        } catch (const CPException& error) {
            return "error " + std::to_string(error.GetError());
        } catch (short code) {
            return "code " + std::to_string(code);
        }
    };
    EXPECT_EQ(answer(view), answer(master));
    RGBColor color{};
    EXPECT_FALSE(view.GetResourceColor(7, &color));
}

TEST_F(DevisesCustomView, ListsEveryCurrencyInTheMastersOrder)
{
    // The IDs arrive as 4, 1, 2, so order of adding and order of ID differ, and the view must
    // agree with the master at each position, counted from 1.
    Add(4, "USD", "Dollar US");
    Add(1, "EUR", "Euro");
    Add(2, "GBP", "Livre");
    ASSERT_EQ(view.GetResourcesCount(), master.GetResourcesCount());
    for (short n = 1; n <= master.GetResourcesCount(); ++n)
        EXPECT_EQ(view.GetNthResource(n, true), master.GetNthResource(n, true));
}

}  // namespace
