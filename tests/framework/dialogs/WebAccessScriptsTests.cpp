// The rate, statement and quote scripts: the one-day copy of a downloaded
// script, the rows a script hands back and what reaches the caller, and a
// trace that keeps secrets out.

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPStockExchangeScript.h"
#include "framework/dialogs/CPWebAccessScripts.h"
#include "framework/internet/CPReleveInternetParam.h"
#include "system/Calendar.h"
#include "system/HttpClient.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/LocalHttpServer.h"

namespace {

// Answers https requests from a table instead of the network; anything
// else is not found.
class ScriptTransport : public HttpTransport {
public:
    ScriptTransport(std::map<std::string, std::string>& files, std::vector<std::string>& asked)
        : mFiles(files), mAsked(asked)
    {
    }
    HttpResponse Send(const HttpRequest& request) override
    {
        mAsked.push_back(request.url);
        HttpResponse response;
        const auto found = mFiles.find(request.url);
        if (found == mFiles.end()) {
            response.status = 404;
            return response;
        }
        response.ok = true;
        response.status = 200;
        response.body.assign(found->second.begin(), found->second.end());
        response.finalUrl = request.url;
        return response;
    }

private:
    std::map<std::string, std::string>& mFiles;
    std::vector<std::string>& mAsked;
};

struct Rate {
    std::string code, name;
    CPDate date;
    double rate;
    bool operator==(const Rate&) const = default;
};

bool RecordRate(long data, unsigned char* code, unsigned char* name, unsigned int date, double rate)
{
    reinterpret_cast<std::vector<Rate>*>(data)->push_back({Bytes(code), Bytes(name), date, rate});
    return true;  // not used: the script goes on
}

bool RecordLine(long data, CPComptaReleveItem& line)
{
    reinterpret_cast<std::vector<CPComptaReleveItem>*>(data)->push_back(line);
    return false;
}

class WebAccessScriptsTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        previous = InstallHttpTransport(std::make_unique<ScriptTransport>(files, asked));
        SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
        CPResetSystemSeparatorsForTesting();
        SetCalendarLocaleForTesting("fr_FR");
        std::filesystem::create_directories(root / "cache");
    }
    void TearDown() override
    {
        InstallHttpTransport(std::move(previous));
        CPSetTrustedScriptSources({});
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetCalendarLocaleForTesting("");
        SetClockForTesting(std::nullopt);
        CPSetScriptLogWritesValuesForTesting(
#ifdef NDEBUG
            false
#else
            true
#endif
        );
        TemporaryFolderTest::TearDown();
    }

    bool Rates(CPFileContainer& scripts, const std::string& name, CPFileSpec* cache, unsigned char* errorText)
    {
        return CPInternetScriptRunnerService().UpdateDevises(nullptr, &scripts, PStr(name), cache, 86400,
                                                             PStr("EUR"), &RecordRate, long(&rates), errorText,
                                                             nullptr, nullptr);
    }

    std::map<std::string, std::string> files;
    std::vector<std::string> asked;
    std::unique_ptr<HttpTransport> previous;
    std::vector<Rate> rates;
    unsigned char error[256] = {0};
};

const char* kRatesV1 = "CALLBACK\tACTION=DEVISE,CODE=USD,COURS=\"1,25\"\r";
const char* kRatesV2 = "CALLBACK\tACTION=DEVISE,CODE=GBP,COURS=\"0,85\"\r";

TEST_F(WebAccessScriptsTest, TheCopyOfTheDayRunsAndIsReplacedOnlyByAScriptThatCame)
{
    const std::string source = "https://rates.example/scripts/";
    CPSetTrustedScriptSources({source});
    files[source + "taux.txt"] = kRatesV1;
    CPFileContainer scripts{PStr(source)};
    CPFileSpec cache(root / "cache");
    const int64_t start = CalendarNow() + 60;

    struct Step {
        int64_t clock;
        const char* served;  // null: unreachable
        bool removeCopy;
        bool ok;
        std::size_t fetches;
        const char* code;     // of the rate delivered, "" for none
        const char* copy;     // the copy afterwards
    };
    const std::vector<Step> steps = {
        {start, kRatesV1, false, true, 1, "USD", kRatesV1},               // no copy: fetched
        {start, kRatesV2, false, true, 1, "USD", kRatesV1},               // fresh: not fetched
        {start + 2 * 86400, kRatesV2, false, true, 2, "GBP", kRatesV2},   // old: fetched first
        {start + 4 * 86400, nullptr, false, true, 3, "GBP", kRatesV2},    // unreachable: the old runs
        {start + 4 * 86400, nullptr, true, false, 4, "", nullptr},        // nothing to run
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SetClockForTesting(s.clock);
        if (s.served)
            files[source + "taux.txt"] = s.served;
        else
            files.erase(source + "taux.txt");
        if (s.removeCopy)
            std::filesystem::remove(root / "cache" / "taux.txt");
        rates.clear();
        error[0] = 0;
        EXPECT_EQ(Rates(scripts, "taux.txt", &cache, error), s.ok) << "step " << i;
        EXPECT_EQ(asked.size(), s.fetches) << "step " << i;
        EXPECT_EQ(rates.empty() ? "" : rates.front().code, s.code) << "step " << i;
        if (s.copy)
            EXPECT_EQ(Read(root / "cache" / "taux.txt"), s.copy) << "step " << i;
        else
            EXPECT_NE(Bytes(error).find("n'a pas pu"), std::string::npos) << Bytes(error);
    }

    // A source the user does not trust is never asked, cache or not.
    CPSetTrustedScriptSources({});
    files[source + "taux.txt"] = kRatesV1;
    for (CPFileSpec* folder : {&cache, static_cast<CPFileSpec*>(nullptr)}) {
        EXPECT_FALSE(Rates(scripts, "taux.txt", folder, error));
        EXPECT_EQ(Bytes(error).rfind("Script refus", 0), 0u) << Bytes(error);
    }
    EXPECT_EQ(asked.size(), 4u);
}

TEST_F(WebAccessScriptsTest, CurrencyRowsAreCleanedCheckedAndStopAtAnError)
{
    Write(root / "taux.txt",
          "CALLBACK\tACTION=DEVISE,CODE=USD,DEVISE=Dollar (US),COURS=\"1,25\"\r"
          "CALLBACK\tACTION=DEVISE,CODE=USDX,COURS=2\r"
          "CALLBACK\tACTION=\"DEVISE \",CODE=gbp,COURS=3,DATE=15/06/2026\r"
          "CALLBACK\tACTION=ERREUR,ERREUR=12,MESSAGE=\"Plus (de) donn\x8E" "es\"\r"
          "CALLBACK\tACTION=DEVISE,CODE=CHF,COURS=4\r");
    CPFileContainer scripts{CPFileSpec(root)};
    EXPECT_TRUE(Rates(scripts, "taux.txt", nullptr, error));
    CPDate june = 0;
    ASSERT_TRUE(CPStrToDate(PStr("15/06/2026"), &june, false));
    const std::vector<Rate> expected = {{"USD", "Dollar US", 0, 1.25}, {"gbp", "", june, 3}};
    EXPECT_EQ(rates, expected);
    EXPECT_EQ(Bytes(error), "Plus de donnes") << "the message is cleaned as any value";

    // Without an error text, the error dialog tells the user.
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    rates.clear();
    EXPECT_TRUE(Rates(scripts, "taux.txt", nullptr, nullptr));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("12"), std::string::npos);
    EXPECT_NE(dialogs.shown[0].message.find("Plus de donnes"), std::string::npos);
}

TEST_F(WebAccessScriptsTest, StatementLinesAreDeliveredOrStopTheScript)
{
    SetClockForTesting(LocalInstant(2026, 6, 15, 9, 0, 0));
    Write(root / "releve.txt",
          "CALLBACK\tACTION=SOLD,MONTANT=\"1 234,56\",DATE=15/06\r"
          "CALLBACK\tACTION=OPER,LIBELLE=\"Pr\x8El\x8Evement (EDF)\",MONTANT=\"-45,10 EUR\",DATE=20/12,"
          "DEVISE=EURO,NOPIECE=123456789012345678\r"
          "CALLBACK\tACTION=OPER,MONTANT=3\r"
          "CALLBACK\tACTION=OPER,LIBELLE=jamais\r");
    Write(root / "erreur.txt", "CALLBACK\tACTION=ERREUR,ERREUR=3,MESSAGE=\"Code (faux) \x8E\"\r");
    CPFileContainer scripts{CPFileSpec(root)};
    std::vector<CPComptaReleveItem> lines;
    CPReleveInternetParam params[1];
    CPUtf8ToPString("COMPTE", params[0].name);
    CPUtf8ToPString("123", params[0].value);
    CPInternetScriptRunnerService service;
    EXPECT_TRUE(service.GetReleveInternet(nullptr, &scripts, PStr("releve.txt"), nullptr, 86400, 1, params,
                                          &RecordLine, long(&lines), error, nullptr, nullptr));
    ASSERT_EQ(lines.size(), 2u) << "a line without a label stops the script";
    EXPECT_EQ(lines[0].type, CPComptaReleveItem::kSolde);
    EXPECT_DOUBLE_EQ(lines[0].montant, 1234.56);
    EXPECT_EQ(CPGetYear(lines[0].date), 2026) << "today is not to come";
    EXPECT_EQ(lines[1].type, CPComptaReleveItem::kOperation);
    EXPECT_EQ(Bytes(lines[1].libelle), "Prlvement EDF");
    EXPECT_DOUBLE_EQ(lines[1].montant, -45.10);
    EXPECT_EQ(CPGetYear(lines[1].date), 2025) << "a day still to come is last year's";
    EXPECT_EQ(Bytes(lines[1].devise), "EUR");
    EXPECT_EQ(Bytes(lines[1].noPiece), "12345678901234");

    lines.clear();
    EXPECT_TRUE(service.GetReleveInternet(nullptr, &scripts, PStr("erreur.txt"), nullptr, 86400, 0, nullptr,
                                          &RecordLine, long(&lines), error, nullptr, nullptr));
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(Bytes(error), "Code (faux) \x8E") << "the statement runner keeps the message whole";
}

// A line whose amount does not read is never delivered with an amount of
// 0: the script stops there and its error says why.
TEST_F(WebAccessScriptsTest, AStatementLineWhoseAmountDoesNotReadStopsTheScript)
{
    SetClockForTesting(LocalInstant(2026, 6, 15, 9, 0, 0));
    unsigned char prefix[256];
    const std::string refused = Bytes(CPStrGet(258, 11, prefix));
    const struct {
        const char* line;
        std::string error;
    } cases[] = {
        {"CALLBACK\tACTION=OPER,LIBELLE=Loyer,MONTANT=douze,DATE=10/06\r", refused + " (MONTANT : \xC7\xC8)"},
        {"CALLBACK\tACTION=OPER,LIBELLE=Loyer,MONTANT=\"1.2.3\",DATE=10/06\r", refused + " (MONTANT : \xC7" "1.2.3\xC8)"},
        {"CALLBACK\tACTION=SOLD,MONTANT=\"12-50\",DATE=10/06\r", refused + " (MONTANT : \xC7" "12-50\xC8)"},
        {"CALLBACK\tACTION=OPER,LIBELLE=Loyer,MONTANT=3,EURO=\"\",DATE=10/06\r", refused + " (EURO : \xC7\xC8)"},
    };
    CPFileContainer scripts{CPFileSpec(root)};
    CPInternetScriptRunnerService service;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        Write(root / "releve.txt", std::string("CALLBACK\tACTION=OPER,LIBELLE=Avant,MONTANT=-4,DATE=09/06\r") + c.line +
                                       "CALLBACK\tACTION=OPER,LIBELLE=Apres,MONTANT=5,DATE=11/06\r");
        std::vector<CPComptaReleveItem> lines;
        error[0] = 0;
        EXPECT_FALSE(service.GetReleveInternet(nullptr, &scripts, PStr("releve.txt"), nullptr, 86400, 0, nullptr,
                                               &RecordLine, long(&lines), error, nullptr, nullptr));
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(Bytes(lines[0].libelle), "Avant");
        EXPECT_EQ(Bytes(error), c.error);
    }
}

TEST_F(WebAccessScriptsTest, QuotesReadTheirCodesRateAndError)
{
    Write(root / "cours.txt",
          "SET\tNAME=SEEN,VALUE=<SICOVAM-NLZ>|<CODE-NLZ>|<CODE>|<ISIN>\r"
          "SET\tNAME=RATE,VALUE=\"1 234,56 EUR\"\r");
    Write(root / "erreur.txt", "SET\tNAME=ERROR,VALUE=\"Valeur inconnue\"\r");
    Write(root / "echo.txt", "SET\tNAME=ERROR,VALUE=<SICOVAM-NLZ>|<CODE-NLZ>|<ISIN>\r");
    CPFileContainer scripts{CPFileSpec(root)};
    CPStockExchangeScriptService service;
    double rate = 0;
    EXPECT_TRUE(service.GetRate(nullptr, &scripts, PStr("cours.txt"), nullptr, 86400, true, PStr("000123"), PStr(""),
                                &rate, error, nullptr));
    EXPECT_DOUBLE_EQ(rate, 1234.56);
    EXPECT_FALSE(service.GetRate(nullptr, &scripts, PStr("echo.txt"), nullptr, 86400, true, PStr("000123"), PStr(""),
                                 &rate, error, nullptr));
    EXPECT_EQ(Bytes(error), "123|123|");
    EXPECT_FALSE(service.GetRate(nullptr, &scripts, PStr("erreur.txt"), nullptr, 86400, false, PStr("1"), PStr(""),
                                 &rate, error, nullptr));
    EXPECT_EQ(Bytes(error), "Valeur inconnue");
    EXPECT_FALSE(service.GetInfos(nullptr, &scripts, PStr("erreur.txt"), nullptr, 86400, PStr("1"), PStr(""), error,
                                  nullptr, nullptr));
    EXPECT_EQ(Bytes(error), "Valeur inconnue");
    EXPECT_TRUE(service.GetInfos(nullptr, &scripts, PStr("cours.txt"), nullptr, 86400, PStr("1"), PStr(""), error,
                                 nullptr, nullptr));
}

TEST_F(WebAccessScriptsTest, TheTraceOfALoginHoldsNoPasswordNorSecretParameter)
{
    CPSetScriptLogWritesValuesForTesting(true);
    // The pages come from this machine, over the real transport.
    std::unique_ptr<HttpTransport> table = InstallHttpTransport(nullptr);
    LocalHttpServer server({{"/login.html",
                             {200, "<html><form action=\"/check\" method=\"post\"><input type=\"text\" name=\"id\">"
                                   "<input type=\"password\" name=\"motdepasse\"></form></html>",
                              {}}},
                            {"/check", {200, "<html>ok</html>", {}, false, {"Set-Cookie: session=abc123"}}}});
    Write(root / "banque.txt",
          "DOWNLOAD\tURL=" + server.Url("/login.html") +
              ",PAGE=L\r"
              "SETMARKER\tPAGE=L,ACTION=FINDNEXT,TARGET=FORM\r"
              "NEWSESSION\tNAME=S,PAGE=L\r"
              "SETINPUT\tSESSION=S,NAME=id,VALUE=<CLIENT>\r"
              "SETINPUT\tSESSION=S,NAME=motdepasse,VALUE=hunter2\r"
              "SET\tNAME=COPIE,VALUE=<BANQUE>\r"
              "DOWNLOAD\tMETHOD=POST,SESSION=S,PAGE=R\r"
              "DOWNLOAD\tSESSION=S,URL=" +
              server.Url("/check") + ",PAGE=R\r");
    CPFileContainer scripts{CPFileSpec(root)};
    CPReleveInternetParam params[2];
    CPUtf8ToPString("CLIENT", params[0].name);
    CPUtf8ToPString("jean", params[0].value);
    CPUtf8ToPString("BANQUE", params[1].name);
    CPUtf8ToPString("s3cret", params[1].value);
    const bool secret[2] = {false, true};
    CPHandleStream log(true, true);
    std::vector<CPComptaReleveItem> lines;
    EXPECT_TRUE(CPInternetScriptRunnerService().GetReleveInternet(nullptr, &scripts, PStr("banque.txt"), nullptr,
                                                                  86400, 2, params, &RecordLine, long(&lines), error,
                                                                  &log, secret))
        << Bytes(error);
    Handle bytes = log;
    const std::string trace(*bytes, static_cast<std::size_t>(CPGetHandleSize(bytes)));
    EXPECT_NE(trace.find("BODY: id=jean&motdepasse=\xA5\xA5\xA5"), std::string::npos) << trace;
    EXPECT_NE(trace.find("VAR: Name=COPIE, Value=\xA5\xA5\xA5"), std::string::npos) << trace;
    for (const char* hidden : {"hunter2", "s3cret", "abc123"})
        EXPECT_EQ(trace.find(hidden), std::string::npos) << hidden << " in " << trace;
    InstallHttpTransport(std::move(table));
    ASSERT_EQ(server.Requests().size(), 3u);
    EXPECT_NE(server.Requests()[1].find("hunter2"), std::string::npos) << "the password itself is sent";
}

}  // namespace
