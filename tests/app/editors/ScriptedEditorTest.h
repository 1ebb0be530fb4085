#pragma once
// The editors' fixture for dialogs made inside the function under test:
// every dialog gets a recording host whose passes `factory` scripts, in the
// order the dialogs are made.

#include "tests/app/editors/EditorTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

class ScriptedEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        mPreviousFactory = CPSetDialogHostFactory(&factory);
    }
    void TearDown() override
    {
        CPSetDialogHostFactory(mPreviousFactory);
        EditorTest::TearDown();
    }

    ScriptedHostFactory factory;

private:
    CPDialogHostFactory* mPreviousFactory = nullptr;
};
