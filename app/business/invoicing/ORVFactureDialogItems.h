#pragma once
// The items of the invoice dialog's "Articles" tab: the edit row's fields,
// the lines list, the column header above it and the totals panel below it.
// Each keeps a plain pointer to its dialog; the drawn ones draw from its
// working document on every drawing and keep no totals of their own.

#include <cstdint>

#include "app/group/business/ORVBusinessSubResourceSets.h"
#include "framework/dialogs/CPDialogItems.h"
#include "framework/dialogs/CPDialogLists.h"
#include "framework/dialogs/CPDialogTextItems.h"
#include "framework/dialogs/CPResourceSetDialogItems.h"

class ORVFactureDialogClass;

// Item 43: the captions of the lines' columns, centred on the dialog's
// column grid; without VAT "PU HT" spans the VAT column's room.
class ORVFactureHeaderItem : public CPDialogCustomItem {
public:
    explicit ORVFactureHeaderItem(ORVFactureDialogClass* dialog);
    void Draw(CPGraphicEnv* env, Rect rect) override;

private:
    ORVFactureDialogClass* mDialog;
};

// Item 45: in a frame, the VAT of each rate and the purchase total with the
// margin on the left; the eco-participation and, in bold, the total before
// tax (with VAT: then the VAT and the total including it) on the right.
class ORVFactureTotauxItem : public CPDialogCustomItem {
public:
    explicit ORVFactureTotauxItem(ORVFactureDialogClass* dialog);
    void Draw(CPGraphicEnv* env, Rect rect) override;

private:
    ORVFactureDialogClass* mDialog;
};

// Items 35 (and its designation twin): an edit field that completes what is
// typed from the catalogue articles; showing a proposal fills the edit row
// from its article. The reference item matches references and bar codes and
// shows a bar code when only the bar code begins with the typed text; the
// designation item matches and shows the articles' names.
class ORVFactureArticleTextItem : public CPDialogAutoTextItem {
public:
    ORVFactureArticleTextItem(ORVFactureDialogClass* dialog, short item, CPResourceSet_T<Article>& articles,
                              bool byReference, short maxLength);

    bool SetFilter(const unsigned char* prefix) override;
    short GetNbOfItems() override;
    unsigned char* GetNthItem(short n, unsigned char* out) override;
    void DisplayNthItem(short n) override;
    void Clear() override;
    // The article of proposal n (1-based), 0 outside the proposals.
    short GetNthArticle(short n);

protected:
    ORVFactureDialogClass* mDialog;

private:
    CPResourceSet_T<Article>& mArticles;
    bool mByReference;
    ORVArticlesSubResourceSet mMatches;
    unsigned char mTyped[256] = {0};
};

class ORVFactureReferenceItem : public ORVFactureArticleTextItem {
public:
    ORVFactureReferenceItem(ORVFactureDialogClass* dialog, short item, CPResourceSet_T<Article>& articles);
};

class ORVFactureDesignationItem : public ORVFactureArticleTextItem {
public:
    ORVFactureDesignationItem(ORVFactureDialogClass* dialog, short item, CPResourceSet_T<Article>& articles);
};

// Item 37: the articles with, above the empty choice, the three line
// commands and the four special lines, each group ended by a separator.
// Positions are 1-based entries of the pop-up; every query answers false or
// 0, and every setter does nothing, until the entries are added.
class ORVFactureDesignationPopUpItem : public CPResourceSetPopUpItem {
public:
    ORVFactureDesignationPopUpItem(CPDialog* dialog, short item, CPResourceSet* set, short menuID, short article);

    void ClearPopUpItem() override;
    void LoadResources() override;

    // 1 add, 2 insert, 3 remove (4 is the separator).
    bool IsLineManipulationItem() const;
    short GetLineManipulationItem() const;
    void SetLineManipulationItem(short n);
    // 1 comment, 2 start of subtotal, 3 subtotal, 4 total (5 the separator).
    bool IsSpecialItem() const;
    short GetSpecialItem() const;
    void SetSpecialItem(short kind);

private:
    short Chosen() const { return CPDialogPopUpItem::GetValue(); }

    bool mAdded = false;
    short mFirstLine = 0;
    short mFirstSpecial = 0;
};

// Item 40: the sales VAT rates with the empty choice.
class ORVFactureTauxTVAPopUpItem : public CPResourceSetPopUpItem {
public:
    ORVFactureTauxTVAPopUpItem(CPDialog* dialog, short item, CPResourceSet* set, short menuID);
};

// Item 42: the amount of the line edited.
class ORVFactureMontantTextItem : public CPDialogNumTextItem {
public:
    ORVFactureMontantTextItem(ORVFactureDialogClass* dialog, short item, short decimals, bool thousands);

private:
    ORVFactureDialogClass* mDialog;
};

// Item 44: one row per line of the working document, drawn from it; rows
// move with the mouse and the lines follow them.
class ORVFactureLignesListItem : public CPDialogListItem {
public:
    explicit ORVFactureLignesListItem(ORVFactureDialogClass* dialog);

    // Opens the article of an article line; beeps otherwise. Never ends
    // the dialog.
    bool DoubleClick(std::int64_t row) override;
    void DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected) override;
    void MoveCell(std::int64_t from, std::int64_t to) override;

private:
    ORVFactureDialogClass* mDialog;
};
