#pragma once
// Where the list-choice, settings, operation and split-line dialogs open:
// program-wide top-left corners that the open group loads from its
// dialog-position set and saves there, under the record IDs below.

#include "framework/core/CPGeometry.h"

inline constexpr short kORVOperationPosID = 2010;
inline constexpr short kORVSousOperationPosID = 2011;
inline constexpr short kORVEnumerationPosID = 2012;
inline constexpr short kORVPreferencesPosID = 2013;

extern Point gEnumerationDialogPos;
extern Point gPreferencesDialogPos;
extern Point gOperationDialogPos;
extern Point gSousOperationDialogPos;
