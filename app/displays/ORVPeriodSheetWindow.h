#pragma once
// A module of a table by month in a window of its own, holding a table
// view over the whole window, for a program in which no main-window
// display hosts it yet. `Begin` is the module's second-phase initialiser
// (made with no window, it makes and titles its own; the window is placed
// and shown once the view is in it, unless `Begin` showed it). The
// window's closing deletes its owner, the module; the view goes first. No
// currency pop-up: amounts stay in the group's reference currency.

#include <memory>
#include <utility>

#include "framework/lists/CPTableView.h"
#include "framework/ui/CPWindow.h"

class CPMenuControlController;

template <class Kind, auto Begin>
class ORVPeriodSheetWindow_T final : public Kind {
public:
    template <class... Args>
    explicit ORVPeriodSheetWindow_T(Args&&... args) : Kind(std::forward<Args>(args)...)
    {
    }
    ~ORVPeriodSheetWindow_T() override
    {
        this->SetTableView(nullptr);
        mView.reset();
    }

    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }

    // Made with new, then its window and the table view in it; a failing
    // start deletes it again. The window owns it once open.
    template <class... Args>
    static ORVPeriodSheetWindow_T* sOpen(Args&&... args)
    {
        auto* made = new ORVPeriodSheetWindow_T(std::forward<Args>(args)...);
        try {
            made->Open();
        } catch (...) {
            delete made;
            throw;
        }
        return made;
    }

private:
    static constexpr long kFollowsBoth = 48;  // the view follows the window's width and height

    void Open()
    {
        (this->*Begin)(nullptr);
        CPWindow* window = this->GetWindow();
        mView = std::make_unique<CPTableView>(this->GetTable(), this->GetTopLeft(), this->GetColumns(), this->GetRows(),
                                              window, nullptr, 1, 0, 0, -1, -1, kFollowsBoth);
        mView->ITableView();
        this->SetTableView(mView.get());
        // A module whose start leaves its window hidden is placed and shown
        // here.
        if (window && !window->IsVisible()) {
            window->LoadPosition();
            window->Show();
        }
    }

    std::unique_ptr<CPTableView> mView;
};
