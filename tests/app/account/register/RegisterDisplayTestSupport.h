#pragma once
// The register with its panes on the recording hosts: the column header,
// its title strip, the list view and its corner button. Context menus pick
// the item a test sets beforehand; the group has the currencies and
// colours a test gives it.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPBridge.h"
#include "framework/lists/CPListHeaderView.h"
#include "tests/app/account/register/CompteListTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

// Menus show and pick the item set beforehand (1-based, with a sub-menu
// item; 0 dismisses).
class ChoosingHosts : public CPRecordingHostFactory {
public:
    using CPRecordingHostFactory::MakeMenuHost;
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override
    {
        std::unique_ptr<CPMenuHost> host = CPRecordingHostFactory::MakeMenuHost(menu);
        auto* recording = static_cast<CPRecordingMenuHost*>(host.get());
        recording->ChooseOnDisplay(choice, subChoice);
        recording->onDisplay = [this, recording](const CPRecordingPlatformMenu& shown) {
            if (onMenu)
                onMenu(*recording, shown);
        };
        ++menus;
        return host;
    }
    // Sees each menu as it shows, and may choose in it then.
    std::function<void(CPRecordingMenuHost&, const CPRecordingPlatformMenu&)> onMenu;
    int choice = 0;
    int subChoice = 0;
    int menus = 0;
};

class RegisterDisplayTest : public CompteListTest {
protected:
    void SetUp() override
    {
        CompteListTest::SetUp();
        ORVInstallMenuDescriptions();
        mPreviousHosts = CPSetHostFactory(&hosts);
    }
    void TearDown() override
    {
        corner.reset();
        headerView.reset();
        listView.reset();
        list.reset();
        CPSetHostFactory(mPreviousHosts);
        CompteListTest::TearDown();
    }

    // The register over the account, its panes, and its lines loaded.
    void MakeRegister() { MakeRegisterWith<TestList, ORVCompteListView>(); }
    // The same with a register and a list view of the test's own classes.
    template <class List, class View>
    void MakeRegisterWith()
    {
        list = std::make_unique<List>(*compte);
        listView = std::make_unique<View>(*compte, *list, nullptr, nullptr, 1, 0, 0, 600, 300, 0, &list->GetHeader());
        headerView = std::make_unique<ORVCompteListHeaderView>(*compte, *list, nullptr, nullptr, 2, 0, 0, 600, 17, 0);
        corner = std::make_unique<ORVCompteListDisplayView>(*compte, *list, listView.get(), nullptr, nullptr, 3, 0, 0,
                                                            16, 16, 0);
        list->GetPrefs().displayGroups = 0;
        Header().CheckColumns();
        list->Preload();
    }
    ORVCompteListHeader& Header() { return list->GetHeader(); }
    unsigned int Position(CPListHeaderColumnID id) { return Header().IdToColumn(id); }
    bool Visible(CPListHeaderColumnID id)
    {
        const unsigned int at = Position(id);
        return at != 0 && Header().ColumnIsVisible(at);
    }
    std::vector<CPListHeaderColumnID> VisibleIds()
    {
        std::vector<CPListHeaderColumnID> ids;
        for (unsigned int at = 1; at <= Header().GetNbOfColumns(); ++at)
            if (Header().ColumnIsVisible(at))
                ids.push_back(Header().ColumnToId(at));
        return ids;
    }
    std::string Title(CPListHeaderColumnID id)
    {
        unsigned char title[256] = {0};
        Header().GetColumn(Position(id), title);
        return CPPStringToUtf8(title);
    }
    // The cell text of a line, as UTF-8.
    std::string Cell(long line, CPListHeaderColumnID id)
    {
        unsigned char text[256] = {0};
        listView->BeforeDrawingLine(line);
        listView->GetLineString(line, id, text);
        return CPPStringToUtf8(text);
    }
    // A currency of the group under that id, code and full name.
    DeviseCode AddDevise(short id, const char* code, const char* name)
    {
        Devise devise;
        SetPascal(devise.monnaie, name);
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
        return group->DeviseNameToCode(PStr(code));
    }

    ChoosingHosts hosts;
    std::unique_ptr<ORVCompteListView> listView;
    std::unique_ptr<ORVCompteListHeaderView> headerView;
    std::unique_ptr<ORVCompteListDisplayView> corner;

private:
    CPHostFactory* mPreviousHosts = nullptr;
};
