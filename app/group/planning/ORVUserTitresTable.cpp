/*
 * Supplies the figures, texts, colours and details of the portfolio's cells, and the titles of its
 * columns. For each row evaluated, BeforeEvaluatingData gathers the security, its period totals
 * and its gains into mRow, EvaluateNumData picks one figure of it per column, and
 * AfterEvaluatingData closes the row. The reading methods refresh the buffer when it is invalid,
 * then add bold and colour to what the base table returns. ListenTo reports changed cells when the
 * module's currency or statuses change, or the securities' totals do.
 */
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/lists/ORVUserSetsOwner.h"
#include "app/group/planning/ORVUserTitres.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"

namespace {

constexpr short kUserTitresColumnTitles = 365;
constexpr short kUserTitresColorNegative = 1;
constexpr short kUserTitresColorPositive = 2;
// Prices whose currency has this ID are taken as they stand; BeforeEvaluatingData converts those
// of other currencies.
constexpr short kUserTitresReferenceID = 1;
// The statuses a cell's detail lists: all three.
constexpr unsigned short kUserTitresAllStatuses = 7;

}  // namespace

ORVUserTitresTable::ORVUserTitresTable(ORVUserPreferences& group, ORVUserTitres& module)
    : mGroup(&group),
      mModule(&module),
      mTotaux(ORVGroupTotauxOf(group)),
      mTitres(&ORVUserSetsOwnerOf(group).GetTitres())
{
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
    // The group may have no totals. The table then works without them: BeforeEvaluatingData stops
    // after the splits, so no period totals or gains enter the row.
    if (mTotaux)
        mTotaux->AddListener(this, true);
    UseBuffer(&mBuffer);
}

ORVUserTitresTable::~ORVUserTitresTable() = default;

void ORVUserTitresTable::GetNumContext(int, int column, short* decimals, bool* thousands)
{
    ORVUserDocumentInterface& group = ORVUserDocumentOf(*mGroup);
    // Quantities have a decimals setting of their own; the other columns share the group's. Either
    // output pointer may be null.
    if (decimals)
        *decimals = ORVTitresIsQuantityColumn(column) ? group.GetTitresQtyDecimals() : group.GetDecimals();
    if (thousands)
        *thousands = group.GetThousands();
}

// Evaluation ----------------------------------------------------------------------------------

void ORVUserTitresTable::BeforeEvaluatingData(int row)
{
    // Cleared before the early return below, so that a row outside the set evaluates from empty
    // figures instead of those of the row before it.
    mRow.Clear();
    mDevise = 0;
    mDeviseID = 0;
    // Set before the totals are called: their change message would otherwise reach ListenTo and
    // mark the cells changed in the middle of the pass. AfterEvaluatingData must follow, even for
    // a row that returned early.
    mEvaluating = true;
    // The set's IDs are its positions.
    mTitreID = static_cast<short>(row);
    if (row < 1 || row > mTitres->GetResourcesCount() || !mTitres->ResourceExists(mTitreID))
        return;
    mTitres->GetResource(mTitreID, &mRow.titre);
    const CPMonthPeriod& period = mModule->GetPeriod();
    mRow.ApplySplits(period.GetEndDate());
    if (!mTotaux)
        return;
    mTotaux->GetTitrePeriodTotal(period, mTitreID, &mRow.totals);
    mTotaux->GetTitrePeriodFisc(period, mTitreID, &mRow.plusValue, &mRow.plusValuePercent, &mRow.pampInitial,
                                &mRow.pampFinal, mModule->ShowPrevu(), mModule->ShowEngage(), mModule->ShowPointe());
    // The prices are the account's, in its currency; the group totals give
    // their amounts in the reference currency already.
    mDevise = mTotaux->GetTitreDeviseCode(mTitreID);
    ORVUserDocumentInterface& group = ORVUserDocumentOf(*mGroup);
    mDeviseID = group.DeviseCodeToId(mDevise);
    // Code 0 and the reference ID leave both prices alone. They are converted here so that they
    // stand in the same currency as the totals when Value() runs, which is why that call comes
    // last.
    if (mDevise != 0 && mDeviseID != kUserTitresReferenceID) {
        mRow.titre.coursVente = group.DeviseToMontant(mDevise, mRow.titre.coursVente);
        mRow.titre.coursAchat = group.DeviseToMontant(mDevise, mRow.titre.coursAchat);
    }
    mRow.Value();
}

void ORVUserTitresTable::AfterEvaluatingData(int)
{
    mEvaluating = false;
}

double ORVUserTitresTable::EvaluateNumData(int, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    // Lines after the first hold nothing, and neither do columns for which the row has no figure:
    // both read as 0.
    if (line > 1)
        return 0;
    double value = 0;
    if (!mRow.Figure(column, mModule->ShowPrevu(), mModule->ShowEngage(), mModule->ShowPointe(), &value))
        return 0;
    // Quantities and percentages are not money and keep their value; only amounts go on to the
    // display currency.
    if (ORVTitresIsQuantityColumn(column) || ORVTitresIsPercentColumn(column))
        return value;
    return mModule->MontantToDevise(value);
}

// Reading ----------------------------------------------------------------------------------------

void ORVUserTitresTable::SetupCellColor(double value, RGBColor* color)
{
    // Zero takes the negative colour's ID, since only values above 0 count as positive.
    if (color)
        ORVUserDocumentOf(*mGroup).GetColor(value > 0 ? kUserTitresColorPositive : kUserTitresColorNegative, color,
                                            nullptr);
}

double ORVUserTitresTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                      CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    bool bold = ORVTitresIsBoldColumn(column);
    // For the quote column, bold depends on the security and not on the column: it marks a quote
    // of today. The security is read again from the set because mRow holds the last row evaluated,
    // not the one being drawn. The bounds are tested before the row is narrowed to a short.
    if (column == kTitresColCours && row >= 1 && row <= mTitres->GetResourcesCount() &&
        mTitres->ResourceExists(static_cast<short>(row))) {
        Titre titre;
        mTitres->GetResource(static_cast<short>(row), &titre);
        bold = ORVTitresQuoteIsToday(titre);
    }
    if (face && bold)
        *face = kCPTableBoldFace;
    SetupCellColor(value, color);
    return value;
}

double ORVUserTitresTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face,
                                       CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    // A column without a total gives 0 without asking the base, which therefore leaves the face
    // and justification untouched.
    const double value = ORVTitresHasNoTotal(column) ? 0 : CPTable::GetNumTotal(column, line, color, face, justif);
    if (face && ORVTitresIsBoldColumn(column))
        *face = kCPTableBoldFace;
    SetupCellColor(value, color);
    return value;
}

void ORVUserTitresTable::GetStringData(int row, int column, short line, unsigned char* text, RGBColor* color,
                                       unsigned char* face, CPHJustif* justif)
{
    // The base writes the text first; trimming then works on that result in place.
    CPTable::GetStringData(row, column, line, text, color, face, justif);
    ORVTitresTrimText(column, text);
}

void ORVUserTitresTable::GetStringTotal(int column, short line, unsigned char* text, RGBColor* color,
                                        unsigned char* face, CPHJustif* justif)
{
    CPTable::GetStringTotal(column, line, text, color, face, justif);
    ORVTitresTrimText(column, text);
}

// Cells -------------------------------------------------------------------------------------------

std::unique_ptr<ORVCompteTitresDetailFilter> ORVUserTitresTable::CellFilter(int row, int column)
{
    // The total row lies outside 1 to the count, so it has no detail.
    if (row < 1 || row > mTitres->GetResourcesCount())
        return nullptr;
    MontantType type = kMontantBoth;
    if (!ORVTitresCellMontantType(column, &type))
        return nullptr;
    ORVCompteInterface* holder = nullptr;
    short id = 0;
    // A row is a position in the group's set, while the filter needs the security's ID within its
    // own account: row 5 of the group may be ID 2 there. Without an account or an ID there is
    // nothing to list.
    if (!mTitres->GetTitreInfos(static_cast<short>(row), &holder, &id) || !holder || id == 0)
        return nullptr;
    auto* compte = ORVCompteOf(holder);
    if (!compte)
        return nullptr;
    return std::make_unique<ORVCompteTitresDetailFilter>(*compte, false, false, kUserTitresAllStatuses, type, id);
}

std::unique_ptr<CPCellViewer> ORVUserTitresTable::OpenCell(int row, int column, short, bool)
{
    // The caller owns the viewer; null means that the cell does not open.
    return CellFilter(row, column);
}

void ORVUserTitresTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        // Other codes from the module leave the cells as they are, and none of its messages
        // reaches the test on the totals below.
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
        return;
    }
    // Preparing a row may load the securities' totals, which say so.
    if (!mEvaluating && message == kORVTotauxMessage && from == static_cast<CPBroadcaster*>(mTotaux) &&
        code == kTotauxTitresChanged)
        CellsChanged();
}

// Columns -----------------------------------------------------------------------------------------

ORVUserTitresColumns::ORVUserTitresColumns(CPTable& table, ORVUserTitres& module)
    : CPTableHeader(table, false), mModule(&module)
{
}

int ORVUserTitresColumns::GetNbOfDataHeaders()
{
    return kTitresColumns;
}

int ORVUserTitresColumns::GetNbOfHeaders()
{
    // Equal to the number of data headers: no total column is added across.
    return kTitresColumns;
}

unsigned char* ORVUserTitresColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    // The column's index is also its place in the title list. The four dated titles then get their
    // date as variable 1; the others are used as read.
    CPStrGet(kUserTitresColumnTitles, static_cast<short>(index), name);
    // Columns 1 and 2 stand at the period's first day, 9 and 10 at its last.
    const CPMonthPeriod& period = mModule->GetPeriod();
    unsigned char date[256] = {0};
    if (index == kTitresColQteInitiale || index == kTitresColPampInitial)
        CPStrInsertVar(name, 1, CPDateToShortString(period.GetBeginDate(), date));
    else if (index == kTitresColQteFinale || index == kTitresColPampFinal)
        CPStrInsertVar(name, 1, CPDateToShortString(period.GetEndDate(), date));
    if (face && ORVTitresIsBoldColumn(index))
        *face = kCPTableBoldFace;
    return name;
}

bool ORVUserTitresColumns::HasSeparator(int index)
{
    return index == kTitresColQteAchetee || index == kTitresColQteVendue || index == kTitresColQteFinale ||
           index == kTitresColCours;
}
