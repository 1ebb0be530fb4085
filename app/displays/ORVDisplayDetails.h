#pragma once
// The one way the displays open details: the detail classes live above this
// folder, so a display asks the installed service to make them. The program
// installs the details' own service at start-up; tests install a double.
// Without one, every call throws CPException: a display never silently
// opens nothing.

#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVRecordLayout.h"

#include <memory>

class CPCellViewer;
class CPContainerView;
class CPLifeControler;
class CPModelObject;
class CPPlateformWindowOwnerSupervisor;
class ORVDetailFilter;
class ORVMainWindow;
class ORVMainWindowDisplay;
class ORVCompte;
class ORVCompteList;
class ORVModule;
class ORVPageSetupSet;
class ORVWindowPosSet;

// The detail filters of an account's register: the account's operations
// behind its sums, totals or balances by status, or the lines the register
// lists.
enum class ORVRegisterDetailKind : unsigned char { kSums, kTotals, kBalances, kListedLines };

// One of them with its arguments.
struct ORVRegisterDetailFilter {
    ORVRegisterDetailKind kind = ORVRegisterDetailKind::kListedLines;
    bool montantHT = false;        // amounts before tax
    bool sousOperations = false;   // split lines apart
    unsigned char statusMask = 7;  // planned 1, committed 2, reconciled 4
    MontantType montantType = kMontantBoth;
    unsigned char tvaFilter = 2;  // listed lines only: 0 before tax, 1 VAT, 2 all
};

class ORVDisplayDetailService {
public:
    virtual ~ORVDisplayDetailService() = default;

    // The detail filter behind a table's cell viewer.
    virtual ORVDetailFilter& GetCellFilter(CPCellViewer& cell) = 0;

    // A detail in a window of its own, made by the application's factory;
    // it belongs to its window.
    virtual ORVModule* CreateDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                    ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter) = 0;

    // A detail in a window of its own; with a controller it is also
    // deleted when the controller goes.
    virtual ORVModule* OpenDetail(CPLifeControler* controller, CPPlateformWindowOwnerSupervisor& supervisor,
                                  CPModelObject* model, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                  DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                  ORVPageSetupSet& pageSetups, bool ownsFilter) = 0;

    // The detail sub-display of a table display, built in `container`;
    // the table display owns it.
    virtual std::unique_ptr<ORVMainWindowDisplay> MakeDetailSubDisplay(
        ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
        CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
        DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
        ORVPageSetupSet& pageSetups, bool ownsFilter) = 0;

    // A detail window over the account and its register on the filter
    // described, which the detail owns. Throws CPException unless the
    // installed service makes register details.
    virtual void OpenRegisterDetail(ORVCompte& compte, ORVCompteList& list, const ORVRegisterDetailFilter& filter,
                                    DeviseCode compteDevise, DeviseCode devise, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups);
};

// Installs `service` (not owned; null removes it) and returns the previous one.
ORVDisplayDetailService* ORVSetDisplayDetailService(ORVDisplayDetailService* service);
// The installed service, or a stand-in whose every call throws CPException.
ORVDisplayDetailService& ORVGetDisplayDetailService();
bool ORVHasDisplayDetailService();
