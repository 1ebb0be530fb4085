#include "app/business/parties/ORVUserTiersWindow.h"

#include <memory>

#include "app/business/parties/ORVProUserAffaires.h"
#include "app/business/parties/ORVProUserTiers.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kFollowsBoth = 48;  // the view follows the window's width and height

// Each module's own start: its own window, titled, placed and shown.
void Begin(ORVUserTiers& module)
{
    module.IUserTiers(nullptr);
}
void Begin(ORVUserAffaires& module)
{
    module.IUserAffaires(nullptr);
}

// The window's closing deletes its owner, the module; the view goes first.
template <class Kind>
class OwnSuiviWindow final : public Kind {
public:
    explicit OwnSuiviWindow(ORVUserPreferences& group) : Kind(group, true) {}
    ~OwnSuiviWindow() override
    {
        this->SetTableView(nullptr);
        mView.reset();
    }

    // No currency pop-up: amounts stay in the group's reference currency.
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }

    // Its own window, titled, placed and shown, then the table view in it.
    void Open()
    {
        Begin(*this);
        CPWindow* window = this->GetWindow();
        mView = std::make_unique<CPTableView>(this->GetTable(), this->GetTopLeft(), this->GetColumns(),
                                              this->GetRows(), window, nullptr, 1, 0, 0, -1, -1, kFollowsBoth);
        mView->ITableView();
        this->SetTableView(mView.get());
    }

private:
    std::unique_ptr<CPTableView> mView;
};

template <class Kind>
bool Open(ORVUserPreferences& group)
{
    // Made with new: the window's closing deletes it.
    auto* made = new OwnSuiviWindow<Kind>(group);
    try {
        made->Open();
    } catch (...) {
        delete made;
        throw;
    }
    return true;
}

}  // namespace

bool ORVOpenUserTiersWindow(ORVUserPreferences& group, TypeOfTiers kind)
{
    if (ORVUserModule* open = group.GetUserTiers(kind)) {
        if (CPWindow* window = open->GetWindow())
            window->MoveToFront();
        return true;
    }
    switch (kind) {
        case kTiersClient: return Open<ORVUserClients>(group);
        case kTiersFournisseur: return Open<ORVUserFournisseurs>(group);
        case kTiersEmploye: return Open<ORVUserEmployes>(group);
        case kTiersAutre: return Open<ORVUserAutresTiers>(group);
        case kTiersAssocie: return Open<ORVUserAssocies>(group);
        default: return false;
    }
}

bool ORVOpenUserAffairesWindow(ORVUserPreferences& group)
{
    if (ORVUserModule* open = group.GetUserAffaires()) {
        if (CPWindow* window = open->GetWindow())
            window->MoveToFront();
        return true;
    }
    return Open<ORVUserAffaires>(group);
}
