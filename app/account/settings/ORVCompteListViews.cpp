/*
 * Turns the raw values of an account's data lists into words for display. Each GetLineString first
 * lets its base class write the cell's text, then rewrites that same buffer for the columns that
 * hold a code, such as a unit, a kind or a month. The helpers at the top do the conversions and
 * differ in what they do with a value they don't know: some clear the text, others leave it.
 * Payment modes build on the group's list view, the other lists on the account's own base view.
 */
#include "app/account/settings/ORVCompteListViews.h"

#include <cstdint>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPLocalMenus.h"
#include "framework/core/CPStringUtils.h"

namespace {

// Local menus of the mode editor: kinds of mode (item 1 "Autres") and
// kinds of debit or credit rule (item 1 "Immédiat").
constexpr short kModeKindsMenu = 31;
constexpr short kModeRulesMenu = 30;
// These are column ids of the payment modes list only; the other lists number their columns
// differently.
constexpr short kModeKindColumn = 2;
constexpr short kModeDebitColumn = 5;
constexpr short kModeCreditColumn = 8;
constexpr short kModeSeparateColumn = 15;
constexpr short kModeColorColumn = 16;

// The framework's words: entry 1 "Oui".
constexpr short kWordsList = 257;
constexpr short kYes = 1;
// The framework's period units: "Jour" at 7, then every second entry.
constexpr short kUnitsList = 269;
// "Dépense" and "Recette".
constexpr short kKindsList = 350;
constexpr short kExpense = 4;
constexpr short kReceipt = 7;
// "Mois précédent", "Mois courant" and "Mois suivant".
constexpr short kMonthsList = 375;
// Entry numbers in the word list, not month numbers or stored codes.
constexpr short kPreviousMonth = 1;
constexpr short kCurrentMonth = 2;
constexpr short kNextMonth = 4;

void ClearText(unsigned char* text)
{
    // A zero first byte is how this code marks and recognises an empty text.
    text[0] = 0;
}

// The cell's value as a 16-bit code: a negative text is read as its
// unsigned counterpart (-2 is 65534).
std::int32_t Code(const unsigned char* text)
{
    std::int32_t value = CPStringToLong(text);
    // For example -3 becomes 65533 and -1 becomes 65535. Values below -32768 fit no 16-bit code
    // and stay negative.
    if (value < 0 && value >= -32768)
        value += 65536;
    return value;
}

void ConvertUnit(unsigned char* text)
{
    const std::int32_t unit = CPStringToLong(text);
    // Units 3 to 7 map to entries 7, 9, 11, 13 and 15: unit 4 gives 7 + 2 * 1 = 9. A value outside
    // the range keeps its raw text.
    if (unit >= 3 && unit <= 7)
        CPStrGet(kUnitsList, static_cast<int>(7 + 2 * (unit - 3)), text);
}

void ConvertKind(unsigned char* text)
{
    // Kind 0 is an expense, so an empty cell must leave before it is read as a number, or it could
    // show as one.
    if (text[0] == 0)
        return;
    const std::int32_t kind = CPStringToLong(text);
    if (kind == 0)
        CPStrGet(kKindsList, kExpense, text);
    else if (kind == 1)
        CPStrGet(kKindsList, kReceipt, text);
    else
        ClearText(text);
}

// Months 1 to 12 by name, and the three relative months of `previous`,
// `current` and `next`; other values unchanged.
void ConvertMonth(unsigned char* text, std::int32_t previous, std::int32_t current, std::int32_t next)
{
    // An empty cell stays empty; read as a number it could match a relative month whose code is 0.
    if (text[0] == 0)
        return;
    const std::int32_t month = Code(text);
    // The relative codes are compared before the range 1 to 12, so they would win if a caller
    // passed one inside it.
    if (month == previous)
        CPStrGet(kMonthsList, kPreviousMonth, text);
    else if (month == current)
        CPStrGet(kMonthsList, kCurrentMonth, text);
    else if (month == next)
        CPStrGet(kMonthsList, kNextMonth, text);
    else if (month >= 1 && month <= 12)
        CPGetMonthName(static_cast<unsigned short>(month), text);
}

void ConvertTemplateMonth(unsigned char* text)
{
    // As signed 16-bit values these are -3, -2 and -1, for the previous, current and next month.
    ConvertMonth(text, 65533, 65534, 65535);
}

bool LinesListing()
{
    // With no current group the listing is off.
    const ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    return group && group->GetLinesListing();
}

}  // namespace

ORVCompteDataListView::ORVCompteDataListView(ORVCompte& compte, CPDataViewer& viewer, CPPaneContainer* window,
                                             CPPane* parent, unsigned int id, long left, long top, long width,
                                             long height, long resizing, CPListHeader* header)
    : CPDataViewerListView(viewer, window, parent, id, left, top, width, height, resizing, header), mCompte(&compte)
{
    SetDrawFocusRing(false);
    // The group's setting is read once, when the view is built.
    SetLinesListing(LinesListing());
}

// --- Payment modes ------------------------------------------------------------------------------------

ORVCompteModesListView::ORVCompteModesListView(ORVUserPreferences& group, ORVCompte& compte, CPDataViewer& viewer,
                                               CPPaneContainer* window, CPPane* parent, unsigned int id, long left,
                                               long top, long width, long height, long resizing, CPListHeader* header)
    : ORVUserListView(ORVGetUserListsAccess(group), viewer, window, parent, id, left, top, width, height, resizing,
                      header),
      mCompte(&compte)
{
}

void ORVCompteModesListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    // The colour column has its own text and drawing in the base, so it leaves before the general
    // text is fetched.
    if (column == kModeColorColumn) {
        GetColorLineString(line, column, text);
        return;
    }
    ORVUserListView::GetLineString(line, column, text);
    switch (column) {
        case kModeKindColumn: {
            const std::int32_t kind = CPStringToLong(text);
            // The menu's first item is not a kind, so kind 1 reads item 2. Zero, a negative value
            // or a number the menu lacks shows an empty cell.
            if (kind <= 0 || !CPGetLocalMenuItem(kModeKindsMenu, static_cast<short>(kind + 1), text))
                ClearText(text);
            break;
        }
        case kModeDebitColumn:
        case kModeCreditColumn: {
            const std::int32_t rule = CPStringToLong(text);
            // Unlike the kinds, a rule is the item number itself: rule 1 reads item 1.
            if (rule <= 0 || !CPGetLocalMenuItem(kModeRulesMenu, static_cast<short>(rule), text))
                ClearText(text);
            break;
        }
        case kModeSeparateColumn: {
            // The description reads the flag as "Oui" or "Non".
            unsigned char yes[256];
            CPStrGet(kWordsList, kYes, yes);
            // Accepts the flag both as the word and as a number from 1 up; anything else shows as
            // an empty cell, so only the set flags stand out.
            if (CPStrCompare(text, yes) == 0 || CPStringToLong(text) >= 1)
                CPStrCopy(yes, text);
            else
                ClearText(text);
            break;
        }
        default: break;
    }
}

void ORVCompteModesListView::DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID column, Rect rect,
                                          CPListHeaderStyle style, bool highlighted)
{
    if (column == kModeColorColumn)
        DrawColorLineItem(env, line, column, rect, style, highlighted);
    else
        ORVUserListView::DrawLineItem(env, line, column, rect, style, highlighted);
}

// --- Scheduled and predefined operations, split lines, bank labels ------------------------------------

void ORVCompteOpAutosListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    // The base must write the text first, as the conversions read their code from it. The same
    // holds for the lists below.
    ORVCompteDataListView::GetLineString(line, column, text);
    switch (column) {
        case 5:
        case 13: ConvertUnit(text); break;
        case 18: ConvertKind(text); break;
        case 25: ConvertTemplateMonth(text); break;
        default: break;
    }
}

void ORVCompteOpPredsListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    ORVCompteDataListView::GetLineString(line, column, text);
    if (column == 3)
        ConvertKind(text);
    else if (column == 14)
        ConvertTemplateMonth(text);
}

void ORVCompteSousOpPredsListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    ORVCompteDataListView::GetLineString(line, column, text);
    if (column == 3)
        ConvertKind(text);
    else if (column == 9)
        ConvertTemplateMonth(text);
}

void ORVCompteLibellesBancairesListView::GetLineString(long line, CPListHeaderColumnID column, unsigned char* text)
{
    ORVCompteDataListView::GetLineString(line, column, text);
    // The codes here are one higher than in the templates: -2 is the previous month, -1 the
    // current and 0 the next. So 65534 means the current month there but the previous one here,
    // and ConvertTemplateMonth can't be used.
    if (column == 4)
        ConvertMonth(text, 65534, 65535, 0);
}
