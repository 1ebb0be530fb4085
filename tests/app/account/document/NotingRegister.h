#pragma once
// An account's register for tests, noting the operations it is asked to
// show: each position with its flag, in order.

#include <utility>
#include <vector>

#include "app/account/document/ORVCompteCallbacks.h"

class NotingRegister : public ORVCompteOperationView {
public:
    bool ShowOperation(unsigned int position, bool flag) override
    {
        shown.emplace_back(position, flag);
        return true;
    }
    std::vector<std::pair<unsigned int, bool>> shown;
};
