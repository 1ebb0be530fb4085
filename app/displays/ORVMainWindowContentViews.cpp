#include "app/displays/ORVMainWindowContentViews.h"

#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "framework/forms/CPFormValueSavers.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr RGBColor kORVContentTitleColor{23040, 26880, 30720};
constexpr RGBColor kORVContentCommentColor{39321, 39321, 39321};
constexpr RGBColor kORVContentHintColor{43690, 43690, 43690};
constexpr RGBColor kORVContentResultColor{65535, 65535, 65535};
constexpr long kORVContentKeepLeftTop = 12;
constexpr long kORVContentKeepRight = 2;
constexpr long kORVContentKeepLeft = 8;
constexpr long kORVContentFollowWidth = 16;
constexpr unsigned long kORVSaveAsCommand = 999;
constexpr unsigned long kORVRecallCommand = 99;  // + the simulation's number
constexpr unsigned long kORVStoreCommand = 199;
constexpr unsigned long kORVDeleteCommand = 299;
constexpr CPFormViewEvent kORVFormReloaded = 3;

unsigned char* ORVContentText(const char* utf8, unsigned char* text)
{
    return CPUtf8ToPString(utf8, text);
}

// A fitted static text of that size and colour.
std::unique_ptr<CPStaticText> ORVContentLabel(CPPaneContainer* window, CPPane* parent, unsigned int paneID, long left,
                                              long top, long width, long height, long binding,
                                              const unsigned char* text, unsigned short size, const RGBColor& color)
{
    unsigned char shown[256] = {0};
    if (text)
        CPStrCopy(text, shown);
    auto label = std::make_unique<CPStaticText>(nullptr, nullptr, 0, window, parent, paneID, left, top, width, height,
                                                binding, shown, 0);
    label->SetTextSize(size, true);
    label->SetTextColor(color);
    return label;
}

}  // namespace

// Header view ------------------------------------------------------------------------------------

ORVMainWindowHeaderView::ORVMainWindowHeaderView(const unsigned char* title, const unsigned char* comment,
                                                 CPWindow* window, CPPane* parent, unsigned int paneID, long left,
                                                 long top, long width, long height, long binding)
    : CPImageView(reinterpret_cast<const unsigned char*>("\x13" "formView_header.png"), window, parent, paneID, left,
                  top, width, height, binding)
{
    mTitleText = ORVContentLabel(window, this, 1, 10, 6, 0, 28, kORVContentKeepLeftTop, title, 22,
                                 kORVContentTitleColor);
    mCommentText = ORVContentLabel(window, this, 2, 10 + mTitleText->GetWidth() + 20, 13, 0, 28,
                                   kORVContentKeepLeftTop, comment, 14, kORVContentCommentColor);
}

ORVMainWindowHeaderView::~ORVMainWindowHeaderView()
{
    ORVDetachAndDelete(mCommentText);
    ORVDetachAndDelete(mTitleText);
}

// Data view --------------------------------------------------------------------------------------

ORVMainWindowDataView::ORVMainWindowDataView(CPFormView* form, CPFormViewDataSaver* saver, CPWindow* window,
                                             CPPane* parent, unsigned int paneID, long left, long top, long width,
                                             long height, long binding)
    : CPImageView(reinterpret_cast<const unsigned char*>("\x18" "formView_header_data.png"), window, parent, paneID,
                  left, top, width, height, binding),
      mFormView(form),
      mDataSaver(saver)
{
    unsigned char text[256];
    const long buttonLeft = GetWidth() - (10 + 100);
    mSaveButton = std::make_unique<CPButton>(this, nullptr, kORVSaveAsCommand, window, this, 2, buttonLeft, 3, 100, 18,
                                             kORVContentKeepRight, kCPMomentaryButton,
                                             ORVContentText("Enregistrer", text), 0);
    if (CPButtonHost* host = mSaveButton->GetPlatformButton())
        host->SetBezelStyle(kCPRoundRectBezel);
    mSaveButton->SetStyle(false, 10, false);

    mHintText = ORVContentLabel(window, this, 3, 10, 4, 0, 20, kORVContentKeepRight,
                                ORVContentText("Enregistrez et mémorisez vos différentes simulations ->", text), 12,
                                kORVContentHintColor);
    mHintText->MoveTo(static_cast<short>(buttonLeft - mHintText->GetWidth()), 4, false);

    unsigned char tip[256];
    unsigned char image[256];
    long x = 10;
    for (int i = 1; i <= kSlots; ++i) {
        unsigned char title[256];
        CPStrInsertVar(ORVContentText("Data ^1", title), 1, ORVContentText(std::to_string(i).c_str(), text));
        mRecallButtons[i - 1] = std::make_unique<CPViewHeaderButton>(
            this, nullptr, kORVRecallCommand + i, window, this, static_cast<unsigned int>(kORVRecallCommand + i), x, 3,
            100, 18, kORVContentKeepLeft, kCPMomentaryButton, title, 0);
        mRecallButtons[i - 1]->SetToolTip(ORVContentText("Rappelle les chiffres de la simulation", tip));
        x += 102;
        mStoreButtons[i - 1] = std::make_unique<CPViewHeaderImageButton>(
            ORVContentText("header_button_save.png", image),
            ORVContentText("Mémorise les chiffres actuels dans la simulation", tip), this, nullptr,
            kORVStoreCommand + i, window, this, static_cast<unsigned int>(kORVStoreCommand + i), x, 3, 18, 18,
            kORVContentKeepLeft, kCPMomentaryButton, ORVContentText("S", text), 0);
        x += 20;
        mDeleteButtons[i - 1] = std::make_unique<CPViewHeaderImageButton>(
            ORVContentText("header_button_delete.png", image), ORVContentText("Supprime la simulation", tip), this,
            nullptr, kORVDeleteCommand + i, window, this, static_cast<unsigned int>(kORVDeleteCommand + i), x, 3, 18,
            18, kORVContentKeepLeft, kCPMomentaryButton, ORVContentText("-", text), 0);
        x += 36;
    }
    Update();
}

ORVMainWindowDataView::~ORVMainWindowDataView()
{
    for (int i = kSlots; i >= 1; --i) {
        ORVDetachAndDelete(mDeleteButtons[i - 1]);
        ORVDetachAndDelete(mStoreButtons[i - 1]);
        ORVDetachAndDelete(mRecallButtons[i - 1]);
    }
    ORVDetachAndDelete(mHintText);
    ORVDetachAndDelete(mSaveButton);
}

void ORVMainWindowDataView::Update()
{
    int count = mDataSaver ? mDataSaver->GetNbOfArchives() : 0;
    if (count > kSlots)
        count = kSlots;
    mHintText->Show(count == 0);
    for (int i = 1; i <= kSlots; ++i) {
        const bool shown = i <= count;
        if (shown) {
            unsigned char name[256] = {0};
            mDataSaver->GetNthArchiveName(i, name);
            unsigned char title[256];
            if (i == mCurrentSet) {
                ORVContentText("√ ", title);
                CPStrConcat(title, name);
            } else {
                CPStrCopy(name, title);
            }
            mRecallButtons[i - 1]->SetTitle(title);
        }
        mRecallButtons[i - 1]->Show(shown);
        mStoreButtons[i - 1]->Show(shown);
        mDeleteButtons[i - 1]->Show(shown);
    }
}

bool ORVMainWindowDataView::GetCommandState(unsigned long, bool* enabled, bool*)
{
    if (enabled)
        *enabled = true;
    return true;
}

bool ORVMainWindowDataView::DoCommand(unsigned long command)
{
    const int count = mDataSaver ? mDataSaver->GetNbOfArchives() : 0;
    auto slot = [&](unsigned long base) {
        const long i = static_cast<long>(command) - static_cast<long>(base);
        return i >= 1 && i <= count ? static_cast<int>(i) : 0;
    };
    if (command >= 100 && command <= 199) {
        if (const int i = slot(kORVRecallCommand); i != 0) {
            mCurrentSet = static_cast<short>(i);
            mDataSaver->LoadFromArchive(i);
            if (mFormView) {
                mFormView->LoadData();
                mFormView->HandleItemEvent(mFormView, nullptr, kORVFormReloaded);
            }
        }
    } else if (command >= 200 && command <= 299) {
        if (const int i = slot(kORVStoreCommand); i != 0) {
            if (mFormView)
                mFormView->SaveData();
            mCurrentSet = static_cast<short>(i);
            mDataSaver->SaveToArchive(i);
        }
    } else if (command >= 300 && command <= 399) {
        if (const int i = slot(kORVDeleteCommand); i != 0) {
            mDataSaver->RemoveNthArchive(i);
            if (mCurrentSet == i)
                mCurrentSet = 0;
            else if (mCurrentSet > i)
                --mCurrentSet;
        }
    } else if (command == kORVSaveAsCommand && mDataSaver) {
        unsigned char question[256];
        unsigned char name[256];
        ORVContentText("Simulation", name);
        if (CPAskDialog(ORVContentText("Enregistrer sous quel nom ?", question), name) && name[0] != 0) {
            if (mFormView)
                mFormView->SaveData();
            mCurrentSet = static_cast<short>(mDataSaver->SaveToArchive(name));
        }
    }
    Update();
    return true;
}

// Form view --------------------------------------------------------------------------------------

ORVMainWindowFormView::ORVMainWindowFormView(CPFormViewDataSaver*, CPWindow* window, CPPane* parent,
                                             unsigned int paneID, long left, long top, long width, long height,
                                             long binding, CPFormView* parentForm)
    : CPFormView(window, parent, paneID, left, top, width, height, binding, parentForm)
{
}

// Result view ------------------------------------------------------------------------------------

ORVMainWindowResultView::ORVMainWindowResultView(CPFormView* form, CPFormViewItemsArranger* arranger,
                                                 const unsigned char* text, unsigned int paneID, long left, long top,
                                                 long width, long height, long binding)
    : CPFormViewImage(form, arranger, reinterpret_cast<const unsigned char*>("\x13" "formView_result.png"), paneID,
                      left, top, width, height, binding)
{
    mResultText = ORVContentLabel(form ? form->GetWindow() : nullptr, this, 1, 40, 2, GetWidth(), 20,
                                  kORVContentFollowWidth, text, 18, kORVContentResultColor);
}

ORVMainWindowResultView::~ORVMainWindowResultView()
{
    ORVDetachAndDelete(mResultText);
}
