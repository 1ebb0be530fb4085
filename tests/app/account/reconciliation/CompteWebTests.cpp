// The bank web-site module and its web view over the recording web host:
// the download and link rules, the private download folder, the filing of
// data and PDF statements, the reconciliation question, the commands, the
// balance capture, the login, pop-up windows and the debug log.
#include "app/account/reconciliation/ORVCompteWeb.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/group/document/ORVReleveInternetCompte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPreferences.h"
#include "system/SystemFeedback.h"
#include "system/WebBrowser.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Up to 255 bytes of `text` into the length-prefixed `out`.
unsigned char* Pascal(unsigned char* out, const std::string& text)
{
    // The length has to fit the single leading byte, so a text of 300 bytes is cut to its first
    // 255. No terminating zero is written, and out needs room for up to 256 bytes.
    const std::size_t length = std::min<std::size_t>(text.size(), 255);
    out[0] = static_cast<unsigned char>(length);
    text.copy(reinterpret_cast<char*>(out + 1), length);
    return out;
}

// The display's part: an address field, the switch to the reconciliation,
// menu titles kept here in place of a menu bar.
class DisplayCompteWeb : public ORVCompteWeb {
public:
    using ORVCompteWeb::ORVCompteWeb;
    // What a test puts in field plays the address typed by the user.
    unsigned char* GetURLEditField(unsigned char* text) override
    {
        Pascal(text, field);
        return text;
    }
    void DisplayURL(const unsigned char* text) override { shownURLs.push_back(Bytes(text)); }
    void GoToRapprochementInternet() override { ++reconciliations; }
    unsigned char* GetCommandName(unsigned long command, unsigned char* name) override
    {
        // A command without a title gets an empty one, because the map makes the entry on first
        // use.
        Pascal(name, titles[command]);
        return name;
    }
    const unsigned char* SetCommandName(unsigned long command, const unsigned char* name) override
    {
        titles[command] = Bytes(name);
        return name;
    }
    std::string field;
    std::vector<std::string> shownURLs;
    std::map<unsigned long, std::string> titles;
    int reconciliations = 0;
};

// The group's statement folders and account choices over the temporary
// folder: "Relevés Internet" and "Relevés PDF" beside the account file.
class FilingServices : public RecordingCompteServices {
public:
    // The choice of a single account, as the balance capture uses it. An empty targets list stands
    // for a cancelled choice, and confirm has no say here.
    bool ChooseReleveInternetCompte(const CPFileSpec&, bool withCards, ORVReleveInternetCompte* target) override
    {
        chooseWithCards.push_back(withCards);
        if (targets.empty())
            return false;
        *target = targets.front();
        return true;
    }
    // The choice of several accounts and cards, as the data downloads use it. The chosen list is
    // filled even when confirm is false, so the caller must go by the returned value.
    bool ChooseReleveInternetComptes(const CPFileSpec&, bool withCards,
                                     std::vector<ORVReleveInternetCompte>& chosen) override
    {
        chooseWithCards.push_back(withCards);
        ++choices;
        chosen = targets;
        return confirm;
    }
    bool ChooseRelevePDFCompte(const CPFileSpec& compteFile, CPFileSpec* target) override
    {
        ++choices;
        *target = compteFile;
        return confirm;
    }
    bool GetRelevesInternetFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) override
    {
        *folder = CPFileSpec(DownloadFolder(compteFile));
        // With an error code the file system calls report failure without throwing. The result
        // comes from looking for the directory afterwards, so a plain file of that name gives
        // false even when create is set.
        std::error_code error;
        if (create)
            fs::create_directories(folder->GetPath(), error);
        return fs::is_directory(folder->GetPath(), error);
    }
    bool GetReleveInternetFileSpec(const CPFileSpec& compteFile, unsigned char* name, CPFileSpec* file) override
    {
        // The name goes both ways: it comes in with the extension to keep and leaves as the
        // numbered name that was free.
        return Numbered(compteFile, "Relevé principal ", name, file);
    }
    bool GetReleveCarteFileSpec(const CPFileSpec& compteFile, const unsigned char* card, unsigned char* name,
                                CPFileSpec* file) override
    {
        // An empty card name is refused before any number is sought.
        return card[0] != 0 && Numbered(compteFile, "Relevé carte " + Bytes(card) + " ", name, file);
    }
    bool GetRelevePDFFolder(const CPFileSpec& compteFile, CPFileSpec* folder, bool create) override
    {
        *folder = CPFileSpec(PDFFolder(compteFile));
        std::error_code error;
        if (create)
            fs::create_directories(folder->GetPath(), error);
        return fs::is_directory(folder->GetPath(), error);
    }
    // The number typed is the whole name, with no search for a free one, so the result may name a
    // file that is already there. The caller has to look before it copies.
    bool GetRelevePDFFileSpec(const CPFileSpec& compteFile, const unsigned char* number, CPFileSpec* file) override
    {
        *file = CPFileSpec(PDFFolder(compteFile) / (Bytes(number) + ".pdf"));
        return true;
    }
    bool SetReleveInternetSolde(const CPFileSpec& compteFile, CPDate date, double balance) override
    {
        // The file name is kept without its folder, which lets a test compare it with a fixed text
        // although the folder is temporary.
        soldes.push_back({compteFile.GetPath().filename().string(), date, balance});
        return true;
    }
    static fs::path PDFFolder(const CPFileSpec& compteFile)
    {
        return compteFile.GetPath().parent_path() / "Relevés PDF";
    }

    struct Solde {
        std::string file;
        CPDate date;
        double balance;
    };
    // The answer the choosers give; SetUp fills it with the account itself and no card.
    std::vector<ORVReleveInternetCompte> targets;
    bool confirm = true;
    // Counts the choice of several accounts and the PDF choice, but not the single one.
    int choices = 0;
    std::vector<bool> chooseWithCards;
    std::vector<Solde> soldes;

private:
    // Finds the first free numbered name. The extension is taken from the last dot of the name
    // given and is part of the comparison: with "Relevé principal 1.ofx" on disk, a name ending in
    // .ofx gets number 2 while one ending in .csv still gets 1. The folder must exist beforehand,
    // otherwise the answer is false and the name is left alone.
    static bool Numbered(const CPFileSpec& compteFile, const std::string& prefix, unsigned char* name, CPFileSpec* file)
    {
        const fs::path folder = DownloadFolder(compteFile);
        if (!fs::is_directory(folder))
            return false;
        const std::string given = Bytes(name);
        const std::size_t dot = given.rfind('.');
        const std::string extension = dot == std::string::npos ? "" : given.substr(dot);
        // The loop has no upper bound and ends at the first number whose file does not exist.
        for (int n = 1;; ++n) {
            const std::string candidate = prefix + std::to_string(n) + extension;
            if (!fs::exists(folder / candidate)) {
                Pascal(name, candidate);
                *file = CPFileSpec(folder / candidate);
                return true;
            }
        }
    }
};

// Reads the keys and counts the beeps through references to the fixture's own members. A test can
// thus hold a key down after the object has been handed over, and the fixture must outlive the
// installation.
class HeldKeys : public SystemFeedback {
public:
    HeldKeys(unsigned short& keys, int& beeps) : mKeys(keys), mBeeps(beeps) {}
    void AlertSound() override { ++mBeeps; }
    unsigned short KeyModifiers() override { return mKeys; }

private:
    unsigned short& mKeys;
    int& mBeeps;
};

// Notes the address in place of opening a browser, and reports success, so the callers follow
// their normal path.
class RecordingBrowser : public WebBrowser {
public:
    explicit RecordingBrowser(std::vector<std::string>& opened) : mOpened(opened) {}
    bool Open(const std::string& url) override
    {
        mOpened.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& mOpened;
};

class CompteWebTest : public ReconciliationTest {
protected:
    void SetUp() override
    {
        // The account and the group come from the base fixture and must exist before the module is
        // built on them.
        ReconciliationTest::SetUp();
        // The recording hosts go in before any view is made, since a view gets its host from the
        // factory in place at that time.
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousFeedback = InstallSystemFeedback(std::make_unique<HeldKeys>(keys, beeps));
        mPreviousBrowser = InstallWebBrowser(std::make_unique<RecordingBrowser>(opened));
        mDialogScope = std::make_unique<CPRecordingDialogs::Scope>(dialogs);
        // Debug mode belongs to the whole process, not to a module, so it is cleared both here and
        // in TearDown.
        ORVSetCompteWebDebugMode(false);
        ASSERT_TRUE(ORVCompteWebDownloadFolder(&downloads));
        // Leftover files would take the fixed download names and make the first download of a test
        // come out with a number.
        for (const auto& entry : fs::directory_iterator(downloads))
            fs::remove_all(entry.path());
        web = std::make_unique<DisplayCompteWeb>(*compte);
        view = std::make_unique<ORVCompteWebView>(*web, nullptr, nullptr, 1, 0, 0, 600, 400, 0);
        // The view is built with a reference to the module, and the module then gets a pointer
        // back to the view.
        web->SetWebView(view.get());
        services.targets = {{compte->file, false, {}}};
    }
    void TearDown() override
    {
        // The view refers to the module, so it goes first.
        view.reset();
        web.reset();
        ORVSetCompteWebDebugMode(false);
        // The setting is written to preferences that are not part of the fixture, so it is emptied
        // for the tests that follow.
        SetSetting(kORVCompteWebPlainTextBankKey, "");
        mDialogScope.reset();
        // The replaced browser, feedback and host factory are put back after the view and the
        // module that could use them are gone.
        InstallWebBrowser(std::move(mPreviousBrowser));
        InstallSystemFeedback(std::move(mPreviousFeedback));
        CPSetHostFactory(mPreviousHosts);
        // What a test kept in the run's download folder goes with it; the
        // next test's call makes the folder again.
        std::error_code error;
        fs::remove_all(downloads, error);
        ReconciliationTest::TearDown();
    }

    static void SetSetting(const char* key, const std::string& value)
    {
        unsigned char name[256];
        unsigned char keyText[256];
        unsigned char text[256];
        CPPreferences(CPUtf8ToPString("", name))
            .WritePreference(CPUtf8ToPString(key, keyText), CPUtf8ToPString(value, text));
    }
    CPRecordingWebViewHost& Host(CPWebView& pane)
    {
        // The cast is unchecked. It holds because the views of these tests are made while the
        // recording factory is installed.
        return *static_cast<CPRecordingWebViewHost*>(pane.GetWebViewHost());
    }

    // The host's part in a download: the destination asked of the view,
    // the bytes written there, then the end told. The file written.
    fs::path Download(ORVCompteWebView& pane, long id, const std::string& suggested, const std::string& bytes)
    {
        // The order matters: the name is known once the destination has been asked for, and the
        // file must hold its bytes before the end is told, as the filing happens then.
        const fs::path written = Decide(pane, id, suggested);
        std::ofstream(written, std::ios::binary) << bytes;
        Finish(pane, id);
        return written;
    }
    fs::path Decide(ORVCompteWebView& pane, long id, const std::string& suggested)
    {
        CPFileSpec folder;
        // The buffer goes in with the suggested name and comes back with the name the view chose.
        PStr name(suggested);
        bool replace = false;
        EXPECT_TRUE(pane.GetDownloadDestination(id, PStr("https://banque.example/releve").bytes, &folder, name.bytes,
                                                &replace));
        EXPECT_TRUE(replace);
        return folder.GetPath() / name.Text();
    }
    void Finish(ORVCompteWebView& pane, long id)
    {
        pane.DownloadDidFinish(id, PStr("https://banque.example/releve").bytes);
    }
    // The command must be one the module knows; an unknown one fails the check inside. Asking for
    // the state also refreshes the title of the filtering date command, which the command test
    // relies on.
    bool Enabled(unsigned long command)
    {
        bool enabled = false;
        bool marked = false;
        EXPECT_TRUE(web->GetCommandState(command, &enabled, &marked)) << command;
        return enabled;
    }
    ORVComptePointagePrefs Pointage()
    {
        // A new copy is read at each call, so a test sees what the account holds at that moment.
        ORVComptePointagePrefs prefs;
        compte->GetPrefs(&prefs);
        return prefs;
    }
    std::vector<std::string> Messages() const
    {
        std::vector<std::string> out;
        for (const auto& shown : dialogs.shown)
            out.push_back(shown.message);
        return out;
    }
    fs::path Folder() const { return RecordingCompteServices::DownloadFolder(compte->file); }

    // The literals are split where the next letter, c or d, would be read as part of the hex
    // escape.
    static constexpr const char* kReconcile =
        "Relev\x8E t\x8El\x8E"
        "charg\x8E, souhaitez-vous proc\x8E"
        "der au rapprochement maintenant ?";

    // The recording objects are declared ahead of the module and the view, so they are destroyed
    // after them even if TearDown did not run.
    CPRecordingHostFactory hosts;
    CPRecordingDialogs dialogs;
    FilingServices services;
    unsigned short keys = 0;
    int beeps = 0;
    std::vector<std::string> opened;
    fs::path downloads;
    std::unique_ptr<DisplayCompteWeb> web;
    std::unique_ptr<ORVCompteWebView> view;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
    std::unique_ptr<WebBrowser> mPreviousBrowser;
    std::unique_ptr<CPRecordingDialogs::Scope> mDialogScope;
};

TEST_F(CompteWebTest, ResponsesAndLinksAreDownloadedByTypeAndExtension)
{
    // The type is compared without regard to case, and plain text is downloaded unless the page is
    // from the bank named in the setting. There text/ofx is still a download.
    const struct {
        const char* url;
        const char* mime;
        bool download;
    } cases[] = {
        {"https://banque.example/r", "APPLICATION/PDF", true},
        {"https://banque.example/r", "text/ofx", true},
        {"https://banque.example/r", "application/x-csv", true},
        {"https://banque.example/r", "application/x-unknown", true},
        {"https://banque.example/r", "text/html", false},
        {"https://banque.example/r", "text/plain", true},
        {"https://www.mabanque.example/r", "text/plain", false},
        {"https://www.mabanque.example/r", "text/ofx", true},
    };
    SetSetting(kORVCompteWebPlainTextBankKey, "mabanque.example");
    for (const auto& c : cases)
        EXPECT_EQ(view->DownloadFile(PStr(c.url).bytes, PStr(c.mime).bytes), c.download) << c.url << " " << c.mime;

    // The extension too is taken without regard to case. A link to a .pdf is not caught at the
    // click; in the table above a PDF is recognised by the type of the response.
    EXPECT_TRUE(
        view->DownloadLinkClick(PStr("banque.example").bytes, PStr("/export/RELEVE.QIF").bytes, PStr("").bytes));
    EXPECT_FALSE(view->DownloadLinkClick(PStr("banque.example").bytes, PStr("/releve.pdf").bytes, PStr("").bytes));
    // Through the host: a link is downloaded, not loaded.
    EXPECT_EQ(Host(*view).ClickLink({"banque.example", "/x.ofx", "", "https"}, {true, false, "banque.example", ""}),
              CPWebPolicy::download);
}

TEST_F(CompteWebTest, DownloadsGoToFixedNamesInThePrivateFolderAndNeverMix)
{
    // The folder must be open to its owner and to nobody else.
    EXPECT_EQ(fs::status(downloads).permissions() & fs::perms::all, fs::perms::owner_all);
    // Of the suggested name just the extension can survive, in lower case. What follows the last
    // dot is dropped when it holds a slash or a space, so "a.b/../../evil" cannot lead out of the
    // folder and "x.o fx" gets no extension.
    const struct {
        const char* suggested;
        const char* name;
    } cases[] = {{"relev\x8E.ofx", "com.orv.releve.ofx"}, {"releve", "com.orv.releve"},
                 {".pdf", "com.orv.releve.pdf"},          {"RELEVE.PDF", "com.orv.releve.pdf"},
                 {"a.b/../../evil", "com.orv.releve"},    {"x.o fx", "com.orv.releve"}};
    long id = 1;
    for (const auto& c : cases) {
        const fs::path destination = Decide(*view, id, c.suggested);
        EXPECT_EQ(destination, downloads / c.name) << c.suggested;
        // Given up, as a download that did not complete.
        CPFileSpec pending;
        bool pdf = false;
        EXPECT_TRUE(view->GetPendingDownload(id, &pending, &pdf));
        EXPECT_EQ(pdf, std::string(c.name).ends_with(".pdf"));
        // Ending the download, without a file written, frees its name. This lets ".pdf" and
        // "RELEVE.PDF" get the same name one after the other.
        Finish(*view, id++);
    }
    // Two in flight: each its own file and kind.
    const fs::path first = Decide(*view, 10, "a.ofx");
    const fs::path second = Decide(*view, 11, "b.ofx");
    const fs::path third = Decide(*view, 12, "c.pdf");
    EXPECT_EQ(first, downloads / "com.orv.releve.ofx");
    // Neither file has been written yet, so it is the download still in progress that holds the
    // first name, not a file on disk. The PDF below needs no number, as its extension already sets
    // it apart.
    EXPECT_EQ(second, downloads / "com.orv.releve (2).ofx");
    EXPECT_EQ(third, downloads / "com.orv.releve.pdf");
    CPFileSpec pending;
    // Starts as true so that the false expected for an .ofx must come from the call.
    bool pdf = true;
    ASSERT_TRUE(view->GetPendingDownload(11, &pending, &pdf));
    EXPECT_EQ(pending.GetPath(), second);
    EXPECT_FALSE(pdf);
}

TEST_F(CompteWebTest, DataDownloadsAreFiledForEachAccountAndCardChosen)
{
    // One download is filed twice, for the account itself and for its Visa card.
    services.targets = {{compte->file, false, {}}, {compte->file, true, CPString(PStr("Visa").bytes)}};
    // The first reconciliation question is answered no, the second yes, so the count of switches
    // goes from 0 to 1 over the two downloads.
    dialogs.answers = {false, true};
    const fs::path file = Download(*view, 1, "releve.ofx", "first");
    EXPECT_EQ(Read(Folder() / "Relevé principal 1.ofx"), "first");
    EXPECT_EQ(Read(Folder() / "Relevé carte Visa 1.ofx"), "first");
    // Once the copies are made, the file in the download folder is removed.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(services.chooseWithCards, std::vector<bool>{true});
    EXPECT_EQ(Messages(), std::vector<std::string>{kReconcile});
    EXPECT_EQ(web->reconciliations, 0);

    // The same suggested name must give number 2 in both series and leave the first statements as
    // they were.
    Download(*view, 2, "releve.ofx", "second");
    EXPECT_EQ(Read(Folder() / "Relevé principal 1.ofx"), "first");
    EXPECT_EQ(Read(Folder() / "Relevé principal 2.ofx"), "second");
    EXPECT_EQ(Read(Folder() / "Relevé carte Visa 2.ofx"), "second");
    EXPECT_EQ(web->reconciliations, 1);
    EXPECT_TRUE(view->GetLastDownloadConfirmed());

    // A cancelled choice keeps the download and asks nothing.
    services.confirm = false;
    dialogs.shown.clear();
    const fs::path kept = Download(*view, 3, "releve.csv", "third");
    EXPECT_EQ(Read(kept), "third");
    EXPECT_TRUE(dialogs.shown.empty());
    // The flag was true after the second download, so this shows that a cancelled choice sets it
    // back.
    EXPECT_FALSE(view->GetLastDownloadConfirmed());
    EXPECT_FALSE(fs::exists(Folder() / "Relevé principal 3.csv"));
    // The kept download is not overwritten by the next one.
    EXPECT_NE(Decide(*view, 4, "releve.csv"), kept);
}

TEST_F(CompteWebTest, AFailedCopyIsReportedAndKeepsTheDownload)
{
    // The folder of downloaded statements cannot be made: a file has its name.
    std::ofstream(compte->file.GetPath().parent_path() / "Relevés Internet") << "in the way";
    // The service looks for a directory of that name, finds a file and answers false, so no
    // numbered name can be given. The choice itself was confirmed, which is why a message is due
    // here and not after a cancelled choice.
    const fs::path file = Download(*view, 1, "releve.ofx", "data");
    EXPECT_EQ(Read(file), "data");
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.front().message.find("pas pu"), std::string::npos);
    // The message names the kept file, so that the user can find it.
    EXPECT_NE(dialogs.shown.front().message.find("com.orv.releve.ofx"), std::string::npos);
}

TEST_F(CompteWebTest, PDFStatementsAreFiledUnderTheirNumberWithoutReplacingOne)
{
    // The answers to the number question: the same number twice, then an empty one.
    dialogs.typed = {"12", "12", ""};
    const fs::path first = Download(*view, 1, "releve.pdf", "first");
    const fs::path pdf = FilingServices::PDFFolder(compte->file) / "12.pdf";
    EXPECT_EQ(Read(pdf), "first");
    EXPECT_FALSE(fs::exists(first));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, CPRecordingDialogs::Kind::Ask);

    const fs::path second = Download(*view, 2, "releve.pdf", "second");
    EXPECT_EQ(Read(pdf), "first");
    EXPECT_EQ(Read(second), "second");
    // The second download adds two dialogs, the question and then the alert that 12.pdf exists.
    // The alert must also name the download, which stays where it is.
    ASSERT_EQ(dialogs.shown.size(), 3u);
    EXPECT_NE(dialogs.shown[2].message.find("12.pdf"), std::string::npos);
    EXPECT_NE(dialogs.shown[2].message.find(second.filename().string()), std::string::npos);

    // An empty number beeps and files nothing.
    const fs::path third = Download(*view, 3, "autre.pdf", "third");
    // The empty number came from the third answer. The download is kept, as after the other
    // refusals.
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(Read(third), "third");
    // Never the reconciliation question for a PDF.
    for (const std::string& message : Messages())
        EXPECT_NE(message, kReconcile);
    EXPECT_EQ(web->reconciliations, 0);
}

TEST_F(CompteWebTest, TheBaseModuleAnswersYesWithNothingChanged)
{
    // The module is declared before its view, so the view that refers to it is destroyed first.
    // This is the plain class, without the display's override of the switch to the reconciliation.
    ORVCompteWeb sub(*compte);
    ORVCompteWebView subView(sub, nullptr, nullptr, 1, 0, 0, 600, 400, 0);
    sub.SetWebView(&subView);
    dialogs.answers = {true};
    Download(subView, 1, "releve.qif", "data");
    EXPECT_EQ(Messages(), std::vector<std::string>{kReconcile});
    EXPECT_EQ(web->reconciliations, 0);
    // A display's view shows nothing of the sub-display's download.
    EXPECT_FALSE(view->GetLastDownloadConfirmed());
}

TEST_F(CompteWebTest, CommandsFollowTheAddressFieldAndTheFilteringDate)
{
    // The parentheses mark the place of the date. Without a date they are removed along with the
    // space before them.
    web->titles[kORVCompteWebResetDateCommand] = "R\x8Einitialiser la date de filtrage ()";
    // The address field is empty at first, which disables saving and the browser but not loading.
    EXPECT_FALSE(Enabled(kORVCompteWebSaveURLCommand));
    EXPECT_FALSE(Enabled(kORVCompteWebBrowserCommand));
    EXPECT_TRUE(Enabled(kORVCompteWebLoadCommand));
    EXPECT_FALSE(Enabled(kORVCompteWebResetDateCommand));
    EXPECT_FALSE(Enabled(kORVCompteWebDateBackCommand));
    EXPECT_EQ(web->titles[kORVCompteWebResetDateCommand], "R\x8Einitialiser la date de filtrage");

    ORVCompteInternetPrefs prefs;
    compte->GetPrefs(&prefs);
    prefs.importDate = CPGetDate(15, 6, 2024);
    compte->SetPrefs(prefs);
    EXPECT_TRUE(Enabled(kORVCompteWebResetDateCommand));
    EXPECT_EQ(web->titles[kORVCompteWebResetDateCommand], "R\x8Einitialiser la date de filtrage (15/06/24)");
    // Each call goes back one day, so 15 June becomes 13 June after two.
    EXPECT_TRUE(web->DoCommand(kORVCompteWebDateBackCommand));
    EXPECT_TRUE(web->DoCommand(kORVCompteWebDateBackCommand));
    compte->GetPrefs(&prefs);
    CPDate date = prefs.importDate;
    EXPECT_EQ(date, CPGetDate(13, 6, 2024));
    // The state is asked again before the title is compared, because that is what rewrites the
    // date in it.
    EXPECT_TRUE(Enabled(kORVCompteWebResetDateCommand));
    EXPECT_EQ(web->titles[kORVCompteWebResetDateCommand], "R\x8Einitialiser la date de filtrage (13/06/24)");
    EXPECT_TRUE(web->DoCommand(kORVCompteWebResetDateCommand));
    compte->GetPrefs(&prefs);
    date = prefs.importDate;
    // A date of 0 stands for no filtering date.
    EXPECT_EQ(date, 0u);

    web->field = "https://www.banque.example/";
    EXPECT_TRUE(Enabled(kORVCompteWebSaveURLCommand));
    EXPECT_TRUE(Enabled(kORVCompteWebBrowserCommand));
    EXPECT_TRUE(web->DoCommand(kORVCompteWebSaveURLCommand));
    EXPECT_EQ(Bytes(Pointage().url), "https://www.banque.example/");
    EXPECT_TRUE(web->DoCommand(kORVCompteWebBrowserCommand));
    web->field = "file:///etc/passwd";
    // The command counts as handled, yet the file address must not reach the browser: the list
    // below holds just the https one.
    EXPECT_TRUE(web->DoCommand(kORVCompteWebBrowserCommand));
    EXPECT_EQ(opened, std::vector<std::string>{"https://www.banque.example/"});

    EXPECT_TRUE(web->DoCommand(kORVCompteWebHomeCommand));
    // Home loads the address stored with the account, not the one in the field, which is the file
    // address by now.
    EXPECT_EQ(Host(*view).Loads().back(), "https://www.banque.example/");
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteWebTest, ThePageCommandsGoToTheWebView)
{
    CPRecordingWebViewHost& host = Host(*view);
    EXPECT_TRUE(Enabled(kORVCompteWebReloadCommand));
    EXPECT_TRUE(Enabled(kORVCompteWebStopCommand));
    // No page has been loaded, so there is nothing to go back or forward to.
    EXPECT_FALSE(Enabled(kORVCompteWebBackCommand));
    EXPECT_FALSE(Enabled(kORVCompteWebForwardCommand));
    EXPECT_TRUE(Enabled(kORVCompteWebReadSoldeCommand));
    EXPECT_TRUE(Enabled(kORVCompteWebWriteLoginCommand));
    EXPECT_TRUE(Enabled(kORVCompteWebHomeCommand));
    // The module answers for this command and reports it as disabled, unlike 54321 at the end,
    // which it does not know at all.
    EXPECT_FALSE(Enabled(930));
    EXPECT_TRUE(web->DoCommand(kORVCompteWebReloadCommand));
    EXPECT_TRUE(web->DoCommand(kORVCompteWebStopCommand));
    EXPECT_EQ(host.Reloads(), 1);
    EXPECT_EQ(host.Stops(), 1);
    // Three steps reach the upper limit; one step down from there makes the command available
    // again.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(web->DoCommand(kORVCompteWebLargerCommand));
    EXPECT_EQ(host.TextSize(), 3);
    EXPECT_FALSE(Enabled(kORVCompteWebLargerCommand));
    EXPECT_TRUE(Enabled(kORVCompteWebSmallerCommand));
    EXPECT_TRUE(web->DoCommand(kORVCompteWebSmallerCommand));
    EXPECT_EQ(host.TextSize(), 2);
    host.SetSelection("copie");
    EXPECT_TRUE(web->DoCommand(kORVCompteWebCopyCommand));
    EXPECT_EQ(hosts.Clipboard(), "copie");
    bool enabled = true;
    bool marked = false;
    EXPECT_FALSE(web->GetCommandState(54321, &enabled, &marked));
}

TEST_F(CompteWebTest, ALoadedAddressIsOfferedAsTheBankSiteOnlyWhenNoneIsStored)
{
    // The default "http://" is an address: nothing asked.
    web->field = "https://a.example/";
    EXPECT_TRUE(web->DoCommand(kORVCompteWebLoadCommand));
    EXPECT_EQ(Host(*view).Loads().back(), "https://a.example/");
    EXPECT_TRUE(dialogs.shown.empty());

    ORVComptePointagePrefs prefs = Pointage();
    // A length byte of zero makes the stored address empty, which is the case where the question
    // is asked.
    prefs.url[0] = 0;
    compte->SetPrefs(prefs);
    dialogs.answers = {true};
    web->field = "https://b.example/";
    EXPECT_TRUE(web->DoCommand(kORVCompteWebLoadCommand));
    // One question, and after the yes the address loaded is stored as the bank's.
    EXPECT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(Bytes(Pointage().url), "https://b.example/");
}

TEST_F(CompteWebTest, ASelectedBalanceIsRecordedForTheChosenAccount)
{
    // Spaces or a dot may group the thousands and the comma starts the decimals, so "1.234,56"
    // reads as 1234.56. The words and the currency around the number are passed over, while the
    // minus sign counts.
    const struct {
        const char* selection;
        double balance;
        const char* shown;
    } cases[] = {
        {"Solde : -1 234,56 EUR", -1234.56, "-1 234,56"},
        {"1.234,56", 1234.56, "1 234,56"},
    };
    // With grouping on, the message shows 1 234,56 whatever separator the page used.
    group->SetThousands(true);
    for (const auto& c : cases) {
        dialogs.shown.clear();
        services.soldes.clear();
        Host(*view).SetSelection(c.selection);
        EXPECT_TRUE(web->DoCommand(kORVCompteWebReadSoldeCommand));
        ASSERT_EQ(services.soldes.size(), 1u) << c.selection;
        EXPECT_DOUBLE_EQ(services.soldes[0].balance, c.balance);
        EXPECT_EQ(services.soldes[0].file, "Courant.cpt");
        // The page gives no date, so the balance is recorded under today's.
        EXPECT_EQ(services.soldes[0].date, CPGetDate());
        EXPECT_EQ(Messages(), std::vector<std::string>{std::string("Le solde de ") + c.shown +
                                                       " a \x8Et\x8E m\x8Emoris\x8E pour le compte Courant.cpt !"});
    }
    // One choice for each of the two selections, both asked without cards: a balance is recorded
    // for an account.
    EXPECT_EQ(services.chooseWithCards, (std::vector<bool>{false, false}));

    // No digit: no balance, whatever the separators.
    for (const char* unreadable : {"EUR", "- , ."}) {
        // Both records are cleared for each text, so the single message expected comes from this
        // selection.
        dialogs.shown.clear();
        services.soldes.clear();
        Host(*view).SetSelection(unreadable);
        web->DoReadSolde();
        EXPECT_TRUE(services.soldes.empty()) << unreadable;
        EXPECT_EQ(Messages(), std::vector<std::string>{"Impossible de lire le solde !"});
    }
    // No selection, or a cancelled choice: nothing.
    dialogs.shown.clear();
    Host(*view).SetSelection("");
    web->DoReadSolde();
    // Without targets the chooser answers false, which stands for cancelling. Like the empty
    // selection before it, this must pass without a message, unlike a text that cannot be read.
    services.targets.clear();
    Host(*view).SetSelection("12,00");
    web->DoReadSolde();
    EXPECT_TRUE(services.soldes.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteWebTest, TheStoredLoginIsTypedAndASelectionCanBecomeIt)
{
    // No login, no selection: nothing.
    EXPECT_TRUE(web->DoCommand(kORVCompteWebWriteLoginCommand));
    // An empty selection must not lead to the offer to keep it.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(Host(*view).Typed(), "");

    // A selection, kept as login after OK, not typed.
    Host(*view).SetSelection("jdupont");
    dialogs.answers = {true};
    web->DoWriteLogin();
    EXPECT_EQ(dialogs.shown.size(), 1u);
    // The selection went into the account's settings. It is already on the page, so nothing is
    // typed.
    EXPECT_EQ(Bytes(Pointage().login), "jdupont");
    EXPECT_EQ(Host(*view).Typed(), "");

    // Stored: typed as text, nothing asked, the password never.
    ORVComptePointagePrefs prefs = Pointage();
    // The quotes and brackets would end a string in a script. The field must receive them
    // unchanged, as plain text.
    SetPascal(prefs.login, "j'dupont\"); alert(1); //");
    SetPascal(prefs.password, "secret");
    compte->SetPrefs(prefs);
    // There is a selection as well, but the stored login comes first and the selection is left
    // alone.
    Host(*view).SetSelection("autre");
    dialogs.shown.clear();
    web->DoWriteLogin();
    EXPECT_EQ(Host(*view).Typed(), "j'dupont\"); alert(1); //");
    // The empty script log shows that the text went through the host's typing and not through a
    // script run in the page.
    EXPECT_TRUE(Host(*view).ScriptLog().empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteWebTest, APopUpsChoiceReachesTheViewsThatOpenedIt)
{
    auto* popUp = dynamic_cast<ORVCompteWebView*>(Host(*view).OpenWindow());
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->GetParentView(), view.get());
    ASSERT_EQ(view->GetSubWebViewOwners().size(), 1u);
    // The second window is opened from the first pop-up, which makes a chain of three views.
    auto* second = dynamic_cast<ORVCompteWebView*>(Host(*popUp).OpenWindow());
    ASSERT_NE(second, nullptr);

    dialogs.answers = {true};
    Download(*second, 1, "releve.ofx", "data");
    // The download ended in the last view of the chain, and the confirmation has to climb through
    // the pop-up to the first one.
    EXPECT_TRUE(view->GetLastDownloadConfirmed());
    EXPECT_TRUE(popUp->GetLastDownloadConfirmed());
    EXPECT_EQ(Messages(), std::vector<std::string>{kReconcile});
    // Three views learn of the confirmation, but the module is switched to the reconciliation
    // once.
    EXPECT_EQ(web->reconciliations, 1);
    EXPECT_TRUE(fs::exists(Folder() / "Relevé principal 1.ofx"));

    // Closing the first pop-up takes the one it opened with it.
    delete view->GetSubWebViewOwners().front();
    // The closed pop-up must also have left its opener's list, or the opener would keep a dangling
    // pointer.
    EXPECT_TRUE(view->GetSubWebViewOwners().empty());
    Host(*view).OpenWindow();
    EXPECT_EQ(view->GetSubWebViewOwners().size(), 1u);
    view.reset();  // with the pop-up still open
    // The view is gone while the module still lives until TearDown, so its pointer is cleared
    // here.
    web->SetWebView(nullptr);
}

TEST_F(CompteWebTest, DebugModeIsAskedWithOptionAndLogsLinksWithoutTheirValues)
{
    CPFileSpec desktop;
    ASSERT_TRUE(CPGetDesktopFolder(&desktop));
    // The logs are written on the desktop, and the run's desktop folder may not exist yet.
    fs::create_directories(desktop.GetPath());
    const fs::path log = desktop.GetPath() / "ORV_WEB_LOG";
    const fs::path links = desktop.GetPath() / "ORV_WEB_LINK";
    const fs::path mimes = desktop.GetPath() / "ORV_WEB_MIME";
    // Logs left from an earlier run would break both the check that nothing is written and the
    // exact contents compared at the end.
    for (const fs::path& file : {log, links, mimes})
        fs::remove(file);

    // Off: nothing written.
    view->DownloadLinkClick(PStr("banque.example").bytes, PStr("/x.ofx").bytes, PStr("session=ab12").bytes);
    view->DownloadFile(PStr("https://banque.example/").bytes, PStr("text/ofx").bytes);
    Download(*view, 1, "releve.ofx", "data");
    for (const fs::path& file : {log, links, mimes})
        EXPECT_FALSE(fs::exists(file)) << file;

    // Option held: asked; cancel leaves it off, OK turns it on.
    keys = kModifierOption;
    dialogs.shown.clear();
    // The two answers serve the two modules built below, in that order.
    dialogs.answers = {false, true};
    {
        // Building a module with the key held is enough to bring the question; the module is not
        // used otherwise.
        ORVCompteWeb cancelled(*compte);
    }
    EXPECT_FALSE(ORVCompteWebDebugMode());
    {
        ORVCompteWeb accepted(*compte);
    }
    // The mode stays on after the module that asked is destroyed. The view made in SetUp logs from
    // now on, so the mode is looked up at the time of the call.
    EXPECT_TRUE(ORVCompteWebDebugMode());
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Activer le mode debug ?", "Activer le mode debug ?"}));

    view->DownloadLinkClick(PStr("banque.example").bytes, PStr("/x.ofx").bytes, PStr("session=ab12&x=1").bytes);
    view->DownloadFile(PStr("https://banque.example/").bytes, PStr("text/ofx").bytes);
    // A page's text cannot end a record early.
    view->DownloadLinkClick(PStr("banque.example").bytes, PStr("/a\rb.qif").bytes, PStr("t\tk=1").bytes);
    // A record is the path, a tab, the parameter names and a carriage return: "session=ab12&x=1"
    // leaves "session&x". A carriage return or a tab coming from the page becomes a question mark,
    // so it cannot pass for a separator.
    EXPECT_EQ(Read(links), "/x.ofx\tsession&x\r/a?b.qif\tt?k\r");
    EXPECT_EQ(Read(mimes), "text/ofx\r");
    // One name for each call made since the mode came on, in order; the calls made while it was
    // off left no trace.
    EXPECT_EQ(Read(log), "DownloadLinkClick\rDownloadFile\rDownloadLinkClick\r");
}

TEST_F(CompteWebTest, TheStatusBarIsTheModulesWhileItLivesAndTheOwnWindowIsNamed)
{
    {
        // Declared before the module so that it outlives the module and the window made under it.
        ModuleWindows windows;
        ORVCompteWeb own(*compte);
        // The window appears with this call, so the name can be read just after it.
        own.ICompteWeb(nullptr);
        ASSERT_NE(own.GetWindow(), nullptr);
        unsigned char name[256];
        own.GetWindow()->GetName(name);
        EXPECT_EQ(Bytes(name), "Site web banque");
        EXPECT_EQ(own.GetModuleType(), static_cast<unsigned int>('eWeb'));
    }
    {
        // The bar makes itself known to the module when built and withdraws when destroyed. The
        // inner scope ends its life so that the null after it can be checked.
        ORVCompteWebBottomView bottom(*web, *view, nullptr, nullptr, 2, 0, 400, 600, 20, 0, true);
        EXPECT_EQ(web->GetBottomView(), &bottom);
    }
    EXPECT_EQ(web->GetBottomView(), nullptr);
    // Page loading shows the address in the display's field, and gives the
    // page the user agent of the settings when one is asked for.
    view->PageLoadingStarted(PStr("https://banque.example/").bytes);
    EXPECT_EQ(web->shownURLs, std::vector<std::string>{"https://banque.example/"});
    // Without the setting, the host must be left with no user agent of its own.
    EXPECT_EQ(Host(*view).UserAgent(), "");
    ORV5GlobalPreferences settings;
    // The global pointer is about to aim at a local object, so the old value is kept and must be
    // put back before the test ends.
    ORVGlobalPreferences* previous = gGlobalPrefs;
    gGlobalPrefs = &settings;
    gGlobalPrefs->SetWebViewHasUserAgent(true);
    gGlobalPrefs->SetWebViewUserAgentBrowser(2);
    view->PageLoadingStarted(PStr("https://banque.example/b").bytes);
    unsigned char agent[256];
    EXPECT_TRUE(gGlobalPrefs->GetWebViewUserAgent(agent));
    // The expected text is read from the settings, which keeps the test free of a fixed user
    // agent. The check against an empty text rules out two empty strings agreeing.
    EXPECT_EQ(Host(*view).UserAgent(), Bytes(agent));
    EXPECT_NE(Host(*view).UserAgent(), "");
    gGlobalPrefs->SetWebViewHasUserAgent(false);
    gGlobalPrefs = previous;
}

}  // namespace
