/*
 * Turns an event into the texts the events dialog shows, a line and a state, both taken from one
 * string list, and maps a transfer's letter to an action. Nothing is kept between calls.
 */
#include "app/application/ORVOpenEvent.h"

#include "framework/core/CPStringUtils.h"

#include <iterator>

namespace {

constexpr short kEventTexts = 375;

// Entry of list 375 for each action, in action order.
constexpr short kActionEntries[] = {51, 52, 53, 54, 55, 57, 56};

constexpr short kQuotesEntry = 75;
constexpr short kHandheldEntry = 58;
constexpr short kActiveEntry = 59;
constexpr short kPostponedEntry = 60;
constexpr short kDeletedEntry = 61;

}  // namespace

unsigned char* ORVOpenEvent::GetLineText(unsigned char* out) const
{
    // Entry 0 means that no text was found. The kind is tested before the action, so quotes and
    // handheld events ignore theirs. The last two table entries are crossed: action 5 takes entry
    // 57 and action 6 takes 56.
    short entry = 0;
    if (kind == kOpenEventQuotes)
        entry = kQuotesEntry;
    else if (kind == kOpenEventHandheld)
        entry = kHandheldEntry;
    else if (action < std::size(kActionEntries))
        entry = kActionEntries[action];
    if (entry == 0) {
        out[0] = 0;
        return out;
    }
    CPStrGet(kEventTexts, entry, out);
    return CPStrInsertVar(out, 1, label);
}

unsigned char* ORVOpenEvent::GetStateText(unsigned char* out) const
{
    return CPStrGet(kEventTexts, deleted ? kDeletedEntry : postponed ? kPostponedEntry : kActiveEntry, out);
}

bool ORVTransferEventAction(unsigned char letter, OpenEventAction* action)
{
    switch (letter) {
        case 'A': *action = kOpenEventCreateTransfer; return true;
        case 'M': *action = kOpenEventModifyTransfer; return true;
        case 'C': *action = kOpenEventCommitTransfer; return true;
        case 'D': *action = kOpenEventDeleteTransfer; return true;
        default: return false;
    }
}
