#pragma once
// Steps the actions that enter operations and split lines share: the
// operation editor's working data, the split-line presets and loops, the
// VAT of split lines and the transfer follow-up. Each records its changes
// through the action it is given.

#include <vector>

#include "app/application/ORVRecordDialogs.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollections.h"

class ORVCompte;
class ORVCompteAction;

// Amounts closer than this are the same.
inline constexpr double kORVActionTolerance = 0.0001;
bool ORVActionIsZero(double value);

// The operation at `position`; throws when the account has none there.
Operation ORVActionReadOperation(ORVCompte& compte, unsigned int position);

// A split line as the account stores it: its position and its record.
struct ORVStoredSousOperation {
    unsigned int position;
    SousOperation line;
};

// The split lines of `op` in the account's order, all read before any of
// them is stored again.
std::vector<ORVStoredSousOperation> ORVActionReadSousOperations(ORVCompte& compte, Operation& op);

// The working data the operation editor keeps across the openings for one
// operation, and the answers of its last opening.
struct ORVOperationEditing {
    unsigned char text[256] = {0};
    ORVOperationTicket ticket;
    bool ticketFlag = false;
    CPArray_T<ORVTVAMultipleItem> vatList{5};
    // The editor was ended by its split-line button, or by a predefined
    // operation whose split lines the user accepted to create.
    bool again = false;
    // The split lines are to be entered by hand.
    bool splitRequest = false;
    // The predefined operation whose split lines are to be created.
    short predefinedList = 0;

    // Opens the editor on `op`; the editor may offer the split lines of a
    // predefined operation. True when the user confirmed.
    bool Edit(ORVCompteOperationDialog& dialog, bool isNew, bool duplicate, short predefined, unsigned int position,
              Operation& op, short* move);
};

// A new operation in the editor: the predefined operation serves the first
// opening only, and a reopening after a refused lock date keeps what the
// user entered. True when the user confirmed an operation the account takes.
bool ORVEditNewOperation(ORVCompteAction& action, ORVCompteOperationDialog& dialog, ORVOperationEditing& editing,
                         short predefined, Operation& op);

// After the operation at `position` was added from the editor: while the
// editor's last answer asks for split lines, they are made, then the editor
// reopens on the operation as stored and a confirmed change is recorded.
// False when the user cancelled a reopening.
bool ORVEditAskedSousOperations(ORVCompteAction& action, ORVCompteOperationDialog& dialog, unsigned int position,
                                ORVOperationEditing& editing);

// A new split line opens with the part of its operation not yet split.
void ORVPresetUnsplit(const Operation& op, SousOperation& line);

// New split lines for the operation at `position`, entered in one split-line
// editor, each opened with the part not yet split, until the editor is
// cancelled. True when lines were added.
bool ORVAddSousOperationsByHand(ORVCompteAction& action, unsigned int position, bool withOperationInAction);

// The split lines of predefined operation `predefined`, when it has some.
bool ORVAddPredefinedSousOperations(ORVCompteAction& action, unsigned int position, short predefined,
                                    bool withOperationInAction);

// An operation without VAT rate whose split lines add up to its amount but
// not to its VAT is offered the split lines' VAT. The change is recorded, so
// that undo takes it back even when the operation itself stays (split lines
// added to a stored operation) and redo brings it back even when the
// operation is stored again from the copy made when it was added.
void ORVAlignSousOperationsTva(ORVCompteAction& action, unsigned int position);

// The split lines the operation editor's last answer asks for, of an
// operation added by the same action: entered by hand or made from the
// predefined operation; then the VAT of the lines is offered.
void ORVAddAskedSousOperations(ORVCompteAction& action, unsigned int position, const ORVOperationEditing& editing);

// Brings the transfer counterpart in line with the operation as stored; a
// key the operation receives is recorded.
void ORVFollowOperationVirement(ORVCompteAction& action, unsigned int position);
