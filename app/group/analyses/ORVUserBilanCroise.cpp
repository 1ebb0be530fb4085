/*
 * Specializes the cross table for the group's categories and assignments. The constructor hands
 * both list handlers to the base sheet, loads the settings and, when registered, takes the group's
 * slot. While the sheet is open, a rename goes through the handler of the selected list, and
 * opening a figure picks one of four detail filters from the position of the cell. ModuleEnding
 * saves the settings; the destructor only frees the slot.
 */
#include "app/group/analyses/ORVUserBilanCroise.h"

#include "app/group/analyses/ORVUserBilanCroiseDetailFilters.h"
#include "framework/core/CPDialogs.h"
#include "framework/persistence/CPSameName.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserPreferences.h"

namespace {

// The message lists of the two lists: 1 the new name, 2 the grouping
// question.
constexpr short kCategoriesMessages = 354;
constexpr short kAffectationsMessages = 355;

}  // namespace

// Lists must remain the first base in the class: bases are built in the order declared there, and
// ORVUserSuiviCroise is given the handlers that Lists holds.
ORVUserBilanCroise::ORVUserBilanCroise(ORVUserPreferences& group, bool registered)
    : Lists(group),
      ORVUserSuiviCroise(group, Lists::rows.handler, true, Lists::columns.handler, true, kORVUserBilanCroiseTitle,
                         kORVUserBilanCroisePrintFormat, registered)
{
    SetTaxInTitle(false);
    ORVCompteBilanCroisePrefs prefs;
    group.GetPrefs(&prefs);
    LoadPrefs(prefs);
    if (registered)
        group.GetModuleRegistry().bilanCroise = this;
}

ORVUserBilanCroise::~ORVUserBilanCroise()
{
    if (!IsRegistered())
        return;
    ORVUserPreferences& group = GetUserPrefs();
    // A reference to the registry's own entry, so the assignment below clears the registry and not
    // a copy. An entry that now holds another sheet is left alone.
    ORVUserModule*& slot = group.GetModuleRegistry().bilanCroise;
    if (slot == this)
        slot = nullptr;
}

// The settings go to the group as the module ends; the destructor writes
// nothing.
void ORVUserBilanCroise::ModuleEnding()
{
    if (IsRegistered())
        GetUserPrefs().SetPrefs(SavedPrefs());
}

void ORVUserBilanCroise::DoCmdRename()
{
    short id = 0;
    ORVUserResourceHandler* handler = nullptr;
    short messages = 0;
    // A selected category is tried first, then an assignment; with neither, the command does
    // nothing.
    if (GetSelectedCategorie(&id)) {
        handler = &GetHandler1();
        messages = kCategoriesMessages;
    } else if (GetSelectedAffectation(&id)) {
        handler = &GetHandler2();
        messages = kAffectationsMessages;
    } else {
        return;
    }
    CPResourceSet& set = handler->GetUserResourceSet();
    unsigned char name[256] = {0};
    set.GetResourceName(id, name);
    // The dialog starts from the current name and leaves the new one in the same buffer. The first
    // byte is the length, so 0 there means an empty entry, which is dropped like a cancelled
    // dialog.
    if (!CPAskDialog(messages, 1, name) || name[0] == 0)
        return;
    // The record found may be the renamed one itself, for instance when its name is confirmed
    // unchanged; that needs no grouping question.
    if (const short same = CPFindSameName(set, name); same != 0 && same != id && !CPConfirmDialog(messages, 2))
        return;
    // Account entries are tied to the group's by name, so the rename goes through the handler;
    // changing the name in the group's set alone would part them.
    handler->RenameResource(id, name);
}

std::unique_ptr<CPCellViewer> ORVUserBilanCroise::NewDetailFilter(int row, int column,
                                                                  const ORVUserSuiviCroiseSpan& span)
{
    // Lines up to these counts are real records; the undefined and Total lines come after them.
    // With 5 categories and 3 assignments, row 5 and column 3 open the pair, row 5 and column 4
    // the category, row 6 and column 3 the assignment, row 6 and column 4 everything.
    const int categories = GetSet1().GetResourcesCount();
    const int affectations = GetSet2().GetResourcesCount();
    short categorie = 0, affectation = 0;
    // CPCell takes the column first, the reverse of this method's parameters.
    GetTable().CellToData(CPCell(column, row), &categorie, &affectation);
    ORVUserPreferences& group = GetUserPrefs();
    if (row <= categories && column <= affectations)
        return std::make_unique<ORVUserBilanCroiseDetailFilter>(group, categorie, affectation, span.ht,
                                                                span.statusMask, span.montantType, span.tvaFilter,
                                                                span.firstMonth, span.firstYear, span.lastMonth,
                                                                span.lastYear);
    if (row <= categories)
        return std::make_unique<ORVUserBilanCroiseCategorieDetailFilter>(group, categorie, span.ht, span.statusMask,
                                                                         span.montantType, span.tvaFilter,
                                                                         span.firstMonth, span.firstYear,
                                                                         span.lastMonth, span.lastYear);
    if (column <= affectations)
        return std::make_unique<ORVUserBilanCroiseAffectationDetailFilter>(group, affectation, span.ht,
                                                                           span.statusMask, span.montantType,
                                                                           span.tvaFilter, span.firstMonth,
                                                                           span.firstYear, span.lastMonth,
                                                                           span.lastYear);
    return std::make_unique<ORVUserBilanCroiseTotalDetailFilter>(group, span.ht, span.statusMask, span.montantType,
                                                                 span.tvaFilter, span.firstMonth, span.firstYear,
                                                                 span.lastMonth, span.lastYear);
}
