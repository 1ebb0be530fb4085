#include "app/displays/ORVDisplayDetails.h"

#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPException.h"

namespace {

[[noreturn]] void ThrowNoDetailService()
{
    // The text is a Pascal string whose first byte is its length: 0x1E is 30, the number of
    // characters that follow. A reworded message needs a new length byte.
    throw CPException(reinterpret_cast<const unsigned char*>("\x1Eno detail service is installed"));
}

// Stands in while nothing is installed: a drill-down fails loudly.
class MissingDetailService final : public ORVDisplayDetailService {
public:
    ORVDetailFilter& GetCellFilter(CPCellViewer&) override { ThrowNoDetailService(); }
    ORVModule* CreateDetail(CPPlateformWindowOwnerSupervisor&, CPModelObject*, ORVDetailFilter&, DeviseCode,
                            DeviseCode, ListTotauxViewMode, ORVWindowPosSet&, ORVPageSetupSet&, bool) override
    {
        ThrowNoDetailService();
    }
    ORVModule* OpenDetail(CPLifeControler*, CPPlateformWindowOwnerSupervisor&, CPModelObject*, ORVDetailFilter&,
                          DeviseCode, DeviseCode, ListTotauxViewMode, ORVWindowPosSet&, ORVPageSetupSet&,
                          bool) override
    {
        ThrowNoDetailService();
    }
    std::unique_ptr<ORVMainWindowDisplay> MakeDetailSubDisplay(ORVMainWindow*, short, short, CPContainerView*,
                                                               CPPlateformWindowOwnerSupervisor&, CPModelObject*,
                                                               ORVDetailFilter&, DeviseCode, DeviseCode,
                                                               ListTotauxViewMode, ORVWindowPosSet&,
                                                               ORVPageSetupSet&, bool) override
    {
        ThrowNoDetailService();
    }
};

ORVDisplayDetailService* gDisplayDetailService = nullptr;

}  // namespace

void ORVDisplayDetailService::OpenRegisterDetail(ORVCompte&, ORVCompteList&, const ORVRegisterDetailFilter&,
                                                 DeviseCode, DeviseCode, ListTotauxViewMode, ORVWindowPosSet&,
                                                 ORVPageSetupSet&)
{
    throw CPException(reinterpret_cast<const unsigned char*>("\x28the register's details are not available"));
}

ORVDisplayDetailService* ORVSetDisplayDetailService(ORVDisplayDetailService* service)
{
    // Handing back the old pointer lets a caller put it back later.
    ORVDisplayDetailService* previous = gDisplayDetailService;
    gDisplayDetailService = service;
    return previous;
}

ORVDisplayDetailService& ORVGetDisplayDetailService()
{
    // Built on the first call and kept, so the reference stays valid after this returns.
    static MissingDetailService missing;
    return gDisplayDetailService ? *gDisplayDetailService : missing;
}

bool ORVHasDisplayDetailService()
{
    return gDisplayDetailService != nullptr;
}
