#pragma once
// What the group exchange files' tests run in: French dates and numbers,
// the application's strings, and a notes store as the group's notes
// service. A fixture makes its groups after SetUp and takes them away
// before TearDown.

#include <gtest/gtest.h>

#include "app/group/document/ORVUserServices.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/document/ExchangeSettingsTestSupport.h"
#include "tests/app/group/interchange/GroupExchangeTestSupport.h"

class GroupExchangeFixture : public testing::Test {
protected:
    void SetUp() override
    {
        SetFrenchExchangeSettingsForTesting();
        ORVInstallApplicationStringTable();
        mPreviousServices = ORVGetUserServices();
        ORVSetUserServices(&notes);
    }
    void TearDown() override
    {
        ORVSetUserServices(mPreviousServices);
        ResetFrenchExchangeSettingsForTesting();
    }

    NotesStore notes;

private:
    ORVUserServices* mPreviousServices = nullptr;
};
