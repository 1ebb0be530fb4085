#pragma once
// How a transfer of a source account finds its target account: the target
// record of the source's 'DEST' set, the account file its alias leads to and
// the account open on that file, if any. Shared by the transfers and the
// scheduled transfers of the account.

#include "framework/persistence/CPFileUtils.h"

class ORVCompte;

struct ORVVirementTarget {
    CPFileSpec file;                // the target account's file
    unsigned char name[256] = {0};  // the target's name in the source's 'DEST'
    ORVCompte* compte = nullptr;    // the open target account; null when closed
};

// False when `targetId` is 0, names no target of `source`, or its file
// cannot be located (with `open`, the user is asked to locate it). Then the
// open account of that file; with `open`, a closed one is opened (one that
// cannot be opened stays closed). A target leading back to `source` itself
// is no target.
bool ORVResolveVirementTarget(ORVCompte& source, short targetId, bool open, ORVVirementTarget* out);
