#pragma once
// The world of the report displays' tests: a main window of recording
// hosts over a group in memory (with its euro) whose member accounts are
// fakes the group's container opens, the preview's PDF and print services
// installed. The derived fixture registers its displays and fills the
// group in PrepareGroup; the window shows the group once it is ready.

#include "app/group/window/ORVGroupeDisplays.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "tests/app/business/displays/ReportPreviewTestSupport.h"
#include "tests/app/business/parties/CompteTiersReportTestSupport.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"

#include <memory>

class ReportDisplayWindowTest : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        world = std::make_unique<ReportGroup>(root);
        gUserPrefs = &world->group->AsUserDocument();
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        world->group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        RecordDisplays(1001, 1003);
        ORVRegisterGroupeItem(registry);
        PrepareGroup(*world->group);
        window = new NotingWindow(container, supervisor);
        window->SetUserPreferences(&world->group->AsUserDocument(), false);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
    }
    void TearDown() override
    {
        if (window) {
            window->SetUserPreferences(nullptr, false);
            delete window;
        }
        gUserPrefs = nullptr;
        world.reset();
        MainWindowFixture::TearDown();
    }
    // The group's records and members, and the displays' makers.
    virtual void PrepareGroup(MemoryGroup& group) = 0;
    // Leaves for the group's accounts list.
    void Leave() { window->SelectDisplay(1001, false); }
    CPPrintPreview& Preview() const { return *dynamic_cast<CPPrintPreview*>(window->GetCurrentDisplay()); }
    void AddGroupTiers(short id, const char* name, TypeOfTiers kind)
    {
        UserTiers tiers;
        tiers.type = kind;
        world->group->GetTiers().AddResource(id, PStr(name), &tiers, sizeof tiers, nullptr);
    }

    ReportPreviewServices printing;
    std::unique_ptr<ReportGroup> world;
    NotingWindow* window = nullptr;
};
