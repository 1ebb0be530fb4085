// The nodes of reference records, over an account's store in memory, a
// totals engine of their own and a group in memory: the four ways of naming
// a record, reads and writes through the descriptors, renaming and
// deleting, the years of totals, the filters of a sheet, and the group's
// maker.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/properties/nodes/ORVPeriodModelObjects.h"
#include "app/properties/nodes/ORVResourceModelObjects.h"
#include "app/properties/nodes/ORVUserRecordNodeFactory.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/account/document/BareTotauxTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/app/account/document/StoreListEntryUses.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/properties/nodes/ModelNodeTestSupport.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An identifier of 0 means a node without a record. The variable starts at 99 so that a node
// answering true without writing anything cannot pass for that case.
short ResourceID(const CPModelObject& node)
{
    unsigned int id = 99;
    EXPECT_TRUE(node.GetObjectID(&id));
    return static_cast<short>(id);
}

// The index, or 0 when the node answers false.
unsigned int Index(const CPModelObject& node)
{
    unsigned int index = 0;
    return node.GetObjectIndex(&index) ? index : 0;
}

// A text property, or "<false>" when the node answers false.
std::string Text(CPModelObject& node, unsigned int code)
{
    // The cell carries the buffer's address, and the node writes a Pascal string there: a length
    // byte and up to 255 characters, so 256 bytes hold the longest one. The marker keeps a refusal
    // apart from an empty text.
    unsigned char text[256] = {0};
    long cell = CPModelCellOf(text);
    return node.GetObjectProperty(code, cell) ? Bytes(text) : "<false>";
}

bool WriteText(CPModelObject& node, unsigned int code, const char* text)
{
    PStr given(text);
    return node.SetObjectProperty(code, CPModelCellOf(given.bytes));
}

// The members are declared in the order they need each other: storing and uses refer to store, and
// group to groupStorage, so what is referred to is built first and destroyed last. The store and
// the group hold separate sets of categories and modes, and a node must be handed the set its
// record lives in.
class ResourceNodes : public testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        store.SetListEntryUses(&uses);
        store.BuildSets();
        CPResourceSet& categories = store.GetCategories();
        // Whatever categories the store begins with are taken out, the first one again and again
        // until none is left, so the tests can count on places: Alimentation is 1, Loisirs 2 and
        // Santé 3. The byte 8E is é in Mac Roman.
        while (categories.GetResourcesCount() > 0)
            categories.RemoveResource(categories.GetNthResource(1, true));
        for (const char* name : {"Alimentation", "Loisirs", "Sant\x8E"})
            Add(categories, Categorie{}, name);
    }

    // Stores the record's own bytes under a fresh identifier and returns it for later lookups. T
    // must be a plain record, as sizeof record bytes are taken from its address.
    template <class T>
    static short Add(CPResourceSet& set, const T& record, const char* name)
    {
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name), &record, sizeof record, nullptr);
        return id;
    }

    MemoryCompteStore store{"Courant"};
    MemoryCompteStoring storing{store};
    StoreListEntryUses uses{store, storing};
    BareTotaux totaux;
    CPMemoryResourceStorage groupStorage;
    MemoryGroup group{groupStorage};
    CPTempModelObject top{nullptr, 'root'};
};

}  // namespace

TEST_F(ResourceNodes, ACategoryIsFoundByPositionIdentifierOrNameAndAPlacePastTheEndIsNoRecord)
{
    CPResourceSet& categories = store.GetCategories();
    const short loisirs = categories.GetResourceID(PStr("Loisirs"));
    // The type of the last argument chooses how the record is named: unsigned int is a place,
    // short an identifier, and a pointer to a Pascal string a name. The u suffix therefore
    // matters.
    ORVCategorieModelObject byPosition(&top, &totaux, &categories, 2u);
    ORVCategorieModelObject byID(&top, &totaux, &categories, loisirs);
    ORVCategorieModelObject byName(&top, &totaux, &categories, PStr("Loisirs").bytes);
    for (CPModelObject* node : {&byPosition, &byID, &byName}) {
        EXPECT_EQ(ResourceID(*node), loisirs);
        EXPECT_EQ(Name(*node), "Loisirs");
        EXPECT_EQ(Index(*node), 2u);
        EXPECT_EQ(Text(*node, 'name'), "Loisirs");
        EXPECT_EQ(Text(*node, kCPObjectNameProperty), "Loisirs");
    }

    // Three ways to miss among three categories: a place after the last, the place 0 before the
    // first, and a name that is not in the set. Building such a node is allowed.
    ORVCategorieModelObject past(&top, &totaux, &categories, 4u);
    ORVCategorieModelObject none(&top, &totaux, &categories, 0u);
    ORVCategorieModelObject unknown(&top, &totaux, &categories, PStr("Voyages").bytes);
    unsigned char undefined[256];
    categories.GetUndefinedName(undefined);
    for (CPModelObject* node : {&past, &none, &unknown}) {
        EXPECT_EQ(ResourceID(*node), 0);
        EXPECT_EQ(Name(*node), Bytes(undefined));
        // The place answered is the count plus one, 3 + 1 = 4, whatever was asked for, so even the
        // node built with 0 answers 4.
        EXPECT_EQ(Index(*node), 4u);
        // The descriptor 'name' needs a record to read, while the generic name property falls back
        // on the set's undefined name.
        EXPECT_EQ(Text(*node, 'name'), "<false>");
        EXPECT_EQ(Text(*node, kCPObjectNameProperty), Bytes(undefined));
        EXPECT_FALSE(WriteText(*node, 'name', "Voyages"));
        EXPECT_FALSE(WriteText(*node, kCPObjectNameProperty, "Voyages"));
        EXPECT_FALSE(node->DeleteMySelf());
    }
    EXPECT_EQ(categories.GetResourcesCount(), 3);
    CPModelObject* made = nullptr;
    EXPECT_FALSE(byID.MakeNewObject('AnnB', &made));
}

TEST_F(ResourceNodes, RecordsAreWrittenRenamedAndDeletedThroughTheirNodes)
{
    CPResourceSet& categories = store.GetCategories();
    ORVCategorieModelObject node(&top, &totaux, &categories, 1u);
    const short id = ResourceID(node);

    double objectif = 150.0;
    ASSERT_TRUE(node.SetObjectProperty('objt', CPModelCellOf(&objectif)));
    Categorie stored;
    categories.GetResource(id, &stored, sizeof stored);
    // The plus passes gtest a copy of the field: its macros take their arguments by reference,
    // which a packed field cannot give.
    EXPECT_EQ(+stored.objectif, 150.0);
    long cell = 1;
    EXPECT_FALSE(node.SetObjectProperty('dep ', cell)) << "an 'enum' is not carried";
    EXPECT_FALSE(node.SetObjectProperty('zzzz', cell));
    cell = 0;
    EXPECT_FALSE(node.GetObjectProperty('dep ', cell));
    categories.GetResource(id, &stored, sizeof stored);
    EXPECT_EQ(stored.type, Categorie{}.type);

    // Loisirs already belongs to another category, so the write succeeds with a number added
    // instead of failing or leaving two records with one name. A caller must read the name back to
    // know what was stored.
    ASSERT_TRUE(WriteText(node, kCPObjectNameProperty, "Loisirs"));
    EXPECT_EQ(Name(node), "Loisirs 1") << "made unique in the set";
    ASSERT_TRUE(WriteText(node, 'name', "Courses"));
    EXPECT_EQ(Name(node), "Courses");

    // A new record is added at once, under a name of its own.
    ORVCategorieModelObject first(&top, &totaux, &categories);
    ORVCategorieModelObject second(&top, &totaux, &categories);
    EXPECT_EQ(categories.GetResourcesCount(), 5);
    EXPECT_NE(ResourceID(first), 0);
    EXPECT_NE(ResourceID(first), ResourceID(second));
    EXPECT_NE(Name(first), Name(second));
    EXPECT_TRUE(categories.ResourceExists(ResourceID(second)));

    ASSERT_TRUE(node.DeleteMySelf());
    EXPECT_FALSE(categories.ResourceExists(id));
    // The node holds on to its record by identifier, not by place: another category now stands at
    // place 1, yet the node does not turn to it. A deleted record also differs from one never
    // found: its name is empty rather than the undefined name, and its index is 0 rather than the
    // count plus one.
    EXPECT_EQ(ResourceID(node), id);
    EXPECT_EQ(Name(node), "") << "a record that is gone";
    EXPECT_EQ(Index(node), 0u);
    EXPECT_EQ(Text(node, 'objt'), "<false>");
    EXPECT_FALSE(WriteText(node, kCPObjectNameProperty, "Retour"));
    EXPECT_FALSE(node.DeleteMySelf());
}

TEST_F(ResourceNodes, CategoriesAndBudgetItemsOpenAnyYearOfTheirTotals)
{
    CPResourceSet& categories = store.GetCategories();
    ORVCategorieModelObject node(&top, &totaux, &categories, 1u);
    unsigned int count = 0;
    ASSERT_TRUE(node.GetSubModelCount('AnnB', &count));
    // The place of a year is the year itself, so the count is the highest year allowed and not the
    // number of years that have totals.
    EXPECT_EQ(count, 65535u);
    EXPECT_FALSE(node.GetSubModelCount('AnnD', &count));
    auto byPosition = Sub(node, 'AnnB', 2010);
    auto byName = Named(node, 'AnnB', "2010");
    ASSERT_TRUE(byPosition && byName);
    EXPECT_EQ(Name(*byPosition), "2010");
    EXPECT_EQ(Name(*byName), "2010");
    EXPECT_EQ(Named(node, 'AnnB', "deux mille"), nullptr);
    // Cut to 16 bits, 70000 would become 70000 - 65536 = 4464 and open that year. Both the place
    // and the name are refused instead, while 65535 still opens.
    EXPECT_EQ(Sub(node, 'AnnB', 70000), nullptr) << "no year wraps into another";
    EXPECT_EQ(Named(node, 'AnnB', "70000"), nullptr);
    EXPECT_EQ(Name(*Named(node, 'AnnB', "65535")), "65535");
    // Years come under a different code for each kind of node: 'AnnB' for categories, 'AnnD' for
    // budget items and 'AnnF' for filters.
    EXPECT_EQ(Sub(node, 'AnnF', 2010), nullptr);
    ORVCategorieModelObject none(&top, &totaux, &categories, 9u);
    EXPECT_TRUE(Sub(none, 'AnnB', 2010)) << "made for no record too";
    ORVCategorieModelObject withoutTotals(&top, nullptr, &categories, 1u);
    EXPECT_FALSE(withoutTotals.GetSubModelCount('AnnB', &count));
    EXPECT_EQ(Sub(withoutTotals, 'AnnB', 2010), nullptr);

    // A category under a budget item reads the category's own totals.
    ORVUserPostesSet& postes = group.GetPostes();
    ORVUserCategoriesSet& groupCategories = group.GetCategories();
    const short poste = Add(postes, Poste{}, "Maison");
    const short loyer = Add(groupCategories, Categorie{}, "Loyer");
    // This link makes Loyer the first category under Maison. The node below finds it by that
    // place, counted among the budget item's own categories.
    ASSERT_TRUE(postes.SetSupResourceID(loyer, poste));
    // The categories' totals on, as an account's engine has them once read.
    totaux.LoadBilan();
    FakeTotauxCompte member;
    // The amount is dated 5 March 2010 and booked on the identifier of Loyer, so it must be found
    // again through year 2010 and month 3 below.
    totaux.AddToCategoriesTotaux(member, kOpEngagee, loyer, CPGetDate(5, 3, 2010), 3, false, -700.0, true);
    ORVSubPosteModelObject sub(&top, &totaux, &postes, poste, &groupCategories, 1u);
    EXPECT_EQ(ResourceID(sub), loyer);
    EXPECT_EQ(Index(sub), 1u);
    auto month = Sub(*Sub(sub, 'AnnB', 2010), 'MoiB', 3);
    ASSERT_TRUE(month);
    double total = 0;
    long cell = CPModelCellOf(&total);
    ASSERT_TRUE(month->GetObjectProperty('drpT', cell));
    EXPECT_EQ(total, -700.0);

    ORVPosteModelObject posteNode(&top, &totaux, &postes, poste);
    ASSERT_TRUE(posteNode.GetSubModelCount('AnnD', &count));
    auto budgetYear = Sub(posteNode, 'AnnD', 2010);
    ASSERT_TRUE(budgetYear);
    EXPECT_TRUE(Sub(*budgetYear, 'MoiD', 3));
}

TEST_F(ResourceNodes, ASheetCountsAndPlacesItsOwnFilters)
{
    CPResourceSet& sheets = store.GetFiltersSets();
    CPResourceSet& filters = store.GetFilters();
    const short charges = 4;
    sheets.AddResource(charges, PStr("Charges"), "", 1, nullptr);
    ORVSelectionMask mask;
    // Zeta is added before Alpha, the reverse of their order by name, so the places below tell the
    // two orders apart: place 2 is Alpha, where sorting by name would give Zeta. Beta is linked to
    // no sheet yet.
    const short zeta = Add(filters, mask, "Zeta");
    const short alpha = Add(filters, mask, "Alpha");
    const short beta = Add(filters, mask, "Beta");
    ASSERT_TRUE(sheets.SetSupResourceID(zeta, charges));
    ASSERT_TRUE(sheets.SetSupResourceID(alpha, charges));

    ORVFiltresSetModelObject sheet(&top, &totaux, &sheets, &filters, PStr("Charges").bytes);
    ASSERT_EQ(ResourceID(sheet), charges);
    unsigned int count = 0;
    ASSERT_TRUE(sheet.GetSubModelCount('Filt', &count));
    EXPECT_EQ(count, 2u);
    auto secondFilter = Sub(sheet, 'Filt', 2);
    ASSERT_TRUE(secondFilter);
    EXPECT_EQ(ResourceID(*secondFilter), alpha);
    EXPECT_EQ(Index(*secondFilter), 2u) << "its place in the sheet, not in the filters";
    EXPECT_EQ(Name(*secondFilter), "Alpha");
    EXPECT_EQ(ResourceID(*Sub(sheet, 'Filt', 3)), 0);
    EXPECT_EQ(ResourceID(*Named(sheet, 'Filt', "Zeta")), zeta);
    EXPECT_TRUE(Sub(*secondFilter, 'AnnF', 2010));
    EXPECT_FALSE(secondFilter->GetSubModelCount('Filt', &count));

    // No property but the generic ones.
    EXPECT_EQ(Text(sheet, 'name'), "<false>");
    EXPECT_EQ(Text(sheet, kCPObjectNameProperty), "Charges");
    EXPECT_FALSE(WriteText(sheet, 'name', "Fixes"));
    EXPECT_TRUE(WriteText(*secondFilter, kCPObjectNameProperty, "Eau"));
    EXPECT_EQ(Name(*secondFilter), "Eau");

    // Past the last sheet stands the base sheet, holding the filters of no
    // other sheet.
    ORVFiltresSetModelObject base(&top, &totaux, &sheets, &filters,
                                  static_cast<unsigned int>(sheets.GetResourcesCount() + 1));
    // An identifier of 0 does not mean an empty node here: the base sheet has no record in the set
    // but still counts and opens filters.
    EXPECT_EQ(ResourceID(base), 0);
    ASSERT_TRUE(base.GetSubModelCount('Filt', &count));
    bool holdsBeta = false;
    for (unsigned int place = 1; place <= count; ++place)
        holdsBeta = holdsBeta || ResourceID(*Sub(base, 'Filt', place)) == beta;
    EXPECT_TRUE(holdsBeta);
    EXPECT_EQ(ResourceID(*Named(base, 'Filt', "Zeta")), zeta) << "a name is looked up among all filters";

    // A new sheet keeps the filters so it can make their nodes.
    ORVFiltresSetModelObject made(&top, &totaux, &sheets, &filters);
    ASSERT_TRUE(sheets.ResourceExists(ResourceID(made)));
    ASSERT_TRUE(made.GetSubModelCount('Filt', &count));
    EXPECT_EQ(count, 0u);
    // The link is made after the node was built, and the same node then finds the filter at place
    // 1, so its places follow the set as it changes.
    ASSERT_TRUE(sheets.SetSupResourceID(beta, ResourceID(made)));
    auto first = Sub(made, 'Filt', 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(ResourceID(*first), beta);
}

TEST_F(ResourceNodes, PaymentModesAreRenamedUniquelyAndCurrenciesStayWhenTheSetSaysSo)
{
    ORVUserModesSet& modes = group.GetModes();
    const short cheque = Add(modes, Mode{}, "Ch\x8Fque");
    Add(modes, Mode{}, "Virement");
    ORVUserModeModelObject mode(&top, &modes, cheque);
    // The name is taken by the other mode, so the renamed one gets a number and the holder keeps
    // its name.
    ASSERT_TRUE(WriteText(mode, kCPObjectNameProperty, "Virement"));
    EXPECT_EQ(Name(mode), "Virement 1");
    EXPECT_TRUE(modes.ResourceExists(PStr("Virement")));

    ORVModeModelObject compteMode(&top, &store.GetModes(), &store.GetChequiers(), &store.GetTargets());
    EXPECT_TRUE(store.GetModes().ResourceExists(ResourceID(compteMode)));

    ORVUserDevisesSet& devises = group.GetDevises();
    // The group may already hold currency 1, so it is added only when absent. The cast to short
    // selects the lookup by identifier.
    if (!devises.ResourceExists(short(1)))
        devises.AddResource(1, PStr("EUR"), Devise{}, nullptr);
    const short usd = Add(devises, Devise{}, "USD");
    ORVDeviseModelObject reference(&top, &devises, short(1));
    ORVDeviseModelObject dollar(&top, &devises, usd);
    const short count = devises.GetResourcesCount();
    EXPECT_FALSE(reference.DeleteMySelf()) << "the reference currency stays";
    EXPECT_TRUE(devises.ResourceExists(short(1)));
    EXPECT_EQ(devises.GetResourcesCount(), count);
    EXPECT_TRUE(dollar.DeleteMySelf());
    EXPECT_FALSE(devises.ResourceExists(usd));
}

TEST_F(ResourceNodes, TemplatesAndSecuritiesReadThroughTheirDescriptors)
{
    // The template nodes work with records of many sets, so they get pointers to them in one
    // bundle. The sets belong to the store and must outlive the nodes.
    ORVTemplateSets sets{
        &store.GetOpPredSousOps(), &store.GetSousOpPredefinies(), &store.GetCategories(), &store.GetAffectations(),
        &store.GetModes(),         &store.GetTargets(),           &store.GetTVAs(),       &store.GetTiers(),
        &store.GetAffaires()};
    ORVOpPredModelObject pred(&top, &store.GetOpPredefinies(), sets);
    ASSERT_TRUE(WriteText(pred, 'cate', "Loisirs"));
    EXPECT_EQ(Text(pred, 'cate'), "Loisirs");
    EXPECT_EQ(Text(pred, 'name'), Name(pred));

    ORVTemplateSets autoSets = sets;
    autoSets.lists = &store.GetOpAutoSousOps();
    ORVOpAutoModelObject automatique(&top, &store.GetOpAutomatiques(), autoSets);
    EXPECT_TRUE(store.GetOpAutomatiques().ResourceExists(ResourceID(automatique)));
    ORVSousOpPredModelObject sousOp(&top, &store.GetSousOpPredefinies(), sets);
    EXPECT_TRUE(WriteText(sousOp, 'cate', "Sant\x8E"));
    EXPECT_EQ(Text(sousOp, 'cate'), "Sant\x8E");

    ORVTitreModelObject titre(&top, &store.GetTitres());
    ORVChequierModelObject chequier(&top, &store.GetChequiers());
    EXPECT_EQ(Index(titre), 1u);
    EXPECT_EQ(Index(chequier), 1u);
    EXPECT_EQ(Text(titre, 'name'), Name(titre));
}

TEST_F(ResourceNodes, TheGroupMakesItsRecordNodesThroughTheInstalledMaker)
{
    // The maker is shared by the whole program, so the one in place is kept here and put back on
    // the last line. Otherwise later tests would run with this one.
    ORVUserSubModelFactory* previous = ORVGetUserSubModelFactory();
    ORVSetUserSubModelFactory(&ORVGetUserRecordNodeFactory());
    ORVUserCategoriesSet& categories = group.GetCategories();
    const unsigned int records = static_cast<unsigned int>(categories.GetResourcesCount());

    unsigned int count = 0;
    ASSERT_TRUE(group.GetSubModelCount('Cate', &count));
    // The group counts one place more than it has records: the last one opens the node of no
    // record, as the checks below show.
    EXPECT_EQ(count, records + 1);
    CPModelObject* out = nullptr;
    ASSERT_TRUE(group.GetSubModelByAbsolutePosition('Cate', count, &out));
    // The caller owns the node handed out, so it is wrapped before out is used for the next one.
    std::unique_ptr<CPModelObject> last(out);
    unsigned char undefined[256];
    EXPECT_EQ(ResourceID(*last), 0);
    EXPECT_EQ(Name(*last), Bytes(categories.GetUndefinedName(undefined)));
    EXPECT_EQ(Index(*last), count);

    ASSERT_TRUE(group.MakeNewObject('Mode', &out));
    std::unique_ptr<CPModelObject> mode(out);
    EXPECT_TRUE(group.GetModes().ResourceExists(ResourceID(*mode)));
    ASSERT_TRUE(group.GetSubModelByName('Mode', PStr(Name(*mode)), &out));
    std::unique_ptr<CPModelObject> found(out);
    EXPECT_EQ(ResourceID(*found), ResourceID(*mode));
    group.GetFiltersSets().AddResource(4, PStr("Charges"), "", 1, nullptr);
    ASSERT_TRUE(group.GetSubModelByName('FFil', PStr("Charges"), &out));
    std::unique_ptr<CPModelObject> sheet(out);
    ASSERT_TRUE(sheet->GetSubModelCount('Filt', &count));
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(group.GetSubModelByAbsolutePosition('Post', 1, &out));
    delete out;
    ASSERT_TRUE(group.GetSubModelByAbsolutePosition('Devi', 1, &out));
    delete out;
    ORVSetUserSubModelFactory(previous);
}
