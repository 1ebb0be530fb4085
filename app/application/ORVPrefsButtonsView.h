#pragma once
// A bar of the preferences form's buttons: the toolbar background stretched
// over the whole bar and, from its right edge leftwards, "Enregistrer"
// (command 800), "Revenir" (803) and "Par défaut" (804). The buttons send
// their commands to the form view given at construction, which is also
// their broadcaster; they follow the bar's right edge.

#include "framework/ui/CPView.h"

#include <memory>

class CPButton;
class CPFormView;

class ORVPrefsButtonsView : public CPView {
public:
    static constexpr short kButtonWidth = 100;
    static constexpr short kButtonHeight = 24;
    static constexpr short kButtonTop = 5;

    ORVPrefsButtonsView(CPFormView* form, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                        long top, long width, long height, long resizing);
    // The buttons leave the bar and end with it.
    ~ORVPrefsButtonsView() override;

    void DrawContents(CPGraphicEnv* env, Rect imageRect, Rect area) override;

    CPButton* GetSaveButton() const { return mSave.get(); }
    CPButton* GetRevertButton() const { return mRevert.get(); }
    CPButton* GetDefaultButton() const { return mDefault.get(); }

private:
    std::unique_ptr<CPButton> mSave;
    std::unique_ptr<CPButton> mRevert;
    std::unique_ptr<CPButton> mDefault;
};
