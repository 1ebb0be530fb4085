#pragma once
// A window of the application other than a main window (a module's, a
// chart's, a print preview): from its construction until it is killed it is
// registered with the application container, which it keeps informed of its
// title and of its order on screen. Its position id tells which kind of
// window it is; id 1014 is the user's window, which the container keeps in
// the first place of its list.
//
// A window given its document's window positions keeps its place there
// under its id, named after its title: written when it is killed, read back
// when it is placed.
//
// It also carries the id of the view to show when it is brought forward
// (its position id until told otherwise).

#include "framework/ui/CPWindow.h"

class ORVWindowPosSet;

class ORVWindow : public CPWindow {
public:
    static constexpr short kUserWindowID = 1014;
    // What a window showing the user's view (1014) answers for it while the
    // first sample group is the current group.
    static constexpr long kSampleUserViewEvent = 998;

    // Registers with gContainer, when there is one.
    ORVWindow(short positionID, CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title, long attributes,
              CPWindowPos* position);
    // The same, keeping its position in `positions` (not owned: the
    // document's set outlives its windows).
    ORVWindow(ORVWindowPosSet& positions, short positionID, CPWindowOwner& owner, CPWindowKind kind,
              const unsigned char* title, long attributes, CPWindowPos* position);
    // A window deleted without being killed leaves the container's list
    // all the same, so that the list never holds a dead window.
    ~ORVWindow() override;

    // Leaves the container's list, saves its position, then the base's.
    void Killed() override;
    // The base's, then the container is told.
    void SetName(const unsigned char* title) override;
    void MovedToFront() override;
    void MovedToBack() override;

    // With positions: the window's rectangle under its id, the four values
    // the window does not use kept as stored. A failed write is reported.
    void SavePosition() override;
    // Placed where the record of its id says, or where it is when there is
    // no record (or no positions), checked against the screens either way;
    // true only when a record was found.
    bool LoadPosition() override;
    // The window itself.
    CPNullObject* GetPlatformModelObject() const override;

    void SetShowViewID(long id) { mShowViewID = id; }
    // The show view id; kSampleUserViewEvent instead of the user's view
    // while the first sample group is the current group.
    long GetShowViewEvent() const;

    short GetPositionID() const { return mPositionID; }
    bool IsUserWindow() const { return mPositionID == kUserWindowID; }
    ORVWindowPosSet* GetWindowPositions() const { return mPositions; }

private:
    short mPositionID;
    long mShowViewID;
    ORVWindowPosSet* mPositions = nullptr;  // not owned
};

// What makes the windows of modules (the main window frame installs it).
class ORVWindowFactory {
public:
    virtual ~ORVWindowFactory() = default;
    // A window for `owner` keeping its position in `positions` under
    // `windowID`; the owner takes it with its SetWindow.
    virtual CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                                 const unsigned char* title, long attributes, CPWindowPos* position) = 0;
};

// Installs `factory` (not owned; null removes it) and returns the previous one.
ORVWindowFactory* ORVSetWindowFactory(ORVWindowFactory* factory);
ORVWindowFactory* ORVGetWindowFactory();
// Through the installed factory; throws a CPException saying so when none
// is installed.
CPWindow* ORVMakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                        const unsigned char* title, long attributes, CPWindowPos* position);
