#pragma once
// What the account's commands ask of the layers above them, and the file
// names and file exchange they work with (ORVCompteCommands.cpp).
//
// The account's display commands do nothing in the account: its main window
// answers them when it is the target. GetCommandState and DoCommand answer
// true for the account's commands (only *enabled is set). The forms without
// arguments show an assistant, which calls the form with arguments with the
// user's choices. DoUserShowListe shows `list` (above 0) in the register
// when the account has one. The module hosts' answers: ShowCompteModule
// runs the matching DoUserShow operation, GetCompteModule gives the
// account's module of that type. The copies of the account (CopyToFile,
// CopyToCompte) are written by the file class; the account writes nothing.

#include <functional>
#include <string>

#include "framework/persistence/CPFileUtils.h"

class CPPlateformWindowOwnerSupervisor;
class ORVCompte;
class ORVCompteContext;
class ORVSelectionMask;

// The bodies of the account's commands that do something beyond showing a
// module. They call back through the account they were given, so a step
// that a file class or a test overrides (CopyToFile, OpenDetail,
// ChooseCurrentContact...) runs the override; the group, the container and
// the installed services come from the context.
class ORVAccountCommands {
public:
    // Neither is owned.
    ORVAccountCommands(ORVCompte& account, ORVCompteContext& context) : mAccount(account), mContext(context) {}
    ORVAccountCommands(const ORVAccountCommands&) = delete;
    ORVAccountCommands& operator=(const ORVAccountCommands&) = delete;

    // A copy of the account under a name the user gives (the history kept).
    void DoUserSaveCopyAs();
    // A copy in euros, tagged "[EUR]", which replaces the account in the
    // group and is opened.
    void DoUserConvertToEuro();
    // A copy in `currency` beside the account file, its name tagged with the
    // currency. A file of that name is never replaced silently: refused when
    // it is the account itself or open, otherwise replaced only once the
    // user agrees.
    void DoUserConvertToDevise(unsigned int currency, bool replaceInGroup, bool open);
    // Rebuilds the account file from `date` (0: no history date). The work
    // runs once the command has returned, as a job of the run loop: the
    // account is closed (its object deleted) and opened again.
    void DoUserSetHistoriqueDate(unsigned int date);
    // Adds the account to the current group; the group's answer.
    bool DoUserAddToConfig();
    // A detail over a selection the user edits (or, with the Option key,
    // over a saved selection he picks).
    void DoUserShowDetail(ORVSelectionMask& mask);
    // Asks a statement number and opens its detail.
    void DoUserShowReleve();
    // A letter to the bank (to the bank contact the user picks), and the
    // bank identity document, from a model whose document variables are
    // replaced.
    void DoUserCourrier();
    void DoUserRIB();

private:
    ORVCompte& mAccount;
    ORVCompteContext& mContext;
};

// The account assistants. The assistant layer installs its service at
// start-up, tests install a double; without one no assistant is shown.
class ORVCompteAssistantService {
public:
    virtual ~ORVCompteAssistantService() = default;
    // Asks a currency, whether the new account replaces this one in the
    // group and whether it is opened (none, no, yes), then calls
    // DoUserConvertToDevise(currency, replace, open).
    virtual void DisplayConvertDeviseAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor) = 0;
    // Asks a date, then calls DoUserSetHistoriqueDate(date).
    virtual void DisplayHistoriqueAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor) = 0;
    // The account set-up assistant.
    virtual void DisplaySetupAssistant(ORVCompte& compte) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
ORVCompteAssistantService* ORVSetCompteAssistantService(ORVCompteAssistantService* service);

void ORVDisplayCompteConvertDeviseAssistantForm(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayCompteHistoriqueAssistantForm(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayCompteSetupAssistantForm(ORVCompte& compte);

// Names of account files (Mac Roman, without length byte). An account
// file's name may end with ".cpt": what is added goes before it.
//
// The proposed name of a copy: "<name> - Copie", the name shortened so that
// this text (the extension apart) keeps to 31 characters.
std::string ORVCompteCopyName(const std::string& name);
// The name tagged with a currency: a tag "[XXX]" that ends the name is
// replaced, anything else is kept, and "[" the code without spaces "]" is
// appended (a code keeps its first letter in its low byte, as
// ORVDeviseCode makes it). With `trimSpace`, a space left before the
// removed tag goes too.
std::string ORVCompteCurrencyName(const std::string& name, unsigned int currency, bool trimSpace);

// The account file's temporary file beside it ("<name> [Temp]"), where the
// account is rebuilt from a new history date.
CPFileSpec ORVCompteTemporaryFileOf(const CPFileSpec& file);

// Exchanges the account file `file` (data and resource fork) with its
// temporary file, one rename at a time through a hidden staging name, so
// that an exchange cut short at any point can be finished or undone by
// ORVRecoverCompteFileExchange. False, with both files as they were, when a
// rename fails.
bool ORVExchangeCompteFiles(const CPFileSpec& file);
// Finishes an exchange that was cut short once the new account stood whole
// under the file's name, and undoes it otherwise. Nothing when none was
// under way. Run before an account file is opened.
void ORVRecoverCompteFileExchange(const CPFileSpec& file);

// For tests of an exchange cut short: called after each of its renames
// (1 to 6); when it answers false the exchange stops there, as a process
// killed at that point would. Null puts back the default (never stop).
void ORVSetCompteExchangeProbe(std::function<bool(int step)> probe);
