// The scales check: when the service is asked, what its reply shows, which
// tables are applied and which fields they fill, and what is refused.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/application/ORVContainer.h"
#include "app/group/business/ORVUserBareme.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/Calendar.h"
#include "system/HttpClient.h"
#include "system/MacRoman.h"
#include "system/PreferencesDomain.h"
#include "system/SystemFeedback.h"
#include "tests/app/group/business/BookingTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/ReachabilityTestSupport.h"

namespace {

// Ends with a slash because the query's page name is joined straight onto it. The host part alone
// is what the reachability check is expected to receive.
constexpr const char* kBaremeService = "https://service.example.org/orv/";

// Answers the query with `reply` and any other address with `table`.
class BaremeTransport : public HttpTransport {
public:
    // Every address requested, in order, including those whose answer is refused for its length.
    std::vector<std::string> asked;
    std::string reply;
    std::string table;

    HttpResponse Send(const HttpRequest& request) override
    {
        asked.push_back(request.url);
        // The query is recognised by its page name; anything else is taken for a download of the
        // table. A test can thus set both answers before a single check.
        const std::string& body = request.url.find("index.php") != std::string::npos ? reply : table;
        HttpResponse response;
        // Keeps the caller's limit as a transport would: a body of exactly the limit passes, one
        // byte more gives an error and no body.
        if (body.size() > request.maximumBytes) {
            response.error = "too long";
            return response;
        }
        response.ok = true;
        response.status = 200;
        response.body.assign(body.begin(), body.end());
        return response;
    }
};

// Stands for the keyboard: a test sets `keys` to the modifiers it wants held, and 0 means none.
// Alert sounds are dropped.
class BaremeKeys : public SystemFeedback {
public:
    void AlertSound() override {}
    unsigned short KeyModifiers() override { return keys; }
    unsigned short keys = 0;
};

// A table of the given version and day with its figures (XML lines).
std::string Table(const std::string& figures, const std::string& day = "2026-01-15", int version = 1)
{
    // The stamp is always noon UTC, which is 13:00 or 14:00 in Paris, so the table's day is the
    // same in both zones.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>version</key><integer>" +
           std::to_string(version) + "</integer><key>date</key><date>" + day +
           "T12:00:00Z</date><key>bareme</key><dict>" + figures + "</dict></dict></plist>\n";
}

// The group in memory alone, its caches in a temporary folder: no account
// and no container.
class BaremeCheck : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(groupStorage);
        // A fixed zone keeps the conversion of the table's UTC stamp independent of the machine
        // that runs the tests.
        SetTimeZoneForTesting("Europe/Paris");
        mPreviousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        auto transport = std::make_unique<BaremeTransport>();
        // Ownership moves to the installed transport on the next line; this plain pointer lets
        // tests script it and stays valid until TearDown installs none.
        http = transport.get();
        InstallHttpTransport(std::move(transport));
        auto held = std::make_unique<BaremeKeys>();
        keys = held.get();
        mPreviousFeedback = InstallSystemFeedback(std::move(held));
        // The global points at a member of the fixture, so TearDown has to clear it before the
        // fixture goes.
        gGlobalPrefs = &globals;
        // A Pascal string needs a length byte and up to 255 characters, hence 256.
        unsigned char address[256];
        globals.SetWebServiceAddress(CPUtf8ToPString(kBaremeService, address));
        caches = CPFileSpec(root);
        mPrevious = ORVSetUserServices(&services);
    }
    void TearDown() override
    {
        // What SetUp installed is taken out before the members go, and the group is released
        // before the temporary folder is cleared.
        ORVSetUserServices(mPrevious);
        gGlobalPrefs = nullptr;
        InstallSystemFeedback(std::move(mPreviousFeedback));
        InstallHttpTransport(nullptr);
        InstallPreferencesDomain(std::move(mPreviousDomain));
        SetTimeZoneForTesting("");
        group.reset();
        TemporaryFolderTest::TearDown();
    }

    ORVUserAutoEntBaremePrefs Bareme()
    {
        ORVUserAutoEntBaremePrefs prefs;
        return *group->GetPrefs(&prefs);
    }
    // The caches folder is passed in, so a downloaded table lands in the temporary folder and not
    // in the user's own caches.
    void Check(bool quiet = false) { ORVCheckBareme(*group, quiet, &caches); }
    std::vector<std::string> Shown()
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            texts.push_back(MacRomanToUtf8(shown.message));
        return texts;
    }
    static bool SameFigures(const ORVUserAutoEntBaremePrefs& a, const ORVUserAutoEntBaremePrefs& b)
    {
        // Compares the records byte by byte, so a change in a field that the test never names
        // fails it too.
        return std::memcmp(&a, &b, sizeof a) == 0;
    }

    // Declared before the group that is built on it, so it is destroyed after it. The dialogs and
    // their scope below depend on the same order.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    FakeReachability::Scope reachable{true};
    MemoryGlobalPreferences globals;
    BaremeTransport* http = nullptr;
    BaremeKeys* keys = nullptr;
    CPFileSpec caches;
    BookingServices services;

private:
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
    ORVUserServices* mPrevious = nullptr;
};

TEST_F(BaremeCheck, NothingIsAskedWithUpdatesOffOrWithoutAService)
{
    ORVUserAutoEntBaremePrefs off = Bareme();
    off.autoUpdate = 0;
    group->SetPrefs(off);
    Check();
    EXPECT_TRUE(http->asked.empty());

    ORVUserAutoEntBaremePrefs on = Bareme();
    on.autoUpdate = 1;
    // Updates are switched on again so that the second half depends on the empty address alone.
    group->SetPrefs(on);
    unsigned char none[256] = {0};
    globals.SetWebServiceAddress(none);
    Check();
    EXPECT_TRUE(http->asked.empty()) << "no service set: no request";
    // Without an address even the network is not tested, so the check stops before its first
    // outside call.
    EXPECT_TRUE(reachable.asked.empty());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BaremeCheck, AMessageWithoutAddressIsShownAsItStandsAndNothingMore)
{
    // A tab parts the keyword from its text and a carriage return ends the line here. The entity
    // `&amp;` becomes `&`, the tags stay as written, and the line with an unknown keyword is
    // passed over.
    http->reply = "MESSAGE\t<b>x</b> &amp; co\rOTHER\tignored\n";
    Check();
    // One request only: with no URL line there is no table to fetch.
    ASSERT_EQ(http->asked.size(), 1u);
    EXPECT_EQ(http->asked[0],
              "https://service.example.org/orv/index.php?query=baremeUpdate&product=ORV_AUTOENTREPRENEUR&version=&"
              "platform=MAC&loc=FR");
    // An assertion, because back() on an empty vector is undefined.
    ASSERT_FALSE(reachable.asked.empty());
    EXPECT_EQ(reachable.asked.back(), "service.example.org");
    EXPECT_EQ(Shown(), std::vector<std::string>{"<b>x</b> & co"});
}

TEST_F(BaremeCheck, AnAddressThatIsNotHttpsOrALineWithoutItsEndDownloadsNothing)
{
    const ORVUserAutoEntBaremePrefs before = Bareme();
    // This table would change a figure if it were fetched, so the comparison after the loop means
    // something.
    http->table = Table("<key>CAMaxi_ServicesBIC</key><real>40000</real>");
    // Three replies that must yield no download: a plain http address, a good address with no line
    // end after it, and a keyword with a space in front, which follows a MESSAGE that has no tab.
    for (const std::string reply :
         {"URL\thttp://service.example.org/bareme.plist\r", "URL\thttps://service.example.org/bareme.plist",
          "MESSAGE\n URL\thttps://service.example.org/bareme.plist\n"}) {
        http->asked.clear();
        http->reply = reply;
        Check();
        // One request per reply: the query itself went out and no table was asked for after it.
        EXPECT_EQ(http->asked.size(), 1u) << reply;
    }
    EXPECT_TRUE(SameFigures(Bareme(), before));
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BaremeCheck, ATableWithOneFigureChangesThatFieldAndTheDateOfTheLastUpdate)
{
    const ORVUserAutoEntBaremePrefs before = Bareme();
    http->reply = "URL\thttps://service.example.org/bareme.plist\r\n";
    http->table = Table("<key>CAMaxi_ServicesBIC</key><real>40000</real>");
    Check();
    ASSERT_EQ(http->asked.size(), 2u);
    EXPECT_EQ(http->asked[1], "https://service.example.org/bareme.plist");
    ORVUserAutoEntBaremePrefs expected = before;
    expected.caMaxiPrestationServicesBIC = 40000;
    // The stored date is taken over from the result, since its exact value is not what the
    // comparison is about; the day is checked on its own two lines further down.
    expected.lastUpdate = Bareme().lastUpdate;
    EXPECT_TRUE(SameFigures(Bareme(), expected));
    EXPECT_EQ(CPCompareDates(Bareme().lastUpdate, CPGetDate(15, 1, 2026), false), 0);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Le barème a été mis à jour."});

    // A later table, quietly: no closing message.
    dialogs.shown.clear();
    // The later day is needed: a table dated like the one just applied would be skipped. The new
    // figure of 41000 proves that a quiet check still applies the table.
    http->table = Table("<key>CAMaxi_ServicesBIC</key><real>41000</real>", "2026-02-01");
    Check(true);
    EXPECT_EQ(Bareme().caMaxiPrestationServicesBIC, 41000);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(BaremeCheck, ATableAlreadyAppliedIsAppliedAgainOnlyWhenForced)
{
    ORVUserAutoEntBaremePrefs applied = Bareme();
    // The same day as the default table, so for the first check that table is not new.
    applied.lastUpdate = CPGetDate(15, 1, 2026);
    group->SetPrefs(applied);
    http->reply = "URL\thttps://service.example.org/bareme.plist\n";
    http->table = Table("<key>QuotientFamilial</key><real>30000</real>");
    Check();
    EXPECT_EQ(Bareme().quotientFamilial, applied.quotientFamilial);
    EXPECT_TRUE(dialogs.shown.empty());

    // With Option held, the check asks whether to apply the table anyway; the answer queued next
    // agrees.
    keys->keys = kModifierOption;
    dialogs.answers = {true};
    Check();
    EXPECT_EQ(Bareme().quotientFamilial, 30000);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Forcer la mise à jour du barème ?", "Le barème a été mis à jour."}));

    // Another version of the table is not read, forced or not.
    dialogs.answers = {true};
    // Option is still held and the day is later than the last update, which leaves the version
    // number, 2, as the reason for the refusal.
    http->table = Table("<key>QuotientFamilial</key><real>31000</real>", "2026-03-01", 2);
    Check();
    EXPECT_EQ(Bareme().quotientFamilial, 30000);
}

TEST_F(BaremeCheck, TheLiberalKeysFillOneFieldAndWhatIsNotAFiniteNumberIsSkipped)
{
    const ORVUserAutoEntBaremePrefs before = Bareme();
    http->reply = "MESSAGE\tNouveau bar&egrave;me\nURL\thttps://service.example.org/bareme.plist\n";
    // In the file the RSI key comes first with 21.2 and the general key second with 20.5, yet 21.2
    // must remain: the order inside the file does not decide. The lower-case key is still
    // recognised, the word in place of a number leaves its field alone, and the unknown key fills
    // nothing.
    http->table = Table(
        "<key>CotisationsSociales_Liberal_RSI</key><real>21.2</real>"
        "<key>CotisationsSociales_Liberal</key><real>20.5</real>"
        "<key>cotisationssociales_liberal_cipav</key><integer>19</integer>"
        "<key>CAMaxi_ActiviteCommerciale</key><string>beaucoup</string>"
        "<key>Inconnu</key><real>5</real>");
    Check();
    const ORVUserAutoEntBaremePrefs after = Bareme();
    EXPECT_EQ(after.cotSocActiviteLiberaleRSI, 21.2) << "the later key in the table's order wins";
    EXPECT_EQ(after.cotSocActiviteLiberaleCIPAV, 19) << "keys compared ignoring case";
    EXPECT_EQ(after.caMaxiActiviteCommerciale, before.caMaxiActiviteCommerciale);
    // An applied update with a message shows it as it is read and at the end.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Nouveau barème", "Nouveau barème"}));
}

TEST_F(BaremeCheck, ATableOverOneMebibyteIsNotKept)
{
    const ORVUserAutoEntBaremePrefs before = Bareme();
    http->reply = "URL\thttps://service.example.org/bareme.plist\n";
    // The blanks sit between elements, where XML allows them, so the table is well formed and only
    // its length goes over the limit.
    http->table = Table("<key>QuotientFamilial</key><real>30000</real>" + std::string(kORVBaremeMaximumBytes, ' '));
    Check();
    // The table was really requested; it is the answer that was refused.
    EXPECT_EQ(http->asked.size(), 2u);
    EXPECT_TRUE(SameFigures(Bareme(), before));
    CPFileSpec file;
    EXPECT_FALSE(CPGetSubFile(caches, kORVBaremeFileName, &file)) << "nothing downloaded is kept";
}

}  // namespace
