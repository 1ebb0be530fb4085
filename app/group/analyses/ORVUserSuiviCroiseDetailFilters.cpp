/*
 * Decides which operations and split lines stand behind one figure of the cross table. Three
 * add-ons hold the test for a cell, for a row or column total and for the grand total, and each is
 * joined with a months filter into one object that serves as its own add-on. The tests ask a
 * handler for the id an account's operation carries, then relate it to the group's list by name
 * through two shared functions. Names of the wanted entries are kept in the add-ons and read again
 * when their set announces a change.
 */
#include "app/group/analyses/ORVUserSuiviCroiseDetailFilters.h"

#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// Split lines are listed on their own.
constexpr bool kSuiviCroiseSplitLinesApart = true;

// The entry's name, empty for 0 or an entry the set no longer holds.
void ReadName(CPResourceSet& set, short id, unsigned char* name)
{
    // Emptied first, so that the caller gets a valid empty string on the paths that read nothing.
    name[0] = 0;
    if (id != 0 && set.ResourceExists(id))
        set.GetResourceName(id, name);
}

unsigned char* AppendName(unsigned char* text, short id, const unsigned char* name)
{
    // The undefined entry and an entry that has gone add neither text nor comma.
    if (id == 0 || name[0] == 0)
        return text;
    // The first byte is the length, so the comma appears only after existing text: "A" added to an
    // empty name gives "A", then "B" gives "A, B".
    if (text[0] > 0)
        CPStrConcat(text, CPString(", "));
    return CPStrConcat(text, name);
}

}  // namespace

// Accounts number their entries on their own, so ids are not comparable with the group's and the
// names are matched instead. An account entry 7 named "Voyages" matches the group's entry 3 if
// that is also named "Voyages", and an account entry 3 with another name does not.
bool ORVSuiviCroiseEntryMatches(ORVUserResourceHandler& handler, ORVCompteInterface& compte, short compteID,
                                short wantedID, const unsigned char* wantedName)
{
    // An operation without an entry belongs to the undefined line and to no other.
    if (compteID == 0)
        return wantedID == 0;
    // An entry without namesake counts under the undefined entry.
    if (wantedID == 0)
        return !handler.CompteIDExistsInUserSet(compte, compteID);
    CPResourceSet& own = handler.GetCompteResourceSet(compte);
    // An empty wanted name means the group's entry could not be read, so nothing matches it. The
    // existence test keeps GetResourceName from being called with an id the account no longer has.
    if (wantedName[0] == 0 || !own.ResourceExists(compteID))
        return false;
    unsigned char name[256] = {0};
    own.GetResourceName(compteID, name);
    return CPStrEqual(name, wantedName, false);
}

// Tests a list that is totalled, not fixed to one entry. With `defined` false and `undefined` true
// everything passes; with `defined` true and `undefined` false only an entry with a namesake in
// the group's list does. These are the two pairs the module passes, for an undefined line shown or
// hidden.
bool ORVSuiviCroiseEntryPasses(ORVUserResourceHandler& handler, ORVCompteInterface& compte, short compteID,
                               bool defined, bool undefined)
{
    // With both flags false, anything that carries an entry passes, whether or not the group knows
    // its name.
    if (!defined)
        return undefined || compteID != 0;
    if (compteID == 0)
        return undefined;
    return handler.CompteIDExistsInUserSet(compte, compteID);
}

// The cell ---------------------------------------------------------------------------------

ORVUserSuiviCroiseCellFilterAddOn::ORVUserSuiviCroiseCellFilterAddOn(ORVUserPreferences& group,
                                                                     ORVUserResourceHandler& handler1,
                                                                     ORVUserResourceHandler& handler2, short id1,
                                                                     short id2)
    : userPrefs(group),
      handler1(handler1),
      set1(handler1.GetUserResourceSet()),
      id1(id1),
      handler2(handler2),
      set2(handler2.GetUserResourceSet()),
      id2(id2)
{
    // Kept here because the match compares names for each operation examined; ListenTo keeps the
    // copies current.
    ReadName(set1, id1, name1);
    ReadName(set2, id2, name2);
    set1.AddListener(this, true);
    set2.AddListener(this, true);
}

unsigned char* ORVUserSuiviCroiseCellFilterAddOn::AddToFilterName(unsigned char* name)
{
    AppendName(name, id1, name1);
    return AppendName(name, id2, name2);
}

// Both entries must match, as a cell is the crossing of its row and column. List 2 is not looked
// at once list 1 has failed.
bool ORVUserSuiviCroiseCellFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                             const Operation& op)
{
    return ORVSuiviCroiseEntryMatches(handler1, compte, handler1.GetCompteID(compte, op), id1, name1) &&
           ORVSuiviCroiseEntryMatches(handler2, compte, handler2.GetCompteID(compte, op), id2, name2);
}

// Same test on a split line: the handlers are given the line as well as its operation, so lines of
// one operation can fall in different cells.
bool ORVUserSuiviCroiseCellFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                                 const Operation& op, unsigned int,
                                                                 const SousOperation& sousOp)
{
    return ORVSuiviCroiseEntryMatches(handler1, compte, handler1.GetCompteID(compte, op, sousOp), id1, name1) &&
           ORVSuiviCroiseEntryMatches(handler2, compte, handler2.GetCompteID(compte, op, sousOp), id2, name2);
}

// After a rename, the filter follows the new name. Once the set no longer holds the entry, the
// stored name becomes empty and the filter matches nothing.
void ORVUserSuiviCroiseCellFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    if (message != kCPResourceMessage)
        return;
    if (from == static_cast<CPBroadcaster*>(&set1) && id1 != 0)
        ReadName(set1, id1, name1);
    // A separate test and not an else: if both handlers gave the same set, both names would have
    // to be read again.
    if (from == static_cast<CPBroadcaster*>(&set2) && id2 != 0)
        ReadName(set2, id2, name2);
}

// A row or column total ------------------------------------------------------------------------

ORVUserSuiviCroiseLineTotalFilterAddOn::ORVUserSuiviCroiseLineTotalFilterAddOn(ORVUserPreferences& group,
                                                                               ORVUserResourceHandler& lineHandler,
                                                                               short lineID,
                                                                               ORVUserResourceHandler& crossedHandler,
                                                                               bool defined, bool undefined)
    : userPrefs(group),
      lineHandler(lineHandler),
      lineSet(lineHandler.GetUserResourceSet()),
      lineID(lineID),
      crossedHandler(crossedHandler),
      crossedSet(crossedHandler.GetUserResourceSet()),
      defined(defined),
      undefined(undefined)
{
    ReadName(lineSet, lineID, lineName);
    // The crossed set is listened to as well, but ListenTo acts only on the line's set, since no
    // name of the crossed list is stored.
    lineSet.AddListener(this, true);
    crossedSet.AddListener(this, true);
}

unsigned char* ORVUserSuiviCroiseLineTotalFilterAddOn::AddToFilterName(unsigned char* name)
{
    // Only the fixed line gives its name; for the undefined line, with id 0, the filter name stays
    // as it was.
    return AppendName(name, lineID, lineName);
}

// The fixed line is matched by name, while the crossed list only has to pass its flags. The same
// class serves rows and columns: the caller decides which list is the line.
bool ORVUserSuiviCroiseLineTotalFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                                  const Operation& op)
{
    return ORVSuiviCroiseEntryMatches(lineHandler, compte, lineHandler.GetCompteID(compte, op), lineID, lineName) &&
           ORVSuiviCroiseEntryPasses(crossedHandler, compte, crossedHandler.GetCompteID(compte, op), defined,
                                     undefined);
}

bool ORVUserSuiviCroiseLineTotalFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                                      const Operation& op, unsigned int,
                                                                      const SousOperation& sousOp)
{
    return ORVSuiviCroiseEntryMatches(lineHandler, compte, lineHandler.GetCompteID(compte, op, sousOp), lineID,
                                      lineName) &&
           ORVSuiviCroiseEntryPasses(crossedHandler, compte, crossedHandler.GetCompteID(compte, op, sousOp), defined,
                                     undefined);
}

void ORVUserSuiviCroiseLineTotalFilterAddOn::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int, void*)
{
    // The crossed list needs no refresh here, because its entries are looked up through the
    // handler at each test.
    if (message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(&lineSet) && lineID != 0)
        ReadName(lineSet, lineID, lineName);
}

// The grand total ------------------------------------------------------------------------------

ORVUserSuiviCroiseTotalFilterAddOn::ORVUserSuiviCroiseTotalFilterAddOn(ORVUserPreferences& group,
                                                                       ORVUserResourceHandler& handler1, bool defined1,
                                                                       bool undefined1,
                                                                       ORVUserResourceHandler& handler2, bool defined2,
                                                                       bool undefined2)
    : userPrefs(group),
      handler1(handler1),
      set1(handler1.GetUserResourceSet()),
      defined1(defined1),
      undefined1(undefined1),
      handler2(handler2),
      set2(handler2.GetUserResourceSet()),
      defined2(defined2),
      undefined2(undefined2)
{
}

// Neither list is fixed, so no names are stored and only the flags count. With the undefined row
// shown and the undefined column hidden, list 1 lets everything through and list 2 still requires
// a namesake in the group's list.
bool ORVUserSuiviCroiseTotalFilterAddOn::OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                              const Operation& op)
{
    return ORVSuiviCroiseEntryPasses(handler1, compte, handler1.GetCompteID(compte, op), defined1, undefined1) &&
           ORVSuiviCroiseEntryPasses(handler2, compte, handler2.GetCompteID(compte, op), defined2, undefined2);
}

// Judges each split line by its own entries, so an operation can be counted in part.
bool ORVUserSuiviCroiseTotalFilterAddOn::SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int,
                                                                  const Operation& op, unsigned int,
                                                                  const SousOperation& sousOp)
{
    return ORVSuiviCroiseEntryPasses(handler1, compte, handler1.GetCompteID(compte, op, sousOp), defined1,
                                     undefined1) &&
           ORVSuiviCroiseEntryPasses(handler2, compte, handler2.GetCompteID(compte, op, sousOp), defined2, undefined2);
}

// The filters ----------------------------------------------------------------------------------

ORVUserSuiviCroiseCellDetailFilter::ORVUserSuiviCroiseCellDetailFilter(ORVUserPreferences& group,
                                                                       ORVUserResourceHandler& handler1,
                                                                       ORVUserResourceHandler& handler2, short id1,
                                                                       short id2, const ORVUserSuiviCroiseSpan& span)
    : ORVUserSuiviCroiseCellFilterAddOn(group, handler1, handler2, id1, id2),
      ORVUserMonthsDetailFilter(group, kORVUserCrossTablesModule, span.ht, kSuiviCroiseSplitLinesApart, span.statusMask,
                                span.montantType, span.firstMonth, span.firstYear, span.lastMonth, span.lastYear,
                                span.tvaFilter)
{
    // The three filters share this kind, so it does not tell a cell from a total.
    filterKind = kORVUserSuiviCroiseFilterKind;
    // The object is both the filter and its add-on. This is done in the body, when both bases have
    // been constructed.
    SetFilterAddOn(this);
}

// `lineHandler` is the list whose entry is fixed, which is list 2 for a column total. The two
// flags apply to the other list.
ORVUserSuiviCroiseLineTotalDetailFilter::ORVUserSuiviCroiseLineTotalDetailFilter(
    ORVUserPreferences& group, ORVUserResourceHandler& lineHandler, short lineID,
    ORVUserResourceHandler& crossedHandler, bool defined, bool undefined, const ORVUserSuiviCroiseSpan& span)
    : ORVUserSuiviCroiseLineTotalFilterAddOn(group, lineHandler, lineID, crossedHandler, defined, undefined),
      ORVUserMonthsDetailFilter(group, kORVUserCrossTablesModule, span.ht, kSuiviCroiseSplitLinesApart, span.statusMask,
                                span.montantType, span.firstMonth, span.firstYear, span.lastMonth, span.lastYear,
                                span.tvaFilter)
{
    filterKind = kORVUserSuiviCroiseFilterKind;
    SetFilterAddOn(this);
}

// Each list comes with its own pair of flags, as its undefined line is shown or hidden
// independently of the other's.
ORVUserSuiviCroiseTotalDetailFilter::ORVUserSuiviCroiseTotalDetailFilter(
    ORVUserPreferences& group, ORVUserResourceHandler& handler1, bool defined1, bool undefined1,
    ORVUserResourceHandler& handler2, bool defined2, bool undefined2, const ORVUserSuiviCroiseSpan& span)
    : ORVUserSuiviCroiseTotalFilterAddOn(group, handler1, defined1, undefined1, handler2, defined2, undefined2),
      ORVUserMonthsDetailFilter(group, kORVUserCrossTablesModule, span.ht, kSuiviCroiseSplitLinesApart, span.statusMask,
                                span.montantType, span.firstMonth, span.firstYear, span.lastMonth, span.lastYear,
                                span.tvaFilter)
{
    filterKind = kORVUserSuiviCroiseFilterKind;
    SetFilterAddOn(this);
}
