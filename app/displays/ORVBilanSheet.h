#pragma once
// What a balance sheet by category is whoever owns it (an account or the
// account group): a module of `Base` (an ORVModule) with a kind, the
// categories down its table, its settings record (ORVCompteBilanPrefs) and
// its period, whose frame answers the commands of the tables by month. The
// owner's sheet builds its table and headers, hands them to InstallFrame,
// reads and writes the record where its owner keeps it, and adds its own
// commands.

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVPeriodTable.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPSubResourceSet.h"
#include "framework/ui/CPWindow.h"

class CPMenuControlController;

template <class Base, class Prefs = ORVCompteBilanPrefs, class Record = Categorie>
class ORVBilanSheet_T : public Base, public ORVBilanPeriodModule {
public:
    // `rows` is not owned and outlives the sheet; `args` build the base.
    template <class... Args>
    ORVBilanSheet_T(TypeOfBilan kind, CPResourceSet_T<Record>& rows, Args&&... args)
        : Base(std::forward<Args>(args)...), mType(kind), mRowsSet(&rows)
    {
    }

    virtual void DisplayModeChanged() {}
    CPMonthPeriod& GetPeriod() override { return mPeriod; }
    void PeriodChanged() override {}
    // The module listens to the view's selection; the view's lines per cell
    // follow the display mode.
    virtual void SetTableView(CPTableView* view) { mFrame->SetTableView(mTableView, view, *this); }
    CPTableView* GetFrontTableView() override { return mTableView; }
    virtual void SelectionChanged() {}
    // The currency pop-up, the display's.
    virtual CPMenuControlController* GetDeviseMenuControl() = 0;
    // The code at the pop-up's place in the group's currencies; 0 without
    // a pop-up or a group.
    unsigned int GetMenuDevise() override { return ORVGetDevisePopUp(GetDeviseMenuControl()); }
    // Puts the pop-up on the code's place, titled with the currency's name.
    virtual void SetMenuDevise(unsigned int code) { ORVSetDevisePopUp(GetDeviseMenuControl(), code); }
    // The page less the default header and footer bands, paginated and
    // printed by the front table view between them, titled with the
    // window's name.
    void Paginate(Rect pageRect, short* hPages, short* vPages, bool* acrossFirst) override
    {
        mFrame->Paginate(pageRect, hPages, vPages, acrossFirst);
    }
    void PrintContents(CPPrintDoc& doc, CPPrintPage& page, CPGraphicEnv* env, Rect rect) override
    {
        unsigned char title[256] = {0};
        if (CPWindow* window = this->GetWindow())
            window->GetName(title);
        mFrame->PrintContents(doc, page, env, rect, title, nullptr);
    }

    // The settings record as read when the sheet was built (its period
    // included: the live one is GetPeriod's).
    void GetPrefs(Prefs* prefs) const { *prefs = mPrefs; }
    TypeOfBilan GetTypeOfBilan() const { return mType; }
    CPResourceSet_T<Record>& GetRowsSet() const override { return *mRowsSet; }
    double GetObjectif(short id) const override
    {
        if constexpr (requires(Record record) { record.objectif; }) {
            if (id == 0 || !mRowsSet->ResourceExists(id))
                return 0;
            Record record;
            mRowsSet->GetResource(id, &record);
            return record.objectif;
        } else {
            return 0;  // records without objectives
        }
    }

    // 1 to 5; the view shows 1, 2 or 3 lines per cell.
    void SetDisplayMode(short mode) override
    {
        mPrefs.displayMode = mode;
        mFrame->ApplyDisplayMode(mode);
        DisplayModeChanged();
    }
    short GetDisplayMode() const override { return mPrefs.displayMode; }
    // The Moyenne, Objectif and Ecart columns.
    virtual void SetShowObjectifs(bool show)
    {
        mPrefs.showObjectifs = show ? 1 : 0;
        mFrame->ColumnsChanged();
    }
    bool GetShowObjectifs() const override { return mPrefs.showObjectifs != 0; }
    void SetFrameFlag(bool on) override { SetShowObjectifs(on); }

    // Period changes, each through the period guard: a change that would
    // leave no month or a date out of range beeps and changes nothing.
    virtual void GoToPrevPeriod() { mFrame->GoToPrevPeriod(); }
    virtual void GoToNextPeriod() { mFrame->GoToNextPeriod(); }
    // Asks the begin date; the number of months is kept.
    virtual void DoCmdDefinePeriodBegin() { mFrame->DoCmdDefinePeriodBegin(); }
    // Asks the number of months.
    virtual void DoCmdDefinePeriodLength() { mFrame->DoCmdDefinePeriodLength(); }
    virtual void DoCmdDefinePeriodLength(short months) { mFrame->DoCmdDefinePeriodLength(months); }

    // The whole category row selected in the front table view.
    bool GetSelectedCategorie(short* id) { return mFrame->GetSelectedRow(id); }
    bool CategorieSelected() { return GetSelectedCategorie(nullptr); }
    // Every category whose whole row (column, transposed) is selected, in
    // the selection's order.
    std::vector<short> GetSelectedCategories()
    {
        std::vector<short> ids;
        const CPArray_T<short> rows = mFrame->GetSelectedRows();
        for (unsigned int n = 1; n <= rows.GetNumItems(); ++n) {
            short id = 0;
            rows.GetArrayItem(n, &id);
            if (std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
        }
        return ids;
    }

    void SetShowStatus(bool planned, bool committed, bool reconciled) override
    {
        mPrefs.showPrevu = planned ? 1 : 0;
        mPrefs.showEngage = committed ? 1 : 0;
        mPrefs.showPointe = reconciled ? 1 : 0;
        Base::SetShowStatus(planned, committed, reconciled);
        mFrame->CellsChanged();
    }
    bool ShowPrevu() override { return mPrefs.showPrevu != 0; }
    bool ShowEngage() override { return mPrefs.showEngage != 0; }
    bool ShowPointe() override { return mPrefs.showPointe != 0; }
    // The record's currency: 0 stays 0 (none chosen).
    unsigned int GetDeviseCode() override { return mPrefs.devise; }
    void SetDeviseCode(unsigned int code) override
    {
        mPrefs.devise = code;
        Base::SetDeviseCode(code);
        SetMenuDevise(code);
    }

    // The frame's commands, then the front view's, then the base's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
    {
        if (mFrame->GetCommandState(command, enabled, checked))
            return true;
        if (mTableView && mTableView->GetCommandState(command, enabled, checked))
            return true;
        return Base::GetCommandState(command, enabled, checked);
    }
    bool DoCommand(unsigned long command) override
    {
        if (mFrame->DoCommand(command))
            return true;
        if (mTableView && mTableView->DoCommand(command))
            return true;
        return Base::DoCommand(command);
    }
    // 'eBil', 'eBiD', 'eBiR', 'eBiE' by kind; 0 for another kind.
    unsigned int GetModuleType() const override
    {
        static constexpr std::array<unsigned int, 4> kTypes = {'eBil', 'eBiD', 'eBiR', 'eBiE'};
        return KnownKind() ? kTypes[mType] : 0;
    }
    // 'TABV' 11 from the front table view: SelectionChanged.
    void ListenTo(CPBroadcaster* sender, unsigned int message, unsigned int code, void* data) override
    {
        if (mTableView && sender == static_cast<CPBroadcaster*>(mTableView) && message == kCPTableViewMessage) {
            if (code == kCPTableViewSelectionChanged)
                SelectionChanged();
            return;
        }
        Base::ListenTo(sender, message, code, data);
    }

protected:
    bool KnownKind() const { return mType <= kBilanEpargne; }
    ORVPeriodFrame& GetFrame() const { return *mFrame; }
    // Given once the table and its headers are built.
    void InstallFrame(CPTable& table, CPTableHeader& columns, CPTableHeader& rows)
    {
        mFrame = std::make_unique<ORVPeriodFrame>(*this, *this, table, columns, rows);
    }
    // The record read from the owner: the period follows it.
    void UsePrefs(const Prefs& prefs)
    {
        mPrefs = prefs;
        mPeriod.SetBeginDate(mPrefs.period.begin);
        mPeriod.SetEndDate(mPrefs.period.end);
        PeriodChanged();
    }
    // The record to write back: the live period, a zero padding.
    Prefs PrefsToSave()
    {
        mPrefs.period.begin = mPeriod.GetBeginDate();
        mPrefs.period.end = mPeriod.GetEndDate();
        mPrefs.pad1 = 0;
        return mPrefs;
    }
    // Names the window with entry `firstTitle` + kind of list 360, "^1" the
    // owner's name, and gives it the kind's view; a window of the sheet's
    // own is also placed and shown.
    void TitleWindow(short firstTitle, const unsigned char* ownerName, const std::array<long, 4>& viewIDs,
                     bool ownWindow)
    {
        CPWindow* shown = this->GetWindow();
        if (!shown || !KnownKind())
            return;
        unsigned char title[256] = {0};
        CPStrGet(360, static_cast<short>(firstTitle + mType), title);
        CPStrInsertVar(title, 1, ownerName);
        shown->SetName(title);
        if (auto* placed = dynamic_cast<ORVWindow*>(shown))
            placed->SetShowViewID(viewIDs[mType]);
        if (ownWindow) {
            shown->LoadPosition();
            shown->Show();
        }
    }

    TypeOfBilan mType;

private:
    CPResourceSet_T<Record>* mRowsSet;  // not owned
    CPMonthPeriod mPeriod;

protected:
    Prefs mPrefs;

private:
    std::unique_ptr<ORVPeriodFrame> mFrame;
    CPTableView* mTableView = nullptr;  // not owned
};

// A balance sheet of the categories of one kind: at once the sheet and the
// live view of its owner's categories of that kind, which are its rows.
template <class Sheet>
class ORVSubBilan_T : public CPSubResourceSet_T<Categorie>, public Sheet {
public:
    // Over `master`, its owner's whole category set; `owner` builds the
    // sheet.
    template <class Owner>
    ORVSubBilan_T(CPResourceSet_T<Categorie>& master, Owner& owner, TypeOfBilan kind, bool registered)
        : CPSubResourceSet_T<Categorie>(master),
          Sheet(owner, kind, *this, registered),
          mCategorieType(TypeOfBilan2Categorie(kind))
    {
        this->mMembers.CheckArray();
    }

    using CPSubResourceSet_T<Categorie>::IsConcerned;
    // A category belongs when its kind is the sheet's.
    bool IsConcerned(const unsigned char*, const Categorie& record) override { return record.type == mCategorieType; }
    // The categories' messages keep the membership current, so that a
    // category changing kind leaves one sheet and enters another; a bulk
    // load rebuilds it once, at its end. Everything else is the sheet's.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
    {
        if (from != static_cast<CPBroadcaster*>(this->mMaster)) {
            Sheet::ListenTo(from, message, code, data);
            return;
        }
        CPSubResourceSet_T<Categorie>::ListenTo(from, message, code, data);
        if (message == kCPResourceMessage)
            this->KeepMembersCurrent(code);
    }
    TypeOfCategorie GetTypeOfCategorie() const { return mCategorieType; }

private:
    TypeOfCategorie mCategorieType;
};
