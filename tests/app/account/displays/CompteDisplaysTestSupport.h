#pragma once
// A main window over a group of two accounts held in memory, whose type
// each test sets, with the account displays' item registered; and the same
// window with both accounts open, the details' service and the menu
// descriptions installed, for the displays of one family.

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
        group.members = {{11, "a", &first.AsDocument()}, {12, "b", &second.AsDocument()}};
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

// Every account display is a recording one but those of the family the
// test registers.
class CompteFamilyWindowFixture : public CompteWindowFixture {
protected:
    void SetUp() override
    {
        CompteWindowFixture::SetUp();
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVInstallMenuDescriptions();
        RecordDisplays(2001, 2999);
        RegisterFamily();
        window->CompteOpened(first.AsDocument());
        window->CompteOpened(second.AsDocument());
    }
    void TearDown() override
    {
        CompteWindowFixture::TearDown();
        ORVSetDisplayDetailService(previousDetails);
    }
    virtual void RegisterFamily() = 0;

    // The first account's display of that id, when it is a D.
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
