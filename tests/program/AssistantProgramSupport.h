#pragma once
// The program's assistants on a home of the test's own: the starting models
// the program ships lie beside it, the assistants' remembered state is
// forgotten, and the services the assistants need are installed.

#include "app/group/assistants/ORVUserImportComptesAssistant.h"
#include "app/group/assistants/ORVUserNewComptesAssistant.h"
#include "tests/program/SampleAccountSupport.h"

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

class AssistantProgramTest : public SampleAccountProgramTest {
protected:
    // Sets the test up with the wiring rows the assistants of this test need.
    void SetUpAssistants(std::initializer_list<const char*> rows)
    {
        SampleAccountProgramTest::SetUp();
        if (const char* previous = std::getenv("HOME"))
            mPreviousHome = previous;
        home = root / "home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        std::filesystem::copy(std::filesystem::u8path(ORV_PROGRAM_FOLDER) / "Modèles", root / "bin" / "Modèles",
                              std::filesystem::copy_options::recursive);
        ORVUserNewComptesAssistantForm::ResetStaticsForTesting();
        ORVUserImportComptesAssistantForm::ResetStaticsForTesting();
        InstallRows(rows);
    }
    void TearDown() override
    {
        if (mPreviousHome)
            setenv("HOME", mPreviousHome->c_str(), 1);
        SampleAccountProgramTest::TearDown();
    }

    std::filesystem::path home;

private:
    std::optional<std::string> mPreviousHome;
};
