/*
 * Runs the modal editor of one outside directory link and builds the key its password is filed
 * under. The type chosen decides how many parameter rows are visible, and each turn of the loop
 * adjusts labels, defaults, window height and the OK button to it before waiting for an action. On
 * OK the entries go into a copy of the link, the address is checked, the password is asked for and
 * filed, and only then are the caller's name and link written. A refusal at any of these steps
 * returns to the open dialog.
 */
#include "app/business/records/ORVDirectoryDialog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <string>

#include "app/records/ORVExternLink.h"
#include "app/records/ORVRecordLayout.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"

namespace {

constexpr short kDirectoryDialogID = 1508;
constexpr short kDirectoryKindsMenu = 67;
// "Veuillez entrer le mot de passe :", "Adresse URL", the loopback address,
// "Vos initiales", "" and "Nom".
constexpr short kDirectoryList = 613;
constexpr short kPasswordEntry = 1;
constexpr short kAddressLabelEntry = 2;
constexpr short kAddressEntry = 3;
constexpr short kInitialsLabelEntry = 4;
constexpr short kNoInitialsEntry = 5;
constexpr short kServiceEntry = 7;
// Every link has four parameter rows, but the dialog shows two of them at most; the others stay
// hidden and keep their values.
constexpr short kRowCount = 4;
constexpr short kGrowthStep = 4;
// Part of the key of each stored password: with another prefix, a password already filed would no
// longer be found under its key.
constexpr const char* kSecretPrefix = "ORVRepertoire";
constexpr const char* kClearAddress =
    "Ce répertoire reçoit votre identifiant et votre mot de passe : son adresse doit commencer par https://, "
    "http n'étant admis que pour cet ordinateur.";
constexpr const char* kNoKeyForPassword =
    "Le mot de passe ne peut être gardé : le groupe de comptes n'a pas de fichier.";

// Rows count from 1; any number outside 1 to 3 gives the fourth parameter.
unsigned char* Param(ORVExternLink& link, short row)
{
    switch (row) {
        case 1: return link.param1;
        case 2: return link.param2;
        case 3: return link.param3;
        default: return link.param4;
    }
}

// Labels and fields alternate in the dialog, so each row lies two item numbers after the one
// before: row 3 is the first label plus 4. The item numbers must keep that spacing.
short RowLabel(short row)
{
    return static_cast<short>(kORVDirectoryRow1Label + 2 * (row - 1));
}

short RowField(short row)
{
    return static_cast<short>(kORVDirectoryRow1 + 2 * (row - 1));
}

}  // namespace

// Appends the link's ID to the group's key, so that two links of one group never share a password
// entry: link 12 ends in ":12". Returns false when the group yields no key, and the caller must
// then not use the buffer. The key needs room for 256 bytes.
bool ORVDirectorySecretKey(const ORVUserInterface& group, short linkID, unsigned char* key)
{
    if (!group.GetFileSecretKey(kSecretPrefix, key))
        return false;
    unsigned char id[256];
    CPStrConcat(key, ':');
    CPStrConcat(key, CPLongToString(linkID, id), 255);
    return true;
}

bool ORVDirectoryDialog(ORVUserInterface& group, short linkID, unsigned char* name, ORVExternLink* link)
{
    if (!name || !link)
        return false;
    CPDialog dialog(kDirectoryDialogID, nullptr, nullptr, kORVDirectoryOK, kORVDirectoryCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVDirectoryName, name, true, true, 255);
    CPDialogPopUpItem kind(&dialog, kORVDirectoryType, kDirectoryKindsMenu, link->type);
    std::array<std::unique_ptr<CPDialogTextItem>, kRowCount> rows;
    unsigned char text[256];
    // The size of param1 serves for all four rows, so the four parameters must keep the same size.
    for (short row = 1; row <= kRowCount; ++row)
        rows[static_cast<std::size_t>(row - 1)] = std::make_unique<CPDialogTextItem>(
            &dialog, RowField(row), ORVReadTextField(Param(*link, row), sizeof link->param1, text), false, false, 255);

    // The layout the rows follow, as the description lays it out.
    short width = 0;
    short height = 0;
    dialog.GetSize(&width, &height);
    Rect r;
    const short step = dialog.GetItemsDeltaVPos(kORVDirectoryRow1Label, kORVDirectoryRow2Label);
    // The distance from the top of the buttons to the bottom of the window, kept the same at every
    // height.
    const short bottomMargin = static_cast<short>(height - dialog.GetItemRect(kORVDirectoryOK, &r)->top);
    // The height with no rows, where the buttons take the place of the first label. With that
    // label at 100, a margin of 40 and a step of 30, the base is 140 and two rows need 200, which
    // puts the buttons at 160.
    const short baseHeight = static_cast<short>(dialog.GetItemRect(kORVDirectoryRow1Label, &r)->top + bottomMargin);
    // The dialog starts with all four rows and the loop wants 0 or 2, so the first turn always
    // lays the window out.
    short shownRows = kRowCount;
    dialog.Show();

    for (;;) {
        const short type = kind.GetValue();
        const bool logsIn = type == kExternLinkSOAP || type == kExternLinkSOAPService;
        const short wanted = logsIn ? short(2) : short(0);
        if (logsIn) {
            dialog.SetStaticItemText(kORVDirectoryRow1Label, CPStrGet(kDirectoryList, kAddressLabelEntry, text));
            dialog.SetStaticItemText(kORVDirectoryRow2Label, CPStrGet(kDirectoryList, kInitialsLabelEntry, text));
            const short defaults[2] = {kAddressEntry, type == kExternLinkSOAP ? kNoInitialsEntry : kServiceEntry};
            for (short row = 1; row <= 2; ++row) {
                CPDialogTextItem& field = *rows[static_cast<std::size_t>(row - 1)];
                // Only an empty field receives a default, so what the user or the link supplied is
                // kept. This runs at each turn, so a field that has been emptied is filled again
                // after the next action if its default has any text.
                if (field.GetText(text)[0] == 0) {
                    CPStrGet(kDirectoryList, defaults[row - 1], text);
                    if (text[0] > 0)
                        field.SetText(text);
                }
            }
        }
        if (wanted != shownRows) {
            const short target = static_cast<short>(baseHeight + step * wanted);
            short current = 0;
            dialog.GetSize(&width, &current);
            // When growing, the window opens before the rows appear; when shrinking, the rows are
            // hidden before it closes. Either way no row is shown outside the window.
            if (target > current) {
                for (short h = current; h <= target; h = static_cast<short>(h + kGrowthStep))
                    dialog.SetSize(width, h);
            }
            for (short row = 1; row <= kRowCount; ++row) {
                dialog.ShowHideItem(RowLabel(row), wanted >= row);
                dialog.ShowHideItem(RowField(row), wanted >= row);
            }
            if (target < current) {
                for (short h = current; h >= target; h = static_cast<short>(h - kGrowthStep))
                    dialog.SetSize(width, h);
            }
            // The steps stop short of a height that is no multiple of
            // theirs: the window ends at the height the rows need.
            dialog.SetSize(width, target);
            // The move is worked out from where each button is now, so repeated changes of type do
            // not add up errors.
            const short buttonTop = static_cast<short>(target - bottomMargin);
            for (short button : {kORVDirectoryOK, kORVDirectoryCancel})
                dialog.MoveItem(button, 0, static_cast<short>(buttonTop - dialog.GetItemRect(button, &r)->top));
            shownRows = wanted;
        }
        // A type that logs in needs the initials of row 2 before OK is enabled; the other types
        // can always be confirmed.
        dialog.SetButtonState(kORVDirectoryOK, !logsIn || rows[1]->GetText(text)[0] != 0);

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kORVDirectoryOK) {
            if (!dialog.IsValidDialog())
                continue;
            // The link as the items give it; the record changes only once
            // its password is filed.
            ORVExternLink updated = *link;
            // A menu value below 1 is no choice, and the link then keeps the type it had.
            if (type >= 1)
                updated.type = static_cast<ORVExternLinkType>(type);
            for (short row = 1; row <= kRowCount; ++row)
                CPStrCopy(rows[static_cast<std::size_t>(row - 1)]->GetText(text), Param(updated, row), 255);
            // Checked on the copy, which already holds the new type and address, and before the
            // password is asked for, so that none is typed for an address that will be refused.
            if (logsIn && updated.SendsLoginInTheClear()) {
                CPAlertDialog(CPUtf8ToPString(kClearAddress, text));
                continue;
            }
            unsigned char password[256] = {0};
            // Giving up the password prompt returns to the dialog with the entries intact; it does
            // not cancel the edit.
            if (logsIn && !CPAskPasswordDialog(kDirectoryList, kPasswordEntry, password)) {
                explicit_bzero(password, sizeof password);
                continue;
            }
            unsigned char key[256];
            // Without a key, a null is handed over in its place, and a failure is then explained
            // by the group having no file rather than by the keychain's error.
            const bool keyed = ORVDirectorySecretKey(group, linkID, key);
            std::string error;
            const bool filed = updated.StorePassword(keyed ? key : nullptr, password, &error);
            // Wiped as soon as it has been filed, before the result is looked at, so the failure
            // path is covered too. Unlike a plain memset, explicit_bzero is not optimised away on
            // a buffer that is no longer read.
            explicit_bzero(password, sizeof password);
            if (!filed) {
                // Never kept in the group's file instead: the user is told.
                const std::string said = keyed ? "Le trousseau refuse le mot de passe : " + error
                                               : std::string(kNoKeyForPassword);
                CPAlertDialog(CPUtf8ToPString(said, text));
                continue;
            }
            // Name and link are written together, after the last step that can fail, so the caller
            // never sees one changed without the other.
            CPStrCopy(nameItem.GetText(text), name, 255);
            *link = updated;
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}
