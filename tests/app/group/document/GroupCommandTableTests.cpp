// The group's command table: every row reaches someone, and the lines it
// gives join the menus that take them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/group/document/ORVGroupCommandTable.h"
#include "app/group/document/ORVGroupCommands.h"
#include "framework/core/CPMenuDescription.h"

namespace {

TEST(GroupCommandTable, EveryRowIsAnsweredAndEveryLineNamesItsCommand)
{
    for (const ORVGroupCommand& row : ORVGroupCommandTable()) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(ORVFindGroupCommand(row.command), &row);
        const ORVGroupRoute& route = row.route;
        // A command the group leaves to the window is one the window selects.
        if (row.rule == ORVGroupCommandRule::WindowOnly) {
            EXPECT_EQ(route.kind, ORVGroupRouteKind::Select);
        }
        if (route.kind == ORVGroupRouteKind::Select) {
            EXPECT_NE(route.display, 0);
        }
        // What the window runs itself, or leaves to the group, the group runs.
        if (route.flags & (kORVRouteRunUntilBuilt | kORVRouteGroupUntilBuilt)) {
            EXPECT_NE(row.rule, ORVGroupCommandRule::WindowOnly);
        }
        if (route.flags & kORVRouteRunUntilBuilt) {
            EXPECT_NE(row.run, nullptr);
        }
        if (route.lastMarked) {
            EXPECT_GT(route.lastMarked, route.display);
        }
        if (row.line.menu) {
            ASSERT_NE(row.line.title, nullptr);
            EXPECT_STRNE(row.line.title, "");
        }
    }
    EXPECT_EQ(ORVFindGroupCommand(0), nullptr);
    EXPECT_EQ(ORVFindGroupCommand(2025), nullptr);
}

std::vector<unsigned long> Commands(const CPMenuDescription& menu)
{
    std::vector<unsigned long> commands;
    for (const CPMenuDescriptionItem& item : menu.items)
        commands.push_back(item.type == "sep" ? 0 : item.command);
    return commands;
}

TEST(GroupCommandTable, ItsLinesJoinAMenuAfterWhatItHoldsAndAreNumberedOn)
{
    CPMenuDescription menu;
    menu.id = kORVGroupeComptabiliteMenu;
    CPMenuDescriptionItem held;
    held.index = 1;
    held.type = "line";
    held.title = "Déjà là";
    held.command = 9999;
    menu.items.push_back(held);
    menu.count = 1;
    ORVAddGroupCommandLines(menu);
    const std::vector<unsigned long> commands = Commands(menu);
    ASSERT_GT(commands.size(), 3u);
    EXPECT_EQ(commands.front(), 9999u);
    EXPECT_EQ(commands[1], kORVUserShowTVAStatementCommand);
    EXPECT_EQ(commands.back(), kORVUserListeTauxTVACommand);
    // The VAT lists stand apart.
    const auto declarations = std::find(commands.begin(), commands.end(), kORVUserListeDeclarationsTVACommand);
    ASSERT_NE(declarations, commands.end());
    EXPECT_EQ(*(declarations - 1), 0u);
    ASSERT_EQ(menu.count, static_cast<long>(commands.size()));
    for (long n = 0; n < menu.count; ++n) {
        EXPECT_EQ(menu.items[n].index, n + 1);
        EXPECT_EQ(menu.items[n].modifier, n == 0 ? 0 : 0x100);
    }
    EXPECT_EQ(menu.items[1].title, "TVA");
    EXPECT_EQ(menu.items[1].type, "line");
    EXPECT_EQ(menu.items[1].shortcut, "");

    // A menu no row names keeps its items and its count as described.
    CPMenuDescription described;
    described.id = kORVGroupeActiviteMenu;
    described.items.push_back(held);
    described.count = 24;
    ORVAddGroupCommandLines(described);
    EXPECT_EQ(Commands(described), (std::vector<unsigned long>{9999}));
    EXPECT_EQ(described.count, 24);
}

}  // namespace
