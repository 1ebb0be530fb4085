// The container's end of the command chain: which commands it knows, when
// it enables them and what they do; the calculator commands and the
// preferences dialog.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVContainer.h"
#include "app/application/ORVContainerCommandIDs.h"
#include "app/application/ORVPreferencesForm.h"
#include "app/application/ORVRecordDialogs.h"
#include "framework/accounting/CPLaunchCalculator.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

enum class Enabling {
    always,
    group,     // with a current account group
    accounts,  // with at least one open account
    never,     // a window or document before the container enables it
};

// The service a command opens its window through: while the program has
// none installed, the command is disabled rather than doing nothing.
enum class Needs {
    nothing,
    assistants,     // an assistant
    recordDialogs,  // a record dialog
};

struct CommandRule {
    unsigned long first;
    unsigned long last;
    Enabling enabling;
    Needs needs = Needs::nothing;
};

// Sorted by id.
constexpr CommandRule kCommands[] = {
    {1, 1, Enabling::always},
    {2, 2, Enabling::group, Needs::assistants},
    {3, 3, Enabling::group},
    {5, 6, Enabling::never},
    {8, 9, Enabling::never},
    {10, 10, Enabling::always},
    {18, 18, Enabling::never},
    {500, 501, Enabling::never},
    {930, 930, Enabling::never},
    {kORVNewGroupeCommand, kORVOpenGroupeCommand, Enabling::always},
    {kORVPlacementsEmpruntsCommand, kORVPlacementsEmpruntsCommand, Enabling::group, Needs::recordDialogs},
    {1027, 1027, Enabling::never},
    {kORVMakeNewComptesCommand, kORVMakeNewComptesCommand, Enabling::always, Needs::assistants},
    {kORVNewPlacementCommand, kORVNewEmpruntCommand, Enabling::group, Needs::recordDialogs},
    {1033, 1034, Enabling::never},
    {kORVCloseAllComptesCommand, kORVCloseAllComptesCommand, Enabling::accounts},
    {kORVImportNewComptesCommand, kORVImportNewComptesCommand, Enabling::always, Needs::assistants},
    {1115, 1115, Enabling::never},
    {kORVLoadLastGroupeCommand, kORVLoadSecondSampleCommand, Enabling::always},
    {kORVImmobilierProjetCommand, kORVImmobilierRevalorisationCommand, Enabling::always},
    {kORVEmpruntMensualiteCommand, kORVEmpruntModificationMensualitesCommand, Enabling::always},
    {kORVEuroConverterCommand, kORVCalculatorCommand, Enabling::group},
    {kORVPreferencesShowCommand, kORVPreferencesShowCommand, Enabling::group},
    {kORVNewMainWindowCommand, kORVNewMainWindowCommand, Enabling::always},
    {kORVFirstSilentHelpCommand, kORVManuelHTMLCommand, Enabling::always},
    {kORVModelsDocPDFCommand, kORVOpSpecialsDocPDFCommand, Enabling::always},
    {kORVLaunchCalculatorCommand, kORVLaunchCalculatorCommand, Enabling::always},
    {kORVCheckVersionCommand, kORVCheckVersionCommand, Enabling::always},
    {kORVSupportInfosCommand, kORVSupportInfosCommand, Enabling::always},
    {99999, 99999, Enabling::always},
};

bool ServiceInstalled(Needs needs)
{
    switch (needs) {
        case Needs::nothing: return true;
        case Needs::assistants: return ORVHasAssistantService();
        case Needs::recordDialogs: return ORVHasRecordDialogs();
    }
    return false;
}

// Commands of the front main window's displays.
constexpr unsigned long kFirstWindowCommand = 8300;
constexpr unsigned long kLastWindowCommand = 8399;

const CommandRule* FindRule(unsigned long command)
{
    const auto* rule = std::lower_bound(std::begin(kCommands), std::end(kCommands), command,
                                        [](const CommandRule& r, unsigned long id) { return r.last < id; });
    return rule != std::end(kCommands) && rule->first <= command ? rule : nullptr;
}

// The kinds of new loan and placement records of commands 1031 and 1032.
constexpr PlacementEmpruntType kNewPlacementKind = 0;
constexpr PlacementEmpruntType kNewEmpruntKind = 3;

// The calculator displays of the main window.
enum : short {
    kImmobilierProjetDisplay = 9004,
    kImmobilierAchatDisplay = 9005,
    kFraisNotaireDisplay = 9006,
    kRevalorisationDisplay = 9007,
    kMensualiteDisplay = 9009,
    kCapaciteDisplay = 9010,
    kPretTauxZeroDisplay = 9011,
    kAmortissementDisplay = 9012,
    kTauxEndettementDisplay = 9013,
    kRenegociationDisplay = 9014,
    kRemboursementAnticipeDisplay = 9015,
    kModificationMensualitesDisplay = 9016,
};

// Sets the command's source for a scope and puts the previous one back.
class SourceScope {
public:
    SourceScope(ORVMainWindowInterface*& source, ORVMainWindowInterface* window) : mSource(source), mPrevious(source)
    {
        mSource = window;
    }
    ~SourceScope() { mSource = mPrevious; }
    SourceScope(const SourceScope&) = delete;
    SourceScope& operator=(const SourceScope&) = delete;

private:
    ORVMainWindowInterface*& mSource;
    ORVMainWindowInterface* mPrevious;
};

}  // namespace

bool ORVContainer::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    if (command >= kFirstWindowCommand && command <= kLastWindowCommand) {
        *enabled = gFrontMainWindow && gFrontMainWindow != mCommandSource;
        return true;
    }
    const CommandRule* rule = FindRule(command);
    if (!rule)
        return false;
    switch (rule->enabling) {
        case Enabling::always: *enabled = true; break;
        case Enabling::group: *enabled = gUserPrefs != nullptr; break;
        case Enabling::accounts: *enabled = GetNbOfComptes() > 0; break;
        case Enabling::never: *enabled = false; break;
    }
    *enabled = *enabled && ServiceInstalled(rule->needs);
    return true;
}

bool ORVContainer::DoCommand(unsigned long command)
{
    switch (command) {
        case 1: DoAbout(); return true;
        case 2: DoNewCompte(); return true;
        case 3: OpenDocument(); return true;
        case kORVNewGroupeCommand: DoNewUserPreferences(); return true;
        case kORVOpenGroupeCommand: DoOpenUserPreferences(); return true;
        case kORVPlacementsEmpruntsCommand: ORVEmpruntPlacementDialog(&mPlacementEmprunt, false); return true;
        case kORVMakeNewComptesCommand: DoMakeNewComptes(); return true;
        case kORVNewPlacementCommand: ORVEmpruntPlacementDialog(kNewPlacementKind); return true;
        case kORVNewEmpruntCommand: ORVEmpruntPlacementDialog(kNewEmpruntKind); return true;
        case kORVCloseAllComptesCommand: CloseAllComptes(); return true;
        case kORVImportNewComptesCommand: DoImportNewComptes(); return true;
        // The group loaders report their own failures; the command is not
        // counted as handled.
        case kORVLoadLastGroupeCommand: LoadLastUserPrefs(); return false;
        case kORVLoadUserGroupeCommand: LoadUserUserPrefs(); return false;
        case kORVLoadFirstSampleCommand: LoadSampleUserPrefs(1); return false;
        case kORVLoadSecondSampleCommand: LoadSampleUserPrefs(2); return false;
        case kORVImmobilierProjetCommand: DoUserImmobilierProjet(); return true;
        case kORVImmobilierAchatCommand: DoUserImmobilierAchat(); return true;
        case kORVImmobilierPretTauxZeroCommand: DoUserImmobilierPretTauxZero(); return true;
        case kORVImmobilierFraisNotaireCommand: DoUserImmobilierFraisNotaire(); return true;
        case kORVImmobilierRevalorisationCommand: DoUserImmobilierRevalorisation(); return true;
        case kORVEmpruntMensualiteCommand: DoUserEmpruntMensualite(); return true;
        case kORVEmpruntCapaciteCommand: DoUserEmpruntCapacite(); return true;
        case kORVEmpruntAmortissementCommand: DoUserEmpruntAmortissement(); return true;
        case kORVEmpruntTauxEndettementCommand: DoUserEmpruntTauxEndettement(); return true;
        case kORVEmpruntRenegociationCreditCommand: DoUserEmpruntRenegociationCredit(); return true;
        case kORVEmpruntRemboursementAnticipeCommand: DoUserEmpruntRemboursementAnticipe(); return true;
        case kORVEmpruntModificationMensualitesCommand: DoUserEmpruntModificationMensualites(); return true;
        case kORVEuroConverterCommand: DoUserShowEuroConverter(); return true;
        case kORVCalculatorCommand: DoUserShowCalculator(); return true;
        case kORVPreferencesShowCommand: DoUserPreferencesShow(); return true;
        case kORVNewMainWindowCommand: DoUserNewMainWindow(); return true;
        case kORVFirstSilentHelpCommand:
        case kORVSecondSilentHelpCommand: return true;
        case kORVManuelPDFCommand: DoUserOpenManuelPDF(); return true;
        case kORVManuelHTMLCommand: DoUserOpenManuelHTML(); return true;
        case kORVModelsDocPDFCommand: DoUserOpenModelsDocPDF(); return true;
        case kORVOpSpecialsDocPDFCommand: DoUserOpenOpSpecialsDocPDF(); return true;
        case kORVLaunchCalculatorCommand:
            if (!CPLaunchCalculator())
                CPAlertDialog(
                    CPString("Aucune calculatrice n'a pu \x90"
                             "tre lanc\x8E"
                             "e."));
            return true;
        case kORVCheckVersionCommand: CheckApplicationVersion(true); return true;
        case kORVSupportInfosCommand: DoGetSupportInfos(); return true;
        case 99999: DoPreferences(); return true;
        default: break;
    }
    if (command >= kFirstWindowCommand && command <= kLastWindowCommand)
        return HandToFrontMainWindow(command);
    // Quit (10), the document commands and unknown commands.
    return false;
}

bool ORVContainer::DoCommandFrom(ORVMainWindowInterface& window, unsigned long command)
{
    SourceScope scope(mCommandSource, &window);
    return DoCommand(command);
}

// The window passes back what it does not handle: while it has the command,
// it is the command's source, so the command goes no further.
bool ORVContainer::HandToFrontMainWindow(unsigned long command)
{
    ORVMainWindowInterface* window = gFrontMainWindow;
    if (!window || window == mCommandSource)
        return false;
    SourceScope scope(mCommandSource, window);
    return window->DoCommand(command);
}

void ORVContainer::DoPreferences()
{
    CPString title(
        "Pr\x8E"
        "f\x8E"
        "rences ^1");
    CPStrInsertVar(title, 1, CPString(kORVApplicationFullName));
    auto dialog = std::make_unique<ORVPreferencesDialog>(GetWindowOwnerSupervisor(), title, nullptr);
    dialog->BeginEdition();
    // From here the dialog ends itself, on "OK", "Annuler" or its window's
    // closing.
    dialog.release();
}

// Calculators ------------------------------------------------------------------

void ORVContainer::SelectFrontDisplay(short display)
{
    if (gFrontMainWindow)
        gFrontMainWindow->SelectDisplay(display, false);
}

void ORVContainer::DoUserImmobilierProjet()
{
    SelectFrontDisplay(kImmobilierProjetDisplay);
}

void ORVContainer::DoUserImmobilierAchat()
{
    SelectFrontDisplay(kImmobilierAchatDisplay);
}

void ORVContainer::DoUserImmobilierPretTauxZero()
{
    SelectFrontDisplay(kPretTauxZeroDisplay);
}

void ORVContainer::DoUserImmobilierFraisNotaire()
{
    SelectFrontDisplay(kFraisNotaireDisplay);
}

void ORVContainer::DoUserImmobilierRevalorisation()
{
    SelectFrontDisplay(kRevalorisationDisplay);
}

void ORVContainer::DoUserEmpruntMensualite()
{
    SelectFrontDisplay(kMensualiteDisplay);
}

void ORVContainer::DoUserEmpruntCapacite()
{
    SelectFrontDisplay(kCapaciteDisplay);
}

void ORVContainer::DoUserEmpruntAmortissement()
{
    SelectFrontDisplay(kAmortissementDisplay);
}

void ORVContainer::DoUserEmpruntTauxEndettement()
{
    SelectFrontDisplay(kTauxEndettementDisplay);
}

void ORVContainer::DoUserEmpruntRenegociationCredit()
{
    SelectFrontDisplay(kRenegociationDisplay);
}

void ORVContainer::DoUserEmpruntRemboursementAnticipe()
{
    SelectFrontDisplay(kRemboursementAnticipeDisplay);
}

void ORVContainer::DoUserEmpruntModificationMensualites()
{
    SelectFrontDisplay(kModificationMensualitesDisplay);
}
