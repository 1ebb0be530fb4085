#pragma once
// The bar a main window shows above its display to tell the user something
// about the current document: a line of white text on the message
// background, at most one button that runs a command of the caller, and a
// close box. The window makes it in ShowMessage and deletes it in
// HideMessage, which its close box calls.

#include "framework/core/CPCommand.h"
#include "framework/ui/CPView.h"

#include <memory>

class CPButton;
class CPPictureButton;
class CPStaticText;
class ORVMainWindow;

class ORVMainWindowMessageView : public CPView, public CPCommandHandler {
public:
    static constexpr long kHeight = 25;
    // The commands of its own controls.
    static constexpr unsigned long kButtonCommand = 1;
    static constexpr unsigned long kCloseCommand = 2;

    ORVMainWindowMessageView(ORVMainWindow& mainWindow, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                             long left, long top, long width, long height, long resizing);
    ~ORVMainWindowMessageView() override;

    // Shows `text`; with a button title, the button (made 150 pixels from
    // the right edge when there is none) runs `command` of `target`;
    // without one, the button goes.
    virtual void SetMessage(const unsigned char* text, const unsigned char* buttonTitle, CPCommandHandler* target,
                            unsigned long command);
    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;

    void BecomeTheTarget() override {}
    // The button as the target answers for its command (enabled without a
    // target); everything else enabled.
    bool GetCommandState(unsigned long command, bool* enabled, bool* mark) override;
    // The button runs the target's command; the close box hides the bar.
    bool DoCommand(unsigned long command) override;

    CPStaticText* GetTextPane() const { return mText.get(); }
    CPButton* GetButton() const { return mButton.get(); }
    CPPictureButton* GetCloseBox() const { return mCloseBox.get(); }

private:
    ORVMainWindow& mMainWindow;
    std::unique_ptr<CPStaticText> mText;
    std::unique_ptr<CPButton> mButton;
    std::unique_ptr<CPPictureButton> mCloseBox;
    CPCommandHandler* mTarget = nullptr;
    unsigned long mTargetCommand = 0;
};
