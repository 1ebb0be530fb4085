#pragma once
// The modal editor of one link with an outside directory on dialog 1508:
// its name, its kind (menu 67) and the parameter rows the kind needs, the
// dialog growing and shrinking with them; the kinds that log in ask for the
// password at every OK, and the password goes to the keyring, never into
// the group's file in clear.

class ORVUserInterface;
struct ORVExternLink;

enum ORVDirectoryDialogItem : short {
    kORVDirectoryOK = 1,
    kORVDirectoryCancel = 2,
    kORVDirectoryName = 4,
    kORVDirectoryType = 6,
    kORVDirectoryRow1Label = 7,
    kORVDirectoryRow1 = 8,
    kORVDirectoryRow2Label = 9,
    kORVDirectoryRow2 = 10,
    kORVDirectoryRow4 = 14,
};

// The keyring key of the password of link `linkID` of `group` (256 bytes);
// false, `key` empty, for a group without a file.
bool ORVDirectorySecretKey(const ORVUserInterface& group, short linkID, unsigned char* key);

// Edits `link`, stored under `linkID` in `group`'s directories, and `name`
// (at most 255 characters); true after OK with both written and the
// password filed (ORVExternLink::StorePassword), false leaving them as they
// were.
bool ORVDirectoryDialog(ORVUserInterface& group, short linkID, unsigned char* name, ORVExternLink* link);
