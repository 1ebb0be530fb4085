#include "app/displays/ORVHomeDisplays.h"

#include "app/application/ORVContainer.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"

#include <iterator>
#include <string>
#include <utility>

namespace {

enum class Kind { kWeb, kWelcome, kAbout, kSupport };

struct HomePage {
    short first;
    short last;
    const char* page;  // under the help pages folder
    bool toolbar;
    Kind kind;
};

// The program's own pages.
constexpr HomePage kHomePages[] = {
    {1, 1, "accueil.html", false, Kind::kWelcome},
    {2, 2, "about.html", false, Kind::kAbout},
    {101, 101, "presentation/index.html", false, Kind::kWeb},
    {103, 103, "documentation/index.html", true, Kind::kWeb},
    {104, 104, "faq/index.html", true, Kind::kWeb},
    {105, 105, "recettes/index.html", true, Kind::kWeb},
    {109, 109, "documentation/mobilite/index.html", true, Kind::kWeb},
    {2000, 2000, "accueil.html", false, Kind::kWelcome},
};

// The pages of the product range, 200 to 209.
constexpr const char* kRangePages[] = {
    "gamme/index.html",       "gamme/particuliers.html", "gamme/independants.html",    "gamme/associations.html",
    "gamme/entreprises.html", "gamme/mobile.html",       "gamme/synchronisation.html", "gamme/modeles.html",
    "gamme/formation.html",   "gamme/assistance.html",
};

// The site of the home tree (303) and the banks (401 to 417, in the order of
// the tree's bank entries).
struct Site {
    short id;
    const char* address;
};
constexpr Site kSites[] = {
    {303, "https://www.urssaf.fr/"},
    {401, "https://www.axabanque.fr/"},
    {402, "https://www.allianzbanque.fr/"},
    {403, "https://www.banquepopulaire.fr/"},
    {404, "https://www.bpe.fr/"},
    {405, "https://www.barclays.fr/"},
    {406, "https://www.boursorama.com/"},
    {407, "https://mabanque.bnpparibas/"},
    {408, "https://www.caisse-epargne.fr/"},
    {409, "https://www.cic.fr/"},
    {410, "https://www.credit-agricole.fr/"},
    {411, "https://www.credit-du-nord.fr/"},
    {412, "https://www.creditmutuel.fr/"},
    {413, "https://www.bnpparibasfortis.be/"},
    {414, "https://www.hsbc.fr/"},
    {415, "https://www.labanquepostale.fr/"},
    {416, "https://www.lcl.fr/"},
    {417, "https://www.sg.fr/"},
};

constexpr short kMakerSite = 301;
constexpr short kDeclarationSite = 302;
constexpr short kGettingStartedManual = 102;
constexpr short kModelsManual = 106;
constexpr short kSupport = 901;
constexpr short kWebShop = 3151;
constexpr short kWebShopLogin = 3152;

// The length-prefixed form of a UTF-8 address; false when it does not fit.
bool Address(const std::string& utf8, unsigned char* address)
{
    if (utf8.empty() || utf8.size() > 255)
        return false;
    CPUtf8ToPString(utf8, address);
    return true;
}

bool PageAddress(const char* page, unsigned char* address)
{
    if (!gContainer)
        return false;
    unsigned char path[256];
    std::string url;
    gContainer->GetHTMLURL(CPUtf8ToPString(page, path), &url);
    return Address(url, address);
}

ORVMainWindowDisplay* Make(const ORVDisplayMakeArgs& args, Kind kind, const unsigned char* address, bool toolbar)
{
    ORVMainWindow& window = args.window;
    CPPlateformWindowOwnerSupervisor& supervisor = window.GetSupervisor();
    switch (kind) {
        case Kind::kWelcome:
            return new ORVMainWindowWelcomeDisplay(&window, args.documentID, args.displayID, args.container, supervisor,
                                                   address, toolbar);
        case Kind::kAbout:
            return new ORVMainWindowAboutDisplay(&window, args.documentID, args.displayID, args.container, supervisor,
                                                 address, toolbar);
        case Kind::kSupport:
            return new ORVMainWindowSupportDisplay(&window, args.documentID, args.displayID, args.container, supervisor,
                                                   address, toolbar);
        case Kind::kWeb: break;
    }
    return new ORVMainWindowWebDisplay(&window, args.documentID, args.displayID, args.container, supervisor, address,
                                       toolbar);
}

ORVMainWindowDisplay* MakeManual(const ORVDisplayMakeArgs& args, bool models)
{
    std::string url;
    unsigned char address[256];
    const bool found =
        gContainer && (models ? gContainer->GetModelsManualURL(&url) : gContainer->GetGettingStartedManualURL(&url));
    if (!found || !Address(url, address)) {
        if (models)
            CPBeep();
        return nullptr;
    }
    return Make(args, Kind::kWeb, address, false);
}

ORVMainWindowDisplay* MakeMakerSite(const ORVDisplayMakeArgs& args)
{
    unsigned char host[256];
    unsigned char address[256];
    if (ORVWebLinkSetting(kORVWebMakerHostKey, host)[0] == 0 ||
        !Address("https://" + CPPStringToUtf8(host) + "/", address))
        return nullptr;
    return Make(args, Kind::kWeb, address, true);
}

ORVMainWindowDisplay* MakeSupport(const ORVDisplayMakeArgs& args)
{
    unsigned char address[256];
    if (!gContainer)
        return nullptr;
    if (!gContainer->GetSupportURL(address) && !PageAddress("noconnection.html", address))
        return nullptr;
    return Make(args, Kind::kSupport, address, false);
}

ORVMainWindowDisplay* MakeWebShop(const ORVDisplayMakeArgs& args, const ORVWebShopAddress& shopAddress, bool login)
{
    unsigned char site[256];
    unsigned char address[256];
    if (!shopAddress || !shopAddress(site) || site[0] == 0 ||
        !Address(CPPStringToUtf8(site) + (login ? "/login" : ""), address))
        return nullptr;
    return Make(args, Kind::kWeb, address, true);
}

}  // namespace

void ORVRegisterHomeDisplays(ORVMainWindowRegistry& registry, ORVWebShopAddress shopAddress,
                             ORVDeclarationSiteAddress declarationSite)
{
    for (const HomePage& page : kHomePages) {
        registry.RegisterDisplays(page.first, page.last, [page](const ORVDisplayMakeArgs& args) {
            unsigned char address[256];
            return PageAddress(page.page, address) ? Make(args, page.kind, address, page.toolbar) : nullptr;
        });
    }
    registry.RegisterDisplays(kGettingStartedManual, kGettingStartedManual,
                              [](const ORVDisplayMakeArgs& args) { return MakeManual(args, false); });
    registry.RegisterDisplays(kModelsManual, kModelsManual,
                              [](const ORVDisplayMakeArgs& args) { return MakeManual(args, true); });
    registry.RegisterDisplays(
        200, static_cast<short>(200 + std::size(kRangePages) - 1), [](const ORVDisplayMakeArgs& args) {
            unsigned char address[256];
            return PageAddress(kRangePages[args.displayID - 200], address) ? Make(args, Kind::kWeb, address, false)
                                                                           : nullptr;
        });
    registry.RegisterDisplays(kMakerSite, kMakerSite, &MakeMakerSite);
    registry.RegisterDisplays(kDeclarationSite, kDeclarationSite, [declarationSite](const ORVDisplayMakeArgs& args) {
        unsigned char address[256];
        return declarationSite && Address(declarationSite(), address) ? Make(args, Kind::kWeb, address, true)
                                                                      : nullptr;
    });
    for (const Site& site : kSites) {
        registry.RegisterDisplays(site.id, site.id, [site](const ORVDisplayMakeArgs& args) {
            unsigned char address[256];
            return Make(args, Kind::kWeb, CPUtf8ToPString(site.address, address), true);
        });
    }
    registry.RegisterDisplays(kSupport, kSupport, &MakeSupport);
    registry.RegisterDisplays(kWebShop, kWebShop, [shopAddress](const ORVDisplayMakeArgs& args) {
        return MakeWebShop(args, shopAddress, false);
    });
    registry.RegisterDisplays(kWebShopLogin, kWebShopLogin, [shopAddress](const ORVDisplayMakeArgs& args) {
        return MakeWebShop(args, shopAddress, true);
    });
}
