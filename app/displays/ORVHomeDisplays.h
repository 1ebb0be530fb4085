#pragma once
// The displays of the home document and their kin: the home page, the
// about page, the help pages and manuals, the product range, the web sites
// of the home tree, the banks' sites, the support page, an account's home
// page and the group's web shop. Pages are the program's own, under the
// help pages folder (ORVContainer::GetHTMLURL); web sites are https
// addresses.

#include <functional>
#include <string>

class ORVMainWindowRegistry;

// The web shop's address of the current group, length-prefixed; false
// when there is none (the group's settings are above this layer).
using ORVWebShopAddress = std::function<bool(unsigned char* address)>;

// The declaration site's address (UTF-8); empty when there is none (its
// setting belongs to the micro-enterprise, above this layer).
using ORVDeclarationSiteAddress = std::function<std::string()>;

// Registers the makers of ids 1, 2, 101-109, 200-209, 301-303, 401-417,
// 901, 2000, 3151 and 3152 (the last two over `shopAddress`, 302 over
// `declarationSite`: nothing is shown for it while that is empty). The maker's
// site (301) is at the maker's host setting: nothing is shown for it while
// that setting is empty. An address longer than 255 bytes shows nothing.
void ORVRegisterHomeDisplays(ORVMainWindowRegistry& registry, ORVWebShopAddress shopAddress,
                             ORVDeclarationSiteAddress declarationSite);
