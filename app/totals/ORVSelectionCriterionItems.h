#pragma once
// The criteria of the selection-mask editor that are not ranges: label,
// reference, the list criteria (resources, months), the state criteria
// (yes/no, operation status, document state) and the search criterion,
// with the read-only summary field of the list criteria.
//
// Each criterion keeps its setting in its own fields; its controls exist
// only while its edit loop runs. The concrete editors copy a mask in and
// out through the Set and Get operations.

#include "app/totals/ORVSelectionMaskEditor.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPSelection.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"

#include <array>
#include <memory>

class ORVSelMaskListItem;

// Byte that stands for the word operator inside a stored label criterion.
inline constexpr unsigned char kORVSelLabelOperatorByte = 194;

// Every word ('&', operator 0) or one of them ('|', operator 1).
class ORVSelMaskLibelleItem : public ORVSelectionMaskItem {
public:
    ORVSelMaskLibelleItem(ORVSelectionMaskDialog* dialog, short list, short index);
    ~ORVSelMaskLibelleItem() override;

    unsigned char* GetSelectionStr(unsigned char* text, short width) override;
    using ORVSelectionMaskItem::HandleItemsAction;
    short HandleItemsAction() override;
    bool HandleItemAction(short hit) override;
    // The words become empty; the operator stays.
    void Clear() override;
    void DoubleClick() override;

    // The subject is not used.
    void SetLibelle(short subject, CPSelectionListOperator op, const unsigned char* words);
    // The words with their variables expanded (questions asked) through
    // `variables` when given, the operator character stored as byte 194.
    void GetLibelle(short* subject, CPSelectionListOperator* op, unsigned char* words,
                    const CPVariablesProvider* variables);

    CPSelectionListOperator GetOperator() const { return mOperator; }
    const unsigned char* GetWords() const { return mWords; }

private:
    CPSelectionListOperator mOperator = kCPSelectionListAll;
    unsigned char mWords[256] = {0};
    unsigned char mBuffer[256] = {0};
    std::unique_ptr<CPDialogTextItem> mField;
    std::unique_ptr<CPDialogPopUpItem> mPopUp;
    std::unique_ptr<CPDialogButton> mButton;
    std::unique_ptr<CPDialogItem> mVariables;
};

class ORVSelMaskReferenceItem : public ORVSelectionMaskItem {
public:
    static constexpr short kMaxLength = 12;

    // `menu` is not used.
    ORVSelMaskReferenceItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu);
    ~ORVSelMaskReferenceItem() override;

    unsigned char* GetSelectionStr(unsigned char* text, short width) override;
    using ORVSelectionMaskItem::HandleItemsAction;
    short HandleItemsAction() override;
    void Clear() override;
    void DoubleClick() override;

    void SetReference(const unsigned char* text);
    void GetReference(unsigned char* text) const;

private:
    unsigned char mReference[kMaxLength + 1] = {0};
    std::unique_ptr<CPDialogTextItem> mField;
};

// The summary field of a list criterion: typing never edits it. Backspace
// clears the criterion, the arrows do nothing, any other key opens the
// criterion's chooser positioned by that key.
class ORVSelMaskListText : public CPDialogTextItem {
public:
    ORVSelMaskListText(ORVSelectionMaskDialog* dialog, ORVSelMaskListItem* criterion, const unsigned char* text,
                       bool selectAll);

    bool CharFilter(short modifiers, unsigned char* key) override;
    // Selects the whole text.
    bool HandleMouseDown() override;

private:
    ORVSelMaskListItem* mCriterion;
};

// A criterion whose values are chosen in a chooser, summarised in item 22.
class ORVSelMaskListItem : public ORVSelectionMaskItem {
public:
    using ORVSelectionMaskItem::ORVSelectionMaskItem;
    ~ORVSelMaskListItem() override;

    using ORVSelectionMaskItem::HandleItemsAction;
    short HandleItemsAction() override;
    bool HandleItemAction(short hit) override;
    void DoubleClick() override;
    // Opens the chooser with `key` replayed; the base refreshes the list.
    virtual void ChooseItems(unsigned char key, short modifiers);

protected:
    // Shows the summary in item 22 when the controls exist; redraws the list.
    void ShowChoice();

private:
    std::unique_ptr<ORVSelMaskListText> mText;
};

// Records of a resource set; no ID chosen means every record.
class ORVSelMaskResItem : public ORVSelMaskListItem {
public:
    ORVSelMaskResItem(ORVSelectionMaskDialog* dialog, short list, short index, CPResourceSet* set);

    unsigned char* GetSelectionStr(unsigned char* text, short width) override;
    void Clear() override;
    void ChooseItems(unsigned char key, short modifiers) override;

    // Empties the choice, then loads the IDs of `ids` (count then IDs) when
    // given.
    void SetSelection(Handle ids);
    // Saves the IDs into *ids (a new handle when null) when `ids` is given.
    void GetSelection(Handle* ids) const;

    const CPArray_T<short>& GetChosenIDs() const { return mIDs; }
    CPResourceSet* GetResourceSet() const { return mSet; }

private:
    CPResourceSet* mSet;
    CPArray_T<short> mIDs{5};
};

class ORVSelMaskMonthItem : public ORVSelMaskListItem {
public:
    ORVSelMaskMonthItem(ORVSelectionMaskDialog* dialog, short list, short index);

    // Empty for every month; "-" for none, which selects nothing.
    unsigned char* GetSelectionStr(unsigned char* text, short width) override;
    void Clear() override;
    void ChooseItems(unsigned char key, short modifiers) override;

    // Twelve flags, January first.
    void SetMonths(const unsigned char* flags);
    void SetMonths(const bool* flags);
    void GetMonths(unsigned char* flags) const;
    void GetMonths(bool* flags) const;

private:
    std::array<bool, 12> mMonths{};
};

// One to three states, each a check box; every state ticked selects
// everything.
class ORVSelMaskStateItem : public ORVSelectionMaskItem {
public:
    ORVSelMaskStateItem(ORVSelectionMaskDialog* dialog, short list, short index, short count);
    ~ORVSelMaskStateItem() override;

    unsigned char* GetSelectionStr(unsigned char* text, short width) override;
    using ORVSelectionMaskItem::HandleItemsAction;
    short HandleItemsAction() override;
    void Clear() override;
    void DoubleClick() override {}

    // A position beyond the criterion's states is set true.
    void SetState(bool first, bool second, bool third);
    // Writes the flags whose address is given; true when one of the
    // criterion's states is unticked.
    bool GetState(bool* first, bool* second, bool* third) const;
    bool GetState(unsigned char* first, unsigned char* second, unsigned char* third) const;

    short GetNbOfStates() const { return mCount; }
    void SetCaption(short state, const unsigned char* caption);

private:
    short mCount;
    std::array<bool, 3> mFlags{};
    std::array<bool, 3> mDefaults{true, true, true};
    std::array<std::array<unsigned char, 256>, 3> mCaptions{};
    std::array<std::unique_ptr<CPDialogCheckBox>, 3> mBoxes;
};

class ORVSelMaskBoolItem : public ORVSelMaskStateItem {
public:
    ORVSelMaskBoolItem(ORVSelectionMaskDialog* dialog, short list, short index);
};

class ORVSelMaskStatusOpItem : public ORVSelMaskStateItem {
public:
    ORVSelMaskStatusOpItem(ORVSelectionMaskDialog* dialog, short list, short index);
};

class ORVSelMaskEtatFactureItem : public ORVSelMaskStateItem {
public:
    ORVSelMaskEtatFactureItem(ORVSelectionMaskDialog* dialog, short list, short index);
};

// Where to search (menu 40) and whether in split lines. The editors set the
// two switches before showing the dialog and read and write the mode and
// the split-line flag directly.
class ORVSelMaskSearchItem : public ORVSelectionMaskItem {
public:
    ORVSelMaskSearchItem(ORVSelectionMaskDialog* dialog, short list, short index);
    ~ORVSelMaskSearchItem() override;

    // Never empty.
    unsigned char* GetSelectionStr(unsigned char* text, short width) override;
    using ORVSelectionMaskItem::HandleItemsAction;
    short HandleItemsAction() override;
    void Clear() override;
    void DoubleClick() override;

    // Entries 2 to 4 of the mode combo are offered only with the list modes.
    void SetListModes(bool on) { mListModes = on; }
    bool GetListModes() const { return mListModes; }
    // The split-line check box is enabled only with this switch.
    void SetSplitLinesSwitch(bool on) { mSplitLinesSwitch = on; }
    bool GetSplitLinesSwitch() const { return mSplitLinesSwitch; }
    void SetMode(short mode) { mMode = mode; }
    short GetMode() const { return mMode; }
    void SetSubOperations(bool on) { mSubOperations = on; }
    bool GetSubOperations() const { return mSubOperations; }

private:
    bool mListModes = false;
    bool mSplitLinesSwitch = true;
    short mMode = 1;
    bool mSubOperations = true;
    std::unique_ptr<CPDialogComboItem> mCombo;
    std::unique_ptr<CPDialogCheckBox> mCheck;
};

// The title of entry `entry` (1-based) of menu description `menu` in Mac
// Roman; empty when there is none.
unsigned char* ORVSelMenuEntryTitle(short menu, short entry, unsigned char* text);
