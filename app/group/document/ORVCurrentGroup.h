#pragma once
// The current group as a group document, and its sets as they see their
// owner; null when no group is open.

class ORVUserPreferences;
class ORVUserSetsOwner;

ORVUserPreferences* ORVCurrentGroup();
ORVUserSetsOwner* ORVCurrentGroupSets();
