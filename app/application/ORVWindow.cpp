/*
 * Ties a window's life to the container's list and to the stored positions of its document.
 * Construction registers the window; killing it takes it off the list, saves its place and only
 * then lets the base class finish. Changes of title and order go through the base class first, so
 * that the container is told of them once made. The container, the positions and the preferences
 * may each be absent, and the step that needs them is then skipped. Modules get their windows
 * through an installed factory, which must be set before ORVMakeWindow is called.
 */
#include "app/application/ORVWindow.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/application/ORVResourceSets.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPException.h"
#include "platform/services/ResourceMap.h"

namespace {

ORVWindowFactory* gWindowFactory = nullptr;

}  // namespace

ORVWindow::ORVWindow(short positionID, CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title,
                     long attributes, CPWindowPos* position)
    : CPWindow(owner, kind, title, attributes, position), mPositionID(positionID), mShowViewID(positionID)
{
    // Runs while a derived class is still unbuilt: a virtual call made by the container here
    // reaches the versions of this class or its bases.
    if (gContainer)
        gContainer->AddWindow(*this);
}

ORVWindow::ORVWindow(ORVWindowPosSet& positions, short positionID, CPWindowOwner& owner, CPWindowKind kind,
                     const unsigned char* title, long attributes, CPWindowPos* position)
    : ORVWindow(positionID, owner, kind, title, attributes, position)
{
    // Set after the delegated constructor has registered the window, so during AddWindow
    // GetWindowPositions still answers null.
    mPositions = &positions;
}

ORVWindow::~ORVWindow()
{
    // A killed window comes here a second time, so RemoveWindow has to accept a window it no
    // longer lists. No position is saved on this path.
    if (gContainer)
        gContainer->RemoveWindow(*this);
}

void ORVWindow::Killed()
{
    if (gContainer)
        gContainer->RemoveWindow(*this);
    // Before the base's Killed, because the rectangle and title are read from the window itself.
    SavePosition();
    CPWindow::Killed();
}

void ORVWindow::SetName(const unsigned char* title)
{
    CPWindow::SetName(title);
    if (gContainer)
        gContainer->WindowNameChanged(*this);
}

void ORVWindow::MovedToFront()
{
    CPWindow::MovedToFront();
    if (gContainer)
        gContainer->WindowToFront(*this);
}

void ORVWindow::MovedToBack()
{
    CPWindow::MovedToBack();
    if (gContainer)
        gContainer->WindowToBack(*this);
}

void ORVWindow::SavePosition()
{
    if (!mPositions)
        return;
    try {
        CPWindowPos position{};
        // Read first so that GetPosition replaces only what the window knows; with no record the
        // other values stay zero.
        mPositions->ReadResource(mPositionID, &position);
        GetPosition(&position);
        unsigned char title[256] = {0};
        GetName(title);
        mPositions->WriteResource(mPositionID, title, position);
    } catch (const CPException& failure) {
        // A place the file has no room left for is a layout given up, told
        // by the document that keeps it when it tells it.
        if (failure.GetError() != kAddResourceFailedError || !mPositions->TellPlaceGivenUp())
            CPReportCurrentException();
    } catch (...) {
        // The window goes all the same; the user learns its place was not kept.
        CPReportCurrentException();
    }
}

bool ORVWindow::LoadPosition()
{
    CPWindowPos position{};
    const bool stored = mPositions && mPositions->ReadResource(mPositionID, &position);
    if (!stored)
        GetPosition(&position);
    CheckPosition(&position);
    SetPosition(position);
    return stored;
}

CPNullObject* ORVWindow::GetPlatformModelObject() const
{
    return const_cast<ORVWindow*>(this);
}

long ORVWindow::GetShowViewEvent() const
{
    // Tests the view id and not the position id, so SetShowViewID can bring a window under this
    // rule or take it out. A view id other than 1014 is returned unchanged.
    if (mShowViewID != kUserWindowID || !gGlobalPrefs)
        return mShowViewID;
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    if (!group)
        return mShowViewID;
    CPFileSpec file;
    group->GetFileSpec(&file);
    return gGlobalPrefs->IsSampleUserFileSpec(1, file) ? kSampleUserViewEvent : mShowViewID;
}

ORVWindowFactory* ORVSetWindowFactory(ORVWindowFactory* factory)
{
    // Handing back the previous factory lets a caller put it back later.
    ORVWindowFactory* previous = gWindowFactory;
    gWindowFactory = factory;
    return previous;
}

ORVWindowFactory* ORVGetWindowFactory()
{
    return gWindowFactory;
}

CPWindow* ORVMakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                        const unsigned char* title, long attributes, CPWindowPos* position)
{
    if (!gWindowFactory) {
        unsigned char message[256];
        CPUtf8ToPString("Aucune fabrique de fenêtres n'est installée.", message);
        throw CPException(message);
    }
    return gWindowFactory->MakeWindow(positions, windowID, owner, kind, title, attributes, position);
}
