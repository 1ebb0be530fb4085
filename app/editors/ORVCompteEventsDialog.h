#pragma once
// The list of the events an account finds due when it opens: each row is
// marked to be done now ("Activé"), later ("Reporté") or never
// ("Supprimé"); the marks go straight into the caller's array.

#include <cstdint>

#include "app/application/ORVOpenEvent.h"
#include "framework/core/CPCollections.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLists.h"

class ORVCompteInterface;
class ORVUserPreferences;

inline constexpr short kORVEventsDialogID = 1200;
enum : short {
    kORVEventsOK = 1,
    kORVEventsLater = 2,
    kORVEventsList = 3,
    kORVEventsPostpone = 4,
    kORVEventsDelete = 5,
    kORVEventsActivate = 6,
};

// One row per event of the array (row k shows entry k + 1): the date, the
// event's text and its state at the right end.
class ORVOpenEventsListItem : public CPDialogListItem {
public:
    static constexpr short kRowHeight = 18;

    ORVOpenEventsListItem(CPDialog* dialog, short item, CPArray_T<ORVOpenEvent>& events, bool focus);
    ~ORVOpenEventsListItem() override;

    void DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected) override;

    // The colour of a row's text: the default text colour for a quote
    // update or in dark mode, the selected-text colour on a selected row,
    // else the group's colour 3, 4 or 5 for a planned, committed or
    // reconciled operation when the group has it. False leaves the current
    // colour.
    static bool RowColor(CPGraphicEnv* env, const ORVOpenEvent& event, bool selected, ORVUserPreferences* group,
                         RGBColor* colour);

private:
    CPArray_T<ORVOpenEvent>& mEvents;
};

// Runs the events dialog over `events` (changed in place, whatever the
// answer): true on OK, false on "Plus-tard".
bool ORVRunCompteEventsDialog(const ORVCompteInterface* compte, CPArray_T<ORVOpenEvent>& events);

// The marks one button gives the event of `row` (0-based), with the walks
// over the other occurrences of the same record. Rows are redrawn through
// `list` when given.
void ORVMarkOpenEvent(CPArray_T<ORVOpenEvent>& events, std::int64_t row, short button, CPDialogListItem* list);
