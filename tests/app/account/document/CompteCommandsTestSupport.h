/*
 * Runs an account's command handling for real and stops it at its outer edge, so a test can read
 * what a command led to. Commands and module types go to ORVCompte's own code, which calls back
 * into the virtual display and copy methods; these append to lists in call order. The assistants'
 * double does the same for the assistant service, which it replaces for as long as it lives. The
 * lists grow until a test clears them.
 */
#pragma once
// An account in memory whose commands are the account's own: the display
// operations and copies it reaches are recorded instead of shown or written.
// And a double of the account assistants.

#include <string>
#include <vector>

#include "app/account/document/ORVCompteCommands.h"
#include "tests/app/account/document/CompteTestSupport.h"

class CommandsCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;

    // The qualified call names ORVCompte directly, so it bypasses any override in MemoryCompte; an
    // unqualified call would come back here and recurse without end.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        return ORVCompte::GetCommandState(command, enabled, checked);
    }
    bool DoCommand(unsigned long command) override { return ORVCompte::DoCommand(command); }
    void ShowCompteModule(unsigned int moduleType) override { ORVCompte::ShowCompteModule(moduleType); }
    ORVCompteModule* GetCompteModule(unsigned int moduleType) const override
    {
        return ORVCompte::GetCompteModule(moduleType);
    }

    void DoUserShowListe(short list) override { shown.push_back("liste " + std::to_string(list)); }
    void DoUserShowTresorerie() override { shown.push_back("tresorerie"); }
    void DoUserShowWeb() override { shown.push_back("web"); }
    void DoUserShowInternet() override { shown.push_back("internet"); }
    // The kind is kept as its enumerator's number, so renumbering TypeOfBilan changes the texts
    // the tests compare.
    void DoUserShowBilan(TypeOfBilan type) override { shown.push_back("bilan " + std::to_string(int(type))); }
    void DoUserShowAffectations() override { shown.push_back("affectations"); }
    void DoUserShowFiltres() override { shown.push_back("filtres"); }
    void DoUserShowReleves() override { shown.push_back("releves"); }
    void DoUserShowPortefeuille() override { shown.push_back("portefeuille"); }
    void DoUserShowNotes() override { shown.push_back("notes"); }

    struct Copy {
        std::string file;
        unsigned int currency;
        unsigned int historyDate;
    };
    // Only the last part of the path is kept, which spares the tests the folder they run in.
    // Nothing is written to the target.
    void CopyToFile(CPFileSpec& target, CPDialDialog*, unsigned int currency, unsigned int historyDate) override
    {
        copies.push_back({target.GetPath().filename().string(), currency, historyDate});
    }

    std::vector<std::string> shown;
    std::vector<Copy> copies;
};

class RecordingCompteAssistants : public ORVCompteAssistantService {
public:
    // Installing returns the service in place before, which the destructor puts back. Two of these
    // must therefore end in the reverse order of their making.
    RecordingCompteAssistants() : mPrevious(ORVSetCompteAssistantService(this)) {}
    ~RecordingCompteAssistants() override { ORVSetCompteAssistantService(mPrevious); }
    // A copy would put the previous service back a second time, at its own end.
    RecordingCompteAssistants(const RecordingCompteAssistants&) = delete;
    RecordingCompteAssistants& operator=(const RecordingCompteAssistants&) = delete;

    void DisplayConvertDeviseAssistant(ORVCompte&, CPPlateformWindowOwnerSupervisor&) override
    {
        shown.push_back("devise");
    }
    void DisplayHistoriqueAssistant(ORVCompte&, CPPlateformWindowOwnerSupervisor&) override
    {
        shown.push_back("historique");
    }
    void DisplaySetupAssistant(ORVCompte&) override { shown.push_back("setup"); }

    std::vector<std::string> shown;

private:
    ORVCompteAssistantService* mPrevious;
};
