// The DIVU web shop's order import: the pages its service serves (an HTTP
// transport of the test's own, never the network) read and booked in a
// group in memory, as invoices (paid on the PayPal account through the
// invoices module) or as operations with split lines; the next order the
// settings keep; the alerts of a page or an order that cannot be read; and
// the access key, which travels percent-encoded and is never logged.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVProDIVUOrders.h"
#include "app/business/invoicing/ORVProSitesMarchands.h"
#include "app/business/invoicing/ORVUserFactures.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVProPrefs.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserTiers.h"
#include "framework/core/CPBridge.h"
#include "system/HttpClient.h"
#include "system/MacRoman.h"
#include "system/SystemInfo.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/business/BookingTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

namespace {

// Takes and returns its value by copy, so the gtest macros, which bind references to their
// arguments, get a temporary. A member that no reference may bind to, such as one of a packed
// struct, can then be compared like any other.
template <class T>
T DivuValue(T value)
{
    return value;
}

// The invoice store of the group file: each invoice added takes the next
// number and a data id of its own.
class DivuGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    using MemoryGroup::AddFacture;
    // The using declaration above keeps the base's other overloads visible, which this override
    // would otherwise hide.
    void AddFacture(Facture& facture, unsigned int* position, bool keepId) override
    {
        // Numbers follow the highest key of the ordered map and start at 1 when it is empty. The
        // first invoice gets number 1 and data id 101, the second 2 and 102. Clearing the map, as
        // one test does between its cases, starts the numbering again.
        const unsigned int number = invoices.empty() ? 1 : invoices.rbegin()->first + 1;
        if (!keepId)
            facture.header.header.dataID = 100 + number;
        // The id is written into the caller's record before this copy is made, so the stored
        // invoice and the caller's agree on it.
        invoices[number] = facture;
        added.push_back(number);
        if (position)
            *position = number;
        MemoryGroup::AddFacture(facture, position, keepId);
    }
    // Numbers in the order they were added. An invoice stored again by another call than
    // AddFacture doesn't appear here a second time, which lets a test tell adding from modifying.
    std::vector<unsigned int> added;
};

// The shop's service: each request noted, answered by the next page (an
// empty list once they are all served) or by `status` when it is set.
struct DivuService {
    std::vector<std::string> asked;
    // Pages still to be served, front first. A request answered with a failing status leaves them
    // in place.
    std::deque<std::string> pages;
    int status = 200;
};

// Holds the service by reference, so a test can queue pages, change the status or clear the
// requests after the transport has been installed and its ownership given away. The service must
// outlive it.
class DivuTransport : public HttpTransport {
public:
    explicit DivuTransport(DivuService& service) : mService(service) {}
    HttpResponse Send(const HttpRequest& request) override
    {
        // Noted before the status is looked at, so a request that fails is counted as asked too.
        mService.asked.push_back(request.url);
        HttpResponse response;
        response.status = mService.status;
        if (mService.status >= 400)
            return response;
        // The import goes on asking until a page holds no order. This default ends it without each
        // test having to queue a closing page.
        std::string body = "<result><status>success</status><orders></orders></result>";
        if (!mService.pages.empty()) {
            body = mService.pages.front();
            mService.pages.pop_front();
        }
        // Reached only with a status below 400; a failing answer leaves with the response's
        // default for this flag and no body.
        response.ok = true;
        response.finalUrl = request.url;
        // Copied by iterators and not as a C string, so a page with null bytes in it, like the
        // UTF-16 case below, arrives whole.
        response.body.assign(body.begin(), body.end());
        return response;
    }

private:
    DivuService& mService;
};

// One line of an order.
std::string DivuLineXml(const std::string& name, const std::string& reference, const std::string& price,
                        const std::string& quantity = "", const std::string& productid = "")
{
    // An empty quantity or productid leaves its element out altogether, which is how a test gets a
    // line without quantity or one known by its product id. The texts go in unescaped, so they
    // must hold no markup characters.
    std::string xml = "<line>";
    if (!quantity.empty())
        xml += "<quantity>" + quantity + "</quantity>";
    xml += "<item><name>" + name + "</name><reference>" + reference + "</reference>";
    if (!productid.empty())
        xml += "<productid>" + productid + "</productid>";
    xml += "</item><amount><part>" + price + "</part><ship>0</ship></amount><vat/><vatrate/></line>";
    return xml;
}

// The defaults make an order that reads and books without an alert: paid, in euros, with a single
// line whose price equals the order's part. A test changes just the fields it is about, so a
// refusal can be traced to that change.
struct DivuOrderXml {
    std::string id = "41";
    std::string date = "2024-03-05";
    std::string payStatus = "paid";
    std::string payment = "paypal";
    std::string currency = "EUR";
    std::string part = "20.00";
    std::string ship = "0";
    std::string discount = "0";
    std::string tax = "0";
    // False drops the whole billing element and not merely its content, to provoke the missing tag
    // alert.
    bool billto = true;
    std::string lines = DivuLineXml("Livre", "LIV", "20.00");

    std::string Xml() const
    {
        std::string xml = "<order><id>" + id + "</id><date>" + date + "</date><status>done</status><payStatus>" +
                          payStatus + "</payStatus><paymenttype>" + payment +
                          "</paymenttype><taxtype>none</taxtype><shipcalctype>flat</shipcalctype><currency>" +
                          currency + "</currency><amount><part>" + part + "</part><ship>" + ship +
                          "</ship><discount>" + discount + "</discount><salestax>" + tax +
                          "</salestax></amount><vat><part>0</part><ship>0</ship><discount>0</discount></vat>";
        if (billto)
            xml += "<billto><firstname>Anne</firstname><lastname>Martin</lastname><address>3 rue Haute</address>"
                   "<city>Lyon</city><state></state><zip>69001</zip><country>France</country></billto>";
        return xml + "<lines>" + lines + "</lines></order>";
    }
};

// An empty vector still gives an orders element, with nothing in it. The page without that element
// is a separate case, written out by hand where it is tested.
std::string DivuPage(const std::vector<DivuOrderXml>& orders)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><result><status>success</status><orders>";
    for (const DivuOrderXml& order : orders)
        xml += order.Xml();
    return xml + "</orders></result>";
}

DivuOrderXml DivuOrder(const std::string& id)
{
    DivuOrderXml order;
    order.id = id;
    return order;
}

// Replaces the process-wide services, HTTP transport and log sink for the time of a test and keeps
// the previous ones to put back. Tests change `settings` or `shop`, call Import, then look at the
// group, the accounts, the alerts and the requests.
class DivuImport : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        // A group whose store keeps the invoices added, in place of the
        // fixture's.
        gUserPrefs = nullptr;
        // The global preferences pointer is cleared first, then the container goes before the
        // group it was built over. The new objects are made in the reverse order, so nothing
        // refers to a group that has been destroyed.
        container.reset();
        group.reset();
        auto made = std::make_unique<DivuGroup>(groupStorage);
        // The typed pointer is taken before ownership moves to `group`. Both name the same object,
        // and `divuGroup` gives access to the list of added invoices.
        divuGroup = made.get();
        group = std::move(made);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        mPreviousServices = ORVSetUserServices(&services);
        mPreviousTransport = InstallHttpTransport(std::make_unique<DivuTransport>(shop));
        auto sink = std::make_unique<RecordingSystemLogSink>();
        // The sink belongs to the logging system once installed; this pointer is good until
        // TearDown puts the previous sink back.
        log = sink.get();
        mPreviousSink = InstallSystemLogSink(std::move(sink));

        Devise dollar;
        // A rate of 2 makes conversions easy to check: 29 dollars must be booked as 58.
        dollar.taux = 2;
        group->GetDevises().AddResource(300, PStr("USD").bytes, &dollar, sizeof dollar, nullptr);
        paypal = OpenMember("Paypal.cpt", &paypalID);
        ogone = OpenMember("Ogone.cpt", &ogoneID);
        // The group's own preferences fill the fields that the test doesn't set. `settings` stays
        // a copy, so what an import changes in it reaches the group only through SetPrefs.
        group->GetPrefs(&settings);
        settings.divu = 1;
        CPUtf8ToPString("https://shop.example", settings.divuWebSite);
        CPUtf8ToPString("CLE", settings.divuKey);
        // With 0 the first request carries no start parameter; with 43 it ends in "&start=43".
        settings.divuIndex = 0;
        settings.divuFactures = 1;
        settings.divuComptePaypal = paypalID;
        settings.divuCompteOgone = ogoneID;
    }
    void TearDown() override
    {
        // The invoices module was built over the group, so it goes before the base fixture's
        // TearDown.
        module.reset();
        InstallSystemLogSink(std::move(mPreviousSink));
        InstallHttpTransport(std::move(mPreviousTransport));
        ORVSetUserServices(mPreviousServices);
        CompteFixture::TearDown();
    }

    MemoryCompte* OpenMember(const std::string& fileName, short* id)
    {
        auto made = MakeCompte(fileName, fileName);
        CPFileSpec file(root / fileName);
        *id = group->AddCompte(file, 0);
        // The tests use 0 as the id of an account that can't be opened, so a member must get
        // another one.
        EXPECT_NE(*id, 0);
        return Open(std::move(made));
    }

    // Hands over the address of `settings`, so the next order is visible there as soon as the call
    // returns, whether it succeeded or not. With `withModule` the invoices module is made once and
    // used again by later calls; without it the import gets a null module.
    bool Import(bool keyTest = false, bool withModule = false)
    {
        if (withModule && !module)
            module = std::make_unique<ORVUserFactures>(*group, false);
        return ORVTheProDIVUImport().DownloadDIVUData(*group, &settings, withModule ? module.get() : nullptr, keyTest);
    }
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        // The dialogs hold MacRoman text, converted here so that it can be compared with the UTF-8
        // literals of the tests.
        for (const auto& shown : dialogs.shown)
            texts.push_back(MacRomanToUtf8(shown.message));
        return texts;
    }
    std::vector<std::string> Numeros() const
    {
        std::vector<std::string> numeros;
        // The map goes by ascending number, which is the order in which the invoices were added.
        for (const auto& [number, facture] : divuGroup->invoices)
            numeros.push_back(CPPStringToUtf8(facture.header.numero));
        return numeros;
    }
    // Sums four of the group's tables, so that creating a third party, category, article or mode
    // shows as a change. Invoices and operations aren't counted; the tests look at those directly.
    long Records() const
    {
        return group->GetTiers().GetResourcesCount() + group->GetCategories().GetResourcesCount() +
               group->GetArticles().GetResourcesCount() + group->GetModes().GetResourcesCount();
    }
    static std::string Name(CPResourceSet& set, short id)
    {
        // Zeroed, so it starts as a Pascal string of length 0. The conversion copies the text out
        // before the buffer goes.
        unsigned char name[256] = {0};
        return CPPStringToUtf8(set.GetResourceName(id, name));
    }
    static std::string Text(const unsigned char* text) { return CPPStringToUtf8(text); }

    DivuService shop;
    DivuGroup* divuGroup = nullptr;
    RecordingSystemLogSink* log = nullptr;
    BookingServices services;
    MemoryCompte* paypal = nullptr;  // owned by the container
    MemoryCompte* ogone = nullptr;
    short paypalID = 0;
    short ogoneID = 0;
    ORVUserSiteMarchandPrefs settings;
    std::unique_ptr<ORVUserFactures> module;

private:
    ORVUserServices* mPreviousServices = nullptr;
    std::unique_ptr<HttpTransport> mPreviousTransport;
    std::unique_ptr<SystemLogSink> mPreviousSink;
};

// The first request for the fixture's site and key while the next order is 0. Later pages are
// asked with "&start=" and a number added to it.
constexpr const char* kDivuList = "https://shop.example/x/orders/list.xml?auth=CLE";

TEST_F(DivuImport, SwitchedOffNothingIsAskedAndTheKeyTestBooksNothing)
{
    const long records = Records();
    settings.divu = 0;
    EXPECT_FALSE(Import());
    EXPECT_TRUE(shop.asked.empty());
    EXPECT_EQ(Records(), records);

    // The key goes percent-encoded, whatever it holds; the test books
    // nothing of the orders served and leaves the next order.
    settings.divu = 1;
    settings.divuIndex = 12;
    // "&" must become %26, or it would end the auth parameter early, and the space becomes %20.
    CPUtf8ToPString("a&b c", settings.divuKey);
    shop.pages = {DivuPage({DivuOrder("12")})};
    EXPECT_TRUE(Import(true));
    // Exactly one request: the key test doesn't go on to a second page, although the first one
    // held an order.
    EXPECT_EQ(shop.asked,
              std::vector<std::string>{"https://shop.example/x/orders/list.xml?auth=a%26b%20c&start=12"});
    EXPECT_EQ(Records(), records);
    EXPECT_TRUE(divuGroup->invoices.empty());
    EXPECT_EQ(DivuValue(settings.divuIndex), 12);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(DivuImport, PagesAreAskedFromTheNextOrderUntilOneHoldsNoOrder)
{
    shop.pages = {DivuPage({DivuOrder("41"), DivuOrder("42")})};
    EXPECT_TRUE(Import());
    // Order 42 is the last of the first page, so the next request starts at 43. The transport then
    // has no page left and serves an empty list, which ends the import with success.
    EXPECT_EQ(shop.asked, (std::vector<std::string>{kDivuList, std::string(kDivuList) + "&start=43"}));
    EXPECT_EQ(DivuValue(settings.divuIndex), 43);
    // The invoice number is "U" and the order's id filled with zeros to six digits.
    EXPECT_EQ(Numeros(), (std::vector<std::string>{"U000041", "U000042"}));

    // A page without the orders element ends the import too.
    shop.asked.clear();
    // This page moves nothing, so the import after it asks from 43 again.
    shop.pages = {"<result><status>success</status></result>"};
    EXPECT_TRUE(Import());
    EXPECT_EQ(shop.asked, std::vector<std::string>{std::string(kDivuList) + "&start=43"});
    EXPECT_TRUE(dialogs.shown.empty());

    // The default address ends with "/": the path is not doubled.
    shop.asked.clear();
    CPUtf8ToPString("https://shop.example/", settings.divuWebSite);
    EXPECT_TRUE(Import());
    EXPECT_EQ(shop.asked, std::vector<std::string>{std::string(kDivuList) + "&start=43"});
}

TEST_F(DivuImport, APageThatCannotBeTakenIsToldAndBooksNothing)
{
    const std::string missingResult = "Erreur de données lues (pas de balise <result>).";
    const std::string download = "Impossible de télécharger les dernières ventes du site DIVU.";
    struct Case {
        const char* what;
        std::string site;
        std::string page;
        int status;
        std::string alert;  // empty: none
        // False where the address itself is refused: the download alert comes without a request
        // having been sent.
        bool asked;
        bool answer;
    };
    // A page that would book order 41 if it were accepted, so the refused cases built on it also
    // prove that the refusal stops the booking. Those that bring their own prolog take it from
    // "<result>" on, to leave a single XML declaration.
    const std::string orders = DivuPage({DivuOrder("41")});
    const Case cases[] = {
        {"the service's message", "https://shop.example",
         "<result><status>error</status><message>Clé inconnue</message></result>", 200, "Clé inconnue", true, false},
        {"an error without a message", "https://shop.example", "<result><status>error</status></result>", 200,
         "Le site DIVU a signalé une erreur.", true, false},
        {"another status", "https://shop.example", "<result><status>busy</status></result>", 200,
         "Le site DIVU a signalé une erreur.", true, false},
        {"no status", "https://shop.example", "<result><orders/></result>", 200,
         "Erreur de données lues (pas de balise <result.status>).", true, false},
        {"not XML", "https://shop.example", "<html><body>Maintenance", 200, missingResult, true, false},
        {"a document type", "https://shop.example",
         "<?xml version=\"1.0\"?><!DOCTYPE result [<!ENTITY e \"x\">]>" + orders.substr(orders.find("<result>")), 200,
         missingResult, true, false},
        {"a page in UTF-16", "https://shop.example", std::string("<\0r\0", 4) + orders, 200, missingResult, true,
         false},
        {"an encoding whose markup is not ASCII", "https://shop.example",
         "<?xml version=\"1.0\" encoding=\"UTF-7\"?>" + orders.substr(orders.find("<result>")), 200, missingResult,
         true, false},
        {"a server error", "https://shop.example", orders, 500, download, true, false},
        {"a plain http address", "http://shop.example", orders, 200, download, false, false},
        {"an address past 255 characters", "https://shop.example/" + std::string(220, 'a'), orders, 200, download,
         false, false},
        {"no data", "https://shop.example", "", 200, "", true, false},
    };
    // The address past the limit has a site of 241 characters; the path and key bring it to 267,
    // above the 255 allowed. The empty page answers false without an alert, unlike the other
    // refusals.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shop.asked.clear();
        shop.pages = {c.page};
        shop.status = c.status;
        dialogs.shown.clear();
        CPUtf8ToPString(c.site, settings.divuWebSite);
        EXPECT_EQ(Import(), c.answer);
        EXPECT_EQ(!shop.asked.empty(), c.asked);
        EXPECT_EQ(Alerts(), c.alert.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.alert});
        // Neither the invoices nor the next order is reset between cases, so something booked by
        // one case would show in the later ones too.
        EXPECT_TRUE(divuGroup->invoices.empty());
        EXPECT_EQ(DivuValue(settings.divuIndex), 0);
    }
    // The log names the host of the failed request, never its query.
    EXPECT_FALSE(log->lines.empty());
    // The check above that the log isn't empty keeps this loop from passing without having looked
    // at a line.
    for (const std::string& line : log->lines) {
        EXPECT_EQ(line.find("CLE"), std::string::npos) << line;
        EXPECT_EQ(line.find("auth"), std::string::npos) << line;
    }
}

TEST_F(DivuImport, AnOrderIsReadWholeBeforeAnythingOfItIsBooked)
{
    struct Case {
        const char* what;
        DivuOrderXml third;
        std::string alert;
    };
    DivuOrderXml noBillto = DivuOrder("43");
    noBillto.billto = false;
    DivuOrderXml badDate = DivuOrder("43");
    // Well formed as text but with a month out of range, so the value must be checked and not just
    // its shape.
    badDate.date = "2024-13-01";
    DivuOrderXml badId = DivuOrder("abc");
    DivuOrderXml badAmount = DivuOrder("43");
    // Begins like a number; the trailing letter must make the whole value refused instead of being
    // ignored.
    badAmount.part = "12,5x";
    DivuOrderXml noItem = DivuOrder("43");
    noItem.lines = "<line><amount><part>3</part></amount><vat/><vatrate/></line>";
    const Case cases[] = {
        {"no billing address", noBillto, "Erreur de données lues (pas de balise <result.orders.order.billto>)."},
        {"a month 13", badDate, "Erreur de données lues (valeur incorrecte de la balise <result.orders.order.date>)."},
        {"an id that is no number", badId,
         "Erreur de données lues (valeur incorrecte de la balise <result.orders.order.id>)."},
        {"an amount that is no number", badAmount,
         "Erreur de données lues (valeur incorrecte de la balise <result.orders.order.amount.part>)."},
        {"a line without item", noItem,
         "Erreur de données lues (pas de balise <result.orders.order.lines.line.item>)."},
    };
    // Both ways of booking must stop at the same order. With invoices the count is taken from the
    // group's store, with operations from the PayPal account, where the default payment type sends
    // them.
    for (const bool factures : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (factures ? " (invoices)" : " (operations)"));
            divuGroup->invoices.clear();
            paypal->operations.clear();
            dialogs.shown.clear();
            settings.divuFactures = factures ? 1 : 0;
            settings.divuIndex = 0;
            // Orders 41 and 42 come before the bad one and stay booked. The next order is then 42
            // + 1 = 43, so a later import starts at the order that failed, and 44 waits although
            // it is good.
            shop.pages = {DivuPage({DivuOrder("41"), DivuOrder("42"), c.third, DivuOrder("44")})};
            EXPECT_FALSE(Import());
            EXPECT_EQ(Alerts(), std::vector<std::string>{c.alert});
            EXPECT_EQ(factures ? divuGroup->invoices.size() : paypal->operations.size(), 2u);
            EXPECT_EQ(DivuValue(settings.divuIndex), 43);
        }
    }
}

TEST_F(DivuImport, OrdersAlreadyImportedEndTheImport)
{
    settings.divuIndex = 50;
    // Booking 50 moves the next order to 51. Order 12 lies below it, so it counts as already
    // imported and ends the import with an alert instead of being booked twice.
    shop.pages = {DivuPage({DivuOrder("50"), DivuOrder("12")})};
    EXPECT_FALSE(Import());
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Le site DIVU a signalé une erreur."});
    EXPECT_EQ(Numeros(), std::vector<std::string>{"U000050"});
    EXPECT_EQ(DivuValue(settings.divuIndex), 51);
}

TEST_F(DivuImport, AnOrderBecomesAnInvoicePaidOnThePaypalAccount)
{
    // A catalogue article of the line's reference under another name.
    Article known;
    CPSetPascalBytes(known.reference, "LIV", sizeof known.reference - 1);
    const short knownID = group->GetArticles().GetUniqueID();
    // The line's reference LIV must find this article, which is then renamed from "Ancien nom" to
    // the line's "Livre" under the same id.
    group->GetArticles().AddResource(knownID, PStr("Ancien nom").bytes, &known, sizeof known, nullptr);

    DivuOrderXml order = DivuOrder("7");
    order.part = "25.20";
    order.ship = "4.90";
    order.discount = "5";
    // The articles make 2 × 10.10 + 5.00 = 25.20, the order's part. "Carte" has no reference, so
    // its product id CRT takes that place.
    order.lines = DivuLineXml("Livre", "LIV", "10.10", "2") + DivuLineXml("Cadeau", "CAD", "0") +
                  DivuLineXml("Carte", "", "5.00", "", "CRT");
    // Seven digits, more than the padding: the number must become U1234567 without being cut.
    DivuOrderXml big = DivuOrder("1234567");
    big.payStatus = "pending";
    shop.pages = {DivuPage({order, big})};
    EXPECT_TRUE(Import(false, true));
    EXPECT_TRUE(dialogs.shown.empty()) << Alerts().front();
    ASSERT_EQ(Numeros(), (std::vector<std::string>{"U000007", "U1234567"}));

    const Facture& facture = divuGroup->invoices.begin()->second;
    const FactureHeader& header = facture.header;
    EXPECT_EQ(Text(header.libelle), "Facture DIVU - Martin Anne");
    EXPECT_EQ(DivuValue(header.etat), kEtatFacture);
    EXPECT_EQ(DivuValue(header.date), CPGetDate(5, 3, 2024));
    EXPECT_EQ(Name(group->GetTiers(), header.client), "Clients ÜGAL");
    EXPECT_EQ(Name(group->GetModes(), header.mode), "Paypal");
    EXPECT_EQ(DivuValue(header.modalite), 14);
    EXPECT_EQ(Text(facture.facturation.nom), "Martin");
    EXPECT_EQ(Text(facture.facturation.ville), "Lyon");
    // Two articles, the shipping and the discount; the line at 0 adds
    // nothing, a line without quantity counts one.
    ASSERT_EQ(facture.lignes.GetNumItems(), 4u);
    std::vector<std::string> labels;
    std::vector<double> quantities, prices;
    // Invoice lines are read from 1 up to and including the count.
    for (unsigned int n = 1; n <= facture.lignes.GetNumItems(); ++n) {
        LigneFacture line;
        facture.lignes.GetArrayItem(n, &line);
        labels.push_back(Text(line.libelle) + " [" + Text(line.reference) + "]");
        quantities.push_back(DivuValue(line.quantity));
        prices.push_back(DivuValue(line.pu));
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Livre [LIV]", "Carte [CRT]", "Frais de port [PORT]", "Remise [REM]"}));
    EXPECT_EQ(quantities, (std::vector<double>{2, 1, 1, 1}));
    EXPECT_EQ(prices, (std::vector<double>{10.10, 5.00, 4.90, -5}));
    // 20.20 + 5.00 + 4.90 - 5 = 25.10. This is an exact comparison, while the operation's amount
    // below is allowed the few last digits of EXPECT_DOUBLE_EQ.
    EXPECT_EQ(DivuValue(header.total_ttc), 25.10);
    EXPECT_EQ(Name(group->GetArticles(), knownID), "Livre");
    // The new reference made its article, of the sales category.
    EXPECT_TRUE(group->GetArticles().ResourceExists(PStr("Carte").bytes));

    // Stored, booked as paid on the PayPal account, stored again.
    EXPECT_EQ(divuGroup->added, (std::vector<unsigned int>{1, 2}));
    // Each invoice is modified once after it was added: booking the operation gives it the account
    // and operation that link the two.
    EXPECT_EQ(group->invoicesModified, (std::vector<unsigned int>{1, 2}));
    ASSERT_EQ(paypal->operations.size(), 2u);
    const Operation& paid = paypal->operations[0].second;
    EXPECT_EQ(DivuValue(paid.status), kOpEngagee);
    EXPECT_DOUBLE_EQ(DivuValue(paid.montant), 25.10);
    EXPECT_EQ(DivuValue(header.compte), paypalID);
    // The link is the operation's data id together with the account's id checked above, not its
    // place in the account.
    EXPECT_EQ(DivuValue(header.operation), DivuValue(paid.header.dataID));
    EXPECT_TRUE(header.soldee);
    // Not paid yet: a planned operation and the balance still due.
    const FactureHeader& pending = divuGroup->invoices.rbegin()->second.header;
    EXPECT_EQ(DivuValue(pending.modalite), 2);
    EXPECT_FALSE(pending.soldee);
    EXPECT_EQ(DivuValue(paypal->operations[1].second.status), kOpPrevue);
    EXPECT_EQ(DivuValue(settings.divuIndex), 1234568);
}

TEST_F(DivuImport, WithoutInvoicesAnOrderIsAReceiptWithItsSplitLines)
{
    settings.divuFactures = 0;
    DivuOrderXml order = DivuOrder("7");
    order.payment = "virement";
    // Lower case on purpose: the currency must still be found as USD.
    order.currency = "usd";
    order.part = "30";
    order.ship = "4";
    order.discount = "5";
    // The line counts 10 × 3 = 30, the order's part; "Cadeau" at 0 gets no split line.
    order.lines = DivuLineXml("Livre", "LIV", "10", "3") + DivuLineXml("Cadeau", "CAD", "0");
    DivuOrderXml card = DivuOrder("8");
    card.payment = "Ogone";
    card.payStatus = "pending";
    shop.pages = {DivuPage({order, card})};
    EXPECT_TRUE(Import());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(divuGroup->invoices.empty());
    EXPECT_TRUE(paypal->operations.empty());
    // Both orders land here, the transfer as well as the card payment, and the PayPal account
    // stays empty.
    ASSERT_EQ(ogone->operations.size(), 2u);

    // Another payment type: on the Ogone account, without a mode.
    const auto& [position, op] = ogone->operations[0];
    EXPECT_EQ(Text(op.libelle), "Vente DIVU - Martin Anne");
    EXPECT_EQ(Text(op.noPiece), "U000007");
    EXPECT_EQ(DivuValue(op.mode), 0);
    EXPECT_EQ(DivuValue(op.status), kOpEngagee);
    EXPECT_EQ(DivuValue(op.deviseOrigine), group->DeviseNameToCode(PStr("USD").bytes));
    // 30 + 4 - 5 = 29 in dollars, which the rate of 2 turns into 58 in the account's currency.
    EXPECT_DOUBLE_EQ(DivuValue(op.montantOrigine), 29);
    EXPECT_DOUBLE_EQ(DivuValue(op.montant), 58);
    EXPECT_EQ(Name(ogone->GetCategories(), op.categorie), "Ventes");
    EXPECT_EQ(Name(ogone->GetTiers(), op.tiers), "Clients ÜGAL");
    std::vector<std::string> lines;
    for (const SousOperation& line : ogone->sousOperations[position])
        lines.push_back(Text(line.libelle) + " " + std::to_string(DivuValue(line.montantOrigine)) + " " +
                        std::to_string(DivuValue(line.montant)));
    // Shipping and discount come before the articles. The split lines add up to the operation in
    // both currencies: 4 - 5 + 30 = 29 and 8 - 10 + 60 = 58.
    EXPECT_EQ(lines, (std::vector<std::string>{"Frais de port 4.000000 8.000000", "Remise -5.000000 -10.000000",
                                               "Livre 30.000000 60.000000"}));

    const Operation& second = ogone->operations[1].second;
    EXPECT_EQ(Name(ogone->GetModes(), second.mode), "Ogone");
    EXPECT_EQ(DivuValue(second.status), kOpPrevue);
    // An order in euros keeps no original currency.
    EXPECT_EQ(DivuValue(second.deviseOrigine), 0u);
    EXPECT_EQ(DivuValue(settings.divuIndex), 9);
}

TEST_F(DivuImport, AnAccountThatCannotBeOpenedEndsTheImportBeforeAnyRequest)
{
    settings.divuFactures = 0;
    // The account is needed by operations of other payment types, so its absence is told before
    // any page shows whether such an order exists.
    settings.divuCompteOgone = 0;
    EXPECT_FALSE(Import());
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Impossible d'ouvrir le compte pour les règlements Ogone."});
    EXPECT_TRUE(shop.asked.empty());
}

TEST_F(DivuImport, TheInvoicesWindowsCommandKeepsTheNextOrderEvenWhenTheImportFails)
{
    ORVProDIVUService* previous = ORVSetProDIVUService(&ORVTheProDIVUImport());
    // The command takes its settings from the group and not from the fixture's copy, so they are
    // stored first.
    group->SetPrefs(settings);
    DivuOrderXml bad = DivuOrder("42");
    bad.billto = false;
    shop.pages = {DivuPage({DivuOrder("41"), bad})};
    module = std::make_unique<ORVUserFactures>(*group, false);
    module->DoUserDIVU();
    // Put back before the checks, so the global service doesn't outlast this test.
    ORVSetProDIVUService(previous);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Erreur de données lues (pas de balise <result.orders.order.billto>)."});
    EXPECT_EQ(Numeros(), std::vector<std::string>{"U000041"});
    EXPECT_EQ(paypal->operations.size(), 1u);
    ORVUserSiteMarchandPrefs stored;
    group->GetPrefs(&stored);
    // Order 41 was booked before 42 failed, so 42 is stored as the next one. Were it lost, the
    // next import would book 41 a second time.
    EXPECT_EQ(DivuValue(stored.divuIndex), 42);
    EXPECT_EQ(Text(stored.divuKey), "CLE");
}

// The reader alone: a page whose order fails tells the orders before it.
TEST(DivuOrders, TheReaderStopsAtTheFirstOrderThatFails)
{
    // No fixture runs for this test, so it installs the string table itself.
    ORVInstallApplicationStringTable();
    DivuOrderXml bad = DivuOrder("9");
    // February 2024 has 29 days: the 30th passes a plain limit of 31 and must be refused by the
    // length of the month.
    bad.date = "2024-02-30";
    const std::string page = DivuPage({DivuOrder("8"), bad, DivuOrder("10")});
    const ORVDIVUPage read =
        ORVReadDIVUPage(reinterpret_cast<const unsigned char*>(page.data()), page.size(), 2);
    EXPECT_EQ(read.answer, ORVDIVUPage::Answer::kOrders);
    // Counts the orders present in the page, the failed one and the one after it included, while
    // `orders` holds those read before the failure.
    EXPECT_EQ(read.orderCount, 3);
    ASSERT_EQ(read.orders.size(), 1u);
    EXPECT_EQ(read.orders[0].id, 8);
    EXPECT_FALSE(read.fault.empty());
}

}  // namespace
