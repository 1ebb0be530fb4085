/*
 * Builds a bar of three buttons placed from its right edge, each handing its command to the form,
 * and paints a picture behind them. The bar owns the buttons, while the form and the window are
 * only passed on to them.
 */
#include "app/application/ORVPrefsButtonsView.h"

#include "framework/core/CPString.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/forms/CPFormView.h"
#include "framework/ui/CPButtons.h"

namespace {

const unsigned char kBarBackground[] = "\x1aviewtoolbar_background.png";
// The size counts the length byte, the 26 characters and the closing zero, 28 in all; less 2, it
// must equal the length byte, 0x1a. A new name with an old length byte stops the build.
static_assert(sizeof(kBarBackground) - 2 == 0x1a);

// The buttons keep their distance to the bar's right edge.
constexpr long kFollowRightEdge = 0x02;

constexpr unsigned long kSaveCommand = 800;
constexpr unsigned long kRevertCommand = 803;
constexpr unsigned long kDefaultCommand = 804;

// The button whose left edge lies `fromRight` before the bar's right edge.
std::unique_ptr<CPButton> MakeBarButton(ORVPrefsButtonsView& bar, CPPaneContainer* window, CPFormView* form,
                                        unsigned int paneId, unsigned long command, long barWidth, short fromRight,
                                        const char* title)
{
    CPString text(title);
    return std::make_unique<CPButton>(form, form, command, window, &bar, paneId, barWidth - fromRight,
                                      ORVPrefsButtonsView::kButtonTop, ORVPrefsButtonsView::kButtonWidth,
                                      ORVPrefsButtonsView::kButtonHeight, kFollowRightEdge, kCPMomentaryButton,
                                      text, 0);
}

}  // namespace

ORVPrefsButtonsView::ORVPrefsButtonsView(CPFormView* form, CPPaneContainer* window, CPPane* parent,
                                         unsigned int paneId, long left, long top, long width, long height,
                                         long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing)
{
    // The distances grow by the button width, so the buttons touch: in a bar 600 wide their left
    // edges are at 500, 400 and 300.
    mSave = MakeBarButton(*this, window, form, 1, kSaveCommand, width, 100, "Enregistrer");
    mRevert = MakeBarButton(*this, window, form, 2, kRevertCommand, width, 200, "Revenir");
    mDefault = MakeBarButton(*this, window, form, 3, kDefaultCommand, width, 300,
                             "Par d\x8E"
                             "faut");
}

ORVPrefsButtonsView::~ORVPrefsButtonsView()
{
    // The buttons have this bar as parent, so they go before the base view is destroyed.
    mSave.reset();
    mRevert.reset();
    mDefault.reset();
}

void ORVPrefsButtonsView::DrawContents(CPGraphicEnv* env, Rect imageRect, Rect)
{
    if (env)
        env->DrawPicture(kBarBackground, imageRect);
}
