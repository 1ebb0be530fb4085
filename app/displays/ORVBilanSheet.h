#pragma once
// What a balance sheet by category is whoever owns it (an account or the
// account group): a module of a table by month (ORVPeriodSheet_T) with a
// kind, the records down its table (`Record`: categories by default) and
// its settings record (`Prefs`: by default the balance sheet's
// ORVCompteBilanPrefs), whose flag shows the objectives. The
// owner's sheet builds its table and headers, hands them to InstallFrame,
// reads and writes the record where its owner keeps it, and adds its own
// commands.

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "app/application/ORVDevisePopUp.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVPeriodSheet.h"
#include "app/displays/ORVPeriodTable.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPSubResourceSet.h"
#include "framework/ui/CPWindow.h"

class CPMenuControlController;

template <class Base, class Prefs = ORVCompteBilanPrefs, class Record = Categorie>
class ORVBilanSheet_T : public ORVPeriodSheet_T<Base, Prefs, ORVBilanPeriodModule> {
    using Sheet = ORVPeriodSheet_T<Base, Prefs, ORVBilanPeriodModule>;

public:
    // `rows` is not owned and outlives the sheet; `args` build the base.
    template <class... Args>
    ORVBilanSheet_T(TypeOfBilan kind, CPResourceSet_T<Record>& rows, Args&&... args)
        : Sheet(std::forward<Args>(args)...), mType(kind), mRowsSet(&rows)
    {
    }

    // The settings record as read when the sheet was built (its period
    // included: the live one is GetPeriod's).
    void GetPrefs(Prefs* prefs) const { *prefs = this->mPrefs; }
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

    // The Moyenne, Objectif and Ecart columns.
    virtual void SetShowObjectifs(bool show)
    {
        this->mPrefs.showObjectifs = show ? 1 : 0;
        this->GetFrame().ColumnsChanged();
    }
    bool GetShowObjectifs() const override { return this->mPrefs.showObjectifs != 0; }
    void SetFrameFlag(bool on) override { SetShowObjectifs(on); }

    // The whole category row selected in the front table view.
    bool GetSelectedCategorie(short* id) { return this->GetFrame().GetSelectedRow(id); }
    bool CategorieSelected() { return GetSelectedCategorie(nullptr); }
    // Every category whose whole row (column, transposed) is selected, in
    // the selection's order.
    std::vector<short> GetSelectedCategories() { return this->GetFrame().GetSelectedRows(); }

    // 'eBil', 'eBiD', 'eBiR', 'eBiE' by kind; 0 for another kind.
    unsigned int GetModuleType() const override
    {
        static constexpr std::array<unsigned int, 4> kTypes = {'eBil', 'eBiD', 'eBiR', 'eBiE'};
        return KnownKind() ? kTypes[mType] : 0;
    }

protected:
    bool KnownKind() const { return mType <= kBilanEpargne; }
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
