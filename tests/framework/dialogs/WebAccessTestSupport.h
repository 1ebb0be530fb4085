#pragma once
// Web-access runners for tests: script texts run from memory, variables
// read back.

#include "framework/dialogs/CPWebAccessScripts.h"
#include "tests/framework/core/StringTestSupport.h"

#include <memory>
#include <string>

template <class Runner>
class WebAccessTestRunner : public Runner {
public:
    using Runner::Runner;

    // Runs the text at a new level and returns that level.
    long Run(const std::string& text)
    {
        CPHandleStream stream(CPNewHandle(text.data(), long(text.size())), true);
        const long level = ++this->mLevelCounter;
        this->ExecuteScript(&stream, level);
        return level;
    }
    using Runner::ExecuteScript;

    // The value, or "(none)" when the runner knows no such variable.
    std::string Var(const std::string& name, long index = 0)
    {
        unsigned char value[256];
        long level = 0;
        return this->GetVar(PStr(name), &level, value, index) ? Bytes(value) : "(none)";
    }
    std::shared_ptr<CPHtmlWebPage> Page(const std::string& name)
    {
        long level = 0;
        std::shared_ptr<CPHtmlWebPage> page;
        this->GetPage(PStr(name), &level, &page);
        return page;
    }
};

class TestWebAccess : public WebAccessTestRunner<CPWebAccess> {
public:
    TestWebAccess() : WebAccessTestRunner<CPWebAccess>(nullptr, nullptr) {}
};
