#pragma once
// What the fuzz targets over one exchange-file section share: the
// application's strings and recorded dialogs, which answer every question
// with a cancel; made once for the run, its record cleared for each input.

#include "app/resources/strings/ORVStrings.h"
#include "tests/framework/core/CPRecordingDialogs.h"

struct FuzzRecordedDialogs {
    FuzzRecordedDialogs() { ORVInstallApplicationStringTable(); }
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
};

inline FuzzRecordedDialogs& FuzzDialogs()
{
    static FuzzRecordedDialogs environment;
    return environment;
}
