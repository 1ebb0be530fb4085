#pragma once
// What the platform's run loop asks of the program: start it, hand it the
// files the system (or the command line) wants opened, tell it the
// application became active, and end it. The program implements it above
// the platform; the run loop knows nothing else of the program.

#include <functional>
#include <string>
#include <vector>

class CPApplicationDelegate {
public:
    virtual ~CPApplicationDelegate() = default;

    // Once, before the event loop runs: makes the application object and
    // starts it. `quit` stops the event loop; the delegate calls it once, at
    // the end of its terminate path, however that path was taken.
    virtual void AwakeFromNib(std::function<void()> quit) = 0;
    // False for what is not an existing file; otherwise the program's answer.
    virtual bool OpenFile(const std::string& utf8Path) = 0;
    // The files of one request (the command line's), each handed to
    // OpenFile, in the order the program takes them (by default the order
    // given); whether each was opened, in the order given.
    virtual std::vector<bool> OpenFiles(const std::vector<std::string>& utf8Paths)
    {
        std::vector<bool> opened;
        for (const std::string& path : utf8Paths)
            opened.push_back(OpenFile(path));
        return opened;
    }
    // Once, when the event loop runs and the files of the command line have
    // been handed to OpenFile; `filesGiven` tells whether there were any.
    virtual void ApplicationDidFinishLaunching(bool filesGiven) = 0;
    virtual void ApplicationDidBecomeActive() = 0;
    // The end of the run, once: the application object goes, then `quit`.
    virtual void Terminate() = 0;
    virtual bool IsTerminated() const = 0;
};
