// The record-dialog service's editors of schedules, templates, bank-label
// rules, simulation lines and loans.
#include "app/account/document/ORVCompteAccess.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/editors/ORVCompteRuleDialogs.h"
#include "app/editors/ORVEditorDialogs.h"
#include "app/editors/ORVEmpruntPlacementEditor.h"
#include "app/editors/ORVOpAutomatiqueDialog.h"
#include "app/editors/ORVPredefinieDialogs.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"

// Unlike the editors below, this one needs neither an account nor an open group. Without a group,
// amounts are shown with two decimals and the thousands flag on.
bool ORVEditorDialogs::EditEmpruntPlacement(PlacementEmprunt* record, bool showCancel)
{
    constexpr short kNoGroupDecimals = 2;
    ORVUserPreferences* group = ORVCurrentGroup();
    return ORVRunEmpruntPlacementDialog(record, showCancel,
                                        group ? ORVUserDocumentOf(*group).GetDecimals() : kNoGroupDecimals,
                                        group ? ORVUserDocumentOf(*group).GetThousands() : true);
}

// The editors from here on turn the interface into the account object first and answer false,
// without opening a dialog, when that or the current group is null. The caller cannot tell this
// from a cancel.
bool ORVEditorDialogs::EditCompteOpAutomatique(ORVCompteInterface* compte, unsigned char* name, OperationAuto* record,
                                               CPArray_T<short>& sousOps, bool* hasEmprunt, PlacementEmprunt* emprunt)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    // The order of the && chain matters: both pointers are tested before the dialog receives them.
    return account && group && ORVRunOpAutomatiqueDialog(group, account, name, record, sousOps, hasEmprunt, emprunt);
}

bool ORVEditorDialogs::EditCompteOpPredefinie(ORVCompteInterface* compte, unsigned char* name, OpPredefinie* record,
                                              CPArray_T<short>& sousOps)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    return account && group && ORVRunOpPredefinieDialog(group, account, name, record, sousOps);
}

// The group is required here although the dialog is not given it.
bool ORVEditorDialogs::EditCompteSousOpPredefinie(ORVCompteInterface* compte, unsigned char* name,
                                                  SousOpPredefinie* record)
{
    auto* account = ORVCompteOf(compte);
    return account && ORVCurrentGroup() && ORVRunSousOpPredefinieDialog(account, name, record);
}

// Takes the same guard as the split-line editor: a current group must exist, but only the account
// is passed on.
bool ORVEditorDialogs::EditCompteTelLibelle(ORVCompteInterface* compte, unsigned char* name, LibelleTelematique* record)
{
    auto* account = ORVCompteOf(compte);
    return account && ORVCurrentGroup() && ORVRunTelLibelleDialog(account, name, record);
}

bool ORVEditorDialogs::EditCompteSimulation(ORVCompteInterface* compte, unsigned char* name, Simulation* record)
{
    auto* account = ORVCompteOf(compte);
    ORVUserPreferences* group = ORVCurrentGroup();
    return account && group && ORVRunSimulationDialog(group, account, name, record);
}

bool ORVEditorDialogs::EditCompteEchelonnement(ORVCompteInterface* compte, CPDate* firstDate, short* step,
                                               TimeUnit* unit, short* count)
{
    // Neither the account nor the group reaches this dialog; they only decide whether it may open.
    // The four values are edited through the caller's pointers.
    return ORVCompteOf(compte) && ORVCurrentGroup() && ORVRunEchelonnementDialog(firstDate, step, unit, count);
}
