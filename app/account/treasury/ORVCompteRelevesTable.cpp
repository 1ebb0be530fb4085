/*
 * Presents the rebuilt bank statements as a table, one row per statement, with a fixed block of
 * columns followed by one column per separated payment mode. The table holds one statement at a
 * time: the row hooks load it, and the text, number and line-name readers then work from that
 * copy. Amounts are stored in the account's currency and converted on evaluation to the currency
 * picked before the pass. Double-clicking or otherwise opening a cell yields a filter on the
 * operations behind it, or the statement's document. The two header classes take their counts and
 * names from the same module, so rows and columns follow its data.
 */
#include "app/account/treasury/ORVCompteRelevesTable.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"

namespace {

constexpr short kRelevesTableStrings = 440;
constexpr short kYes = 1;
constexpr short kColorNegative = 1;
constexpr short kColorPositive = 2;
// The reconciled status only.
constexpr unsigned short kPointeMask = 4;

// The title of each figure (list 440) and whether it is emphasised.
struct Figure {
    short title;
    bool emphasised;
};
// Indexed by column - 1, so the order here is the column order and not the order of the strings:
// column 4 reads entry 3 and shows title 8. Columns 3, 4 and 7 are the emphasised ones.
constexpr Figure kFigures[8] = {{2, false}, {3, false}, {4, true}, {8, true},
                                {5, false}, {6, false}, {7, true}, {9, false}};

// Guards each access to kFigures: columns of separated modes lie past kRelevesColumnPDF and have
// no entry there.
bool IsReleveFigure(int column)
{
    return column >= kRelevesColumnDebut && column <= kRelevesColumnPDF;
}

// Without a current group, or when the caller passes no colour, the colour is left as it was.
void RelevesColor(short id, RGBColor* color)
{
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        group->GetColor(id, color, nullptr);
}

}  // namespace

ORVCompteRelevesTable::ORVCompteRelevesTable(ORVCompte& compte, ORVCompteReleves& module)
    : mCompte(&compte), mModule(&module)
{
    ORVCompteBroadcasterOf(compte).AddListener(this, true);
    module.AddListener(this, true);
    UseBuffer(&mBuffer);
}

ORVCompteRelevesTable::~ORVCompteRelevesTable() = default;

// The group's number format wins over the base table's; either pointer may be null when the caller
// wants only the other value.
void ORVCompteRelevesTable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return CPTable::GetNumContext(decimals, thousands);
    if (decimals)
        *decimals = group->GetDecimals();
    if (thousands)
        *thousands = group->GetThousands();
}

// Makes one statement the current row. Update runs first because the statements are rebuilt
// lazily, and positions read before it could belong to the old list.
bool ORVCompteRelevesTable::LoadReleve(int releve)
{
    mModule->Update();
    // Cleared before the read, so a failed load leaves index 0, which matches no real row since
    // positions start at 1.
    mReleveIndex = 0;
    mReleve = ORVReleveItem();
    // The test for values below 1 comes before the cast, as -1 would turn into a huge unsigned
    // position.
    if (releve < 1 || !mModule->GetReleveItem(static_cast<unsigned int>(releve), &mReleve))
        return false;
    mReleveIndex = static_cast<unsigned int>(releve);
    return true;
}

// Fixes the target currency for the whole pass: the one the group gives for this account's member,
// or the account's own when there is no group. EvaluateNumData relies on it.
void ORVCompteRelevesTable::BeforeEvaluatingData()
{
    ORVUserPreferences* group = ORVCurrentGroup();
    mDevise = group ? group->GetCompteDeviseCode(ORVCompteGroupMemberOf(*mCompte))
                    : ORVCompteStoreOf(*mCompte).GetCompteDevise();
}

void ORVCompteRelevesTable::BeforeGettingData(int releve)
{
    LoadReleve(releve);
    CPTable::BeforeGettingData(releve);
}

void ORVCompteRelevesTable::BeforeEvaluatingData(int releve)
{
    LoadReleve(releve);
}

void ORVCompteRelevesTable::GetStringData(int releve, int column, short line, unsigned char* text, RGBColor* color,
                                          unsigned char* face, CPHJustif* justif)
{
    if (column == kRelevesColumnDebut || column == kRelevesColumnFin || column == kRelevesColumnPDF) {
        // Emptied first, so that a missing statement, a zero date or an absent document all give a
        // blank cell.
        text[0] = 0;
        // Reloads only when another row is held, so neighbouring cells of one row share a single
        // load.
        if (static_cast<unsigned int>(releve) != mReleveIndex)
            LoadReleve(releve);
        if (mReleveIndex == 0)
            return;
        if (column == kRelevesColumnPDF) {
            if (mModule->HasDocument(mReleve))
                CPStrGet(kORVRelevesStrings, kYes, text);
            if (justif)
                *justif = kCPHJustifCenter;
            return;
        }
        const CPDate date = column == kRelevesColumnDebut ? mReleve.firstDate : mReleve.lastDate;
        if (date != 0)
            CPDateToStr(date, text);
        if (justif)
            *justif = kCPHJustifRight;
        return;
    }
    CPTable::GetStringData(releve, column, line, text, color, face, justif);
}

double ORVCompteRelevesTable::GetNumData(int releve, int column, short line, RGBColor* color, unsigned char* face,
                                         CPHJustif* justif)
{
    const double value = CPTable::GetNumData(releve, column, line, color, face, justif);
    // The sign is taken from the value the base class returns, and zero gets the positive colour.
    RelevesColor(value >= 0 ? kColorPositive : kColorNegative, color);
    if (face && IsReleveFigure(column) && kFigures[column - 1].emphasised)
        *face = kCPTableBoldFace;
    return value;
}

double ORVCompteRelevesTable::GetReleveValue(const ORVReleveItem& item, unsigned int position, int column)
{
    switch (column) {
        case kRelevesColumnSoldeInitial: return item.soldeInitial;
        case kRelevesColumnSoldeFinal: return item.soldeFinal;
        case kRelevesColumnDebit: return item.debits;
        case kRelevesColumnCredit: return item.credits;
        // The net movement comes from the balances: opening at 100 and closing at 130 gives 30.
        case kRelevesColumnTotal: return item.soldeFinal - item.soldeInitial;
        default: break;
    }
    // Separated modes are numbered from 1 after the PDF column, so kRelevesColumnPDF + 2 asks for
    // the second mode. A mode with no operation in this statement falls through to 0.
    if (column > kRelevesColumnPDF) {
        ORVReleveSepareItem subtotal;
        if (mModule->GetReleveSepareItem(position, static_cast<short>(column - kRelevesColumnPDF), &subtotal))
            return subtotal.montant;
    }
    return 0;
}

double ORVCompteRelevesTable::EvaluateNumData(int releve, int column, short, RGBColor*, unsigned char*, CPHJustif*)
{
    if (static_cast<unsigned int>(releve) != mReleveIndex && !LoadReleve(releve))
        return 0;
    const double value = GetReleveValue(mReleve, mReleveIndex, column);
    // Zero needs no conversion and is returned directly.
    return value == 0 ? 0.0 : mModule->LocalDeviseToDevise(mDevise, value, 0, 0);
}

unsigned char* ORVCompteRelevesTable::GetLineName(short, unsigned char* name, RGBColor*)
{
    mModule->Update();
    CPStrCopy(mReleve.releve, name);
    return name;
}

unsigned char ORVCompteRelevesTable::GetLineSymbol(short, RGBColor*)
{
    return ' ';
}

// Reads its own copy of the statement, leaving the row held for drawing untouched. A null result
// means there is no detail to show.
std::unique_ptr<CPCellViewer> ORVCompteRelevesTable::OpenCell(int releve, int column, short, bool)
{
    mModule->Update();
    ORVReleveItem item;
    if (releve < 1 || !mModule->GetReleveItem(static_cast<unsigned int>(releve), &item))
        return nullptr;
    switch (column) {
        case kRelevesColumnDebut:
        case kRelevesColumnFin: CPBeep(); return nullptr;
        case kRelevesColumnSoldeInitial:
            // The opening balance is the position before the statement's first operation, hence a
            // date one day (86400 seconds) earlier: a statement starting on 5 March is opened as
            // of 4 March. The closing balance uses the last date unchanged.
            return std::make_unique<ORVCompteTresorDetailFilter>(*mCompte, false, false, kPointeMask, kMontantBoth,
                                                                 static_cast<CPDate>(item.firstDate - 86400), false);
        case kRelevesColumnSoldeFinal:
            return std::make_unique<ORVCompteTresorDetailFilter>(*mCompte, false, false, kPointeMask, kMontantBoth,
                                                                 item.lastDate, false);
        case kRelevesColumnDebit:
        case kRelevesColumnCredit:
        case kRelevesColumnTotal: {
            const MontantType type = column == kRelevesColumnDebit    ? kMontantDebit
                                     : column == kRelevesColumnCredit ? kMontantCredit
                                                                      : kMontantBoth;
            // The last argument is the payment mode; 0 is passed here because these totals are not
            // tied to one mode, whereas the separated columns below pass their mode's ID.
            return std::make_unique<ORVCompteReleveDateDetailFilter>(*mCompte, type, item.releve, item.firstDate,
                                                                     item.lastDate, 0);
        }
        case kRelevesColumnPDF:
            // The document is opened directly by the module, so no viewer is returned even on
            // success.
            if (mModule->HasDocument(item))
                mModule->OpenDocument(item);
            return nullptr;
        default: break;
    }
    const CPResID mode = mModule->GetRelevesSeparesID(static_cast<unsigned short>(column - kRelevesColumnPDF));
    if (mode == 0)
        return nullptr;
    return std::make_unique<ORVCompteReleveDateDetailFilter>(*mCompte, kMontantBoth, item.releve, item.firstDate,
                                                             item.lastDate, mode);
}

void ORVCompteRelevesTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // Other senders and other module codes are ignored; only a currency or status change of this
    // module refreshes the cells.
    if (from == static_cast<CPBroadcaster*>(mModule) && message == kORVModuleMessage &&
        (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged))
        CellsChanged();
}

// Headers ------------------------------------------------------------------------------------

ORVCompteRelevesRows::ORVCompteRelevesRows(CPTable& table, ORVCompteReleves& module)
    : CPTableHeader(table, true), mModule(&module)
{
}

int ORVCompteRelevesRows::GetNbOfDataHeaders()
{
    mModule->Update();
    return static_cast<int>(mModule->GetNbOfReleves());
}

// An index outside the statements leaves the name as the caller passed it, but the bold face is
// still set.
unsigned char* ORVCompteRelevesRows::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    mModule->Update();
    ORVReleveItem item;
    if (index >= 1 && mModule->GetReleveItem(static_cast<unsigned int>(index), &item))
        CPStrCopy(item.releve, name);
    if (face)
        *face = kCPTableBoldFace;
    return name;
}

ORVCompteRelevesColumns::ORVCompteRelevesColumns(CPTable& table, ORVCompteReleves& module)
    : CPTableHeader(table, false), mModule(&module)
{
}

int ORVCompteRelevesColumns::GetNbOfDataHeaders()
{
    // The fixed columns come first and the modes follow, which is what lets the rest of the code
    // turn a column into a mode number by subtracting kRelevesColumnPDF.
    return kRelevesColumnPDF + mModule->GetNbOfRelevesSepares();
}

unsigned char* ORVCompteRelevesColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    if (IsReleveFigure(index)) {
        CPStrGet(kRelevesTableStrings, kFigures[index - 1].title, name);
        if (face && kFigures[index - 1].emphasised)
            *face = kCPTableBoldFace;
        return name;
    }
    if (index > kRelevesColumnPDF)
        mModule->GetRelevesSeparesName(static_cast<unsigned short>(index - kRelevesColumnPDF), name);
    return name;
}

bool ORVCompteRelevesColumns::HasSeparator(int index)
{
    // These are literal positions, so reordering kFigures means revisiting them; 9 is the first
    // position after its eight entries.
    return index == 3 || index == 5 || index == 7 || index == 9;
}
