/*
 * Fills the VAT statement's table, with a column for a period, a row for a box and up to three
 * lines in a cell. The module supplies the periods and maps rows to box numbers;
 * ORVUserTVABoxValue gets a box's figure from a declaration, and EvaluateNumData converts it to
 * the display currency for the buffer. During noted passes the table remembers the period and
 * context behind each evaluated column. RedrawChangedPeriods compares those notes with the
 * module's periods and evaluates only the rows that moved. OpenCell turns a box into a detail
 * filter, and two header classes name the columns and rows.
 */
#include "app/business/vat/ORVUserTVATable.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/business/vat/ORVUserTVA.h"
#include "app/business/vat/ORVUserTVADetailFilters.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCurrencies.h"
#include "app/records/ORVPaletteRoles.h"
#include "framework/core/CPCollaborators.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <type_traits>

// Periods are copied with memcpy and compared with memcmp below, which is valid only for a
// trivially copyable type.
static_assert(std::is_trivially_copyable_v<ORVCalculTVAItem>);

namespace {

constexpr short kTVALineTexts = 629;
constexpr short kTVABoxTexts = 630;
constexpr short kDetailWarning = 39;
constexpr unsigned char kBoldFace = 1;
constexpr unsigned char kItalicFace = 2;
// Amounts strictly between -0.0001 and 0.0001 count as zero, so 0.00005 is zero and 0.0001 is not.
constexpr double kZero = 0.0001;

bool AwayFromZero(double value)
{
    return value <= -kZero || value >= kZero;
}

// The field of each box read as is; 0 for the rates and the sums.
constexpr std::size_t kTableNoField = ~std::size_t(0);
// Indexed by box number, so entry 0 is padding. Boxes 9, 12, 15 and 18 (rates) and 19 and 23
// (sums) hold kTableNoField, which is all ones because 0 is a valid offset. Box numbers also index
// the row texts, so inserting an entry shifts the meaning of those after it.
constexpr std::size_t kTableBoxFields[30] = {
    kTableNoField,
    offsetof(DeclarationTVA, ventes),
    offsetof(DeclarationTVA, acquisitionCEE),
    offsetof(DeclarationTVA, achatPrestationCEE),
    offsetof(DeclarationTVA, exportHorsCEE),
    offsetof(DeclarationTVA, livraisonCEE),
    offsetof(DeclarationTVA, autreOpNonImposable),
    offsetof(DeclarationTVA, baseN),
    offsetof(DeclarationTVA, tvaN),
    kTableNoField,
    offsetof(DeclarationTVA, baseR),
    offsetof(DeclarationTVA, tvaR),
    kTableNoField,
    offsetof(DeclarationTVA, baseN_dom),
    offsetof(DeclarationTVA, tvaN_dom),
    kTableNoField,
    offsetof(DeclarationTVA, baseR_dom),
    offsetof(DeclarationTVA, tvaR_dom),
    kTableNoField,
    kTableNoField,
    offsetof(DeclarationTVA, tvaDed),
    offsetof(DeclarationTVA, tvaDedImmo),
    offsetof(DeclarationTVA, tvaCredit),
    kTableNoField,
    offsetof(DeclarationTVA, tvaAcquisitionCEE),
    offsetof(DeclarationTVA, tvaDue),
    offsetof(DeclarationTVA, tvaAReverser),
    offsetof(DeclarationTVA, tvaReversee),
    offsetof(DeclarationTVA, tvaDemandeRemboursement),
    offsetof(DeclarationTVA, tvaRemboursee),
};

// Exact sums of amounts, in millionths.
double SumOf(const DeclarationTVA& d, std::initializer_list<std::size_t> fields)
{
    // Adding integers avoids the drift of adding doubles: 0.1 and 0.2 become 100000 and 200000,
    // and the sum 300000 reads back as 0.3.
    std::int64_t sum = 0;
    for (std::size_t field : fields)
        sum += ORVTVAMillionths(ORVTVAGet(d, field));
    return ORVTVAFromMillionths(sum);
}

double RateOf(const DeclarationTVA& d, std::size_t tva, std::size_t base)
{
    // The rate is a percentage worked out from the two amounts: VAT of 20 on a base of 100 gives
    // 20. A base that counts as zero gives 0 instead of a division; a negative base is still
    // divided.
    const double baseValue = ORVTVAGet(d, base);
    return AwayFromZero(baseValue) ? 100 * ORVTVAGet(d, tva) / baseValue : 0;
}

// The warning of a box's detail: 1 for the EU acquisitions, 2 for them or
// the EU service purchases.
int WarningOf(short box)
{
    switch (box) {
        case 7:
        case 8:
        case 10:
        case 11:
        case 20:
        case 21:
        case 24: return 1;
        case 19: return 2;
        default: return 0;
    }
}

std::unique_ptr<CPCellViewer> MakeBoxDetail(short box, ORVUserPreferences& group, const ORVCalculTVAItem& p,
                                            bool forecast)
{
    // Boxes 9, 12, 15, 18, 22, 26, 28 and 29 have no filter and give null. Boxes 2 and 24 share
    // one, since the base and the VAT of EU acquisitions come from the same lines. The filter
    // copies the period, so `p` may be a local of the caller.
    switch (box) {
        case 1: return std::make_unique<ORVUserTVAVentesDetailFilter>(group, p, forecast);
        case 2:
        case 24: return std::make_unique<ORVUserTVABaseAcquiCEEDetailFilter>(group, p, forecast);
        case 3: return std::make_unique<ORVUserTVABaseAchatPrestaCEEDetailFilter>(group, p, forecast);
        case 4: return std::make_unique<ORVUserTVAExportHorsCEEDetailFilter>(group, p, forecast);
        case 5: return std::make_unique<ORVUserTVALivraisonsCEEDetailFilter>(group, p, forecast);
        case 6: return std::make_unique<ORVUserTVAAutresOpNonImposablesDetailFilter>(group, p, forecast);
        case 7: return std::make_unique<ORVUserTVABaseNDetailFilter>(group, p, forecast);
        case 8: return std::make_unique<ORVUserTVATaxeNDetailFilter>(group, p, forecast);
        case 10: return std::make_unique<ORVUserTVABaseRDetailFilter>(group, p, forecast);
        case 11: return std::make_unique<ORVUserTVATaxeRDetailFilter>(group, p, forecast);
        case 13: return std::make_unique<ORVUserTVADOMBaseNDetailFilter>(group, p, forecast);
        case 14: return std::make_unique<ORVUserTVADOMTaxeNDetailFilter>(group, p, forecast);
        case 16: return std::make_unique<ORVUserTVADOMBaseRDetailFilter>(group, p, forecast);
        case 17: return std::make_unique<ORVUserTVADOMTaxeRDetailFilter>(group, p, forecast);
        case 19: return std::make_unique<ORVUserTVATotalTaxesDetailFilter>(group, p, forecast);
        case 20: return std::make_unique<ORVUserTVADedDetailFilter>(group, p, forecast);
        case 21: return std::make_unique<ORVUserTVADedImmoDetailFilter>(group, p, forecast);
        case 23: return std::make_unique<ORVUserTVATotalDedDetailFilter>(group, p, forecast);
        case 25: return std::make_unique<ORVUserTVADueDetailFilter>(group, p, forecast);
        case 27: return std::make_unique<ORVUserTVAReverseeDetailFilter>(group, p, forecast);
        default: return nullptr;
    }
}

}  // namespace

namespace {

// The amounts a box's value may be made of are those the boxes read as
// is, each the bit of its box in the masks below.
using InputMask = std::uint32_t;
// A mask has 32 bits and the table 30 entries, so the highest bit in use is 29. A table of more
// than 32 entries would shift past the mask's width.
static_assert(std::size(kTableBoxFields) <= 32);

constexpr InputMask InputBit(std::size_t field)
{
    // Finds the box that shows the field as is and gives that box's bit: tvaN is box 8, so the
    // result is 1 << 8, or 256. A field no box reads gives 0, which would hide its changes; the
    // static_assert after BoxInputs counts the bits to catch that for the rates and sums.
    for (std::size_t box = 1; box < std::size(kTableBoxFields); ++box)
        if (kTableBoxFields[box] == field)
            return InputMask(1) << box;
    return 0;
}

// The amounts a box's value is made of (as ORVUserTVABoxValue reads them):
// the same, byte for byte, in two declarations, so is the box's value.
constexpr InputMask BoxInputs(short box)
{
    // Must follow ORVUserTVABoxValue case by case. An input left out here would leave a stale cell
    // after a partial redraw, while an extra one only costs an evaluation. Box 9 reads tvaN and
    // baseN, bits 8 and 7, so its mask is 256 + 128 = 384.
    switch (box) {
        case 9: return InputBit(offsetof(DeclarationTVA, tvaN)) | InputBit(offsetof(DeclarationTVA, baseN));
        case 12: return InputBit(offsetof(DeclarationTVA, tvaR)) | InputBit(offsetof(DeclarationTVA, baseR));
        case 15: return InputBit(offsetof(DeclarationTVA, tvaN_dom)) | InputBit(offsetof(DeclarationTVA, baseN_dom));
        case 18: return InputBit(offsetof(DeclarationTVA, tvaR_dom)) | InputBit(offsetof(DeclarationTVA, baseR_dom));
        case 19:
            return InputBit(offsetof(DeclarationTVA, tvaN)) | InputBit(offsetof(DeclarationTVA, tvaR)) |
                   InputBit(offsetof(DeclarationTVA, tvaN_dom)) | InputBit(offsetof(DeclarationTVA, tvaR_dom));
        case 23:
            return InputBit(offsetof(DeclarationTVA, tvaDed)) | InputBit(offsetof(DeclarationTVA, tvaDedImmo)) |
                   InputBit(offsetof(DeclarationTVA, tvaCredit));
        default:
            // The range is tested before the table is indexed, so a row with no valid box yields
            // an empty mask and is never seen as moved.
            if (box < 1 || box > 29 || kTableBoxFields[box] == kTableNoField)
                return 0;
            return InputBit(kTableBoxFields[box]);
    }
}

// The rates and sums read amounts the other boxes read as is.
static_assert(std::popcount(BoxInputs(9)) == 2 && std::popcount(BoxInputs(12)) == 2 &&
              std::popcount(BoxInputs(15)) == 2 && std::popcount(BoxInputs(18)) == 2 &&
              std::popcount(BoxInputs(19)) == 4 && std::popcount(BoxInputs(23)) == 3);

// The amounts that differ, byte for byte, between two declarations.
InputMask ChangedInputs(const DeclarationTVA& a, const DeclarationTVA& b)
{
    // Bytes are compared rather than values. 0.0 and -0.0 therefore count as a change, which costs
    // one needless evaluation, and a NaN with the same bytes counts as unchanged, which == would
    // not allow.
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    InputMask changed = 0;
    for (std::size_t box = 1; box < std::size(kTableBoxFields); ++box) {
        const std::size_t field = kTableBoxFields[box];
        if (field != kTableNoField && std::memcmp(x + field, y + field, sizeof(double)) != 0)
            changed |= InputMask(1) << box;
    }
    return changed;
}

}  // namespace

double ORVUserTVABoxValue(const DeclarationTVA& d, short box)
{
    // Gives the figure in the currency the declaration is kept in, with no conversion; rates come
    // out as percentages. A box outside 1 to 29 gives 0. Any change to what a case reads has to be
    // made in BoxInputs too.
    switch (box) {
        case 9: return RateOf(d, offsetof(DeclarationTVA, tvaN), offsetof(DeclarationTVA, baseN));
        case 12: return RateOf(d, offsetof(DeclarationTVA, tvaR), offsetof(DeclarationTVA, baseR));
        case 15: return RateOf(d, offsetof(DeclarationTVA, tvaN_dom), offsetof(DeclarationTVA, baseN_dom));
        case 18: return RateOf(d, offsetof(DeclarationTVA, tvaR_dom), offsetof(DeclarationTVA, baseR_dom));
        case 19:
            return SumOf(d, {offsetof(DeclarationTVA, tvaN), offsetof(DeclarationTVA, tvaR),
                             offsetof(DeclarationTVA, tvaN_dom), offsetof(DeclarationTVA, tvaR_dom)});
        case 23:
            return SumOf(d, {offsetof(DeclarationTVA, tvaDed), offsetof(DeclarationTVA, tvaDedImmo),
                             offsetof(DeclarationTVA, tvaCredit)});
        default:
            if (box < 1 || box > 29 || kTableBoxFields[box] == kTableNoField)
                return 0;
            return ORVTVAGet(d, kTableBoxFields[box]);
    }
}

bool ORVUserTVAIsRateBox(short box)
{
    // EvaluateNumData uses this to keep percentages out of the currency conversion.
    return box == 9 || box == 12 || box == 15 || box == 18;
}

bool ORVUserTVAIsDOMBox(short box)
{
    // The overseas bases, taxes and rates are contiguous in the box numbering, so a range is
    // enough.
    return box >= 13 && box <= 18;
}

bool ORVUserTVAIsBoldBox(short box)
{
    return box == 19 || box == 23 || box == 25 || box == 26 || box == 27;
}

bool ORVUserTVAHasSeparator(short box)
{
    return box == 7 || box == 13 || box == 20 || box == 25 || box == 26 || box == 28;
}

// The table ---------------------------------------------------------------------------------------

ORVUserTVATable::ORVUserTVATable(ORVUserPreferences& group, ORVUserTVA& module)
    : mGroup(&group), mModule(&module)
{
    // The table listens to both the group and the module, though its own ListenTo reacts only to
    // the module.
    ORVGroupBroadcasterOf(group).AddListener(this, true);
    module.AddListener(this, true);
    UseBuffer(&mBuffer);
}

ORVUserTVATable::~ORVUserTVATable()
{
    // mBuffer is a member and is destroyed before the base class destructor runs. Detaching it
    // here keeps the base from holding a pointer to a dead buffer.
    UseBuffer(nullptr);
}

void ORVUserTVATable::GetNumContext(short* decimals, bool* thousands)
{
    ORVUserDocumentInterface& document = ORVUserDocumentOf(*mGroup);
    *decimals = static_cast<short>(document.GetDecimals());
    *thousands = document.GetThousands();
}

void ORVUserTVATable::BeforeGettingData(int column)
{
    // GetStringData and GetNumData read mPeriod without checking the column, so it has to be
    // loaded here before any cell of the column is displayed.
    mModule->GetTVAItem(static_cast<unsigned int>(column), &mPeriod);
    mDeviseRef = ORVUserDocumentOf(*mGroup).GetDeviseRef();
    CPTable::BeforeGettingData(column);
}

void ORVUserTVATable::GetStringData(int column, int row, short line, unsigned char* text, RGBColor* color,
                                    unsigned char* face, CPHJustif* justif)
{
    CPTable::GetStringData(column, row, line, text, color, face, justif);
    if (mPeriod.declared.doNotReportEcart && line == 3 && text[0] != 0) {
        unsigned char arrow[] = "\x05 -> 0";
        CPStrConcat(text, arrow, 255);
        if (face)
            *face = static_cast<unsigned char>(*face | kBoldFace);
    }
}

double ORVUserTVATable::GetNumData(int column, int row, short line, RGBColor* color, unsigned char* face,
                                   CPHJustif* justif)
{
    // The base supplies the value; the face and colour it may have set are then replaced below,
    // not combined.
    const double value = CPTable::GetNumData(column, row, line, color, face, justif);
    if (face) {
        unsigned char style = 0;
        if (ORVUserTVAIsBoldBox(mModule->LineToIndex(static_cast<short>(row))))
            style |= kBoldFace;
        if (line == 2 && mPeriod.forecast)
            style |= kItalicFace;
        *face = style;
    }
    // Zero takes the colour of receipts, as only values below 0 use the other one.
    if (color)
        ORVUserDocumentOf(*mGroup).GetColor(value >= 0 ? kColorRecette : kColorDepense, color, nullptr);
    return value;
}

unsigned char* ORVUserTVATable::GetLineName(short line, unsigned char* name, RGBColor*)
{
    ORVUserCalculTVAPrefs prefs;
    mModule->GetPrefs(&prefs);
    const short entry = line == 1 ? 1 : line == 2 && prefs.showDeclarations ? 2 : 3;
    return CPStrGet(kTVALineTexts, entry, name);
}

unsigned char ORVUserTVATable::GetLineSymbol(short line, RGBColor*)
{
    ORVUserCalculTVAPrefs prefs;
    mModule->GetPrefs(&prefs);
    // Follows the same choice as GetLineName: with declarations hidden, the symbols are C and E.
    return line == 1 ? 'C' : line == 2 && prefs.showDeclarations ? 'D' : 'E';
}

ORVUserTVATable::CellsContext ORVUserTVATable::CurrentContext() const
{
    // Gathers what a cell depends on besides its period's amounts. RedrawChangedPeriods gives up
    // when any of it differs, so a new setting that affects cell values has to be added to
    // CellsContext and filled in here.
    ORVUserCalculTVAPrefs prefs;
    mModule->GetPrefs(&prefs);
    CellsContext context;
    context.deviseRef = ORVUserDocumentOf(*mGroup).GetDeviseRef();
    context.devise = mModule->GetDeviseCode();
    context.coefficient = ORVGroupCurrenciesOf(*mGroup).GetDeviseCoeff(context.devise);
    context.decimals = ORVUserDocumentOf(*mGroup).GetDecimals();
    context.rows = mModule->GetNbOfLines();
    context.showDeclarations = prefs.showDeclarations != 0;
    context.showTaux = prefs.showTaux != 0;
    context.dom = mModule->DisplayDOM();
    return context;
}

void ORVUserTVATable::BeforeEvaluatingData()
{
    // Runs once before a pass and caches what the cells share. LineDeclarationOf and
    // EvaluateNumData rely on these members, so evaluating a cell without this call would use the
    // settings of an earlier pass.
    mDeviseRef = ORVUserDocumentOf(*mGroup).GetDeviseRef();
    ORVUserCalculTVAPrefs prefs;
    mModule->GetPrefs(&prefs);
    mShowDeclarations = prefs.showDeclarations != 0;
    const unsigned int devise = mModule->GetDeviseCode();
    mDisplaysReference = devise == mDeviseRef;
    // The module's conversion (LocalDeviseToDevise) goes through the
    // current group: its coefficients are read here, not for every cell.
    mConvertsHere = !mDisplaysReference && ORVUserPreferencesOf(ORVCurrentUserDocument()) == mGroup;
    // These three are refreshed only in this case, and EvaluateNumData reads them only when
    // mConvertsHere is set.
    if (mConvertsHere) {
        mReferenceCoefficient = ORVGroupCurrenciesOf(*mGroup).GetDeviseCoeff(mDeviseRef);
        mDisplayCoefficient = ORVGroupCurrenciesOf(*mGroup).GetDeviseCoeff(mModule->GetStoredDeviseCode());
        mDecimals = ORVUserDocumentOf(*mGroup).GetDecimals();
    }
    // Taken before the columns start, because the per-column step copies mContext into its note.
    if (mNoting)
        mContext = CurrentContext();
    CPTable::BeforeEvaluatingData();
}

void ORVUserTVATable::BeforeEvaluatingData(int column)
{
    mModule->GetTVAItem(static_cast<unsigned int>(column), &mPeriod);
    // Columns count from 1, so column 3 is noted at index 2 and an empty vector grows to three
    // entries. Numbers below 1 are not periods and are left out.
    if (mNoting && column >= 1) {
        if (mEvaluated.size() < static_cast<std::size_t>(column))
            mEvaluated.resize(static_cast<std::size_t>(column));
        // Byte for byte, as the periods' array holds it.
        EvaluatedColumn& evaluated = mEvaluated[static_cast<std::size_t>(column) - 1];
        // Copying the whole object keeps its padding bytes as well. A later memcmp covers them,
        // and padding that differed would make an unchanged period look changed.
        std::memcpy(static_cast<void*>(&evaluated.period), &mPeriod, sizeof mPeriod);
        evaluated.context = mContext;
    }
    CPTable::BeforeEvaluatingData(column);
}

const DeclarationTVA& ORVUserTVATable::LineDeclaration(short line) const
{
    return LineDeclarationOf(mPeriod, line);
}

const DeclarationTVA& ORVUserTVATable::LineDeclarationOf(const ORVCalculTVAItem& period, short line) const
{
    if (line == 1)
        return period.computed;
    if (line == 2 && mShowDeclarations)
        return period.declared;
    return period.outstanding;
}

double ORVUserTVATable::EvaluateNumData(int, int row, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    const short box = mModule->LineToIndex(static_cast<short>(row));
    if (ORVUserTVAIsRateBox(box))
        // A rate is no amount: the display currency leaves it as it is.
        return line == 3 ? 0 : ORVUserTVABoxValue(LineDeclaration(line), box);
    double value = ORVUserTVABoxValue(LineDeclaration(line), box);
    // Residues under the threshold become a plain 0 and skip the conversion.
    if (!AwayFromZero(value))
        return 0;
    // Shown in the reference currency, the amount is the cell's.
    if (mDisplaysReference)
        return value;
    // Goes from the reference currency to the common amount, then to the display currency, with
    // the coefficients cached for the pass. When the group is not the current one, the module
    // converts instead.
    if (mConvertsHere)
        value = ORVGroupCurrencies::MontantToDevise(
            mDisplayCoefficient, mDecimals,
            ORVGroupCurrencies::DeviseToMontant(mReferenceCoefficient, mDecimals, value));
    else
        value = mModule->LocalDeviseToDevise(mDeviseRef, value, 0, 0.0);
    // Tested again because conversion can shrink an amount: 0.0005 divided by ten is 0.00005,
    // which is returned as 0.
    return AwayFromZero(value) ? value : 0;
}

void ORVUserTVATable::UpdateBuffer()
{
    // Old notes are dropped first, so columns that no longer exist cannot linger. The notes count
    // as complete only if the base leaves the buffer valid.
    mEvaluated.clear();
    mNoting = true;
    CPTable::UpdateBuffer();
    mNoting = false;
    mEvaluatedWhole = IsBufferValid();
}

void ORVUserTVATable::UpdateBufferColumn(int column)
{
    // The column is evaluated as a whole, so its note can be renewed along with it.
    // mEvaluatedWhole is left alone: one fresh column neither completes nor spoils the set.
    mNoting = true;
    CPTable::UpdateBufferColumn(column);
    mNoting = false;
}

void ORVUserTVATable::UpdateBufferRow(int row)
{
    // A row cuts across the periods and is evaluated without notes, so the notes no longer
    // describe what the buffer holds. Partial redraws stay off until the next full UpdateBuffer.
    mEvaluatedWhole = false;
    CPTable::UpdateBufferRow(row);
}

void ORVUserTVATable::UpdateBufferCell(CPCell cell)
{
    // As for a row: one cell may now be newer than its column's note.
    mEvaluatedWhole = false;
    CPTable::UpdateBufferCell(cell);
}

bool ORVUserTVATable::RedrawChangedPeriods(std::initializer_list<CPTableHeader*> headers)
{
    // Brings the buffer up to date by evaluating only what moved, and returns true once the views
    // have been told. It returns false before evaluating any cell or sending any message when the
    // notes cannot be relied on, so the caller still has the refresh to do.
    const unsigned int count = mModule->GetNbOfTVAItems();
    // Partial work needs a complete set of notes, a valid buffer and the same number of periods;
    // an added or removed period would shift the columns against their notes.
    if (!mEvaluatedWhole || !IsBufferValid() || mEvaluated.size() != count)
        return false;
    const CellsContext context = CurrentContext();
    // Columns may have been noted in different passes, so each one's context is compared, not just
    // the last one taken.
    for (const EvaluatedColumn& evaluated : mEvaluated)
        if (!(evaluated.context == context))
            return false;
    int columns = 0, dataColumns = 0, rows = 0, dataRows = 0;
    bool columnTotal = false, columnCumul = false, rowTotal = false, rowCumul = false;
    // The sizes must agree with the module's periods and rows. The total and running-total flags
    // obtained here are needed again by UpdateBufferTotaux at the end.
    if (!AdjustBufferSize(&columns, &columnTotal, &columnCumul, &dataColumns, &rows, &rowTotal, &rowCumul,
                          &dataRows) ||
        dataColumns != static_cast<int>(count) || dataRows != context.rows)
        return false;

    // A cell is a function of its box's value on each line and of the
    // context: within a changed period, only the rows whose boxes moved are
    // evaluated again, as the buffer's evaluation would. A period is
    // compared where the statement holds it, against what the buffer took.
    const short lines = std::max<short>(mBuffer.GetNbOfLines(), 0);
    // One slot per line of a cell, reused for all the cells evaluated below.
    std::vector<double> values(static_cast<std::size_t>(lines));
    // Which amounts feed a row does not depend on the period, so it is worked out once. Rows count
    // from 1 and index 0 stays unused.
    std::vector<InputMask> rowInputs(static_cast<std::size_t>(std::max(dataRows, 0)) + 1);
    for (short row = 1; row <= dataRows; ++row)
        rowInputs[std::size_t(row)] = BoxInputs(mModule->LineToIndex(row));
    std::vector<short> movedRows;
    movedRows.reserve(rowInputs.size());
    // Noting is on so that the per-column call below replaces the note of a changed period;
    // without it the next comparison would find the same change again.
    mNoting = true;
    BeforeEvaluatingData();
    for (unsigned int column = 1; column <= count; ++column) {
        // The reference stays valid through the loop: the vector already holds `count` entries, so
        // noting a column never resizes it.
        EvaluatedColumn& evaluated = mEvaluated[column - 1];
        const ORVCalculTVAItem* now = mModule->PeriodAt(column);
        // Comparing the whole period first skips the unchanged ones without looking at any row.
        if (!now || std::memcmp(now, &evaluated.period, sizeof evaluated.period) == 0)
            continue;
        const ORVCalculTVAItem& before = evaluated.period;
        // The amounts that moved on some line, and the rows they feed.
        InputMask changed = 0;
        for (short line = 1; line <= lines && line <= 3; ++line)
            changed |= ChangedInputs(LineDeclarationOf(before, line), LineDeclarationOf(*now, line));
        movedRows.clear();
        // If only tvaN moved, the mask is 256, and the rows of box 8, of its rate in box 9 and of
        // the total in box 19 are kept; the others hold the same values as before.
        for (short row = 1; changed != 0 && row <= dataRows; ++row)
            if ((rowInputs[std::size_t(row)] & changed) != 0)
                movedRows.push_back(row);
        // Has to come after the comparison, because `before` refers to the very note this call
        // overwrites. It also loads mPeriod, which EvaluateNumData reads.
        BeforeEvaluatingData(static_cast<int>(column));  // notes the period now shown
        for (const short row : movedRows) {
            for (short line = 1; line <= lines; ++line) {
                RGBColor color;
                unsigned char face = 0;
                CPHJustif justif = kCPHJustifLeft;
                // EvaluateNumData does not use the colour, face and justification, so the locals
                // only satisfy its signature.
                values[std::size_t(line) - 1] = EvaluateNumData(static_cast<int>(column), row, line, &color, &face,
                                                                &justif);
            }
            // Stores all the lines of the cell in one go, which is why even the lines that did not
            // move are evaluated.
            mBuffer.SetItemValues(CPArrayCell(static_cast<int>(column), row), values.data());
        }
        AfterEvaluatingData(static_cast<int>(column));
    }
    AfterEvaluatingData();
    mNoting = false;
    // Totals come last, once the data cells hold their new values.
    UpdateBufferTotaux(dataColumns, columnTotal, columnCumul, dataRows, rowTotal, rowCumul);

    // Sent even when no period differed. The cells are announced before the headers.
    BroadcastMessage(kCPTableMessage, kCPTableCellsChanged, nullptr);
    // The caller names the headers whose contents may have changed; null entries and headers that
    // are not this table's are ignored.
    for (CPTableHeader* header : headers) {
        if (header && header == GetFirstHeader())
            BroadcastMessage(kCPTableMessage, kCPTableFirstHeaderCountChanged, header);
        else if (header && header == GetSecondHeader())
            BroadcastMessage(kCPTableMessage, kCPTableSecondHeaderCountChanged, header);
    }
    return true;
}

std::unique_ptr<CPCellViewer> ORVUserTVATable::OpenCell(int column, int row, short, bool)
{
    ORVCalculTVAItem period;
    // A column with no period behind it has no detail.
    if (!mModule->GetTVAItem(static_cast<unsigned int>(column), &period))
        return nullptr;
    const short box = mModule->LineToIndex(static_cast<short>(row));
    // These two boxes answer with a beep; the others without a filter return null silently from
    // MakeBoxDetail.
    if (box == 22 || box == 26) {
        CPBeep();
        return nullptr;
    }
    const int warning = WarningOf(box);
    // Level 2 includes level 1. For a period with only EU service purchases, box 19 warns and box
    // 8 does not. The alert does not stop the detail from opening.
    if ((warning >= 1 && period.hasAcquisitionCEE) || (warning == 2 && period.hasAchatPrestationCEE))
        CPAlertDialog(kTVABoxTexts, kDetailWarning);
    return MakeBoxDetail(box, *mGroup, period, period.forecast);
}

void ORVUserTVATable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // The cast gives the module's CPBroadcaster subobject, whose address is the one to compare
    // with `from`. Only a change of currency or status refreshes the cells here; other messages,
    // the group's included, are ignored.
    if (from == static_cast<CPBroadcaster*>(mModule) && message == kORVModuleMessage &&
        (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged))
        CellsChanged();
}

// Headers ----------------------------------------------------------------------------------------

ORVUserTVAColumns::ORVUserTVAColumns(ORVUserTVA& module, CPTable& table)
    : CPTableHeader(table, true), mModule(&module)
{
}

int ORVUserTVAColumns::GetNbOfDataHeaders()
{
    // One column for each period, so the header's indexes can be passed straight to GetTVAItem.
    return static_cast<int>(mModule->GetNbOfTVAItems());
}

unsigned char* ORVUserTVAColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    ORVCalculTVAItem period;
    // An index without a period gives an empty Pascal string and leaves the face as it was.
    if (!mModule->GetTVAItem(static_cast<unsigned int>(index), &period)) {
        name[0] = 0;
        return name;
    }
    period.GetName(name);
    if (face) {
        // The two marks add up: a forecast period that also has a declaration gets 1 | 2 = 3, bold
        // italic.
        unsigned char style = 0;
        if (period.declarationID != 0)
            style |= kBoldFace;
        if (period.forecast)
            style |= kItalicFace;
        *face = style;
    }
    return name;
}

ORVUserTVARows::ORVUserTVARows(ORVUserTVA& module, CPTable& table) : CPTableHeader(table, false), mModule(&module)
{
}

int ORVUserTVARows::GetNbOfDataHeaders()
{
    return mModule->GetNbOfLines();
}

unsigned char* ORVUserTVARows::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    // The module maps the displayed row to its box, and the box number is also the index of its
    // text. Using the row itself would pick the wrong name whenever the two differ.
    const short box = mModule->LineToIndex(static_cast<short>(index));
    CPStrGet(kTVABoxTexts, box, name);
    if (face)
        *face = ORVUserTVAIsBoldBox(box) ? kBoldFace : 0;
    return name;
}

bool ORVUserTVARows::HasSeparator(int index)
{
    // The separator belongs to the box, not to the position on screen, so it stays with its row
    // when other rows are hidden.
    return ORVUserTVAHasSeparator(mModule->LineToIndex(static_cast<short>(index)));
}
