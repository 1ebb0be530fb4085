#pragma once
// A dialog shown without a default button (about and welcome screens),
// either until the user hits an item or for a fixed number of seconds.

#include "framework/dialogs/CPDialog.h"

#include <cstdint>

class CPSplashDialog : public CPDialog {
public:
    // `duration` in seconds; 0 waits for the first hit.
    CPSplashDialog(short dialogID, unsigned int duration, CPDialogFilterProc filter = nullptr);

    // Hides item 1 and shows the dialog, then waits: for the first hit of
    // any item, or for the duration while the program's events go on (hits
    // do not shorten it). The dialog stays on screen until it is destroyed.
    void Process();

private:
    std::uint32_t mSplashDuration;
    std::uint32_t mSplashStartTick = 0;
};
