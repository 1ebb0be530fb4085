#pragma once
// The system feedback of a program with widgets: the desktop's alert sound
// and the modifiers of the keyboard as the widgets see them.

#include "system/SystemFeedback.h"

#include <memory>

std::unique_ptr<SystemFeedback> MakeQtSystemFeedback();
