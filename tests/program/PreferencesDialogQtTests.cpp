// The application's preferences dialog on Qt widgets: every check box shows
// its whole label on the Qt font, and what follows on its line stands
// beyond it, inside the window.

#include "app/application/ORVPreferencesForm.h"
#include "framework/core/CPString.h"
#include "framework/ui/CPWindow.h"
#include "tests/platform/qt/host/QtFormTestSupport.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>

namespace {

// The application comes first and goes last.
struct ApplicationFirst {
    ScopedQtApplication application;
};

// Bases are built from left to right and destroyed in reverse, so the order of this list is what
// puts the application around the form hosts.
class PreferencesDialogOnQt : public ApplicationFirst, public QtFormHostsTest {};

// Gives an empty rectangle when the item or its pane is absent. Its left is 0 and its right -1, so
// a missing following item fails the "stands beyond" check instead of crashing.
QRect GeometryOf(ORVPreferencesFormView& form, unsigned int id)
{
    CPFormViewItem* item = form.GetItemByID(id);
    QWidget* widget = item && item->GetPane() ? WidgetOf(*item->GetPane()) : nullptr;
    return widget ? widget->geometry() : QRect();
}

}  // namespace

TEST_F(PreferencesDialogOnQt, EveryCheckBoxShowsItsWholeLabelAndTheItemsAfterItStandBeyond)
{
    // 0x8E is "é" in Mac Roman. The literal is cut after it because "f" is a hexadecimal digit and
    // would be read as part of the escape.
    auto* dialog = new ORVPreferencesDialog(supervisor, CPString("Pr\x8E"
                                                                 "f\x8E"
                                                                 "rences"),
                                            nullptr);
    ORVPreferencesFormView& form = *dialog->GetForm();
    for (unsigned int box : {kORVPrefsCheckForNewVersion, kORVPrefsWelcomeSound, kORVPrefsHasUserAgent}) {
        SCOPED_TRACE(box);
        auto* button = qobject_cast<QAbstractButton*>(WidgetOf(*form.GetItemByID(box)->GetPane()));
        ASSERT_NE(button, nullptr);
        // sizeHint is the width Qt asks for the whole label in the current font; a narrower button
        // would cut it.
        EXPECT_GE(button->width(), button->sizeHint().width());
    }
    struct Line {
        unsigned int box;
        unsigned int next;
    } const lines[] = {{kORVPrefsCheckForNewVersion, kORVPrefsCheckDelay},
                       {kORVPrefsHasUserAgent, kORVPrefsUserAgentBrowser}};
    Rect window;
    dialog->GetWindow()->GetPosition(&window);
    for (const Line& line : lines) {
        SCOPED_TRACE(line.box);
        const QRect next = GeometryOf(form, line.next);
        EXPECT_GT(next.left(), GeometryOf(form, line.box).right());
        // The limit is the window's width, not its right edge on the screen: a window from 100 to
        // 600 allows 500.
        EXPECT_LE(next.right(), window.right - window.left);
    }
    delete dialog;
}
