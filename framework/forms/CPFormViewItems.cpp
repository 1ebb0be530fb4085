#include "framework/forms/CPFormViewItems.h"

#include "framework/core/CPCommand.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/forms/CPFormView.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The framework's messages of field validation.
constexpr short kValidationStrings = 260;
constexpr short kBetweenMessage = 8;
constexpr short kAndMessage = 9;
constexpr short kEndMessage = 10;

std::string FromPascal(const unsigned char* text)
{
    return text ? std::string(reinterpret_cast<const char*>(text + 1), text[0]) : std::string();
}

Rect Resolve(CPFormViewItemsArranger& arranger, CPFormViewItemType type, const CPFormViewPlacement& placement)
{
    const auto left = static_cast<short>(placement.left);
    const auto top = static_cast<short>(placement.top);
    const auto width = static_cast<short>(placement.width);
    const auto height = static_cast<short>(placement.height);
    const short x = arranger.GetItemLeft(type, left, width);
    const short y = arranger.GetItemTop(type, top, height);
    const short w = arranger.GetItemWidth(type, width, left);
    const short h = arranger.GetItemHeight(type, height, top);
    return Rect{y, x, static_cast<short>(y + h), static_cast<short>(x + w)};
}

}  // namespace

// Item -------------------------------------------------------------------------

CPFormViewItem::CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                               CPFormViewItemType type)
    : CPFormViewItemsArranger(arranger), mForm(form), mArranger(arranger), mID(id), mType(type)
{
    if (mArranger)
        mArranger->AddItem(this);
}

CPFormViewItem::CPFormViewItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                               CPFormViewItemType type, const CPFormViewPlacement& placement)
    : CPFormViewItemsArranger(arranger), mForm(form), mArranger(arranger), mID(id), mType(type), mPlacement(placement)
{
    if (!mArranger)
        return;
    mFrame = Resolve(*mArranger, type, placement);
    mArranger->AddItem(this);
    mArranger->SetLastItemRect(type, mFrame);
}

CPFormViewItem::~CPFormViewItem()
{
    if (mArranger)
        mArranger->RemoveItem(this);
    RemoveItems(true);
}

void CPFormViewItem::SetInitialState()
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n)
        GetNthItem(n)->SetInitialState();
}

bool CPFormViewItem::IsChanged()
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        if (GetNthItem(n)->IsChanged())
            return true;
    }
    return false;
}

bool CPFormViewItem::IsValid(unsigned char* message)
{
    for (unsigned int n = 1; n <= GetNbOfItems(); ++n) {
        if (!GetNthItem(n)->IsValid(message))
            return false;
    }
    return true;
}

void CPFormViewItem::SendEvent(CPFormViewEvent event)
{
    if (mForm)
        mForm->HandleItemEvent(mForm, this, event);
}

// Control item -----------------------------------------------------------------

CPFormViewControlItem::CPFormViewControlItem(CPFormView* form, CPFormViewItemsArranger* arranger, unsigned int id,
                                             CPFormViewItemType type, const CPFormViewPlacement& placement, long value)
    : CPFormViewItem(form, arranger, id, type, placement), mValue(value), mInitialValue(value)
{
}

void CPFormViewControlItem::SetInitialState()
{
    mInitialValue = mValue;
}

bool CPFormViewControlItem::IsChanged()
{
    return mValue != mInitialValue;
}

// Check box --------------------------------------------------------------------

CPFormViewCheckBox::CPFormViewCheckBox(CPFormView* form, CPFormViewItemsArranger* arranger, const unsigned char* title,
                                       bool value, unsigned int id, long left, long top, long width, long height,
                                       long resizing)
    : CPFormViewControlItem(form, arranger, id, kCPFormItemCheckBox, {left, top, width, height, resizing}, value),
      mTitle(FromPascal(title))
{
}

void CPFormViewCheckBox::Click()
{
    SetValue(!IsTicked());
    SendEvent(kCPFormEventValueChanged);
}

// Static text --------------------------------------------------------------------

CPFormViewStaticText::CPFormViewStaticText(CPFormView* form, CPFormViewItemsArranger* arranger,
                                           const unsigned char* text, unsigned int id, long left, long top, long width,
                                           long height, long resizing)
    : CPFormViewControlItem(form, arranger, id, kCPFormItemStaticText, {left, top, width, height, resizing}, 0),
      mText(FromPascal(text))
{
}

void CPFormViewStaticText::SetText(const unsigned char* text)
{
    mText = FromPascal(text);
}

// Pop-up -----------------------------------------------------------------------

CPFormViewPopUpButton::CPFormViewPopUpButton(CPFormView* form, CPFormViewItemsArranger* arranger, short, int value,
                                             unsigned int id, long left, long top, long width, long height,
                                             long resizing)
    : CPFormViewControlItem(form, arranger, id, kCPFormItemPopUp, {left, top, width, height, resizing}, value)
{
}

void CPFormViewPopUpButton::AppendMenuItem(const unsigned char* text)
{
    mMenu.push_back(FromPascal(text));
}

std::string CPFormViewPopUpButton::GetMenuItemText(short n) const
{
    return n >= 1 && n <= GetNbOfMenuItems() ? mMenu[static_cast<std::size_t>(n - 1)] : std::string();
}

void CPFormViewPopUpButton::Choose(short n)
{
    if (n < 1 || n > GetNbOfMenuItems())
        return;
    SetValue(n);
    SendEvent(kCPFormEventValueChanged);
}

// Button -----------------------------------------------------------------------

CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPButtonType type,
                                   const unsigned char* title, unsigned int id, long left, long top, long width,
                                   long height, long resizing)
    : CPFormViewButton(form, arranger, nullptr, 0, type, title, id, left, top, width, height, resizing)
{
}

CPFormViewButton::CPFormViewButton(CPFormView* form, CPFormViewItemsArranger* arranger, CPCommandHandler* handler,
                                   unsigned long command, CPButtonType, const unsigned char* title, unsigned int id,
                                   long left, long top, long width, long height, long resizing)
    : CPFormViewControlItem(form, arranger, id, kCPFormItemButton, {left, top, width, height, resizing}, 0),
      mHandler(handler),
      mCommand(command),
      mTitle(FromPascal(title))
{
}

CPCommandHandler* CPFormViewButton::Handler()
{
    if (mHandler)
        return mHandler;
    return GetForm() ? GetForm()->GetCommandTarget() : nullptr;
}

bool CPFormViewButton::IsEnabled()
{
    if (mCommand == 0)
        return true;
    CPCommandHandler* handler = Handler();
    bool enabled = false;
    bool checked = false;
    return handler && handler->GetCommandState(mCommand, &enabled, &checked) && enabled;
}

bool CPFormViewButton::Push()
{
    if (mCommand == 0) {
        SendEvent(kCPFormEventButtonClicked);
        return true;
    }
    // The command may end the dialog, and this button with it: nothing is
    // touched after it.
    CPCommandHandler* handler = Handler();
    return handler && handler->ExecuteCommand(mCommand);
}

// Integer fields -----------------------------------------------------------------

CPFormViewLongField::CPFormViewLongField(CPFormView* form, CPFormViewItemsArranger* arranger, long value,
                                         unsigned int id, long left, long top, long width, long height, long resizing)
    : CPFormViewItem(form, arranger, id, kCPFormItemTextField, {left, top, width, height, resizing}), mReference(value)
{
    SetLong(value);
    if (form && !form->GetFirstTextField())
        form->SetFirstTextField(this);
}

void CPFormViewLongField::SetLong(long value)
{
    mText = std::to_string(static_cast<std::int32_t>(value));
}

bool CPFormViewLongField::HoldsNumber() const
{
    const std::size_t start = !mText.empty() && mText[0] == '-' ? 1 : 0;
    if (start == mText.size())
        return false;
    for (std::size_t i = start; i < mText.size(); ++i) {
        if (mText[i] < '0' || mText[i] > '9')
            return false;
    }
    return true;
}

long CPFormViewLongField::GetLong() const
{
    if (!HoldsNumber())
        return 0;
    const bool negative = mText[0] == '-';
    constexpr long long kLimit = std::numeric_limits<std::int32_t>::max();
    long long value = 0;
    for (std::size_t i = negative ? 1 : 0; i < mText.size(); ++i) {
        value = value * 10 + (mText[i] - '0');
        if (value > kLimit + 1)
            break;  // held below
    }
    if (negative)
        return static_cast<long>(std::max(-value, -kLimit - 1));
    return static_cast<long>(std::min(value, kLimit));
}

void CPFormViewLongField::EnterText(const unsigned char* text)
{
    std::string kept;
    for (const char c : FromPascal(text)) {
        if ((c >= '0' && c <= '9') || c == '-')
            kept += c;
    }
    mText = kept;
    SendEvent(kCPFormEventTextChanged);
}

bool CPFormViewLongField::EndEditing()
{
    unsigned char message[256] = {};
    if (!IsValid(message)) {
        CPAlertDialog(message);
        return false;
    }
    SendEvent(kCPFormEventEndEditing);
    return true;
}

void CPFormViewLongField::SetInitialState()
{
    mReference = GetLong();
}

bool CPFormViewLongField::IsChanged()
{
    return GetLong() != mReference;
}

CPFormViewMinMaxLongField::CPFormViewMinMaxLongField(CPFormView* form, CPFormViewItemsArranger* arranger, int value,
                                                     int min, int max, unsigned int id, long left, long top, long width,
                                                     long height, long resizing)
    : CPFormViewLongField(form, arranger, value, id, left, top, width, height, resizing), mMin(min), mMax(max)
{
}

void CPFormViewMinMaxLongField::SetLimits(int min, int max)
{
    mMin = min;
    mMax = max;
}

bool CPFormViewMinMaxLongField::IsValid(unsigned char* message)
{
    if (HoldsNumber() && GetLong() >= mMin && GetLong() <= mMax)
        return CPFormViewLongField::IsValid(message);
    unsigned char number[256];
    CPStrConcat(message, CPString(kValidationStrings, kBetweenMessage));
    CPStrConcat(message, CPLongToString(mMin, number));
    CPStrConcat(message, CPString(kValidationStrings, kAndMessage));
    CPStrConcat(message, CPLongToString(mMax, number));
    CPStrConcat(message, CPString(kValidationStrings, kEndMessage));
    return false;
}
