#pragma once
// The list pane of an account's register: one line per register line, one
// cell per visible column of the register's header, and the corner button
// above its scroller that chooses the columns, the font and the size.
//
// Drawing a line first loads its state (BeforeDrawingLine): the line item,
// a copy of its operation and split line, the group's number settings and,
// for a group title, the group's expenses and receipts; the line style,
// the cells and their texts read that state. Running balances are kept for
// every shown line, built in one pass when first asked after the lines,
// their order or an operation changed, so that a balance cell costs one
// lookup.
//
// Clicks, keys and the line menu become the register's commands: DoCommand
// runs one at once, ExecuteCommand only when the register enables it.

#include <functional>
#include <vector>

#include "framework/core/CPCollections.h"

#include "app/account/register/ORVCompteListPanes.h"
#include "app/records/ORVListItems.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVPeriodUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "framework/ui/CPMenu.h"

class ORVCompte;
class ORVCompteList;

class ORVCompteListView : public CPListWithHeaderView, public ORVCompteListPageView {
public:
    // Records itself in the register as its list and as its printed list;
    // follows the application, the current group and the register, and
    // takes its lines from the register's line array.
    ORVCompteListView(ORVCompte& compte, ORVCompteList& list, CPPaneContainer* window, CPPane* parent,
                      unsigned int paneId, long left, long top, long width, long height, long resizing,
                      CPListHeader* header);
    ~ORVCompteListView() override;

    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // While printing, the page's line height.
    short GetLineHeight() override;
    void BeforeDrawingLine(long line) override;
    // Printed lines sit 2 points lower.
    void DrawLine(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override;
    // The page given last, whatever page is asked.
    long GetFirstLineToPrint(long page) override;
    long GetLastLineToPrint(long page, Rect rect, long first) override;
    CPListHeader* GetHeader() override;
    CPListHeaderView* GetHeaderView() override;
    void SetLineStyle(CPGraphicEnv* env, long line) override;
    void GetLineString(long line, CPListHeaderColumnID columnId, unsigned char* text) override;
    void DrawLineItem(CPGraphicEnv* env, long line, CPListHeaderColumnID columnId, Rect rect, CPListHeaderStyle style,
                      bool highlighted) override;
    // A split line's and a remainder's label sit further in.
    short GetCellIndent(long line, CPListHeaderColumnID columnId) override;

    // Interaction ---------------------------------------------------------------

    // The alternate cursor over a line in "Règlement" and "Pointage", the
    // arrow in the other modes; Option swaps the two.
    void UpdateCursor(Point where, Rect* region) override;
    // In the note column, the note of the operation or split line.
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;
    // False only for a single click on a group title outside its disclosure
    // column, which gives the group's lines the title's selection state.
    bool ClickInLineItem(long row, CPListHeaderColumnID columnId, Point point, bool doubleClick,
                         short modifiers) override;
    // The line menu: the register's commands and five sub-menus that apply
    // a category, assignment, month, mode or third party to the selection.
    void LongClickInLine(long row, Point point) override;
    // The arrows fold and unfold the first selected line's group or split
    // lines; other keys go to the list.
    bool HandleKeyDown(unsigned char key, short modifiers) override;
    void SelectionChanged() override;
    // The selection as register line items, in line order.
    void GetUserSelection(CPArray_T<ListDataItem>& items);
    void SetUserSelection(const CPArray_T<ListDataItem>& items);

    // Only a single selected split line moves, to the operation of the line
    // that ends up just below it: a move past the last line is refused, and
    // a group title gives its group's operation.
    bool CanMoveSelection() override;
    void MoveLine(long from, long to) override;
    // 'TEXT': each dragged operation followed by its split lines; a drag of
    // split lines only adds 'ssOp', the stored array of their items.
    using CPListView::FillDragData;
    void FillDragData(OpaqueDragRef* drag, void* item, const std::vector<long>& rows) override;
    void SelectionDraggedToTrash() override;
    // From this list, only a drag of split lines; from elsewhere, text or a
    // text or account file, which the register imports.
    bool AcceptDrop(OpaqueDragRef* drag, void* item) override;
    bool Drop(OpaqueDragRef* drag, void* item, bool, bool, bool) override;

    CPListWithHeaderView& GetPagedList() override { return *this; }
    void SetPageInfos(const ListPageInfos& page) override { mPage = page; }

    // The colour of a line for a colour mode; false when it has none.
    virtual bool GetLineColor(ColorMode mode, double amount, OpStatus status, CPResID modeId, CPResID categorie,
                              CPResID affectation, CPResID affaire, RGBColor* color);
    // The running balance of an operation line (1-based); false for any
    // other line.
    bool GetLineSolde(long line, double* solde);

private:
    // The display currency's amount of `amount`, stored as `montantOrigine`
    // in `deviseOrigine`.
    double DisplayAmount(double amount, DeviseCode deviseOrigine, double montantOrigine);
    unsigned char* FormatAmount(double amount, unsigned char* text) const;
    // The line's amount, VAT and reference ids, by line type.
    struct LineValues {
        double montant = 0;
        double tva = 0;
        CPResID categorie = 0, mode = 0, affectation = 0, affaire = 0, tiers = 0, tauxTva = 0;
        CPMonth mois = 0;
        DeviseCode deviseOrigine = 0;
        double montantOrigine = 0;
    };
    LineValues CurrentValues() const;
    // Builds the sums of the shown lines for the first sort direction.
    void BuildSoldes(bool ascending);
    // What a line adds to the sums: an operation its amount, a collapsed
    // group its net; nothing for any other line.
    bool LineShare(unsigned int line, double* share);
    // The sums brought up to `line` from those still valid.
    void ExtendSoldes(unsigned int line);
    // Keeps the sums through the edits of the lines the list tells (the
    // sums before the edits, in the direction of the sums, stay); false
    // when the change under way does not tell its edits.
    bool KeepSoldesThroughEdits();
    void DrawCenteredPicture(CPGraphicEnv* env, const unsigned char* name, Rect rect);
    // The text style that lets the line's month name fit its cell whole.
    void FitMonthName(CPGraphicEnv* env, long line, Rect rect);
    void DrawGroupBackground(CPGraphicEnv* env, CPListHeaderColumnID columnId, Rect rect);
    // The register's item of a 0-based row; false outside the lines.
    bool RowItem(long row, ListDataItem* item);
    // Gives every line after the group title at `row`, up to the next title,
    // the title's selection state.
    void SelectGroupLines(long row);

    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned

    // The line loaded by BeforeDrawingLine.
    long mLine = 0;
    ListDataItem mItem;
    Operation mOperation;
    SousOperation mSousOperation;
    short mDecimals = 2;
    short mQuantityDecimals = 2;
    bool mThousands = false;
    bool mFlag = false;
    DeviseCode mCompteDevise = 0;
    double mGroupExpenses = 0;
    double mGroupReceipts = 0;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
    RGBColor mLineColor{};
    bool mHasLineColor = false;

    ListPageInfos mPage;

    // Sums of the shown lines in the direction of `mSoldesAscending`,
    // without the carried-forward amounts, by line; empty when stale. They
    // are valid from the first line through mSoldesValid (ascending), or
    // from mSoldesValid to the last (descending); each line's share is kept
    // (kShareUnknown until read again), so that after a change the sums
    // are made again from the first edited line on, with the shares read
    // only for the lines that changed.
    enum ShareKind : unsigned char { kShareUnknown, kShareNone, kShareAdds };
    std::vector<double> mSoldes;
    std::vector<double> mShares;
    std::vector<unsigned char> mShareKinds;
    std::size_t mSoldesValid = 0;
    bool mSoldesAscending = true;
    // The list's change whose edits were kept, and how many of them.
    unsigned int mEditsChange = 0;
    std::size_t mEditsKept = 0;
};

// The corner button of the register's list: the column chooser, the fonts
// and sizes, and the saved column layouts.
// The text of a list as its corner menu shows and changes it.
struct ORVColumnsMenuText {
    unsigned short font = 0;
    unsigned short size = 0;
    std::function<void(const unsigned char*)> setFont;
    std::function<void(unsigned short)> setSize;
};

// The corner menu of a list of operations, popped up at 1 point from the
// corner's left and 1 above its bottom: one item per named column (ticked
// when shown), "Police" and "Taille", then the layouts of the two sets
// (either may be null). A column item shows or hides its column, the
// amount trading places with the expenses and receipts; a font or size
// goes to `text`; a layout is carried out on the header, which then clears
// or checks its columns. False when nothing was chosen.
bool ORVChooseColumnsMenu(CPPane& corner, CPListHeader& header, CPTextFontsMenu& fonts, CPTextSizesMenu& sizes,
                          const ORVColumnsMenuText& text, CPResourceSet* set1, CPResourceSet* set2,
                          const unsigned char* layoutName);

class ORVCompteListDisplayView : public CPListWithHeaderDisplayView {
public:
    // Records itself as the register's corner view.
    ORVCompteListDisplayView(ORVCompte& compte, ORVCompteList& list, ORVCompteListView* listView,
                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                             long width, long height, long resizing);
    ~ORVCompteListDisplayView() override;

    bool ClickInside(CPGraphicEnv* env, Point where, short kind, short clickCount, short modifiers) override;
    bool GetHelp(Point where, unsigned char* text, Rect* r) override;

private:
    ORVCompte* mCompte;    // not owned
    ORVCompteList* mList;  // not owned
    CPTextFontsMenu mFonts;
    CPTextSizesMenu mSizes;
};
