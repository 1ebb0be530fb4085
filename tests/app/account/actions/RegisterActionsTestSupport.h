#pragma once
// The fixture of the register's actions: the account of the operation
// actions seen through a fake register, whose lines are loaded from the
// account and selected by operation.

#include <memory>
#include <vector>

#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"

// The register lines the tests select and compare, made by the fake register.
using Line = FakeCompteRegister;

class RegisterActionsFixture : public OperationActionsFixture {
protected:
    void SetUp() override
    {
        OperationActionsFixture::SetUp();
        list = std::make_unique<FakeCompteRegister>(*compte);
    }
    void TearDown() override
    {
        handler.ClearLastAction();
        list.reset();
        compte.reset();
        OperationActionsFixture::TearDown();
    }
    // Loads the register and selects the lines of these operations.
    void Select(const std::vector<unsigned int>& operations) { list->SelectOperations(operations); }

    std::unique_ptr<FakeCompteRegister> list;
};
