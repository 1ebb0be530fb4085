#pragma once
// Forms on Qt widgets: the Qt hosts and the Qt form platform installed for
// the test's duration, and a window owner supervisor for form dialogs. The
// test makes sure of an application before it makes widgets, one that
// outlives this fixture.

#include "platform/qt/forms/QtFormViewPlatform.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <gtest/gtest.h>

class QtFormHostsTest : public ::testing::Test {
protected:
    QtFormHostsTest() : mPreviousHosts(CPSetHostFactory(&hosts)), mPreviousForms(CPSetFormViewPlatform(&forms)) {}
    ~QtFormHostsTest() override
    {
        CPSetFormViewPlatform(mPreviousForms);
        CPSetHostFactory(mPreviousHosts);
        DeleteReleasedWidgets();
    }

private:
    CPHostFactory* mPreviousHosts;
    CPFormViewPlatform* mPreviousForms;

protected:
    QtHostFactory hosts;
    QtFormViewPlatform forms;
    CPPlateformWindowOwnerSupervisor supervisor;
};
