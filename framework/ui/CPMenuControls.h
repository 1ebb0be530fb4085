#pragma once
// Controls that are also menus: the pop-up button shows its chosen item,
// the pull-down button a fixed face (a title, or an image) over a menu for
// a one-shot choice. Either can start with the default items of one of the
// program's local menus (CPLocalMenus.h), which are then its permanent
// items: RemoveItems keeps exactly them. Whatever item the user chooses,
// the control sends its one command to its handler, which reads the choice
// back (GetValue).
//
// Values count the choosable items from 1, separators included: a pop-up's
// value is its platform position + 1, a pull-down's its platform position
// (its platform item 0 is the face). 0 when nothing is chosen.

#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenu.h"

class CPPopUpButtonHost;

class CPMenuControl : public CPControl {
public:
    CPMenuControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window, CPPane* parent,
                  unsigned int paneId, long left, long top, long width, long height, long resizing,
                  CPControlStyle style);

    virtual CPMenu* GetMenu() = 0;
    virtual CPPopUpButtonHost* GetPlatformMenuControl() = 0;
};

// What the pop-up and the pull-down share; made through them.
class CPMenuButton : public CPMenuControl, public CPMenu {
public:
    // Unbinds the host before the menu part goes.
    ~CPMenuButton() override;

    // Nothing outside 1 to the number of choosable items.
    void SetValue(int value) override;
    int GetValue() override;
    CPMenu* GetMenu() override { return this; }
    CPPopUpButtonHost* GetPlatformMenuControl() override { return mButton; }
    // The title of the chosen item; the buffer unchanged when none is.
    virtual unsigned char* GetValue(unsigned char* title);
    // Sends the control's command.
    virtual bool HandleMenuChanged();
    // With a command, its state whatever the item; without, enabled.
    bool GetMenuItemState(short item, bool* enabled, bool* checked) override;
    // The platform button has already selected the item.
    bool DoMenuItemAction(short item) override;
    // The local menu the control was made from; 0 for none.
    short GetMenuID() override { return mLocalMenu; }

protected:
    // `localMenu` 0 makes an empty menu. The initial value is not used here.
    CPMenuButton(bool pullsDown, short localMenu, CPCommandHandler* handler, CPBroadcaster* broadcaster,
                 unsigned long command, CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                 long top, long width, long height, long resizing, CPControlStyle style);

    CPPopUpButtonHost* Button() const { return mButton; }

private:
    // The number of choosable items.
    int ChoosableItems() const;

    bool mPullsDown;
    short mLocalMenu;
    CPPopUpButtonHost* mButton = nullptr;
};

class CPPopUpButton : public CPMenuButton {
public:
    CPPopUpButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
                  CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing,
                  int value, CPControlStyle style);
    // Every default item of the local menu becomes an item, an empty text
    // an empty item.
    CPPopUpButton(short menu, CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                  CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                  long height, long resizing, int value, CPControlStyle style);

    CPPopUpButtonHost* GetPlatformPopUpButton() const { return Button(); }
};

class CPPullDownButton : public CPMenuButton {
public:
    CPPullDownButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                     CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                     long height, long resizing, int value, CPControlStyle style);
    // An empty default text becomes a separator.
    CPPullDownButton(short menu, CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                     CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                     long height, long resizing, int value, CPControlStyle style);

    CPPopUpButtonHost* GetPlatformPullDownButton() const { return Button(); }
};

// A pull-down whose face shows a named application image.
class CPImagePullDownButton : public CPPullDownButton {
public:
    CPImagePullDownButton(unsigned char* imageName, unsigned char* toolTip, CPCommandHandler* handler,
                          CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window, CPPane* parent,
                          unsigned int paneId, long left, long top, long width, long height, long resizing, int value,
                          CPControlStyle style);
    CPImagePullDownButton(unsigned char* imageName, unsigned char* toolTip, short menu, CPCommandHandler* handler,
                          CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window, CPPane* parent,
                          unsigned int paneId, long left, long top, long width, long height, long resizing, int value,
                          CPControlStyle style);

private:
    void ShowImage(unsigned char* imageName, unsigned char* toolTip);
};
