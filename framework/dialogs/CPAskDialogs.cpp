#include "framework/dialogs/CPAskDialogs.h"

#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogTextItems.h"

namespace {

constexpr int kAskDialog = 901;
constexpr int kPasswordDialog = 905;
constexpr short kOK = 1;
constexpr short kCancel = 2;
constexpr short kQuestion = 3;
constexpr short kField = 4;
constexpr short kPasswordLength = 255;

// Shows the dialog and takes hits until one ends it; whether "OK" did.
bool RunToEnd(CPDialog& dialog)
{
    dialog.Show();
    short hit = 0;
    do {
        hit = dialog.WaitForAction();
    } while (!dialog.HandleDefaultAction(hit));
    return hit == kOK;
}

}  // namespace

bool CPAskLongDialog(const unsigned char* text, std::int64_t* value)
{
    CPDialog dialog(kAskDialog, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogLongTextItem field(&dialog, kField, *value, true);
    dialog.SetStaticItemText(kQuestion, text);
    if (!RunToEnd(dialog))
        return false;
    *value = field.GetLong();
    return true;
}

bool CPAskLongDialog(short list, short index, std::int64_t* value)
{
    unsigned char text[256];
    return CPAskLongDialog(CPStrGet(list, index, text), value);
}

bool CPAskMinMaxLongDialog(const unsigned char* text, std::int64_t* value, std::int64_t minimum, std::int64_t maximum)
{
    CPDialog dialog(kAskDialog, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogMinMaxLongTextItem field(&dialog, kField, *value, minimum, maximum, true);
    dialog.SetStaticItemText(kQuestion, text);
    if (!RunToEnd(dialog))
        return false;
    *value = field.GetLong();
    return true;
}

bool CPAskMinMaxLongDialog(short list, short index, std::int64_t* value, std::int64_t minimum, std::int64_t maximum)
{
    unsigned char text[256];
    return CPAskMinMaxLongDialog(CPStrGet(list, index, text), value, minimum, maximum);
}

bool CPRunPasswordDialog(const unsigned char* text, unsigned char* password)
{
    CPDialog dialog(kPasswordDialog, nullptr, nullptr, kOK, kCancel, 0, 0, 0);
    CPDialogPasswordItem field(&dialog, kField, true, kPasswordLength);
    dialog.SetStaticItemText(kQuestion, text);
    const bool confirmed = RunToEnd(dialog);
    if (confirmed)
        field.GetText(password);
    // The field's copy goes with the window rather than staying in it.
    field.SetText(reinterpret_cast<const unsigned char*>(""));
    return confirmed;
}

bool CPRunPasswordDialog(short list, short index, unsigned char* password)
{
    unsigned char text[256];
    return CPRunPasswordDialog(CPStrGet(list, index, text), password);
}
