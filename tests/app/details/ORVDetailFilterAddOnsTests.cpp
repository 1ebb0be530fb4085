// The criteria filters share: dates, stored selections, saved filters and
// the group's categories, kinds of categories and budget items, matched by
// name against the accounts' own lists.

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetailFilterAddOns.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/details/DetailTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// An account filter over any add-on, which must outlive it.
class AddOnFilter : public ORVCompteSumDetailFilter {
public:
    // The base constructor gets every status and both signs of amount, so the add-on alone decides
    // what is listed. Only the add-on's address is passed on. The tests declare the add-on before
    // the detail, and as locals are destroyed in reverse order, the detail and its filter go
    // first.
    AddOnFilter(ORVCompte& compte, ORVDetailFilterAddOn& addOn, bool sousOps = false)
        : ORVCompteSumDetailFilter(compte, false, sousOps, kORVStatusAll, kMontantBoth)
    {
        SetFilterAddOn(&addOn);
    }
};

// Turns a Pascal string, whose first byte is its length, into a std::string that EXPECT_EQ can
// compare and print.
std::string Text(const unsigned char* name)
{
    return Bytes(name);
}

// Sends an expected text through the same conversion as the names under test, so that accented
// letters such as the é of "Dépense" compare equal byte for byte.
std::string Utf8(const char* text)
{
    unsigned char name[256];
    return Bytes(CPUtf8ToPString(text, name));
}

// Expected dates come from the framework's own formatter, so the tests hold whatever the short
// date format is.
std::string ShortDate(CPDate date)
{
    unsigned char text[256];
    return Bytes(CPDateToShortString(date, text));
}

// The operation indices a detail lists, each once.
std::set<unsigned int> OperationsOf(ORVDetail& detail)
{
    std::set<unsigned int> ops;
    // Items are numbered from 1 to the count inclusive. An operation listed as two split lines
    // gives the same opPosition twice, which the set folds into one.
    for (unsigned int i = 1; i <= detail.GetNbOfItems(); ++i) {
        DetailItem line;
        detail.GetDetailItem(i, &line);
        ops.insert(line.opPosition);
    }
    return ops;
}

// The account and the group keep separate category lists with their own ids. The tests give
// matching categories different ids on each side, such as 2 and 12, so that a match can only come
// from the name.
class DetailAddOns : public DetailFixture {
protected:
    short AddCompteCategorie(const char* name, short id)
    {
        // The account's category is left without a kind. The kind is set on the group's category
        // alone, so a filter by kind has to find it there.
        Categorie categorie;
        unsigned char text[256];
        compte->GetCategories().AddResource(id, CPUtf8ToPString(name, text), &categorie, sizeof categorie, nullptr);
        return id;
    }
    short AddUserCategorie(const char* name, TypeOfCategorie type, short id)
    {
        Categorie categorie;
        categorie.type = type;
        unsigned char text[256];
        group->GetCategories().AddResource(id, CPUtf8ToPString(name, text), categorie, nullptr);
        return id;
    }
    void AddPoste(short id, const char* name)
    {
        CPArray_T<BudgetItem> months(5);
        group->GetPostes().AddResource(id, PStr(name).bytes, Poste(), months, nullptr);
    }
    // Returns the operation's index, which the tests compare with OperationsOf. The default amount
    // is an expense.
    unsigned int AddCategorised(short categorie, double montant = -10)
    {
        Operation op = MakeOp(montant);
        op.categorie = categorie;
        return AddOp(*compte, op);
    }
};

// Dates ------------------------------------------------------------------------

TEST_F(DetailAddOns, DatesAddOnWritesItsRangeAndJudgesByTheReconciliationDay)
{
    const CPDate first = CPGetDate(1, 3, 2024);
    const CPDate last = CPGetDate(31, 3, 2024);
    // A zero first byte is a length of zero, so the buffer starts as an empty Pascal string. The
    // add-on writes a separator only after text that is already there.
    unsigned char name[256] = {};
    // A first date of 0 leaves the range open at its start, and the name then shows the last date
    // alone, without the arrow.
    ORVDatesFilterAddOn upTo(0, last);
    EXPECT_EQ(Text(upTo.AddToFilterName(name)), ShortDate(last));
    name[0] = 0;
    ORVDatesFilterAddOn span(first, last);
    EXPECT_EQ(Text(span.AddToFilterName(name)), ShortDate(first) + "->" + ShortDate(last));
    CPStrCopy(PStr("Final").bytes, name);
    EXPECT_EQ(Text(span.AddToFilterName(name)), "Final, " + ShortDate(first) + "->" + ShortDate(last));

    struct Case {
        const char* what;
        CPDate date;
        CPDate datePointe;
        bool concerned;
    };
    // A non-zero datePointe takes the place of the date: 15 February reconciled on 10 March is in,
    // 30 March reconciled on 2 April is out. With datePointe at 0 the date itself decides. The
    // last two cases show that the bounds are whole days: six hours past the value of last and
    // eleven hours before that of first still count.
    const Case cases[] = {
        {"dated before, reconciled inside", CPGetDate(15, 2, 2024), CPGetDate(10, 3, 2024), true},
        {"dated before, unreconciled", CPGetDate(15, 2, 2024), 0, false},
        {"dated inside, unreconciled", CPGetDate(10, 3, 2024), 0, true},
        {"dated inside, reconciled after", CPGetDate(30, 3, 2024), CPGetDate(2, 4, 2024), false},
        {"the last day, late in it", CPGetDate(31, 3, 2024) + 6 * 3600, 0, true},
        {"the first day, early in it", CPGetDate(1, 3, 2024) - 11 * 3600, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The operation is never added to the account, so the verdict rests on the dates of the op
        // passed in.
        Operation op = MakeOp(-10);
        op.date = c.date;
        op.datePointe = c.datePointe;
        EXPECT_EQ(span.OperationIsConcerned(compte->AsTotauxCompte(), 1, op), c.concerned);
        EXPECT_EQ(span.SousOperationIsConcerned(compte->AsTotauxCompte(), 1, op, 1, MakeSousOp(-5, 0)), c.concerned)
            << "a split line takes its operation's dates";
    }
}

// Stored selection ------------------------------------------------------------------

TEST_F(DetailAddOns, ASelectionWithTheSplitLineMarkerSelectsTheSameOperationsAndListsSplitLines)
{
    // One operation has split lines and the other has none, because the marker must change how the
    // first is listed and leave the second as it is.
    const unsigned int shared = AddOp(*compte, MakeOp(-100), {MakeSousOp(-60, 0), MakeSousOp(-40, 0)});
    const unsigned int alone = AddOp(*compte, MakeOp(-20));
    AddOp(*compte, MakeOp(50));
    for (bool marker : {false, true}) {
        SCOPED_TRACE(marker ? "with the marker" : "without");
        ORVSelectionMask mask;
        mask.montantSens = 2;  // expenses
        mask.sousOps = marker;
        const CPDataEncoding encoding;
        Handle selection = nullptr;
        ASSERT_TRUE(mask.ConvertMaskToSelection(&selection, encoding, compte->AsCompteInterface()));
        auto* filter = new ORVCompteSelectionDetailFilter(*compte, false, kORVStatusAll, kMontantBoth, selection,
                                                          encoding, PStr("Sorties").bytes);
        // The constructor was given false for split lines, so a true value here can only come from
        // the marker inside the selection. The qualified name makes sure that the member read is
        // the base filter's.
        EXPECT_EQ(filter->ORVDetailFilter::sousOpsSeparees, marker);
        auto detail = OpenOwned(filter);
        EXPECT_EQ(OperationsOf(*detail), (std::set<unsigned int>{shared, alone}));
        // Amounts are in hundredths, and the first number is 3 for a whole operation and 5 for a
        // split line. With the marker, the operation of -100 appears as -6000 and -4000; without
        // it, as a single -10000. The operation of -20 has no split lines and stays a 3 both
        // times.
        const Shown expected = marker ? Shown{{3, -2000}, {5, -6000}, {5, -4000}} : Shown{{3, -10000}, {3, -2000}};
        EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(expected));
        unsigned char name[256];
        EXPECT_EQ(Text(detail->GetFilterName(name)), "TTC, Sorties");
    }
}

// Saved filters ------------------------------------------------------------------------

TEST_F(DetailAddOns, ASavedFilterSelectsItsOperationsAndAnAbsentOneNothing)
{
    // The single split line carries the whole amount, so both ways of listing give -3000 and only
    // the 3 or 5 beside it tells which one was used.
    const unsigned int expense = AddOp(*compte, MakeOp(-30), {MakeSousOp(-30, 0)});
    AddOp(*compte, MakeOp(40));
    // sousOps keeps the value a new mask has, which the saved filter is expected to report as
    // true. The group's filter further down is stored with it cleared.
    ORVSelectionMask mask;
    mask.montantSens = 2;
    short position = 0;
    compte->GetFilters().AddResource(4, PStr("Sorties").bytes, &mask, sizeof mask, &position);

    ORVCompteFiltreFilterAddOn saved(*compte, 4);
    EXPECT_TRUE(saved.sousOpsSeparees) << "the filter searches in split lines";
    // AddOnFilter hands its own argument to the base class, so the add-on's setting has to be
    // passed along here for split lines to be listed.
    auto detail = OpenOwned(new AddOnFilter(*compte, saved, saved.sousOpsSeparees));
    EXPECT_EQ(LinesOf(*detail), (Shown{{5, -3000}}));
    EXPECT_EQ(OperationsOf(*detail), (std::set<unsigned int>{expense}));
    unsigned char name[256] = {};
    EXPECT_EQ(Text(saved.AddToFilterName(name)), "Sorties");

    // No filter is stored under id 9. The add-on then has a null selection and must reject every
    // operation, instead of acting as if there were no criterion.
    ORVCompteFiltreFilterAddOn absent(*compte, 9);
    EXPECT_EQ(absent.selection.Get(), nullptr);
    auto none = OpenOwned(new AddOnFilter(*compte, absent, true));
    EXPECT_EQ(none->GetNbOfItems(), 0u);
    CPStrCopy(PStr("TTC").bytes, name);
    EXPECT_EQ(Text(absent.AddToFilterName(name)), "TTC") << "no text, no separator";

    // The group's saved filters apply to the operations of each account.
    mask.sousOps = false;
    group->GetFilters().AddResource(6, PStr("Sorties du groupe").bytes, &mask, sizeof mask, &position);
    ORVUserFiltresFilterAddOn shared(*group, 6);
    EXPECT_FALSE(shared.sousOpsSeparees);
    // The operation is the same as before, but without split lines it is listed whole, as a 3.
    auto groupDetail = OpenOwned(new AddOnFilter(*compte, shared));
    EXPECT_EQ(LinesOf(*groupDetail), (Shown{{3, -3000}}));
}

// A group list's entries, known by name ---------------------------------------------------

class NamedEntries : public ORVNotUndefinedResourceFilterAddOn {
public:
    using ORVNotUndefinedResourceFilterAddOn::ORVNotUndefinedResourceFilterAddOn;
    // These tests look only at which operations are kept, so the name passes through unchanged.
    unsigned char* AddToFilterName(unsigned char* name) override { return name; }
};

// The counterpart of NamedEntries for a handler restricted to a set: being known to the group is
// not enough, the entry must also be in the set.
class EntriesInSet : public ORVInResourceSetFilterAddOn {
public:
    using ORVInResourceSetFilterAddOn::ORVInResourceSetFilterAddOn;
    unsigned char* AddToFilterName(unsigned char* name) override { return name; }
};

// "SALAIRE" in the account finds "Salaire" in the group, so case does not count. "Jeux" is unknown
// to the group and the last operation has no category, so neither is listed.
TEST_F(DetailAddOns, GroupEntriesAreFoundByTheNameTheAccountGivesThem)
{
    AddUserCategorie("Salaire", kCategorieRecette, 40);
    AddUserCategorie("Loyer", kCategorieDepense, 41);
    const unsigned int salary = AddCategorised(AddCompteCategorie("SALAIRE", 1), 900);
    const unsigned int rent = AddCategorised(AddCompteCategorie("Loyer", 2));
    AddCategorised(AddCompteCategorie("Jeux", 3));
    AddCategorised(0);
    ORVUserCategorieHandler all(group->AsSetsOwner());
    NamedEntries named(all);
    auto detail = OpenOwned(new AddOnFilter(*compte, named));
    EXPECT_EQ(OperationsOf(*detail), (std::set<unsigned int>{salary, rent}));

    // The set holds only the receipts, so the rent drops out although the group knows its
    // category.
    ORVCategoriesOfTypeSet receipts(group->GetCategories(), kCategorieRecette);
    ORVUserCategorieHandler receiptsOnly(group->AsSetsOwner(), receipts);
    EntriesInSet inSet(receiptsOnly);
    auto inReceipts = OpenOwned(new AddOnFilter(*compte, inSet));
    EXPECT_EQ(OperationsOf(*inReceipts), (std::set<unsigned int>{salary}));
}

// Account categories ----------------------------------------------------------------------

TEST_F(DetailAddOns, AnAccountCategoryNamesItselfOnlyWhenTheAccountHoldsIt)
{
    AddCompteCategorie("Loyer", 3);
    struct Case {
        short id;
        const char* before;
        const char* after;
    };
    // Id 3 is held by the account and id 8 is not. A missing category adds neither text nor
    // separator, so "TTC" stays as it is and an empty name stays empty.
    const Case cases[] = {{3, "", "Loyer"}, {3, "TTC", "TTC, Loyer"}, {8, "TTC", "TTC"}, {8, "", ""}};
    for (const Case& c : cases) {
        ORVCompteCategorieFilterAddOn addOn(*compte, c.id);
        unsigned char name[256];
        CPStrCopy(PStr(c.before).bytes, name);
        EXPECT_EQ(Text(addOn.AddToFilterName(name)), c.after) << c.id << " after \"" << c.before << "\"";
    }
}

// Group categories -----------------------------------------------------------------------

TEST_F(DetailAddOns, AGroupCategoryMatchesTheAccountsCategoriesByNameAndZeroThoseWithout)
{
    const short loyer = AddUserCategorie("Loyer", kCategorieDepense, 12);
    AddUserCategorie("Eau", kCategorieDepense, 13);
    const unsigned int none = AddCategorised(0);
    // "LOYÉR" differs from the group's "Loyer" in case and accent, and must still match.
    const unsigned int spelt = AddCategorised(AddCompteCategorie("LOYÉR", 2));
    AddCategorised(AddCompteCategorie("Eau", 3));
    const unsigned int missing = AddCategorised(77);  // a category the account does not hold
    const unsigned int later = AddCategorised(AddCompteCategorie("eau courante", 4));

    // Id 0 means operations whose category is 0. The one with category 77 has a number that leads
    // nowhere, which is not the same as having none.
    ORVUserCategorieFilterAddOn without(*group, 0);
    auto detail = OpenOwned(new AddOnFilter(*compte, without));
    EXPECT_EQ(OperationsOf(*detail), (std::set<unsigned int>{none})) << "not " << missing;

    ORVUserCategorieFilterAddOn rent(*group, loyer);
    auto rents = OpenOwned(new AddOnFilter(*compte, rent));
    EXPECT_EQ(OperationsOf(*rents), (std::set<unsigned int>{spelt}));
    unsigned char name[256] = {};
    EXPECT_EQ(Text(rent.AddToFilterName(name)), "Loyer");

    // Renamed in the group, it matches the accounts' categories of the new name.
    group->GetCategories().SetResourceName(loyer, PStr("Eau courante").bytes);
    name[0] = 0;
    EXPECT_EQ(Text(rent.AddToFilterName(name)), "Eau courante");
    Operation op;
    compte->GetOperation(spelt, &op);
    // The add-on was built before the renaming, so it must look the name up again at each call.
    // "LOYÉR" no longer matches, while "eau courante" now does, with nothing changed in the
    // account.
    EXPECT_FALSE(rent.OperationIsConcerned(compte->AsTotauxCompte(), spelt, op));
    compte->GetOperation(later, &op);
    EXPECT_TRUE(rent.OperationIsConcerned(compte->AsTotauxCompte(), later, op));
}

TEST_F(DetailAddOns, AGroupCategoryKindPutsItsTextInFrontAndKeepsCategoriesOfThatKind)
{
    struct NameCase {
        TypeOfCategorie type;
        const char* before;
        const char* after;
    };
    // Unlike the other add-ons, this one puts its text before what is there: "TTC" becomes
    // "Epargne, TTC". Kind 0 has no text and leaves the name alone.
    const NameCase names[] = {
        {kCategorieRecette, "Pointé", "Recette, Pointé"},
        {kCategorieRecette, "", "Recette"},
        {kCategorieDepense, "", "Dépense"},
        {kCategorieEpargne, "TTC", "Epargne, TTC"},
        {0, "TTC", "TTC"},
    };
    for (const NameCase& c : names) {
        ORVUserTypeOfCategorieFilterAddOn addOn(*group, c.type);
        unsigned char name[256];
        CPUtf8ToPString(c.before, name);
        EXPECT_EQ(Text(addOn.AddToFilterName(name)), Utf8(c.after)) << int(c.type) << " before " << c.before;
    }

    AddUserCategorie("Salaire", kCategorieRecette, 20);
    AddUserCategorie("Loyer", kCategorieDepense, 21);
    const unsigned int salary = AddCategorised(AddCompteCategorie("salaire", 5), 1000);
    const unsigned int rent = AddCategorised(AddCompteCategorie("Loyer", 6));
    // A positive amount with no category is not a receipt here: the category's kind decides, not
    // the sign.
    AddCategorised(0, 30);
    AddCategorised(AddCompteCategorie("Cadeaux", 7), 30);  // the group has no such category
    ORVUserTypeOfCategorieFilterAddOn receipts(*group, kCategorieRecette);
    auto detail = OpenOwned(new AddOnFilter(*compte, receipts));
    EXPECT_EQ(OperationsOf(*detail), (std::set<unsigned int>{salary}));
    // Kind 0 accepts any kind, but the category must still exist in the group, so "Cadeaux" and
    // the operation without a category stay out.
    ORVUserTypeOfCategorieFilterAddOn every(*group, 0);
    auto all = OpenOwned(new AddOnFilter(*compte, every));
    EXPECT_EQ(OperationsOf(*all), (std::set<unsigned int>{salary, rent}));

    // The kind follows the group's category as it changes.
    Categorie changed;
    changed.type = kCategorieRecette;
    group->GetCategories().SetResource(21, changed);
    Operation op;
    compte->GetOperation(rent, &op);
    // The add-on built earlier now accepts the rent, so it reads the kind from the group at each
    // call.
    EXPECT_TRUE(receipts.OperationIsConcerned(compte->AsTotauxCompte(), rent, op));
}

TEST_F(DetailAddOns, ABudgetItemKeepsTheCategoriesUnderItAndZeroUnderAnyItem)
{
    AddPoste(5, "Maison");
    AddPoste(6, "Loisirs");
    const short loyer = AddUserCategorie("Loyer", kCategorieDepense, 30);
    const short cinema = AddUserCategorie("Cinéma", kCategorieDepense, 31);
    AddUserCategorie("Divers", kCategorieDepense, 32);
    // The list of budget items holds the link from a category to the item above it. The
    // expectations below depend on these links, hence the assertions that stop the test.
    ASSERT_TRUE(group->GetPostes().SetSupResourceID(loyer, 5));
    ASSERT_TRUE(group->GetPostes().SetSupResourceID(cinema, 6));
    const unsigned int rent = AddCategorised(AddCompteCategorie("loyer", 1));
    const unsigned int film = AddCategorised(AddCompteCategorie("Cinema", 2));
    AddCategorised(AddCompteCategorie("Divers", 3));  // under no budget item
    AddCategorised(0);

    // Id 0 stands for any budget item, not for none: a category must be under some item to be
    // kept, which leaves out "Divers" and the operation without a category.
    ORVUserPosteAddOn any(*group, 0);
    auto detail = OpenOwned(new AddOnFilter(*compte, any));
    EXPECT_EQ(OperationsOf(*detail), (std::set<unsigned int>{rent, film}));
    ORVUserPosteAddOn maison(*group, 5);
    auto house = OpenOwned(new AddOnFilter(*compte, maison));
    EXPECT_EQ(OperationsOf(*house), (std::set<unsigned int>{rent}));
    unsigned char name[256] = {};
    EXPECT_EQ(Text(maison.AddToFilterName(name)), "Maison");
    name[0] = 0;
    // With id 0 there is no single item to name, so the text stays empty.
    EXPECT_EQ(Text(any.AddToFilterName(name)), "");
}

}  // namespace
