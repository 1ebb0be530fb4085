/*
 * Keeps the column layouts of the two reconciliation lists in the account's preferences and ties
 * the downloaded-lines list to its module. Each constructor loads a stored layout, and a layout
 * that fails to load is left empty for the column pass to fill. Writing happens only on an
 * explicit save, which a companion call can describe beforehand as a resource record. Sort keys,
 * text font and text size live in the module, so sorting goes through it and the selection is
 * carried across by line id.
 */
#include "app/account/reconciliation/ORVInternetHeaders.h"

#include <unordered_set>
#include <vector>

#include "app/account/datasets/ORVComptePreferencesSet.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/records/ORVOperationFields.h"
#include "framework/core/CPStringTables.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPListView.h"
#include "platform/services/ResourceMap.h"

namespace {

constexpr short kOpLibelleWidth = 1000;
constexpr short kDataTitles = 441;
constexpr short kDataHelps = 404;
constexpr short kOpHelps = 403;
constexpr unsigned short kDataDefaultSize = 11;

// Mac Roman.
constexpr unsigned char kOpLayoutName[] = "\x1EOp\x8Erations internet (colonnes)";
// The array holds the length byte, 30 characters and the closing zero, 32 bytes in all. A name
// edited without its length byte stops the build here.
static_assert(sizeof kOpLayoutName == 0x1E + 2);
// The literal is split after the accented letter because the "c" that follows is a hexadecimal
// digit and would be taken into the escape.
constexpr unsigned char kDataLayoutName[] =
    "\x1D\x83"
    "critures internet (colonnes)";
static_assert(sizeof kDataLayoutName == 0x1D + 2);

// One column of the downloaded-lines list, appended in this order when
// missing.
struct InternetDataColumn {
    CPListHeaderColumnID id;
    // Zero leaves the title empty and the string list unread, as for the filler column.
    short title;  // entry of list 441; 0 for none
    bool byDefault;
    short width, min, max;
    CPListHeaderStyle style;
};

// The defaults agree with the rule CheckColumns enforces: amount starts hidden, expense and
// receipt start shown. The last column has equal width, minimum and maximum, so it stays 13 wide.
constexpr InternetDataColumn kInternetDataColumns[] = {
    {kORVInternetColDate, 4, true, 70, 45, 100, 0},         {kORVInternetColNumber, 5, true, 50, 20, 200, 5},
    {kORVInternetColLabel, 6, true, 1000, 20, 2000, 0x100}, {kORVInternetColMontant, 7, false, 90, 20, 400, 1},
    {kORVInternetColDepense, 8, true, 90, 20, 400, 1},      {kORVInternetColRecette, 9, true, 90, 20, 400, 1},
    {kORVInternetColEmpty, 0, true, 13, 13, 13, 0x1000},
};

// The columns of the standard list whose operation sort keys the
// downloaded lines answer for; the keys are the operation fields'.
constexpr CPListHeaderColumnID kInternetSortedColumns[] = {
    kOperationFieldDate,          kOperationFieldDatePointe, kOperationFieldNoCheque,     kOperationFieldLibelle,
    kOperationFieldCategorie,     kOperationFieldMode,       kOperationFieldMois,         kOperationFieldReleve,
    kOperationFieldTva,           kOperationFieldMontantTva, kOperationFieldMontantHT,    kOperationFieldVirement,
    kOperationFieldMontantDevise, kOperationFieldCreation,   kOperationFieldModification, kOperationFieldQuantity,
    kOperationFieldMontant,       kOperationFieldDepense,    kOperationFieldRecette,      kOperationFieldStatus,
    kOperationFieldAffectation,   kOperationFieldNoPiece,
};

// A stored layout that cannot be read gives no columns: the column pass
// declares them.
void LoadInternetLayout(CPListHeader& header, CPResourceSet& set, short id)
{
    try {
        header.LoadLayout(set, id);
    } catch (...) {
        // A load that throws midway may leave some columns behind; they are dropped so that the
        // column pass starts from none. The exception stops here, so an unreadable layout does not
        // prevent the list from being made.
        header.GetColumns().Clear();
    }
}

void SaveInternetLayout(CPListHeader& header, CPResourceSet& set, short id, const unsigned char* storedName)
{
    // 256 bytes hold the longest length-prefixed name, its length byte and 255 characters.
    unsigned char name[256];
    CPStrCopy(storedName, name);
    header.SaveLayout(set, id, name);
}

// The record SaveInternetLayout writes now.
ResourceWrite InternetLayoutRecord(CPListHeader& header, CPResourceSet& set, short id, const unsigned char* storedName)
{
    // The name counts for its length byte and its characters, without the closing zero of the
    // literal: 31 bytes for the operations layout, 30 for the lines layout. This must go on
    // matching the type, id and name given to SaveLayout above.
    return ResourceWrite{set.GetType(), id, std::size_t(1) + storedName[0], header.GetLayoutSize()};
}

}  // namespace

// Operations list ---------------------------------------------------------------------------------

ORVInternetOpHeader::ORVInternetOpHeader(ORVCompte& compte, ORVCompteTel& module)
    : ORVStdListHeader(module), mCompte(&compte)
{
    LoadInternetLayout(*this, ORVCompteStoreOf(*mCompte).GetPreferences(), kLayoutRecord);
}

ORVInternetOpHeader::~ORVInternetOpHeader() = default;

void ORVInternetOpHeader::SaveColumns()
{
    SaveInternetLayout(*this, ORVCompteStoreOf(*mCompte).GetPreferences(), kLayoutRecord, kOpLayoutName);
}

ResourceWrite ORVInternetOpHeader::ColumnsRecord()
{
    return InternetLayoutRecord(*this, ORVCompteStoreOf(*mCompte).GetPreferences(), kLayoutRecord, kOpLayoutName);
}

void ORVInternetOpHeader::CheckColumns()
{
    CheckStdColumns(kOpLibelleWidth, true);
}

bool ORVInternetOpHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID id, unsigned char* text)
{
    // Emptied first, so that an id of 0 or below answers true with an empty text. Other ids are
    // shifted into the help list: id 1 reads entry 6.
    text[0] = 0;
    if (id > 0)
        CPStrGet(kOpHelps, static_cast<short>(id + 5), text);
    return true;
}

// Downloaded-lines list -----------------------------------------------------------------------------

ORVInternetDataHeader::ORVInternetDataHeader(ORVCompte& compte, ORVCompteTel& module)
    : mCompte(&compte), mModule(&module)
{
    // Both pointers are set before the load, since CheckColumns, which GetFrom calls, needs the
    // module.
    LoadInternetLayout(*this, ORVCompteStoreOf(*mCompte).GetPreferences(), kLayoutRecord);
}

ORVInternetDataHeader::~ORVInternetDataHeader() = default;

void ORVInternetDataHeader::SaveColumns()
{
    SaveInternetLayout(*this, ORVCompteStoreOf(*mCompte).GetPreferences(), kLayoutRecord, kDataLayoutName);
}

ResourceWrite ORVInternetDataHeader::ColumnsRecord()
{
    return InternetLayoutRecord(*this, ORVCompteStoreOf(*mCompte).GetPreferences(), kLayoutRecord, kDataLayoutName);
}

void ORVInternetDataHeader::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    CPListHeader::GetFrom(stream, encoding);
    // Columns read from a stream may lack some of the table's; this adds them and restores the
    // amount rule before the header is used.
    CheckColumns();
}

CPListView* ORVInternetDataHeader::GetList()
{
    return mModule->GetDataListView();
}

void ORVInternetDataHeader::CheckColumns()
{
    unsigned char title[256];
    for (const InternetDataColumn& column : kInternetDataColumns) {
        title[0] = 0;
        if (column.title != 0)
            CPStrGet(kDataTitles, column.title, title);
        CheckColumn(column.id, false, column.byDefault, column.width, column.min, column.max, title, column.style, 0);
    }
    // Looked up only after the loop above has declared the columns, because a position of 0 means
    // the column is absent.
    const unsigned int amount = IdToColumn(kORVInternetColMontant);
    // With amount hidden or absent, split is true and expense and receipt must show; with amount
    // visible, both must hide. Only a column whose state differs from split is changed, so a
    // layout already in order is left alone.
    const bool split = amount == 0 || !ColumnIsVisible(amount);
    for (CPListHeaderColumnID id : {kORVInternetColDepense, kORVInternetColRecette}) {
        if (const unsigned int position = IdToColumn(id); position != 0 && ColumnIsVisible(position) != split)
            ShowColumn(position, split);
    }
    // The header holds the stored font and size, but the module is told of them here; the defaults
    // serve when the layout has none, with 11 for the size.
    mModule->SetDataTextFont(GetTextFont(ORVCompteTel::DefaultDataFont()));
    mModule->SetDataTextSize(GetTextSize(kDataDefaultSize));
    CPListHeader::CheckColumns();
}

bool ORVInternetDataHeader::GetColumnHelp(unsigned int, CPListHeaderColumnID id, unsigned char* text)
{
    text[0] = 0;
    if (id > 0)
        CPStrGet(kDataHelps, static_cast<short>(id + 2), text);
    return true;
}

bool ORVInternetDataHeader::GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID* id2,
                                          bool* ascending2)
{
    // The module hands its keys out as shorts, so they are received in locals and then widened to
    // column ids. A caller may pass null for what it does not want.
    short key1 = 0, key2 = 0;
    bool up1 = true, up2 = true;
    mModule->GetDataSort(&key1, &up1, &key2, &up2);
    if (id)
        *id = key1;
    if (ascending)
        *ascending = up1;
    if (id2)
        *id2 = key2;
    if (ascending2)
        *ascending2 = up2;
    return true;
}

bool ORVInternetDataHeader::SetSortColumn(CPListHeaderColumnID id, bool ascending, CPListHeaderColumnID id2,
                                          bool ascending2)
{
    CPListView* list = mModule->GetDataListView();
    auto& lines = mModule->GetShownLines();
    // Row numbers change with the sort, so the selection is remembered by line id, the record's
    // byte position in the file. It must be gathered before SetDataSort reorders the lines.
    std::unordered_set<std::int32_t> selected;
    if (list) {
        std::vector<long> rows;
        list->GetSelection(rows);
        ORVInternetDataItem line;
        for (const long row : rows)
            if (row >= 0 && static_cast<unsigned long>(row) < lines.GetNumItems()) {
                // List rows count from 0 and array items from 1, hence the added 1; rows outside
                // the shown lines are passed over.
                lines.GetArrayItem(static_cast<unsigned int>(row + 1), &line);
                selected.insert(line.id);
            }
    }
    mModule->SetDataSort(static_cast<short>(id), ascending, static_cast<short>(id2), ascending2);
    if (list) {
        std::vector<long> rows;
        ORVInternetDataItem line;
        // lines refers to the module's own array, so this walk sees the new order. A selected line
        // that moved from row 0 to item 3 is selected again as row 2.
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            lines.GetArrayItem(index, &line);
            if (selected.contains(line.id))
                rows.push_back(static_cast<long>(index - 1));
        }
        list->SetSelection(rows);
    }
    // The base class gets the keys last, once the module's lines are sorted and the selection is
    // back in place.
    return CPListHeader::SetSortColumn(id, ascending, id2, ascending2);
}

bool ORVInternetDataHeader::ColumnIdToClassement(CPListHeaderColumnID id, Classement* key)
{
    // The id is taken as a column of the standard operations list, not as one of this list's own
    // seven. An id outside the table returns false with key untouched.
    for (const CPListHeaderColumnID sorted : kInternetSortedColumns)
        if (sorted == id)
            return ORVOperationFieldClassement(kOperationStdList, id, key);
    return false;
}
