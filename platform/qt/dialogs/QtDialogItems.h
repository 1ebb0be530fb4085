#pragma once
// The item objects of a description-driven dialog on Qt widgets (for the
// sources and tests of platform/qt). Each object makes its widget in a
// container view, keeps the item's value in widget terms and reports what
// the user does to its dialog host (CocoaDialogController).
//
// Controls take fixed heights whatever the description says: a button is 32
// high, an edit or password field 22, a pop-up 26, a combo box 28 starting 2
// units above the described top; a static text starts 1 unit lower. Values
// set by the program are never reported; only the user's changes are.
//
// Text typed, pasted, dropped or composed into an edit field or a combo box
// goes through the host's ShouldChangeText, every character of it: one
// refused character refuses the whole insertion. Ctrl stands for the
// Command key.
//
// An item owns its widget and lets it go with QtReleaseWidget; a widget
// reaches its item only while the item lives.
//
// Each family of items has a header of its own; this one brings them all.

#include "platform/qt/dialogs/CocoaDialogItem.h"
#include "platform/qt/dialogs/CocoaDialogButtons.h"
#include "platform/qt/dialogs/CocoaDialogTextItems.h"
#include "platform/qt/dialogs/CocoaDialogChoiceItems.h"
#include "platform/qt/dialogs/CocoaDialogGroupItems.h"
