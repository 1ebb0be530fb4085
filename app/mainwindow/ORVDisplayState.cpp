/*
 * Defines the display state's destructor, which frees the change lists it owns.
 */
#include "app/mainwindow/ORVDisplayState.h"

ORVDisplayState::~ORVDisplayState() = default;
