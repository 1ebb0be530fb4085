#pragma once
// Record dialogs for tests: every dialog shown is recorded and answered from
// a script; a dialog with no answer left is cancelled. Install it for a
// scope with ORVRecordingRecordDialogs::Scope.

#include "app/application/ORVRecordDialogs.h"

#include <deque>
#include <vector>

class ORVRecordingRecordDialogs : public ORVRecordDialogs {
public:
    class Scope {
    public:
        explicit Scope(ORVRecordingRecordDialogs& dialogs) : mPrevious(ORVSetRecordDialogs(&dialogs)) {}
        ~Scope() { ORVSetRecordDialogs(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ORVRecordDialogs* mPrevious;
    };

    struct ChooseCompteShown {
        std::vector<ORVCompteDocumentInterface*> offered;
        ORVCompteDocumentInterface* preselected;  // null without a preselection
    };

    std::vector<ChooseCompteShown> chooseCompte;
    // Next account chooser answers: the 1-based place of the account picked
    // among those offered, 0 to cancel.
    std::deque<unsigned int> compteChoices;

    bool ChooseCompte(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                      bool preselect) override
    {
        ChooseCompteShown shown{{}, preselect ? *chosen : nullptr};
        for (unsigned int i = 1; i <= comptes.GetNumItems(); ++i)
            shown.offered.push_back(comptes.GetObject(i));
        chooseCompte.push_back(shown);
        if (compteChoices.empty())
            return false;
        const unsigned int place = compteChoices.front();
        compteChoices.pop_front();
        if (place == 0 || place > shown.offered.size())
            return false;
        *chosen = shown.offered[place - 1];
        return true;
    }
};
