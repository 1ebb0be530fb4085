/*
 * Works out and shows the figures of the account's securities over the module's period. Evaluation
 * runs row by row: BeforeEvaluatingData fills mRow for one security, EvaluateNumData then picks
 * each cell's figure from it, and AfterEvaluatingData closes the row, so EvaluateNumData means
 * nothing outside that bracket. Reading goes the other way, through GetNumData and GetNumTotal,
 * which refresh the buffer when it is no longer valid and then add face and colour. ListenTo drops
 * the cells when the currency, the statuses shown, the totals or the securities change. The free
 * functions at the top hold the column rules that these steps share.
 */
#include "app/account/treasury/ORVCompteTitresTable.h"

#include <cmath>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/treasury/ORVCompteTitres.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kTitresColumnTitles = 365;
constexpr short kTitresColorNegative = 1;
constexpr short kTitresColorPositive = 2;
// The statuses a cell's detail lists: all three.
constexpr unsigned short kTitresAllStatuses = 7;

// Whatever is neither a quantity nor a percentage counts as money, so average prices and the quote
// are converted into the display currency as well as the sums.
bool IsAmount(int column)
{
    return !ORVTitresIsQuantityColumn(column) && !ORVTitresIsPercentColumn(column);
}

// The set is taken by value because Filter changes it: the row's own totals must keep all the
// statuses for the next cells and for Value.
double ShownTotal(MontantSet amounts, bool prevu, bool engage, bool pointe)
{
    amounts.Filter(prevu, engage, pointe);
    return amounts.Total();
}

}  // namespace

bool ORVTitresIsQuantityColumn(int column)
{
    return column == kTitresColQteInitiale || column == kTitresColQteAchetee || column == kTitresColQteVendue ||
           column == kTitresColQteFinale;
}

bool ORVTitresIsPercentColumn(int column)
{
    return column == kTitresColGainFiscalPercent || column == kTitresColGainLatentPercent;
}

bool ORVTitresHasNoTotal(int column)
{
    return column == kTitresColPampInitial || column == kTitresColGainFiscalPercent || column == kTitresColPampFinal ||
           column == kTitresColCours || column == kTitresColGainLatentPercent;
}

bool ORVTitresIsBoldColumn(int column)
{
    return column == kTitresColQteInitiale || column == kTitresColGainFiscal || column == kTitresColQteFinale ||
           column == kTitresColGainLatent;
}

// A date of 0 is tested first, so a security without a quote date does not count as quoted today.
bool ORVTitresQuoteIsToday(const Titre& titre)
{
    return titre.dateMAJ != 0 && CPAreSameDates(titre.dateMAJ, CPGetDate(), false);
}

// Works in place on a string whose length is in text[0]. With ',' as separator, "12,5000" has its
// separator at 3 and shrinks from length 7 to 4, giving "12,5"; "12,0000" shrinks to "12," and
// then loses the separator too.
void ORVTitresTrimText(int column, unsigned char* text)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    const bool percent = ORVTitresIsPercentColumn(column);
    if (!group || ORVUserDocumentOf(*group).GetTitresQtyDecimals() <= 0 ||
        (!ORVTitresIsQuantityColumn(column) && !percent))
        return;
    const unsigned char separator = CPGetDecimalChar();
    short decimalAt = 0;
    // The last separator found wins, so an earlier occurrence of the same character does not cut
    // the number short.
    for (short i = 1; i <= text[0]; ++i)
        if (text[i] == separator)
            decimalAt = i;
    // Without a separator the zeros belong to the whole number: "100" must stay as it is.
    if (decimalAt != 0) {
        while (text[0] > decimalAt && text[text[0]] == '0')
            --text[0];
        if (text[0] == decimalAt)
            --text[0];
    }
    // An empty cell stays empty instead of showing a lone "%".
    if (percent && text[0] > 0)
        CPStrConcat(text, '%');
}

// Purchases are listed as credits and sales as debits; columns on the final holding list both.
// When the answer is false, *type keeps the caller's value.
bool ORVTitresCellMontantType(int column, MontantType* type)
{
    switch (column) {
        case kTitresColQteAchetee:
        case kTitresColTotalAchats: *type = kMontantCredit; return true;
        case kTitresColQteVendue:
        case kTitresColTotalVentes: *type = kMontantDebit; return true;
        case kTitresColQteFinale:
        case kTitresColValorisation:
        case kTitresColGainLatent:
        case kTitresColGainLatentPercent: *type = kMontantBoth; return true;
        default: return false;
    }
}

// Row figures ----------------------------------------------------------------------------------

void ORVTitresRowFigures::Clear()
{
    pampInitial = pampFinal = plusValue = 0;
    plusValuePercent = 0;
    valorisation = latent = 0;
    latentPercent = 0;
    totals.Clear();
    titre = Titre();
}

// Scales the quotes in place, so a second call on the same record would scale them twice;
// BeforeEvaluatingData reloads the record before each call. With from 2 and to 1, a quote of 100
// becomes 50.
void ORVTitresRowFigures::ApplySplits(CPDate date)
{
    unsigned from = 0, to = 0;
    // The test on from keeps the divisions below from dividing by zero; the quotes then stay as
    // they were read.
    if (titre.GetSplitValues(date, titre.dateMAJ, &from, &to) && from != 0) {
        titre.coursVente = titre.coursVente * to / from;
        titre.coursAchat = titre.coursAchat * to / from;
    }
}

// Needs the split-adjusted quote, the quantities and pampFinal already in place. For 10 shares
// quoted at 12 and bought at 10 on average, the valuation is 120, the cost 100, the latent gain 20
// and its percentage 20.
void ORVTitresRowFigures::Value()
{
    // Kept in double precision: single precision would move the valuation
    // of 1,234.5678 shares at 1,000 by 0.05.
    const double quantity = totals.quantite.Total();
    valorisation = quantity * titre.coursVente;
    const double cost = quantity * pampFinal;
    latent = valorisation - cost;
    // A cost of nearly zero gives 0 percent rather than a division by zero or a huge figure. The
    // absolute value lets a negative cost through to the division.
    latentPercent = std::fabs(cost) >= 0.0001 ? static_cast<float>(100 * latent / cost) : 0.0f;
}

// The three flags act on the quantities and on the purchase and sale sums; the other figures are
// returned as the row holds them. For an unknown column *value is left untouched.
bool ORVTitresRowFigures::Figure(int column, bool prevu, bool engage, bool pointe, double* value) const
{
    switch (column) {
        case kTitresColQteInitiale: *value = ShownTotal(totals.quantiteInitiale, prevu, engage, pointe); return true;
        case kTitresColPampInitial: *value = pampInitial; return true;
        case kTitresColQteAchetee: *value = ShownTotal(totals.quantiteAchetee, prevu, engage, pointe); return true;
        case kTitresColTotalAchats: *value = ShownTotal(totals.totalAchats, prevu, engage, pointe); return true;
        case kTitresColQteVendue: *value = ShownTotal(totals.quantiteVendue, prevu, engage, pointe); return true;
        case kTitresColTotalVentes: *value = ShownTotal(totals.totalVentes, prevu, engage, pointe); return true;
        case kTitresColGainFiscal: *value = plusValue; return true;
        case kTitresColGainFiscalPercent: *value = plusValuePercent; return true;
        case kTitresColQteFinale: *value = ShownTotal(totals.quantite, prevu, engage, pointe); return true;
        case kTitresColPampFinal: *value = pampFinal; return true;
        case kTitresColCours: *value = titre.coursVente; return true;
        case kTitresColValorisation: *value = valorisation; return true;
        case kTitresColGainLatent: *value = latent; return true;
        case kTitresColGainLatentPercent: *value = latentPercent; return true;
        default: return false;
    }
}

ORVCompteTitresTable::ORVCompteTitresTable(ORVCompte& compte, ORVCompteTitres& module)
    : mCompte(&compte), mModule(&module), mTitres(&ORVCompteStoreOf(compte).GetTitres()),
      mTotaux(ORVCompteTotauxOf(compte))
{
    ORVCompteBroadcasterOf(compte).AddListener(this, true);
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
    // An account may have no totals; the table then works without listening to them.
    if (mTotaux)
        mTotaux->AddListener(this, true);
    mTitres->AddListener(this, true);
    UseBuffer(&mBuffer);
}

ORVCompteTitresTable::~ORVCompteTitresTable() = default;

void ORVCompteTitresTable::GetNumContext(int, int column, short* decimals, bool* thousands)
{
    // Without a current group there are no preferences to read, so the base class decides. Either
    // output pointer may be null.
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return CPTable::GetNumContext(decimals, thousands);
    ORVUserDocumentInterface& document = ORVUserDocumentOf(*group);
    if (decimals)
        *decimals = ORVTitresIsQuantityColumn(column) ? document.GetTitresQtyDecimals() : document.GetDecimals();
    if (thousands)
        *thousands = document.GetThousands();
}

// Evaluation ----------------------------------------------------------------------------------

void ORVCompteTitresTable::BeforeEvaluatingData(int row)
{
    // Clearing comes first so that an early return, or an account without totals, shows zeros and
    // not the figures of the row before.
    mRow.Clear();
    // Raised before the totals are asked for, because ListenTo must ignore the messages they may
    // send meanwhile; otherwise the cells would be dropped in the middle of their own evaluation.
    // It stays raised after the early return below, until AfterEvaluatingData.
    mEvaluating = true;
    mTitreID = mTitres->GetNthResource(static_cast<short>(row), true);
    if (mTitreID == 0 || !mTitres->ResourceExists(mTitreID))
        return;
    mTitres->GetResource(mTitreID, &mRow.titre, sizeof mRow.titre);
    const CPMonthPeriod& period = mModule->GetPeriod();
    mRow.ApplySplits(period.GetEndDate());
    // Without totals the quantities, prices and gains stay at zero, while the quote can still be
    // shown.
    if (ORVCompteTotaux* totaux = ORVCompteTotauxOf(*mCompte)) {
        totaux->GetTitrePeriodTotal(period, mTitreID, &mRow.totals);
        // The average prices and the realised gain depend on the statuses shown, which is why a
        // status change must drop the cells.
        totaux->GetTitrePeriodFisc(period, mTitreID, &mRow.plusValue, &mRow.plusValuePercent, &mRow.pampInitial,
                                   &mRow.pampFinal, mModule->ShowPrevu(), mModule->ShowEngage(), mModule->ShowPointe());
    }
    // Comes last because it multiplies the quote adjusted by ApplySplits, the quantity from the
    // totals and the average price filled just above.
    mRow.Value();
    mDevise = ORVCompteStoreOf(*mCompte).GetCompteDevise();
}

void ORVCompteTitresTable::AfterEvaluatingData(int)
{
    mEvaluating = false;
}

double ORVCompteTitresTable::EvaluateNumData(int, int column, short line, RGBColor* color, unsigned char* face,
                                             CPHJustif*)
{
    // A cell has a single line of figures; further lines read as 0.
    if (line > 1)
        return 0;
    double value = 0;
    if (!mRow.Figure(column, mModule->ShowPrevu(), mModule->ShowEngage(), mModule->ShowPointe(), &value))
        return 0;
    if (face && (Emphasised(column) || (column == kTitresColCours && ORVTitresQuoteIsToday(mRow.titre))))
        *face = kCPTableBoldFace;
    // The colour is chosen on the figure in the account's currency, before the conversion below.
    SetupCellColor(value, color);
    if (IsAmount(column))
        value = mModule->LocalDeviseToDevise(mDevise, value, 0, 0);
    return value;
}

// Reading ----------------------------------------------------------------------------------------

void ORVCompteTitresTable::SetupCellColor(double value, RGBColor* color)
{
    // Zero takes the same colour as a loss. With no group or a null pointer the caller's colour is
    // left alone.
    if (ORVUserPreferences* group = ORVCurrentGroup(); group && color)
        ORVUserDocumentOf(*group).GetColor(value > 0 ? kTitresColorPositive : kTitresColorNegative, color, nullptr);
}

double ORVCompteTitresTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                        CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    // Not the same set as ORVTitresIsBoldColumn: both gains come with their percentages here, and
    // the quantities are left out, keeping the face that the base class gives them.
    bool emphasised = column == kTitresColGainFiscal || column == kTitresColGainFiscalPercent ||
                      column == kTitresColGainLatent || column == kTitresColGainLatentPercent;
    if (column == kTitresColCours) {
        // The security is read again because mRow holds the last row evaluated, which need not be
        // the row asked for.
        Titre titre;
        const short id = mTitres->GetNthResource(static_cast<short>(row), true);
        // The tests run from left to right: the record is loaded only once its number is known to
        // exist, and the comma makes the date test look at the loaded record.
        emphasised = id != 0 && mTitres->ResourceExists(id) &&
                     (mTitres->GetResource(id, &titre, sizeof titre), ORVTitresQuoteIsToday(titre));
    }
    if (face && emphasised)
        *face = kCPTableBoldFace;
    SetupCellColor(value, color);
    return value;
}

double ORVCompteTitresTable::GetNumTotal(int column, short line, RGBColor* color, unsigned char* face,
                                         CPHJustif* justif)
{
    if (!IsBufferValid())
        UpdateBuffer();
    // Columns without a total skip the base class altogether and return 0, since adding up prices
    // or percentages of different securities has no meaning.
    const double value = ORVTitresHasNoTotal(column) ? 0 : CPTable::GetNumTotal(column, line, color, face, justif);
    if (face && Emphasised(column))
        *face = kCPTableBoldFace;
    SetupCellColor(value, color);
    return value;
}

void ORVCompteTitresTable::GetStringData(int row, int column, short line, unsigned char* text, RGBColor* color,
                                         unsigned char* face, CPHJustif* justif)
{
    // The base class writes the text with its full decimals first; trimming needs that finished
    // text.
    CPTable::GetStringData(row, column, line, text, color, face, justif);
    ORVTitresTrimText(column, text);
}

void ORVCompteTitresTable::GetStringTotal(int column, short line, unsigned char* text, RGBColor* color,
                                          unsigned char* face, CPHJustif* justif)
{
    CPTable::GetStringTotal(column, line, text, color, face, justif);
    ORVTitresTrimText(column, text);
}

// Cells -------------------------------------------------------------------------------------------

std::unique_ptr<ORVCompteTitresDetailFilter> ORVCompteTitresTable::CellFilter(int row, int column)
{
    // Rows count from 1, so the total row, which follows the last security, is refused here.
    if (row < 1 || row > mTitres->GetResourcesCount())
        return nullptr;
    MontantType type = kMontantBoth;
    if (!ORVTitresCellMontantType(column, &type))
        return nullptr;
    const short id = mTitres->GetNthResource(static_cast<short>(row), true);
    return std::make_unique<ORVCompteTitresDetailFilter>(*mCompte, false, false, kTitresAllStatuses, type, id);
}

std::unique_ptr<CPCellViewer> ORVCompteTitresTable::OpenCell(int row, int column, short, bool)
{
    // release() hands the filter over to the module, so the table must not touch it afterwards.
    // Cells without a filter do nothing.
    if (std::unique_ptr<ORVCompteTitresDetailFilter> filter = CellFilter(row, column))
        mModule->MakeDetail(filter.release());
    return nullptr;
}

void ORVCompteTitresTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    // Module messages are handled before the test on mEvaluating, so a change of currency or
    // statuses drops the cells even during an evaluation. Other module codes change nothing here.
    if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule)) {
        if (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)
            CellsChanged();
        return;
    }
    if (mEvaluating)
        return;  // preparing a row may reload the securities' totals
    // From the totals just one code matters, while a resource message from the securities counts
    // whatever its code.
    if ((message == kORVTotauxMessage && from == static_cast<CPBroadcaster*>(mTotaux) &&
         code == kTotauxTitresChanged) ||
        (message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(mTitres)))
        CellsChanged();
}

// Columns -----------------------------------------------------------------------------------------

ORVCompteTitresColumns::ORVCompteTitresColumns(CPTable& table, ORVCompteTitres& module)
    : CPTableHeader(table, false), mModule(&module)
{
}

unsigned char* ORVCompteTitresColumns::GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor*)
{
    CPStrGet(kTitresColumnTitles, index, name);
    // These are the numbers of the columns in ORVTitresIsBoldColumn: both must change together, or
    // titles and figures would differ in weight.
    if (face && (index == 1 || index == 7 || index == 9 || index == 13))
        *face = kCPTableBoldFace;
    return name;
}
