#pragma once
// A runner for tests: runs script texts from memory, reads variables back
// and records what CALLBACK hands over.

#include "framework/languages/CPSimpleScript.h"

#include "tests/framework/core/StringTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

inline std::unique_ptr<CPHandleStream> ScriptStream(const std::string& text)
{
    return std::make_unique<CPHandleStream>(CPNewHandle(text.data(), long(text.size())), true);
}

class TestRunner : public CPSimpleScriptRunner {
public:
    explicit TestRunner(const CPFileContainer* container = nullptr) : CPSimpleScriptRunner(nullptr, container) {}

    // Runs the text at a new level and returns that level.
    long Run(const std::string& text)
    {
        auto stream = ScriptStream(text);
        const long level = ++mLevelCounter;
        ExecuteScript(stream.get(), level);
        return level;
    }
    using CPSimpleScriptRunner::ExecuteScript;

    // The value, or "(none)" when the runner knows no such variable.
    std::string Var(const std::string& name)
    {
        unsigned char value[256];
        long level = 0;
        return GetVar(PStr(name), &level, value, 0) ? Bytes(value) : "(none)";
    }
    void Set(const std::string& name, const std::string& value, long level = 1)
    {
        SetVar(level, PStr(name), PStr(value), 0);
    }

    bool CallBack(CPSimpleScriptCallBackParams& params) override
    {
        std::vector<std::pair<std::string, std::string>> line;
        for (unsigned int i = 1; i <= params.GetNumItems(); ++i) {
            CPSimpleScriptCallBackParam param;
            params.GetArrayItem(i, &param);
            line.emplace_back(Bytes(param.fName), Bytes(param.fValue));
        }
        callbacks.push_back(line);
        return endOnCallBack;
    }

    bool endOnCallBack = true;
    std::vector<std::vector<std::pair<std::string, std::string>>> callbacks;
};
