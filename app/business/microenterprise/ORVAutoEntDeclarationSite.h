#pragma once
// The address of the micro-entrepreneurs' declaration site, one program
// setting shared by the summary's "declare" command, the home tree's entry
// and the scales pane's button.

#include <string>
#include <string_view>

// The program setting's key and the address it holds until the user sets
// another.
inline constexpr std::string_view kORVAutoEntDeclarationSiteKey = "ORVAutoEnt:DeclarationSite";
inline constexpr std::string_view kORVAutoEntDeclarationSiteDefault = "https://www.autoentrepreneur.urssaf.fr/";

// The site's address in UTF-8: the setting's value, or the default while it
// is unset. Empty when the setting is empty, and when its value is not an
// https address (an address with a space or a line end included): the site
// is then opened nowhere.
std::string ORVAutoEntDeclarationSiteAddress();
