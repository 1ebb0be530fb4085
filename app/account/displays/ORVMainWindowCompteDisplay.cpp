/*
 * Gives an account's displays their name, their menus and their answers to commands. A command is
 * matched first against a table that pairs it with a display, then against the few File commands
 * the account keeps for itself, and the rest go to the handler installed for the group. What none
 * of these answers falls to the base class, and a false result from there lets the derived
 * templates try the module. The group handler is one pointer shared by all windows, so each call
 * passes it the window concerned.
 */
#include "app/account/displays/ORVMainWindowCompteDisplay.h"

#include "app/account/datasets/ORVCompteModule.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/group/document/ORVGroupCommandTable.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/core/CPMenuBar.h"

#include <utility>

namespace {

ORVGroupeDisplayCommands* gGroupeDisplayCommands = nullptr;

constexpr long kCompteFileMenu = 1;
constexpr long kCompteEditMenu = 2;
constexpr long kInsertBefore = 3;
constexpr short kCompteFileItems = 129;
constexpr short kCompteEditItems = 130;
constexpr unsigned long kComptePrefsCommand = 1113;
// The account's own commands of the File menu that the group answers too,
// under the same numbers: the conversion into another currency, into the
// euro, and the history date. In an account's display they are the
// account's.
constexpr unsigned long kCompteFileCommands[] = {1027, 1033, 1034};

// Keeps 1027, 1033 and 1034 away from the group handler, which answers the same numbers. Both
// command methods ask here before they turn to that handler.
bool IsCompteFileCommand(unsigned long command)
{
    for (const unsigned long own : kCompteFileCommands)
        if (own == command)
            return true;
    return false;
}

struct CompteCommand {
    unsigned long command;
    short displayID;
};
// A command must appear once: the search stops at its first match. No row may use display 0, which
// CommandDisplay returns for a command that is not in the table.
constexpr CompteCommand kCompteCommands[] = {
    {1100, 2001}, {1101, 2002}, {1121, 2003}, {1102, 2004}, {1103, 2005}, {1104, 2101},
    {1117, 2102}, {1116, 2103}, {1118, 2104}, {1119, 2105}, {1120, 2106}, {1105, 2201},
    {1106, 2300}, {1107, 2400}, {1108, 2500}, {1113, 2900},
};

}  // namespace

ORVGroupeDisplayCommands* ORVSetGroupeDisplayCommands(ORVGroupeDisplayCommands* commands)
{
    // The new handler goes in and the old one comes out in one step, so a caller can put the
    // earlier one back later. Nothing here deletes a handler: its owner must install another, or
    // null, before destroying it.
    return std::exchange(gGroupeDisplayCommands, commands);
}

ORVGroupeDisplayCommands* ORVGetGroupeDisplayCommands()
{
    return gGroupeDisplayCommands;
}

ORVMainWindowCompteDisplay::ORVMainWindowCompteDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                       CPContainerView* view, ORVCompte* account)
    : ORVMainWindowDisplay(window, documentID, displayID, view), mCompte(account)
{
}

void ORVMainWindowCompteDisplay::GetName(unsigned char* name)
{
    // A zero length byte is an empty Pascal string, so a display without an account still gives a
    // valid name.
    name[0] = 0;
    if (mCompte)
        ORVCompteStoreOf(*mCompte).GetName(name);
}

void ORVMainWindowCompteDisplay::InstallMenus()
{
    if (!gMenuBar)
        return;
    // The bar is emptied first; cleared any later, it would lose the menus added below.
    gMenuBar->ClearMenuBar();
    ORVFillMenu(*gMenuBar, kCompteFileMenu, kCompteFileItems);
    ORVFillMenu(*gMenuBar, kCompteEditMenu, kCompteEditItems);
    // The three menus all go in before menu 3, so the order of these calls decides their order in
    // the bar. Their references are kept for UninstallMenus.
    mGroupeMenu = ORVInsertGroupeMenu(*gMenuBar, ORVAddGroupCommandLines);
    mCompteMenu = gMenuBar->InsertMenu(kCompteMenu, kCompteMenu, kInsertBefore);
    // The account's analyses, whose commands this display answers.
    mSuivisMenu = gMenuBar->InsertMenu(kSuivisMenu, kSuivisMenu, kInsertBefore);
}

void ORVMainWindowCompteDisplay::UninstallMenus()
{
    ORVRemoveMenu(mSuivisMenu);
    ORVRemoveMenu(mCompteMenu);
    ORVRemoveMenu(mGroupeMenu);
}

long ORVMainWindowCompteDisplay::GetStateRef()
{
    // The window records the register's changes under the account's
    // document interface: the same address must key the display's state.
    return mCompte ? reinterpret_cast<long>(&ORVCompteDocumentOf(*mCompte)) : 0;
}

short ORVMainWindowCompteDisplay::CommandDisplay(unsigned long command)
{
    // Command 1104 gives display 2101, while 1109 has no row and gives 0, which sends the callers
    // on to their next step.
    for (const CompteCommand& entry : kCompteCommands) {
        if (entry.command == command)
            return entry.displayID;
    }
    return 0;
}

bool ORVMainWindowCompteDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // Enabling depends on the window's account, not on mCompte. The mark goes to the display the
    // window reports: with 2101 shown, 1104 is marked and 1117 is not.
    if (const short displayID = CommandDisplay(command)) {
        *enabled = mMainWindow && mMainWindow->GetCompte() != nullptr;
        *marked = mMainWindow && mMainWindow->GetDisplayID() == displayID;
        return true;
    }
    if (IsCompteFileCommand(command)) {
        if (mCompte && ORVCompteModuleHostOf(*mCompte).GetCommandState(command, enabled, marked))
            return true;
        // A File command the account leaves unanswered goes straight to the base class and skips
        // the group handler.
        return ORVMainWindowDisplay::GetCommandState(command, enabled, marked);
    }
    if (mMainWindow && gGroupeDisplayCommands &&
        gGroupeDisplayCommands->GetCommandState(*mMainWindow, command, enabled, marked))
        return true;
    return ORVMainWindowDisplay::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowCompteDisplay::DoCommand(unsigned long command)
{
    // The account's preferences are the account's own command.
    if (command != kComptePrefsCommand) {
        if (const short displayID = CommandDisplay(command)) {
            // Without a window nothing is selected, yet the command counts as answered and goes no
            // further.
            if (mMainWindow)
                mMainWindow->SelectDisplay(displayID, false);
            return true;
        }
    }
    if (IsCompteFileCommand(command)) {
        if (mCompte && ORVCompteModuleHostOf(*mCompte).DoCommand(command))
            return true;
        return ORVMainWindowDisplay::DoCommand(command);
    }
    if (mMainWindow && gGroupeDisplayCommands && gGroupeDisplayCommands->DoCommand(*mMainWindow, command))
        return true;
    return ORVMainWindowDisplay::DoCommand(command);
}

void ORVMainWindowCompteDisplay::GoBackToGroupe()
{
    if (!mMainWindow || mMainWindow->GetSelectedDocumentItem() == ORVMainWindow::kGroupDocument)
        return;
    mMainWindow->SelectDocumentItem(ORVMainWindow::kGroupDocument, true, true);
    if (ORVMainWindowDocumentsView* documents = mMainWindow->GetDocumentsView())
        documents->SelectItemByID(ORVMainWindow::kGroupDocument);
}
