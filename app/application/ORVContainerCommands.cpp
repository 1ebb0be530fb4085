// The container's end of the command chain: which commands it knows, when
// it enables them and what they do; the calculator commands and the
// preferences dialog.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVContainer.h"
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
    {1024, 1025, Enabling::always},
    {1026, 1026, Enabling::group, Needs::recordDialogs},
    {1027, 1027, Enabling::never},
    {1030, 1030, Enabling::always, Needs::assistants},
    {1031, 1032, Enabling::group, Needs::recordDialogs},
    {1033, 1034, Enabling::never},
    {1035, 1035, Enabling::accounts},
    {1036, 1036, Enabling::always, Needs::assistants},
    {1115, 1115, Enabling::never},
    {2900, 2903, Enabling::always},
    {8100, 8104, Enabling::always},
    {8200, 8206, Enabling::always},
    {9301, 9302, Enabling::group},
    {9310, 9310, Enabling::group},
    {9391, 9391, Enabling::always},
    {9600, 9603, Enabling::always},
    {9605, 9606, Enabling::always},
    {9800, 9800, Enabling::always},
    {9901, 9901, Enabling::always},
    {9903, 9903, Enabling::always},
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
        case 1024: DoNewUserPreferences(); return true;
        case 1025: DoOpenUserPreferences(); return true;
        case 1026: ORVEmpruntPlacementDialog(&mPlacementEmprunt, false); return true;
        case 1030: DoMakeNewComptes(); return true;
        case 1031: ORVEmpruntPlacementDialog(kNewPlacementKind); return true;
        case 1032: ORVEmpruntPlacementDialog(kNewEmpruntKind); return true;
        case 1035: CloseAllComptes(); return true;
        case 1036: DoImportNewComptes(); return true;
        // The group loaders report their own failures; the command is not
        // counted as handled.
        case 2900: LoadLastUserPrefs(); return false;
        case 2901: LoadUserUserPrefs(); return false;
        case 2902: LoadSampleUserPrefs(1); return false;
        case 2903: LoadSampleUserPrefs(2); return false;
        case 8100: DoUserImmobilierProjet(); return true;
        case 8101: DoUserImmobilierAchat(); return true;
        case 8102: DoUserImmobilierPretTauxZero(); return true;
        case 8103: DoUserImmobilierFraisNotaire(); return true;
        case 8104: DoUserImmobilierRevalorisation(); return true;
        case 8200: DoUserEmpruntMensualite(); return true;
        case 8201: DoUserEmpruntCapacite(); return true;
        case 8202: DoUserEmpruntAmortissement(); return true;
        case 8203: DoUserEmpruntTauxEndettement(); return true;
        case 8204: DoUserEmpruntRenegociationCredit(); return true;
        case 8205: DoUserEmpruntRemboursementAnticipe(); return true;
        case 8206: DoUserEmpruntModificationMensualites(); return true;
        case 9301: DoUserShowEuroConverter(); return true;
        case 9302: DoUserShowCalculator(); return true;
        case 9310: DoUserPreferencesShow(); return true;
        case 9391: DoUserNewMainWindow(); return true;
        case 9600:
        case 9601: return true;
        case 9602: DoUserOpenManuelPDF(); return true;
        case 9603: DoUserOpenManuelHTML(); return true;
        case 9605: DoUserOpenModelsDocPDF(); return true;
        case 9606: DoUserOpenOpSpecialsDocPDF(); return true;
        case 9800:
            if (!CPLaunchCalculator())
                CPAlertDialog(
                    CPString("Aucune calculatrice n'a pu \x90"
                             "tre lanc\x8E"
                             "e."));
            return true;
        case 9901: CheckApplicationVersion(true); return true;
        case 9903: DoGetSupportInfos(); return true;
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
