#pragma once
// The selection-mask editor: the modal dialog on description 1001 in which
// one mask is edited, the list of its criteria, the base of every criterion
// and the interface through which an operation-mask editor reaches the
// reference lists of an account or of the group.
//
// The concrete editors derive from ORVSelectionMaskDialog_T<Mask>: they
// create the criteria in row order and copy a mask into them and back
// through the criteria's Set and Get operations; the editing loop is the
// base's: while a row is selected, that row's criterion runs its edit loop
// and hands back the hit that ended it, and the dialog answers the buttons
// and the saved-selections pop-up.

#include "framework/core/CPGeometry.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"
#include "framework/persistence/CPResourceSet.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class CPDialogGroupBoxItem;
class CPResourceSetPopUpItem;
class CPVariablesProvider;
class ORVSelectionMaskDialog;
class ORVSelectionMaskItem;
struct CPNullStruct;

inline constexpr short kORVSelectionMaskDialogID = 1001;

// Items of the dialog.
enum : short {
    kORVSelOKItem = 1,
    kORVSelCancelItem = 2,
    kORVSelSaveItem = 3,
    kORVSelRenameItem = 4,
    kORVSelListItem = 5,
    kORVSelPopUpItem = 6,
    kORVSelDetailBoxItem = 7,
    kORVSelFirstDetailItem = 8,
    kORVSelLastDetailItem = 39,
    kORVSelResetItem = 40,
};

// Entries of the saved-selections pop-up (menu 42).
enum : short { kORVSelEntryAll = 1, kORVSelEntryCustom = 2, kORVSelEntryDelete = 3 };

// The result of one pass of a criterion's edit loop.
using ORVSelActions = unsigned char;
enum : ORVSelActions {
    kORVSelActionEnd = 0,      // the loop ends, the hit goes back to the editor
    kORVSelActionCleared = 1,  // the criterion has just been cleared
    kORVSelActionChanged = 2,  // the user acted on the criterion's controls
};

// The reference lists of one account or of the group, as the operation-mask
// editors offer them.
class ORVSelectionHandler {
public:
    virtual ~ORVSelectionHandler() = default;
    virtual CPResourceSet* GetModes() = 0;
    virtual CPResourceSet* GetCategories() = 0;
    virtual CPResourceSet* GetAffectations() = 0;
    virtual CPResourceSet_T<CPNullStruct>* GetDico() = 0;
    virtual CPVariablesProvider* GetVariables() = 0;
    virtual CPResourceSet* GetTiers() = 0;
    virtual CPResourceSet* GetAffaires() = 0;
    virtual CPResourceSet* GetTauxTva() = 0;
};

template <class Mask>
class ORVSelectionHandler_T : public ORVSelectionHandler {
public:
    // The saved masks.
    virtual CPResourceSet_T<Mask>* GetSelections() = 0;
};

// The criteria list: one row per criterion, its heading and a summary.
class ORVSelectionListItem : public CPDialogListItem {
public:
    static constexpr short kRowHeight = 18;

    ORVSelectionListItem(ORVSelectionMaskDialog* dialog, bool focus);

    // Backspace only asks for the selected criterion to be cleared; the
    // running pass consumes the request.
    void HandleKeyDown(unsigned char key, short modifiers) override;
    // Marks the double-click for the running edit loop; never ends the
    // dialog.
    bool DoubleClick(std::int64_t row) override;
    void DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected) override;

    // The heading of the criterion at `row` (empty without one).
    virtual unsigned char* GetStringRow(std::int64_t row, unsigned char* text);
    virtual void ResetClear() { mClearAsked = false; }
    virtual bool ClearAsked() const { return mClearAsked; }

private:
    ORVSelectionMaskDialog* mMaskDialog;
    bool mClearAsked = false;
};

class ORVSelectionMaskDialog : public CPDialog {
public:
    static constexpr std::int64_t kMaxCriteria = 32;

    // `set` holds the saved masks (not owned); `named` shows "Renommer"
    // instead of "Mémoriser"; `position` (not owned) is where every chooser
    // a criterion opens shows.
    ORVSelectionMaskDialog(CPResourceSet& set, bool named, Point* position);
    // Deletes the criteria in row order, then the detail box, the list and
    // the pop-up.
    ~ORVSelectionMaskDialog() override;

    void RefreshCell(std::int64_t row);
    // Erases the detail box.
    void InvalDetailRect(CPGraphicEnv* env);

    // Supplied by the concrete editor.
    virtual void SetCustomSelection() = 0;
    virtual void GetCustomSelection() = 0;
    virtual CPVariablesProvider* GetVariables() = 0;
    virtual CPResourceSet_T<CPNullStruct>* GetDico() = 0;
    virtual bool SaveSelection(unsigned char* name) = 0;
    virtual bool ChooseSelection(short id) = 0;

    // The "Dico" button of the label criterion, acting on text item `field`
    // and sharing `buffer` (256 bytes) with it. The base button offers the
    // variables of GetVariables(); an editor whose button also offers the
    // dictionary makes its own.
    virtual std::unique_ptr<CPDialogItem> MakeVariablesButton(short item, short field, unsigned char* buffer);

    // Backspace in the criteria list reaches the list and ends the pass as
    // a hit on it; other keys go as the base dialog lets them.
    bool FilterProc(unsigned char key, short modifiers, short* item) override;

    CPResourceSetPopUpItem& GetSelectionsPopUp() const { return *mPopUp; }
    ORVSelectionListItem& GetCriteriaList() const { return *mList; }
    CPDialogGroupBoxItem& GetDetailBox() const { return *mDetailBox; }
    CPResourceSet& GetSelectionSet() const { return mSet; }
    Point* GetChooserPosition() const { return mPosition; }
    bool IsNamed() const { return mNamed; }
    // Shows "Personnalisée" in the saved-selections pop-up.
    void SetCustomEntry();

    // Where the editing loop places the dialog for the whole call and
    // stores the place it was left at, by any path (not owned; null: the
    // default place, nothing stored).
    void SetDialogPosition(Point* position) { mDialogPosition = position; }
    Point* GetDialogPosition() const { return mDialogPosition; }

    bool IsDoubleClickPending() const { return mDoubleClick; }
    void SetDoubleClickPending(bool pending) { mDoubleClick = pending; }

    // The registry of criteria. Register answers the row; a 33rd criterion
    // is refused with CPException 7 and nothing registered.
    std::int64_t RegisterCriterion(ORVSelectionMaskItem* criterion);
    void UnregisterCriterion(std::int64_t row);
    std::int64_t GetNbOfCriteria() const { return mCount; }
    // Null outside the registered rows.
    ORVSelectionMaskItem* GetCriterion(std::int64_t row) const;

protected:
    // The editing of one mask. `name` (256 bytes, may be null or empty for
    // none) is the title and, when the saved selections hold one of that
    // name, the selection the pop-up shows ("Personnalisée" otherwise);
    // "Renommer" replaces it in place. `load` copies the caller's mask into
    // the criteria before the dialog shows, `store` copies the criteria
    // into it on OK, the only path that writes it. Saving, deleting and
    // choosing saved selections act on the set at once. True on OK.
    bool RunSelectionLoop(unsigned char* name, const std::function<void()>& load,
                          const std::function<void()>& store);
    // "Tout" and "Remise à zéro": GetCustomSelection, then every criterion
    // cleared, the list redrawn and "Tout" shown.
    virtual void ClearSelection();
    // "Supprimer…": the user chooses one saved selection, which is removed;
    // the pop-up shows "Personnalisée" in every case.
    virtual void DeleteSelections();
    // "Renommer": asks a new name, pre-filled with `name`; a confirmed text
    // that is not empty replaces it and becomes the title.
    virtual void RenameSelection(unsigned char* name);
    // `name` as the dialog's title.
    void ShowSelectionName(const unsigned char* name);
    void RefreshCriteria();

private:
    void HandleSelectionsPopUp();

    CPResourceSet& mSet;
    std::unique_ptr<CPResourceSetPopUpItem> mPopUp;
    bool mNamed;
    std::unique_ptr<ORVSelectionListItem> mList;
    std::unique_ptr<CPDialogGroupBoxItem> mDetailBox;
    bool mDoubleClick = false;
    Point* mPosition;
    Point* mDialogPosition = nullptr;
    // The criteria register themselves here and the dialog deletes them.
    std::array<ORVSelectionMaskItem*, kMaxCriteria> mCriteria{};
    std::int64_t mCount = 0;
};

// The editor of one kind of mask: the set of saved masks typed, and the
// mask's way in and out of the criteria. The mask (and the set) may stay
// incomplete types where the editor is only run. `Set` is the saved masks'
// set: a typed set of them unless the masks live above the set's floor and
// the set takes them through typed entries of its own.
template <class Mask, class Set = CPResourceSet_T<Mask>>
class ORVSelectionMaskDialog_T : public ORVSelectionMaskDialog {
public:
    ORVSelectionMaskDialog_T(Set& set, bool named, Point* position)
        : ORVSelectionMaskDialog(set, named, position), mSelections(set)
    {
    }
    Set& GetSelections() const { return mSelections; }

    // Every criterion from `mask`.
    virtual void SetSelectionMask(const Mask& mask) = 0;
    // `mask` from every criterion.
    virtual void GetSelectionMask(Mask* mask) = 0;
    // Runs the dialog over `mask` (written on OK only) and the name of the
    // saved selection (see RunSelectionLoop). True on OK; false, nothing
    // shown, without a mask.
    virtual bool EditSelectionMask(unsigned char* name, Mask* mask)
    {
        if (mask == nullptr)
            return false;
        return RunSelectionLoop(name, [this, mask] { SetSelectionMask(*mask); },
                                [this, mask] { GetSelectionMask(mask); });
    }

protected:
    // Saves the current criteria under `name`: over the saved selection of
    // that name when `replace()` confirms it, else as a new one (whose name
    // the set may make its own, written back into `name`); then chooses it
    // in the pop-up and shows its name. Answers its id.
    template <class Confirm>
    short StoreSelection(unsigned char* name, const Confirm& replace)
    {
        Mask mask;
        GetSelectionMask(&mask);
        Set& set = GetSelections();
        short id = set.ResourceExists(name) ? set.GetResourceID(name) : 0;
        if (id != 0 && replace()) {
            set.SetResource(id, mask);
        } else {
            id = set.GetUniqueID();
            short position = 0;
            set.AddResource(id, name, mask, &position);
            set.GetResourceName(id, name);
        }
        GetSelectionsPopUp().SetValue(id);
        ShowSelectionName(name);
        return id;
    }

private:
    Set& mSelections;
};

// The base of every criterion: it registers as the next row of its dialog
// at construction and runs the edit loop while its row is selected.
class ORVSelectionMaskItem {
public:
    // The heading is entry `index` of string list `list`; `style` is the
    // heading's text face in the list.
    ORVSelectionMaskItem(ORVSelectionMaskDialog* dialog, short list, short index, unsigned char style);
    virtual ~ORVSelectionMaskItem();
    ORVSelectionMaskItem(const ORVSelectionMaskItem&) = delete;
    ORVSelectionMaskItem& operator=(const ORVSelectionMaskItem&) = delete;

    virtual unsigned char* GetRubriqueStr();
    // The summary of the setting (at most 255 characters) for a summary
    // column `width` units wide; empty when the criterion selects
    // everything.
    virtual unsigned char* GetSelectionStr(unsigned char* text, short width);
    virtual unsigned char GetStyle() const { return mStyle; }
    // The edit loop; answers the hit that ended it.
    virtual short HandleItemsAction();
    // One pass of the edit loop.
    virtual ORVSelActions HandleItemsAction(short* hit);
    virtual void UpdateItems() {}
    // A hit on one of the criterion's controls: the dialog's default
    // action; true when that would end the dialog.
    virtual bool HandleItemAction(short hit);
    virtual void Clear() {}
    virtual void DoubleClick() {}

    ORVSelectionMaskDialog* GetDialog() const { return mDialog; }
    short GetRow() const { return mRow; }
    void RefreshRow() { mDialog->RefreshCell(mRow); }

protected:
    // Runs passes until one ends the loop, calling `after` with every
    // result; answers the last hit.
    short RunEditLoop(const std::function<void(ORVSelActions)>& after);
    unsigned char* Heading() { return mHeading; }

private:
    ORVSelectionMaskDialog* mDialog;
    unsigned char mHeading[256] = {0};
    unsigned char mStyle;
    short mRow;
};
