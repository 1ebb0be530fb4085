#pragma once
// A script runner that delivers the rate rows a test gives, as the rates
// script would, and notes how it was run.

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPInternetScripts.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPStream.h"
#include "tests/framework/core/StringTestSupport.h"

#include <string>
#include <vector>

// Delivers its rows to the rate function as the rates script would.
class RatesScript : public CPInternetScriptService {
public:
    struct Row {
        std::string code;
        std::string name;
        double rate;
    };
    std::vector<Row> rows;
    bool result = true;
    std::string errorText;  // what the run leaves in the error text
    int runs = 0;
    std::string address, name, reference;
    bool cached = false;
    long lifetime = 0;
    CPWebView* view = nullptr;
    bool logged = false;

    bool UpdateDevises(CPCommandHandler*, CPFileContainer* scripts, const unsigned char* scriptName,
                       CPFileSpec* cacheFolder, long age, const unsigned char* devise, CPDevisesCallBack callBack,
                       long data, unsigned char* error, CPWebView* shownIn, CPStream* log) override
    {
        ++runs;
        address = Bytes(scripts->GetAddress());
        name = Bytes(scriptName);
        reference = Bytes(devise);
        cached = cacheFolder != nullptr;
        lifetime = age;
        view = shownIn;
        if (log) {
            logged = true;
            log->WriteData("URL: https://h/p/\r", 18);
        }
        for (const Row& row : rows) {
            unsigned char code[256], currency[256];
            CPUtf8ToPString(row.code, code);
            CPUtf8ToPString(row.name, currency);
            callBack(data, code, currency, 0, row.rate);
        }
        if (!errorText.empty())
            CPUtf8ToPString(errorText, error);
        return result;
    }
    bool GetReleveInternet(CPCommandHandler*, CPFileContainer*, const unsigned char*, CPFileSpec*, long, short,
                           const CPReleveInternetParam*, CPReleveCallBack, long, unsigned char*, CPStream*,
                           const bool*) override
    {
        return false;
    }
};
