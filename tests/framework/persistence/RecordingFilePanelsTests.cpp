// The scripted file panels that tests install in place of the platform's.

#include "tests/framework/persistence/CPRecordingFilePanels.h"

#include "framework/core/CPDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(RecordingFilePanels, AnswersFromItsScriptThenCancels)
{
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope scope(panels);
    panels.answers = {CPFileSpec("/tmp/a.cpt"), std::nullopt};
    panels.replacing = true;

    unsigned int types[] = {'SOC3', 'USR3'};
    CPFileSpec start("/tmp"), chosen;
    EXPECT_TRUE(CPStandardOpenFile(PStr("Ouvrir ?"), &start, types, 2, false, nullptr, &chosen, nullptr));
    EXPECT_EQ(chosen, CPFileSpec("/tmp/a.cpt"));

    bool replace = false;
    EXPECT_FALSE(CPStandardSaveFile(PStr("Nouveau"), PStr("Sans titre"), nullptr, 'CPT3', &chosen, &replace, nullptr));
    EXPECT_FALSE(CPStandardSaveFile(PStr("Nouveau"), PStr("Sans titre"), nullptr, 'CPT3', &chosen, &replace, nullptr));
    EXPECT_FALSE(replace);

    panels.answers = {CPFileSpec("/tmp/b.cpt")};
    EXPECT_TRUE(CPStandardSaveFile(PStr("Nouveau"), PStr("Sans titre"), nullptr, 'CPT3', &chosen, &replace, nullptr));
    EXPECT_TRUE(replace);
    EXPECT_EQ(chosen, CPFileSpec("/tmp/b.cpt"));

    ASSERT_EQ(panels.shown.size(), 4u);
    EXPECT_EQ(panels.shown[0].kind, CPRecordingFilePanels::Kind::Open);
    EXPECT_EQ(panels.shown[0].types, (std::vector<unsigned int>{'SOC3', 'USR3'}));
    EXPECT_EQ(panels.shown[0].start, start);
    EXPECT_EQ(panels.shown[1].kind, CPRecordingFilePanels::Kind::Save);
    EXPECT_EQ(panels.shown[1].text, "Nouveau");
    EXPECT_EQ(panels.shown[1].defaultName, "Sans titre");
    EXPECT_EQ(panels.shown[1].types, (std::vector<unsigned int>{'CPT3'}));
}

}  // namespace
