// The stock-exchange service over the line script language: the variables
// a quotes script gets and the answers read back, the cache of downloaded
// scripts, and the trust a downloaded script needs before it runs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/CPBridge.h"
#include "framework/dialogs/CPStockExchangeScript.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/system/FileSystemTestSupport.h"

namespace {

std::string Utf8(const unsigned char* text)
{
    return CPPStringToUtf8(text);
}

struct MacText {
    unsigned char text[256];
    explicit MacText(const std::string& utf8) { CPUtf8ToPString(utf8, text); }
    operator const unsigned char*() const { return text; }
};

// Reports the variables it was given through ERROR, or answers RATE.
const char* kEchoScript = "SET\tNAME=ERROR,VALUE=<START>|<SICOVAM>|<SICOVAM-NLZ>|<ISIN>|<CODE>|<CODE-NLZ>\r";
const char* kRateScript = "SET\tNAME=RATE,VALUE=\"cours : 1 234,50 EUR\"\r";

class StockExchangeScriptTest : public TemporaryFolderTest {
protected:
    void TearDown() override
    {
        CPSetTrustedScriptSources({});
        TemporaryFolderTest::TearDown();
    }

    // A request to the script of that name in the folder, or at the address.
    bool Rate(CPFileContainer& scripts, const std::string& name, CPFileSpec* cache, bool first,
              const std::string& local, const std::string& isin)
    {
        error[0] = 0;
        rate = -1;
        return service.GetRate(nullptr, &scripts, MacText(name), cache, 86400, first, MacText(local), MacText(isin),
                               &rate, error, nullptr);
    }

    CPStockExchangeScriptService service;
    double rate = -1;
    unsigned char error[256] = {0};
};

TEST_F(StockExchangeScriptTest, TheScriptGetsTheCodesAndAnswersWithRateOrError)
{
    Write(root / "echo.txt", kEchoScript);
    Write(root / "rate.txt", kRateScript);
    CPFileContainer scripts{CPFileSpec(root)};

    struct Case {
        bool first;
        const char* local;
        const char* isin;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {true, "000120", "", "FIRST|000120|120||000120|120"},
        {false, "000120", "FR0000120073", "ALL|000120|120|FR0000120073|FR0000120073|FR0000120073"},
        {false, "", "FR0000120073", "ALL|||FR0000120073|FR0000120073|FR0000120073"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Rate(scripts, "echo.txt", nullptr, c.first, c.local, c.isin));
        EXPECT_EQ(Utf8(error), c.expected);
    }

    EXPECT_TRUE(Rate(scripts, "rate.txt", nullptr, true, "1", ""));
    EXPECT_DOUBLE_EQ(rate, 1234.5);
}

TEST_F(StockExchangeScriptTest, AFreshCachedScriptRunsWhileItsSourceIsTrusted)
{
    const std::filesystem::path cacheFolder = root / "cache";
    std::filesystem::create_directories(cacheFolder);
    Write(cacheFolder / "cours.txt", kRateScript);
    CPFileSpec cache(cacheFolder);
    CPFileContainer scripts(MacText("https://quotes.example/scripts/"));

    // Trusted: the copy of the day runs without a download.
    CPSetTrustedScriptSources({"https://quotes.example/scripts/"});
    EXPECT_TRUE(Rate(scripts, "cours.txt", &cache, true, "1", "")) << Utf8(error);
    EXPECT_DOUBLE_EQ(rate, 1234.5);

    // No longer trusted: neither fetched nor run from the cache.
    const std::vector<std::vector<std::string>> untrusted = {
        {}, {"https://quotes.example/other/"}, {"https://quotes.example.org/"}};
    for (const auto& sources : untrusted) {
        CPSetTrustedScriptSources(sources);
        EXPECT_FALSE(Rate(scripts, "cours.txt", &cache, true, "1", ""));
        EXPECT_EQ(rate, -1);
        EXPECT_EQ(Utf8(error).rfind("Script refusé", 0), 0u) << Utf8(error);
    }
    EXPECT_EQ(Read(cacheFolder / "cours.txt"), kRateScript) << "the cached copy was touched";
}

TEST_F(StockExchangeScriptTest, OnlyHttpsAddressesAndPlainNamesAreUsed)
{
    const std::filesystem::path cacheFolder = root / "cache";
    std::filesystem::create_directories(cacheFolder);
    Write(cacheFolder / "cours.txt", kRateScript);
    Write(root / "cours.txt", kRateScript);
    CPFileSpec cache(cacheFolder);

    // An http source is never trusted, even when the user lists it.
    CPSetTrustedScriptSources({"http://127.0.0.1/"});
    CPFileContainer plain(MacText("http://127.0.0.1/"));
    EXPECT_FALSE(Rate(plain, "cours.txt", &cache, true, "1", ""));
    EXPECT_FALSE(Rate(plain, "cours.txt", nullptr, true, "1", ""));

    // A script name that climbs out of the cache folder is refused before
    // the cache is read or written.
    CPSetTrustedScriptSources({"https://quotes.example/"});
    CPFileContainer secure(MacText("https://quotes.example/"));
    EXPECT_FALSE(Rate(secure, "../cours.txt", &cache, true, "1", ""));
    EXPECT_EQ(rate, -1);
    EXPECT_EQ(Utf8(error).rfind("Script refusé", 0), 0u) << Utf8(error);
    EXPECT_EQ(Names(cacheFolder), std::vector<std::string>{"cours.txt"});
}

TEST_F(StockExchangeScriptTest, TheApplicationsServiceIsInstalledOnlyWhenThereIsNone)
{
    class Other : public CPStockExchangeService {
    public:
        bool GetRate(CPCommandHandler*, CPFileContainer*, const unsigned char*, CPFileSpec*, long, bool,
                     const unsigned char*, const unsigned char*, double*, unsigned char*, CPStream*) override
        {
            return false;
        }
        bool GetInfos(CPCommandHandler*, CPFileContainer*, const unsigned char*, CPFileSpec*, long,
                      const unsigned char*, const unsigned char*, unsigned char*, CPWebView*, CPStream*) override
        {
            return false;
        }
    } other;
    CPStockExchangeService* before = CPSetStockExchangeService(&other);
    CPInstallStockExchangeScriptServiceIfNone();
    EXPECT_EQ(CPGetStockExchangeService(), &other);
    CPSetStockExchangeService(nullptr);
    CPInstallStockExchangeScriptServiceIfNone();
    EXPECT_NE(dynamic_cast<CPStockExchangeScriptService*>(CPGetStockExchangeService()), nullptr);
    CPSetStockExchangeService(before);
}

}  // namespace
