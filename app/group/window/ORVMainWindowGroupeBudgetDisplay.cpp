/*
 * Fits the group's budget module into a main window by filling in the table display of its base
 * class. The constructor calls Build, and the overrides for bars, strip items and module start
 * supply what is particular to the budget. Buttons come from constant tables whose order sets
 * their pane numbers, and they send their commands to the budget module. The strips own these
 * buttons; the display keeps plain pointers to the copy and note buttons. A single maker serves
 * the three display numbers.
 */
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"

#include <algorithm>
#include <iterator>

#include "app/details/ORVDetailDisplayParts.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr ORVGroupeTableDisplayValues kBudgetValues{kORVUserBudgetPrintFormat, 5500, 5501, 68};
// The bar covers 34 to 68 from the top of the table area.
constexpr short kFormulaBarTop = 34;
constexpr short kFormulaBarHeight = 34;
constexpr long kBudgetFollowsWidth = 16;
constexpr long kBudgetFollowsBoth = 48;
constexpr short kFormulaFieldWidth = 500;

// A button of a strip: image, help text, command.
struct BudgetButton {
    const char* image;
    const char* help;
    unsigned long command;
};
// The order counts: the buttons get panes 1, 2 and 3 from it, and the edit field then takes 4.
constexpr BudgetButton kFormulaButtons[] = {
    {"vtb_formula_fx.tiff", "Fonctions", kBudgetFunctionsCommand},
    {"vtb_formula_ok.tiff", "Valider", kBudgetValidateCommand},
    {"vtb_formula_cancel.tiff", "Annuler", kBudgetCancelCommand},
};
constexpr BudgetButton kCopyButtons[] = {
    {"vtb_budget_copy_maxleft.tiff", "Copier le montant budgété jusqu'au premier mois", kBudgetCopyMaxLeftCommand},
    {"vtb_budget_copy_left.tiff", "Copier le montant budgété vers le mois précédent", kBudgetCopyLeftCommand},
    {"vtb_budget_copy_right.tiff", "Copier le montant budgété vers le mois suivant", kBudgetCopyRightCommand},
    {"vtb_budget_copy_maxright.tiff", "Copier le montant budgété jusqu'au dernier mois", kBudgetCopyMaxRightCommand},
};
// They follow the table's selection.
constexpr BudgetButton kNoteButtons[] = {
    {"vtb_smallNote.tiff", "Afficher la note", kBudgetOpenNoteCommand},
    {"vtb_smallNote_remove.tiff", "Supprimer la note", kBudgetRemoveNoteCommand},
};

}  // namespace

ORVMainWindowGroupeBudgetDisplay::ORVMainWindowGroupeBudgetDisplay(ORVMainWindow* window, short documentID,
                                                                   short displayID, CPContainerView* container,
                                                                   ORVUserPreferences& group)
    : ORVMainWindowGroupeTableDisplay_T<ORVUserBudget>(kBudgetValues, window, documentID, displayID, container, group,
                                                       true)
{
    // Called from this constructor and not left to the base one, since virtual calls made while a
    // base is under construction would not reach the overrides of this class.
    Build();
}

ORVMainWindowGroupeBudgetDisplay::~ORVMainWindowGroupeBudgetDisplay()
{
    // The strip deletes its buttons with its other controls; the formula
    // bar goes before the top container that holds it.
    std::fill(std::begin(mButtons), std::end(mButtons), nullptr);
    ORVDetachAndDelete(mFormulaBar);
}

void ORVMainWindowGroupeBudgetDisplay::AddBars(CPWindow* window)
{
    mFormulaBar = std::make_unique<CPViewToolbarView>(window, mTableArea.get(), 22, 0, kFormulaBarTop, -1, kFormulaBarHeight,
                                                      kBudgetFollowsWidth, false);
    // The casts pick the module's handler and broadcaster, so the buttons and the edit field are
    // tied to the budget itself.
    CPCommandHandler* handler = static_cast<ORVUserBudget*>(this);
    CPBroadcaster* module = static_cast<ORVUserBudget*>(this);
    unsigned int pane = 1;
    for (const BudgetButton& item : kFormulaButtons)
        mFormulaBar->AddControl(ORVMakeToolbarImageButton(*mFormulaBar, window, pane++, item.image, item.help,
                                                          item.command, handler, module),
                                kORVViewToolbarLeft);
    unsigned char none[1] = {0};
    // It becomes the module's edit field.
    auto* field = new ORVUserBudgetTextField(*this, handler, module, kBudgetValidateCommand, window, mFormulaBar.get(),
                                             pane, 0, CPViewToolbarTextFieldTop(), kFormulaFieldWidth,
                                             CPViewToolbarTextFieldHeight(), kBudgetFollowsBoth, none, false, -1,
                                             false, 0);
    mFormulaBar->AddControl(field, kORVViewToolbarStretched);
}

void ORVMainWindowGroupeBudgetDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPWindow* window = GetWindow();
    CPCommandHandler* handler = static_cast<ORVUserBudget*>(this);
    unsigned int pane = 1;
    for (const BudgetButton& item : kCopyButtons) {
        // Panes count from 1 and slots from 0: the first copy button is pane 1 in slot 0, the last
        // note button pane 6 in slot 5. One more button in either table needs a larger mButtons,
        // or this would write past its end.
        mButtons[pane - 1] =
            ORVMakeToolbarImageButton(toolbar, window, pane, item.image, item.help, item.command, handler, nullptr);
        toolbar.AddControl(mButtons[pane - 1], kORVViewToolbarLeft);
        ++pane;
    }
    for (const BudgetButton& item : kNoteButtons) {
        // The table is passed as broadcaster, so it must exist before the strip is filled. The
        // copy buttons have none.
        mButtons[pane - 1] = ORVMakeToolbarImageButton(toolbar, window, pane, item.image, item.help, item.command,
                                                       handler, mTable.get());
        toolbar.AddControl(mButtons[pane - 1], kORVViewToolbarLeft);
        ++pane;
    }
    // The buttons use panes 1 to 6, so these items start at 7. With more buttons both this number
    // and the 10 below must move.
    AddPeriodAndCurrencyItems(toolbar, 7);
    AddTableSizesItem(toolbar, 10);
}

void ORVMainWindowGroupeBudgetDisplay::DoCmdPostes()
{
    // The window deletes this display as it switches: nothing of it is read
    // afterwards.
    if (mMainWindow)
        mMainWindow->SelectDisplay(kPostesDisplayID, false);
}

void ORVRegisterGroupeBudgetDisplays(ORVMainWindowRegistry& registry)
{
    // One maker for two registrations: 1207 lies apart from 3110 and 3111, and a single range
    // would claim the numbers between them.
    const ORVDisplayMaker make = [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = ORVUserPreferencesOf(args.group);
        if (!group)
            return nullptr;
        return new ORVMainWindowGroupeBudgetDisplay(&args.window, args.documentID, args.displayID, args.container,
                                                    *group);
    };
    registry.RegisterDisplays(ORVMainWindowGroupeBudgetDisplay::kDisplayID,
                              ORVMainWindowGroupeBudgetDisplay::kDisplayID, make);
    registry.RegisterDisplays(ORVMainWindowGroupeBudgetDisplay::kFirstBusinessDisplayID,
                              ORVMainWindowGroupeBudgetDisplay::kLastBusinessDisplayID, make);
}
