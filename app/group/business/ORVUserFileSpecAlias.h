#pragma once
// A reference from the account group to an outside file (an invoice's
// enclosure): an alias record in the group's alias storage, in the group's
// alias format. Made without an id it makes a new record (MakeAlias gives
// it its id); made with one it works on that record.

#include "framework/persistence/CPDocumentFileRefs.h"

class ORVUserStore;

class ORVUserFileSpecAlias : public CPFileSpecAlias {
public:
    explicit ORVUserFileSpecAlias(ORVUserStore& group);
    ORVUserFileSpecAlias(ORVUserStore& group, short aliasID);
};
