// The nodes of reference records: the four ways of naming a record, reads
// and writes through the descriptors, renaming and deleting, the years of
// totals, the filters of a sheet, member accounts, and the group's maker.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/properties/nodes/ORVPeriodModelObjects.h"
#include "app/properties/nodes/ORVResourceModelObjects.h"
#include "app/properties/nodes/ORVUserRecordNodeFactory.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/properties/nodes/ModelNodeTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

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
    unsigned char text[256] = {0};
    long cell = CPModelCellOf(text);
    return node.GetObjectProperty(code, cell) ? Bytes(text) : "<false>";
}

bool WriteText(CPModelObject& node, unsigned int code, const char* text)
{
    PStr given(text);
    return node.SetObjectProperty(code, CPModelCellOf(given.bytes));
}

class ResourceNodes : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        compte = Open(MakeCompte("Courant.cpt"));
        CPResourceSet& categories = compte->GetCategories();
        while (categories.GetResourcesCount() > 0)
            categories.RemoveResource(categories.GetNthResource(1, true));
        for (const char* name : {"Alimentation", "Loisirs", "Sant\x8E"})
            Add(categories, Categorie{}, name);
    }

    template <class T>
    static short Add(CPResourceSet& set, const T& record, const char* name)
    {
        const short id = set.GetUniqueID();
        set.AddResource(id, PStr(name), &record, sizeof record, nullptr);
        return id;
    }

    MemoryCompte* compte = nullptr;
    CPTempModelObject top{nullptr, 'root'};
};

}  // namespace

TEST_F(ResourceNodes, ACategoryIsFoundByPositionIdentifierOrNameAndAPlacePastTheEndIsNoRecord)
{
    CPResourceSet& categories = compte->GetCategories();
    ORVTotaux* totaux = compte->GetTotaux();
    const short loisirs = categories.GetResourceID(PStr("Loisirs"));
    ORVCategorieModelObject byPosition(&top, totaux, &categories, 2u);
    ORVCategorieModelObject byID(&top, totaux, &categories, loisirs);
    ORVCategorieModelObject byName(&top, totaux, &categories, PStr("Loisirs").bytes);
    for (CPModelObject* node : {&byPosition, &byID, &byName}) {
        EXPECT_EQ(ResourceID(*node), loisirs);
        EXPECT_EQ(Name(*node), "Loisirs");
        EXPECT_EQ(Index(*node), 2u);
        EXPECT_EQ(Text(*node, 'name'), "Loisirs");
        EXPECT_EQ(Text(*node, kCPObjectNameProperty), "Loisirs");
    }

    ORVCategorieModelObject past(&top, totaux, &categories, 4u);
    ORVCategorieModelObject none(&top, totaux, &categories, 0u);
    ORVCategorieModelObject unknown(&top, totaux, &categories, PStr("Voyages").bytes);
    unsigned char undefined[256];
    categories.GetUndefinedName(undefined);
    for (CPModelObject* node : {&past, &none, &unknown}) {
        EXPECT_EQ(ResourceID(*node), 0);
        EXPECT_EQ(Name(*node), Bytes(undefined));
        EXPECT_EQ(Index(*node), 4u);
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
    CPResourceSet& categories = compte->GetCategories();
    ORVCategorieModelObject node(&top, compte->GetTotaux(), &categories, 1u);
    const short id = ResourceID(node);

    double objectif = 150.0;
    ASSERT_TRUE(node.SetObjectProperty('objt', CPModelCellOf(&objectif)));
    Categorie stored;
    categories.GetResource(id, &stored, sizeof stored);
    EXPECT_EQ(+stored.objectif, 150.0);
    long cell = 1;
    EXPECT_FALSE(node.SetObjectProperty('dep ', cell)) << "an 'enum' is not carried";
    EXPECT_FALSE(node.SetObjectProperty('zzzz', cell));
    cell = 0;
    EXPECT_FALSE(node.GetObjectProperty('dep ', cell));
    categories.GetResource(id, &stored, sizeof stored);
    EXPECT_EQ(stored.type, Categorie{}.type);

    ASSERT_TRUE(WriteText(node, kCPObjectNameProperty, "Loisirs"));
    EXPECT_EQ(Name(node), "Loisirs 1") << "made unique in the set";
    ASSERT_TRUE(WriteText(node, 'name', "Courses"));
    EXPECT_EQ(Name(node), "Courses");

    // A new record is added at once, under a name of its own.
    ORVCategorieModelObject first(&top, compte->GetTotaux(), &categories);
    ORVCategorieModelObject second(&top, compte->GetTotaux(), &categories);
    EXPECT_EQ(categories.GetResourcesCount(), 5);
    EXPECT_NE(ResourceID(first), 0);
    EXPECT_NE(ResourceID(first), ResourceID(second));
    EXPECT_NE(Name(first), Name(second));
    EXPECT_TRUE(categories.ResourceExists(ResourceID(second)));

    ASSERT_TRUE(node.DeleteMySelf());
    EXPECT_FALSE(categories.ResourceExists(id));
    EXPECT_EQ(ResourceID(node), id);
    EXPECT_EQ(Name(node), "") << "a record that is gone";
    EXPECT_EQ(Index(node), 0u);
    EXPECT_EQ(Text(node, 'objt'), "<false>");
    EXPECT_FALSE(WriteText(node, kCPObjectNameProperty, "Retour"));
    EXPECT_FALSE(node.DeleteMySelf());
}

TEST_F(ResourceNodes, CategoriesAndBudgetItemsOpenAnyYearOfTheirTotals)
{
    CPResourceSet& categories = compte->GetCategories();
    ORVCategorieModelObject node(&top, compte->GetTotaux(), &categories, 1u);
    unsigned int count = 0;
    ASSERT_TRUE(node.GetSubModelCount('AnnB', &count));
    EXPECT_EQ(count, 65535u);
    EXPECT_FALSE(node.GetSubModelCount('AnnD', &count));
    auto byPosition = Sub(node, 'AnnB', 2010);
    auto byName = Named(node, 'AnnB', "2010");
    ASSERT_TRUE(byPosition && byName);
    EXPECT_EQ(Name(*byPosition), "2010");
    EXPECT_EQ(Name(*byName), "2010");
    EXPECT_EQ(Named(node, 'AnnB', "deux mille"), nullptr);
    EXPECT_EQ(Sub(node, 'AnnB', 70000), nullptr) << "no year wraps into another";
    EXPECT_EQ(Named(node, 'AnnB', "70000"), nullptr);
    EXPECT_EQ(Name(*Named(node, 'AnnB', "65535")), "65535");
    EXPECT_EQ(Sub(node, 'AnnF', 2010), nullptr);
    ORVCategorieModelObject none(&top, compte->GetTotaux(), &categories, 9u);
    EXPECT_TRUE(Sub(none, 'AnnB', 2010)) << "made for no record too";
    ORVCategorieModelObject withoutTotals(&top, nullptr, &categories, 1u);
    EXPECT_FALSE(withoutTotals.GetSubModelCount('AnnB', &count));
    EXPECT_EQ(Sub(withoutTotals, 'AnnB', 2010), nullptr);

    // A category under a budget item reads the category's own totals.
    ORVUserPostesSet& postes = group->GetPostes();
    ORVUserCategoriesSet& groupCategories = group->GetCategories();
    const short poste = Add(postes, Poste{}, "Maison");
    const short loyer = Add(groupCategories, Categorie{}, "Loyer");
    ASSERT_TRUE(postes.SetSupResourceID(loyer, poste));
    ORVCompteTotaux* totaux = compte->GetTotaux();
    totaux->AddToCategoriesTotaux(compte->AsTotauxCompte(), kOpEngagee, loyer, CPGetDate(5, 3, 2010), 3, false, -700.0,
                                  true);
    ORVSubPosteModelObject sub(&top, totaux, &postes, poste, &groupCategories, 1u);
    EXPECT_EQ(ResourceID(sub), loyer);
    EXPECT_EQ(Index(sub), 1u);
    auto month = Sub(*Sub(sub, 'AnnB', 2010), 'MoiB', 3);
    ASSERT_TRUE(month);
    double total = 0;
    long cell = CPModelCellOf(&total);
    ASSERT_TRUE(month->GetObjectProperty('drpT', cell));
    EXPECT_EQ(total, -700.0);

    ORVPosteModelObject posteNode(&top, totaux, &postes, poste);
    ASSERT_TRUE(posteNode.GetSubModelCount('AnnD', &count));
    auto budgetYear = Sub(posteNode, 'AnnD', 2010);
    ASSERT_TRUE(budgetYear);
    EXPECT_TRUE(Sub(*budgetYear, 'MoiD', 3));
}

TEST_F(ResourceNodes, ASheetCountsAndPlacesItsOwnFilters)
{
    CPResourceSet& sheets = compte->GetFiltersSets();
    CPResourceSet& filters = compte->GetFilters();
    const short charges = 4;
    sheets.AddResource(charges, PStr("Charges"), "", 1, nullptr);
    ORVSelectionMask mask;
    const short zeta = Add(filters, mask, "Zeta");
    const short alpha = Add(filters, mask, "Alpha");
    const short beta = Add(filters, mask, "Beta");
    ASSERT_TRUE(sheets.SetSupResourceID(zeta, charges));
    ASSERT_TRUE(sheets.SetSupResourceID(alpha, charges));
    ORVTotaux* totaux = compte->GetTotaux();

    ORVFiltresSetModelObject sheet(&top, totaux, &sheets, &filters, PStr("Charges").bytes);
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
    ORVFiltresSetModelObject base(&top, totaux, &sheets, &filters,
                                  static_cast<unsigned int>(sheets.GetResourcesCount() + 1));
    EXPECT_EQ(ResourceID(base), 0);
    ASSERT_TRUE(base.GetSubModelCount('Filt', &count));
    bool holdsBeta = false;
    for (unsigned int place = 1; place <= count; ++place)
        holdsBeta = holdsBeta || ResourceID(*Sub(base, 'Filt', place)) == beta;
    EXPECT_TRUE(holdsBeta);
    EXPECT_EQ(ResourceID(*Named(base, 'Filt', "Zeta")), zeta) << "a name is looked up among all filters";

    // A new sheet keeps the filters so it can make their nodes.
    ORVFiltresSetModelObject made(&top, totaux, &sheets, &filters);
    ASSERT_TRUE(sheets.ResourceExists(ResourceID(made)));
    ASSERT_TRUE(made.GetSubModelCount('Filt', &count));
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(sheets.SetSupResourceID(beta, ResourceID(made)));
    auto first = Sub(made, 'Filt', 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(ResourceID(*first), beta);
}

TEST_F(ResourceNodes, PaymentModesAreRenamedUniquelyAndCurrenciesStayWhenTheSetSaysSo)
{
    ORVUserModesSet& modes = group->GetModes();
    const short cheque = Add(modes, Mode{}, "Ch\x8Fque");
    Add(modes, Mode{}, "Virement");
    ORVUserModeModelObject mode(&top, &modes, cheque);
    ASSERT_TRUE(WriteText(mode, kCPObjectNameProperty, "Virement"));
    EXPECT_EQ(Name(mode), "Virement 1");
    EXPECT_TRUE(modes.ResourceExists(PStr("Virement")));

    ORVModeModelObject compteMode(&top, &compte->GetModes(), &compte->GetChequiers(), &compte->GetTargets());
    EXPECT_TRUE(compte->GetModes().ResourceExists(ResourceID(compteMode)));

    ORVUserDevisesSet& devises = group->GetDevises();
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
    ORVTemplateSets sets{&compte->GetOpPredSousOps(), &compte->GetSousOpPredefinies(),
                         &compte->GetCategories(),    &compte->GetAffectations(),
                         &compte->GetModes(),         &compte->GetTargets(),
                         &compte->GetTVAs(),          &compte->GetTiers(),
                         &compte->GetAffaires()};
    ORVOpPredModelObject pred(&top, &compte->GetOpPredefinies(), sets);
    ASSERT_TRUE(WriteText(pred, 'cate', "Loisirs"));
    EXPECT_EQ(Text(pred, 'cate'), "Loisirs");
    EXPECT_EQ(Text(pred, 'name'), Name(pred));

    ORVTemplateSets autoSets = sets;
    autoSets.lists = &compte->GetOpAutoSousOps();
    ORVOpAutoModelObject automatique(&top, &compte->GetOpAutomatiques(), autoSets);
    EXPECT_TRUE(compte->GetOpAutomatiques().ResourceExists(ResourceID(automatique)));
    ORVSousOpPredModelObject sousOp(&top, &compte->GetSousOpPredefinies(), sets);
    EXPECT_TRUE(WriteText(sousOp, 'cate', "Sant\x8E"));
    EXPECT_EQ(Text(sousOp, 'cate'), "Sant\x8E");

    ORVTitreModelObject titre(&top, &compte->GetTitres());
    ORVChequierModelObject chequier(&top, &compte->GetChequiers());
    EXPECT_EQ(Index(titre), 1u);
    EXPECT_EQ(Index(chequier), 1u);
    EXPECT_EQ(Text(titre, 'name'), Name(titre));
}

TEST_F(ResourceNodes, AMemberAccountReachesItsFileAndItsOpenDocument)
{
    ORVUserComptesSet& comptes = group->GetComptes();
    CPFileSpec openFile;
    compte->GetFileSpec(&openFile);
    ASSERT_NE(group->AddCompte(openFile, 0), 0);
    Write(root / "Epargne.cpt", "account");
    CPFileSpec closedFile(root / "Epargne.cpt");
    ASSERT_NE(group->AddCompte(closedFile, 0), 0);

    ORVCompteRefModelObject open(&top, &comptes, PStr("Courant.cpt").bytes);
    ORVCompteRefModelObject closed(&top, &comptes, PStr("Epargne.cpt").bytes);
    ASSERT_NE(ResourceID(open), 0);
    ASSERT_NE(ResourceID(closed), 0);

    long cell = 5;
    ASSERT_TRUE(closed.GetObjectProperty('open', cell));
    EXPECT_EQ(cell, 0);
    CPModelObject* document = nullptr;
    EXPECT_FALSE(closed.GetObjectProperty('cpte', &document));
    EXPECT_EQ(document, nullptr);
    CPFileSpec file;
    cell = CPModelCellOf(reinterpret_cast<unsigned char*>(&file));
    ASSERT_TRUE(closed.GetObjectProperty('fspc', cell));
    EXPECT_TRUE(CPEqualFileSpec(file, closedFile));

    cell = 0;
    ASSERT_TRUE(open.GetObjectProperty('open', cell));
    EXPECT_EQ(cell, 1);
    ASSERT_TRUE(open.GetObjectProperty('cpte', &document));
    EXPECT_EQ(document, &compte->GetModelObject()) << "the account's own node, not a copy";

    // A member that is no record reaches nothing.
    ORVCompteRefModelObject none(&top, &comptes, 9u);
    cell = 5;
    EXPECT_FALSE(none.GetObjectProperty('open', cell));
    EXPECT_FALSE(none.GetObjectProperty('cpte', &document));
}

TEST_F(ResourceNodes, TheGroupMakesItsRecordNodesThroughTheInstalledMaker)
{
    ORVUserSubModelFactory* previous = ORVGetUserSubModelFactory();
    ORVSetUserSubModelFactory(&ORVGetUserRecordNodeFactory());
    ORVUserCategoriesSet& categories = group->GetCategories();
    const unsigned int records = static_cast<unsigned int>(categories.GetResourcesCount());

    unsigned int count = 0;
    ASSERT_TRUE(group->GetSubModelCount('Cate', &count));
    EXPECT_EQ(count, records + 1);
    CPModelObject* out = nullptr;
    ASSERT_TRUE(group->GetSubModelByAbsolutePosition('Cate', count, &out));
    std::unique_ptr<CPModelObject> last(out);
    unsigned char undefined[256];
    EXPECT_EQ(ResourceID(*last), 0);
    EXPECT_EQ(Name(*last), Bytes(categories.GetUndefinedName(undefined)));
    EXPECT_EQ(Index(*last), count);

    ASSERT_TRUE(group->MakeNewObject('Mode', &out));
    std::unique_ptr<CPModelObject> mode(out);
    EXPECT_TRUE(group->GetModes().ResourceExists(ResourceID(*mode)));
    ASSERT_TRUE(group->GetSubModelByName('Mode', PStr(Name(*mode)), &out));
    std::unique_ptr<CPModelObject> found(out);
    EXPECT_EQ(ResourceID(*found), ResourceID(*mode));
    group->GetFiltersSets().AddResource(4, PStr("Charges"), "", 1, nullptr);
    ASSERT_TRUE(group->GetSubModelByName('FFil', PStr("Charges"), &out));
    std::unique_ptr<CPModelObject> sheet(out);
    ASSERT_TRUE(sheet->GetSubModelCount('Filt', &count));
    EXPECT_EQ(count, 0u);
    ASSERT_TRUE(group->GetSubModelByAbsolutePosition('Post', 1, &out));
    delete out;
    ASSERT_TRUE(group->GetSubModelByAbsolutePosition('Devi', 1, &out));
    delete out;
    ORVSetUserSubModelFactory(previous);
}
