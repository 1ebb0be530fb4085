#pragma once
// What the fuzz targets over one exchange-file section share: the
// application's strings and recorded dialogs, which answer every question
// with a cancel; made once for the run, its record cleared for each input.

#include <cstddef>
#include <string>

#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPXMD.h"
#include "fuzz/FuzzTarget.h"
#include "tests/framework/core/CPRecordingDialogs.h"

struct FuzzRecordedDialogs {
    FuzzRecordedDialogs() { ORVInstallApplicationStringTable(); }
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
};

// Forgets, when one input ends, what it left in the record of dialogs. A
// record that kept growing from input to input would hold more memory after
// each one, and libFuzzer then scans the whole heap for a leak every time.
class FuzzForgetDialogsAtEnd {
public:
    explicit FuzzForgetDialogsAtEnd(CPRecordingDialogs& dialogs) : mDialogs(dialogs) {}
    ~FuzzForgetDialogsAtEnd()
    {
        mDialogs.shown.clear();
        mDialogs.progress.clear();
        mDialogs.answers.clear();
        mDialogs.typed.clear();
        mDialogs.picks.clear();
        mDialogs.passwords.clear();
    }
    FuzzForgetDialogsAtEnd(const FuzzForgetDialogsAtEnd&) = delete;
    FuzzForgetDialogsAtEnd& operator=(const FuzzForgetDialogsAtEnd&) = delete;

private:
    CPRecordingDialogs& mDialogs;
};

inline FuzzRecordedDialogs& FuzzDialogs()
{
    static FuzzRecordedDialogs environment;
    return environment;
}

// The start of one input: the record of dialogs cleared, and the platform
// its first byte picks (Mac or Windows text); the section follows that
// byte. False for an empty input.
inline bool FuzzSectionInput(const unsigned char* data, std::size_t size, CPPlatform* platform)
{
    FuzzDialogs().dialogs.shown.clear();
    if (size == 0)
        return false;
    *platform = data[0] & 1 ? kCPWindowsPlatform : kCPMacPlatform;
    return true;
}

// The checks of one section read: `read()` reads it into a fresh target,
// whose state `state()` tells of; refused, the target must be as it was
// just before (a fresh target's state holds the day it was made, so no
// state of an earlier input stands for it); taken, the section `write()`
// gives of it must be taken by `readBack(bytes, size)` into a fresh target.
template <class State, class Read, class Write, class ReadBack>
void FuzzCheckSection(State&& state, Read&& read, Write&& write, ReadBack&& readBack)
{
    const std::string before = state();
    if (!read()) {
        FuzzCheck(state() == before, "a refused section changes nothing");
        return;
    }
    const std::string written = write();
    FuzzCheck(readBack(reinterpret_cast<const unsigned char*>(written.data()), written.size()),
              "a section written is read back");
}
