#pragma once
// The accounts an import makes beside its group, until the group names them.
// Before an import makes the first file of its new account, it writes a mark
// beside the group: the hidden file ".N.import" for the account N, which
// holds the group file's name. A refused import takes its account's files
// and its mark away itself; an import whose account has joined the group
// takes its mark away. A program stopped in between (a crash, a kill)
// leaves the mark: at the group's next opening, the account it names goes
// with its files when no member names it, so that the same import can be
// made again, and the mark goes. A file beside the group that no import of
// this group marked is never touched.

#include "framework/persistence/CPFileUtils.h"

class ORVUserDocumentInterface;

// The mark of the account `compte` the group of `groupFile` is about to
// make, written and synced; 0, or the file error that kept it from being
// written.
short ORVMarkUnfinishedImport(const CPFileSpec& groupFile, const CPFileSpec& compte);
// The mark of `compte` taken away: its account joined the group, or its
// import was refused and took the account's files away (or never made
// them).
void ORVForgetUnfinishedImport(const CPFileSpec& compte);
// At the group's opening: each account an import of this group marked and
// that no member names goes with its files, unless another program holds
// it; the mark of every account settled goes.
void ORVRemoveUnfinishedImports(ORVUserDocumentInterface& group);
