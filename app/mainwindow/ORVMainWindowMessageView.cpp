/*
 * Builds a message bar on demand and routes its clicks. SetMessage may be called again on the same
 * bar: it reuses the text pane and close box it has, and replaces the stored target and command.
 * The button and the close box send their commands to the bar itself; DoCommand then passes a
 * button press on to the stored target and a close to the main window.
 */
#include "app/mainwindow/ORVMainWindowMessageView.h"

#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPTextControls.h"
#include "framework/ui/CPWindow.h"

#include <cstring>

namespace {

constexpr long kKeepToRight = 2;
constexpr long kTextResizing = 4;
constexpr long kButtonFromRight = 150;
constexpr long kCloseBoxFromRight = 20;
// A Pascal string: the first byte, 0x0f, gives the length of the 15 characters after it. With that
// byte and the closing zero the array takes 17 bytes, so the assertion subtracts 2 and stops the
// build if name and length ever differ.
const unsigned char kMessageBackground[] = "\x0fmessage_bkg.png";
static_assert(sizeof(kMessageBackground) - 2 == 0x0f);

}  // namespace

ORVMainWindowMessageView::ORVMainWindowMessageView(ORVMainWindow& mainWindow, CPPaneContainer* window,
                                                   CPPane* parent, unsigned int paneId, long left, long top,
                                                   long width, long height, long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing), mMainWindow(mainWindow)
{
}

ORVMainWindowMessageView::~ORVMainWindowMessageView()
{
    ORVDetachAndDelete(mText);
    ORVDetachAndDelete(mButton);
    ORVDetachAndDelete(mCloseBox);
}

void ORVMainWindowMessageView::SetMessage(const unsigned char* text, const unsigned char* buttonTitle,
                                          CPCommandHandler* target, unsigned long command)
{
    // The target is borrowed, not owned: it must stay alive as long as the bar can ask for its
    // state or run its command.
    mTarget = target;
    mTargetCommand = command;
    CPPaneContainer* window = mMainWindow.GetWindow();
    if (!mText) {
        mText = std::make_unique<CPStaticText>(nullptr, nullptr, 0, window, this, 1, 6, 4, 1024, 20, kTextResizing,
                                               nullptr, 0);
        mText->SetTextColor({0xFFFF, 0xFFFF, 0xFFFF});
        mText->SetTextSize(12, false);
    }
    unsigned char shown[256];
    // Byte 0 is the length, so a text of 5 characters copies 6 bytes, and the longest, 255, just
    // fills the buffer. Unlike buttonTitle, text must not be null.
    std::memcpy(shown, text, static_cast<std::size_t>(text[0]) + 1);
    mText->SetText(shown, false);

    if (buttonTitle && buttonTitle[0] != 0) {
        if (!mButton) {
            unsigned char none[1] = {0};
            // The button carries the bar's own command, so a target command of 2 is not mistaken
            // for the close box. In a bar 800 pixels wide it spans 650 to 770, and the close box
            // 780 to 794.
            mButton = std::make_unique<CPButton>(this, nullptr, kButtonCommand, window, this, 1,
                                                 GetWidth() - kButtonFromRight, 4, 120, 16, kKeepToRight,
                                                 kCPMomentaryButton, none, 0);
            if (CPButtonHost* host = mButton->GetPlatformButton())
                host->SetBezelStyle(kCPRoundRectBezel);
        }
        unsigned char title[256];
        std::memcpy(title, buttonTitle, static_cast<std::size_t>(buttonTitle[0]) + 1);
        mButton->SetTitle(title);
    } else {
        ORVDetachAndDelete(mButton);
    }

    if (!mCloseBox) {
        unsigned char picture[256];
        unsigned char help[256];
        unsigned char none[1] = {0};
        mCloseBox = std::make_unique<CPPictureButton>(
            CPUtf8ToPString("message_close_box.png", picture), CPUtf8ToPString("Fermer la barre des messages", help),
            this, nullptr, kCloseCommand, window, this, 1, GetWidth() - kCloseBoxFromRight, 8, 14, 14, kKeepToRight,
            kCPMomentaryButton, none, 0);
    }
}

void ORVMainWindowMessageView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    if (env)
        env->DrawPicture(kMessageBackground, imageRect);
}

bool ORVMainWindowMessageView::GetCommandState(unsigned long command, bool* enabled, bool* mark)
{
    // The target's return value is dropped, as the bar answers true either way. In the other
    // branch mark is left untouched.
    if (command == kButtonCommand && mTarget)
        mTarget->GetCommandState(mTargetCommand, enabled, mark);
    else
        *enabled = true;
    return true;
}

bool ORVMainWindowMessageView::DoCommand(unsigned long command)
{
    if (command == kButtonCommand) {
        if (mTarget)
            mTarget->DoCommand(mTargetCommand);
        return true;
    }
    if (command == kCloseCommand) {
        // HideMessage deletes this bar, so no member may be used after the call.
        mMainWindow.HideMessage();
        return true;
    }
    return false;
}
