// The online declaration over the recording web host (no network): the
// site's address, the commands and what they type into the page, and the
// contributions operation it books, monthly and quarterly, all or nothing.

#include "app/business/microenterprise/ORVAutoEntDeclarationSite.h"
#include "app/business/microenterprise/ORVUserDeclarationWeb.h"
#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/records/ORVFacture.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPException.h"
#include "framework/core/CPPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "system/WebBrowser.h"
#include "tests/app/business/microenterprise/AutoEntTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The display's part: an address field.
class FieldDeclaration : public ORVUserDeclarationWeb {
public:
    using ORVUserDeclarationWeb::ORVUserDeclarationWeb;
    // Reads back what DisplayURL stored, through the same UTF-8 conversion. A test can therefore
    // set the address by writing field directly, or check what a page load displayed by reading
    // it.
    unsigned char* GetURLEditField(unsigned char* text) override { return CPUtf8ToPString(field, text); }
    void DisplayURL(const unsigned char* text) override { field = CPPStringToUtf8(text); }
    std::string field;
};

// Keeps its record in a vector it does not own, because the object itself is moved into
// InstallWebBrowser and the test has no further hold on it. The vector must outlive the
// installation.
class OpenedAddresses : public WebBrowser {
public:
    explicit OpenedAddresses(std::vector<std::string>& opened) : mOpened(opened) {}
    bool Open(const std::string& url) override
    {
        mOpened.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& mOpened;
};

// A member account that refuses its `failing`-th split line.
class RefusingCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    using MemoryCompte::AddSousOperation;
    // Counts before comparing, so the number is one-based: with failing at 2 the first line goes
    // through to MemoryCompte and the second throws before anything of it is stored. The count
    // runs over the life of the account and is not reset between operations.
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* position) override
    {
        if (++lines == failing)
            throw CPException(PStr("Disque plein").bytes);
        MemoryCompte::AddSousOperation(opPosition, line, position);
    }
    // Zero refuses nothing, since lines is already 1 at the first comparison.
    int failing = 0;
    int lines = 0;
};

class UserDeclarationWeb : public AutoEntFixture {
protected:
    void SetUp() override
    {
        AutoEntFixture::SetUp();
        // Comes before the view is built, because the view's host has to come from this factory:
        // Host() casts it to the recording type without checking.
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousBrowser = InstallWebBrowser(std::make_unique<OpenedAddresses>(opened));
        web = std::make_unique<FieldDeclaration>(*group);
        view = std::make_unique<ORVUserDeclarationWebView>(*web, nullptr, nullptr, 1, 0, 0, 600, 400, 0);
        // The declaration is given a bare pointer; the fixture keeps ownership of the view and
        // decides when it goes.
        web->SetWebView(view.get());
        // With the scales at zero the calculated figures hold no chamber tax. The chamber amount
        // is still prompted for, which is why the shortest list of typed answers in these tests
        // has two entries.
        NoChamberTax();
    }
    void TearDown() override
    {
        // SetSite writes a preference, which is not part of the fixture's own state. Without this
        // line an address such as the javascript: one would still be set when the next test
        // starts.
        SetSite(std::string(kORVAutoEntDeclarationSiteDefault));
        // Undoes SetUp from the end: the view was built on a reference to the declaration, and the
        // declaration on a reference to the group, so each goes before what it refers to. The
        // group itself goes in the base TearDown, and the host factory is put back once no view is
        // left.
        view.reset();
        web.reset();
        InstallWebBrowser(std::move(mPreviousBrowser));
        CPSetHostFactory(mPreviousHosts);
        AutoEntFixture::TearDown();
    }
    static void SetSite(const std::string& address)
    {
        // A Pascal string has one length byte and at most 255 characters, hence 256.
        unsigned char key[256], value[256];
        CPUtf8ToPString(kORVAutoEntDeclarationSiteKey, key);
        CPPreferences(key).WritePreference(key, CPUtf8ToPString(address, value));
    }
    // The cast is unchecked. It holds for a view created while the recording factory was
    // installed, as SetUp does.
    CPRecordingWebViewHost& Host() { return *static_cast<CPRecordingWebViewHost*>(view->GetWebViewHost()); }
    bool Enabled(unsigned long command)
    {
        // Both flags start false and the return value is dropped, so a command the declaration
        // does not know reads as disabled here. A test that must tell unknown from disabled calls
        // GetCommandState itself.
        bool enabled = false, marked = false;
        web->GetCommandState(command, &enabled, &marked);
        return enabled;
    }
    // The texts the dialogs showed, in order (UTF-8).
    std::vector<std::string> Messages() const
    {
        // Built afresh from all dialogs since the last clear of dialogs.shown, prompts and notices
        // alike. Counts therefore add up over several commands within one test.
        std::vector<std::string> messages;
        for (const auto& shown : dialogs.shown)
            messages.push_back(CPPStringToUtf8(PStr(shown.message).bytes));
        return messages;
    }
    // The operation booked last in the account, and its split lines.
    static Operation Last(MemoryCompte& compte)
    {
        // The expectation records the failure but does not stop the test, so an empty account must
        // still give something to return: back() on an empty container would be undefined.
        EXPECT_FALSE(compte.operations.empty());
        return compte.operations.empty() ? Operation() : compte.operations.back().second;
    }
    static std::vector<SousOperation> Lines(MemoryCompte& compte)
    {
        std::vector<SousOperation> lines;
        // Lines are filed under the operation's dataID. Indexing an absent number creates an empty
        // list, so an operation without split lines gives an empty result and no error. Lines
        // flagged deleted are left out, as they can remain in the list.
        const unsigned int number = Last(compte).header.dataID;
        for (const SousOperation& line : compte.sousOperations[number])
            if (!line.header.deleted)
                lines.push_back(line);
        return lines;
    }
    static std::string Label(const unsigned char* libelle) { return CPPStringToUtf8(libelle); }
    static std::string MonthName(unsigned short month)
    {
        unsigned char name[256];
        return CPPStringToUtf8(CPGetMonthName(month, name));
    }
    // Runs the synthesis for the test clock's today, 15 October 2024, to give tests the amounts
    // and months to compare with. Call it before creating the operation, because what the command
    // books enters the accounts being read.
    ORVAutoEntSyntheseInfos Figures()
    {
        ORVAutoEntSyntheseInfos infos;
        bool nonPointees = false;
        ORVUserSynthese::sCalculate(*group, nullptr, CPGetDate(), true, &infos, &nonPointees);
        return infos;
    }

    // Declared before web and view, so that if TearDown did not run they would still be destroyed
    // after the objects using them.
    CPRecordingHostFactory hosts;
    std::vector<std::string> opened;
    std::unique_ptr<FieldDeclaration> web;
    std::unique_ptr<ORVUserDeclarationWebView> view;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    std::unique_ptr<WebBrowser> mPreviousBrowser;
};

// Typed() accumulates everything sent to the page, so each expectation repeats the text typed
// before it. With no address stored both commands leave it empty, and no dialog appears at any
// point.
TEST_F(UserDeclarationWeb, TheIdentityIsTypedAsStoredAndNothingForAnEmptyAddress)
{
    web->DoWriteSIRET();
    web->DoWriteName();
    EXPECT_EQ(Host().Typed(), "");

    ORVUserAddress address;
    SetPascal(address.siren, "123456789");
    SetPascal(address.etablissement, "00012");
    // The apostrophe and the double quotes must reach the page as they are, neither escaped nor
    // cut, although they could end a quoted script string. The accented first name below checks
    // the conversion from the stored Pascal string.
    SetPascal(address.lastName, "O'Brien \"X\"");
    CPUtf8ToPString("Zoé", address.firstName);
    group->SetUserAddress(address);
    web->DoWriteSIRET();
    EXPECT_EQ(Host().Typed(), "12345678900012");
    web->DoWriteName();
    EXPECT_EQ(Host().Typed(), "12345678900012O'Brien \"X\"");
    web->DoWriteFirstName();
    EXPECT_EQ(Host().Typed(), "12345678900012O'Brien \"X\"Zoé");
    EXPECT_TRUE(dialogs.shown.empty());
}

// The first byte of a Pascal string is its length, and here it claims 200 characters for a field
// expected to give 9. The command must bound the length by the field: 9 characters and then the
// establishment's 5 make 14. The size alone is checked.
TEST_F(UserDeclarationWeb, AStoredLengthBeyondItsFieldTypesNoMoreThanTheField)
{
    ORVUserAddress address;
    SetPascal(address.siren, "123456789");
    address.siren[0] = 200;  // a damaged record
    SetPascal(address.etablissement, "00012");
    group->SetUserAddress(address);
    web->DoWriteSIRET();
    EXPECT_EQ(Host().Typed().size(), 9u + 5u);
}

// The amount is rounded to the nearest unit, not truncated: 1234.6 gives 1235. The figure is
// asserted first, so a wrong text points to the typing and not to the calculation.
TEST_F(UserDeclarationWeb, TheSalesAreTypedInWholeUnitsAfterTheWarningForUnreconciledOperations)
{
    Settings(1);
    StoreSettings();
    MemoryCompte* pro = Member("Pro.cpt");
    Book(*pro, CPGetDate(3, 10, 2024), 1234.6, kAutoEntVentes);
    ASSERT_NEAR(Figures().declVentes, 1234.6, 1e-9);
    web->DoWriteVentes();
    EXPECT_EQ(Host().Typed(), "1235");
    EXPECT_TRUE(dialogs.shown.empty());

    // An expense with the status kOpEngagee, where Book would otherwise use kOpPointee. It leaves
    // the services at zero but brings on the warning.
    Book(*pro, CPGetDate(4, 10, 2024), 10, kAutoEntFrais, 0, kOpEngagee);
    web->DoWritePrestations();
    EXPECT_EQ(Messages(), std::vector<std::string>{
                              "Attention, le montant peut-être faux car vos dates de pointage ne sont pas ajustées."});
    // The warning does not hold back the typing: the services' 0 is added after the 1235 already
    // there, which reads 12350.
    EXPECT_EQ(Host().Typed(), "12350");
}

// The address is set after SetUp built the declaration, so it has to be read when the home page is
// asked for, not kept from construction.
TEST_F(UserDeclarationWeb, HomeLoadsTheSiteSetAndSaysSoWhenThereIsNone)
{
    SetSite("https://declaration.example/");
    EXPECT_TRUE(Enabled(kUserDeclarationHomeCommand));
    web->IUserDeclarationWeb();
    EXPECT_EQ(Host().Loads(), std::vector<std::string>{"https://declaration.example/"});
    // The recording host loads nothing, so the test itself reports the start of the page. That
    // report is what carries the address into the field.
    view->PageLoadingStarted(PStr("https://declaration.example/"));
    EXPECT_EQ(web->field, "https://declaration.example/") << "the address field follows the page";
    EXPECT_FALSE(view->IsLoading()) << "no loading message of the pane's own";

    // An empty address, one without TLS and a script address are all turned down: the load count
    // stays at the 1 from the opening above, and each attempt shows exactly one message. The list
    // is cleared every round so that the message belongs to the address being tried.
    for (const char* unusable : {"", "http://declaration.example/", "javascript:alert(1)"}) {
        SCOPED_TRACE(unusable);
        SetSite(unusable);
        dialogs.shown.clear();
        web->DoCommand(kUserDeclarationHomeCommand);
        EXPECT_EQ(Host().Loads().size(), 1u);
        ASSERT_EQ(dialogs.shown.size(), 1u);
    }
}

// The command is enabled as soon as the field holds text, whatever the text; the scheme is checked
// when the command runs. A file address still returns true, as the command was handled, but
// nothing reaches the browser. The scheme is matched without regard to case and the address is
// passed on unchanged.
TEST_F(UserDeclarationWeb, OnlyWebAddressesGoToTheBrowser)
{
    EXPECT_FALSE(Enabled(kUserDeclarationBrowserCommand));
    web->field = "file:///etc/passwd";
    EXPECT_TRUE(Enabled(kUserDeclarationBrowserCommand));
    EXPECT_TRUE(web->DoCommand(kUserDeclarationBrowserCommand));
    web->field = "HTTPS://declaration.example/page";
    EXPECT_TRUE(web->DoCommand(kUserDeclarationBrowserCommand));
    EXPECT_EQ(opened, std::vector<std::string>{"HTTPS://declaration.example/page"});
}

// Each command must reach the host exactly once, and the larger command moves the text size by one
// step. Back stays disabled, as no page has been visited.
TEST_F(UserDeclarationWeb, ThePageCommandsGoToTheWebViewAndThePreviewIsOff)
{
    EXPECT_TRUE(Enabled(kUserDeclarationPrintCommand));
    EXPECT_TRUE(web->DoCommand(kUserDeclarationPrintCommand));
    EXPECT_TRUE(web->DoCommand(kUserDeclarationPageSetupCommand));
    EXPECT_TRUE(web->DoCommand(kUserDeclarationLargerCommand));
    EXPECT_TRUE(web->DoCommand(kUserDeclarationReloadCommand));
    EXPECT_EQ(Host().Prints(), 1);
    EXPECT_EQ(Host().PageLayouts(), 1);
    EXPECT_EQ(Host().TextSize(), 1);
    EXPECT_EQ(Host().Reloads(), 1);
    EXPECT_FALSE(Enabled(kUserDeclarationBackCommand));
    // Starts true so that the final expectation proves GetCommandState wrote false. Its true
    // return means the preview command is known here, merely unavailable.
    bool enabled = true, marked = false;
    EXPECT_TRUE(web->GetCommandState(kUserDeclarationPreviewCommand, &enabled, &marked));
    EXPECT_FALSE(enabled);
}

TEST_F(UserDeclarationWeb, AMonthlyDeclarationWithTrainingAndFlatRateTaxSplitsItsOperation)
{
    // Settings() resets both options to zero and returns the fixture's own record, so the options
    // are changed after it and before StoreSettings hands the record to the group.
    Settings(1).formationProfessionnelle = 1;
    settings.prelevementLiberatoire = 1;
    StoreSettings();
    MemoryCompte* pro = Member("Pro.cpt");
    // The answers are taken in the order of the prompts: contributions 100, training 20, chamber
    // 10, flat-rate tax 33. The operation is their sum as a debit, -163.
    dialogs.typed = {"100", "20", "10", "33"};  // S, T, C, F
    web->DoCreateOperation();

    const Operation op = Last(*pro);
    EXPECT_EQ(Label(op.libelle), "Cotisations et prélèvement libératoire");
    // The unary plus makes a plain value of the record's field, so the macro, which takes its
    // arguments by reference, does not bind to the field itself.
    EXPECT_DOUBLE_EQ(+op.montant, -163);
    // A split operation has no category of its own; the four lines below hold them.
    EXPECT_EQ(+op.categorie, 0);
    EXPECT_EQ(+op.status, kOpEngagee);
    const std::vector<SousOperation> lines = Lines(*pro);
    ASSERT_EQ(lines.size(), 4u);
    // The lines come in another order than the prompts, with the social contributions last.
    // Matching an amount to its line by prompt position would be wrong.
    const std::vector<std::pair<std::string, short>> expected = {{"Formation professionnelle", kAutoEntFormation},
                                                                 {"Prélèvement libératoire", kAutoEntLiberatoire},
                                                                 {"Taxes Chambre", kAutoEntChambre},
                                                                 {"Cotisations sociales", kAutoEntSociales}};
    double sum = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Label(lines[i].libelle), expected[i].first);
        EXPECT_EQ(+lines[i].categorie, expected[i].second);
        EXPECT_EQ(+lines[i].mois, +op.mois);
        sum += +lines[i].montant;
    }
    EXPECT_DOUBLE_EQ(+lines[3].montant, -100);
    EXPECT_NEAR(sum, +op.montant, 1e-9);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Montant des cotisations sociales :",
                                                    "Contribution formation professionnelle :",
                                                    "Taxe pour frais de chambre :",
                                                    "Montant du prélèvement libératoire :", "Opération créée."}));
}

// The chamber amount is prompted for and answered with 0, which makes no line. One amount is then
// left, so the operation takes the social category directly and needs no split.
TEST_F(UserDeclarationWeb, AMonthlyDeclarationOfSocialContributionsAloneHasNoSplitLine)
{
    Settings(1);
    StoreSettings();
    MemoryCompte* pro = Member("Pro.cpt");
    Book(*pro, CPGetDate(2, 10, 2024), 1000, kAutoEntVentes);
    const ORVAutoEntSyntheseInfos infos = Figures();
    dialogs.typed = {"150", "0"};
    web->DoCreateOperation();

    const Operation op = Last(*pro);
    EXPECT_EQ(Label(op.libelle), "Cotisations sociales");
    EXPECT_DOUBLE_EQ(+op.montant, -150);
    EXPECT_EQ(+op.categorie, kAutoEntSociales);
    EXPECT_EQ(+op.mois, infos.moisDeclaration);
    EXPECT_GT(+op.datePointe, +op.date) << "counted when the debit is expected";
    EXPECT_TRUE(Lines(*pro).empty());
    ASSERT_GE(dialogs.shown.size(), 1u);
    unsigned char proposed[256];
    // The first prompt opens with the calculated contributions already filled in, formatted
    // without decimals or thousands separators. The figures were taken before the command ran.
    EXPECT_EQ(dialogs.shown.front().answer, Bytes(MacNumToStr(infos.declCotisationsSociales, proposed, 0, false)));
}

TEST_F(UserDeclarationWeb, AQuarterlyDeclarationSpreadsItsLinesOverTheQuarterTheLastTakingTheDifferences)
{
    Settings(2);
    StoreSettings();
    MemoryCompte* pro = Member("Pro.cpt");
    // Paid up to June; July to September sold, declared in October.
    Book(*pro, CPGetDate(10, 7, 2024), -50, kAutoEntSociales, 6);
    // Sales of 7000, 8000 and 9000 give each month its own contribution, so a line given another
    // month's share would show.
    for (unsigned short month : {7, 8, 9})
        Book(*pro, CPGetDate(5, month, 2024), 1000 * month, kAutoEntVentes);
    const ORVAutoEntSyntheseInfos infos = Figures();
    ASSERT_EQ(infos.moisDeclaration, 9);
    ASSERT_EQ(infos.dernierMoisPaye, 6);
    dialogs.typed = {"3000", "0"};
    web->DoCreateOperation();

    const Operation op = Last(*pro);
    EXPECT_DOUBLE_EQ(+op.montant, -3000);
    const std::vector<SousOperation> lines = Lines(*pro);
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(Label(lines[i].libelle), MonthName(static_cast<unsigned short>(7 + i)));
        EXPECT_EQ(+lines[i].mois, 7 + i);
        EXPECT_EQ(+lines[i].categorie, kAutoEntSociales);
    }
    // moisN counts from zero, so index 6 is July. July and August take their calculated share
    // rounded to cents, and September takes 3000 less those two, whatever its own share was.
    EXPECT_DOUBLE_EQ(+lines[0].montant, -CPArrondi(infos.moisN[6].cotisationsSociales, 2));
    EXPECT_DOUBLE_EQ(+lines[1].montant, -CPArrondi(infos.moisN[7].cotisationsSociales, 2));
    EXPECT_NEAR(+lines[0].montant + lines[1].montant + lines[2].montant, -3000, 1e-9);
    // The line is negative and the share positive, so their sum would be near zero if September
    // had been given its own share. It must differ by more than a cent.
    EXPECT_GT(std::fabs(+lines[2].montant + infos.moisN[8].cotisationsSociales), 0.01) << "September takes the rest";
}

// With nothing paid yet, dernierMoisPaye is 0 and the declaration reaches back two quarters from
// September: April to September, six lines that together make the 900 typed.
TEST_F(UserDeclarationWeb, AFirstQuarterlyDeclarationCoversSixMonths)
{
    Settings(2);
    StoreSettings();
    MemoryCompte* pro = Member("Pro.cpt");
    for (unsigned short month = 4; month <= 9; ++month)
        Book(*pro, CPGetDate(5, month, 2024), 1000, kAutoEntVentes);
    const ORVAutoEntSyntheseInfos infos = Figures();
    ASSERT_EQ(infos.dernierMoisPaye, 0);
    ASSERT_EQ(infos.moisDeclaration, 9);
    dialogs.typed = {"900", "0"};
    web->DoCreateOperation();

    const std::vector<SousOperation> lines = Lines(*pro);
    ASSERT_EQ(lines.size(), 6u);
    double sum = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(Label(lines[i].libelle), MonthName(static_cast<unsigned short>(4 + i)));
        sum += +lines[i].montant;
    }
    EXPECT_NEAR(sum, -900, 1e-9);
}

TEST_F(UserDeclarationWeb, TheAccountIsAskedUnlessTheGroupHasOneChequeAccount)
{
    Settings(1);
    StoreSettings();
    MemoryCompte* banque = Member("Banque.cpt");
    MemoryCompte* livret = Member("Livret.cpt", 2);
    // ASSERT macros return from the function they are in, so in this lambda a failure ends the
    // lambda and not the test.
    auto setType = [&](const char* file, unsigned char type) {
        short position = 0;
        UserCompte entry;
        CPFileSpec spec(root / file);
        ASSERT_TRUE(group->GetCompteIndex(spec, &position));
        ASSERT_TRUE(group->GetCompteInfos(position, &entry));
        entry.type = type;
        ASSERT_TRUE(group->SetCompteInfos(position, entry));
    };
    // Looks for the first dialog in which a choice was offered. An empty result means the account
    // was taken without asking.
    auto asked = [&] {
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Choose)
                return CPPStringToUtf8(PStr(shown.message).bytes);
        return std::string();
    };
    dialogs.typed = {"10", "0"};
    web->DoCreateOperation();
    EXPECT_EQ(asked(), "") << "the one cheque account is taken";
    EXPECT_EQ(banque->operations.size(), 1u);

    struct Case {
        const char* name;
        unsigned char banqueType, livretType;
    };
    // Two cheque accounts and no cheque account both lead to the question. Pick 1 counts from zero
    // and lands on Livret.cpt, the second member added, so taking the first by default would fail.
    for (const Case& c : {Case{"two cheque accounts", 1, 1}, Case{"none", 2, 2}}) {
        SCOPED_TRACE(c.name);
        setType("Banque.cpt", c.banqueType);
        setType("Livret.cpt", c.livretType);
        dialogs.shown.clear();
        dialogs.typed = {"10", "0"};
        dialogs.picks = {1};
        const std::size_t before = livret->operations.size();
        web->DoCreateOperation();
        EXPECT_EQ(asked(), "Indiquez le compte");
        EXPECT_EQ(livret->operations.size(), before + 1);
    }
    dialogs.typed = {"10", "0"};
    dialogs.picks.clear();  // the choice cancelled
    // Both accounts still have type 2 from the last case, so the question comes up again. The two
    // counts are added so that an operation booked in either account would be noticed.
    const std::size_t before = banque->operations.size() + livret->operations.size();
    web->DoCreateOperation();
    EXPECT_EQ(banque->operations.size() + livret->operations.size(), before);
}

TEST_F(UserDeclarationWeb, NothingIsBookedWhenAnAmountIsRefusedOrTheAccountIsLocked)
{
    Settings(1).formationProfessionnelle = 1;
    settings.prelevementLiberatoire = 1;
    StoreSettings();
    MemoryCompte* pro = Member("Pro.cpt");
    dialogs.typed = {"100", "abc"};
    web->DoCreateOperation();
    EXPECT_EQ(Messages().back(), "Montant incorrect !");
    // Two prompts and the refusal make three: the chamber and the flat-rate tax are not asked for
    // once the training amount is unreadable.
    EXPECT_EQ(Messages().size(), 3u) << "nothing asked after the refusal";
    EXPECT_TRUE(pro->operations.empty());

    dialogs.answers = {true, false};  // the second prompt cancelled
    dialogs.typed = {"100", "20"};
    web->DoCreateOperation();
    EXPECT_TRUE(pro->operations.empty());

    // Dates count seconds, so this locks the account until ten days after today and any operation
    // dated today falls inside. The command ends with an exception here, not a message, and still
    // books nothing.
    pro->SetLockDate(CPGetDate() + 10 * 86400);
    dialogs.typed = {"100", "20", "10", "33"};
    EXPECT_THROW(web->DoCreateOperation(), CPException);
    EXPECT_TRUE(pro->operations.empty());
}

// The operation is stored before its lines, so a failure halfway leaves something to undo. The
// first line is accepted and the second throws; the operation must be gone and the exception must
// still reach the caller.
TEST_F(UserDeclarationWeb, ASplitLineThatCannotBeAddedTakesTheOperationAway)
{
    Settings(1).formationProfessionnelle = 1;
    settings.prelevementLiberatoire = 1;
    StoreSettings();
    auto* pro = Member<RefusingCompte>("Pro.cpt");
    pro->failing = 2;
    dialogs.typed = {"100", "20", "10", "33"};
    EXPECT_THROW(web->DoCreateOperation(), CPException);
    EXPECT_TRUE(pro->operations.empty());
    // Three end states are accepted: no list at all, an empty list, or the one accepted line
    // flagged deleted. Looking at the front is enough, as no second line was stored.
    EXPECT_TRUE(pro->sousOperations.empty() || pro->sousOperations.begin()->second.empty() ||
                pro->sousOperations.begin()->second.front().header.deleted);
    EXPECT_NE(Messages().back(), "Opération créée.");
}

}  // namespace
