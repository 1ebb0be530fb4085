// The categories and articles of the sole trader's activities: what a
// change of settings creates, renames and removes, in which order, and
// what a refused question leaves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/records/ORVAutoEntPrefs.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "system/MacRoman.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/business/BookingTestSupport.h"

namespace {

// Keeps the codes of the group's own messages in the order they arrive. Tests compare the whole
// vector, so a message too many, one too few or one out of turn fails them.
class ActiviteMessages : public CPListener {
public:
    std::vector<unsigned int> codes;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kORVUserMessage)
            codes.push_back(code);
    }
};

class ActiviteLists : public CompteFixture {
protected:
    // The base set-up comes first because the lines after it already use the group. The listener
    // is added last, so whatever the seeding of the list announces is not in `heard` when a test
    // starts.
    void SetUp() override
    {
        CompteFixture::SetUp();
        mPrevious = ORVSetUserServices(&services);
        ::Categorie divers;
        // The one category present before each test. It stays last in every expected list, which
        // shows that new categories are put in front of the existing ones.
        group->GetCategories().AddResource(10, PStr("Divers"), &divers, sizeof divers, nullptr);
        group->AddListener(&heard, true);
    }
    void TearDown() override
    {
        // The services in place before the test come back while `services` still exists; the
        // pointer given in SetUp would otherwise outlive the fixture.
        ORVSetUserServices(mPrevious);
        CompteFixture::TearDown();
    }

    // The names of a list in its order.
    static std::vector<std::string> Names(CPResourceSet& set)
    {
        std::vector<std::string> names;
        // Positions run from 1 to the count inclusive. Nothing is sorted here, so a comparison
        // with the result also checks the order of the list.
        for (short n = 1; n <= set.GetResourcesCount(); ++n) {
            unsigned char name[256];
            names.push_back(CPPStringToUtf8(set.GetNthResource(n, name)));
        }
        return names;
    }
    std::vector<std::string> Categories() { return Names(group->GetCategories()); }
    std::vector<std::string> Articles() { return Names(group->GetArticles()); }
    Article ArticleNamed(const std::string& name)
    {
        unsigned char text[256];
        Article article;
        // Goes from name to resource ID to record. The tests compare the list of names first, so a
        // missing article shows up there and not as an odd field here.
        group->GetArticles().GetResource(group->GetArticles().GetResourceID(CPUtf8ToPString(name, text)), &article,
                                         sizeof article);
        return article;
    }
    ::Categorie CategoryNamed(const std::string& name, short* id = nullptr)
    {
        unsigned char text[256];
        const short found = group->GetCategories().GetResourceID(CPUtf8ToPString(name, text));
        ::Categorie categorie;
        group->GetCategories().GetResource(found, &categorie, sizeof categorie);
        // The ID is optional and is handed back just as the lookup gave it; a test that goes on to
        // use it checks first that it is not 0.
        if (id)
            *id = found;
        return categorie;
    }

    // Switches the kinds from what the group has to `activite`.
    void Change(ORVUserAutoEntActivitePrefs activite)
    {
        try {
            // The flag is what makes the lists follow the settings. Tests that want the settings
            // stored with the lists left alone call SetPrefs without it.
            group->SetPrefs(activite, true);
        } catch (const CPException& e) {
            // Both kinds of thrown error become test failures with their number, so the
            // expectations after the call still run and show what state the lists were left in.
            ADD_FAILURE() << "CPException " << e.GetError() << " " << CPPStringToUtf8(e.GetErrorStr());
        } catch (short code) {
            ADD_FAILURE() << "short " << code;
        }
    }
    ORVUserAutoEntActivitePrefs Current()
    {
        ORVUserAutoEntActivitePrefs prefs;
        // The record is copied on return, so the caller can edit it freely and nothing reaches the
        // group before SetPrefs.
        return *group->GetPrefs(&prefs);
    }

    // A member account, open.
    MemoryCompte* Member()
    {
        // The account is opened under the same file name that is then added to the group. Having a
        // member is what brings up the question before the lists change.
        MemoryCompte* compte = Open(MakeCompte("Banque.cpt", "Banque"));
        CPFileSpec file(root / "Banque.cpt");
        EXPECT_NE(group->AddCompte(file, 0), 0);
        return compte;
    }

    BookingServices services;
    ActiviteMessages heard;

private:
    ORVUserServices* mPrevious = nullptr;
};

TEST_F(ActiviteLists, OtherSettingsAreStoredAndAnnouncedAndChangeNoList)
{
    // Starting from the group's current record means that only the fields set below differ.
    ORVUserAutoEntActivitePrefs activite = Current();
    activite.autre = 1;
    activite.accre = 1;
    Change(activite);
    // Exactly one announcement is expected, even though two fields changed.
    EXPECT_EQ(heard.codes, std::vector<unsigned int>{kORVUserActivitePrefsChanged});
    EXPECT_EQ(Current().accre, 1);
    EXPECT_EQ(Categories(), std::vector<std::string>{"Divers"});
    EXPECT_TRUE(Articles().empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ActiviteLists, SaleOfGoodsMakesItsCategoryFirstAndItsArticleWithoutAsking)
{
    ORVUserAutoEntActivitePrefs activite = Current();
    activite.activiteCommerciale = 1;
    Change(activite);
    EXPECT_TRUE(dialogs.shown.empty()) << "no member account: nothing asked";
    EXPECT_EQ(Categories(), (std::vector<std::string>{"Ventes de marchandises", "Divers"}));
    short id = 0;
    // Fetches the ID along with the record; the article is compared with it further down.
    EXPECT_TRUE(CategoryNamed("Ventes de marchandises", &id).IsVente());
    unsigned char name[256];
    short poste = 0, family = 0;
    // An assertion, since the next line looks up a name with the number filled in here. Poste and
    // family come from two separate lists that happen to use the same label.
    ASSERT_TRUE(group->GetCategoriePoste(CPUtf8ToPString("Ventes de marchandises", name), &poste));
    EXPECT_EQ(CPPStringToUtf8(group->GetPostes().GetResourceName(poste, name)), "Recettes d'exploitation");
    ASSERT_TRUE(group->GetCategorieFamily(CPUtf8ToPString("Ventes de marchandises", name), &family));
    EXPECT_EQ(CPPStringToUtf8(group->GetCatFamilies().GetResourceName(family, name)), "Recettes d'exploitation");
    EXPECT_EQ(Articles(), std::vector<std::string>{"Marchandise"});
    const Article article = ArticleNamed("Marchandise");
    EXPECT_EQ(CPPStringToUtf8(article.reference), "VEN");
    // The article refers to its category by resource ID, so the two records must have been made as
    // a pair.
    EXPECT_EQ(article.categorie, id);

    // A sale category there already: switched off and on, nothing is made.
    ORVUserAutoEntActivitePrefs off = activite;
    off.activiteCommerciale = 0;
    // Stores the kind as off without touching the lists, so the category survives. Removing the
    // article next means that an article made again by Change would be seen.
    group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(off));
    group->GetArticles().RemoveResource(group->GetArticles().GetResourceID(CPUtf8ToPString("Marchandise", name)));
    Change(activite);
    EXPECT_EQ(Categories(), (std::vector<std::string>{"Ventes de marchandises", "Divers"}));
    EXPECT_TRUE(Articles().empty()) << "the kind has its category: nothing is made";
}

TEST_F(ActiviteLists, BothServiceKindsAreToldApartAndLoseTheSuffixWhenOneGoes)
{
    ORVUserAutoEntActivitePrefs activite = Current();
    activite.prestationServicesBIC = 1;
    activite.prestationServicesBNC = 1;
    Change(activite);
    // BNC stands before BIC among the categories, while the articles below run the other way
    // round.
    EXPECT_EQ(Categories(), (std::vector<std::string>{"Prestations de services (BNC)", "Prestations de services (BIC)",
                                                      "Divers"}));
    // The kind is read from the record as well as the name, so two suffixes swapped between the
    // records would be caught.
    EXPECT_TRUE(CategoryNamed("Prestations de services (BIC)").IsPrestationBIC());
    EXPECT_TRUE(CategoryNamed("Prestations de services (BNC)").IsPrestationBNC());
    EXPECT_EQ(Articles(), (std::vector<std::string>{"Prestation (BIC)", "Prestation (BNC)"}));
    EXPECT_EQ(CPPStringToUtf8(ArticleNamed("Prestation (BIC)").reference), "PRE");
    EXPECT_EQ(CPPStringToUtf8(ArticleNamed("Prestation (BNC)").reference), "PRE");

    // BNC off: its unused category goes, BIC's records lose their suffix.
    activite.prestationServicesBNC = 0;
    Change(activite);
    EXPECT_EQ(Categories(), (std::vector<std::string>{"Prestations de services", "Divers"}));
    // The category that remains is still of the BIC kind: the name lost its suffix and the record
    // kept its nature.
    EXPECT_TRUE(CategoryNamed("Prestations de services").IsPrestationBIC());
    EXPECT_EQ(Articles(), std::vector<std::string>{"Prestation"});

    // BNC back on: BIC's records take their suffix again.
    activite.prestationServicesBNC = 1;
    Change(activite);
    EXPECT_EQ(Categories(), (std::vector<std::string>{"Prestations de services (BNC)", "Prestations de services (BIC)",
                                                      "Divers"}));
    EXPECT_EQ(Articles(), (std::vector<std::string>{"Prestation (BIC)", "Prestation (BNC)"}));
}

TEST_F(ActiviteLists, AUsedCategoryStaysWhenItsKindGoesAndItsArticleGoes)
{
    ORVUserAutoEntActivitePrefs activite = Current();
    activite.activiteLiberale = 1;
    Change(activite);
    short id = 0;
    // Only the ID is wanted here; the returned record is dropped.
    CategoryNamed("Honoraires", &id);
    ASSERT_NE(id, 0);
    ASSERT_EQ(Articles(), std::vector<std::string>{"Honoraires"});
    EXPECT_EQ(CPPStringToUtf8(ArticleNamed("Honoraires").reference), "HON");
    group->categoriesInUse.insert(id);  // an operation of a member books to it

    activite.activiteLiberale = 0;
    // The same switch as for BNC in the test before, but here the category is marked as used, so
    // only the article is removed.
    Change(activite);
    EXPECT_TRUE(Articles().empty()) << "the kind's article goes";
    EXPECT_EQ(Categories(), (std::vector<std::string>{"Honoraires", "Divers"})) << "the used category stays";
    EXPECT_TRUE(CategoryNamed("Honoraires").IsHonoraires());
}

TEST_F(ActiviteLists, ADeclinedQuestionKeepsTheNewSettingsAndTheOldLists)
{
    Member();
    // Adding the member may have been announced too; clearing leaves only what the change of
    // settings sends.
    heard.codes.clear();
    dialogs.answers = {false};
    ORVUserAutoEntActivitePrefs activite = Current();
    activite.activiteCommerciale = 1;
    Change(activite);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The dialog's text is in MacRoman and is converted before being compared with the UTF-8
    // literal.
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown[0].message),
              "Mettre à jour les catégories et les articles en fonction de la nouvelle activité ?");
    EXPECT_EQ(Current().activiteCommerciale, 1) << "stored before the question";
    EXPECT_EQ(heard.codes, std::vector<unsigned int>{kORVUserActivitePrefsChanged});
    EXPECT_EQ(Categories(), std::vector<std::string>{"Divers"});
    EXPECT_TRUE(Articles().empty());

    // Agreed, the lists follow.
    activite.activiteCommerciale = 0;
    // Puts the kind back to off without a question, so that the next Change again goes from 0 to 1
    // and has something to ask about.
    group->SetPrefs(static_cast<const ORVUserAutoEntActivitePrefs&>(activite));
    activite.activiteCommerciale = 1;
    dialogs.answers = {true};
    Change(activite);
    EXPECT_EQ(Categories(), (std::vector<std::string>{"Ventes de marchandises", "Divers"}));
    EXPECT_EQ(Articles(), std::vector<std::string>{"Marchandise"});
}

}  // namespace
