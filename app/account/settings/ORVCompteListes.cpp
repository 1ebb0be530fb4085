/*
 * Sets up an account's ten reference lists on top of the template they share. Each constructor
 * hands that template the set to list, three ids, a column table and whatever the record
 * description needs to read other sets of the account. Three of the lists turn a line into a
 * record id and open a detail filtered on it. The destinations list adds a path column that its
 * provider does not count, so its header and line methods must agree on where that column stands.
 * The securities list adds one command and leaves the others to the template.
 */
#include "app/account/settings/ORVCompteListes.h"

#include <memory>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVDetail.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPFileUtils.h"

namespace {

// The columns each list shows the first time, with their widths and
// alignments (0 left, 1 right, 2 centred).
constexpr ORVCompteListColumn kModesColumns[] = {
    {1, true, 250},     {2, true, 120, 0},  {5, true, 120, 0},   {8, true, 120, 0},   {16, true, 80, 0},
    {3, false, 120, 0}, {4, false, 120, 0}, {11, false, 200, 0}, {12, false, 100, 1}, {15, false, 100, 2},
};
// A column given without an alignment, such as 1 and 5 here, takes -1 and keeps the alignment of
// its property type.
constexpr ORVCompteListColumn kChequiersColumns[] = {
    {1, true, 250}, {2, true, 100, 0}, {3, true, 100, 0}, {4, true, 100, 0}, {5, true, 100},
};
// Column 19 has width 0, so ApplyColumnDefaults leaves the property type's width and changes only
// the alignment: a style of 0x0012 becomes 0x0010 once its two low bits are cleared, then 0x0011
// with alignment 1.
constexpr ORVCompteListColumn kOpAutosColumns[] = {
    {1, true, 250},     {2, true, 100, 0},  {16, true, 100, 1}, {19, true, 0, 1},
    {21, true, 100, 0}, {23, true, 100, 0}, {24, true, 100, 0}, {25, true, 100, 0},
};
constexpr ORVCompteListColumn kOpPredsColumns[] = {
    {1, true, 250},     {5, true, 100, 1},  {10, true, 100, 0}, {12, true, 100, 0},
    {13, true, 100, 0}, {14, true, 100, 0}, {16, true, 100, 0},
};
constexpr ORVCompteListColumn kSousOpPredsColumns[] = {
    {1, true, 250}, {5, true, 100, 1}, {7, true, 100, 0}, {8, true, 100, 0}, {9, true, 100, 0},
};
// Column 2, the path, is absent because GetHeader below answers for it without reading this table.
constexpr ORVCompteListColumn kDestinationsColumns[] = {{1, true, 500}};
constexpr ORVCompteListColumn kLibellesColumns[] = {
    {1, true, 250}, {2, true, 400, 0}, {3, true, 120, 0}, {4, true, 120, 0}, {5, true, 120, 0}, {6, true, 120, 0},
};
// Shared by the selections and the dictionary: a change here affects both lists.
constexpr ORVCompteListColumn kNameColumn[] = {{1, true, 250}};
constexpr ORVCompteListColumn kTitresColumns[] = {
    {1, true, 250},
    {2, true, 250},
    {7, true, 250, 1},
    {8, true, 250, 1},
};

// The framework's string list 257: entry 5 titles the destinations' path
// column.
constexpr short kFrameworkWordsList = 257;
constexpr short kPathTitle = 5;

// The detail of a list's record: the operations its filter keeps, with a
// running balance, listed by sign.
void OpenDetail(ORVCompte& compte, std::unique_ptr<ORVDetailFilter> filter)
{
    // The balance must be set before the next statement, since release() leaves the unique_ptr
    // null.
    filter->SetShowSolde(true);
    // After release() nothing in this function deletes the filter; sCreateDetail gets it by
    // reference.
    ORVDetail::sCreateDetail(compte, *filter.release(), kTotauxBySign, compte.GetWindowPos(), compte.GetPageSetup(),
                             true);
}

// The values are positional, so their order must follow that of ORVTemplateSets. `lists` is the
// one entry that varies: the scheduled and predefined operations pass their own set of split
// lines, the predefined split lines and the bank-label rules pass null. The others point into the
// account.
ORVTemplateSets TemplateSets(ORVCompte& compte, CPResourceSet* lists)
{
    return {lists,
            &compte.GetSousOpPredefinies(),
            &compte.GetCategories(),
            &compte.GetAffectations(),
            &compte.GetModes(),
            &compte.GetTargets(),
            &compte.GetTVAs(),
            &compte.GetTiers(),
            &compte.GetAffaires()};
}

// Positional as well, in the order of ORVMaskSets; only the selections list uses it.
ORVMaskSets MaskSets(ORVCompte& compte)
{
    return {&compte.GetCategories(), &compte.GetAffectations(), &compte.GetModes(),
            &compte.GetTVAs(),       &compte.GetTiers(),        &compte.GetAffaires()};
}

}  // namespace

// --- Payment modes ------------------------------------------------------------------------------------

ORVCompteModesListe::ORVCompteModesListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetModes(), 1066, 1076, 10032, kModesColumns, &compte.GetModes(),
                       &compte.GetChequiers(), &compte.GetTargets())
{
}

// The line number counts in the set's order, which GetLineRecord uses to find the record's id.
void ORVCompteModesListe::DoOpenDetail(unsigned int index)
{
    const short id = GetLineRecord(index);
    // An id of 0 means the line has no record, and no detail is opened.
    if (id != 0)
        OpenDetail(GetCompte(), std::make_unique<ORVCompteModeDetailFilter>(GetCompte(), id));
}

// --- Cheque books -------------------------------------------------------------------------------------

ORVCompteChequiersListe::ORVCompteChequiersListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetChequiers(), 1064, 1074, 10030, kChequiersColumns, &compte.GetChequiers())
{
}

// Same path as for the modes; only the filter class differs, and it decides which operations are
// kept.
void ORVCompteChequiersListe::DoOpenDetail(unsigned int index)
{
    const short id = GetLineRecord(index);
    if (id != 0)
        OpenDetail(GetCompte(), std::make_unique<ORVCompteChequierDetailFilter>(GetCompte(), id));
}

// --- Scheduled operations -----------------------------------------------------------------------------

ORVCompteOpAutosListe::ORVCompteOpAutosListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetOpAutomatiques(), 1059, 1069, 10025, kOpAutosColumns,
                       &compte.GetOpAutomatiques(), TemplateSets(compte, &compte.GetOpAutoSousOps()))
{
}

void ORVCompteOpAutosListe::DoOpenDetail(unsigned int index)
{
    const short id = GetLineRecord(index);
    if (id != 0)
        OpenDetail(GetCompte(), std::make_unique<ORVCompteAutomatiqueDetailFilter>(GetCompte(), id));
}

// --- Predefined operations and split lines ------------------------------------------------------------

ORVCompteOpPredsListe::ORVCompteOpPredsListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetOpPredefinies(), 1060, 1070, 10026, kOpPredsColumns,
                       &compte.GetOpPredefinies(), TemplateSets(compte, &compte.GetOpPredSousOps()))
{
}

// Gives null for the split-line set, where the two lists above give one.
ORVCompteSousOpPredsListe::ORVCompteSousOpPredsListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetSousOpPredefinies(), 1061, 1071, 10027, kSousOpPredsColumns,
                       &compte.GetSousOpPredefinies(), TemplateSets(compte, nullptr))
{
}

// --- Transfer destinations ----------------------------------------------------------------------------

ORVCompteDestinationsListe::ORVCompteDestinationsListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetTargets(), 1062, 1072, 10028, kDestinationsColumns, &compte.GetTargets())
{
}

// The path column is the extra one and takes the last position, after those of the provider.
unsigned short ORVCompteDestinationsListe::GetNbOfHeaders()
{
    return static_cast<unsigned short>(CPDataViewerResourceProvider::GetNbOfHeaders() + 1);
}

unsigned short ORVCompteDestinationsListe::GetNthHeader(unsigned short n)
{
    // Positions count from 1. If the provider has 2 headers, n = 3 gives the path column, whose id
    // is 2: position and id are different numbers. The call is qualified because this class's own
    // count is already one higher, and n = 3 would then not pass the test.
    if (n > CPDataViewerResourceProvider::GetNbOfHeaders())
        return kPathColumn;
    return CPDataViewerResourceProvider::GetNthHeader(n);
}

bool ORVCompteDestinationsListe::GetHeaderIndex(unsigned short id, unsigned short* index)
{
    // The inverse of GetNthHeader: the index is this class's own count, 3 in the same example, so
    // the two methods must change together.
    if (id == kPathColumn) {
        *index = GetNbOfHeaders();
        return true;
    }
    return CPDataViewerResourceProvider::GetHeaderIndex(id, index);
}

unsigned char* ORVCompteDestinationsListe::GetHeaderName(unsigned short id, unsigned char* name)
{
    // GetHeader reads the same string, so the column has one title whichever method is asked.
    if (id == kPathColumn)
        return CPStrGet(kFrameworkWordsList, kPathTitle, name);
    return CPDataViewerResourceProvider::GetHeaderName(id, name);
}

bool ORVCompteDestinationsListe::GetHeader(unsigned short id, bool* alwaysVisible, bool* visibleByDefault, short* width,
                                           short* min, short* max, unsigned char* title, unsigned short* style,
                                           short* beforeId)
{
    // Passed on to the template, column 2 would be hidden, as its table names only column 1.
    if (id != kPathColumn)
        return ORVCompteListe_T::GetHeader(id, alwaysVisible, visibleByDefault, width, min, max, title, style,
                                           beforeId);
    CPStrGet(kFrameworkWordsList, kPathTitle, title);
    *alwaysVisible = false;
    *visibleByDefault = true;
    *width = 2024;
    *min = 200;
    *max = 4048;
    *style = 0;
    *beforeId = 0;
    return true;
}

unsigned char* ORVCompteDestinationsListe::GetNthLine(unsigned int index, unsigned short column, unsigned char* text)
{
    // The template forwards the other columns to the provider.
    if (column != kPathColumn)
        return ORVCompteListe_T::GetNthLine(index, column, text);
    // Drawn cells never ask the user where a file went.
    CPFileSpec file;
    const short id = GetLineRecord(index);
    // The id is tested first, so a line without a record never reaches the file lookup.
    if (id == 0 || !GetCompte().CompteTargetToCompteID(id, &file, false)) {
        // A Pascal string: the length byte 1, then the character, with no final zero.
        text[0] = 1;
        text[1] = '?';
        return text;
    }
    return CPUtf8ToPString(file.GetUtf8Path(), text);
}

// --- Bank-label rules, selections, dictionary ---------------------------------------------------------

ORVCompteLibelleBancaireListe::ORVCompteLibelleBancaireListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetLibelles(), 1063, 1073, 10029, kLibellesColumns, &compte.GetLibelles(),
                       TemplateSets(compte, nullptr))
{
}

// The ids are the window's, the preferences' and the columns', in that order. 1072 is the window
// here but the preferences in the destinations list.
ORVCompteSelectionsListe::ORVCompteSelectionsListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetSelections(), 1072, 1084, 10037, kNameColumn, &compte.GetSelections(),
                       MaskSets(compte))
{
}

ORVCompteDicoListe::ORVCompteDicoListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetDico(), 1073, 1085, 10038, kNameColumn, &compte.GetDico())
{
}

// --- Securities ---------------------------------------------------------------------------------------

ORVCompteTitresListe::ORVCompteTitresListe(ORVCompte& compte)
    : ORVCompteListe_T(compte, compte.GetTitres(), 1065, 1075, 10031, kTitresColumns, &compte.GetTitres(), false)
{
}

bool ORVCompteTitresListe::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (command == kUpdateRatesCommand) {
        // `enabled` may be null, and `checked` is left untouched for this command.
        if (enabled)
            *enabled = true;
        return true;
    }
    return ORVCompteListe_T::GetCommandState(command, enabled, checked);
}

bool ORVCompteTitresListe::DoCommand(unsigned long command)
{
    if (command == kUpdateRatesCommand) {
        // The method is virtual, so a derived list can replace the update and keep this dispatch.
        DoCmdUpdateRatesOnInternet();
        // True says the command was handled; the update itself returns no result.
        return true;
    }
    return ORVCompteListe_T::DoCommand(command);
}

void ORVCompteTitresListe::DoCmdUpdateRatesOnInternet()
{
    // Neither the selection nor any line is consulted: the request goes to the account's quotes as
    // a whole.
    GetCompte().SecurityQuotes().UpdateRatesOnInternet();
}
