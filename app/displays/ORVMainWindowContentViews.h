#pragma once
// Views that dress the content of a display: a banner with a title and a
// comment, a strip of saved simulations for a form, a form pane and a
// result banner inside a form.

#include <array>
#include <memory>

#include "framework/core/CPCommand.h"
#include "framework/forms/CPFormContainerItems.h"
#include "framework/forms/CPFormView.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPTextControls.h"

class CPFormViewDataSaver;
class CPWindow;

// "formView_header.png" with a title and, right of it, a comment.
class ORVMainWindowHeaderView : public CPImageView {
public:
    ORVMainWindowHeaderView(const unsigned char* title, const unsigned char* comment, CPWindow* window, CPPane* parent,
                            unsigned int paneID, long left, long top, long width, long height, long binding);
    ~ORVMainWindowHeaderView() override;

    CPStaticText* GetTitleText() const { return mTitleText.get(); }
    CPStaticText* GetCommentText() const { return mCommentText.get(); }

private:
    std::unique_ptr<CPStaticText> mTitleText;
    std::unique_ptr<CPStaticText> mCommentText;
};

// The saved simulations of a form: a button that saves the form's values
// under a new name, and for each of the (at most ten) simulations a button
// that recalls it, one that stores the current values in it and one that
// deletes it. The form and the store are not owned.
class ORVMainWindowDataView : public CPImageView, public CPCommandHandler {
public:
    static constexpr int kSlots = 10;

    ORVMainWindowDataView(CPFormView* form, CPFormViewDataSaver* saver, CPWindow* window, CPPane* parent,
                          unsigned int paneID, long left, long top, long width, long height, long binding);
    ~ORVMainWindowDataView() override;

    // The slots of the stored simulations shown, the others hidden; the
    // hint only while there is none; the simulation in use marked "√".
    void Update();

    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    // 100 + i recalls simulation i + 1, 200 + i stores in it, 300 + i
    // deletes it, 999 saves under a name asked for; then Update.
    bool DoCommand(unsigned long command) override;

    short GetCurrentSet() const { return mCurrentSet; }
    CPStaticText* GetHintText() const { return mHintText.get(); }
    CPViewHeaderButton* GetRecallButton(int slot) const { return mRecallButtons[slot - 1].get(); }
    CPViewHeaderImageButton* GetStoreButton(int slot) const { return mStoreButtons[slot - 1].get(); }
    CPViewHeaderImageButton* GetDeleteButton(int slot) const { return mDeleteButtons[slot - 1].get(); }

private:
    std::unique_ptr<CPButton> mSaveButton;
    std::unique_ptr<CPStaticText> mHintText;
    std::array<std::unique_ptr<CPViewHeaderButton>, kSlots> mRecallButtons;
    std::array<std::unique_ptr<CPViewHeaderImageButton>, kSlots> mStoreButtons;
    std::array<std::unique_ptr<CPViewHeaderImageButton>, kSlots> mDeleteButtons;
    CPFormView* mFormView;            // not owned
    CPFormViewDataSaver* mDataSaver;  // not owned
    short mCurrentSet = 0;            // the simulation in use, 0 for none
};

class ORVMainWindowFormView : public CPFormView {
public:
    ORVMainWindowFormView(CPFormViewDataSaver* saver, CPWindow* window, CPPane* parent, unsigned int paneID, long left,
                          long top, long width, long height, long binding, CPFormView* parentForm);
};

// "formView_result.png" in a form, with a text in white.
class ORVMainWindowResultView : public CPFormViewImage {
public:
    ORVMainWindowResultView(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* text,
                            unsigned int paneID, long left, long top, long width, long height, long binding);
    ~ORVMainWindowResultView() override;

    CPStaticText* GetResultText() const { return mResultText.get(); }

private:
    std::unique_ptr<CPStaticText> mResultText;
};
