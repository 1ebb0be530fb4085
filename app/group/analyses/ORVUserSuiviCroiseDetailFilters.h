#pragma once
// What a cross table's figure lists when it is opened: the lines of a span
// of months over the members of the cross tables (group module kind 24),
// split lines on their own, that carry the cell's pair of entries (a cell),
// the entry of one list crossed with the other list (a row or column
// total), or any entry of both (the grand total).
//
// An entry is matched by name: an account's entry is the wanted group entry
// when their names agree, capitals and accents aside. The undefined entry
// (0) stands for the lines that carry no entry of that list and for those
// whose entry has no namesake in the handler's group set, as the figure
// counts them. A list crossed without its undefined entry takes only the
// lines whose entry has a namesake; with it, every line.

#include "app/details/ORVUserDetailFilters.h"
#include "framework/core/CPCollaborators.h"

class CPResourceSet;
class ORVCompteInterface;
class ORVUserResourceHandler;

inline constexpr ModuleGlobal kORVUserCrossTablesModule = 24;
inline constexpr short kORVUserSuiviCroiseFilterKind = 26;

// Whether an operation's entry of one list (its account's ID, 0 for none)
// is the wanted group entry: by name, or for 0 as the undefined entry.
bool ORVSuiviCroiseEntryMatches(ORVUserResourceHandler& handler, ORVCompteInterface& compte, short compteID,
                                short wantedID, const unsigned char* wantedName);
// Whether it passes a list crossed with (`defined`, `undefined`): (false,
// true) always, (false, false) with an entry, (true, true) without one or
// with a namesake, (true, false) with an entry that has a namesake.
bool ORVSuiviCroiseEntryPasses(ORVUserResourceHandler& handler, ORVCompteInterface& compte, short compteID,
                               bool defined, bool undefined);

// A data cell: entry `id1` of list 1 and `id2` of list 2 (0: undefined).
class ORVUserSuiviCroiseCellFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    ORVUserSuiviCroiseCellFilterAddOn(ORVUserPreferences& group, ORVUserResourceHandler& handler1,
                                      ORVUserResourceHandler& handler2, short id1, short id2);

    // Name 1, then name 2, of the defined entries.
    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    // A message of either set reads that entry's name again.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserPreferences& userPrefs;     // not owned
    ORVUserResourceHandler& handler1;  // not owned
    CPResourceSet& set1;               // not owned
    short id1;
    unsigned char name1[256] = {};
    ORVUserResourceHandler& handler2;  // not owned
    CPResourceSet& set2;               // not owned
    short id2;
    unsigned char name2[256] = {};
};

// A row or column total: entry `lineID` of the line's list, the other list
// crossed with (`defined`, `undefined`).
class ORVUserSuiviCroiseLineTotalFilterAddOn : public ORVDetailFilterAddOn, public CPListener {
public:
    ORVUserSuiviCroiseLineTotalFilterAddOn(ORVUserPreferences& group, ORVUserResourceHandler& lineHandler, short lineID,
                                           ORVUserResourceHandler& crossedHandler, bool defined, bool undefined);

    unsigned char* AddToFilterName(unsigned char* name) override;
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserPreferences& userPrefs;        // not owned
    ORVUserResourceHandler& lineHandler;  // not owned
    CPResourceSet& lineSet;               // not owned
    short lineID;
    unsigned char lineName[256] = {};
    ORVUserResourceHandler& crossedHandler;  // not owned
    CPResourceSet& crossedSet;               // not owned
    bool defined;
    bool undefined;
};

// The grand total: both lists crossed with their flags. No text.
class ORVUserSuiviCroiseTotalFilterAddOn : public ORVDetailFilterAddOn {
public:
    ORVUserSuiviCroiseTotalFilterAddOn(ORVUserPreferences& group, ORVUserResourceHandler& handler1, bool defined1,
                                       bool undefined1, ORVUserResourceHandler& handler2, bool defined2,
                                       bool undefined2);

    unsigned char* AddToFilterName(unsigned char* name) override { return name; }
    bool OperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op) override;
    bool SousOperationIsConcerned(ORVTotauxCompteInterface& compte, unsigned int index, const Operation& op,
                                  unsigned int sousIndex, const SousOperation& sousOp) override;

    ORVUserPreferences& userPrefs;     // not owned
    ORVUserResourceHandler& handler1;  // not owned
    CPResourceSet& set1;               // not owned
    bool defined1;
    bool undefined1;
    ORVUserResourceHandler& handler2;  // not owned
    CPResourceSet& set2;               // not owned
    bool defined2;
    bool undefined2;
};

// The months, statuses, amounts and VAT lines of each filter below, as the
// table gives them when it opens a figure.
struct ORVUserSuiviCroiseSpan {
    bool ht = false;
    unsigned short statusMask = 0;
    MontantType montantType = kMontantBoth;
    TvaFilter tvaFilter = kTvaFilterTTC;
    unsigned short firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
};

class ORVUserSuiviCroiseCellDetailFilter : public ORVUserSuiviCroiseCellFilterAddOn, public ORVUserMonthsDetailFilter {
public:
    ORVUserSuiviCroiseCellDetailFilter(ORVUserPreferences& group, ORVUserResourceHandler& handler1,
                                       ORVUserResourceHandler& handler2, short id1, short id2,
                                       const ORVUserSuiviCroiseSpan& span);
};

class ORVUserSuiviCroiseLineTotalDetailFilter : public ORVUserSuiviCroiseLineTotalFilterAddOn,
                                                public ORVUserMonthsDetailFilter {
public:
    ORVUserSuiviCroiseLineTotalDetailFilter(ORVUserPreferences& group, ORVUserResourceHandler& lineHandler,
                                            short lineID, ORVUserResourceHandler& crossedHandler, bool defined,
                                            bool undefined, const ORVUserSuiviCroiseSpan& span);
};

class ORVUserSuiviCroiseTotalDetailFilter : public ORVUserSuiviCroiseTotalFilterAddOn,
                                            public ORVUserMonthsDetailFilter {
public:
    ORVUserSuiviCroiseTotalDetailFilter(ORVUserPreferences& group, ORVUserResourceHandler& handler1, bool defined1,
                                        bool undefined1, ORVUserResourceHandler& handler2, bool defined2,
                                        bool undefined2, const ORVUserSuiviCroiseSpan& span);
};
