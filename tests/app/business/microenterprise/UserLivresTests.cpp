// The receipts book and the purchases register: which operations they list
// by cash date, their month blocks and pages, their totals drawn once or
// twice and page by page, a line of an account closed since the pagination
// and their assistants' settings.

#include "app/account/datasets/ORVPrintPreview.h"
#include "app/business/microenterprise/ORVUserLivres.h"
#include "app/business/microenterprise/ORVUserLivresAssistants.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <string>
#include <vector>

namespace {

// Numbering starts at 1 because 0 on an operation means no category. SetUp creates all of these
// but kPerdue, which stands for a category the account no longer has.
enum : short { kVentes = 1, kAchats, kFrais, kAchatRecette, kAchatMinuscule, kPerdue };

// Gives each test one account, a first-quarter period and helpers that paginate a book, draw
// chosen pages into a recording environment and read the result back.
class UserLivres : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        compte = &AddMember("Pro.cpt");
        Add(compte->GetCategories(), kVentes, "Ventes", Cat(kCategorieRecette, "706"));
        Add(compte->GetCategories(), kAchats, "Achats", Cat(kCategorieDepense, "600ACH"));
        Add(compte->GetCategories(), kFrais, "Frais", Cat(kCategorieDepense, "625"));
        // This one and the next cross the two criteria. A receipt with the purchases' number
        // belongs in the receipts book and not in the register; an expense with that number in
        // lower case still belongs in the register.
        Add(compte->GetCategories(), kAchatRecette, "Remboursement", Cat(kCategorieRecette, "600ACH"));
        Add(compte->GetCategories(), kAchatMinuscule, "Marchandises", Cat(kCategorieDepense, "600ach"));
        settings.debut = CPGetDate(1, 1, 2024);
        settings.fin = CPGetDate(31, 3, 2024);
        // Choice 0 reads every member account, so tests that add no second one need not care about
        // the choice.
        settings.whichComptes = 0;
    }
    // The default status is not reconciled, so the operation's own date is its cash date. Callers
    // that pass kOpPointee set datePointe themselves, as that date then decides.
    static Operation Op(CPDate date, double montant, const char* label, short categorie,
                        OpStatus status = kOpEngagee)
    {
        Operation op = ReportCompte::Op(date, montant, label, categorie);
        op.status = status;
        return op;
    }
    // A book is expected to be one page wide, so the count down is the number of pages. This must
    // run before Draw, which takes the page count from the book.
    static short Paginate(ORVUserLivre& livre, Rect r)
    {
        short across = 0, down = 0;
        bool acrossFirst = false;
        livre.Paginate(r, &across, &down, &acrossFirst);
        EXPECT_EQ(across, 1);
        return down;
    }
    // Draws the pages in the order given, repeats included, within one print session. This lets a
    // test draw a page twice or on its own and see whether earlier drawing affects it.
    static std::vector<Page> Draw(ORVUserLivre& livre, Rect r, const std::vector<short>& numbers)
    {
        CPPrintFormat& format = livre.GetFormat();
        CPPrintSession session(livre, format);
        const short count = livre.GetNbOfPages();
        CPPrintDoc doc(session, format, 1, count, 1, count);
        std::vector<Page> pages;
        for (short number : numbers) {
            CPPrintPage page(session, doc, format, number, 1, number);
            // A fresh environment for each page, so that a page's log holds nothing of the one
            // before and two drawings can be compared whole.
            CPRecordingGraphicEnv env;
            livre.Print(doc, page, &env, r);
            pages.push_back(Read(env));
        }
        return pages;
    }
    static std::vector<Page> DrawAll(ORVUserLivre& livre, Rect r)
    {
        std::vector<short> numbers;
        // Paginate runs once, in the loop's initialiser, and its result fixes the bound.
        for (short n = 1, count = Paginate(livre, r); n <= count; ++n)
            numbers.push_back(n);
        return Draw(livre, r, numbers);
    }
    // The labels of the lines listed, in order.
    static std::vector<std::string> Labels(const std::vector<Page>& pages)
    {
        // A label is recognised by its place in the log: text drawn left-aligned at 205. The
        // column heading Nature is drawn there too and is skipped, so no test operation may bear
        // that label. Moving the column in the book means changing the 205 here.
        std::vector<std::string> labels;
        for (const Page& page : pages)
            for (const std::string& entry : page.log)
                if (entry.rfind("DrawLeftString(205,", 0) == 0 && entry.find("\"Nature\"") == std::string::npos) {
                    // Keeps what lies between the quotes. The 3 accounts for the opening quote and
                    // the closing quote and parenthesis: in the eight characters "Vente") the text
                    // starts at 1 and is 8 - 0 - 3 = 5 long. An empty label gives an empty string
                    // and still counts as a line.
                    const std::size_t open = entry.find('"');
                    labels.push_back(entry.substr(open + 1, entry.size() - open - 3));
                }
        return labels;
    }
    // The item codes in order show where headers, lines, totals and page breaks fall without
    // drawing anything.
    std::vector<unsigned int> Kinds(const ORVUserLivre& livre) const
    {
        std::vector<unsigned int> kinds;
        for (const ORVUserLivreItem& item : livre.GetItems())
            kinds.push_back(item.kind);
        return kinds;
    }
    // Formats with the group's own decimals and separators, so the expected texts follow its
    // settings as the book's amounts do.
    std::string Money(double value) const
    {
        unsigned char text[256];
        MacNumToStr(value, text, group->GetDecimals(), group->GetThousands());
        return CPPStringToUtf8(CPString(text));
    }

    ReportCompte* compte = nullptr;
    ORVLivreComptesInfos settings;
};

// The operations are added out of order on purpose: the second one added must come last in the
// list, which shows the sorting by cash date.
TEST_F(UserLivres, TheReceiptsBookListsReceiptsByTheirCashDayWithinThePeriod)
{
    // Dated in December but reconciled on 3 January, so it belongs to January. Its twin below is
    // reconciled on 31 December and stays out, although both have the same operation date.
    Operation december = Op(CPGetDate(20, 12, 2023), 5, "Pointee en janvier", kVentes, kOpPointee);
    december.datePointe = CPGetDate(3, 1, 2024);
    Operation lateDecember = Op(CPGetDate(20, 12, 2023), 5, "Pointee en decembre", kVentes, kOpPointee);
    lateDecember.datePointe = CPGetDate(31, 12, 2023);
    // Both ends of the period count as whole days. 23:00 on the first day is in, and so is one
    // second past the value of settings.fin, while midnight of 1 April is out.
    compte->Add(Op(CPGetDate(1, 1, 2024) + 23 * 3600, 10, "Premier jour tard", kVentes));
    compte->Add(Op(CPGetDate(31, 3, 2024) + 1, 10, "Dernier jour", kVentes));
    compte->Add(Op(CPGetDate(1, 4, 2024), 10, "Lendemain", kVentes));
    compte->Add(december);
    compte->Add(lateDecember);
    // A forecast operation has not been cashed and is left out even though its date and category
    // fit.
    compte->Add(Op(CPGetDate(5, 2, 2024), 10, "Prevue", kVentes, kOpPrevue));
    // An amount counts from one ten-thousandth up, whatever its sign: 0.00005 is dropped, while
    // -0.0001 and 0.0001 are both listed.
    compte->Add(Op(CPGetDate(5, 2, 2024), 0.00005, "Presque rien", kVentes));
    compte->Add(Op(CPGetDate(6, 2, 2024), -0.0001, "Moins un dix-millieme", kVentes));
    compte->Add(Op(CPGetDate(7, 2, 2024), 0.0001, "Un dix-millieme", kVentes));
    // Without a category, or with one the account does not have, nothing says that the money is a
    // receipt, so neither operation is listed.
    compte->Add(Op(CPGetDate(8, 2, 2024), 10, "Sans categorie", 0));
    compte->Add(Op(CPGetDate(9, 2, 2024), 10, "Categorie disparue", kPerdue));
    compte->Add(Op(CPGetDate(10, 2, 2024), 10, "Frais", kFrais));
    // Split lines are never read: the operation counts by its own category.
    compte->Add(Op(CPGetDate(11, 2, 2024), -20, "Achat ventile", kFrais),
                {ReportCompte::Split(30, "vente", kVentes), ReportCompte::Split(-50, "frais", kFrais)});
    compte->Add(Op(CPGetDate(12, 2, 2024), 7, "Numero d'achat", kAchatRecette));

    ORVUserLivreRecettes livre(*group, settings, format);
    EXPECT_EQ(Labels(DrawAll(livre, kPage)),
              (std::vector<std::string>{"Premier jour tard", "Pointee en janvier", "Moins un dix-millieme",
                                        "Un dix-millieme", "Numero d'achat", "Dernier jour"}));
    ASSERT_FALSE(livre.GetItems().empty());
    // Item 0 is January's header and item 1 the late operation of the first day, so item 2 is the
    // one reconciled on 3 January.
    EXPECT_EQ(livre.GetItems()[2].date, CPGetDate(3, 1, 2024)) << "the reconciliation date is the cash date";
    EXPECT_EQ(livre.GetItems()[2].month, 1);

    // Without January in the period the reconciled operation goes.
    settings.debut = CPGetDate(1, 12, 2023);
    settings.fin = CPGetDate(31, 12, 2023);
    // A second book over December alone. The pair changes places: the operation reconciled on 31
    // December is now listed and the one reconciled in January is not.
    ORVUserLivreRecettes december2023(*group, settings, format);
    EXPECT_EQ(Labels(DrawAll(december2023, kPage)), std::vector<std::string>{"Pointee en decembre"});
}

// An operation needs both an expense category and the number 600ACH. The plain expense fails on
// the number, the receipt numbered 600ACH on the type, and the sale on both.
TEST_F(UserLivres, ThePurchasesRegisterListsExpensesNumbered600ACHInAnyCase)
{
    compte->Add(Op(CPGetDate(2, 1, 2024), -10, "Achat", kAchats));
    compte->Add(Op(CPGetDate(3, 1, 2024), -11, "Achat minuscule", kAchatMinuscule));
    compte->Add(Op(CPGetDate(4, 1, 2024), -12, "Frais", kFrais));
    compte->Add(Op(CPGetDate(5, 1, 2024), 13, "Recette 600ACH", kAchatRecette));
    compte->Add(Op(CPGetDate(6, 1, 2024), 14, "Vente", kVentes));
    ORVUserLivreAchats livre(*group, settings, format);
    const std::vector<Page> pages = DrawAll(livre, kPage);
    EXPECT_EQ(Labels(pages), (std::vector<std::string>{"Achat", "Achat minuscule"}));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].Has("Livre des achats du 01/01/24 au 31/03/24"));
    EXPECT_TRUE(pages[0].Has("Fournisseur"));
    // Expenses keep their sign in the total: -10 and -11 make -21.
    EXPECT_TRUE(pages[0].Has(Money(-21)));
}

TEST_F(UserLivres, MonthsWithLinesHaveABlockAndLaterHeadersTakeTenMore)
{
    compte->Add(Op(CPGetDate(5, 1, 2024), 1, "Janvier", kVentes));
    for (int n = 0; n < 46; ++n)
        compte->Add(Op(CPGetDate(5, 3, 2024), 1, "Mars", kVentes));
    ORVUserLivreRecettes livre(*group, settings, format);
    // 700 usable: January's block takes 32 + 13 + 21, March's header 42 and
    // 45 lines reach 693; the 46th line opens page 2.
    ASSERT_EQ(Paginate(livre, Rect{0, 0, 745, 600}), 2);
    std::vector<unsigned int> expected{3, 2, 4, 3};
    expected.insert(expected.end(), 45, 2);
    // January gives 3, 2, 4 and March starts with another 3. Its 45 lines that fit are the run of
    // 2; the 1 stands where page 2 opens, before the last line, the month's 4 and a single closing
    // 5. The 46th line would have ended at 693 + 13 = 706, past the 700 usable.
    expected.insert(expected.end(), {1, 2, 4, 5});
    EXPECT_EQ(Kinds(livre), expected) << "no February block";
    const std::vector<Page> pages = Draw(livre, Rect{0, 0, 745, 600}, {1, 2});
    EXPECT_TRUE(pages[0].Has("Janvier 2024"));
    // March is not finished on this page, so its own frame is not among the four; a month is
    // framed where it ends.
    EXPECT_EQ(pages[0].Count("FrameRect"), 4u) << "January framed and boxed twice, March's header boxed";
}

TEST_F(UserLivres, AMonthTallerThanAPageGoesOnWithItsFooterAndTotalOnTheNextPage)
{
    for (int n = 1; n <= 53; ++n)
        compte->Add(Op(CPGetDate(10, 2, 2024), 1, ("Vente " + std::to_string(n)).c_str(), kVentes));
    ORVUserLivreRecettes livre(*group, settings, format);
    const Rect r{0, 0, 745, 600};
    ASSERT_EQ(Paginate(livre, r), 2);
    const std::vector<Page> pages = Draw(livre, r, {1, 2});
    EXPECT_EQ(Labels({pages[0]}).size(), 51u);
    EXPECT_EQ(Labels({pages[1]}), (std::vector<std::string>{"Vente 52", "Vente 53"}));
    EXPECT_EQ(pages[0].Count("FrameRect"), 1u) << "the month header's box, no frame";
    EXPECT_FALSE(pages[0].Has("Total général"));
    // Page 2: the month's frame from the body's top to below its last line,
    // then the boxes of the month total and the grand total.
    EXPECT_EQ(pages[1].Count("FrameRect"), 3u);
    // The frame starts at the body's top, 25, covers the two lines of 13 left over, which ends at
    // 51, and closes one further down at 52, across the full width of 600.
    EXPECT_NE(std::find(pages[1].log.begin(), pages[1].log.end(), "FrameRect(25,0,52,600)"), pages[1].log.end());
    EXPECT_TRUE(pages[1].Has("Total Février 2024"));
    EXPECT_TRUE(pages[1].Has("Total général"));
    EXPECT_TRUE(pages[1].Has("- 2 -"));
}

// Checks two things: each month's sum is rounded to cents after every addition, and the totals
// depend on the items, not on which pages were drawn before.
TEST_F(UserLivres, TotalsAddWithTheirSignsRoundedAsTheyGoAndDrawnTwiceStayTheSame)
{
    compte->Add(Op(CPGetDate(2, 1, 2024), 1.004, "a", kVentes));
    compte->Add(Op(CPGetDate(3, 1, 2024), 1.004, "b", kVentes));
    compte->Add(Op(CPGetDate(4, 1, 2024), -0.5, "c", kVentes));
    compte->Add(Op(CPGetDate(2, 3, 2024), 0.006, "d", kVentes));
    compte->Add(Op(CPGetDate(3, 3, 2024), 0.006, "e", kVentes));
    // Sixty more lines push March onto a second page, so its total has to include amounts listed
    // on page 1.
    for (int n = 0; n < 60; ++n)
        compte->Add(Op(CPGetDate(4, 3, 2024), 2, "f", kVentes));
    ORVUserLivreRecettes livre(*group, settings, format);
    const Rect r{0, 0, 745, 600};
    const short count = Paginate(livre, r);
    ASSERT_EQ(count, 2);
    const std::vector<Page> inOrder = Draw(livre, r, {1, 2});
    // January rounded after each addition: 1.00, 2.00, 1.50 (not 1.51).
    EXPECT_TRUE(inOrder[0].Has(Money(1.5)));
    EXPECT_FALSE(inOrder[0].Has(Money(1.51)));
    // March: 0.01, 0.02, then 60 times 2; the grand total adds the months.
    EXPECT_TRUE(inOrder[1].Has(Money(120.02)));
    EXPECT_TRUE(inOrder[1].Has(Money(121.52)));
    // Page 2 is drawn twice in a row. A sum kept from one drawing to the next would show up as a
    // larger total in the last log.
    const std::vector<Page> again = Draw(livre, r, {1, 2, 2});
    EXPECT_EQ(again[0].log, inOrder[0].log);
    EXPECT_EQ(again[1].log, inOrder[1].log) << "drawing the pages again doubles no total";
    EXPECT_EQ(again[2].log, inOrder[1].log);
    // Page 1 is not drawn in this session, yet the totals on page 2 must still include its lines.
    EXPECT_EQ(Draw(livre, r, {2})[0].log, inOrder[1].log) << "page 2 alone";
}

// An expense alone leaves the receipts book without items, but pagination must still give one page
// so that there is something to print. With no month there is no frame and no grand total.
TEST_F(UserLivres, WithoutALineTheBookIsOnePageOfHeaderAndFooter)
{
    compte->Add(Op(CPGetDate(2, 1, 2024), -3, "Frais", kFrais));
    ORVUserLivreRecettes livre(*group, settings, format);
    const std::vector<Page> pages = DrawAll(livre, kPage);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(livre.GetItems().empty());
    EXPECT_EQ(pages[0].Count("FrameRect"), 0u);
    EXPECT_TRUE(pages[0].Has("Livre de recettes du 01/01/24 au 31/03/24"));
    EXPECT_TRUE(pages[0].Has("- 1 -"));
    EXPECT_FALSE(pages[0].Has("Total général"));
    EXPECT_EQ(pages[0].texts.size(), 4u) << "name, title, today, page number";
}

// An item keeps its date and amount from the pagination, while the label and the third party are
// looked up in the account as the page is drawn. Once the account is closed those two have no
// source, and the page must still print.
TEST_F(UserLivres, ALineOfAnAccountClosedSinceThePaginationKeepsOnlyItsDateAndAmount)
{
    Operation op = Op(CPGetDate(2, 1, 2024), 12, "Vente", kVentes);
    op.tiers = 99;  // not in the account's third parties
    compte->Add(op);
    ORVUserLivreRecettes livre(*group, settings, format);
    ASSERT_EQ(Paginate(livre, kPage), 1);
    const std::vector<Page> open = Draw(livre, kPage, {1});
    // The account is open but has no third party 99, so this general name is printed instead.
    EXPECT_TRUE(open[0].Has("Divers"));
    EXPECT_EQ(Labels(open), std::vector<std::string>{"Vente"});
    // The book is not paginated again after this, so the closed account's line is still among its
    // items. Nothing below uses compte.
    MemberContainer::Close(compte);
    const std::vector<Page> closed = Draw(livre, kPage, {1});
    // The label is still drawn, but empty, so the list has one empty entry and is not itself
    // empty.
    EXPECT_EQ(Labels(closed), std::vector<std::string>{""});
    EXPECT_FALSE(closed[0].Has("Divers"));
    EXPECT_TRUE(closed[0].Has("02/01/24"));
    EXPECT_TRUE(closed[0].Has(Money(12)));
}

TEST_F(UserLivres, TheChoiceReadsTheProAccountsOrEveryMember)
{
    ReportCompte& perso = AddMember("Perso.cpt");
    Add(perso.GetCategories(), kVentes, "Ventes", Cat(kCategorieRecette));
    // Both operations fall on the same day, so the expected order is that of the accounts in the
    // group, with Pro.cpt added first.
    perso.Add(Op(CPGetDate(2, 2, 2024), 7, "Perso", kVentes));
    compte->Add(Op(CPGetDate(2, 2, 2024), 9, "Pro", kVentes));
    for (const auto& [name, pro] : {std::pair{"Pro.cpt", true}, std::pair{"Perso.cpt", false}}) {
        short position = 0;
        CPFileSpec file(root / name);
        group->GetCompteIndex(file, &position);
        // Choice 1 goes by this mark, so it is set explicitly on both accounts: on for one, off
        // for the other.
        group->CheckModule(position, 12, pro);
    }
    const struct {
        ReportWhichComptes which;
        std::vector<std::string> labels;
    } cases[] = {{0, {"Pro", "Perso"}}, {1, {"Pro"}}, {2, {"Pro", "Perso"}}, {3, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.which));
        settings.whichComptes = c.which;
        ORVUserLivreRecettes livre(*group, settings, format);
        EXPECT_EQ(Labels(DrawAll(livre, kPage)), c.labels);
    }
}

// Notes what it was asked to preview and makes nothing.
class RecordingPreviewMaker : public ORVPrintPreviewMaker {
public:
    // The titles are kept in the test's vector because the maker is moved into the installation
    // and can no longer be asked.
    explicit RecordingPreviewMaker(std::vector<std::string>& titles) : mTitles(titles) {}
    CPPrintPreviewBase* MakePrintPreview(CPPlateformWindowOwnerSupervisor&, CPLifeControler&, CPPrintable&,
                                         CPPrintFormat&, const unsigned char* title, ORVWindowPosSet&) override
    {
        mTitles.push_back(CPPStringToUtf8(CPString(title)));
        // The books pass on what the maker returns, so a null here must come back from
        // MakePrintPreview.
        return nullptr;
    }

private:
    std::vector<std::string>& mTitles;
};

TEST_F(UserLivres, ThePreviewIsAskedOfTheInstalledMakerTitledWithTheGroupsName)
{
    std::vector<std::string> titles;
    std::unique_ptr<ORVPrintPreviewMaker> previous =
        ORVInstallPrintPreviewMaker(std::make_unique<RecordingPreviewMaker>(titles));
    // Built without settings, as the preview's title depends on the group and the kind of book
    // alone. Nothing is paginated here.
    ORVUserLivreRecettes recettes(*group, format);
    ORVUserLivreAchats achats(*group, format);
    EXPECT_EQ(recettes.MakePrintPreview(recettes, format), nullptr);
    EXPECT_EQ(achats.MakePrintPreview(achats, format), nullptr);
    // The previous maker goes back before the titles are compared. The expectations above do not
    // stop the test, so this line is reached even when one of them fails.
    ORVInstallPrintPreviewMaker(std::move(previous));
    unsigned char name[256];
    const std::string groupName = CPPStringToUtf8(CPString(group->GetName(name)));
    EXPECT_EQ(titles, (std::vector<std::string>{groupName + " (Livre de recettes)", groupName + " (Livre des achats)"}));
}

// Assistants --------------------------------------------------------------------------------------

class RecordingOwner : public CPDialogOwner_T<ORVLivreComptesInfos> {
public:
    // Stores a copy of the settings, so a test can read them after the assistant that passed the
    // reference is gone.
    void DialogClosed(long id, ORVLivreComptesInfos& infos, bool ok) override { closed.push_back({id, infos, ok}); }
    struct Closed {
        long id;
        ORVLivreComptesInfos infos;
        bool ok;
    };
    std::vector<Closed> closed;
};

// Adds the assistants to the books' fixture: recording hosts for the windows, and the driver's
// shared state, which tells whether a form is still open.
class UserLivresAssistants : public UserLivres, protected AssistantDriver {
protected:
    void SetUp() override
    {
        UserLivres::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
    }
    void TearDown() override
    {
        // Closes a form that a failed test left open, while the recording hosts are still
        // installed and the group it was built on still exists.
        QuitIfOpen();
        CPSetHostFactory(mPreviousHosts);
        UserLivres::TearDown();
    }
    template <class Form>
    void Open(RecordingOwner& owner)
    {
        // The form can be destroyed by its own closing, which leaves the assistant pointer
        // dangling. This subclass clears the driver's flag in its destructor, so QuitIfOpen can
        // tell whether there is still a form to close.
        struct Watched : Form {
            Watched(bool& flag, ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner)
                : Form(group, owner, 1, group.GetWindowOwnerSupervisor()), mOpen(&flag)
            {
            }
            ~Watched() override { *mOpen = false; }
            bool* mOpen;
        };
        open = true;
        // The test holds no owning pointer: the form lives until it is closed, and open records
        // that moment.
        assistant = new Watched(open, *group, owner);
    }

    CPRecordingHostFactory hosts;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};

TEST_F(UserLivresAssistants, SuiteHandsOverBothDatesAndTheChoiceKeepingTheType)
{
    const struct {
        ReportWhichComptes saved;
        bool clickPro;
        ReportWhichComptes handed;
    } cases[] = {{0, false, 2}, {0, true, 1}, {1, false, 1}, {2, true, 1}};
    // A saved choice of 0 turns no button on and is handed over as 2, every account, unless the
    // pro button is clicked, which gives 1. The saved choices 1 and 2 show their own button.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.saved));
        ORVLivreComptesInfos kept;
        kept.debut = CPGetDate(1, 4, 2023);
        kept.fin = CPGetDate(31, 3, 2024);
        kept.whichComptes = c.saved;
        // The panel is not given this value to edit; it has to come through unchanged from the
        // stored settings to the owner.
        kept.type = 7;
        // Stored before the form is opened, since the fields are filled from the group's settings.
        group->SetPrefs(kept);
        RecordingOwner owner;
        Open<ORVUserLivreRecettesAssistantForm>(owner);
        EXPECT_EQ(CPPStringToUtf8(CPString(assistant->GetTitle().c_str())), "Édition du livre de recettes");
        auto& panel = Current<ORVUserLivreRecettesAssistantInfosPanel>();
        EXPECT_EQ(panel.GetDebutField()->GetDate(), kept.debut);
        EXPECT_EQ(panel.GetTousButton()->GetValue() != 0, c.saved == 2);
        EXPECT_EQ(panel.GetProButton()->GetValue() != 0, c.saved == 1) << "choice 0 shows neither on";
        if (c.clickPro)
            panel.GetProButton()->Click();
        // Without an end date the assistant must not go on: the button is disabled, and asking for
        // the next step has no effect. The owner has heard nothing yet, as the single entry
        // counted below shows.
        Type(*panel.GetFinField(), "");
        EXPECT_FALSE(NextEnabled());
        EXPECT_FALSE(Next());
        Type(*panel.GetFinField(), "30/06/2024");
        // This panel is the last step, so going on closes the assistant and calls the owner once,
        // with the new end date and the start date left as stored.
        EXPECT_TRUE(Next());
        ASSERT_EQ(owner.closed.size(), 1u);
        EXPECT_TRUE(owner.closed[0].ok);
        EXPECT_EQ(owner.closed[0].id, 1);
        EXPECT_EQ(owner.closed[0].infos.debut, kept.debut);
        EXPECT_EQ(owner.closed[0].infos.fin, CPGetDate(30, 6, 2024));
        EXPECT_EQ(owner.closed[0].infos.whichComptes, c.handed);
        EXPECT_EQ(owner.closed[0].infos.type, 7);
    }
}

// There is one settings record for both books, so what was stored without naming a book must
// appear in the purchases assistant, here the end date and the choice of every account.
TEST_F(UserLivresAssistants, ThePurchasesAssistantStartsFromTheSettingsBothBooksShare)
{
    ORVLivreComptesInfos kept;
    kept.debut = CPGetDate(1, 1, 2022);
    kept.fin = CPGetDate(31, 12, 2022);
    kept.whichComptes = 2;
    group->SetPrefs(kept);
    RecordingOwner owner;
    Open<ORVUserLivreAchatsAssistantForm>(owner);
    EXPECT_EQ(CPPStringToUtf8(CPString(assistant->GetTitle().c_str())), "Édition du livre de achats");
    auto& panel = Current<ORVUserLivreAchatsAssistantInfosPanel>();
    EXPECT_EQ(panel.GetFinField()->GetDate(), kept.fin);
    EXPECT_NE(panel.GetTousButton()->GetValue(), 0);
    // Quitting still notifies the owner, with ok false; an owner must check that flag before using
    // the settings it receives.
    EXPECT_TRUE(Button(kCPAssistantQuitItem).Push());
    ASSERT_EQ(owner.closed.size(), 1u);
    EXPECT_FALSE(owner.closed[0].ok);
}

}  // namespace
