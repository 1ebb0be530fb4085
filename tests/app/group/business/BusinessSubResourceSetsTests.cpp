// The articles and sales VAT rates that the business dialogs list: which
// records each view keeps, how an article is named, and that the views
// follow their parent at once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/group/business/ORVBusinessSubResourceSets.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

std::vector<std::string> Shown(CPResourceSet& set)
{
    std::vector<std::string> names;
    unsigned char name[256];
    for (short n = 1; n <= set.GetResourcesCount(); ++n)
        names.push_back(Bytes(set.GetResourceName(set.GetNthResource(n, true), name)));
    return names;
}

class ArticleViews : public ::testing::Test {
protected:
    void Add(short id, const char* name, const char* reference, const char* codeBarre, bool catalogue = true)
    {
        Article article;
        CPStrCopy(PStr(reference), article.reference);
        CPStrCopy(PStr(codeBarre), article.codeBarre);
        article.catalogue = catalogue;
        articles.AddResource(id, PStr(name), article, nullptr);
    }

    CPMemoryResourceStorage storage;
    CPResourceSet_T<Article> articles{storage, 'ARTI'};
};

TEST_F(ArticleViews, TheCatalogueRuleAndTheTypedBeginningChooseTheArticles)
{
    Add(1, "T\x8El\x8Evision", "TV-01", "3401234");
    Add(2, "Tablette", "TB-02", "97700012");
    Add(3, "Telescope hors catalogue", "TS-03", "3409999", false);
    struct Case {
        bool byReference;
        const char* filter;
        std::vector<std::string> kept;
    } cases[] = {
        {false, "", {"T\x8El\x8Evision", "Tablette"}},
        {false, "tele", {"T\x8El\x8Evision"}},
        {false, "TEL", {"T\x8El\x8Evision"}},
        {true, "tv", {"TV-01"}},
        // No reference begins so: the bar code does.
        {true, "3401", {"TV-01"}},
        // Longer than every reference: only through a bar code.
        {true, "9770001", {"TB-02"}},
        {true, "TB-02-X", {}},
    };
    for (const Case& c : cases) {
        ORVArticlesSubResourceSet view(articles, true, c.byReference, false, PStr(c.filter));
        EXPECT_EQ(Shown(view), c.kept) << c.filter;
    }

    ORVArticlesSubResourceSet all(articles, false, false, false, nullptr);
    EXPECT_EQ(Shown(all).size(), 3u);
}

TEST_F(ArticleViews, ShownNamesAndChangesOfFilterParentAndReference)
{
    Add(1, "Vis", "V6", "");
    ORVArticlesSubResourceSet byName(articles, true, false, true, nullptr);
    EXPECT_EQ(Shown(byName), (std::vector<std::string>{"Vis [V6]"}));
    ORVArticlesSubResourceSet byReference(articles, true, true, true, nullptr);
    EXPECT_EQ(Shown(byReference), (std::vector<std::string>{"V6 [Vis]"}));
    ORVArticlesSubResourceSet plain(articles, true, true, false, nullptr);
    EXPECT_EQ(Shown(plain), (std::vector<std::string>{"V6"}));

    byName.SetFilter(PStr("clou"));
    EXPECT_EQ(byName.GetResourcesCount(), 0);
    Add(2, "Clou", "C3", "");
    EXPECT_EQ(Shown(byName), (std::vector<std::string>{"Clou [C3]"}));
    byName.SetByReference(true);
    EXPECT_EQ(byName.GetResourcesCount(), 0);
    byName.SetFilter(PStr("c"));
    EXPECT_EQ(Shown(byName), (std::vector<std::string>{"C3 [Clou]"}));
    byName.SetFilter(nullptr);
    EXPECT_EQ(byName.GetResourcesCount(), 2);
}

TEST(SalesRates, AssignmentsOneToThreeInTheParentsOrderAndAnAdditionAtOnce)
{
    CPMemoryResourceStorage storage;
    CPResourceSet_T<TauxTVA> rates(storage, 'TVA ');
    ORVVenteTauxTVASubResourceSet sales(rates);
    for (short affectation : {3, 4, 1, 2, 5}) {
        TauxTVA rate;
        rate.affectation = static_cast<AffectationTVA>(affectation);
        const std::string name = "Taux " + std::to_string(affectation);
        rates.AddResource(affectation, PStr(name.c_str()), rate, nullptr);
    }
    EXPECT_EQ(Shown(sales), (std::vector<std::string>{"Taux 3", "Taux 1", "Taux 2"}));
}

}  // namespace
