#include "app/application/ORVWindow.h"

#include "app/application/ORVContainer.h"

ORVWindow::ORVWindow(short positionID, CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title,
                     long attributes, CPWindowPos* position)
    : CPWindow(owner, kind, title, attributes, position), mPositionID(positionID)
{
    if (gContainer)
        gContainer->AddWindow(*this);
}

ORVWindow::~ORVWindow()
{
    if (gContainer)
        gContainer->RemoveWindow(*this);
}

void ORVWindow::Killed()
{
    if (gContainer)
        gContainer->RemoveWindow(*this);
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
