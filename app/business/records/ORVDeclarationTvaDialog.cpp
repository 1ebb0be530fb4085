/*
 * Runs the modal editor of one VAT declaration on a working copy, so the caller's record and name
 * change only when the entry is accepted. Two tables drive it: one ties amount fields to places in
 * the record, the other ties rate labels to a base and its VAT. Each turn of the loop copies the
 * items into the copy, rebuilds the rates and the balance from it, then waits for an action. The
 * layout is settled before the window is shown, from the group's VAT settings.
 */
#include "app/business/records/ORVDeclarationTvaDialog.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserInterface.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kDeclarationDialogID = 1501;
constexpr short kDeclarationList = 629;
// Entries 4 to 12 are positions in string list 629. The fixed entries are shown as they are, while
// the rate, to-pay and credit entries hold a variable that CPStrInsertVar fills.
constexpr short kMonthEntry = 4;
constexpr short kQuarterEntry = 5;
constexpr short kYearEntry = 6;
constexpr short kNormalFixedEntry = 7;
constexpr short kNormalRateEntry = 8;
constexpr short kReducedFixedEntry = 9;
constexpr short kReducedRateEntry = 10;
constexpr short kToPayEntry = 11;
constexpr short kCreditEntry = 12;
// The overseas rows run from kORVDeclarationFirstDom to this item, and the rows moved up in their
// place run from kORVDeclarationAfterDom to kLastItem. Both bounds must follow the item numbers if
// the dialog gains or loses a row.
constexpr short kLastDomItem = 38;
constexpr short kLastItem = 49;
constexpr short kQuarterly = 1;
constexpr short kYearly = 2;
// A base closer to zero than this counts as empty, which keeps the rate from being divided by
// zero.
constexpr double kZero = 0.0001;

// The record is packed: its amounts are read and written by offset.
double AmountAt(const DeclarationTVA& declaration, std::size_t offset)
{
    // Copying the bytes avoids reading a double through a pointer that may be misaligned in a
    // packed record. The offset must be that of a double field.
    double value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(&declaration) + offset, sizeof value);
    return value;
}

void SetAmountAt(DeclarationTVA& declaration, std::size_t offset, double value)
{
    std::memcpy(reinterpret_cast<char*>(&declaration) + offset, &value, sizeof value);
}

// One amount field over one field of the declaration.
struct AmountField {
    short item;
    std::size_t field;
    bool whole;     // no decimals
    bool positive;  // zero or more
};
// The dialog builds its fields in this order and later pairs them with these rows by index. A new
// amount needs only a row here, provided its field is a double.
constexpr AmountField kAmounts[] = {
    {kORVDeclarationVentes, offsetof(DeclarationTVA, ventes), false, false},
    {kORVDeclarationExport, offsetof(DeclarationTVA, exportHorsCEE), false, false},
    {kORVDeclarationAcquisitions, offsetof(DeclarationTVA, acquisitionCEE), false, false},
    {kORVDeclarationLivraisons, offsetof(DeclarationTVA, livraisonCEE), false, false},
    {kORVDeclarationPrestations, offsetof(DeclarationTVA, achatPrestationCEE), false, false},
    {kORVDeclarationNonImposable, offsetof(DeclarationTVA, autreOpNonImposable), false, false},
    {kORVDeclarationBaseN, offsetof(DeclarationTVA, baseN), true, false},
    {kORVDeclarationTvaN, offsetof(DeclarationTVA, tvaN), true, false},
    {kORVDeclarationBaseR, offsetof(DeclarationTVA, baseR), true, false},
    {kORVDeclarationTvaR, offsetof(DeclarationTVA, tvaR), true, false},
    {kORVDeclarationBaseNDom, offsetof(DeclarationTVA, baseN_dom), true, false},
    {kORVDeclarationTvaNDom, offsetof(DeclarationTVA, tvaN_dom), true, false},
    {kORVDeclarationBaseRDom, offsetof(DeclarationTVA, baseR_dom), true, false},
    {kORVDeclarationTvaRDom, offsetof(DeclarationTVA, tvaR_dom), true, false},
    {kORVDeclarationTvaDed, offsetof(DeclarationTVA, tvaDed), true, false},
    {kORVDeclarationTvaDedImmo, offsetof(DeclarationTVA, tvaDedImmo), true, false},
    {kORVDeclarationCredit, offsetof(DeclarationTVA, tvaCredit), true, true},
    {kORVDeclarationRemboursement, offsetof(DeclarationTVA, tvaDemandeRemboursement), true, true},
};

// The four rate labels: their item, base and VAT, and whether the rate is
// the normal one.
struct RateLabel {
    short item;
    std::size_t base;
    std::size_t tva;
    bool normal;
};
// Each rate is worked out from what is typed, not from a stored rate: a base of 1000 with a VAT of
// 200 shows 20 with two decimals.
constexpr RateLabel kRateLabels[] = {
    {kORVDeclarationTauxN, offsetof(DeclarationTVA, baseN), offsetof(DeclarationTVA, tvaN), true},
    {kORVDeclarationTauxR, offsetof(DeclarationTVA, baseR), offsetof(DeclarationTVA, tvaR), false},
    {kORVDeclarationTauxNDom, offsetof(DeclarationTVA, baseN_dom), offsetof(DeclarationTVA, tvaN_dom), true},
    {kORVDeclarationTauxRDom, offsetof(DeclarationTVA, baseR_dom), offsetof(DeclarationTVA, tvaR_dom), false},
};

// Writes the label only when its text differs, since the loop rebuilds the texts at each turn even
// when nothing changed.
void SetIfChanged(CPDialog& dialog, short item, const unsigned char* text)
{
    CPDialogStaticTextItem label(&dialog, item, true);
    unsigned char current[256];
    label.GetText(current);
    // The first byte of a Pascal string is its length. Comparing it first means the characters are
    // compared only between texts of equal length, and two empty texts count as equal.
    if (current[0] != text[0] || std::char_traits<unsigned char>::compare(current + 1, text + 1, text[0]) != 0)
        label.SetText(text);
}

}  // namespace

bool ORVDeclarationTvaDialog(ORVUserInterface& group, DeclarationTVA* declaration, unsigned char* name)
{
    if (!declaration || !name)
        return false;
    // Decimals, thousands separators and the window's place come from the user preferences when
    // there are some, and from the group otherwise. The VAT settings further down come from the
    // group in both cases.
    ORVUserInterface& amounts = gUserPrefs ? *gUserPrefs : group;
    const short decimals = amounts.GetDecimals();
    const bool thousands = amounts.GetThousands();
    // Cancelling needs no undo, because nothing but this copy is touched until OK succeeds.
    DeclarationTVA working = *declaration;

    CPDialog dialog(kDeclarationDialogID, nullptr, nullptr, kORVDeclarationOK, kORVDeclarationCancel, 0, 0, 0);
    CPDialogMinMaxLongTextItem periode(&dialog, kORVDeclarationPeriode, working.periode, 1, 12, true);
    CPDialogMinMaxLongTextItem annee(&dialog, kORVDeclarationAnnee, working.annee, 1900, 2100, false);
    // Declared after the dialog, the items are destroyed before the dialog they point to.
    std::vector<std::unique_ptr<CPDialogNumTextItem>> fields;
    for (const AmountField& amount : kAmounts) {
        const short shown = amount.whole ? short(0) : decimals;
        const double value = AmountAt(working, amount.field);
        if (amount.positive)
            fields.push_back(
                std::make_unique<CPDialogPosOrNullNumTextItem>(&dialog, amount.item, value, shown, thousands, false));
        else
            fields.push_back(std::make_unique<CPDialogNumTextItem>(&dialog, amount.item, value, shown, thousands, false));
    }

    ORVUserCalculTVAPrefs settings;
    group.GetCalculTVAPrefs(&settings);
    // Without overseas activity the overseas rows are hidden and what follows moves up by their
    // height, measured before anything moves. The buttons are moved apart because their numbers, 1
    // and 2, lie outside the range of the rows. The hidden fields still exist and are read back
    // like the others.
    if (!settings.dom) {
        const short height = dialog.GetItemsDeltaVPos(kORVDeclarationFirstDom, kORVDeclarationAfterDom);
        dialog.ShowHideItems(kORVDeclarationFirstDom, kLastDomItem, false);
        dialog.MoveItems(kORVDeclarationAfterDom, kLastItem, 0, static_cast<short>(-height));
        dialog.MoveItems(kORVDeclarationOK, kORVDeclarationCancel, 0, static_cast<short>(-height));
        dialog.Resize(0, static_cast<short>(-height));
    }
    // Placed after the resize, so that it works on the final size, and before the window is shown.
    // Being declared after the dialog, it is also destroyed before it.
    std::optional<CPStackDialogPos> placed;
    if (Point* position = amounts.GetOperationDialogPos())
        placed.emplace(&dialog, position);
    dialog.Show();

    unsigned char text[256];
    CPDialogStaticTextItem periodLabel(&dialog, kORVDeclarationPeriodLabel, true);
    // The period was created with the monthly limits, 1 to 12; a quarterly group narrows them to 1
    // to 4. Any frequency other than quarterly or yearly is treated as monthly.
    switch (settings.frequence) {
        case kQuarterly:
            periodLabel.SetText(CPStrGet(kDeclarationList, kQuarterEntry, text));
            periode.SetLimits(1, 4);
            break;
        case kYearly:
            periodLabel.SetText(CPStrGet(kDeclarationList, kYearEntry, text));
            periodLabel.SetEnabled(false);
            break;
        default: periodLabel.SetText(CPStrGet(kDeclarationList, kMonthEntry, text)); break;
    }

    // The first turn runs before any action, so the rates and the balance are filled in from the
    // declaration as it was handed over.
    for (;;) {
        working.periode = static_cast<short>(periode.GetLong());
        working.annee = static_cast<CPYear>(annee.GetLong());
        for (std::size_t i = 0; i < std::size(kAmounts); ++i)
            SetAmountAt(working, kAmounts[i].field, fields[i]->GetNum());
        for (const RateLabel& rate : kRateLabels) {
            const double base = AmountAt(working, rate.base);
            // The absolute value lets a negative base through: -1000 with a VAT of -200 still
            // gives a rate of 20.
            if (std::fabs(base) < kZero) {
                CPStrGet(kDeclarationList, rate.normal ? kNormalFixedEntry : kReducedFixedEntry, text);
            } else {
                unsigned char percent[256];
                CPStrGet(kDeclarationList, rate.normal ? kNormalRateEntry : kReducedRateEntry, text);
                CPStrInsertVar(text, 1, MacNumToStr(AmountAt(working, rate.tva) * 100 / base, percent, 2, false));
            }
            SetIfChanged(dialog, rate.item, text);
        }
        // Must come after the amounts are copied in and before the balance is read, or the balance
        // would lag one action behind the fields.
        working.Calculate(true);
        text[0] = 0;
        // A positive tvaDue shows tvaAReverser, a negative one tvaCreditAReporter, both without
        // decimals. At exactly zero the text stays empty and clears the label.
        if (working.tvaDue > 0 || working.tvaDue < 0) {
            unsigned char amount[256];
            const bool due = working.tvaDue > 0;
            CPStrGet(kDeclarationList, due ? kToPayEntry : kCreditEntry, text);
            CPStrInsertVar(text, 1,
                           MacNumToStr(due ? working.tvaAReverser : working.tvaCreditAReporter, amount, 0, thousands));
        }
        SetIfChanged(dialog, kORVDeclarationBalance, text);

        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kORVDeclarationOK) {
            // An invalid entry goes round the loop again, with the dialog still open and the
            // caller's record untouched.
            if (!dialog.IsValidDialog())
                continue;
            // Set before the copy below so that the caller's record receives the zeros too.
            working.tvaAcquisitionCEE = 0;
            working.tvaAchatPrestationCEE = 0;
            *declaration = working;
            unsigned char number[256];
            CPLongToString(working.annee, name);
            // The leading byte is the length of a three-character Pascal string.
            CPStrConcat(name, reinterpret_cast<const unsigned char*>("\x03 - "));
            // The zero keeps the period at two digits, so names of the same year sort in period
            // order: year 2024 and period 3 give "2024 - 03", period 12 gives "2024 - 12".
            if (working.periode < 10)
                CPStrConcat(name, '0');
            CPStrConcat(name, CPLongToString(working.periode, number));
            return true;
        }
        // Reached for any item but OK; an action that the dialog handles itself, by returning
        // true, ends the editor without writing anything.
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}
