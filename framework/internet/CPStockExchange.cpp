#include "framework/internet/CPStockExchange.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"

#include <charconv>
#include <string>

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

bool CPReadStockRate(const unsigned char* text, double* rate)
{
    // Quote pages write "1 234,56", "1,234.56" or "12.5 EUR": the last
    // comma or point is the decimal one, those before it group thousands.
    std::string digits;
    std::string::size_type decimal = std::string::npos;
    for (short i = 1; i <= text[0]; ++i) {
        const char c = static_cast<char>(text[i]);
        if (c >= '0' && c <= '9') {
            digits += c;
        } else if (c == ',' || c == '.') {
            decimal = digits.size();
        }
    }
    if (digits.empty())
        return false;
    std::string number = digits;
    if (decimal != std::string::npos)
        number.insert(decimal, ".");
    // from_chars reads "." whatever the process locale says.
    double value = 0;
    const auto [end, failure] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (failure != std::errc() || end != number.data() + number.size())
        return false;
    *rate = value;
    return true;
}
