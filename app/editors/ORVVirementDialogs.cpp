/*
 * Runs the transfer options dialog and lets the user pick a transfer's destination. The chooser
 * first gathers candidates from three sources into one vector, shows one row per entry, and uses
 * the chosen row number as an index back into that vector. An entry's target id then decides the
 * outcome: a nonzero id is returned as it is, while 0 makes the account store a new target first.
 * Callers' variables are written only on the paths that return true.
 */
#include "app/editors/ORVVirementDialogs.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVTransfers.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"

namespace {

constexpr short kVirementTitleList = 353;
constexpr short kVirementTitleEntry = 29;
constexpr short kVirementAlertList = 375;
constexpr short kVirementAlertEntry = 42;

// Entries with an empty file, the targets that could not be resolved, are passed over, so such a
// row never keeps a real file out of the list.
bool IsCandidate(const std::vector<ORVVirementItem>& candidates, const CPFileSpec& file)
{
    for (const ORVVirementItem& candidate : candidates)
        if (!candidate.file.IsEmpty() && CPEqualFileSpec(candidate.file, file))
            return true;
    return false;
}

// Adds the file unless it is the account's own or already listed.
void AddFileCandidate(std::vector<ORVVirementItem>& candidates, const CPFileSpec& own, const CPFileSpec& file,
                      CPResID targetID)
{
    // The first entry for a file wins. If target 130 resolves to a file that is also a group
    // member, the later call with id 0 stops here and the row keeps 130, so choosing it makes no
    // second target.
    if (file.IsEmpty() || CPEqualFileSpec(file, own) || IsCandidate(candidates, file))
        return;
    ORVVirementItem item;
    item.targetID = targetID;
    item.file = file;
    CPGetFileName(file, item.name, true);
    candidates.push_back(item);
}

}  // namespace

bool ORVRunVirementDialog(bool* sameSign, bool* keepLink)
{
    CPDialog dialog(kORVVirementDialogID, nullptr, nullptr, kORVVirementOK, kORVVirementCancel, 0, 0, 0);
    CPDialogCheckBox same(&dialog, kORVVirementSameSign, *sameSign);
    CPDialogCheckBox link(&dialog, kORVVirementKeepLink, *keepLink);
    dialog.Show();
    for (;;) {
        // Runs before the first wait as well as after each action, so the two boxes agree from the
        // start: opened with both true, the link is already unticked when the user first acts, and
        // OK gives true and false. Unticking the first box enables the second again but does not
        // restore its tick.
        dialog.SetItemEnable(kORVVirementKeepLink, !same.GetValue());
        if (same.GetValue())
            link.SetValue(false);
        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kORVVirementOK) {
            // A refused validation keeps the dialog open with nothing written to the caller.
            if (!dialog.IsValidDialog())
                continue;
            *sameSign = same.GetValue();
            *keepLink = link.GetValue();
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}

// The order of the three passes matters: targets go first so that their ids are kept when the same
// file turns up again among the group's members or the open accounts.
std::vector<ORVVirementItem> ORVVirementCandidates(ORVCompte* compte, ORVUserPreferences* group)
{
    std::vector<ORVVirementItem> candidates;
    ORVCompteStore& store = ORVCompteStoreOf(*compte);
    CPFileSpec own;
    store.GetFileSpec(&own);

    CPResourceSet& targets = store.GetTargets();
    for (short n = 1, count = targets.GetResourcesCount(); n <= count; ++n) {
        const short id = targets.GetNthResource(n, true);
        CompteTarget target;
        // A target whose record cannot be read gets no row at all, unlike one that reads but whose
        // file is not found.
        if (!targets.ReadResource(id, &target, sizeof target))
            continue;
        unsigned char name[256] = {0};
        targets.GetResourceName(id, name);
        CPFileSpec file;
        if (ORVTransfersOf(*compte).CompteTargetToCompteID(target, name, &file, false)) {
            AddFileCandidate(candidates, own, file, id);
            continue;
        }
        // Still offered under its own name, to be found again when used.
        ORVVirementItem item;
        item.targetID = id;
        CPStrCopy(name, item.name);
        candidates.push_back(item);
    }

    if (group != nullptr) {
        ORVUserDocumentInterface& members = ORVUserDocumentOf(*group);
        for (short n = 1, count = members.GetNbOfComptes(); n <= count; ++n) {
            CPFileSpec file;
            if (members.GetNthCompte(n, &file, false))
                AddFileCandidate(candidates, own, file, 0);
        }
    }

    if (gContainer != nullptr) {
        for (short n = 1, count = gContainer->GetNbOfComptes(); n <= count; ++n) {
            ORVCompteDocumentInterface* open = gContainer->GetNthCompte(n);
            // Compared by address, this leaves out the account itself before its file is even
            // asked for; AddFileCandidate then drops an open account whose file is empty or
            // already listed.
            if (open == nullptr || open == &ORVCompteDocumentOf(*compte))
                continue;
            CPFileSpec file;
            open->GetFileSpec(&file);
            AddFileCandidate(candidates, own, file, 0);
        }
    }
    return candidates;
}

bool ORVRunChooseVirementDialog(ORVCompte* compte, bool atEntry, short* targetID, unsigned char* name,
                                CompteTarget* target, Point* position)
{
    std::vector<ORVVirementItem> candidates = ORVVirementCandidates(compte, ORVCurrentGroup());
    unsigned char title[256];
    unsigned char cancel[256];
    CPStrGet(kVirementTitleList, kVirementTitleEntry, title);
    if (atEntry)
        CPStrGet(kVirementAlertList, kVirementAlertEntry, cancel);
    // The cancel buffer is filled only with atEntry, so it must be passed under the same
    // condition; otherwise uninitialised bytes would be read.
    CPChooseItemListDialog chooser(title, atEntry ? cancel : nullptr, false);
    // Rows are added in vector order with none skipped, which is what lets the row number index
    // the candidates below.
    for (const ORVVirementItem& candidate : candidates)
        chooser.GetTextList()->AddStringRow(candidate.name, false);
    std::int64_t row = 0;
    if (!chooser.ChooseOneRow(&row, nullptr, nullptr, position) || row < 0 ||
        static_cast<std::size_t>(row) >= candidates.size())
        return false;

    ORVVirementItem& chosen = candidates[static_cast<std::size_t>(row)];
    // For an existing target only the id is handed back: name and target keep whatever the caller
    // had in them.
    if (chosen.targetID != 0) {
        *targetID = chosen.targetID;
        return true;
    }
    // The new id and record go into locals first, so a failed AddCompteTarget leaves all the
    // caller's variables unchanged.
    CompteTarget made;
    short id = 0;
    if (!ORVTransfersOf(*compte).AddCompteTarget(chosen.file, chosen.name, &id, &made))
        return false;
    *targetID = id;
    if (name != nullptr)
        CPStrCopy(chosen.name, name);
    if (target != nullptr)
        *target = made;
    return true;
}
