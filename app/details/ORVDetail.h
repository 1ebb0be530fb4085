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
// The application object (app/shell) supplies the two factories
// (sCreateDetail), through which details are made.

#include "app/account/actions/ORVDetailItem.h"
#include "app/application/ORVModule.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVMontant.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPCollaborators.h"

#include <memory>

class ORVDetailListHeader;
class ORVDetailListView;
class CPPane;
class CPResourceSet;
class CPWindow;
class ORVCompte;
class ORVDetailFilter;
class ORVPageSetupSet;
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
    // layouts, checked: loaded when it exists and reads, else the default
    // columns. Nothing is written: the record is made when the user saves
    // a layout.
    virtual void LoadPreferences();
    // Nothing is written back.
    virtual void SavePreferences();
    // The group's column layouts ('LCOL'); null without a current group.
    virtual CPResourceSet* GetColumns();

    // A detail window over a model object; the detail of the second form
    // is a sub-detail whose supervisor and model object are `parent`.
    static ORVDetail* sCreateDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                    ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode displayCurrency,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVDetail& parent, ORVDetailFilter& filter, DeviseCode mainCurrency,
                                    DeviseCode displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                    ORVPageSetupSet& pageSetups, bool ownsFilter);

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

    // A double click on a line's record columns: editing the selected line
    // belongs to the detail's commands.
    virtual void DoUserEditLine();
    // Shows the operation at `operation` of that account in the account's
    // open register.
    virtual void DoUserShowLine(ORVCompte& compte, unsigned int operation);
    // The list's selection changed: the bottom view shows it again.
    virtual void UserSelectionChanged();

    // Empties the totals and the lines.
    virtual void Reset();
    // The filter's lines, quietly (busy cursor), then 'DETL' 1.
    virtual void Preload();
    // The filter can no longer serve: the detail deletes itself, and its
    // filter when it owns it. Nothing may touch either afterwards.
    virtual void FilterMustDie();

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
    CPPane* GetBottomPane() const { return mBottomPane; }

protected:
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
};
