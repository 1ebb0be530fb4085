// The scales check of the running program: each opening of a group asks
// the web service of the global settings, and nothing at all when none is
// set.

#include "app/application/ORVGlobalPreferences.h"
#include "framework/core/CPBridge.h"
#include "system/HttpClient.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/system/ReachabilityTestSupport.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// The closing slash is needed: the expected query puts "index.php" directly after this text.
constexpr const char* kScalesService = "https://service.example.org/orv/";

// Records every address asked and answers with an empty reply.
class ScalesTransport : public HttpTransport {
public:
    // Only a reference is kept, so the vector must outlive the transport; the fixture takes the
    // transport out in TearDown, before its members are destroyed.
    explicit ScalesTransport(std::vector<std::string>& asked) : mAsked(asked) {}
    HttpResponse Send(const HttpRequest& request) override
    {
        // Every request is noted, whatever it asks for; Queries() picks out those about the
        // scales.
        mAsked.push_back(request.url);
        HttpResponse response;
        // The reply counts as a success with nothing in it, so the program follows its normal path
        // and not the one for a failed connection.
        response.ok = true;
        response.status = 200;
        response.finalUrl = request.url;
        return response;
    }

private:
    std::vector<std::string>& mAsked;
};

class BaremeCheckProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        // Copied into a string, since the pointer getenv returns may not survive the setenv below.
        if (const char* home = std::getenv("HOME"))
            previousHome = home;
        home = root / "home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        // The transport that was in place is kept, to be put back in TearDown.
        previousTransport = InstallHttpTransport(std::make_unique<ScalesTransport>(asked));
    }
    void TearDown() override
    {
        InstallHttpTransport(std::move(previousTransport));
        ORVSetUserServices(nullptr);
        if (previousHome)
            setenv("HOME", previousHome->c_str(), 1);
        GroupProgramTest::TearDown();
    }

    // Returns the scales queries in the order they were sent, leaving out any other request.
    std::vector<std::string> Queries() const
    {
        std::vector<std::string> queries;
        for (const std::string& url : asked)
            if (url.find("query=baremeUpdate") != std::string::npos)
                queries.push_back(url);
        return queries;
    }

    FakeReachability::Scope network{true};
    std::vector<std::string> asked;
    std::filesystem::path home;
    std::optional<std::string> previousHome;
    std::unique_ptr<HttpTransport> previousTransport;
};

TEST_F(BaremeCheckProgram, EachOpeningOfAGroupAsksTheServiceOnlyWhenOneIsSet)
{
    // Running totals, not requests per opening: 0 before a service is set, then 1 and 2 after the
    // two openings.
    std::vector<std::size_t> counts;
    std::string first;
    const int code = Run([&] {
        InstallRows({"ORVSetUserServices"});
        MakeSampleGroup();
        // Takes the unfiltered list, so a request of any kind would break the expected zero.
        counts.push_back(asked.size());  // no service set: no request

        unsigned char address[256];
        ASSERT_TRUE(gGlobalPrefs->SetWebServiceAddress(CPUtf8ToPString(kScalesService, address)));
        CPFileSpec group(examples / "Exemple");
        for (int opening = 0; opening < 2; ++opening) {
            ASSERT_TRUE(gContainer->ChangeUserPreferences(group, false, false));
            counts.push_back(Queries().size());
            // The group is closed each time, so the second pass is a real opening and must ask
            // again.
            gContainer->CloseUserPreferences(&gUserPrefs);
        }
        // Without a query, `first` stays empty and the prefix check below fails cleanly instead of
        // indexing an empty vector.
        if (!Queries().empty())
            first = Queries()[0];
        // A length byte of zero is an empty Pascal string, which takes the service address out of
        // the settings again.
        unsigned char none[256] = {0};
        gGlobalPrefs->SetWebServiceAddress(none);
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(counts, (std::vector<std::size_t>{0, 1, 2})) << "asked at each opening once a service is set";
    // Searching backwards from position 0 can match only at the start, so this tests a prefix;
    // what follows "product=" is left open.
    EXPECT_EQ(first.rfind(std::string(kScalesService) + "index.php?query=baremeUpdate&product=", 0), 0u) << first;
    EXPECT_TRUE(alerts.empty()) << "an empty reply shows nothing";
}

}  // namespace
