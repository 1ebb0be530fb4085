#pragma once
// The system's doubles for tests: a process launcher, a system log and a
// web browser that record what they were given.

#include "system/ProcessLauncher.h"
#include "system/SystemInfo.h"
#include "system/WebBrowser.h"

#include <algorithm>
#include <string>
#include <vector>

// A launcher for tests: it starts nothing, records what it was asked and
// answers whether a program is one it "knows".
class RecordingProcessLauncher : public ProcessLauncher {
public:
    struct Start {
        std::string program;
        std::vector<std::string> arguments;
    };

    std::vector<Start> starts;
    // The programs that start; any other fails.
    std::vector<std::string> startable;
    std::string calculator;

    bool StartDetached(const std::string& program, const std::vector<std::string>& arguments) override
    {
        starts.push_back({program, arguments});
        return std::find(startable.begin(), startable.end(), program) != startable.end();
    }
    std::string DesktopCalculator() override { return calculator; }
};

// A sink that keeps the lines, for tests.
class RecordingSystemLogSink : public SystemLogSink {
public:
    void Write(const std::string& utf8) override { lines.push_back(utf8); }
    std::vector<std::string> lines;
};

// A browser that notes the addresses handed to it, in a list the test
// keeps, and takes them all.
class RecordingWebBrowser : public WebBrowser {
public:
    explicit RecordingWebBrowser(std::vector<std::string>& opened) : mOpened(opened) {}
    bool Open(const std::string& url) override
    {
        mOpened.push_back(url);
        return true;
    }

private:
    std::vector<std::string>& mOpened;
};
