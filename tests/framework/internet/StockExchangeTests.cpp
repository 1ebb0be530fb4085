// The stock-exchange requests: what they do without a service, what they
// hand to the installed one, and the readings of codes and rates.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framework/core/CPBridge.h"
#include "framework/internet/CPStockExchange.h"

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

class CountingService : public CPStockExchangeService {
public:
    bool GetRate(CPCommandHandler*, CPFileContainer*, const unsigned char* name, CPFileSpec*, long lifetime, bool first,
                 const unsigned char*, const unsigned char*, double* rate, unsigned char*, CPStream*) override
    {
        calls.push_back("rate " + Utf8(name) + " " + std::to_string(lifetime) + (first ? " first" : ""));
        *rate = 42.5;
        return true;
    }
    bool GetInfos(CPCommandHandler*, CPFileContainer*, const unsigned char* name, CPFileSpec*, long,
                  const unsigned char*, const unsigned char*, unsigned char* error, CPWebView*, CPStream*) override
    {
        calls.push_back("infos " + Utf8(name));
        CPUtf8ToPString("pas de page", error);
        return false;
    }
    std::vector<std::string> calls;
};

}  // namespace

TEST(StockExchangeTest, RequestsGoToTheInstalledServiceAndFailWithoutOne)
{
    CPStockExchangeService* before = CPSetStockExchangeService(nullptr);
    double rate = 0;
    unsigned char error[256] = {0};
    EXPECT_FALSE(CPGetStockExchangeRate(nullptr, nullptr, MacText("cours.txt"), nullptr, 86400, true, MacText("1"),
                                        MacText(""), &rate, error, nullptr));
    EXPECT_NE(Utf8(error), "") << "a failure without a reason";
    error[0] = 0;
    EXPECT_FALSE(CPGetStockExchangeInfos(nullptr, nullptr, MacText("infos.txt"), nullptr, 86400, MacText("1"),
                                         MacText(""), error, nullptr, nullptr));
    EXPECT_NE(Utf8(error), "");

    CountingService service;
    CPSetStockExchangeService(&service);
    EXPECT_TRUE(CPGetStockExchangeRate(nullptr, nullptr, MacText("cours.txt"), nullptr, 86400, true, MacText("1"),
                                       MacText(""), &rate, error, nullptr));
    EXPECT_EQ(rate, 42.5);
    EXPECT_FALSE(CPGetStockExchangeInfos(nullptr, nullptr, MacText("infos.txt"), nullptr, 60, MacText("1"), MacText(""),
                                         error, nullptr, nullptr));
    EXPECT_EQ(Utf8(error), "pas de page");
    EXPECT_EQ(service.calls, (std::vector<std::string>{"rate cours.txt 86400 first", "infos infos.txt"}));
    EXPECT_EQ(CPSetStockExchangeService(before), &service);
}

TEST(StockExchangeTest, CodesLoseTheirLeadingZeros)
{
    const std::vector<std::pair<std::string, std::string>> cases = {{"000120", "120"}, {"120", "120"}, {"1200", "1200"},
                                                                    {"000", ""},       {"", ""},       {"0A0", "A0"}};
    for (const auto& [code, expected] : cases) {
        unsigned char out[256];
        EXPECT_EQ(Utf8(CPStockCodeWithoutLeadingZeros(MacText(code), out)), expected) << code;
    }
}

TEST(StockExchangeTest, RatesKeepTheirDigitsAndTheLastSeparatorIsTheDecimalOne)
{
    const std::vector<std::pair<std::string, double>> readable = {{"12.5", 12.5},
                                                                  {"12,5", 12.5},
                                                                  {"1 234,56", 1234.56},
                                                                  {"1,234.56", 1234.56},
                                                                  {"1.234,56 EUR", 1234.56},
                                                                  {"EUR 7", 7},
                                                                  {"0,0123", 0.0123},
                                                                  {".5", 0.5}};
    for (const auto& [text, expected] : readable) {
        double rate = -1;
        ASSERT_TRUE(CPReadStockRate(MacText(text), &rate)) << text;
        EXPECT_DOUBLE_EQ(rate, expected) << text;
    }
    // Nothing is read in part: a letter or a sign inside the number, two
    // decimal signs or a group that is not of three refuse it.
    for (const char* text : {"", "n/a", ",", "EUR", "12a5", "12-50", "1.234.567", "12 34,5", "1,2,3"}) {
        double rate = -1;
        EXPECT_FALSE(CPReadStockRate(MacText(text), &rate)) << text;
        EXPECT_EQ(rate, -1) << text;
    }
}
