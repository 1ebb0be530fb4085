/*
 * Shows a set of fixed assets as a table whose number of columns follows from the assets
 * themselves. ORVUserImmos::Update scans the depreciation periods and fills mClotures; the cells
 * and the column titles then turn a column index into its meaning through one shared function, so
 * they agree whatever the number of closings. The table holds one asset at a time in mItem and
 * asks it for its figures at a date. Commands change the set or mPrefs, and a message from the
 * set, or Preload after a new closing date, runs Update again. SetTableView has to come before
 * IUserImmos, which sets the lines per cell.
 */
#include "app/business/vat/ORVProUserImmos.h"

#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/displays/ORVPageBands.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "app/records/ORVDateOffset.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>

namespace {

constexpr short kImmosStrings = 657;
constexpr short kImmosColumnTitles = 1;   // 1 to 10, 6 the closings' "Au ^1"
constexpr short kImmosClotureTitle = 6;
constexpr short kImmosLineNames = 11;     // 11 to 13
constexpr short kImmosLineSymbols = 14;   // 14 to 16
constexpr short kImmosDeleteQuestion = 17;
constexpr short kImmosClotureQuestion = 18;
constexpr short kImmosMethodNames = 600;
constexpr short kImmosLineaireName = 40;
constexpr short kImmosDegressifName = 42;
constexpr short kImmosFrameworkAlerts = 258;
constexpr short kImmosBadDate = 9;  // "Date incorrecte !"
// Also the step between two runs of strings: names take 11 to 13 and symbols 14 to 16, right
// before the question at 17. A fourth line would need the strings renumbered and another case in
// FigureAt.
constexpr short kImmosLines = 3;
constexpr unsigned int kImmosTableViewMessage = 'TABV';
constexpr unsigned int kImmosSelectionChanged = 11;

using ImmosDay = ORVCalendarDay;

// The register's own column of an index: the closings stand between today
// and the disposal columns.
enum class ImmosColumn { None, MiseEnService, Montant, Methode, Taux, CeJour, Cloture, DateCession, ValeurResiduelle,
                         PrixCession, PlusValue };

// Maps a 1-based column to its meaning for k = `clotures`. With k = 3, columns 6, 7 and 8 are
// closings 1, 2 and 3, and column 9 is the disposal date. `cloture` may be null and is written for
// a closing column only, so callers start it at 0.
ImmosColumn ImmosColumnOf(int column, int clotures, int* cloture)
{
    if (column == kImmosColMiseEnService)
        return ImmosColumn::MiseEnService;
    if (column == kImmosColMontant)
        return ImmosColumn::Montant;
    if (column == kImmosColMethode)
        return ImmosColumn::Methode;
    if (column == kImmosColTaux)
        return ImmosColumn::Taux;
    if (column == kImmosColCeJour)
        return ImmosColumn::CeJour;
    if (column > kImmosColCeJour && column <= kImmosColCeJour + clotures) {
        if (cloture)
            *cloture = column - kImmosColCeJour;
        return ImmosColumn::Cloture;
    }
    // Taking k off brings the four disposal columns back to fixed numbers: with k = 3, column 12
    // gives 9, the gain. Index 0 and indexes past k + 9 fall to None.
    switch (column - clotures) {
        case 6: return ImmosColumn::DateCession;
        case 7: return ImmosColumn::ValeurResiduelle;
        case 8: return ImmosColumn::PrixCession;
        case 9: return ImmosColumn::PlusValue;
        default: return ImmosColumn::None;
    }
}

// The closing of `cloture`'s day and month in `year`, 29 February on the
// 28th in a year without one.
ImmosDay ImmosClotureIn(const ImmosDay& cloture, int year)
{
    return cloture.InYear(year);
}

}  // namespace

// Table -------------------------------------------------------------------------------------------

ORVUserImmosTable::ORVUserImmosTable(ORVUserPreferences& group, ORVUserImmos& module, CPResourceSet& immobilisations)
    : mGroup(&group), mModule(&module), mImmobilisations(&immobilisations)
{
    // The module is still in its own constructor here, but its CPBroadcaster base is already
    // built, as bases come before members. Nothing else of the module may be used at this point.
    static_cast<CPBroadcaster&>(module).AddListener(this, true);
    UseBuffer(&mBuffer);
}

ORVUserImmosTable::~ORVUserImmosTable() = default;

void ORVUserImmosTable::GetNumContext(short* decimals, bool* thousands)
{
    if (decimals)
        *decimals = ORVUserDocumentOf(*mGroup).GetDecimals();
    if (thousands)
        *thousands = ORVUserDocumentOf(*mGroup).GetThousands();
}

// Lets the cells of one row share a single read of the record. A failed read leaves mItem blank
// with ID 0, so the next call tries again instead of trusting the row number.
bool ORVUserImmosTable::LoadRow(int row)
{
    if (row != mItemRow || mItem.id == 0) {
        mItem = ORVImmoItem{};
        mItemRow = 0;
        if (!mModule->GetNthImmo(row, &mItem))
            return false;
        mItemRow = row;
    }
    // The set may have changed under the same row since.
    return mItem.id != 0 && mImmobilisations->ResourceExists(mItem.id);
}

void ORVUserImmosTable::BeforeGettingData(int row)
{
    // A stale buffer walks every row first.
    CPTable::BeforeGettingData(row);
    // That walk moves mItem from row to row, and an edit can change a record without changing its
    // row number. Zeroing the row forces a fresh read, which the cell calls that follow then
    // share.
    mItemRow = 0;
    LoadRow(row);
}

void ORVUserImmosTable::BeforeEvaluatingData(int row)
{
    // Same reason as in BeforeGettingData: a matching row number does not prove that the record is
    // still current.
    mItemRow = 0;
    LoadRow(row);
}

double ORVUserImmosTable::FigureAt(CPDate date, short line) const
{
    double periode = 0, anterieur = 0, residuel = 0;
    // A date of 0 stands for no date, which is also what GetCloture returns for an index out of
    // range, so such a cell shows 0. The closing date is passed along because the split between
    // current and earlier depreciation depends on the financial year.
    if (date == 0 || !mItem.immo.GetAmortissement(date, mModule->GetFinExercice(), &periode, &anterieur, &residuel))
        return 0;
    switch (line) {
        case 1: return residuel;
        case 2: return periode;
        case 3: return anterieur;
        default: return 0;
    }
}

// Computes one value in the register's currency. Amounts leave the switch by `break` and meet the
// conversion at the end; a rate, or a cell with nothing to show, returns directly. A new amount
// column must use `break` too, or it would stay unconverted.
double ORVUserImmosTable::EvaluateNumData(int row, int column, short line, RGBColor*, unsigned char*, CPHJustif*)
{
    if (!LoadRow(row))
        return 0;
    const Immobilisation& immo = mItem.immo;
    int cloture = 0;
    double value = 0;
    switch (ImmosColumnOf(column, mModule->GetNbOfClotures(), &cloture)) {
        case ImmosColumn::Montant: value = line == 1 ? immo.GetMontantAchat() : 0; break;
        // A rate, not an amount: never converted.
        case ImmosColumn::Taux: return line == 1 ? immo.GetTaux() : 0;
        case ImmosColumn::CeJour: value = FigureAt(CPGetDate(), line); break;
        case ImmosColumn::Cloture: value = FigureAt(mModule->GetCloture(cloture), line); break;
        case ImmosColumn::ValeurResiduelle: value = immo.sortie ? FigureAt(immo.dateSortie, line) : 0; break;
        case ImmosColumn::PrixCession: value = immo.sortie && line == 1 ? immo.GetMontantCession() : 0; break;
        case ImmosColumn::PlusValue: {
            double periode = 0, anterieur = 0, residuel = 0;
            if (!immo.sortie || line != 1 ||
                !immo.GetAmortissement(immo.dateSortie, mModule->GetFinExercice(), &periode, &anterieur, &residuel))
                return 0;
            // The gain is measured against what was left to depreciate on the day of disposal:
            // sold for 5,500 with a residual value of 4,000 gives 1,500, and sold for 3,000 gives
            // -1,000, a loss.
            value = immo.GetMontantCession() - residuel;
            break;
        }
        default: return 0;
    }
    return mModule->LocalDeviseToDevise(0, value, 0, 0);
}

double ORVUserImmosTable::GetNumData(int row, int column, short line, RGBColor* color, unsigned char* face,
                                     CPHJustif* justif)
{
    const double value = CPTable::GetNumData(row, column, line, color, face, justif);
    // Set after the base call so that the asset's colour replaces whatever colour came back from
    // it. A colorID of 0 means no colour of its own, hence black.
    if (color) {
        *color = RGBColor{0, 0, 0};
        if (LoadRow(row) && mItem.immo.colorID != 0)
            ORVUserDocumentOf(*mGroup).GetColor(mItem.immo.colorID, color, nullptr);
    }
    return value;
}

void ORVUserImmosTable::GetStringData(int row, int column, short line, unsigned char* text, RGBColor* color,
                                      unsigned char* face, CPHJustif* justif)
{
    text[0] = 0;
    const ImmosColumn kind = ImmosColumnOf(column, mModule->GetNbOfClotures(), nullptr);
    // These three columns have no numeric value in EvaluateNumData, which returns 0 for them, so
    // their text has to be made here. The others go to CPTable.
    const bool isText =
        kind == ImmosColumn::MiseEnService || kind == ImmosColumn::Methode || kind == ImmosColumn::DateCession;
    if (!isText) {
        CPTable::GetStringData(row, column, line, text, color, face, justif);
        return;
    }
    if (color)
        *color = RGBColor{0, 0, 0};
    if (!LoadRow(row))
        return;
    const Immobilisation& immo = mItem.immo;
    if (color && immo.colorID != 0)
        ORVUserDocumentOf(*mGroup).GetColor(immo.colorID, color, nullptr);
    if (justif)
        *justif = kind == ImmosColumn::Methode ? kCPHJustifCenter : kCPHJustifRight;
    if (line != 1)
        return;
    if (kind == ImmosColumn::MiseEnService) {
        CPDateToStr(immo.dateAchat, text);
    } else if (kind == ImmosColumn::DateCession) {
        // An asset still in use keeps the empty text set at the top, whatever its dateSortie
        // holds.
        if (immo.sortie)
            CPDateToStr(immo.dateSortie, text);
    } else if (immo.type == kImmobilisationLineaire) {
        CPStrGet(kImmosMethodNames, kImmosLineaireName, text);
    } else if (immo.type == kImmobilisationDegressif) {
        CPStrGet(kImmosMethodNames, kImmosDegressifName, text);
    }
}

void ORVUserImmosTable::GetStringTotal(int column, short line, unsigned char* text, RGBColor* color,
                                       unsigned char* face, CPHJustif* justif)
{
    // A sum of dates, methods or rates would mean nothing, so these totals are blank; amounts are
    // left to CPTable.
    switch (ImmosColumnOf(column, mModule->GetNbOfClotures(), nullptr)) {
        case ImmosColumn::MiseEnService:
        case ImmosColumn::Methode:
        case ImmosColumn::Taux:
        case ImmosColumn::DateCession: text[0] = 0; return;
        default: CPTable::GetStringTotal(column, line, text, color, face, justif);
    }
}

unsigned char* ORVUserImmosTable::GetLineName(short line, unsigned char* name, RGBColor*)
{
    name[0] = 0;
    if (line >= 1 && line <= kImmosLines)
        CPStrGet(kImmosStrings, static_cast<short>(kImmosLineNames + line - 1), name);
    return name;
}

unsigned char ORVUserImmosTable::GetLineSymbol(short line, RGBColor*)
{
    if (line < 1 || line > kImmosLines)
        return 0;
    unsigned char symbol[256] = {0};
    CPStrGet(kImmosStrings, static_cast<short>(kImmosLineSymbols + line - 1), symbol);
    // The string is length-prefixed: byte 0 is the length and byte 1 the first character. An empty
    // string gives 0, no symbol.
    return symbol[0] > 0 ? symbol[1] : 0;
}

std::unique_ptr<CPCellViewer> ORVUserImmosTable::OpenCell(int row, int, short, bool)
{
    // The total row comes after the last asset, so its index is above the count and opens nothing.
    if (row >= 1 && row <= mModule->GetNbOfImmos())
        mModule->EditImmo(row);
    return nullptr;
}

void ORVUserImmosTable::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void*)
{
    if (message == kORVModuleMessage && from == static_cast<CPBroadcaster*>(mModule) &&
        (code == kORVModuleDeviseChanged || code == kORVModuleStatusChanged)) {
        // Stored cells hold converted amounts, so a change of currency makes them all out of date,
        // not just their format.
        mItemRow = 0;
        CellsChanged();
    }
}

// Columns -----------------------------------------------------------------------------------------

ORVUserImmosColumns::ORVUserImmosColumns(CPTable& table, ORVUserImmos& module)
    : CPTableHeader(table, false), mModule(&module)
{
}

int ORVUserImmosColumns::GetNbOfDataHeaders()
{
    // With 4 closings there are 13 columns. The count changes whenever Update finds another range
    // of years, which is why Update announces it to the table.
    return mModule->GetNbOfClotures() + kImmosFixedColumns;
}

unsigned char* ORVUserImmosColumns::GetHeaderName(int index, unsigned char* name, unsigned char*, RGBColor*)
{
    name[0] = 0;
    const int clotures = mModule->GetNbOfClotures();
    int cloture = 0;
    const ImmosColumn kind = ImmosColumnOf(index, clotures, &cloture);
    if (kind == ImmosColumn::None)
        return name;
    if (kind == ImmosColumn::Cloture) {
        // One title string serves all the closings: the date takes the place of its ^1 mark.
        CPStrGet(kImmosStrings, kImmosClotureTitle, name);
        unsigned char date[256] = {0};
        CPStrInsertVar(name, 1, CPDateToStr(mModule->GetCloture(cloture), date));
        return name;
    }
    // Titles 1 to 5, then 7 to 10 after the closings.
    const int title = index <= kImmosColCeJour ? index : index - clotures + 1;
    // With 3 closings, column 9 (disposal date) gives title 9 - 3 + 1 = 7; title 6 is skipped
    // because it belongs to the closings.
    return CPStrGet(kImmosStrings, static_cast<short>(kImmosColumnTitles + title - 1), name);
}

bool ORVUserImmosColumns::HasSeparator(int index)
{
    // With 3 closings the separators fall on columns 3, 5, 6 and 9. With none, the last two tests
    // both name column 6, which is then the disposal date.
    return index == kImmosColMethode || index == kImmosColCeJour || index == kImmosColCeJour + 1 ||
           index == 6 + mModule->GetNbOfClotures();
}

// Module ------------------------------------------------------------------------------------------

ORVUserImmos::ORVUserImmos(ORVUserPreferences& group, CPResourceSet& immobilisations, bool registered)
    : ORVUserModule(group, kORVUserImmosKind, kORVUserImmosPrintFormat),
      mImmobilisations(&immobilisations),
      mRegistered(registered),
      mTable(std::make_unique<ORVUserImmosTable>(group, *this, immobilisations)),
      mTopLeft(std::make_unique<ORVUserImmosTopLeft>(*mTable)),
      mRows(std::make_unique<ORVUserImmosRows>(*mTable, immobilisations)),
      mColumns(std::make_unique<ORVUserImmosColumns>(*mTable, *this))
{
    // The table is declared before the three headers built on it, so it is constructed first and
    // destroyed last among them. Moving those members in the class would hand the headers an empty
    // pointer.
    if (mRegistered)
        ORVGroupModuleRegistryOf(group).immos = this;
    ORVGroupPreferenceBlocksOf(group).Get(&mPrefs);
}

ORVUserImmos::~ORVUserImmos()
{
    if (!mRegistered)
        return;
    ORVUserModuleRegistry& registry = ORVGroupModuleRegistryOf(GetUserPrefs());
    // The entry is cleared only while it still names this object, so a register that has since
    // taken the place keeps its registration.
    if (registry.immos == this)
        registry.immos = nullptr;
}

// The settings go to the group, and their announcement to its listeners,
// as the module ends; the destructor writes and tells nothing.
void ORVUserImmos::ModuleEnding()
{
    // A new currency or closing date stays in mPrefs until this point. An unregistered register
    // does not write its changes to the group.
    if (mRegistered)
        ORVGroupPreferenceBlocksOf(GetUserPrefs()).Set(mPrefs);
}

void ORVUserImmos::IUserImmos(CPWindow* window)
{
    // The closings are built once by Preload before the register starts listening to the set; from
    // then on the set's messages keep them current.
    IUserModule(window);
    Preload();
    mImmobilisations->AddListener(this, true);
    // Without a view at this moment the line count is not set, and SetTableView does not make up
    // for it later.
    if (mTableView)
        mTableView->SetNbOfLines(kImmosLines);
}

void ORVUserImmos::SetTableView(CPTableView* view)
{
    // The old view is dropped first, so its selection messages no longer reach a register that has
    // moved to another view.
    if (mTableView && mTableView != view)
        mTableView->RemoveListener(this);
    mTableView = view;
    if (view)
        view->AddListener(this, true);
}

unsigned int ORVUserImmos::GetMenuDevise()
{
    return ORVGetDevisePopUp(GetDeviseMenuControl());
}

void ORVUserImmos::SetMenuDevise(unsigned int code)
{
    ORVSetDevisePopUp(GetDeviseMenuControl(), code);
}

void ORVUserImmos::SetDeviseCode(unsigned int code)
{
    // GetDeviseCode answers from mPrefs, so the code is stored before the base class runs, and
    // whatever asks during that call gets the new currency. The pop-up is set last to match, since
    // the change may not have come from it.
    mPrefs.devise = code;
    ORVUserModule::SetDeviseCode(code);
    SetMenuDevise(code);
}

ORVUserImmosPrefs* ORVUserImmos::GetPrefs(ORVUserImmosPrefs* prefs) const
{
    *prefs = mPrefs;
    return prefs;
}

CPDate ORVUserImmos::GetFinExercice() const
{
    // No stored closing: 31 December.
    return mPrefs.finExercice != 0 ? mPrefs.finExercice : CPGetDate(31, 12, CPGetCurrentYear());
}

CPDate ORVUserImmos::GetCloture(int index) const
{
    // Callers may pass 0 or an index left over from a longer list; both give 0, which FigureAt
    // treats as no date.
    if (index < 1 || index > GetNbOfClotures())
        return 0;
    CPDate date = 0;
    mClotures.GetArrayItem(static_cast<unsigned int>(index), &date);
    return date;
}

// Closing dates ------------------------------------------------------------------------------------

void ORVUserImmos::Update()
{
    // Finds the range of years to show. With a closing on 31 December, today on 15 June 2024 and
    // one asset depreciated from 1 March 2020 to 28 February 2025, the first closing is moved back
    // to 2019 and the last year is 2025, so the columns run from 31 December 2020 to 31 December
    // 2025, six of them.
    const ImmosDay cloture = ImmosDay::Of(GetFinExercice());
    const ImmosDay today = ImmosDay::Of(CPGetDate());
    // Starting from today keeps the current financial year in range even with no asset. If today
    // is itself the closing day and no asset reaches further either way, the list is empty and the
    // table has its nine fixed columns.
    ImmosDay earliest = today;
    ImmosDay latest = today;
    mCut = false;
    const int count = GetNbOfImmos();
    for (int n = 1; n <= count; ++n) {
        ORVImmoItem item;
        // An asset of another type still has its row, but does not widen the range of closings.
        if (!GetNthImmo(n, &item) || (item.immo.type != kImmobilisationLineaire &&
                                      item.immo.type != kImmobilisationDegressif))
            continue;
        CPDate debut = 0, fin = 0;
        // Caught asset by asset, so that one period too long to represent does not stop the scan
        // of the rest.
        try {
            item.immo.GetPeriodeAmortissement(GetFinExercice(), &debut, &fin);
        } catch (const CPDateOutOfRange&) {
            // Its depreciation ends past what a date holds: the columns
            // run to the last closing one can hold. Its start in the month
            // of its first depreciation gives the same first closing.
            debut = item.immo.GetDebutAmortissement();
            fin = 0;
            mCut = true;
        }
        if (debut != 0)
            earliest = std::min(earliest, ImmosDay::Of(debut));
        if (fin != 0)
            latest = std::max(latest, ImmosDay::Of(fin));
    }
    // The last closing on or before the earliest start, then the first on
    // or after the latest end.
    ImmosDay first = ImmosClotureIn(cloture, earliest.year);
    if (earliest < first)
        first = ImmosClotureIn(cloture, earliest.year - 1);
    int lastYear = latest.year;
    // With a closing on 30 June and a latest end on 15 September 2025, the 2025 closing comes too
    // early and the range goes on to 2026. An end falling on the closing day itself needs no
    // further year.
    if (ImmosClotureIn(cloture, lastYear) < latest)
        ++lastYear;
    // When some end could not be represented, the range is stretched to the year of the highest
    // date value, 2040. A closing on 31 December 2040 is past the limit, so the loop below then
    // stops after 31 December 2039.
    if (mCut)
        lastYear = std::max(lastYear, ImmosDay::Of(0xFFFFFFFFu).year);
    mClotures.Clear();
    // `first` is on or before the earliest start, so it is left out: a depreciation starting on a
    // closing day gets its first column a year later.
    for (int year = first.year + 1; year <= lastYear; ++year) {
        try {
            mClotures.AddItem(ImmosClotureIn(cloture, year).AtNoon());
        } catch (const CPDateOutOfRange&) {
            // Bounded by what a date holds.
            mCut = true;
            break;
        }
    }
    // The headers come first: a different number of closings shifts the columns after today's
    // figures, so the cells have to be redone against the new layout.
    mTable->NbOfHeadersChanged(*mColumns);
    mTable->CellsChanged();
}

// Assets -------------------------------------------------------------------------------------------

int ORVUserImmos::GetNbOfImmos() const
{
    return mImmobilisations->GetResourcesCount();
}

// On failure `item` is left untouched, so a caller that reuses one must clear it beforehand, as
// LoadRow does.
bool ORVUserImmos::GetNthImmo(int n, ORVImmoItem* item) const
{
    if (n < 1 || n > GetNbOfImmos())
        return false;
    const short id = mImmobilisations->GetNthResource(static_cast<short>(n), true);
    if (id == 0 || !mImmobilisations->ResourceExists(id))
        return false;
    item->id = id;
    // Clearing the record keeps fields of a previously held asset from remaining if the set fills
    // less than the whole structure.
    item->immo = Immobilisation{};
    mImmobilisations->GetResource(id, &item->immo, sizeof item->immo);
    return true;
}

bool ORVUserImmos::GetSelectedImmoIndex(int* index)
{
    CPTableSelection* selection = mTableView ? mTableView->GetSelection() : nullptr;
    if (!selection || selection->GetNbOfItems() < 1)
        return false;
    // The view can show the assets down or across. The selection has to be of whole rows in the
    // first case and whole columns in the second; a selection of cells does not name an asset.
    const bool assetsDown = mTableView->GetMainHeaderKind() == kCPTableRowHeaderKind;
    if (selection->GetSelectionKind() != (assetsDown ? kCPTableRowsSelection : kCPTableColumnsSelection))
        return false;
    CPTableSelectionItem item;
    selection->GetNthItem(1, &item);
    const int position = assetsDown ? item.fRow : item.fColumn;
    // The total can be selected like an asset, but its position is above the count and is refused
    // here.
    if (position < 1 || position > GetNbOfImmos())
        return false;
    if (index)
        *index = position;
    return true;
}

// Commands -----------------------------------------------------------------------------------------

void ORVUserImmos::TellWhenCut()
{
    // mCut is what the latest Update left, so this must come after the change has been taken in.
    // The exception is built just for its text and is not thrown. The message returns after each
    // new asset, edit or closing date for as long as some closing is out of reach.
    if (mCut)
        CPAlertDialog(CPDateOutOfRange().GetErrorStr());
}

void ORVUserImmos::DoCmdNewImmo()
{
    unsigned char name[256] = {0};
    mImmobilisations->GetNewResourceName(name);
    short id = 0, position = 0;
    if (mImmobilisations->AddNewResource(&id, name, &position))
        TellWhenCut();
}

void ORVUserImmos::EditImmo(int index)
{
    ORVImmoItem item;
    if (!GetNthImmo(index, &item))
        return;
    unsigned char name[256] = {0};
    mImmobilisations->GetResourceName(item.id, name);
    short position = 0;
    if (mImmobilisations->ModifyResource(item.id, name, &position))
        TellWhenCut();
}

void ORVUserImmos::RenameImmo(int index)
{
    ORVImmoItem item;
    if (!GetNthImmo(index, &item))
        return;
    unsigned char name[256] = {0};
    mImmobilisations->GetResourceName(item.id, name);
    mImmobilisations->RenameResource(item.id, name);
}

void ORVUserImmos::DoCmdEditImmo()
{
    int index = 0;
    if (GetSelectedImmoIndex(&index))
        EditImmo(index);
}

void ORVUserImmos::DoCmdRenameImmo()
{
    int index = 0;
    if (GetSelectedImmoIndex(&index))
        RenameImmo(index);
}

void ORVUserImmos::DoCmdDeleteImmo()
{
    int index = 0;
    ORVImmoItem item;
    // The record is read for its ID, which names the asset from here on, independently of its row.
    if (!GetSelectedImmoIndex(&index) || !GetNthImmo(index, &item))
        return;
    unsigned char name[256] = {0};
    unsigned char question[256] = {0};
    mImmobilisations->GetResourceName(item.id, name);
    CPStrGet(kImmosStrings, kImmosDeleteQuestion, question);
    CPStrInsertVar(question, 1, name);
    if (!CPConfirmDialog(question))
        return;
    // The set's index is looked up from the ID after the question has been answered, not taken
    // from the row selected before it.
    mImmobilisations->RemoveResource(item.id, mImmobilisations->GetResourceIndex(item.id));
}

void ORVUserImmos::DoCmdFinExercice()
{
    unsigned char answer[256] = {0};
    // The same buffer carries the current date into the question and the typed text out of it.
    CPDateToStr(GetFinExercice(), answer);
    if (!CPAskDialog(kImmosStrings, kImmosClotureQuestion, answer))
        return;
    // The whole text is a date, or nothing changes.
    CPDate date = 0;
    // A date of 0 is refused because, once stored, it would mean no closing date and
    // GetFinExercice would fall back to 31 December.
    if (answer[0] == 0 || !CPIsValidDateStr(answer) || !CPStrToDate(answer, &date, false) || date == 0) {
        CPAlertDialog(kImmosFrameworkAlerts, kImmosBadDate);
        return;
    }
    // The year typed does not choose the columns: 30/06/2010 puts a closing on 30 June of each
    // year in range. The date must be stored before Preload, which rebuilds the closings from it
    // and sets the mCut that TellWhenCut reads.
    mPrefs.finExercice = date;
    Reset();
    Preload();
    TellWhenCut();
}

bool ORVUserImmos::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    switch (command) {
        case kORVUserShowImmosCommand: {
            *enabled = true;
            CPWindow* window = GetWindow();
            *checked = window && window->IsInFront();
            return true;
        }
        case kImmosNewCommand:
        case kImmosFinExerciceCommand:
        case kImmosDeviseCommand: *enabled = true; return true;
        case kImmosEditCommand:
        case kImmosRenameCommand:
        // The same selection test runs again inside the command, so a command sent while disabled
        // does nothing.
        case kImmosDeleteCommand: *enabled = ImmoSelected(); return true;
        default: break;
    }
    // The register's own commands are settled above; the rest are offered to the view, then to the
    // base class. DoCommand follows the same order, and the two must stay in step.
    if (mTableView && mTableView->GetCommandState(command, enabled, checked))
        return true;
    return ORVUserModule::GetCommandState(command, enabled, checked);
}

bool ORVUserImmos::DoCommand(unsigned long command)
{
    switch (command) {
        case kORVUserShowImmosCommand: return false;  // the group's
        case kImmosNewCommand: DoCmdNewImmo(); return true;
        case kImmosFinExerciceCommand: DoCmdFinExercice(); return true;
        case kImmosEditCommand: DoCmdEditImmo(); return true;
        case kImmosRenameCommand: DoCmdRenameImmo(); return true;
        case kImmosDeleteCommand: DoCmdDeleteImmo(); return true;
        // The pop-up already shows the new choice, so it is read back and applied.
        case kImmosDeviseCommand: SetDeviseCode(GetMenuDevise()); return true;
        default: break;
    }
    if (mTableView && mTableView->DoCommand(command))
        return true;
    return ORVUserModule::DoCommand(command);
}

void ORVUserImmos::ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data)
{
    // There is no return here: the set's message rebuilds the closings and then still reaches the
    // base class.
    if (message == kCPResourceMessage && sender == static_cast<CPBroadcaster*>(mImmobilisations))
        Update();
    if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kImmosTableViewMessage) {
        if (code == kImmosSelectionChanged)
            SelectionChanged();
        // Messages of this kind from the view end here, whatever their code; other kinds go on to
        // the base class.
        return;
    }
    ORVUserModule::ListenTo(sender, message, code, data);
}

// Printing -----------------------------------------------------------------------------------------

void ORVUserImmos::Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst)
{
    // The page count is worked out on the body left between the default bands, and PrintContents
    // draws in the body that ORVPrintDefaultBands returns. The two must match, or rows would be
    // cut or pages miscounted. With no view the counts stay as the caller set them.
    if (mTableView)
        mTableView->Paginate(ORVGetDefaultBodyRect(pageRect), hPages, vPages, acrossFirst);
}

void ORVUserImmos::PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect)
{
    unsigned char name[256] = {0};
    ORVUserStoreOf(GetUserPrefs()).GetName(name);
    const Rect body = ORVPrintDefaultBands(doc, page, env, rect, name);
    if (mTableView)
        mTableView->PrintContents(doc, page, env, body);
}
