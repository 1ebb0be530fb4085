#include "app/details/ORVDetail.h"

#include "app/details/ORVDetailFilter.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr unsigned int kDetailObjectType = 'Detl';
constexpr CPWindowKind kDetailWindowKind = 1;
// Resizable (0x2) and closable (0x4); 0x8 is not read by the host.
constexpr long kDetailWindowAttributes = 14;

}  // namespace

ORVDetail::ORVDetail(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                     unsigned int mainCurrency, unsigned int displayCurrency, ListTotauxViewMode mode,
                     ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool ownsFilter)
    : CPWindowOwner(supervisor),
      CPCustomModelObject(model, kDetailObjectType),
      mModel(model),
      mFilter(&filter),
      mOwnedFilter(ownsFilter ? &filter : nullptr),
      mMainCurrency(mainCurrency),
      mDisplayCurrency(displayCurrency),
      mMode(mode),
      mPositions(&positions),
      mPageSetups(&pageSetups)
{
    // Last, once the detail is whole.
    mFilter->SetDetail(this);
}

ORVDetail::~ORVDetail()
{
    if (mFilter->GetDetail() == this)
        mFilter->SetDetail(nullptr);
}

void ORVDetail::IDetail(CPWindow* window, CPPane* parent, CPPane* bottom)
{
    mParentPane = parent;
    mBottomPane = bottom;
    if (window) {
        mOwnsWindow = false;
        return;
    }
    unsigned char title[256] = {0};
    if (mModel)
        mModel->GetObjectName(title);
    auto* own = new CPWindow(*this, kDetailWindowKind, title, kDetailWindowAttributes, nullptr);
    SetWindow(own);
    KillWindowOnDelete(true);
    mOwnsWindow = true;
    own->Show();
}
