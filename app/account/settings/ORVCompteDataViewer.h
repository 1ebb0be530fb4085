#pragma once
// The base of the data viewer windows of one account: the viewer keeps its
// column layout and its sort record in the account's preferences and its
// print format in the account's page setups. A command the viewer does not
// answer goes to the current account group, then to the account.
// Deleting several records deletes those the set allows.

#include "app/displays/ORVDataViewer.h"

class ORVCompte;

class ORVCompteDataViewer : public ORVDataViewer {
public:
    // `windowID` keys the print format in the account's page setups,
    // `prefsID` the sort record and `columnsID` the column layout in its
    // preferences. The account must outlive the viewer.
    ORVCompteDataViewer(ORVCompte& compte, short windowID, short prefsID, short columnsID);

    ORVCompte& GetCompte() const { return *mCompte; }

    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    // Each record in turn: one its set refuses to remove stays (and is
    // named to the user) while the others are still deleted; a storage
    // error, reported, stops the deletion there.
    bool DeleteLines(CPArray_T<unsigned long long>& refs) override;
    using ORVDataViewer::DeleteLines;

private:
    ORVCompte* mCompte;  // not owned
};
