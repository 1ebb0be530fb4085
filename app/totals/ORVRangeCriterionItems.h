#pragma once
// The range criteria of the selection-mask editor: a comparator chosen from
// a menu description (1 selects everything; 2, 3, 6 and 7 take one bound;
// 4 and 5 two, with "et" between them) and the bounds, for amounts,
// statement, cheque and piece numbers, dates, integers and amounts with a
// direction. Also the date field of the date criteria, which takes a date
// or a date formula.

#include "app/totals/ORVSelectionMaskEditor.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/dialogs/CPDialogTextItems.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Comparator menus.
inline constexpr short kORVSelAmountMenu = 33;
inline constexpr short kORVSelDateMenu = 34;
inline constexpr short kORVSelNumberMenu = 35;
inline constexpr short kORVSelReconcileDateMenu = 36;
inline constexpr short kORVSelStatementMenu = 37;

class ORVSelMaskLimitItem : public ORVSelectionMaskItem {
public:
    ORVSelMaskLimitItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu);
    ~ORVSelMaskLimitItem() override;

    // Empty for comparator 1; otherwise the comparator's title and the
    // bounds. The width is not used.
    unsigned char* GetSelectionStr(unsigned char* text, short width) override;
    using ORVSelectionMaskItem::HandleItemsAction;
    short HandleItemsAction() override;
    void UpdateItems() override;
    void DoubleClick() override;

    // The title of the current comparator's entry; empty without one.
    virtual unsigned char* GetComparatorText(short comparator, unsigned char* text) const;
    // After each pass: 1 puts the combo back to entry 1, 0 and 2 take its
    // entry as the comparator.
    virtual void HandleAction(ORVSelActions result);

    short GetComparator() const { return mComparator; }
    short GetMenuID() const { return mMenu; }

protected:
    // Whether the comparator takes one bound, two.
    static bool TakesFirstBound(short comparator) { return comparator > 1; }
    static bool TakesSecondBound(short comparator) { return comparator == 4 || comparator == 5; }

    // The bounds as the summary writes them.
    virtual unsigned char* BoundText(int bound, unsigned char* text) const = 0;
    // The field of a bound on `item`, made from the bound.
    virtual std::unique_ptr<CPDialogTextItem> MakeBoundField(short item, int bound) = 0;
    // Bound := the field's content.
    virtual void ReadBoundField(CPDialogTextItem& field, int bound) = 0;
    // The field emptied (0 for numbers).
    virtual void EmptyBoundField(CPDialogTextItem& field);

    // Summary of `comparator` with the given bound texts.
    unsigned char* Summary(short comparator, const unsigned char* first, const unsigned char* second,
                           unsigned char* text) const;

    short mComparator = 1;
    // The controls while the edit loop runs: those UpdateItems sets.
    std::unique_ptr<CPDialogComboItem> mCombo;
    std::unique_ptr<CPDialogStaticTextItem> mAnd;
    std::unique_ptr<CPDialogTextItem> mFirstField;
    std::unique_ptr<CPDialogTextItem> mSecondField;
    std::unique_ptr<CPDialogDisabledTextItem> mFirstPlaceholder;
    std::unique_ptr<CPDialogDisabledTextItem> mSecondPlaceholder;

private:
    short mMenu;
    // The titles of the comparator menu's entries, Mac Roman.
    std::vector<std::string> mEntries;
};

// Two amounts.
class ORVSelMaskMontantItem : public ORVSelMaskLimitItem {
public:
    using ORVSelMaskLimitItem::ORVSelMaskLimitItem;
    void Clear() override;
    // Both bounds are always copied.
    void SetMontant(short comparator, double first, double second);
    void GetMontant(short* comparator, double* first, double* second) const;

protected:
    unsigned char* BoundText(int bound, unsigned char* text) const override;
    std::unique_ptr<CPDialogTextItem> MakeBoundField(short item, int bound) override;
    void ReadBoundField(CPDialogTextItem& field, int bound) override;
    void EmptyBoundField(CPDialogTextItem& field) override;

private:
    double mBounds[2] = {0, 0};
};

// Two texts of at most `maxLength` characters. Set stores the first bound
// only with a comparator of 2 or more and the second only with 4 or 5, so
// an unused bound keeps its previous text; Get copies everything.
class ORVSelMaskTextLimitItem : public ORVSelMaskLimitItem {
public:
    ORVSelMaskTextLimitItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu, short maxLength);
    void Clear() override;
    void SetBounds(short comparator, const unsigned char* first, const unsigned char* second);
    void GetBounds(short* comparator, unsigned char* first, unsigned char* second) const;
    short GetMaxLength() const { return mMaxLength; }

protected:
    unsigned char* BoundText(int bound, unsigned char* text) const override;
    std::unique_ptr<CPDialogTextItem> MakeBoundField(short item, int bound) override;
    void ReadBoundField(CPDialogTextItem& field, int bound) override;
    const unsigned char* Bound(int bound) const { return mBounds[bound]; }

private:
    short mMaxLength;
    unsigned char mBounds[2][256] = {{0}, {0}};
};

class ORVSelMaskReleveItem : public ORVSelMaskTextLimitItem {
public:
    ORVSelMaskReleveItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu);
    void SetReleve(short comparator, const unsigned char* first, const unsigned char* second)
    {
        SetBounds(comparator, first, second);
    }
    void GetReleve(short* comparator, unsigned char* first, unsigned char* second) const
    {
        GetBounds(comparator, first, second);
    }
};

class ORVSelMaskNoChequeItem : public ORVSelMaskTextLimitItem {
public:
    ORVSelMaskNoChequeItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu);
    void SetNumero(short comparator, const unsigned char* first, const unsigned char* second)
    {
        SetBounds(comparator, first, second);
    }
    void GetNumero(short* comparator, unsigned char* first, unsigned char* second) const
    {
        GetBounds(comparator, first, second);
    }
};

class ORVSelMaskNoPieceItem : public ORVSelMaskTextLimitItem {
public:
    ORVSelMaskNoPieceItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu);
    void SetNumero(short comparator, const unsigned char* first, const unsigned char* second)
    {
        SetBounds(comparator, first, second);
    }
    void GetNumero(short* comparator, unsigned char* first, unsigned char* second) const
    {
        GetBounds(comparator, first, second);
    }
};

// Dates or date formulas.
class ORVSelMaskDateItem : public ORVSelMaskTextLimitItem {
public:
    ORVSelMaskDateItem(ORVSelectionMaskDialog* dialog, short list, short index, short menu);
    void SetDate(short comparator, const unsigned char* first, const unsigned char* second)
    {
        SetBounds(comparator, first, second);
    }
    void GetDate(short* comparator, unsigned char* first, unsigned char* second) const
    {
        GetBounds(comparator, first, second);
    }

protected:
    std::unique_ptr<CPDialogTextItem> MakeBoundField(short item, int bound) override;
};

// Two integers, kept as double; conversions to integers truncate.
class ORVSelMaskLongItem : public ORVSelMaskLimitItem {
public:
    using ORVSelMaskLimitItem::ORVSelMaskLimitItem;
    void Clear() override;
    void SetLong(short comparator, std::int64_t first, std::int64_t second);
    void GetLong(short* comparator, std::int64_t* first, std::int64_t* second) const;
    void GetLong(short* comparator, short* first, short* second) const;

protected:
    unsigned char* BoundText(int bound, unsigned char* text) const override;
    std::unique_ptr<CPDialogTextItem> MakeBoundField(short item, int bound) override;
    void ReadBoundField(CPDialogTextItem& field, int bound) override;
    void EmptyBoundField(CPDialogTextItem& field) override;

private:
    double mBounds[2] = {0, 0};
};

// An amount with a direction: 1 any amount, 2 an expense, 3 a receipt. The
// mask holds an expense range as negative amounts, lowest first, while the
// editor shows positive amounts.
class ORVSelMaskDepRecItem : public ORVSelMaskLimitItem {
public:
    ORVSelMaskDepRecItem(ORVSelectionMaskDialog* dialog, short menu);

    // "Montant", "Dépense" or "Recette" by direction.
    unsigned char* GetRubriqueStr() override;
    using ORVSelMaskLimitItem::HandleItemsAction;
    short HandleItemsAction() override;
    // Comparator 1 and bounds 0; the direction stays.
    void Clear() override;
    void DoubleClick() override;

    void SetMontant(short direction, short comparator, double first, double second);
    void GetMontant(short* direction, short* comparator, double* first, double* second) const;

    short GetDirection() const { return mDirection; }

protected:
    unsigned char* BoundText(int bound, unsigned char* text) const override;
    std::unique_ptr<CPDialogTextItem> MakeBoundField(short item, int bound) override;
    void ReadBoundField(CPDialogTextItem& field, int bound) override;
    void EmptyBoundField(CPDialogTextItem& field) override;

private:
    short mDirection = 1;
    double mBounds[2] = {0, 0};
    unsigned char mDirectionHeading[256] = {0};
    std::unique_ptr<CPDialogComboItem> mDirectionCombo;
};

// The same, headed "<direction> TVA".
class ORVSelMaskDepRecTvaItem : public ORVSelMaskDepRecItem {
public:
    using ORVSelMaskDepRecItem::ORVSelMaskDepRecItem;
    unsigned char* GetRubriqueStr() override;

private:
    unsigned char mTvaHeading[256] = {0};
};

// A date or a date formula. A typed letter opens the chooser of the date
// functions positioned at that letter; the chosen function goes in with
// its parameters selected.
class CPDialogTextDateItem : public CPDialogTextItem {
public:
    // `position` (not owned) is where the function chooser shows.
    CPDialogTextDateItem(CPDialog* dialog, short item, const unsigned char* text, bool selectAll, short maxLength,
                         Point* position);

    bool CharFilter(short modifiers, unsigned char* key) override;
    // An empty text, a date or a formula of the date functions that
    // evaluates; otherwise the evaluator's message (list 266).
    bool IsValid(unsigned char* message) override;

private:
    Point* mPosition;
};
