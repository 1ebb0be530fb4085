#include "app/editors/ORVRegisterDialogs.h"

#include <cmath>

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteList.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/dialogs/CPStackDialog.h"

namespace {

constexpr short kRegOK = 1;
constexpr short kRegCancel = 2;
constexpr short kRegModesMenu = 15;

// The description's title, then " (", the signed total and ")".
void SetTotalTitle(CPDialog& dialog, double total, ORVUserPreferences* group)
{
    unsigned char title[256];
    unsigned char part[256];
    dialog.GetTitle(title);
    CPStrConcat(title, CPStrGet(443, 17, part), 255);
    CPStrConcat(title, MacNumToStr(total, part, group->GetDecimals(), group->GetThousands()), 255);
    CPStrConcat(title, static_cast<unsigned char>(')'));
    dialog.SetTitle(title);
}

// Runs the wait loop until OK with valid items (true) or until the default
// handling ends the dialog (false). `before` runs before each wait; `accept`
// may refuse an OK.
template <typename Before, typename Accept>
bool RunRegisterLoop(CPDialog& dialog, Before before, Accept accept)
{
    for (;;) {
        before();
        const short hit = dialog.WaitForAction();
        if (hit <= 0)
            continue;
        if (hit == kRegOK) {
            if (dialog.GetItemEnable(kRegOK) && dialog.IsValidDialog() && accept())
                return true;
            continue;
        }
        if (dialog.HandleDefaultAction(hit))
            return false;
    }
}

}  // namespace

// Reconciliation ------------------------------------------------------------------

bool ORVRunPointageDialog(ORVUserPreferences* group, ORVCompte* compte, CPDate date, double total, long count,
                          double* amount, ORVCompteListPrefs* prefs)
{
    enum : short { kDate = 4, kReleve = 6, kDebit = 7, kCredit = 8, kAmount = 9, kTotal = 10, kKeep = 11, kHide = 12 };
    CPDialog dialog(1203, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    const double shown = std::fabs(total);
    unsigned char text[256];
    CPDialogDateTextItem dateItem(&dialog, kDate, prefs->pointageKeepDate ? prefs->pointageDate : date, false, true);
    CPDialogTextItem releve(&dialog, kReleve, prefs->pointageReleve, false, 5);
    CPDialogNumTextItem amountItem(&dialog, kAmount, shown, group->GetDecimals(), group->GetThousands(), false);
    CPDialogStaticTextItem totalItem(
        &dialog, kTotal, MacNumToStr(shown, text, group->GetDecimals(), group->GetThousands()), true);
    CPDialogCheckBox keep(&dialog, kKeep, prefs->pointageKeepDate);
    CPDialogCheckBox hide(&dialog, kHide, prefs->pointageRemoveOp);
    dialog.ShowHideItem(kAmount, count == 1);
    dialog.ShowHideItem(kTotal, count > 1);
    dialog.ShowHideItem(kDebit, total < 0);
    dialog.ShowHideItem(kCredit, total >= 0);
    SetTotalTitle(dialog, total, group);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    const bool accepted = RunRegisterLoop(dialog, [] {}, [&] {
        releve.GetText(text);
        CPStrCopy(text, prefs->pointageReleve, static_cast<short>(sizeof prefs->pointageReleve - 1));
        prefs->pointageRemoveOp = hide.GetValue();
        prefs->pointageKeepDate = keep.GetValue();
        prefs->pointageDate = dateItem.GetDate(false);
        if (ORVCompteList* list = compte->GetCompteList())
            list->SetPointageInfos(prefs->pointageRemoveOp, prefs->pointageKeepDate, prefs->pointageDate,
                                   prefs->pointageReleve);
        const double typed = std::fabs(amountItem.GetNum());
        *amount = total > 0 ? typed : -typed;
        return true;
    });
    return accepted;
}

// Deposits ------------------------------------------------------------------------

bool ORVRunRemiseDialog(ORVUserPreferences* group, ORVCompte* compte, double total,
                        ORVRecordDialogs::RemiseChoices* choices)
{
    enum : short {
        kNumber = 4,
        kTotal = 6,
        kGroup = 7,
        kLabel = 9,
        kDate = 11,
        kMode = 13,
        kCopyNumber = 15,
        kCopyPiece = 16,
        kDocument = 17
    };
    CPDialog dialog(1307, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    unsigned char text[256];
    CPDialogTextItem number(&dialog, kNumber, choices->number, true, sizeof choices->number - 1);
    CPDialogStaticTextItem totalItem(
        &dialog, kTotal, MacNumToStr(total, text, group->GetDecimals(), group->GetThousands()), true);
    CPDialogCheckBox grouping(&dialog, kGroup, choices->group);
    CPDialogTextItem label(&dialog, kLabel, choices->label, false, sizeof choices->label - 1);
    CPDialogDateTextItem date(&dialog, kDate, choices->date, false, false);
    CPResourceSetComboItem mode(&dialog, kMode, 0, kRegModesMenu, &compte->GetModes(), 0, true, true, true, true,
                                &gEnumerationDialogPos, false);
    CPDialogCheckBox copyNumber(&dialog, kCopyNumber, choices->copyNoRemise);
    CPDialogCheckBox copyPiece(&dialog, kCopyPiece, choices->copyNoPiece);
    CPDialogCheckBox document(&dialog, kDocument, choices->edit);

    dialog.ShowHideItems(kGroup, kMode + 1, false);
    const short d = dialog.GetItemsDeltaVPos(kGroup, kCopyNumber);
    dialog.MoveItems(kRegOK, kRegCancel, 0, static_cast<short>(-d));
    dialog.MoveItems(kCopyNumber, kDocument, 0, static_cast<short>(-d));
    dialog.Resize(0, static_cast<short>(-d));
    CPStrCopy(choices->label, text);
    dialog.SetTitle(text);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    return RunRegisterLoop(
        dialog,
        [&] {
            dialog.SetItemEnable(kRegOK, grouping.GetValue() || document.GetValue());
            dialog.SetItemEnable(kCopyPiece, copyNumber.GetValue());
        },
        [&] {
            CPStrCopy(number.GetText(text), choices->number, static_cast<short>(sizeof choices->number - 1));
            CPStrCopy(label.GetText(text), choices->label, static_cast<short>(sizeof choices->label - 1));
            choices->date = date.GetDate(false);
            choices->mode = mode.GetValue();
            choices->group = false;
            choices->copyNoRemise = copyNumber.GetValue();
            choices->copyNoPiece = copyPiece.GetValue();
            choices->edit = document.GetValue();
            return true;
        });
}

// Grouping ------------------------------------------------------------------------

bool ORVRunGrouperDialog(ORVCompte* compte, unsigned char* label, CPDate* date, short* mode)
{
    enum : short { kLabel = 4, kDate = 6, kMode = 8 };
    constexpr short kMaxLabel = 99;
    CPDialog dialog(1305, nullptr, nullptr, kRegOK, kRegCancel, 0, 0, 0);
    CPDialogTextItem labelItem(&dialog, kLabel, label, true, kMaxLabel);
    CPDialogDateTextItem dateItem(&dialog, kDate, *date, false, false);
    CPResourceSetComboItem modeItem(&dialog, kMode, 0, kRegModesMenu, &compte->GetModes(), *mode, true, true, true,
                                    true, &gEnumerationDialogPos, false);
    unsigned char text[256];
    CPStrCopy(label, text);
    dialog.SetTitle(text);
    CPStackDialogPos placed(&dialog, &gOperationDialogPos);
    dialog.Show();
    return RunRegisterLoop(dialog, [] {}, [&] {
        labelItem.GetText(text);
        CPStrCopy(text, label, kMaxLabel);
        *date = dateItem.GetDate(false);
        *mode = modeItem.GetValue();
        return true;
    });
}
