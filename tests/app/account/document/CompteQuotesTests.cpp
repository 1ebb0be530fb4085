// Quotes of an account's securities: the quotes text file, the file linked to
// the account, and the web service behind a stock-exchange service double,
// over the account's store alone.

#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteFileSpecAlias.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/records/ORVTitre.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/internet/CPStockExchange.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFilePanels.h"
#include "system/Calendar.h"
#include "system/LocaleFormat.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/document/MacTextTestSupport.h"
#include "tests/app/account/document/DisplaySettingsTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/TestCompteContext.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

// The address is copied into a local buffer, whose first byte is the length, and returned as a
// UTF-8 string of its own, so a recorded request stays readable after the container is gone.
std::string Address(const CPFileContainer& scripts)
{
    unsigned char address[256];
    CPStrCopy(scripts.GetAddress(), address);
    return Utf8(address);
}

// Answers quote requests from a script of answers, recording each request.
class StockExchangeDouble : public CPStockExchangeService {
public:
    // A copy of what one call received, with pointers reduced to text or to whether they were
    // null. GetInfos has no such values to record for withCache, lifetime, first and withLog and
    // fills in false or 0, so these fields tell something only after GetRate.
    struct Request {
        std::string address;  // the script container
        std::string scriptName;
        bool withCache = false;
        long lifetime = 0;
        bool first = false;
        std::string localCode;
        std::string isin;
        bool withLog = false;
    };
    // A rate, or a failure with its message.
    struct Answer {
        bool ok;
        double rate;
        std::string error;
    };

    // mPrevious is declared after requests and answers, so both are built before its initialiser
    // installs this object as the service. Keep that order: a call arriving earlier would reach
    // containers not yet constructed.
    StockExchangeDouble() : mPrevious(CPSetStockExchangeService(this)) {}
    // Puts back the service found at construction, whatever is installed by then, so a test may
    // replace the service midway without leaving its choice to the next test.
    ~StockExchangeDouble() override { CPSetStockExchangeService(mPrevious); }

    // Records the request first, then takes the next scripted answer, so requests lists failed
    // calls as well as successful ones, in the order they were made.
    bool GetRate(CPCommandHandler*, CPFileContainer* scripts, const unsigned char* scriptName, CPFileSpec* cacheFolder,
                 long lifetime, bool first, const unsigned char* localCode, const unsigned char* isin, double* rate,
                 unsigned char* error, CPStream* log) override
    {
        requests.push_back({Address(*scripts), Utf8(scriptName), cacheFolder != nullptr, lifetime, first,
                            Utf8(localCode), Utf8(isin), log != nullptr});
        // The 8 is the length of "exchange" without its terminating zero. The option key test
        // reads back exactly these bytes from the file behind the stream.
        if (log)
            log->WriteData("exchange", 8);
        // With no answer left, the request succeeds at a rate of 1.0, so tests interested only in
        // the requests need not prepare any. The answer is taken by value because pop_front below
        // destroys the queued one.
        const Answer answer = answers.empty() ? Answer{true, 1.0, ""} : answers.front();
        if (!answers.empty())
            answers.pop_front();
        // Only one output is written: the rate on success, the message on failure. The other keeps
        // what the caller put there, so a test sees whether its caller relies on the wrong one.
        if (answer.ok)
            *rate = answer.rate;
        else
            CPUtf8ToPString(answer.error, error);
        return answer.ok;
    }
    // Shares the request list with GetRate but not the answers: it succeeds without consuming one,
    // so an information page never shifts the rates scripted for later requests.
    bool GetInfos(CPCommandHandler*, CPFileContainer* scripts, const unsigned char* scriptName, CPFileSpec*, long,
                  const unsigned char* localCode, const unsigned char* isin, unsigned char*, CPWebView*,
                  CPStream*) override
    {
        requests.push_back({Address(*scripts), Utf8(scriptName), false, 0, false, Utf8(localCode), Utf8(isin), false});
        return true;
    }

    std::vector<Request> requests;
    std::deque<Answer> answers;

private:
    CPStockExchangeService* mPrevious;
};

// The container's script addresses; none when empty.
class QuotesContainer : public MemberContainer {
public:
    bool GetTitreUpdateScriptURL(unsigned char* url) override { return Give(updateURL, url); }
    bool GetTitreInfosScriptURL(unsigned char* url) override { return Give(infosURL, url); }

    // Both addresses share their folder and differ in the last part. The tests expect this text
    // cut after the last slash, the folder going to the script container and the rest becoming the
    // script name.
    std::string updateURL = "https://quotes.example/scripts/cours.txt";
    std::string infosURL = "https://quotes.example/scripts/infos.txt";

private:
    // An empty address stands for a container that has none: the result is false and url is left
    // untouched. Tests clear updateURL or infosURL to reach that case.
    static bool Give(const std::string& address, unsigned char* url)
    {
        if (address.empty())
            return false;
        CPUtf8ToPString(address, url);
        return true;
    }
};

// Answers the save panel with one file.
class SavePanel : public CPFilePanelService {
public:
    // mFile is declared before mPrevious, so the answer is in place before the panel service is
    // replaced.
    explicit SavePanel(CPFileSpec file) : mFile(std::move(file)), mPrevious(CPSetFilePanelService(this)) {}
    ~SavePanel() override { CPSetFilePanelService(mPrevious); }
    // Behaves as a cancelled panel and leaves the output file alone.
    bool RunOpenPanel(const std::string&, const CPFileSpec*, const std::vector<unsigned int>&, CPFileSpec*) override
    {
        return false;
    }
    // Accepts at once with the prepared file and replace set to false. The prompt and the proposed
    // name are kept as one text, "prompt / name", so a single comparison checks both and the
    // number of panels shown.
    bool RunSavePanel(const unsigned char* prompt, const unsigned char* name, const CPFileSpec*, unsigned int,
                      CPFileSpec* out, bool* replace) override
    {
        prompts.push_back(Utf8(prompt) + " / " + Utf8(name));
        *out = mFile;
        *replace = false;
        return true;
    }
    std::vector<std::string> prompts;

private:
    CPFileSpec mFile;
    CPFilePanelService* mPrevious;
};

// The quotes alone, over an account's store in memory and a context of the
// test's own, whose container gives the script addresses; the account
// hands on only the group's number format (DisplaySettings).
class CompteQuotesTest : public TemporaryFolderTest {
protected:
    // The order matters. The base class comes first because MakeCompte writes into the temporary
    // folder, and the clock is fixed before today is read, so that today matches the date an
    // update gives a security during the test.
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        context.container = &quotesContainer;
        SetClockForTesting(kNow);
        today = CPGetDate();
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        MakeCompte("Titres.cpt");
    }
    void TearDown() override
    {
        // The quotes were built over the store, so they go first. The separators and the clock are
        // global to the process and must be given back here, or the following tests would run with
        // this fixture's values.
        quotes.reset();
        store.reset();
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetClockForTesting(std::nullopt);
        TemporaryFolderTest::TearDown();
    }

    // A store over a file of that name in the temporary folder (made on
    // disk, as a linked file is found beside it), and its quotes.
    std::unique_ptr<MemoryCompteStore> MakeStore(const std::string& fileName)
    {
        Write(root / fileName, "account");
        auto made = std::make_unique<MemoryCompteStore>("Compte", CPFileSpec(root / fileName));
        made->BuildSets();
        return made;
    }
    void MakeCompte(const std::string& fileName)
    {
        // Assigning the new store destroys the old one, so the quotes built over it are dropped
        // beforehand. A test may call this again to start from an empty account under the same
        // file name.
        quotes.reset();
        store = MakeStore(fileName);
        quotes = std::make_unique<ORVSecurityQuotes>(*store, context, display);
    }

    // Adds straight to the store, without going through the quotes. The defaults give a security
    // with no prices and the date 0, which the tests also expect after a failed web request.
    short AddTitre(const std::string& name, const std::string& local, const std::string& isin, double buy = 0,
                   double sell = 0, CPDate updated = 0)
    {
        Titre titre;
        CPUtf8ToPString(local, titre.codeSICOVAM);
        CPUtf8ToPString(isin, titre.codeISIN);
        titre.coursAchat = buy;
        titre.coursVente = sell;
        titre.dateMAJ = updated;
        // Numbers start at 1 and keep rising even when MakeCompte replaces the store, so the first
        // security of a second account is not number 1. Use the returned number rather than a
        // literal one.
        const short id = ++mLastTitre;
        store->GetTitres().AddResource(id, MacText(name), &titre, sizeof titre, nullptr);
        return id;
    }
    // Reads the record again from the store, so the checks see what was really saved. If the read
    // fails, the expectation reports it and a default record is returned, letting the test go on.
    Titre Read(short id)
    {
        Titre titre;
        EXPECT_TRUE(store->GetTitres().ReadResource(id, &titre, sizeof titre));
        return titre;
    }
    // Goes through a string with a length byte, so the content must fit in 255 Mac bytes. Writing
    // the same name again replaces the former content, and the temporary stream is closed before
    // the function returns.
    CPFileSpec WriteFile(const std::string& name, const std::string& utf8)
    {
        const std::filesystem::path path = root / name;
        unsigned char mac[256];
        CPUtf8ToPString(utf8, mac);
        std::ofstream(path, std::ios::binary) << Bytes(mac);
        return CPFileSpec(path);
    }
    // Keeps alerts only, in the order shown, and leaves out the other dialogs recorded.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert) {
                unsigned char text[256];
                // The recorder holds the message as plain bytes, while Utf8 expects a length byte
                // in front, so it is rebuilt here. That byte limits a message to 255.
                text[0] = static_cast<unsigned char>(shown.message.size());
                std::memcpy(text + 1, shown.message.data(), shown.message.size());
                texts.push_back(Utf8(text));
            }
        return texts;
    }
    // Formats with the separators of the display settings handed to the quotes, so the expected
    // file text follows those settings instead of fixing a comma or a point in the tests.
    std::string Number(double value) const
    {
        unsigned char text[256];
        return Utf8(MacNumToStr(value, text, display.GetDecimals(), display.GetThousands()));
    }

    static constexpr int64_t kNow = 1'700'000'000;
    CPDate today = 0;
    QuotesContainer quotesContainer;
    TestCompteContext context = TestCompteContext::Alone();
    DisplaySettings display;
    std::unique_ptr<MemoryCompteStore> store;
    std::unique_ptr<ORVSecurityQuotes> quotes;
    StockExchangeDouble exchange;
    CPRecordingDialogs dialogs;
    // Declared after dialogs so that the scope ends before the recorder it refers to is destroyed.
    CPRecordingDialogs::Scope dialogsScope{dialogs};

private:
    short mLastTitre = 0;
};

}  // namespace

TEST_F(CompteQuotesTest, AQuotesFileReadBackKeepsThePricesAndDatesEverySecurityToday)
{
    const short air = AddTitre("Air Liquide", "12007", "FR0000120073", 12.34, 12.5);
    const short local = AddTitre("Vieux titre", "00450", "", 1234.5, 1200.25);
    const short none = AddTitre("Sans code", "", "", 0.07, 0.08);
    const CPFileSpec path = WriteFile("Cours.txt", "an older and longer file that must go entirely");
    CPFileSpec file = path;
    ASSERT_TRUE(quotes->MakeTitresRatesFile(file));

    std::ifstream in(path.GetPath(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    // One line per security in the order added: name, code, buy price and sell price, separated by
    // tabs and ended by a carriage return. Air Liquide has both codes and is written with its
    // ISIN, Vieux titre has only the local code 00450, and Sans code leaves the field empty,
    // giving two tabs in a row.
    const std::string expected = "Air Liquide\tFR0000120073\t" + Number(12.34) + "\t" + Number(12.5) +
                                 "\rVieux titre\t00450\t" + Number(1234.5) + "\t" + Number(1200.25) +
                                 "\rSans code\t\t" + Number(0.07) + "\t" + Number(0.08) + "\r";
    unsigned char expectedMac[256];
    CPUtf8ToPString(expected, expectedMac);
    EXPECT_EQ(bytes.str(), Bytes(expectedMac));

    ASSERT_TRUE(quotes->UpdateTitresRates(file));
    // The prices come back as they were, so only the date, 0 before and today after, shows that
    // each line was applied. Sans code has no code to match and is found by its name.
    const std::vector<std::tuple<short, double, double>> prices = {
        {air, 12.34, 12.5}, {local, 1234.5, 1200.25}, {none, 0.07, 0.08}};
    for (const auto& [id, buy, sell] : prices) {
        const Titre titre = Read(id);
        // The unary plus gives the macro a plain number instead of the record's field itself.
        EXPECT_DOUBLE_EQ(+titre.coursAchat, buy) << id;
        EXPECT_DOUBLE_EQ(+titre.coursVente, sell) << id;
        EXPECT_EQ(+titre.dateMAJ, today) << id;
    }
}

TEST_F(CompteQuotesTest, ReadingAQuotesFileMatchesNamesAndCodes)
{
    // The two outcomes are separate: result is what the reading returns, updated is whether this
    // security changed. A well-formed file that names another security gives true and false.
    struct Case {
        const char* what;
        std::string file;
        bool result;
        bool updated;  // whether "Air Liquide" took 20 / 21
    };
    // The return value depends on how the file begins. An empty file or a first line of three
    // fields gives false, and the valid line after that short one is not applied. An unreadable
    // price also stops before the valid line, yet gives true.
    const std::vector<Case> cases = {
        {"an empty code updates by name", "Air Liquide\t\t20\t21\r", true, true},
        {"the ISIN code", "Air Liquide\tFR0000120073\t20\t21\r", true, true},
        {"the local code", "Air Liquide\t12007\t20\t21\r", true, true},
        {"another code", "Air Liquide\tFR9999999999\t20\t21\r", true, false},
        {"codes compare exactly", "Air Liquide\tfr0000120073\t20\t21\r", true, false},
        {"an unknown name", "Total\t\t20\t21\r", true, false},
        {"LF line ends and a blank last line", "Total\t\t1\t2\nAir Liquide\t\t20\t21\n\n", true, true},
        {"more than four fields", "Air Liquide\t\t20\t21\textra\r", true, true},
        {"a first line of three fields", "Air Liquide\t\t20\rAir Liquide\t\t20\t21\r", false, false},
        {"an empty file", "", false, false},
        {"an unreadable price ends the reading", "Total\t\tabc\t2\rAir Liquide\t\t20\t21\r", true, false},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh account, otherwise the 20 and 21 set by one case would remain
        // for the next and hide a line that was not applied.
        MakeCompte("Titres.cpt");
        const short air = AddTitre("Air Liquide", "12007", "FR0000120073", 10, 11, 5);
        CPFileSpec file = WriteFile("Cours.txt", c.file);
        EXPECT_EQ(quotes->UpdateTitresRates(file), c.result) << c.what;
        const Titre titre = Read(air);
        EXPECT_EQ(+titre.coursAchat, c.updated ? 20 : 10) << c.what;
        EXPECT_EQ(+titre.coursVente, c.updated ? 21 : 11) << c.what;
        // The starting date 5 is neither 0 nor today, so a date left alone can be told from one
        // cleared or renewed.
        EXPECT_EQ(+titre.dateMAJ, c.updated ? today : 5u) << c.what;
    }
}

// Nothing is undone when the reading stops. Premier goes from 1 to 6, then "n/a" ends the reading,
// and Second keeps its 2 although the 7 on its line could be read.
TEST_F(CompteQuotesTest, TheLinesBeforeAnUnreadablePriceStayApplied)
{
    const short first = AddTitre("Premier", "", "", 1, 1);
    const short second = AddTitre("Second", "", "", 2, 2);
    CPFileSpec file = WriteFile("Cours.txt", "Premier\t\t5\t6\rSecond\t\tn/a\t7\r");
    EXPECT_TRUE(quotes->UpdateTitresRates(file));
    EXPECT_EQ(+Read(first).coursVente, 6);
    EXPECT_EQ(+Read(second).coursVente, 2);
}

TEST_F(CompteQuotesTest, TheLinkedFileUpdatesAtOpeningAndAMalformedOneIsReported)
{
    const short air = AddTitre("Air Liquide", "", "", 10, 11);
    CPFileSpec good = WriteFile("Lie.txt", "Air Liquide\t\t20\t21\r");
    ORVCompteFileSpecAlias alias(*store);
    CPFileSpec base;
    // The link is made relative to the account's own file, which MakeStore wrote in the same
    // folder as Lie.txt.
    ASSERT_TRUE(store->GetAliasRelativeFileSpec(&base));
    ASSERT_TRUE(alias.MakeAlias(&base, good));

    ORVCompteTitresPrefs prefs;
    prefs.autoFileRefID = alias.GetID();
    // With autoUpdate at 0 the call succeeds without applying the file: not updating by choice is
    // no error.
    prefs.autoUpdate = 0;
    EXPECT_TRUE(quotes->AutoUpdateTitres(prefs));
    EXPECT_EQ(+Read(air).coursVente, 11) << "updated although the prefs say not to";

    prefs.autoUpdate = 1;
    EXPECT_TRUE(quotes->AutoUpdateTitres(prefs));
    EXPECT_EQ(+Read(air).coursVente, 21);
    EXPECT_TRUE(Alerts().empty());

    // Rewrites the file under the same name, so the existing link now leads to a line of three
    // fields. The reading fails, exactly one alert appears and the sell price stays at 21.
    WriteFile("Lie.txt", "Air Liquide\t\t30\r");
    EXPECT_FALSE(quotes->AutoUpdateTitres(prefs));
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Erreur de format de fichier de mise à jour des cours !"});
    EXPECT_EQ(+Read(air).coursVente, 21);

    // The malformed file is still on disk, so success here shows that without a link it is no
    // longer read.
    prefs.autoFileRefID = 0;  // no linked file
    EXPECT_TRUE(quotes->AutoUpdateTitres(prefs));
}

// A code may match either the ISIN or the local code. FR1 is the ISIN of A and the local code of
// B: only A, added first, takes the date 99, and B stays at 0.
TEST_F(CompteQuotesTest, UpdateTitreRateSetsTheFirstSecurityWithThatCode)
{
    const short a = AddTitre("A", "", "FR1");
    const short b = AddTitre("B", "FR1", "");
    const short c = AddTitre("C", "777", "FR2");
    double buy = 3;
    double sell = 4;
    EXPECT_TRUE(quotes->UpdateTitreRate(MacText("FR1"), 99, buy, sell));
    EXPECT_EQ(+Read(a).dateMAJ, 99u);
    EXPECT_EQ(+Read(b).dateMAJ, 0u);
    EXPECT_TRUE(quotes->UpdateTitreRate(MacText("777"), 98, buy, sell));
    EXPECT_EQ(+Read(c).coursAchat, 3);
    // A has no local code and B no ISIN, so an empty code compared like the others would match one
    // of them. It has to be refused instead.
    EXPECT_FALSE(quotes->UpdateTitreRate(MacText(""), 97, buy, sell));
    EXPECT_FALSE(quotes->UpdateTitreRate(MacText("FR3"), 97, buy, sell));
}

TEST_F(CompteQuotesTest, AWebRequestSetsTheSellPriceOrClearsTheDate)
{
    const short id = AddTitre("Air Liquide", "00120", "FR0000120073", 10, 11, 5);
    // Taken in order: the first request gets 150.25, the second fails with a message.
    exchange.answers = {{true, 150.25, ""}, {false, 0, "Code inconnu"}};

    unsigned char error[256] = {0};
    ASSERT_TRUE(quotes->UpdateRateOnInternet(id, error));
    Titre titre = Read(id);
    EXPECT_EQ(+titre.coursVente, 150.25);
    // The service gives a single rate, which goes to the sell price. The buy price keeps its 10.
    EXPECT_EQ(+titre.coursAchat, 10);
    EXPECT_EQ(+titre.dateMAJ, today);
    ASSERT_EQ(exchange.requests.size(), 1u);
    const StockExchangeDouble::Request& request = exchange.requests[0];
    EXPECT_EQ(request.address, "https://quotes.example/scripts/");
    EXPECT_EQ(request.scriptName, "cours.txt");
    EXPECT_EQ(request.lifetime, 86400);
    EXPECT_EQ(request.localCode, "00120");
    EXPECT_EQ(request.isin, "FR0000120073");
    EXPECT_FALSE(request.withLog);

    EXPECT_FALSE(quotes->UpdateRateOnInternet(id, error));
    EXPECT_EQ(Utf8(error), "Code inconnu");
    titre = Read(id);
    // After a failure the date returns to 0 while the last known price, 150.25, is kept: the quote
    // remains but no longer counts as dated.
    EXPECT_EQ(+titre.dateMAJ, 0u);
    EXPECT_EQ(+titre.coursVente, 150.25);

    // No security, no code, no address: nothing is asked.
    EXPECT_FALSE(quotes->UpdateRateOnInternet(77, error));
    // The date 9 shows that a security without a code also has its date cleared, though no request
    // is made for it.
    const short bare = AddTitre("Sans code", "", "", 1, 1, 9);
    EXPECT_FALSE(quotes->UpdateRateOnInternet(bare, error));
    EXPECT_EQ(+Read(bare).dateMAJ, 0u);
    quotesContainer.updateURL.clear();
    EXPECT_FALSE(quotes->UpdateRateOnInternet(id, error));
    EXPECT_EQ(Utf8(error), "Impossible d'obtenir l'URL du script de mise à jour des titres.");
    // Still the two requests of the start: the three calls refused since then never reached the
    // service.
    EXPECT_EQ(exchange.requests.size(), 2u);
}

TEST_F(CompteQuotesTest, OnlyTheFirstRequestAfterOpeningCarriesTheFirstFlag)
{
    AddTitre("A", "1", "");
    AddTitre("B", "", "FR2");
    quotes->UpdateRatesOnInternet();
    quotes->UpdateRatesOnInternet();
    // Two securities over two runs make four requests. The assertion stops the test here if there
    // are fewer, since the entries are read by index below.
    ASSERT_EQ(exchange.requests.size(), 4u);
    EXPECT_TRUE(exchange.requests[0].first);
    for (std::size_t i = 1; i < exchange.requests.size(); ++i)
        EXPECT_FALSE(exchange.requests[i].first) << i;
    // Another account opened has its own first request.
    auto other = MakeStore("Autre.cpt");
    // Shares the context and the display settings with the first account, so what gives it a first
    // request of its own is the separate quotes object over a separate store.
    ORVSecurityQuotes otherQuotes(*other, context, display);
    Titre titre;
    CPUtf8ToPString("9", titre.codeSICOVAM);
    // Added by hand because AddTitre writes only to the fixture's store.
    other->GetTitres().AddResource(1, MacText("C"), &titre, sizeof titre, nullptr);
    otherQuotes.UpdateRateOnInternet(1, nullptr);
    EXPECT_TRUE(exchange.requests.back().first);
}

// The message depends on the number of failures and on the reason of the last one. With "Premier"
// and then an empty reason, the plural message names no reason: the earlier one is not used in its
// place.
TEST_F(CompteQuotesTest, TheWebUpdateSummarisesItsFailuresOnce)
{
    using Answer = StockExchangeDouble::Answer;
    struct Case {
        const char* what;
        std::deque<Answer> answers;
        std::vector<std::string> alerts;
    };
    const std::vector<Case> cases = {
        {"no failure", {{true, 1, ""}, {true, 2, ""}}, {}},
        {"one failure with a reason",
         {{false, 0, "Délai dépassé"}, {true, 2, ""}},
         {"Une erreur est intervenue (Délai dépassé)"}},
        {"one failure without a reason", {{true, 1, ""}, {false, 0, ""}}, {"Une erreur est intervenue !"}},
        {"two failures quote the later reason",
         {{false, 0, "Premier"}, {false, 0, "Second"}},
         {"Plusieurs erreurs sont intervenues dont : Second"}},
        {"two failures, the later without a reason",
         {{false, 0, "Premier"}, {false, 0, ""}},
         {"Plusieurs erreurs sont intervenues !"}},
    };
    AddTitre("A", "1", "");
    // Placed between A and B so that, if it were asked, it would take the answer meant for B and
    // change both the count and the messages.
    AddTitre("Sans code", "", "");  // neither asked nor counted
    AddTitre("B", "", "FR2");
    for (const Case& c : cases) {
        // The cases share one account and one recorder, so the former alerts, progress and
        // requests must go before the new answers are set.
        dialogs.shown.clear();
        dialogs.progress.clear();
        exchange.requests.clear();
        exchange.answers = c.answers;
        quotes->UpdateRatesOnInternet();
        EXPECT_EQ(exchange.requests.size(), 2u) << c.what;
        EXPECT_EQ(Alerts(), c.alerts) << c.what;
        // One progress dialog covers the whole run, not one for each security, and it ends at 100
        // even when requests fail.
        ASSERT_EQ(dialogs.progress.size(), 1u) << c.what;
        // The literal is cut after the first \x8e because a hexadecimal escape takes in as many
        // hexadecimal digits as follow, and the c of "cup" would be one. The byte is the Mac
        // encoding of é.
        EXPECT_EQ(dialogs.progress[0].message, std::string("R\x8e") + "cup\x8eration des cours sur Internet");
        EXPECT_EQ(dialogs.progress[0].values.back(), 100) << c.what;
    }
}

TEST_F(CompteQuotesTest, WithTheOptionKeyTheExchangeIsLoggedAndTheScriptFetchedAgain)
{
    const short id = AddTitre("A", "1", "");
    SavePanel panel(CPFileSpec(root / "Suivi.txt"));
    // The key is held only around the call. The previous feedback is put back before the checks,
    // so an assertion that ends the test early cannot leave the key held for later tests.
    auto previous = InstallSystemFeedback(std::make_unique<HeldKeys>(kModifierOption));
    const bool updated = quotes->UpdateRateOnInternet(id, nullptr);
    InstallSystemFeedback(std::move(previous));
    EXPECT_TRUE(updated);
    ASSERT_EQ(exchange.requests.size(), 1u);
    EXPECT_TRUE(exchange.requests[0].withLog);
    // No cache folder is handed over, unlike a log stream, so the service has no stored script to
    // fall back on.
    EXPECT_FALSE(exchange.requests[0].withCache);
    EXPECT_EQ(panel.prompts, std::vector<std::string>{"Fichier de suivi de connexion : / Log.txt"});
    std::ifstream log(root / "Suivi.txt", std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    std::string logged((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(logged, "exchange");
}

TEST_F(CompteQuotesTest, WithoutATrustedSourceNoScriptIsFetched)
{
    // The application's own service, with no source trusted by the user.
    CPSetStockExchangeService(nullptr);
    CPSetTrustedScriptSources({});
    const short id = AddTitre("A", "1", "", 10, 11, 5);
    unsigned char error[256] = {0};
    EXPECT_FALSE(quotes->UpdateRateOnInternet(id, error));
    // A search from position 0 that must answer 0 tests only the beginning of the message, leaving
    // its ending free.
    EXPECT_EQ(Utf8(error).rfind("Script refusé", 0), 0u) << Utf8(error);
    // Treated like any other failed request: the date 5 is cleared and the sell price 11 stays.
    EXPECT_EQ(+Read(id).dateMAJ, 0u);
    EXPECT_EQ(+Read(id).coursVente, 11);
}

TEST_F(CompteQuotesTest, TheInformationPageUsesItsOwnScriptAndKeepsTheQuote)
{
    const short id = AddTitre("Air Liquide", "00120", "FR0000120073", 10, 11, 5);
    unsigned char error[256] = {0};
    EXPECT_TRUE(quotes->DisplayTitreInfosOnInternet(id, nullptr, error));
    ASSERT_EQ(exchange.requests.size(), 1u);
    EXPECT_EQ(exchange.requests[0].address, "https://quotes.example/scripts/");
    EXPECT_EQ(exchange.requests[0].scriptName, "infos.txt");
    EXPECT_EQ(exchange.requests[0].isin, "FR0000120073");
    // Showing the page is not an update: the date stays at 5, where a rate request would set it to
    // today or clear it.
    EXPECT_EQ(+Read(id).dateMAJ, 5u);

    // Without a code or a security nothing is asked and the error is left
    // alone; without an address the error says so.
    CPUtf8ToPString("avant", error);
    // The text "avant" placed in the buffer shows whether a call writes there. Both refusals must
    // leave it, so a caller cannot count on a message each time the result is false.
    const short bare = AddTitre("Sans code", "", "");
    EXPECT_FALSE(quotes->DisplayTitreInfosOnInternet(bare, nullptr, error));
    EXPECT_FALSE(quotes->DisplayTitreInfosOnInternet(99, nullptr, error));
    EXPECT_EQ(Utf8(error), "avant");
    quotesContainer.infosURL.clear();
    EXPECT_FALSE(quotes->DisplayTitreInfosOnInternet(id, nullptr, error));
    EXPECT_EQ(Utf8(error), "Impossible d'obtenir l'URL du script de mise à jour des titres.");
    // Only the first call reached the service; the three refused ones added nothing.
    EXPECT_EQ(exchange.requests.size(), 1u);
}
