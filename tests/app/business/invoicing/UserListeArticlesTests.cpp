// The group's article catalogue list over a group in memory: its fresh
// columns, the invoices a line opens, renaming with merging, and the
// category and VAT rate applied to the selected articles (with the price
// before tax recalculated to keep the price with tax), also from the
// line menu.

#include "app/business/invoicing/ORVUserListeArticles.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"

namespace {

// One recorded call of ShowFactures, its fields in the order of the arguments. The tests fill it
// with bare braces, so swapping two fields of the same type would still compile and would change
// what the expected lists mean. The defaulted comparison lets a whole vector of calls be checked
// at once.
struct OpenedFactures {
    EtatFacture kind;
    bool fromDevis, unpaid, overdue;
    short article, client;
    bool bySalesMonth;
    unsigned short year, month, endYear, endMonth;
    bool operator==(const OpenedFactures&) const = default;
};

// The list under test, with the opening of invoices replaced by a note of the arguments. As
// ShowFactures is virtual, DoOpenDetail ends here and a test reads the result in opened.
class RecordingListeArticles : public ORVUserListeArticles {
public:
    using ORVUserListeArticles::ORVUserListeArticles;
    void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                      bool bySalesMonth, unsigned short year, unsigned short month, unsigned short endYear,
                      unsigned short endMonth) override
    {
        opened.push_back(
            {kind, fromDevis, unpaid, overdue, article, client, bySalesMonth, year, month, endYear, endMonth});
    }
    std::vector<OpenedFactures> opened;
};

// The list is not built by the constructor but by Show, so a test can put its articles and rates
// in the group first.
class UserListeArticles : public InvoicingTest {
protected:
    // CPSetHostFactory hands back the factory it replaces, which is kept for the destructor to put
    // back.
    UserListeArticles() { previousHosts = CPSetHostFactory(&hosts); }
    ~UserListeArticles() override
    {
        // The view goes first because it was built on the list and its header. Both are released
        // here, and not left to the members' own destruction, so that they go while the test's
        // host factory is still installed.
        listView.reset();
        liste.reset();
        CPSetHostFactory(previousHosts);
    }

    RecordingListeArticles& Show()
    {
        // The list has to exist before the view, which takes references to it and to its header,
        // and IDataViewer runs once both are there.
        liste = std::make_unique<RecordingListeArticles>(ORVGetUserListsAccess(*group));
        listView = std::make_unique<ORVUserArticlesListView>(*group, *liste, nullptr, nullptr, 1, 0, 0, 600, 200, 0,
                                                             &liste->GetListHeader());
        liste->IDataViewer(nullptr);
        return *liste;
    }
    CPDataViewerResourceProvider& Provider() { return *liste; }
    short AddArticle(const char* name, double pu, short tva = 0)
    {
        // A tva left at 0 makes an article without a rate. Fields not given here keep what
        // Article's own construction gives them.
        Article article;
        article.pu = pu;
        article.tva = tva;
        return AddRecord(group->GetArticles(), name, &article, sizeof article);
    }
    short AddRate(const char* name, double taux)
    {
        TauxTVA rate;
        // The rate is a percentage: 20 turns a price of 100 into 120 with tax.
        rate.taux = taux;
        return AddRecord(group->GetTVAs(), name, &rate, sizeof rate);
    }
    // Reads the record back from the group and not from the list, so the checks bear on what was
    // really stored.
    Article Read(short id)
    {
        Article article;
        group->GetArticles().GetResource(id, &article, sizeof article);
        return article;
    }
    // Copied out of the packed record.
    double Price(short id) { return Read(id).pu; }
    short Rate(short id) { return Read(id).tva; }
    short Category(short id) { return Read(id).categorie; }
    // The articles selected, by their lines' data indexes.
    void Select(std::initializer_list<short> ids)
    {
        CPArray_T<unsigned int> indexes;
        // The selection is held as data indexes and not record ids, so each id is translated by
        // the list. This needs Show to have run.
        for (short id : ids)
            indexes.AddItem(Provider().DataRefToDataIndex(static_cast<unsigned long long>(id)));
        liste->SetUserSelection(indexes);
    }
    // The texts of the dialogs so far, oldest first, as UTF-8 to compare with the literals. They
    // pile up over the whole test, so a later check also sees the messages of the earlier steps.
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& shown : dialogs.shown)
            out.push_back(CPPStringToUtf8(PStr(shown.message.c_str()).bytes));
        return out;
    }

    CPChoosingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    CPRecordingDialogs dialogs;
    // Declared after dialogs, which it refers to, so that it is destroyed before it.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    std::unique_ptr<RecordingListeArticles> liste;
    std::unique_ptr<ORVUserArticlesListView> listView;
};

TEST_F(UserListeArticles, AFreshLayoutShowsTheCatalogueColumnsAndALineOpensTheArticlesInvoices)
{
    const short vis = AddArticle("Vis", 1);
    Show();
    EXPECT_EQ(liste->GetColumnsID(), 10018);
    EXPECT_EQ(liste->GetWindowID(), 1045);
    EXPECT_FALSE(liste->IsShared());
    // Titles are gathered by rising column id, so the expected list is in id order. It has eight
    // titles for eleven ids: the other three must exist but come back not visible.
    std::vector<std::string> shown;
    unsigned short designationStyle = 0, priceStyle = 0;
    for (unsigned short id = 1; id <= 11; ++id) {
        bool always = false, visible = false;
        short width = 0, min = 0, max = 0, before = 0;
        unsigned short style = 0;
        unsigned char title[256] = {};
        ASSERT_TRUE(liste->GetHeader(id, &always, &visible, &width, &min, &max, title, &style, &before)) << id;
        if (visible)
            shown.push_back(CPPStringToUtf8(title));
        if (id == 1)
            designationStyle = style;
        if (id == 4)
            priceStyle = style;
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Désignation", "Référence", "Code barre", "Prix unitaire",
                                               "Prix d'achat", "Eco participation", "Au catalogue", "Catégorie"}));
    EXPECT_EQ(designationStyle, 256);
    EXPECT_EQ(priceStyle, 1);

    liste->DoOpenDetail(Provider().DataRefToDataIndex(static_cast<unsigned long long>(vis)));
    // Just the article is filled in: a client of 0 and zero dates leave the customer and the
    // period open.
    EXPECT_EQ(liste->opened, (std::vector<OpenedFactures>{{0, false, false, false, vis, 0, false, 0, 0, 0, 0}}));
}

// The new price is the old one with tax, divided by the new rate and rounded to the cent: 100 at
// 20 % is 120, and 120 / 1.055 = 113.744, stored as 113.74. The tolerance of 1e-9 would not let an
// unrounded price pass.
TEST_F(UserListeArticles, ARateAppliedWithRecalculationKeepsThePriceWithTax)
{
    const short normal = AddRate("Normal", 20);
    const short reduit = AddRate("Réduit", 5.5);
    const short vis = AddArticle("Vis", 100, normal);
    const short clou = AddArticle("Clou", 50);
    const short ecrou = AddArticle("Ecrou", 80, normal);
    Show();

    Select({vis, clou});
    // One answer serves both articles, since the question is asked once for the selection and not
    // once per article.
    dialogs.answers = {true};
    liste->DoApplyTauxTVA(reduit);
    EXPECT_NEAR(Price(vis), 113.74, 1e-9) << "120.00 with tax stays";
    EXPECT_EQ(Rate(vis), reduit);
    EXPECT_EQ(Price(clou), 50) << "an article without rate only changes its rate";
    EXPECT_EQ(Rate(clou), reduit);
    EXPECT_EQ(Rate(ecrou), normal) << "not selected";

    Select({ecrou});
    // Refusing the recalculation does not cancel the command: the rate is still replaced and the
    // price before tax stays.
    dialogs.answers = {false};
    liste->DoApplyTauxTVA(reduit);
    EXPECT_EQ(Price(ecrou), 80) << "no recalculation asked";
    EXPECT_EQ(Rate(ecrou), reduit);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Voulez-vous recalculer le prix HT pour conserver le prix TTC ?",
                                                    "Voulez-vous recalculer le prix HT pour conserver le prix TTC ?"}));
}

TEST_F(UserListeArticles, WithNothingSelectedNeitherRateNorCategoryChangesAnything)
{
    const short normal = AddRate("Normal", 20);
    const short vis = AddArticle("Vis", 100, normal);
    Show();
    CPArray_T<unsigned int> none;
    liste->SetUserSelection(none);
    // The article starts with a rate and with category 0, so a rate of 0 or a category of 3
    // wrongly applied would show in the checks below.
    liste->DoApplyTauxTVA(0);
    liste->DoApplyCategorie(3);
    EXPECT_EQ(Rate(vis), normal);
    EXPECT_EQ(Category(vis), 0);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Vous devez sélectionner au moins un article.",
                                                    "Vous devez sélectionner au moins un article."}));

    // The same call with a selection does take effect, which shows that the empty selection was
    // what stopped it above.
    Select({vis});
    liste->DoApplyCategorie(3);
    EXPECT_EQ(Category(vis), 3);
}

TEST_F(UserListeArticles, RenamingToAnotherArticlesNameMergesThemAndToItsOwnNameChangesNothing)
{
    const short vis = AddArticle("Vis", 1);
    const short boulon = AddArticle("Boulon", 2);
    // An invoice line that uses the article, so that the merge at the end has a document to
    // redirect.
    Facture& facture = group->invoices[1];
    facture.header = Invoice(Day(3, 3, 2024), 10);
    facture.header.header.dataID = 1;
    LigneFacture ligne;
    ligne.article = vis;
    facture.lignes.AddItem(ligne);
    Show();
    // The index is taken once and used for all the renamings: until the last one nothing is
    // merged, so the line stays where it is.
    const unsigned int visLine = Provider().DataRefToDataIndex(static_cast<unsigned long long>(vis));

    // Its own name: the merge question, then nothing.
    dialogs.typed = {"Vis"};
    // The first answer accepts the dialog where the name is typed, the second the merge question.
    // RenameData returns true here although the article is left alone.
    dialogs.answers = {true, true};
    EXPECT_TRUE(liste->RenameData(visLine, nullptr));
    EXPECT_TRUE(group->GetArticles().ResourceExists(vis));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(Messages()[1], "Attention, cet article existe déjà, regrouper les deux articles ensemble ?");

    // Cancelled, or the merge refused: nothing.
    dialogs.typed = {"Boulon"};
    // A single answer is enough, as cancelling the name dialog means the merge question is not
    // reached. In the next case the name is accepted and the merge refused; both return false.
    dialogs.answers = {false};
    EXPECT_FALSE(liste->RenameData(visLine, nullptr));
    dialogs.typed = {"Boulon"};
    dialogs.answers = {true, false};
    EXPECT_FALSE(liste->RenameData(visLine, nullptr));
    EXPECT_TRUE(group->GetArticles().ResourceExists(vis));

    dialogs.typed = {"Boulon"};
    dialogs.answers = {true, true};
    EXPECT_TRUE(liste->RenameData(visLine, nullptr));
    EXPECT_FALSE(group->GetArticles().ResourceExists(vis));
    LigneFacture stored;
    // Items are counted from 1. The line is read again from the group's invoice because ligne
    // above is just the copy that was added.
    group->invoices[1].lignes.GetArrayItem(1, &stored);
    const short used = stored.article;
    EXPECT_EQ(used, boulon) << "the documents use the other article";
}

TEST_F(UserListeArticles, TheLineMenuOffersTheRatesUnderTheCategories)
{
    AddRate("Normal", 20);
    const short reduit = AddRate("Réduit", 5.5);
    const short vis = AddArticle("Vis", 100);
    Show();
    Select({vis});
    hosts.nextChoice = 10;
    // Sub-items are counted from 1, so 2 takes Réduit, the second rate shown. The answer below
    // refuses the recalculation.
    hosts.nextSubChoice = 2;
    dialogs.answers = {false};
    EXPECT_TRUE(static_cast<ORVDataViewer&>(*liste).LongClickInLine(1, Point{5, 5}));
    // Copier … Détail, a separator, the categories (9), then the rates.
    EXPECT_EQ(hosts.shownItems, (std::vector<std::string>{"Normal", "Réduit"}));
    EXPECT_EQ(Rate(vis), reduit);
}

}  // namespace
