#pragma once
// Whether a record of the account uses an entry of one of its lists, and the
// notice before the entry goes, on which the references to it are cleared or
// moved: all that a set needs to let an entry go. The account answers it
// (through ORVCompteSetsAccount); a set reaches it through its owner.

class ORVListEntryUses {
public:
    virtual ~ORVListEntryUses() = default;

    // The list of type `setType` ('CATE', 'AFFE', 'MODE', 'CHQS', 'DEST',
    // 'TVA ', 'TITR'): whether an operation, a split line or another record
    // uses entry `id` (a description into `where`, 256 bytes); and the notice
    // before the entry goes.
    virtual bool ListEntryIsUsed(unsigned int setType, short id, unsigned char* where) = 0;
    virtual void ListEntryToBeDeleted(unsigned int setType, short id) = 0;
};
