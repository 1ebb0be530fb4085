#pragma once
// The factory of the Qt hosts of described dialogs (QtDialogHostFactory),
// for whoever installs it without seeing Qt.

#include "framework/dialogs/CPDialogHost.h"

#include <memory>

std::unique_ptr<CPDialogHostFactory> MakeQtDialogHostFactory();
