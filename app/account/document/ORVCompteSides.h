#pragma once
// From one interface of an account to another: the totals engine's account
// of a member the group holds, and the group's member behind an account the
// totals walk. An account hands these out as separate objects; another
// object (a test's account) may implement both itself.

class ORVCompteInterface;
class ORVGroupCompteInterface;
class ORVTotauxCompteInterface;

// Null when `compte` is neither an account nor implements the other side.
ORVTotauxCompteInterface* ORVTotauxSideOf(ORVCompteInterface* compte);
ORVGroupCompteInterface* ORVGroupSideOf(ORVCompteInterface* compte);
