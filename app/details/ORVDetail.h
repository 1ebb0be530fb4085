#pragma once
// A detail: the module that lists the operation lines a detail filter
// chooses (operations, split lines, their VAT and the accounts' summary
// lines), keeps them sorted on one key, totals them by status and sign and
// by VAT, and tells its views what changed with 'DETL' messages. A line
// holds indices only; amounts and texts are read again from the accounts.
// The totals change by the amounts the filter hands over, all in the
// detail's main currency.
//
// It is made in two phases: the constructor keeps what it is given and
// hands itself to the filter; IDetail places it in a window and fills it.
// The factories (sCreateDetail) make both phases in one call.

#include "app/account/actions/ORVDetailItem.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/application/ORVModule.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollaborators.h"

#include <memory>

class ORVDetailListHeader;
class ORVDetailListView;
class CPControl;
class CPPane;
class CPResourceSet;
class CPWindow;
class ORVCompte;
class ORVCompteModule;
class ORVComptesDataAction;
class ORVDetailFilter;
class ORVPageSetupSet;
class ORVUserPreferences;
class ORVWindowPosSet;

// 'DETL' messages, on the detail's broadcaster.
inline constexpr unsigned int kORVDetailMessage = 'DETL';
enum : unsigned int {
    kORVDetailPreloaded = 1,           // no data
    kORVDetailItemAdded = 2,           // the DetailItem added
    kORVDetailItemRemoved = 3,         // the DetailItem removed
    kORVDetailDisplayModeChanged = 4,  // the ListTotauxViewMode
    kORVDetailTextChanged = 5,         // no data
    kORVDetailClassementChanged = 6,   // the Classement, after the sort
};

class ORVDetail : public ORVModule {
public:
    // The print format of the page setups' record 1007.
    static constexpr short kDetailModuleID = 1007;
    static constexpr unsigned int kDetailModuleType = 'eDet';

    // The model object may be null. With `ownsFilter` the detail deletes
    // the filter when it goes.
    ORVDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
              DeviseCode mainCurrency, DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
              ORVPageSetupSet& pageSetups, bool ownsFilter);
    // The filter no longer points here; an owned filter goes with it.
    ~ORVDetail() override;

    // Without a window the detail makes its own, titled by the filter,
    // placed where it was last or zoomed, and shown; it kills it when it
    // goes. With one it shows itself inside `parent` of that window. Then
    // the lines are loaded afresh.
    virtual void IDetail(CPWindow* window, CPPane* parent, CPPane* bottom);
    // The column layout "Par défaut [Détail]" of the group's column
    // layouts, checked: loaded when it exists and reads (a record that
    // does not read leaves the columns as they were); when it is missing,
    // the default columns, saved under that name as a new record.
    virtual void LoadPreferences();
    // Nothing is written back. Called as the detail ends, never by its
    // destructor.
    virtual void SavePreferences();
    // The group's column layouts ('LCOL'); null without a current group.
    virtual CPResourceSet* GetColumns();

    // The factories: each makes a detail window of its own and fills it
    // (a detail that throws while being made is given back). The three
    // account forms make an account detail: under the account, with the
    // account's model object and currency, or with the model object and
    // currencies given, or under an account module with the module's
    // currencies. The supervisor form makes a plain detail; the last, a
    // sub-detail whose supervisor and model object are `parent`.
    static ORVDetail* sCreateDetail(ORVCompte& compte, ORVDetailFilter& filter, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVCompte& compte, CPModelObject* model, ORVDetailFilter& filter,
                                    DeviseCode mainCurrency, DeviseCode displayCurrency, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVCompte& compte, ORVCompteModule& module, ORVDetailFilter& filter,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter);
    static ORVDetail* sCreateDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                    ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode displayCurrency,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVDetail& parent, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                    DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                    ORVPageSetupSet& pageSetups, bool ownsFilter);
    // The group's detail windows (made by the group's window folder): under
    // a group module with the currencies given or the module's, or under
    // the group with the currencies given or its reference currency for
    // both. The detail is one of the group's open modules while it lives.
    static ORVDetail* sCreateDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter,
                                    DeviseCode mainCurrency, DeviseCode displayCurrency, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVUserPreferences& group, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                    DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                    ORVPageSetupSet& pageSetups, bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVUserPreferences& group, ORVDetailFilter& filter, ListTotauxViewMode mode,
                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter);

    // Names, the filter's, into the caller's 256-byte buffer. GetName is
    // the window's title.
    virtual unsigned char* GetOwnerName(unsigned char* name);
    virtual unsigned char* GetSubName(unsigned char* name);
    virtual unsigned char* GetFilterName(unsigned char* name);
    virtual unsigned char* GetName(unsigned char* name);

    // Lines, 1-based; an index outside them throws CPException 7.
    unsigned int GetNbOfItems() const { return mLines.GetNumItems(); }
    void GetDetailItem(unsigned int index, DetailItem* line) const { mLines.GetArrayItem(index, line); }
    DetailItemType GetDetailItemType(unsigned int index) const;
    // In place: no sort, no totals, no 'DETL' message.
    void SetDetailItem(unsigned int index, const DetailItem& line) { mLines.SetArrayItem(index, line); }
    CPBroadcastArray_T<DetailItem>& GetLines() { return mLines; }
    // The line's amount as the filter's settings show it, in its account's
    // currency; whether it counts as a receipt; whether it is a VAT line.
    // Answers the amount in the display currency.
    virtual double GetDetailItemInfos(const DetailItem& line, double* amount, bool* positive, bool* vat);
    // The amount is in the main currency and only feeds the totals; unless
    // quiet, 'DETL' 2 tells the line. A quiet line added while the lines
    // load as a batch is placed when the batch is settled (SettleLines).
    virtual void AddItemToDetail(DetailItemType type, ORVCompte* compte, unsigned int opPosition,
                                 unsigned int sousOpPosition, CPDate date, double amount, OpStatus status, bool vat,
                                 bool quiet);
    // The amount, status and VAT flag are those the line was added with.
    // The first line of that identity goes ('DETL' 3); none, nothing.
    virtual void RemoveItemFromDetail(DetailItemType type, ORVCompte* compte, unsigned int opPosition,
                                      unsigned int sousOpPosition, CPDate date, double amount, OpStatus status,
                                      bool vat);
    // A line that stays through a change of its records: the totals lose
    // the old amount and gain the new, the line takes its new date and
    // status and moves to its place ('DETL' 3 with the old line, then 2
    // with the new). Without such a line the new one is added.
    virtual void ChangeItemInDetail(const DetailItem& oldLine, double oldAmount, const DetailItem& newLine,
                                    double newAmount, bool vat);
    // The first line of that type, account and indices.
    virtual bool FindItemInDetail(DetailItemType type, ORVCompte* compte, unsigned int opPosition,
                                  unsigned int sousOpPosition, unsigned int* index);
    // Sorts the lines a batch added, if any.
    void SettleLines();
    // The order of the lines (the context is the detail); the identity of
    // a line (type, account and indices); all six fields.
    static std::int64_t sCompareDetailItems(const DetailItem& a, const DetailItem& b, unsigned int index, void* detail);
    static bool sSearchDetailItems(const DetailItem& a, const DetailItem& b, unsigned int index, void* context);
    static bool sEqualItems(const DetailItem& a, const DetailItem& b);

    // Totals, in the main currency: expenses then receipts by status; the
    // amounts without VAT and the VAT.
    virtual void GetTotaux(ExtMontantSet* totals) const { *totals = mTotaux; }
    virtual void GetTvaTotaux(TvaMontant* totals) const { *totals = mTvaTotaux; }
    // Again from the lines, each amount brought into the main currency as
    // the filter brings it (ToMainDevise): the same totals as the changes
    // made them.
    virtual void UpdateTotaux();
    DeviseCode GetMainDeviseCode() override { return mMainDevise; }
    // Stores the display currency, then shows it in the currency pop-up.
    void SetDeviseCode(unsigned int code) override;
    // The main currency, the group's reference one when the detail names
    // none.
    DeviseCode MainDeviseOrReference();
    // The filter's currency for that account's lines: 0 for the account's own.
    virtual DeviseCode GetCompteDeviseCode(ORVCompte& compte);
    // An amount of a line of that account, in the main currency.
    double ToMainDevise(ORVCompte& compte, double amount);

    // Sorts all the lines (busy cursor), then 'DETL' 6.
    virtual void GetClassement(Classement* key, bool* ascending) const;
    virtual void SetClassement(Classement key, bool ascending);
    // 'DETL' 4.
    virtual void SetDisplayMode(ListTotauxViewMode mode);
    virtual ListTotauxViewMode GetDisplayMode() const { return mDisplayMode; }
    // Hides or shows the totals panel, moving the views under it.
    virtual void SetShowTotaux(bool show);
    virtual bool GetShowTotaux() const { return mShowTotaux; }
    // The text of the list; each sends 'DETL' 5. The getters' flag is not
    // read. The layout keeps a font by the name it is given (the platform
    // may know it under another); a size sets the list's line height.
    virtual void SetTextFont(unsigned short font);
    virtual void SetTextFont(const unsigned char* fontName);
    virtual unsigned short GetTextFont(bool flag) const;
    virtual void SetTextSize(unsigned short size);
    virtual unsigned short GetTextSize(bool flag) const;

    // The filter's settings, for the views.
    MontantType GetTypeFilter() const;
    bool GetShowSolde() const;
    bool GetShowComptes() const;
    short GetShowColumn() const;
    short GetHideColumn() const;
    short GetSortColumn() const;

    // Commands. 5, 6, 12, 14, 18 and 500 are never enabled; 13 (copy),
    // 501 (export) and 9000 to 9013 need a selected line, and 9000, 9001
    // and 9013 an operation line first; 16, 9002, 9004 and 9200 are always
    // enabled. The rest go to the module base.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;
    // "Édition" takes the detail's items and "Détail" comes before menu 3;
    // the cleaning gives "Édition" its standard items back.
    void InstallMenus() override;
    void CleanUpMenus() override;
    // Enter and Return edit the selected line (Option: show it in its
    // register), Backspace and Delete clear; other keys are the list's.
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    virtual void DoUserCopy();
    virtual void DoUserExport();
    virtual void DoUserSwitchTotaux();
    // The first selected line in its account's register; a beep for a
    // summary line.
    virtual void DoUserShowLine();
    // Shows the operation at `operation` of that account in the account's
    // open register.
    virtual void DoUserShowLine(ORVCompte& compte, unsigned int operation);
    // The first selected line: an opening balance opens the account's
    // settings on its balances, an operation or a split line its editor,
    // a capital gain beeps. With Option: DoUserShowLine().
    virtual void DoUserEditLine();
    // The operations and split lines selected, deleted after confirmation.
    // Lines of several accounts are refused with an alert.
    virtual void DoUserDeleteLine();
    // Finding the lines that meet selection criteria, from the top, then
    // after the selected line; a beep when none is left, never a wrap.
    virtual void DoUserFind();
    virtual void DoUserFindNext();
    virtual void Find(const ORVSelectionMask& mask);
    bool FindDefined() const { return mFindDefined; }
    // From list row 0 when `fromStart`, else from the row after `start`.
    virtual void FindNext(long start, bool fromStart);

    // The selected lines: their number, and their amounts in the main
    // currency, receipts and expenses apart.
    virtual unsigned long GetUserSelectionNbr();
    virtual ExtMontant GetUserSelectionTotal();
    // The list's selection changed: the bottom view shows it again.
    virtual void UserSelectionChanged();
    // A total of the totals panel (1-based, by display mode) opened: a
    // sub-detail of its lines in a window of its own, or a beep for a
    // total that has none.
    virtual void OpenSubDetail(short value);
    // A summary line double-clicked: the opening balance opens the
    // account's settings, the capital gains its portfolio.
    virtual void DoubleClickOnItem(long line);

    // The pop-ups of an embedding display; none here: reading gives 0,
    // writing does nothing.
    virtual CPControl* GetDeviseMenuControl() { return nullptr; }
    virtual DeviseCode GetMenuDevise();
    virtual void SetMenuDevise(DeviseCode code);
    virtual CPControl* GetNotesPopUpMenuControl() { return nullptr; }
    virtual short GetNotesPopUpAction();
    virtual CPControl* GetEnclosuresPopUpMenuControl() { return nullptr; }
    virtual short GetEnclosuresPopUpAction();
    virtual void DoUserNoteAction();
    virtual void DoUserEnclosureAction();
    // Each posts its note or enclosure action over the selected lines.
    virtual void DoUserShowNote();
    virtual void DoUserRemoveNote();
    virtual void DoUserSetEnclosure();
    virtual void DoUserShowEnclosure();
    virtual void DoUserOpenEnclosure();
    virtual void DoUserRemoveEnclosure();
    // The selected operations (and split lines unless `operationsOnly`)
    // handed to a multi-account action.
    virtual void SelectionToComptesAction(ORVComptesDataAction& action, bool operationsOnly);

    // A new search, in this window or a new one: nothing here (4400, 4401).
    virtual void DoNewDetail() {}
    virtual void DoNewDetail(const ORVSelectionMask&) {}
    virtual void DoNewWindow() {}
    bool HasOwnSearch() const { return mOwnSearch; }
    // The inserted "Détail" menu, 0 while none is.
    long GetDetailMenu() const { return mDetailMenu; }
    const ORVSelectionMask& GetSearchMask() const { return mSearchMask; }

    // Empties the totals and the lines.
    virtual void Reset();
    // The filter's lines, quietly (busy cursor), then 'DETL' 1.
    virtual void Preload();
    // The filter can no longer serve: the detail deletes itself, and its
    // filter when it owns it. Nothing may touch either afterwards.
    virtual void FilterMustDie();

    // Printing. A page: the header band with the detail's name, the totals
    // under it, the column titles when a view shows them, the lines, the
    // footer band. The totals print on the first page only: later pages
    // start the lines right under the header.
    virtual void GetPageInfos(const Rect& page, Rect* header, Rect* totaux, Rect* columns, Rect* list, Rect* footer);
    // The lines as the list paginates them into the first page's list.
    void Paginate(Rect page, short* hPages, short* vPages, bool* acrossFirst) override;
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect r) override;
    void PrintHeader(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& header);
    void PrintFooter(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, const Rect& footer);
    // A preview titled as the window, which goes when the detail goes.
    CPPrintPreviewBase* MakePrintPreview(CPPrintable& printable, CPPrintFormat& format) override;

    unsigned int GetModuleType() const override { return kDetailModuleType; }
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override;

    CPModelObject* GetModelObject() const { return mModel; }
    ORVDetailFilter& GetFilter() const { return *mFilter; }
    ORVDetailListHeader& GetListHeader() const { return *mListHeader; }
    // The list of the lines, null until IDetail makes it. The view
    // registers itself, and unregisters as it goes.
    ORVDetailListView* GetListView() const { return mList; }
    void SetListView(ORVDetailListView* list);
    CPPane* GetParentPane() const { return mParentPane; }
    // The views around the list register themselves in their slots as they
    // are made and clear them as they go.
    CPPane* GetTotauxView() const { return mTotauxView; }
    void SetTotauxView(CPPane* view) { mTotauxView = view; }
    CPPane* GetBottomView() const { return mBottomView; }
    void SetBottomView(CPPane* view) { mBottomView = view; }
    CPPane* GetDisplayView() const { return mDisplayView; }
    void SetDisplayView(CPPane* view) { mDisplayView = view; }
    CPPane* GetTopView() const { return mTopView; }
    void SetTopView(CPPane* view) { mTopView = view; }
    CPPane* GetColumnHeaderView() const { return mColumnHeaderView; }
    void SetColumnHeaderView(CPPane* view) { mColumnHeaderView = view; }
    CPPane* GetBottomPane() const { return mBottomPane; }

protected:
    // The settings (SavePreferences).
    void ModuleEnding() override;
    // The totals, list and display views detached and deleted, in this
    // order: a display whose area holds them deletes them before the area.
    void DeleteAreaViews()
    {
        DeleteView(mTotauxView);
        DeleteView(mListView);
        DeleteView(mDisplayView);
    }
    // The detail's "Édition" items and its "Détail" menu, and back.
    void InstallDetailMenus();
    void RemoveDetailMenus();
    // The first selected line; false without one.
    bool GetFirstSelectedItem(DetailItem* line);
    void SetOwnSearch(const ORVSelectionMask& mask)
    {
        mOwnSearch = true;
        mSearchMask = mask;
    }
    // The filter is replaced (the old one deleted when owned) and the
    // lines loaded afresh; the detail owns the new one.
    void ReplaceFilter(ORVDetailFilter& filter);

    // The views, made by IDetail once their classes exist; a view a
    // subclass places itself is not the detail's to delete.
    CPPane* mTopView = nullptr;           // not owned
    CPPane* mTotauxView = nullptr;        // owned
    CPPane* mColumnHeaderView = nullptr;  // not owned
    CPPane* mDisplayView = nullptr;       // owned
    CPPane* mListView = nullptr;          // owned
    CPPane* mBottomView = nullptr;        // owned

private:
    static void DeleteView(CPPane*& view);
    void SortLines();
    // The line's amount in its account's currency, from its records.
    double LineAmount(const DetailItem& line, bool* positive, bool* vat);
    void AddToTotals(OpStatus status, double amount, bool positive, bool vat);

    CPModelObject* mModel;  // not owned
    DeviseCode mMainDevise;
    CPBroadcastArray_T<DetailItem> mLines;
    ExtMontantSet mTotaux;
    TvaMontant mTvaTotaux;
    ORVDetailFilter* mFilter;
    bool mOwnsFilter;
    std::unique_ptr<ORVDetailListHeader> mListHeader;
    ListTotauxViewMode mDisplayMode;
    Classement mClassement = kClassementDate;
    bool mAscending = true;
    bool mUnsorted = false;  // lines of a batch still to sort
    bool mShowTotaux = true;
    unsigned short mTextFont = 0;
    unsigned short mTextSize = 12;
    ORVDetailListView* mList = nullptr;  // mListView as the list it is
    CPPane* mParentPane = nullptr;  // not owned
    CPPane* mBottomPane = nullptr;  // not owned
    long mDetailMenu = 0;           // the inserted "Détail" menu
    ORVSelectionMask mFindMask;
    bool mFindDefined = false;
    ORVSelectionMask mSearchMask;
    bool mOwnSearch = false;
};
