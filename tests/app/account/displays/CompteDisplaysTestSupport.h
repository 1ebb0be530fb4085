#pragma once
// A main window over a group of two accounts held in memory, whose type
// each test sets, with the account displays' item registered; and the same
// with the detail service, for the displays that show details.

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An account of a chosen type.
class TypedCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    ORVTypeOfCompte GetType() const override { return type; }
    ORVTypeOfCompte type = 1;
};

class CompteWindowFixture : public MainWindowFixture {
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        gContainer = &container;
        ORVRegisterCompteItem(registry);
        gUserPrefs = &group;
        group.members = {{11, "a", &first}, {12, "b", &second}};
        window = Open();
        window->SetUserPreferences(&group, false);
    }
    void TearDown() override
    {
        window->SetUserPreferences(nullptr, false);
        delete window;
        gUserPrefs = nullptr;
        MainWindowFixture::TearDown();
    }

    // The ids of the entries under the heading of that id, in order.
    std::vector<long> Entries(long headingID)
    {
        ORVMainWindowDisplayView& column = *window->GetDisplayView();
        std::vector<long> ids;
        long heading = 0;
        long line = 0;
        if (!column.FindItemByID(headingID, &heading, &line))
            return ids;
        for (long n = 1; n <= column.GetNbOfChildItems(heading); ++n) {
            CPHierarchicViewItem item;
            bool expanded = false;
            long ref = 0;
            if (column.GetNthChildItem(heading, n, &item, &expanded, &ref))
                ids.push_back(static_cast<long>(item.id));
        }
        return ids;
    }

    MemberGroup group;
    TypedCompte first{"Courant"};
    TypedCompte second{"Livret"};
    ORVMainWindow* window = nullptr;
};

// The same window with the program's detail service and menu descriptions,
// every account display recorded until the test registers its own, and
// both accounts opened.
class CompteDisplaysFixture : public CompteWindowFixture {
protected:
    void SetUp() override
    {
        CompteWindowFixture::SetUp();
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVInstallMenuDescriptions();
        RecordDisplays(2001, 2999);
        window->CompteOpened(first.AsDocument());
        window->CompteOpened(second.AsDocument());
    }
    void TearDown() override
    {
        CompteWindowFixture::TearDown();
        ORVSetDisplayDetailService(previousDetails);
    }

    // The first account's display of that id, shown.
    template <class D>
    D* Show(short displayID)
    {
        window->SelectDocumentItem(1001, false, true);
        window->SelectDisplay(displayID, false);
        return dynamic_cast<D*>(window->GetCurrentDisplay());
    }

    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
};
