/*
 * Turns the non-range criteria of a selection mask into dialog controls and back, and gives each a
 * summary text. HandleItemsAction shows the criterion's items, builds controls from the stored
 * setting, hands RunEditLoop a callback, then drops the controls, hides the items and returns the
 * loop's hit. For label, reference, state and search criteria the callback copies the controls
 * into the setting; the list criteria get theirs from a chooser, whose result reaches the summary
 * field through ShowChoice. For months and states an empty summary means no restriction and '-'
 * means nothing selected. Text travels as Pascal strings, length in byte 0.
 */
#include "app/totals/ORVSelectionCriterionItems.h"

#include "framework/core/CPDate.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPChooseItemDialogs.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogKeys.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/languages/CPVariables.h"
#include "system/MacRoman.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Items of the detail groups.
constexpr short kLabelHeading = 8;
constexpr short kLabelField = 9;
constexpr short kLabelOperatorPopUp = 10;
constexpr short kLabelOperatorButton = 11;
constexpr short kLabelDicoButton = 12;
constexpr short kListHeading = 21;
constexpr short kListSummary = 22;
constexpr short kListChooseButton = 23;
constexpr short kSearchHeading = 33;
constexpr short kSearchModeCombo = 34;
constexpr short kSearchModeComboSecond = 35;
constexpr short kSearchSplitLines = 36;
constexpr short kFirstStateBox = 37;

// Menu descriptions are numbered apart from the dialog items: 39 here is a menu, while item 39 is
// the third state box (kFirstStateBox + 2).
constexpr short kLabelOperatorMenu = 39;
constexpr short kSearchModeMenu = 40;

using Name = std::array<unsigned char, 256>;

// The character shown between words in the label field. A stored label has
// kORVSelLabelOperatorByte in its place; SetLibelle and GetLibelle convert between the two.
unsigned char OperatorChar(int op)
{
    return op == kCPSelectionListAny ? '|' : '&';
}

// The names joined by ",", every one cut to the same length, one character
// shorter at each try, until the text fits `width` in `env` or the names
// are one character long.
unsigned char* FitNames(const std::vector<Name>& names, short width, CPGraphicEnv* env, unsigned char* text)
{
    // 255 is the longest a Pascal string can be, so the first try leaves the names whole.
    short limit = 255;
    for (;;) {
        short longest = 0;
        // Each try rebuilds the text from the full names, since the one before may have been cut
        // at a different length.
        CPStrClear(text);
        for (const Name& name : names) {
            unsigned char cut[256];
            CPStrCopy(name.data(), cut, limit);
            longest = std::max<short>(longest, cut[0]);
            if (text[0] != 0)
                CPStrConcat(text, ',');
            CPStrConcat(text, cut);
        }
        // Going one below the longest name as cut skips tries that would change nothing: with
        // names of 7, 8 and 5 characters the limit drops from 255 to 7, then to 6. It shrinks at
        // every pass, so the loop ends even when the text never fits.
        limit = static_cast<short>(std::min(longest, limit) - 1);
        // Without a graphic context nothing can be measured and the full names are returned. The
        // limit reaches 0 after the pass with one character a name, and -1 at once when there are
        // no names.
        if (env == nullptr || env->GetStringWidth(text) <= width || limit <= 0)
            return text;
    }
}

// The room a summary has inside a dialog item; the list criteria pass it to GetSelectionStr when
// they fill their summary field.
short ItemWidth(CPDialog* dialog, short item)
{
    Rect r{};
    dialog->GetItemRect(item, &r);
    return static_cast<short>(r.right - r.left);
}

}  // namespace

// `text` needs room for 256 bytes: the length byte and up to 255 characters.
unsigned char* ORVSelMenuEntryTitle(short menu, short entry, unsigned char* text)
{
    CPStrClear(text);
    const CPMenuDescription* description = GetCocoaMenuDescription(menu);
    // The test for entries below 1 has to come before the cast, which would turn a negative entry
    // into a huge index.
    if (description == nullptr || entry < 1 || static_cast<std::size_t>(entry) > description->items.size())
        return text;
    // The conversion comes before the length is taken, because the length byte must count Mac
    // Roman bytes; an accented letter takes two bytes in UTF-8 but one in Mac Roman.
    const std::string title = Utf8ToMacRoman(description->items[static_cast<std::size_t>(entry - 1)].title);
    const std::size_t n = std::min<std::size_t>(title.size(), 255);
    text[0] = static_cast<unsigned char>(n);
    title.copy(reinterpret_cast<char*>(text + 1), n);
    return text;
}

// Label ----------------------------------------------------------------------------

ORVSelMaskLibelleItem::ORVSelMaskLibelleItem(ORVSelectionMaskDialog* dialog, short list, short index)
    : ORVSelectionMaskItem(dialog, list, index, 1)
{
}

ORVSelMaskLibelleItem::~ORVSelMaskLibelleItem() = default;

unsigned char* ORVSelMaskLibelleItem::GetSelectionStr(unsigned char* text, short)
{
    return CPStrCopy(mWords, text);
}

// The controls are built before RunEditLoop because both the callback and HandleItemAction use
// them without testing for null.
short ORVSelMaskLibelleItem::HandleItemsAction()
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    dialog->ShowHideItems(kLabelHeading, kLabelDicoButton, true);
    dialog->SetStaticItemText(kLabelHeading, GetRubriqueStr());
    mField = std::make_unique<CPDialogTextItem>(dialog, kLabelField, mWords, true, short{255});
    // Entry 1 of the pop-up is "all words" and entry 2 "any word"; the same mapping is used
    // wherever its value is read or set. Strings 17 and 18 of list 366 follow it for the button
    // title.
    mPopUp = std::make_unique<CPDialogPopUpItem>(dialog, kLabelOperatorPopUp, kLabelOperatorMenu,
                                                 mOperator == kCPSelectionListAny ? 2 : 1);
    mButton = std::make_unique<CPDialogButton>(dialog, kLabelOperatorButton);
    unsigned char title[256];
    mButton->SetTitle(CPStrGet(366, mOperator == kCPSelectionListAny ? 18 : 17, title));
    // mBuffer is shared with the variables button, so it has to outlive that button;
    // HandleItemAction fills it with the field's selection.
    mVariables = dialog->MakeVariablesButton(kLabelDicoButton, kLabelField, mBuffer);
    dialog->SetFocusItem(kORVSelListItem);

    // The callback handles two cases. After a clear only the controls are reset, the pop-up going
    // back to mOperator because Clear keeps the operator; for any other result the controls are
    // the source and the setting is overwritten.
    const short hit = RunEditLoop([this](ORVSelActions result) {
        if (result == kORVSelActionCleared) {
            unsigned char empty[1] = {0};
            mField->SetText(empty);
            mPopUp->SetValue(mOperator == kCPSelectionListAny ? 2 : 1);
        } else {
            // Words and operator are both stored before RefreshRow, so that a summary taken from
            // GetSelectionStr is the new one.
            mField->GetText(mWords);
            mOperator = mPopUp->GetValue() == 2 ? kCPSelectionListAny : kCPSelectionListAll;
            RefreshRow();
        }
    });

    mVariables.reset();
    mButton.reset();
    mPopUp.reset();
    mField.reset();
    dialog->ShowHideItems(kLabelHeading, kLabelDicoButton, false);
    return hit;
}

// Reacts to the label's own controls while the edit loop runs; other hits go to the base class.
// Nothing here changes mWords or mOperator, which are written by the loop's callback.
bool ORVSelMaskLibelleItem::HandleItemAction(short hit)
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    switch (hit) {
        case kLabelOperatorPopUp: {
            // The default action comes first so that the value read next is the entry the user has
            // just picked.
            dialog->HandleDefaultAction(kLabelOperatorPopUp);
            const bool any = mPopUp->GetValue() == 2;
            unsigned char title[256];
            mButton->SetTitle(CPStrGet(366, any ? 18 : 17, title));
            unsigned char words[256];
            // The text in the field must agree with the operator, since GetLibelle converts only
            // the current operator's character. Switching to "any" turns "red&blue" into
            // "red|blue".
            mField->GetText(words);
            if (any)
                CPStrReplaceChar(words, '&', '|');
            else
                CPStrReplaceChar(words, '|', '&');
            mField->SetText(words);
            return false;
        }
        case kLabelOperatorButton:
            mField->InsertText(static_cast<unsigned char>(mPopUp->GetValue() == 2 ? '|' : '&'));
            return false;
        case kLabelDicoButton:
            // The selection is fetched just before the button acts, so that mBuffer does not hold
            // one from an earlier click.
            mField->GetSelectedText(mBuffer);
            dialog->HandleDefaultAction(kLabelDicoButton);
            return false;
        default: return ORVSelectionMaskItem::HandleItemAction(hit);
    }
}

void ORVSelMaskLibelleItem::Clear()
{
    CPStrClear(mWords);
}

// mField is null outside the edit loop, and the double click then does nothing.
void ORVSelMaskLibelleItem::DoubleClick()
{
    if (mField)
        mField->SelectAllText();
}

// Takes the stored form and keeps the visible one: with kCPSelectionListAny, the bytes "red", 194,
// "blue" become "red|blue". `words` needs its length byte even when empty.
void ORVSelMaskLibelleItem::SetLibelle(short, CPSelectionListOperator op, const unsigned char* words)
{
    CPStrCopy(words, mWords);
    CPStrReplaceChar(mWords, kORVSelLabelOperatorByte, OperatorChar(op));
    mOperator = op;
}

// The inverse of SetLibelle. `subject` is never written, `op` and `variables` may be null, and
// `words` must be a real buffer.
void ORVSelMaskLibelleItem::GetLibelle(short*, CPSelectionListOperator* op, unsigned char* words,
                                       const CPVariablesProvider* variables)
{
    if (op != nullptr)
        *op = mOperator;
    CPStrCopy(mWords, words);
    // Variables are expanded before the operator is converted, so an operator character brought in
    // by a variable's value is stored as byte 194 too. Swapping the two steps would leave it as
    // plain text.
    if (variables != nullptr)
        CPEvaluateString(words, true, *variables, kCPVariableOpen, kCPVariableClose);
    CPStrReplaceChar(words, OperatorChar(mOperator), kORVSelLabelOperatorByte);
}

// Reference ------------------------------------------------------------------------

ORVSelMaskReferenceItem::ORVSelMaskReferenceItem(ORVSelectionMaskDialog* dialog, short list, short index, short)
    : ORVSelectionMaskItem(dialog, list, index, 1)
{
}

ORVSelMaskReferenceItem::~ORVSelMaskReferenceItem() = default;

unsigned char* ORVSelMaskReferenceItem::GetSelectionStr(unsigned char* text, short)
{
    return CPStrCopy(mReference, text);
}

// Borrows the heading and text field of the label criterion, with the input limited to kMaxLength
// characters.
short ORVSelMaskReferenceItem::HandleItemsAction()
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    dialog->ShowHideItems(kLabelHeading, kLabelField, true);
    dialog->SetStaticItemText(kLabelHeading, GetRubriqueStr());
    mField = std::make_unique<CPDialogTextItem>(dialog, kLabelField, mReference, true, kMaxLength);
    dialog->SetFocusItem(kORVSelListItem);

    const short hit = RunEditLoop([this](ORVSelActions result) {
        if (result == kORVSelActionCleared) {
            unsigned char empty[1] = {0};
            mField->SetText(empty);
        } else {
            // The field's text goes through a full-size buffer because mReference has only 13
            // bytes, the length and 12 characters; SetReference does the cutting.
            unsigned char text[256];
            SetReference(mField->GetText(text));
            RefreshRow();
        }
    });

    mField.reset();
    dialog->ShowHideItems(kLabelHeading, kLabelDicoButton, false);
    return hit;
}

void ORVSelMaskReferenceItem::Clear()
{
    CPStrClear(mReference);
}

void ORVSelMaskReferenceItem::DoubleClick()
{
    if (mField)
        mField->SelectAllText();
}

// Longer text is cut to 12 characters, which is what keeps the copy inside mReference.
void ORVSelMaskReferenceItem::SetReference(const unsigned char* text)
{
    CPStrCopy(text, mReference, kMaxLength);
}

void ORVSelMaskReferenceItem::GetReference(unsigned char* text) const
{
    CPStrCopy(mReference, text, kMaxLength);
}

// List criteria ------------------------------------------------------------------------

ORVSelMaskListText::ORVSelMaskListText(ORVSelectionMaskDialog* dialog, ORVSelMaskListItem* criterion,
                                       const unsigned char* text, bool selectAll)
    : CPDialogTextItem(dialog, kListSummary, text, selectAll, short{255}), mCriterion(criterion)
{
}

// Every path returns false, whatever the key did, because the text is a summary that must change
// only along with the criterion.
bool ORVSelMaskListText::CharFilter(short modifiers, unsigned char* key)
{
    switch (*key) {
        case kCPKeyBackspace: {
            // The criterion is emptied before its row is refreshed; the other way round the row
            // could still show the old choice.
            mCriterion->Clear();
            unsigned char empty[1] = {0};
            SetText(empty);
            mCriterion->RefreshRow();
            return false;
        }
        case kCPKeyUpArrow:
        case kCPKeyDownArrow: return false;
        default: mCriterion->ChooseItems(*key, modifiers); return false;
    }
}

bool ORVSelMaskListText::HandleMouseDown()
{
    SelectAllText();
    return false;
}

ORVSelMaskListItem::~ORVSelMaskListItem() = default;

short ORVSelMaskListItem::HandleItemsAction()
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    dialog->ShowHideItems(kListHeading, kListChooseButton, true);
    dialog->SetStaticItemText(kListHeading, GetRubriqueStr());
    unsigned char summary[256];
    // The summary is fitted to the width of the summary item, so it may be cut differently from
    // one made for another width.
    GetSelectionStr(summary, ItemWidth(dialog, kListSummary));
    mText = std::make_unique<ORVSelMaskListText>(dialog, this, summary, true);
    dialog->SetFocusItem(kORVSelListItem);

    // Nothing is read back from the field: ChooseItems has already stored the choice, so outside a
    // clear only the row needs a refresh.
    const short hit = RunEditLoop([this](ORVSelActions result) {
        if (result == kORVSelActionCleared) {
            unsigned char empty[1] = {0};
            mText->SetText(empty);
        } else {
            RefreshRow();
        }
    });

    mText.reset();
    dialog->ShowHideItems(kListHeading, kListChooseButton, false);
    return hit;
}

// The button passes key 0 and no modifiers, as there is no keystroke to replay in the chooser.
bool ORVSelMaskListItem::HandleItemAction(short hit)
{
    if (hit == kListChooseButton) {
        ChooseItems(0, 0);
        return false;
    }
    return ORVSelectionMaskItem::HandleItemAction(hit);
}

// SetCustomEntry runs after the chooser has closed, whether or not a choice was made, since
// ChooseItems reports no result.
void ORVSelMaskListItem::DoubleClick()
{
    ChooseItems(0, 0);
    GetDialog()->SetCustomEntry();
}

void ORVSelMaskListItem::ChooseItems(unsigned char, short)
{
    GetDialog()->GetCriteriaList().Refresh();
}

// For derived choosers to call once the new choice is stored, because the summary is computed from
// it. Outside the edit loop mText is null and only the list is redrawn.
void ORVSelMaskListItem::ShowChoice()
{
    if (mText) {
        unsigned char summary[256];
        mText->SetText(GetSelectionStr(summary, ItemWidth(GetDialog(), kListSummary)));
        mText->SelectAllText();
    }
    GetDialog()->GetCriteriaList().Refresh();
}

// Resources ---------------------------------------------------------------------------

ORVSelMaskResItem::ORVSelMaskResItem(ORVSelectionMaskDialog* dialog, short list, short index, CPResourceSet* set)
    : ORVSelMaskListItem(dialog, list, index, 1), mSet(set)
{
}

// Names the chosen records, and returns an empty text when no ID is chosen. ID 0 stands for the
// undefined entry. With IDs 0, 5 and 9 where 9 no longer exists, the names are the undefined name,
// that of record 5 and "?".
unsigned char* ORVSelMaskResItem::GetSelectionStr(unsigned char* text, short width)
{
    CPStrClear(text);
    const unsigned int count = mIDs.GetNumItems();
    if (count == 0)
        return text;
    std::vector<Name> names(count);
    for (unsigned int i = 1; i <= count; ++i) {
        short id = 0;
        // The array counts its items from 1, the vector from 0.
        mIDs.GetArrayItem(i, &id);
        Name& name = names[i - 1];
        if (id == 0)
            mSet->GetUndefinedName(name.data());
        else if (mSet->ResourceExists(id))
            mSet->GetResourceName(id, name.data());
        else
            CPStrCopy(reinterpret_cast<const unsigned char*>("\x01?"), name.data());
    }
    return FitNames(names, width, GetDialog()->GetGraphicContext(), text);
}

void ORVSelMaskResItem::Clear()
{
    mIDs.Clear();
}

// The choice travels through a temporary handle, so mIDs stays as it was unless the chooser
// reports a choice. This method owns the handle and disposes of it on both paths.
void ORVSelMaskResItem::ChooseItems(unsigned char key, short modifiers)
{
    Handle ids = nullptr;
    mIDs.SaveToHandle(&ids, kCPArrayShortCount);
    unsigned char title[256];
    mSet->GetResourceSetName(title);
    bool chosen = false;
    {
        // The inner block destroys the chooser before the criterion's own field and list are
        // updated.
        CPChooseResourceSetDialog chooser(title, nullptr, mSet, true, nullptr, false);
        chosen = chooser.ChooseItems(&ids, 0, false, &key, &modifiers, GetDialog()->GetChooserPosition());
    }
    if (chosen) {
        CPArray_T<short> picked(5);
        picked.LoadFromHandle(ids);
        // Every record and the empty row: the choice is every entry.
        if (picked.GetNumItems() > static_cast<unsigned int>(std::max<short>(mSet->GetResourcesCount(), 0)))
            picked.Clear();
        mIDs.Clear();
        mIDs.LoadArray(picked);
    }
    CPDisposeHandle(ids);
    if (chosen)
        ShowChoice();
}

// A null handle leaves the array empty, so the criterion then selects every record.
void ORVSelMaskResItem::SetSelection(Handle ids)
{
    mIDs.Clear();
    if (ids != nullptr)
        mIDs.LoadFromHandle(ids);
}

void ORVSelMaskResItem::GetSelection(Handle* ids) const
{
    if (ids != nullptr)
        mIDs.SaveToHandle(ids, kCPArrayShortCount);
}

// Months ---------------------------------------------------------------------------

ORVSelMaskMonthItem::ORVSelMaskMonthItem(ORVSelectionMaskDialog* dialog, short list, short index)
    : ORVSelMaskListItem(dialog, list, index, 1)
{
    // The member starts with every flag false, which would select nothing; a new criterion must
    // not restrict.
    mMonths.fill(true);
}

// Month numbers run from 1 to 12 and the flags from 0 to 11. With three flags set the result is
// three names joined by commas and shortened evenly to fit `width`.
unsigned char* ORVSelMaskMonthItem::GetSelectionStr(unsigned char* text, short width)
{
    CPStrClear(text);
    std::vector<Name> names;
    for (unsigned short m = 1; m <= 12; ++m) {
        if (mMonths[m - 1U]) {
            names.emplace_back();
            CPGetMonthName(m, names.back().data());
        }
    }
    if (names.size() == 12)
        return text;
    // No month selects nothing: say so as the state criteria do.
    if (names.empty())
        return CPStrConcat(text, '-');
    return FitNames(names, width, GetDialog()->GetGraphicContext(), text);
}

void ORVSelMaskMonthItem::Clear()
{
    mMonths.fill(true);
}

void ORVSelMaskMonthItem::ChooseItems(unsigned char key, short modifiers)
{
    unsigned char title[256];
    CPStrGet(444, 1, title);
    // The chooser works on a copy, so cancelling it leaves mMonths untouched. Accepting it with no
    // month ticked is kept as such and shows as '-'.
    std::array<bool, 12> flags = mMonths;
    bool chosen = false;
    {
        CPChooseMonthDialog chooser(title, nullptr);
        chosen = chooser.ChooseMonths(flags.data(), 0, false, &key, &modifiers, GetDialog()->GetChooserPosition());
    }
    if (chosen) {
        mMonths = flags;
        ShowChoice();
    }
}

// Any byte other than 0 counts as set, while GetMonths writes back exactly 1. All four accessors
// expect room for twelve entries.
void ORVSelMaskMonthItem::SetMonths(const unsigned char* flags)
{
    for (std::size_t m = 0; m < 12; ++m)
        mMonths[m] = flags[m] != 0;
}

void ORVSelMaskMonthItem::SetMonths(const bool* flags)
{
    std::copy(flags, flags + 12, mMonths.begin());
}

void ORVSelMaskMonthItem::GetMonths(unsigned char* flags) const
{
    for (std::size_t m = 0; m < 12; ++m)
        flags[m] = mMonths[m] ? 1 : 0;
}

void ORVSelMaskMonthItem::GetMonths(bool* flags) const
{
    std::copy(mMonths.begin(), mMonths.end(), flags);
}

// States -------------------------------------------------------------------------------

ORVSelMaskStateItem::ORVSelMaskStateItem(ORVSelectionMaskDialog* dialog, short list, short index, short count)
    : ORVSelectionMaskItem(dialog, list, index, 1), mCount(std::clamp<short>(count, 1, 3))
{
    // mFlags starts all false, so the defaults are copied in at once. The class name is spelled
    // out because a virtual call made in a constructor would stop at this class anyway.
    ORVSelMaskStateItem::Clear();
}

ORVSelMaskStateItem::~ORVSelMaskStateItem() = default;

// Positions 1 to 3 are accepted whatever the criterion's own count; others are ignored, which
// keeps the index inside the array.
void ORVSelMaskStateItem::SetCaption(short state, const unsigned char* caption)
{
    if (state >= 1 && state <= 3)
        CPStrCopy(caption, mCaptions[static_cast<std::size_t>(state - 1)].data());
}

unsigned char* ORVSelMaskStateItem::GetSelectionStr(unsigned char* text, short)
{
    CPStrClear(text);
    short set = 0;
    for (short i = 0; i < mCount; ++i)
        set = static_cast<short>(set + (mFlags[static_cast<std::size_t>(i)] ? 1 : 0));
    // The two extremes are settled first: no state ticked gives '-' and all of them an empty text.
    // Otherwise the ticked captions are joined, so states 1 and 3 of three give "first, third".
    // The captions are not shortened to a width.
    if (set == 0)
        return CPStrConcat(text, '-');
    if (set == mCount)
        return text;
    for (short i = 0; i < mCount; ++i) {
        if (!mFlags[static_cast<std::size_t>(i)])
            continue;
        if (text[0] != 0)
            CPStrConcat(text, reinterpret_cast<const unsigned char*>("\x02, "));
        CPStrConcat(text, mCaptions[static_cast<std::size_t>(i)].data());
    }
    return text;
}

short ORVSelMaskStateItem::HandleItemsAction()
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    // Only the boxes of this criterion's states are created; the remaining entries of mBoxes stay
    // null, so later loops over the boxes must stop at mCount.
    for (short i = 0; i < mCount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const auto item = static_cast<short>(kFirstStateBox + i);
        dialog->ShowItem(item);
        mBoxes[s] = std::make_unique<CPDialogCheckBox>(dialog, item, mFlags[s]);
        mBoxes[s]->SetTitle(mCaptions[s].data());
    }

    const short hit = RunEditLoop([this](ORVSelActions result) {
        for (short i = 0; i < mCount; ++i) {
            const auto s = static_cast<std::size_t>(i);
            // A clear puts the defaults in the boxes and leaves mFlags alone; otherwise the boxes
            // are copied to mFlags, and the row is refreshed once after the last one.
            if (result == kORVSelActionCleared)
                mBoxes[s]->SetValue(mDefaults[s]);
            else
                mFlags[s] = mBoxes[s]->GetValue();
        }
        if (result != kORVSelActionCleared)
            RefreshRow();
    });

    for (auto& box : mBoxes)
        box.reset();
    // The hide covers all three possible boxes, whatever the count.
    dialog->ShowHideItems(kFirstStateBox, static_cast<short>(kFirstStateBox + 2), false);
    return hit;
}

// Copies all three defaults, so a flag beyond mCount becomes true, as SetState also makes it.
void ORVSelMaskStateItem::Clear()
{
    mFlags = mDefaults;
}

void ORVSelMaskStateItem::SetState(bool first, bool second, bool third)
{
    const bool given[3] = {first, second, third};
    // With two states, SetState(true, false, false) stores true, false, true: the unused third
    // flag never looks like a restriction to a caller that reads all three.
    for (short i = 0; i < 3; ++i)
        mFlags[static_cast<std::size_t>(i)] = i >= mCount || given[i];
}

bool ORVSelMaskStateItem::GetState(bool* first, bool* second, bool* third) const
{
    bool* out[3] = {first, second, third};
    bool restricts = false;
    for (short i = 0; i < 3; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (out[i] != nullptr)
            *out[i] = mFlags[s];
        // The count is tested as well, so that only states the criterion has can make the result
        // true.
        if (i < mCount && !mFlags[s])
            restricts = true;
    }
    return restricts;
}

bool ORVSelMaskStateItem::GetState(unsigned char* first, unsigned char* second, unsigned char* third) const
{
    bool flags[3];
    // All three addresses are given, so the whole local array is filled before it is read.
    const bool restricts = GetState(&flags[0], &flags[1], &flags[2]);
    unsigned char* out[3] = {first, second, third};
    for (int i = 0; i < 3; ++i) {
        if (out[i] != nullptr)
            *out[i] = flags[i] ? 1 : 0;
    }
    return restricts;
}

namespace {

// The position in the list decides the state: in {{350, 22}, {350, 25}, {350, 28}} string 25
// labels state 2, the `second` argument of SetState and GetState. Reordering the pairs would swap
// the meaning of the boxes.
void SetCaptions(ORVSelMaskStateItem& item, std::initializer_list<std::pair<short, short>> entries)
{
    short state = 1;
    for (const auto& [list, index] : entries) {
        unsigned char caption[256];
        item.SetCaption(state++, CPStrGet(list, index, caption));
    }
}

}  // namespace

ORVSelMaskBoolItem::ORVSelMaskBoolItem(ORVSelectionMaskDialog* dialog, short list, short index)
    : ORVSelMaskStateItem(dialog, list, index, 2)
{
    SetCaptions(*this, {{257, 1}, {257, 2}});
}

ORVSelMaskStatusOpItem::ORVSelMaskStatusOpItem(ORVSelectionMaskDialog* dialog, short list, short index)
    : ORVSelMaskStateItem(dialog, list, index, 3)
{
    SetCaptions(*this, {{350, 22}, {350, 25}, {350, 28}});
}

ORVSelMaskEtatFactureItem::ORVSelMaskEtatFactureItem(ORVSelectionMaskDialog* dialog, short list, short index)
    : ORVSelMaskStateItem(dialog, list, index, 3)
{
    SetCaptions(*this, {{600, 1}, {600, 9}, {600, 11}});
}

// Search ---------------------------------------------------------------------------------

ORVSelMaskSearchItem::ORVSelMaskSearchItem(ORVSelectionMaskDialog* dialog, short list, short index)
    : ORVSelectionMaskItem(dialog, list, index, 2)
{
    ORVSelMaskSearchItem::Clear();
}

ORVSelMaskSearchItem::~ORVSelMaskSearchItem() = default;

// mMode is used directly as the 1-based entry number of the mode menu, so the row shows the same
// title as the combo. The suffix is added when split lines are included.
unsigned char* ORVSelMaskSearchItem::GetSelectionStr(unsigned char* text, short)
{
    ORVSelMenuEntryTitle(kSearchModeMenu, mMode, text);
    if (mSubOperations) {
        unsigned char more[256];
        CPStrConcat(text, CPStrGet(366, 22, more));
    }
    return text;
}

short ORVSelMaskSearchItem::HandleItemsAction()
{
    ORVSelectionMaskDialog* dialog = GetDialog();
    dialog->ShowHideItems(kSearchHeading, kSearchSplitLines, true);
    dialog->SetStaticItemText(kSearchHeading, GetRubriqueStr());
    mCombo = std::make_unique<CPDialogComboItem>(dialog, kSearchModeCombo, kSearchModeComboSecond, kSearchModeMenu,
                                                 mMode, dialog->GetChooserPosition(), false);
    if (CPDialogItemHost* control = mCombo->GetCocoaControl()) {
        // The control counts its entries from 0, hence entry - 1: entries 2 to 4 are indexes 1 to
        // 3. Entry 1 is never disabled here, so one mode is left without the list modes.
        for (int entry = 2; entry <= 4; ++entry)
            control->SetEntryEnabled(entry - 1, mListModes);
    }
    mCheck = std::make_unique<CPDialogCheckBox>(dialog, kSearchSplitLines, mSubOperations);
    // Disabling the box does not change its value, which started from mSubOperations and is still
    // read back by the callback.
    mCheck->Enable(mSplitLinesSwitch);
    dialog->SetFocusItem(kORVSelListItem);

    const short hit = RunEditLoop([this](ORVSelActions result) {
        if (result == kORVSelActionCleared) {
            mCombo->SetValue(1);
            mCheck->SetValue(false);
        } else {
            mMode = mCombo->GetValue();
            mSubOperations = mCheck->GetValue();
            RefreshRow();
        }
    });

    mCheck.reset();
    mCombo.reset();
    dialog->ShowHideItems(kSearchHeading, kSearchSplitLines, false);
    return hit;
}

void ORVSelMaskSearchItem::Clear()
{
    mMode = 1;
    mSubOperations = true;
}

// The combo is null outside the edit loop, so there is then nothing to select.
void ORVSelMaskSearchItem::DoubleClick()
{
    if (mCombo)
        mCombo->Select();
}
