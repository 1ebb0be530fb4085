#include "framework/internet/CPStockExchange.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <string>
#include <string_view>

namespace {

CPStockExchangeService* gService = nullptr;

void NoService(unsigned char* error)
{
    if (error)
        CPUtf8ToPString("Le service des cours de bourse n'est pas disponible.", error);
}

}  // namespace

CPStockExchangeService* CPSetStockExchangeService(CPStockExchangeService* service)
{
    CPStockExchangeService* previous = gService;
    gService = service;
    return previous;
}

CPStockExchangeService* CPGetStockExchangeService()
{
    return gService;
}

bool CPGetStockExchangeRate(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                            CPFileSpec* cacheFolder, long lifetime, bool first, const unsigned char* localCode,
                            const unsigned char* isin, double* rate, unsigned char* error, CPStream* log)
{
    if (!gService) {
        NoService(error);
        return false;
    }
    return gService->GetRate(handler, scripts, scriptName, cacheFolder, lifetime, first, localCode, isin, rate, error,
                             log);
}

bool CPGetStockExchangeInfos(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                             CPFileSpec* cacheFolder, long lifetime, const unsigned char* localCode,
                             const unsigned char* isin, unsigned char* error, CPWebView* view, CPStream* log)
{
    if (!gService) {
        NoService(error);
        return false;
    }
    return gService->GetInfos(handler, scripts, scriptName, cacheFolder, lifetime, localCode, isin, error, view, log);
}

unsigned char* CPStockCodeWithoutLeadingZeros(const unsigned char* code, unsigned char* out)
{
    short first = 1;
    while (first <= code[0] && code[first] == '0')
        ++first;
    return CPStrCopy(code, first, out);
}

namespace {

// A currency or unit written before or after a quote ("EUR", "$", "%").
bool IsQuoteUnit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '$' || c == '%' || c == 0xA3 || c == 0xDB;
}

bool IsQuoteBlank(unsigned char c)
{
    return c == ' ' || c == 0xCA;
}

}  // namespace

bool CPReadStockRate(const unsigned char* text, double* rate)
{
    // Quote pages write "1 234,56", "1,234.56" or "12.5 EUR": a label or a
    // unit may stand before the number and a unit after it; the last comma or point is the
    // decimal one, whatever the number of decimals, and the other sign and
    // blanks group thousands. Anything else in the number refuses it.
    std::string_view number(reinterpret_cast<const char*>(text + 1), text[0]);
    const auto trim = [&number] {
        while (!number.empty() && IsQuoteBlank(static_cast<unsigned char>(number.front())))
            number.remove_prefix(1);
        while (!number.empty() && IsQuoteBlank(static_cast<unsigned char>(number.back())))
            number.remove_suffix(1);
    };
    // What the page writes before the number ("cours : "), up to its sign or
    // decimal sign, is no part of it.
    std::size_t start = number.find_first_of("0123456789");
    if (start == std::string_view::npos)
        return false;
    if (start > 0 && (number[start - 1] == '.' || number[start - 1] == ','))
        --start;
    if (start > 0 && (number[start - 1] == '-' || number[start - 1] == '+'))
        --start;
    number.remove_prefix(start);
    while (!number.empty() && IsQuoteUnit(static_cast<unsigned char>(number.back())))
        number.remove_suffix(1);
    trim();
    const std::size_t last = number.find_last_of(".,");
    const bool comma = last != std::string_view::npos && number[last] == ',';
    const std::string grouping = std::string(kCPFileBlankGrouping) + (comma ? "." : ",");
    double value = 0;
    if (!CPFileStrToNum(number, &value, comma ? CPFileDecimalSign::comma : CPFileDecimalSign::point, grouping))
        return false;
    *rate = value;
    return true;
}
