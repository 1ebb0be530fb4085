#include "framework/dialogs/CPSplashDialog.h"

#include "framework/core/CPSystemInfo.h"
#include "system/RunLoop.h"
#include "system/TickCount.h"

CPSplashDialog::CPSplashDialog(short dialogID, unsigned int duration, CPDialogFilterProc filter)
    : CPDialog(dialogID, filter, nullptr, 1, 0, 0, 0, 12), mSplashDuration(duration)
{
}

void CPSplashDialog::Process()
{
    mSplashStartTick = TickCount();
    if (CPGetSystemVersion() >= CPMakeSystemVersion(10, 0, 0))
        Resize(-1, 0);
    HideItem(1);
    Show();
    if (mSplashDuration == 0) {
        while (WaitForAction() == -1) {
        }
        return;
    }
    RunMainLoopFor(static_cast<unsigned long>(mSplashDuration) * 1000UL);
}
