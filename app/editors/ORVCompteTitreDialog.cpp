/*
 * Edits a security: its name and codes, opening position, prices and list of splits. The split
 * rows grow and shrink with their dates: `used` counts the rows in use, and one empty row shows
 * after them while there is room. Each pass of the loop first brings the rows and the dialog's
 * height in line with the dates, then waits for an action. OK clears the rows beyond `used`,
 * validates, and writes the dated splits back in sorted order without gaps.
 */
#include "app/editors/ORVCompteTitreDialog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVDialogPositions.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kTitreDialogID = 1209;
constexpr short kTitreTextsList = 443;
constexpr short kTitreDateOpenEntry = 15;
constexpr short kTitreDateCloseEntry = 16;
constexpr short kMinSplitCount = 1;
constexpr short kMaxSplitCount = 1000;
// Balances are doubles, so anything nearer to zero than this counts as not filled in.
constexpr double kZeroSolde = 0.0001;

// Rows repeat the same items at a constant step, so `first` is the item's number in row 0.
short RowItem(short first, int row)
{
    return static_cast<short>(first + kORVTitreRowItems * row);
}

// The wrappers of one split row.
struct SplitRow {
    // A row without a split starts with no date and a ratio of 1 to 1, the same state that Clear
    // restores.
    SplitRow(CPDialog& dialog, int row, const TitreSplit* split)
        : date(&dialog, RowItem(kORVTitreSplitDate, row), split ? split->date : 0, false, false),
          from(&dialog, RowItem(kORVTitreSplitFrom, row), split ? split->from : 1, kMinSplitCount, kMaxSplitCount,
               false),
          to(&dialog, RowItem(kORVTitreSplitTo, row), split ? split->to : 1, kMinSplitCount, kMaxSplitCount, false)
    {
    }
    // A date of 0 means none. This alone decides whether a row counts; the ratio is not looked at.
    bool HasDate() const { return date.GetDate(false) != 0; }
    // Both numbers go back to 1, the lowest value allowed, so a cleared row holds nothing outside
    // its bounds.
    void Clear()
    {
        date.SetDate(0);
        from.SetLong(1);
        to.SetLong(1);
    }

    CPDialogDateTextItem date;
    CPDialogMinMaxLongTextItem from;
    CPDialogMinMaxLongTextItem to;
};

}  // namespace

bool ORVRunTitreDialog(const ORVUserDocumentInterface& group, unsigned char* name, Titre* record, bool quoteUpdate)
{
    const short decimals = group.GetDecimals();
    const bool thousands = group.GetThousands();
    unsigned char title[256] = {0};
    unsigned char text[256];
    // Clamped because it indexes both `record->splits` and `rows`; a stored count out of range
    // must not reach them.
    short used = static_cast<short>(std::clamp<int>(record->nbOfSplits, 0, Titre::kMaxSplits));

    CPDialog dialog(kTitreDialogID, nullptr, nullptr, kORVTitreOK, kORVTitreCancel, 0, 0, 0);
    CPDialogTextItem nameItem(&dialog, kORVTitreName, name, !quoteUpdate, true, 255);
    // The size less one leaves out the length byte, giving the number of characters the code can
    // hold.
    CPDialogTextItem isin(&dialog, kORVTitreISIN, record->codeISIN, false, sizeof(CodeISIN) - 1);
    CPDialogTextItem sicovam(&dialog, kORVTitreSICOVAM, record->codeSICOVAM, false, sizeof(CodeSICOVAM) - 1);
    CPDialogNumTextItem quantity(&dialog, kORVTitreQuantity, record->initialQuantity, group.GetTitresQtyDecimals(),
                                 thousands, false);
    CPDialogNumTextItem pamp(&dialog, kORVTitrePAMP, record->initialPAMP, decimals, thousands, false);
    CPDialogNumTextItem solde(&dialog, kORVTitreSolde, record->initialSolde, decimals, thousands, false);
    CPDialogPosNumTextItem achat(&dialog, kORVTitreAchat, record->coursAchat, decimals, thousands, false);
    // `quoteUpdate` sets this item's flag and clears the name's, so exactly one of the two has it.
    CPDialogPosNumTextItem vente(&dialog, kORVTitreVente, record->coursVente, decimals, thousands, quoteUpdate);
    // Held by pointer, so that growing the vector never moves the item wrappers once they are
    // built.
    std::vector<std::unique_ptr<SplitRow>> rows;
    for (int row = 0; row < Titre::kMaxSplits; ++row)
        rows.push_back(std::make_unique<SplitRow>(dialog, row, row < used ? &record->splits[row] : nullptr));

    // `dateMAJ` is the day of the last OK, added to the title between two resource texts. `text`
    // is scratch space, used up by each concatenation before the next one fills it.
    if (record->dateMAJ != 0) {
        dialog.GetTitle(title);
        CPStrConcat(title, CPStrGet(kTitreTextsList, kTitreDateOpenEntry, text), 255);
        CPStrConcat(title, CPDateToStr(record->dateMAJ, text), 255);
        CPStrConcat(title, CPStrGet(kTitreTextsList, kTitreDateCloseEntry, text), 255);
        dialog.SetTitle(title);
    }
    // The rows in use and one empty row show; the buttons and the bottom
    // edge follow the last one.
    const short rowHeight = dialog.GetItemsDeltaVPos(RowItem(kORVTitreSplitDate, 0), RowItem(kORVTitreSplitDate, 1));
    // Takes a difference in rows, not a total: 1 lowers the buttons and the edge by one row, -1
    // raises them.
    const auto moveBottom = [&](int rowCount) {
        const auto dv = static_cast<short>(rowCount * rowHeight);
        dialog.MoveItems(kORVTitreOK, kORVTitreCancel, 0, dv);
        dialog.Resize(0, dv);
    };
    const auto showRow = [&](int row, bool show) {
        dialog.ShowHideItems(RowItem(kORVTitreSplitFirst, row), RowItem(kORVTitreSplitLast, row), show);
    };
    // With two splits, three rows show. When every row is in use there is no empty one to add.
    const int shown = std::min<int>(used + 1, Titre::kMaxSplits);
    for (int row = shown; row < Titre::kMaxSplits; ++row)
        showRow(row, false);
    moveBottom(shown - Titre::kMaxSplits);

    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    short previous = 0;
    for (;;) {
        // The empty row has received a date: it joins the rows in use and the next one appears.
        // With `used` at 2, a date in row 2 makes it 3 and shows row 3.
        if (used < Titre::kMaxSplits && rows[static_cast<std::size_t>(used)]->HasDate()) {
            ++used;
            if (used < Titre::kMaxSplits) {
                showRow(used, true);
                moveBottom(1);
            }
        } else if (used > 0 && !rows[static_cast<std::size_t>(used - 1)]->HasDate()) {
            // The last row in use has lost its date and becomes the empty row, so the one after it
            // is hidden, before `used` changes because it is the index of that row. When all rows
            // were in use, nothing follows and the height stays.
            if (used < Titre::kMaxSplits) {
                showRow(used, false);
                moveBottom(-1);
            }
            --used;
        }

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        // True only on arrival from another item, so a balance emptied while typing in it is not
        // refilled at once.
        const bool entering = previous != kORVTitreSolde && hit == kORVTitreSolde;
        previous = hit;
        if (entering && std::fabs(solde.GetNum()) < kZeroSolde) {
            // A quantity of 10 at an average price of 25.5 proposes 255. A balance already entered
            // is left alone.
            solde.SetNum(quantity.GetNum() * pamp.GetNum());
            solde.SelectAllText();
        }
        if (hit == kORVTitreOK) {
            // Done before validation, so numbers left in a row that is no longer in use cannot
            // hold up OK.
            for (int row = used; row < Titre::kMaxSplits; ++row)
                rows[static_cast<std::size_t>(row)]->Clear();
            if (!dialog.IsValidDialog())
                continue;
            CPStrCopy(nameItem.GetText(text), name, 255);
            CPStrCopy(isin.GetText(text), record->codeISIN, sizeof(CodeISIN) - 1);
            CPStrCopy(sicovam.GetText(text), record->codeSICOVAM, sizeof(CodeSICOVAM) - 1);
            record->initialQuantity = quantity.GetNum();
            record->initialSolde = solde.GetNum();
            record->initialPAMP = pamp.GetNum();
            record->coursAchat = achat.GetNum();
            record->coursVente = vente.GetNum();
            record->dateMAJ = CPGetDate(CPGetCurrentDayOfMonth(), CPGetCurrentMonth(), CPGetCurrentYear());
            std::vector<TitreSplit> splits;
            for (int row = 0; row < used; ++row) {
                const SplitRow& r = *rows[static_cast<std::size_t>(row)];
                // A row in the middle can lose its date while `used` still counts it. Of three
                // rows with the second emptied, two splits are saved.
                if (!r.HasDate())
                    continue;
                TitreSplit split;
                split.date = r.date.GetDate(false);
                split.from = static_cast<short>(r.from.GetLong());
                split.to = static_cast<short>(r.to.GetLong());
                splits.push_back(split);
            }
            // Rows may be typed in any order. Splits that compare equal keep the order of their
            // rows.
            std::stable_sort(splits.begin(), splits.end(), [](const TitreSplit& a, const TitreSplit& b) {
                return TitreSplit::sCompare(a, b, 0, nullptr) < 0;
            });
            record->nbOfSplits = static_cast<short>(splits.size());
            // The slots past the last split are reset too, so no earlier split remains behind the
            // new count.
            for (int slot = 0; slot < Titre::kMaxSplits; ++slot)
                record->splits[slot] =
                    slot < static_cast<int>(splits.size()) ? splits[static_cast<std::size_t>(slot)] : TitreSplit{};
            return true;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}
