/*
 * Edits the range criteria of a selection mask: a comparator picked in a combo and up to two
 * bounds, shown as a row summary and edited through controls that exist only while the row is
 * open. ORVSelMaskLimitItem runs the common cycle, and its subclasses supply the storage of the
 * bounds and the hooks that print them and make, read and empty their fields. A pass of the edit
 * loop that is not a clear copies the controls into the object and then refreshes the row, so the
 * object holds the state once the controls are gone. Amounts with a direction run a similar cycle
 * on their own group of items and change signs on the way in and out. CPDialogTextDateItem is the
 * bound field of the date criteria.
 */
#include "app/totals/ORVRangeCriterionItems.h"

#include "app/records/ORVUserInterface.h"
#include "app/totals/ORVSelectionCriterionItems.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/languages/CPFormule.h"
#include "system/MacRoman.h"

namespace {

// Items of the range group.
constexpr short kRangeHeading = 13;
constexpr short kRangeCombo = 14;
constexpr short kRangeComboSecond = 15;
constexpr short kRangeFirstField = 16;
constexpr short kRangeFirstPlaceholder = 17;
constexpr short kRangeAnd = 18;
constexpr short kRangeSecondField = 19;
constexpr short kRangeSecondPlaceholder = 20;
// Items of the direction-amount group.
constexpr short kDirectionCombo = 24;
constexpr short kDirectionComboSecond = 25;
constexpr short kDirectionComparator = 26;
constexpr short kDirectionComparatorSecond = 27;
constexpr short kDirectionFirstField = 28;
constexpr short kDirectionFirstPlaceholder = 29;
constexpr short kDirectionAnd = 30;
constexpr short kDirectionSecondField = 31;
constexpr short kDirectionSecondPlaceholder = 32;

// Menu description behind the direction combo; the comparator combo beside it takes its menu from
// GetMenuID() instead.
constexpr short kDirectionMenu = 38;
// The direction whose bounds SetMontant and GetMontant negate, and swap when there are two.
constexpr short kExpense = 2;

// Falls back to 2 decimals while there are no user preferences, so amounts can be formatted before
// gUserPrefs is set.
short AmountDecimals()
{
    return gUserPrefs != nullptr ? gUserPrefs->GetDecimals() : 2;
}

bool AmountThousands()
{
    return gUserPrefs != nullptr && gUserPrefs->GetThousands();
}

// Uses the same decimals and thousands setting as AmountField, so the row summary and the edit
// field write an amount alike.
unsigned char* AmountText(double value, unsigned char* text)
{
    return MacNumToStr(value, text, AmountDecimals(), AmountThousands());
}

std::unique_ptr<CPDialogTextItem> AmountField(CPDialog* dialog, short item, double value)
{
    return std::make_unique<CPDialogNumTextItem>(dialog, item, value, AmountDecimals(), AmountThousands(), false);
}

// A Pascal string of length 0. It is static because the pointer outlives the call.
const unsigned char* Empty()
{
    static const unsigned char empty[1] = {0};
    return empty;
}

}  // namespace

// The range base -------------------------------------------------------------------

ORVSelMaskLimitItem::ORVSelMaskLimitItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu)
    : ORVSelectionMaskItem(dialog, list, index, 1), mMenu(menu)
{
    // Without a description for the menu mEntries stays empty, and GetComparatorText then gives an
    // empty title for every comparator.
    if (const CPMenuDescription* description = GetCocoaMenuDescription(menu)) {
        // The order of the entries matters: comparator n is looked up as entry n - 1.
        for (const CPMenuDescriptionItem& entry : description->items)
            mEntries.push_back(Utf8ToMacRoman(entry.title));
    }
}

ORVSelMaskLimitItem::~ORVSelMaskLimitItem() = default;

unsigned char* ORVSelMaskLimitItem::GetComparatorText(short comparator, unsigned char* text) const
{
    CPStrClear(text);
    // Comparators count from 1 and the vector from 0, so comparator 3 reads mEntries[2]. A
    // comparator outside the menu leaves the text empty.
    if (comparator >= 1 && static_cast<std::size_t>(comparator) <= mEntries.size()) {
        const std::string& title = mEntries[static_cast<std::size_t>(comparator - 1)];
        // The length of a Pascal string is one byte, so a title is cut at 255 characters; `text`
        // must have room for 256 bytes.
        const std::size_t n = std::min<std::size_t>(title.size(), 255);
        text[0] = static_cast<unsigned char>(n);
        title.copy(reinterpret_cast<char*>(text + 1), n);
    }
    return text;
}

// Loads a template from string list 366 and fills its variables: the title, the first bound and,
// for comparators 4 and 5, the second. Comparator 4 uses string 21 with three variables,
// comparator 6 string 20 with two. `first` and `second` must not point into `text`, which is
// overwritten before they are inserted.
unsigned char* ORVSelMaskLimitItem::Summary(short comparator, const unsigned char* first, const unsigned char* second,
                                            unsigned char* text) const
{
    CPStrClear(text);
    if (comparator <= 1)
        return text;
    unsigned char title[256];
    GetComparatorText(comparator, title);
    CPStrGet(366, TakesSecondBound(comparator) ? 21 : 20, text);
    CPStrInsertVar(text, 1, title);
    CPStrInsertVar(text, 2, first);
    if (TakesSecondBound(comparator))
        CPStrInsertVar(text, 3, second);
    return text;
}

unsigned char* ORVSelMaskLimitItem::GetSelectionStr(unsigned char* text, short)
{
    unsigned char first[256];
    unsigned char second[256];
    // Both bounds are written out whatever the comparator; Summary leaves out the ones it does not
    // need.
    return Summary(mComparator, BoundText(0, first), BoundText(1, second), text);
}

// Shows the range items, builds the controls from the stored comparator and bounds, runs the edit
// loop, then destroys the controls and hides the items again. The value returned is the one that
// ended RunEditLoop.
short ORVSelMaskLimitItem::HandleItemsAction()
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    // Shows or hides every item number from the heading to the second placeholder, so the range
    // constants must stay contiguous.
    dialog->ShowHideItems(kRangeHeading, kRangeSecondPlaceholder, true);
    dialog->SetStaticItemText(kRangeHeading, GetRubriqueStr());
    mCombo = std::make_unique<CPDialogComboItem>(dialog, kRangeCombo, kRangeComboSecond, mMenu, mComparator,
                                                 dialog->GetChooserPosition(), false);
    mFirstField = MakeBoundField(kRangeFirstField, 0);
    mSecondField = MakeBoundField(kRangeSecondField, 1);
    mFirstPlaceholder = std::make_unique<CPDialogDisabledTextItem>(dialog, kRangeFirstPlaceholder, kRangeFirstField);
    unsigned char et[256];
    mAnd = std::make_unique<CPDialogStaticTextItem>(dialog, kRangeAnd, CPStrGet(366, 19, et), true);
    mSecondPlaceholder = std::make_unique<CPDialogDisabledTextItem>(dialog, kRangeSecondPlaceholder, kRangeSecondField);
    dialog->SetFocusItem(kORVSelListItem);

    // HandleAction goes first so that mComparator is current. It already refreshes the row on an
    // end or a change, but with the old bounds; the refresh after both fields are read shows the
    // new ones. A clear resets only the controls here and does not write the stored bounds.
    const short hit = RunEditLoop([this](ORVSelActions result) {
        HandleAction(result);
        if (result == kORVSelActionCleared) {
            EmptyBoundField(*mFirstField);
            EmptyBoundField(*mSecondField);
        } else {
            ReadBoundField(*mFirstField, 0);
            ReadBoundField(*mSecondField, 1);
            RefreshRow();
        }
    });

    // The controls go in the reverse order of their creation, while their items are still shown.
    // The null pointers left behind also turn UpdateItems and DoubleClick into calls that touch no
    // control.
    mSecondPlaceholder.reset();
    mAnd.reset();
    mFirstPlaceholder.reset();
    mSecondField.reset();
    mFirstField.reset();
    mCombo.reset();
    dialog->ShowHideItems(kRangeHeading, kRangeSecondPlaceholder, false);
    return hit;
}

void ORVSelMaskLimitItem::UpdateItems()
{
    // The controls are members made one after another, so each pointer is tested before use;
    // without the combo there is no comparator to go by.
    if (!mCombo)
        return;
    // Read from the combo and not from mComparator, which changes only in HandleAction. The
    // placeholders thus follow a choice that has not been stored yet: with 4 both bounds and the
    // "and" text are enabled, with 2 only the first bound, with 1 none.
    const short c = mCombo->GetValue();
    if (mFirstPlaceholder)
        mFirstPlaceholder->EnableText(TakesFirstBound(c));
    if (mSecondPlaceholder)
        mSecondPlaceholder->EnableText(TakesSecondBound(c));
    if (mAnd)
        mAnd->SetEnabled(TakesSecondBound(c));
}

void ORVSelMaskLimitItem::DoubleClick()
{
    // With comparator 1 there is no bound to type, so the combo is selected; otherwise the first
    // bound's text is selected, ready to be replaced.
    if (mComparator == 1) {
        if (mCombo)
            mCombo->Select();
    } else if (mFirstField) {
        mFirstField->SelectAllText();
    }
}

// A clear moves only the combo and leaves mComparator as it was; an end or a change takes the
// combo's entry and redraws the row.
void ORVSelMaskLimitItem::HandleAction(ORVSelActions result)
{
    if (!mCombo)
        return;
    if (result == kORVSelActionCleared) {
        mCombo->SetValue(1);
    } else if (result == kORVSelActionEnd || result == kORVSelActionChanged) {
        mComparator = mCombo->GetValue();
        RefreshRow();
    }
}

// Suits the text and date fields; the numeric subclasses override it to put in 0 instead of an
// empty text.
void ORVSelMaskLimitItem::EmptyBoundField(CPDialogTextItem& field)
{
    field.SetText(Empty());
}

// Amounts --------------------------------------------------------------------------------

void ORVSelMaskMontantItem::Clear()
{
    mComparator = 1;
    mBounds[0] = mBounds[1] = 0;
}

void ORVSelMaskMontantItem::SetMontant(short comparator, double first, double second)
{
    mComparator = comparator;
    mBounds[0] = first;
    mBounds[1] = second;
}

void ORVSelMaskMontantItem::GetMontant(short* comparator, double* first, double* second) const
{
    *comparator = mComparator;
    *first = mBounds[0];
    *second = mBounds[1];
}

unsigned char* ORVSelMaskMontantItem::BoundText(int bound, unsigned char* text) const
{
    return AmountText(mBounds[bound], text);
}

std::unique_ptr<CPDialogTextItem> ORVSelMaskMontantItem::MakeBoundField(short item, int bound)
{
    return AmountField(GetDialog(), item, mBounds[bound]);
}

void ORVSelMaskMontantItem::ReadBoundField(CPDialogTextItem& field, int bound)
{
    // The cast relies on MakeBoundField having made a CPDialogNumTextItem through AmountField. The
    // two must change together, and so must EmptyBoundField.
    mBounds[bound] = static_cast<CPDialogNumTextItem&>(field).GetNum();
}

void ORVSelMaskMontantItem::EmptyBoundField(CPDialogTextItem& field)
{
    static_cast<CPDialogNumTextItem&>(field).SetNum(0);
}

// Texts -----------------------------------------------------------------------------------

ORVSelMaskTextLimitItem::ORVSelMaskTextLimitItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu,
                                                 short maxLength)
    : ORVSelMaskLimitItem(dialog, list, index, menu), mMaxLength(maxLength)
{
}

void ORVSelMaskTextLimitItem::Clear()
{
    mComparator = 1;
    CPStrClear(mBounds[0]);
    CPStrClear(mBounds[1]);
}

void ORVSelMaskTextLimitItem::SetBounds(short comparator, const unsigned char* first, const unsigned char* second)
{
    mComparator = comparator;
    // A bound the comparator does not take is not read from the caller, so its pointer is not
    // used: comparator 2 ignores `second`, comparator 1 ignores both.
    if (TakesFirstBound(comparator))
        CPStrCopy(first, mBounds[0], mMaxLength);
    if (TakesSecondBound(comparator))
        CPStrCopy(second, mBounds[1], mMaxLength);
}

void ORVSelMaskTextLimitItem::GetBounds(short* comparator, unsigned char* first, unsigned char* second) const
{
    *comparator = mComparator;
    // Both texts are copied even when the comparator uses neither, so both buffers must hold the
    // length byte and mMaxLength characters.
    CPStrCopy(mBounds[0], first, mMaxLength);
    CPStrCopy(mBounds[1], second, mMaxLength);
}

unsigned char* ORVSelMaskTextLimitItem::BoundText(int bound, unsigned char* text) const
{
    return CPStrCopy(mBounds[bound], text);
}

std::unique_ptr<CPDialogTextItem> ORVSelMaskTextLimitItem::MakeBoundField(short item, int bound)
{
    return std::make_unique<CPDialogTextItem>(GetDialog(), item, mBounds[bound], false, mMaxLength);
}

void ORVSelMaskTextLimitItem::ReadBoundField(CPDialogTextItem& field, int bound)
{
    // Each bound is a full 256-byte buffer, enough for a Pascal string of any length; the field
    // was given mMaxLength as its limit when it was made.
    field.GetText(mBounds[bound]);
}

ORVSelMaskReleveItem::ORVSelMaskReleveItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu)
    : ORVSelMaskTextLimitItem(dialog, list, index, menu, 5)
{
}

ORVSelMaskNoChequeItem::ORVSelMaskNoChequeItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu)
    : ORVSelMaskTextLimitItem(dialog, list, index, menu, 7)
{
}

ORVSelMaskNoPieceItem::ORVSelMaskNoPieceItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu)
    : ORVSelMaskTextLimitItem(dialog, list, index, menu, 12)
{
}

// The 31 characters and their length byte fill the 32 bytes of kDateTextSize, the field in which
// the criteria writer keeps a date formula. Raising one without the other would cut formulas on
// writing.
ORVSelMaskDateItem::ORVSelMaskDateItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu)
    : ORVSelMaskTextLimitItem(dialog, list, index, menu, 31)
{
}

// Only the kind of field differs from the other texts. Reading and emptying it go through the
// inherited CPDialogTextItem hooks, because a date bound is stored as the text typed, date or
// formula.
std::unique_ptr<CPDialogTextItem> ORVSelMaskDateItem::MakeBoundField(short item, int bound)
{
    return std::make_unique<CPDialogTextDateItem>(GetDialog(), item, Bound(bound), false, GetMaxLength(),
                                                  GetDialog()->GetChooserPosition());
}

// Integers --------------------------------------------------------------------------------

void ORVSelMaskLongItem::Clear()
{
    mComparator = 1;
    mBounds[0] = mBounds[1] = 0;
}

// A double holds integers exactly up to 2 to the power 53; larger values may be rounded here.
void ORVSelMaskLongItem::SetLong(short comparator, std::int64_t first, std::int64_t second)
{
    mComparator = comparator;
    mBounds[0] = static_cast<double>(first);
    mBounds[1] = static_cast<double>(second);
}

void ORVSelMaskLongItem::GetLong(short* comparator, std::int64_t* first, std::int64_t* second) const
{
    *comparator = mComparator;
    *first = static_cast<std::int64_t>(mBounds[0]);
    *second = static_cast<std::int64_t>(mBounds[1]);
}

// Both bounds are converted even when unused, and they must lie within the range of short, since
// C++ does not define the conversion of a double outside it.
void ORVSelMaskLongItem::GetLong(short* comparator, short* first, short* second) const
{
    *comparator = mComparator;
    *first = static_cast<short>(mBounds[0]);
    *second = static_cast<short>(mBounds[1]);
}

unsigned char* ORVSelMaskLongItem::BoundText(int bound, unsigned char* text) const
{
    return CPLongToString(static_cast<std::int32_t>(mBounds[bound]), text);
}

std::unique_ptr<CPDialogTextItem> ORVSelMaskLongItem::MakeBoundField(short item, int bound)
{
    return std::make_unique<CPDialogLongTextItem>(GetDialog(), item, static_cast<std::int64_t>(mBounds[bound]), false);
}

void ORVSelMaskLongItem::ReadBoundField(CPDialogTextItem& field, int bound)
{
    // Depends on MakeBoundField having made a CPDialogLongTextItem, as does the cast in
    // EmptyBoundField.
    mBounds[bound] = static_cast<double>(static_cast<CPDialogLongTextItem&>(field).GetLong());
}

void ORVSelMaskLongItem::EmptyBoundField(CPDialogTextItem& field)
{
    static_cast<CPDialogLongTextItem&>(field).SetLong(0);
}

// Amounts with a direction -------------------------------------------------------------

ORVSelMaskDepRecItem::ORVSelMaskDepRecItem(ORVSelectionMaskDialog* dialog, short menu)
    : ORVSelMaskLimitItem(dialog, 350, 1, menu)
{
    // Keeps the base heading as the text GetRubriqueStr returns for a direction other than 1, 2 or
    // 3. The qualified call is needed: an unqualified one would run this class's own override.
    CPStrCopy(ORVSelectionMaskItem::GetRubriqueStr(), mDirectionHeading);
}

// Reloads the heading into the member on each call, so it follows mDirection. The pointer returned
// is the object's own buffer, and the next call may rewrite it.
unsigned char* ORVSelMaskDepRecItem::GetRubriqueStr()
{
    switch (mDirection) {
        case 1: CPStrGet(350, 1, mDirectionHeading); break;
        case 2: CPStrGet(350, 4, mDirectionHeading); break;
        case 3: CPStrGet(350, 7, mDirectionHeading); break;
        default: break;
    }
    return mDirectionHeading;
}

unsigned char* ORVSelMaskDepRecTvaItem::GetRubriqueStr()
{
    // The template is loaded into a second buffer because the inserted heading lives in
    // mDirectionHeading, which the base call fills and returns.
    CPStrGet(626, 21, mTvaHeading);
    CPStrInsertVar(mTvaHeading, 1, ORVSelMaskDepRecItem::GetRubriqueStr());
    return mTvaHeading;
}

// Follows the same steps as the base version, with a direction combo added and the direction item
// numbers. HandleAction is not called: the loop's function reads both combos itself.
short ORVSelMaskDepRecItem::HandleItemsAction()
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    dialog->ShowHideItems(kDirectionCombo, kDirectionSecondPlaceholder, true);
    mDirectionCombo =
        std::make_unique<CPDialogComboItem>(dialog, kDirectionCombo, kDirectionComboSecond, kDirectionMenu, mDirection,
                                            dialog->GetChooserPosition(), false);
    mCombo = std::make_unique<CPDialogComboItem>(dialog, kDirectionComparator, kDirectionComparatorSecond, GetMenuID(),
                                                 mComparator, dialog->GetChooserPosition(), false);
    mFirstField = MakeBoundField(kDirectionFirstField, 0);
    mSecondField = MakeBoundField(kDirectionSecondField, 1);
    mFirstPlaceholder =
        std::make_unique<CPDialogDisabledTextItem>(dialog, kDirectionFirstPlaceholder, kDirectionFirstField);
    unsigned char et[256];
    mAnd = std::make_unique<CPDialogStaticTextItem>(dialog, kDirectionAnd, CPStrGet(444, 4, et), true);
    mSecondPlaceholder =
        std::make_unique<CPDialogDisabledTextItem>(dialog, kDirectionSecondPlaceholder, kDirectionSecondField);
    dialog->SetFocusItem(kORVSelListItem);

    const short hit = RunEditLoop([this](ORVSelActions result) {
        // A clear puts the direction combo back to entry 1 as well, whereas Clear() leaves
        // mDirection alone.
        if (result == kORVSelActionCleared) {
            mDirectionCombo->SetValue(1);
            mCombo->SetValue(1);
            EmptyBoundField(*mFirstField);
            EmptyBoundField(*mSecondField);
        } else {
            // Direction and comparator are stored before RefreshRow, so the redrawn row is built
            // from the new values.
            mDirection = mDirectionCombo->GetValue();
            mComparator = mCombo->GetValue();
            ReadBoundField(*mFirstField, 0);
            ReadBoundField(*mSecondField, 1);
            RefreshRow();
        }
    });

    mSecondPlaceholder.reset();
    mAnd.reset();
    mFirstPlaceholder.reset();
    mSecondField.reset();
    mFirstField.reset();
    mCombo.reset();
    mDirectionCombo.reset();
    dialog->ShowHideItems(kDirectionCombo, kDirectionSecondPlaceholder, false);
    return hit;
}

void ORVSelMaskDepRecItem::Clear()
{
    mComparator = 1;
    mBounds[0] = mBounds[1] = 0;
}

void ORVSelMaskDepRecItem::DoubleClick()
{
    if (mDirectionCombo)
        mDirectionCombo->Select();
}

void ORVSelMaskDepRecItem::SetMontant(short direction, short comparator, double first, double second)
{
    mDirection = direction;
    mComparator = comparator;
    // Comparator 1 stores no amounts, so the previous bounds stay in place.
    if (!TakesFirstBound(comparator))
        return;
    // Negating reverses the order, so the two bounds also change places to keep the lowest first.
    // An expense between -50 and -10 is stored as 10 and 50; a single bound of -50 becomes 50.
    if (direction == kExpense) {
        if (TakesSecondBound(comparator)) {
            mBounds[0] = -second;
            mBounds[1] = -first;
        } else {
            mBounds[0] = -first;
        }
    } else {
        mBounds[0] = first;
        if (TakesSecondBound(comparator))
            mBounds[1] = second;
    }
}

// Undoes SetMontant: stored expense bounds 10 and 50 come back as -50 and -10.
void ORVSelMaskDepRecItem::GetMontant(short* direction, short* comparator, double* first, double* second) const
{
    *direction = mDirection;
    *comparator = mComparator;
    // `first` is written only from comparator 2 up and `second` only for 4 and 5, so the caller
    // must give them a value beforehand.
    if (!TakesFirstBound(mComparator))
        return;
    if (mDirection == kExpense) {
        if (TakesSecondBound(mComparator)) {
            *first = -mBounds[1];
            *second = -mBounds[0];
        } else {
            *first = -mBounds[0];
        }
    } else {
        *first = mBounds[0];
        if (TakesSecondBound(mComparator))
            *second = mBounds[1];
    }
}

unsigned char* ORVSelMaskDepRecItem::BoundText(int bound, unsigned char* text) const
{
    return AmountText(mBounds[bound], text);
}

std::unique_ptr<CPDialogTextItem> ORVSelMaskDepRecItem::MakeBoundField(short item, int bound)
{
    return AmountField(GetDialog(), item, mBounds[bound]);
}

void ORVSelMaskDepRecItem::ReadBoundField(CPDialogTextItem& field, int bound)
{
    mBounds[bound] = static_cast<CPDialogNumTextItem&>(field).GetNum();
}

void ORVSelMaskDepRecItem::EmptyBoundField(CPDialogTextItem& field)
{
    static_cast<CPDialogNumTextItem&>(field).SetNum(0);
}

// The date field --------------------------------------------------------------------------

CPDialogTextDateItem::CPDialogTextDateItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll,
                                           short maxLength, Point* position)
    : CPDialogTextItem(dialog, item, text, selectAll, maxLength), mPosition(position)
{
}

// Passes everything but letters to the base filter. For a letter it lets the user choose a date
// function and puts that into the field in place of the letter.
bool CPDialogTextDateItem::CharFilter(short modifiers, unsigned char* key)
{
    // Written back through `key`, so the capital is also what the base filter receives when no
    // function is chosen.
    if (*key >= 'a' && *key <= 'z')
        *key = static_cast<unsigned char>(*key - 'a' + 'A');
    if (*key < 'A' || *key > 'Z')
        return CPDialogTextItem::CharFilter(modifiers, key);

    unsigned char title[256];
    CPStrGet(270, 12, title);
    CPStdDateFxDateFunctions functions;
    short index = 0;
    unsigned char function[256] = {0};
    if (!CPChooseFunctionDialog(title, &functions, &index, function, mPosition, *key, modifiers))
        return CPDialogTextItem::CharFilter(modifiers, key);

    // Select the parameters, between the parentheses.
    const short open = CPStrPos(function, '(', false);
    // A function without a closing parenthesis gets 255, the longest a Pascal string can be, so
    // the selection runs to the end of the text.
    short close = CPStrPos(function, ')', false);
    if (close == 0)
        close = 255;
    // With the focus here the function is inserted at the selection; otherwise it replaces the
    // whole text. The start is taken before InsertText, which alters the selection. For "F(a,b)"
    // inserted at 0, open is 2 and close is 6, so positions 2 to 5 select "a,b".
    if (GetDialog()->GetFocusItem() == GetItemNumber()) {
        short start = 0;
        short end = 0;
        GetSelectionPos(&start, &end);
        InsertText(function);
        SelectText(static_cast<short>(start + open), static_cast<short>(start + close - 1));
    } else {
        SetText(function);
        SelectText(open, static_cast<short>(close - 1));
    }
    // The function already stands in for the letter, so the key is not handed to the base filter.
    return false;
}

bool CPDialogTextDateItem::IsValid(unsigned char* message)
{
    unsigned char text[256];
    GetText(text);
    // Plain dates and the empty text are accepted before the evaluator runs, so `message` is
    // written only when a formula fails.
    if (text[0] == 0 || CPIsValidDateStr(text))
        return true;
    CPStdDateFxDateFunctions functions;
    double value = 0;
    short error = 0;
    // Only success counts; the computed value is dropped, since the criterion keeps the formula's
    // text.
    if (CPEvaluateFormule(text, &functions, &value, &error, nullptr, nullptr))
        return true;
    CPStrGet(266, error, message);
    return false;
}
