#pragma once
// A detail: the window owner that lists the operation lines a detail
// filter chooses, over a model object (an account, a group, a parent
// detail). It is made in two phases: the constructor keeps what it is given
// and hands itself to the filter; IDetail builds its window.
//
// The application object (app/shell) supplies the two factories
// (sCreateDetail), through which details are made.

#include "app/records/ORVCompteViewPrefs.h"
#include "framework/core/CPModelObject.h"
#include "framework/ui/CPWindowOwner.h"

#include <memory>

class CPPane;
class CPWindow;
class ORVDetailFilter;
class ORVPageSetupSet;
class ORVWindowPosSet;

class ORVDetail : public CPWindowOwner, public CPCustomModelObject {
public:
    // The model object may be null. With `ownsFilter` the detail deletes
    // the filter when it goes.
    ORVDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
              unsigned int mainCurrency, unsigned int displayCurrency, ListTotauxViewMode mode,
              ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter);
    // The filter no longer points here.
    ~ORVDetail() override;

    // Without a window the detail makes its own, shown, which it kills when
    // it goes; with one it shows itself inside `parent` of that window.
    virtual void IDetail(CPWindow* window, CPPane* parent, CPPane* bottom);

    // A detail window over a model object; the detail of the second form
    // is a sub-detail whose supervisor and model object are `parent`.
    static ORVDetail* sCreateDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                    ORVDetailFilter& filter, unsigned int mainCurrency, unsigned int displayCurrency,
                                    ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                                    bool ownsFilter);
    static ORVDetail* sCreateDetail(ORVDetail& parent, ORVDetailFilter& filter, unsigned int mainCurrency,
                                    unsigned int displayCurrency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                    ORVPageSetupSet& pageSetups, bool ownsFilter);

    CPModelObject* GetModelObject() const { return mModel; }
    ORVDetailFilter& GetFilter() const { return *mFilter; }
    unsigned int GetMainCurrency() const { return mMainCurrency; }
    unsigned int GetDisplayCurrency() const { return mDisplayCurrency; }
    ListTotauxViewMode GetTotalsViewMode() const { return mMode; }
    ORVWindowPosSet& GetWindowPositions() const { return *mPositions; }
    ORVPageSetupSet& GetPageSetups() const { return *mPageSetups; }
    // Whether the window is the detail's own.
    bool OwnsWindow() const { return mOwnsWindow; }
    CPPane* GetParentPane() const { return mParentPane; }
    CPPane* GetBottomPane() const { return mBottomPane; }

private:
    CPModelObject* mModel;  // not owned
    ORVDetailFilter* mFilter;
    std::unique_ptr<ORVDetailFilter> mOwnedFilter;
    unsigned int mMainCurrency;
    unsigned int mDisplayCurrency;
    ListTotauxViewMode mMode;
    ORVWindowPosSet* mPositions;   // not owned
    ORVPageSetupSet* mPageSetups;  // not owned
    bool mOwnsWindow = false;
    CPPane* mParentPane = nullptr;  // not owned
    CPPane* mBottomPane = nullptr;  // not owned
};
