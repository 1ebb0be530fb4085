#pragma once
// The program's dialogs on Qt widgets as a test meets them on the screen:
// which dialog a window up now belongs to, and the widget of each of its
// items, to type into and click as the user does.

#include "framework/dialogs/CPDialogHost.h"
#include "platform/qt/dialogs/CocoaDialogItem.h"
#include "platform/qt/dialogs/QtDialogController.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QObject>
#include <QTest>

#include <map>
#include <memory>

// Over the program's dialog hosts: which dialog each window on screen
// belongs to, while the window lives.
class WatchingHostFactory : public CPDialogHostFactory {
public:
    WatchingHostFactory() : mProgram(CPSetDialogHostFactory(this)) {}
    ~WatchingHostFactory() override { CPSetDialogHostFactory(mProgram); }

    std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) override
    {
        std::unique_ptr<CPDialogHost> host = mProgram->MakeDialogHost(dialog);
        if (auto* controller = dynamic_cast<CocoaDialogController*>(host.get()))
            if (QDialog* window = controller->Window()) {
                mDialogs[window] = &dialog;
                QObject::connect(window, &QObject::destroyed, [this, window] { mDialogs.erase(window); });
            }
        return host;
    }

    // The dialog whose window is `window` when it is on screen.
    CPDialog* DialogOf(QWidget* window) const
    {
        auto found = window && window->isVisible() ? mDialogs.find(window) : mDialogs.end();
        return found == mDialogs.end() ? nullptr : found->second;
    }

private:
    CPDialogHostFactory* mProgram;
    std::map<QWidget*, CPDialog*> mDialogs;
};

// The Qt widget of item `n` of a dialog on Qt widgets.
inline QWidget* ViewOf(CPDialog& dialog, int n)
{
    auto& controller = static_cast<CocoaDialogController&>(*dialog.GetCocoaDialogController());
    auto* item = dynamic_cast<CocoaDialogItem*>(controller.GetDialogItemAtIndex(n));
    return item ? item->View() : nullptr;
}

// The field the user types into: the view itself or the one inside it.
inline QWidget* TypedFieldOf(QWidget* view)
{
    if (!view || qobject_cast<QLineEdit*>(view))
        return view;
    auto* inner = view->findChild<QLineEdit*>();
    return inner ? inner : view;
}

inline QString ShownTextOf(QWidget* view)
{
    if (auto* combo = qobject_cast<QComboBox*>(view))
        return combo->currentText();
    if (auto* field = qobject_cast<QLineEdit*>(view))
        return field->text();
    if (view)
        if (auto* field = view->findChild<QLineEdit*>())
            return field->text();
    return {};
}

// Item `n` of the dialog, a button, clicked with the mouse.
inline void ClickDialogItem(CPDialog& dialog, int n)
{
    auto& controller = static_cast<CocoaDialogController&>(*dialog.GetCocoaDialogController());
    if (auto* button = dynamic_cast<CocoaDialogButton*>(controller.GetDialogItemAtIndex(n)))
        QTest::mouseClick(button->Button(), Qt::LeftButton);
    else
        ADD_FAILURE() << "item " << n << " is not a button";
}
