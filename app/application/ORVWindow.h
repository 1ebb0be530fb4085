#pragma once
// A window of the application other than a main window (a module's, a
// chart's, a print preview): from its construction until it is killed it is
// registered with the application container, which it keeps informed of its
// title and of its order on screen. Its position id tells which kind of
// window it is; id 1014 is the user's window, which the container keeps in
// the first place of its list.

#include "framework/ui/CPWindow.h"

class ORVWindow : public CPWindow {
public:
    static constexpr short kUserWindowID = 1014;

    // Registers with gContainer, when there is one.
    ORVWindow(short positionID, CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title, long attributes,
              CPWindowPos* position);
    // A window deleted without being killed leaves the container's list
    // all the same, so that the list never holds a dead window.
    ~ORVWindow() override;

    // Leaves the container's list, saves its position, then the base's.
    void Killed() override;
    // The base's, then the container is told.
    void SetName(const unsigned char* title) override;
    void MovedToFront() override;
    void MovedToBack() override;

    short GetPositionID() const { return mPositionID; }
    bool IsUserWindow() const { return mPositionID == kUserWindowID; }

private:
    short mPositionID;
};
