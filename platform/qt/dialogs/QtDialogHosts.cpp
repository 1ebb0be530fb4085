/*
 * Hands out the Qt host factory as its framework base type.
 */
#include "platform/qt/dialogs/QtDialogHosts.h"

#include "platform/qt/dialogs/QtDialogController.h"

std::unique_ptr<CPDialogHostFactory> MakeQtDialogHostFactory()
{
    return std::make_unique<QtDialogHostFactory>();
}
