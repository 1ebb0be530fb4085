/*
 * Draws and drives the parts of the invoice dialog's article tab that need more than a stock
 * control: the header and totals panel, the completing text fields, the article pop-up with its
 * extra commands, and the lines list. None of these items keeps document data of its own; they
 * read the dialog's working document when they draw, so a change shows once they are redrawn.
 * Typing in a completing field filters the articles, and displaying a match sends its ID to the
 * dialog, which fills the edit row. The pop-up adds two groups of entries to the articles and
 * tells them apart by position. List rows count from 0 and document lines from 1, so each crossing
 * adds 1.
 */
#include "app/business/invoicing/ORVFactureDialogItems.h"

#include <cmath>

#include "app/business/invoicing/ORVFactureAmounts.h"
#include "app/business/invoicing/ORVFactureDialogClass.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"

namespace {

// The captions and sentence patterns come from this text list, by the indexes below, so reordering
// the list changes what is drawn without any compile error.
constexpr short kPanelTexts = 616;
enum : short {
    kReferenceCaption = 5,
    kDesignationCaption = 6,
    kQuantiteCaption = 7,
    kPUCaption = 8,
    kTVACaption = 9,
    kRemiseCaption = 10,
    kTotalHTCaption = 11,
    kListSeparator = 12,
    kTVARateText = 13,
    kTTCText = 14,
    kTVAText = 15,
    kTotalHTText = 16,
    kMargeText = 18,
    kEcoText = 19,
};

constexpr unsigned short kGeneva = 3;
constexpr unsigned char kPlain = 0;
constexpr unsigned char kBold = 1;
constexpr unsigned short kTextMode = 1;
unsigned char* Caption(short index, unsigned char* out)
{
    return CPStrGet(kPanelTexts, index, out);
}

// Entry `index` of the dialog's texts with ^1 to ^3 filled.
unsigned char* Filled(short index, unsigned char* out, const unsigned char* first, const unsigned char* second = nullptr,
                      const unsigned char* third = nullptr)
{
    // The pattern is loaded into `out` before the values go in, so none of the values may live in
    // `out`. A null second or third value leaves its marker in place.
    Caption(index, out);
    CPStrInsertVar(out, 1, first);
    if (second)
        CPStrInsertVar(out, 2, second);
    if (third)
        CPStrInsertVar(out, 3, third);
    return out;
}

// The margin rate cut toward zero to a whole number; a quotient a hair
// below a whole number from binary arithmetic counts as that number.
long MarginRate(double ht, double purchase)
{
    // Avoids dividing by zero: a document with no net total has a margin rate of 0.
    if (ORVFactureNearZero(ht))
        return 0;
    const double rate = 100.0 * (ht - purchase) / ht;
    // The nudge goes away from zero before the cut, following the sign. Net 30 and purchase 20
    // give 33.33, shown as 33; net 30 and purchase 40 give -33.33, shown as -33; a quotient of
    // 28.99999999999 becomes 29 instead of 28.
    return static_cast<long>(std::trunc(rate + (rate < 0 ? -1e-7 : 1e-7)));
}

}  // namespace

ORVFactureHeaderItem::ORVFactureHeaderItem(ORVFactureDialogClass* dialog)
    : CPDialogCustomItem(dialog, kORVFactureLignesHeader), mDialog(dialog)
{
}

void ORVFactureHeaderItem::Draw(CPGraphicEnv* env, Rect rect)
{
    const short* c = mDialog->GetColumns();
    const bool withTVA = mDialog->HasTVA();
    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(kGeneva, 9, kPlain, kTextMode);
    const short baseline = static_cast<short>(rect.bottom - 6);
    struct Column {
        short caption;
        short left;
        short right;
    };
    // Each caption is centred between its own left edge and that of the next column on screen. The
    // VAT column is last in the edges array but stands between unit price and discount, so the
    // price ends at c[6] with VAT and at c[4] without.
    const Column captions[] = {
        {kReferenceCaption, c[0], c[1]},
        {kDesignationCaption, static_cast<short>(c[1] - 1), c[2]},
        {kQuantiteCaption, static_cast<short>(c[2] - 1), c[3]},
        {kPUCaption, static_cast<short>(c[3] - 1), withTVA ? c[6] : c[4]},
        {kTVACaption, static_cast<short>(c[6] - 1), c[4]},
        {kRemiseCaption, static_cast<short>(c[4] - 1), c[5]},
        {kTotalHTCaption, static_cast<short>(c[5] - 1), rect.right},
    };
    unsigned char text[256];
    for (const Column& column : captions) {
        // Without VAT c[6] is 0, which would centre this caption across the whole left part of the
        // header.
        if (column.caption == kTVACaption && !withTVA)
            continue;
        env->DrawCenterString(column.left, column.right, baseline, Caption(column.caption, text));
    }
}

ORVFactureTotauxItem::ORVFactureTotauxItem(ORVFactureDialogClass* dialog)
    : CPDialogCustomItem(dialog, kORVFactureTotaux), mDialog(dialog)
{
}

// Recomputes every total from the working document at each draw, so the panel has no cached amount
// to keep in step. VAT details and margin go on the left, the eco amount and the totals on the
// right.
void ORVFactureTotauxItem::Draw(CPGraphicEnv* env, Rect rect)
{
    if (!IsVisible())
        return;
    ORVUserDocumentInterface& document = ORVUserDocumentOf(mDialog->GetPrefs());
    ORVUserStore& store = ORVUserStoreOf(mDialog->GetPrefs());
    const short decimals = document.GetDecimals();
    const bool thousands = document.GetThousands();
    CPArray_T<FactureTVATotal> rates;
    double ht = 0, tva = 0, ttc = 0, eco = 0, purchase = 0;
    mDialog->GetWorkingFacture().CalculateTotal(&document, store.GetArticles(), store.GetTVAs(), rates, false, &ht,
                                                &tva, &ttc, &eco, &purchase, decimals);
    const bool withTVA = mDialog->HasTVA();

    env->SetForeColor(kCPBlackColor);
    env->SetTextStyle(kGeneva, 10, kPlain, kTextMode);
    env->FrameRect(rect);

    unsigned char text[256];
    unsigned char first[256];
    unsigned char second[256];
    unsigned char third[256];
    const short left = static_cast<short>(rect.left + 5);
    const short line1 = static_cast<short>(rect.top + 12);
    const short line2 = static_cast<short>(rect.top + 25);
    // Builds the list of VAT amounts by rate for the upper line. These are Pascal strings, so a
    // zero first byte means the list is still empty.
    if (withTVA) {
        unsigned char separator[256];
        Caption(kListSeparator, separator);
        unsigned char list[256] = {0};
        for (unsigned int i = 1; i <= rates.GetNumItems(); ++i) {
            FactureTVATotal rate;
            rates.GetArrayItem(i, &rate);
            // Rates that bring no VAT are left out before the separator is added, so no separator
            // is left dangling at either end.
            if (ORVFactureNearZero(rate.totalTVA))
                continue;
            if (list[0] != 0)
                CPStrConcat(list, separator);
            // Rate and amount need separate buffers, because both are converted before the pattern
            // is filled in `text`.
            CPStrConcat(list, Filled(kTVARateText, text, MacNumToStr(rate.taux, first, 1, false),
                                     MacNumToStr(rate.totalTVA, second, 2, false)));
        }
        if (list[0] != 0)
            env->DrawLeftString(left, line1, list);
    }
    // The margin is shown only when a purchase cost is known; with none, the whole net total would
    // pass for margin. It moves up to the first line when no VAT list takes that place.
    if (!ORVFactureNearZero(purchase)) {
        CPLongToString(static_cast<std::int32_t>(MarginRate(ht, purchase)), third);
        Filled(kMargeText, text, MacNumToStr(purchase, first, decimals, thousands),
               MacNumToStr(ht - purchase, second, decimals, thousands), third);
        env->DrawLeftString(left, withTVA ? line2 : line1, text);
    }

    short right = static_cast<short>(rect.right - 5);
    if (!ORVFactureNearZero(eco))
        env->DrawRightString(right, line1, Filled(kEcoText, text, MacNumToStr(eco, first, decimals, thousands)));
    // The face stays bold from here on, so the widths measured below are those of the bold text
    // actually drawn.
    env->SetTextFace(kBold);
    // The three totals are laid out from right to left, so on screen they read net, VAT, total
    // including tax. Each one's width plus a gap of 5 fixes where the next ends: with a right edge
    // of 395 and a text 90 wide, the next ends at 300.
    if (withTVA) {
        unsigned char separator[256];
        Caption(kListSeparator, separator);
        Filled(kTTCText, text, MacNumToStr(ttc, first, decimals, thousands));
        env->DrawRightString(right, line2, text);
        right = static_cast<short>(right - env->GetStringWidth(text) - 5);
        CPStrConcat(Filled(kTVAText, text, MacNumToStr(tva, first, decimals, thousands)), separator);
        env->DrawRightString(right, line2, text);
        right = static_cast<short>(right - env->GetStringWidth(text) - 5);
        CPStrConcat(Filled(kTotalHTText, text, MacNumToStr(ht, first, decimals, thousands)), separator);
        env->DrawRightString(right, line2, text);
    } else {
        // Without VAT the net total is the only amount, so it takes the right edge and needs no
        // separator.
        env->DrawRightString(right, line2, Filled(kTotalHTText, text, MacNumToStr(ht, first, decimals, thousands)));
    }
}

// The edit row's completing fields ---------------------------------------------

ORVFactureArticleTextItem::ORVFactureArticleTextItem(ORVFactureDialogClass* dialog, short item,
                                                     CPResourceSet_T<Article>& articles, bool byReference,
                                                     short maxLength)
    : CPDialogAutoTextItem(dialog, item, nullptr, false, maxLength),
      mDialog(dialog),
      mArticles(articles),
      mByReference(byReference),
      mMatches(articles, true, byReference, false, nullptr)
{
}

// Answers whether there is something to propose. With automatic completion off it returns before
// touching the matches, which keep their earlier filter.
bool ORVFactureArticleTextItem::SetFilter(const unsigned char* prefix)
{
    CPDialogAutoTextItem::SetFilter(prefix);
    if (!GetModeAuto())
        return false;
    // The typed text is kept because GetNthItem compares it with the reference to choose which
    // code to show.
    CPStrCopy(prefix, mTyped);
    mMatches.SetFilter(mTyped);
    return mMatches.GetResourcesCount() > 0;
}

short ORVFactureArticleTextItem::GetNbOfItems()
{
    return mMatches.GetResourcesCount();
}

// The article ID of match `n`, counted from 1, or 0 when `n` is outside the current matches.
short ORVFactureArticleTextItem::GetNthArticle(short n)
{
    if (n < 1 || n > mMatches.GetResourcesCount())
        return 0;
    return mMatches.GetNthResource(n, true);
}

// Gives the text proposed for match `n`: the article's name in the designation field, a code in
// the reference field. `out` is emptied first, so an index out of range or an unreadable record
// gives an empty string.
unsigned char* ORVFactureArticleTextItem::GetNthItem(short n, unsigned char* out)
{
    out[0] = 0;
    const short id = GetNthArticle(n);
    if (id == 0)
        return out;
    Article article;
    CPResourceSet_T<Article>& master = mArticles;
    if (!mByReference)
        return master.GetResourceName(id, out);
    if (!master.ReadResource(id, &article, sizeof article))
        return out;
    unsigned char reference[256];
    // The field's first byte is its length, so its capacity in characters is its size less one;
    // the same holds for the bar code below.
    CPStrCopy(article.reference, reference, short(sizeof article.reference - 1));
    // Proposes the code the user is typing. With "3760" typed, an article with reference "VIS-10"
    // and bar code "3760123" is proposed by its bar code, since its reference does not begin with
    // the typed text.
    if (CPStrBeginsWith(reference, mTyped, false))
        return CPStrCopy(reference, out);
    return CPStrCopy(article.codeBarre, out, short(sizeof article.codeBarre - 1));
}

// Sends the article to the dialog, which fills the rest of the edit row, then lets the base class
// display the match. An index out of range reaches the dialog as article 0.
void ORVFactureArticleTextItem::DisplayNthItem(short n)
{
    const short id = GetNthArticle(n);
    if (mByReference)
        mDialog->SetReference(id);
    else
        mDialog->SetDesignation(id, true);
    CPDialogAutoTextItem::DisplayNthItem(n);
}

// Clearing a completing field empties the whole edit row, not just this text, so no price or
// quantity stays behind from the former article.
void ORVFactureArticleTextItem::Clear()
{
    mDialog->ClearEdit();
    CPDialogAutoTextItem::Clear();
}

ORVFactureReferenceItem::ORVFactureReferenceItem(ORVFactureDialogClass* dialog, short item,
                                                 CPResourceSet_T<Article>& articles)
    : ORVFactureArticleTextItem(dialog, item, articles, true, 31)
{
}

ORVFactureDesignationItem::ORVFactureDesignationItem(ORVFactureDialogClass* dialog, short item,
                                                     CPResourceSet_T<Article>& articles)
    : ORVFactureArticleTextItem(dialog, item, articles, false, short(sizeof(LibelleLigneFacture) - 1))
{
}

// The designation pop-up ---------------------------------------------------------

namespace {

// The order matters: an entry's place here, counted from 1, is the number GetLineManipulationItem
// answers.
const char* const kLineCommands[] = {"Ajouter une ligne", "Insérer une ligne", "Supprimer une ligne"};
// Same order as the special line kinds 1 to 4, since GetSpecialItem derives the kind from the
// entry's place.
const char* const kSpecialEntries[] = {"Commentaire", "Début sous-total", "Sous-total", "Total"};
constexpr short kLineGroup = 4;     // three commands and a separator
constexpr short kSpecialGroup = 5;  // four special lines and a separator

}  // namespace

ORVFactureDesignationPopUpItem::ORVFactureDesignationPopUpItem(CPDialog* dialog, short item, CPResourceSet* set,
                                                               short menuID, short article)
    : CPResourceSetPopUpItem(dialog, item, set, menuID, 0, true, true, true, true, true)
{
    // The base loaded itself before this class's entries could be added.
    ORVFactureDesignationPopUpItem::ClearPopUpItem();
    // Must come before SetValue, because inserting the added entries moves the articles down in
    // the menu.
    ORVFactureDesignationPopUpItem::LoadResources();
    SetValue(article);
    // The initial choice is not an edit by the user, so the item must not start out as changed.
    SetDirty(false);
}

// Takes out the added entries before the base class clears its own. Does nothing to them when they
// are not in the menu, so it can be called twice in a row.
void ORVFactureDesignationPopUpItem::ClearPopUpItem()
{
    if (mAdded) {
        // The position stays the same on each turn because every deletion moves the following
        // entries up by one.
        for (short i = 0; i < kSpecialGroup; ++i)
            DeleteItem(mFirstSpecial);
        for (short i = 0; i < kLineGroup; ++i)
            DeleteItem(mFirstLine);
        mAdded = false;
    }
    CPResourceSetPopUpItem::ClearPopUpItem();
}

// Inserts both groups after the base class has loaded the articles, then records where each
// starts. Those positions are what the tests and setters below rely on, so they must be recorded
// again on every reload.
void ORVFactureDesignationPopUpItem::LoadResources()
{
    CPResourceSetPopUpItem::LoadResources();
    unsigned char text[256];
    const short p = GetFirstItem();
    for (short i = 0; i < 3; ++i)
        InsertItem(static_cast<short>(p + i), CPUtf8ToPString(kLineCommands[i], text));
    InsertItem(static_cast<short>(p + 3), nullptr);
    // Asked again rather than reusing `p`, because the first group has been inserted since.
    const short q = GetFirstItem();
    for (short i = 0; i < 4; ++i)
        InsertItem(static_cast<short>(q + i), CPUtf8ToPString(kSpecialEntries[i], text));
    InsertItem(static_cast<short>(q + 4), nullptr);
    mFirstLine = p;
    mFirstSpecial = q;
    mAdded = true;
}

// The range takes in the group's separator as well as its three commands. If the group starts at
// entry 1, it covers entries 1 to 4.
bool ORVFactureDesignationPopUpItem::IsLineManipulationItem() const
{
    return mAdded && Chosen() >= mFirstLine && Chosen() < mFirstLine + kLineGroup;
}

// The chosen command: 1 to append a line, 2 to insert one, 3 to delete one; 0 when the choice lies
// outside this group.
short ORVFactureDesignationPopUpItem::GetLineManipulationItem() const
{
    return IsLineManipulationItem() ? static_cast<short>(Chosen() - mFirstLine + 1) : short{0};
}

void ORVFactureDesignationPopUpItem::SetLineManipulationItem(short n)
{
    if (mAdded && n >= 1 && n <= kLineGroup)
        CPDialogPopUpItem::SetValue(static_cast<short>(mFirstLine + n - 1));
}

bool ORVFactureDesignationPopUpItem::IsSpecialItem() const
{
    return mAdded && Chosen() >= mFirstSpecial && Chosen() < mFirstSpecial + kSpecialGroup;
}

// The kind of special line chosen, counted from 1 for a comment, or 0 for an entry outside the
// group.
short ORVFactureDesignationPopUpItem::GetSpecialItem() const
{
    return IsSpecialItem() ? static_cast<short>(Chosen() - mFirstSpecial + 1) : short{0};
}

void ORVFactureDesignationPopUpItem::SetSpecialItem(short kind)
{
    if (mAdded && kind >= 1 && kind <= kSpecialGroup)
        CPDialogPopUpItem::SetValue(static_cast<short>(mFirstSpecial + kind - 1));
}

ORVFactureTauxTVAPopUpItem::ORVFactureTauxTVAPopUpItem(CPDialog* dialog, short item, CPResourceSet* set,
                                                       short menuID)
    : CPResourceSetPopUpItem(dialog, item, set, menuID, 0, true, true, true, true, true)
{
}

ORVFactureMontantTextItem::ORVFactureMontantTextItem(ORVFactureDialogClass* dialog, short item, short decimals,
                                                     bool thousands)
    : CPDialogNumTextItem(dialog, item, 0, decimals, thousands, false), mDialog(dialog)
{
}

// The lines list ---------------------------------------------------------------

namespace {

constexpr unsigned char kItalic = 2;

// Indexed by kind less one. The comment's entry is empty, and DrawLine shows no reference for that
// kind.
const char* const kSpecialReferences[] = {"", "-ZERO-", "-SSTOT-", "-TOTAL-"};

}  // namespace

ORVFactureLignesListItem::ORVFactureLignesListItem(ORVFactureDialogClass* dialog)
    : CPDialogListItem(dialog, kORVFactureLignes), mDialog(dialog)
{
    SetSelectionMode(1);
    EnableCellsMove(true);
}

// Opens the record of the line's article for editing, then redraws the row. Beeps for a row past
// the last line, a special line, or an article that no longer exists. Nothing is written into the
// line here.
bool ORVFactureLignesListItem::DoubleClick(std::int64_t row)
{
    const CPArray_T<LigneFacture>& lines = mDialog->GetWorkingFacture().lignes;
    CPResourceSet& articles = ORVUserStoreOf(mDialog->GetPrefs()).GetArticles();
    LigneFacture line;
    if (row >= 0 && row < std::int64_t(lines.GetNumItems())) {
        lines.GetArrayItem(static_cast<unsigned int>(row + 1), &line);
        if (line.article != 0 && articles.ResourceExists(line.article)) {
            unsigned char name[256];
            short position = 0;
            articles.GetResourceName(line.article, name);
            articles.ModifyResource(line.article, name, &position);
            RefreshCell(row);
            return false;
        }
    }
    CPBeep();
    return false;
}

// Paints one row from its document line: article lines fill all the columns, special lines show a
// label, with a code or an amount depending on their kind. Rows without a line are left to the
// base class.
void ORVFactureLignesListItem::DrawLine(CPGraphicEnv* env, std::int64_t row, Rect rect, bool selected)
{
    const CPArray_T<LigneFacture>& lines = mDialog->GetWorkingFacture().lignes;
    if (row < 0 || row >= std::int64_t(lines.GetNumItems())) {
        CPDialogListItem::DrawLine(env, row, rect, selected);
        return;
    }
    LigneFacture line;
    lines.GetArrayItem(static_cast<unsigned int>(row + 1), &line);
    // The article is tested first, so a line with an article is drawn as an article line even if
    // its reference matches a special code. Kind 0 stands for such ordinary lines.
    const short kind = line.article == 0 && line.IsSpecialItem() ? line.GetSpecialItem() : short{0};
    ORVUserDocumentInterface& document = ORVUserDocumentOf(mDialog->GetPrefs());
    ORVUserStore& store = ORVUserStoreOf(mDialog->GetPrefs());
    const short decimals = document.GetDecimals();
    const bool thousands = document.GetThousands();
    const bool withTVA = mDialog->HasTVA();

    env->SetForeColor(kCPWhiteColor);
    env->PaintRect(rect);
    env->SetForeColor(kCPBlackColor);
    const unsigned char face = kind == kLigneTexte ? kItalic : kind >= kLigneZero ? kBold : kPlain;
    env->SetTextStyle(kGeneva, 9, face, kTextMode);

    const short* c = mDialog->GetColumns();
    auto at = [&](short column) { return static_cast<short>(rect.left + column); };
    const short baseline = static_cast<short>(rect.bottom - 6);
    unsigned char text[256];
    // Writes text 3 pixels inside its column and shortens it to fit: between 50 and 120 it starts
    // at 53 and gets 67 pixels. The value is copied first because truncation alters it.
    auto left = [&](short from, short to, const unsigned char* value) {
        CPStrCopy(value, text);
        env->TruncString(text, static_cast<short>(to - from - 3), false, true);
        env->DrawLeftString(static_cast<short>(from + 3), baseline, text);
    };
    auto right = [&](short to, const unsigned char* value) {
        env->DrawRightString(static_cast<short>(to - 3), baseline, value);
    };
    const short puEnd = withTVA ? at(c[6]) : at(c[4]);

    if (line.article != 0) {
        unsigned char field[256];
        left(at(c[0]), at(c[1]), CPStrCopy(line.reference, field, short(sizeof line.reference - 1)));
    } else if (kind >= kLigneZero) {
        left(at(c[0]), at(c[1]), CPUtf8ToPString(kSpecialReferences[kind - 1], text));
    }
    {
        unsigned char field[256];
        left(at(c[1]), at(c[2]), CPStrCopy(line.libelle, field, short(sizeof line.libelle - 1)));
    }
    if (line.article != 0) {
        Article article;
        // The number of decimals of the quantity is set in the article's record, so the quantity
        // is drawn only when that record can be read. Price and amount take their decimals from
        // the document.
        if (mDialog->GetArticlesSet().ResourceExists(line.article) &&
            store.GetArticles().ReadResource(line.article, &article, sizeof article))
            right(at(c[3]), MacNumToStr(line.quantity, text, article.decimalesQte, thousands));
        right(puEnd, MacNumToStr(line.pu, text, document.GetArticlesPUDecimals(), thousands));
        if (withTVA && line.tauxTVA != 0 && store.GetTVAs().ResourceExists(line.tauxTVA)) {
            unsigned char name[256];
            left(at(c[6]), at(c[4]), store.GetTVAs().GetResourceName(line.tauxTVA, name));
        }
        // A discount made elsewhere with decimals shows its whole percent,
        // as the edit row writes it back.
        right(at(c[5]), MacNumToStr(std::trunc(line.remise), text, 0, false));
        right(rect.right, MacNumToStr(line.GetTotalHT(decimals), text, decimals, thousands));
    } else if (kind == kLigneSousTotal || kind == kLigneTotal) {
        // Computed at each draw from the lines and this line's place among them, so a subtotal
        // follows when lines are moved or edited.
        const double amount = mDialog->CalculateSpecialItemTotal(mDialog->GetWorkingFacture().lignes,
                                                                 static_cast<unsigned int>(row + 1));
        right(rect.right, MacNumToStr(amount, text, decimals, thousands));
    }
    // Comes last because the white fill above would erase whatever the base class draws in the
    // row.
    CPDialogListItem::DrawLine(env, row, rect, selected);
}

void ORVFactureLignesListItem::MoveCell(std::int64_t from, std::int64_t to)
{
    CPArray_T<LigneFacture>& lines = mDialog->GetLignes();
    const std::int64_t count = lines.GetNumItems();
    const std::int64_t f = from + 1;
    std::int64_t t = to + 1;
    if (f <= 0 || t <= 0 || f > count)
        return;
    if (t > count)
        t = count;
    lines.MoveItemToIndex(static_cast<unsigned int>(f), static_cast<unsigned int>(t));
}
