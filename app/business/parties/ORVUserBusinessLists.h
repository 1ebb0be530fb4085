#pragma once
// What the group's lists of third parties, deals and directories share.
//
// The renaming of a line of the group's lists of third parties and deals:
// the new name asked (entry 1 of `messagesList`), nothing for a cancel, an
// empty or the same name (case and accents count); a name another entry
// of `names` holds asks to merge the two first (entry 2). Then, when the
// group has members, whether to rename in every member too: the list's
// DoRenameInComptes on yes. Last the group's rename through `provider`,
// which stays in the group (the members had their answer); its result is
// the answer.

class CPDataViewerDataProvider;
class CPResourceSet;
class ORVCompte;
class ORVUserDataViewer;
class ORVUserListsCompte;
class ORVUserListsGroup;
class ORVUserPreferences;

// The group document behind a list editor's group.
ORVUserPreferences& ORVUserListsGroupDocument(ORVUserListsGroup& group);
// The member account behind a list editor's member; null for another kind.
ORVCompte* ORVUserListsCompteDocument(ORVUserListsCompte& compte);

bool ORVRenameUserListLine(ORVUserDataViewer& list, CPDataViewerDataProvider& provider, ORVUserPreferences& group,
                           CPResourceSet& names, short messagesList, unsigned long long ref);
