// The web shop's order import in the running program: with the sample
// group's web-shop link on, the accounts list's command 2031 asks the
// shop's service (a transport of the test's own) for the orders since the
// last import and books the order served as an invoice of the group, whose
// settings keep the next order; the key reaches the service
// percent-encoded, and the second page, empty, ends the import. With the
// orders booked as operations, the toolbar's button of the list imports
// the order as a receipt of the member account chosen for PayPal.

#include "app/account/document/ORVCompte.h"
#include "app/group/document/ORVUserExchangeServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/records/ORVFacture.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVProPrefs.h"
#include "app/business/records/ORVProDownloadDIVU.h"
#include "framework/core/CPBridge.h"
#include "system/HttpClient.h"
#include "system/Keyring.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// One paid order, number 41: two books at 10.00 make the 20.00 of goods, and 4.90 of shipping with
// no discount or tax gives the 24.90 both tests expect.
constexpr const char* kShopOrder =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><result><status>success</status><orders><order>"
    "<id>41</id><date>2024-03-05</date><status>done</status><payStatus>paid</payStatus>"
    "<paymenttype>paypal</paymenttype><taxtype>none</taxtype><shipcalctype>flat</shipcalctype>"
    "<currency>EUR</currency><amount><part>20.00</part><ship>4.90</ship><discount>0</discount>"
    "<salestax>0</salestax></amount><vat><part>0</part><ship>0</ship><discount>0</discount></vat>"
    "<billto><firstname>Anne</firstname><lastname>Martin</lastname><city>Lyon</city></billto>"
    "<lines><line><quantity>2</quantity><item><name>Livre</name><reference>LIV</reference></item>"
    "<amount><part>10.00</part></amount><vat/><vatrate/></line></lines></order></orders></result>";

// The shop's service: the order on the first page, then an empty list.
class ShopService : public HttpTransport {
public:
    // The list of addresses belongs to the fixture, because the transport itself is handed over on
    // installation and the tests still need to read what was asked.
    explicit ShopService(std::vector<std::string>& asked) : mAsked(asked) {}
    HttpResponse Send(const HttpRequest& request) override
    {
        // Noted before the answer is chosen, so the first request finds a count of 1 and gets the
        // order; the second and later ones get the empty list.
        mAsked.push_back(request.url);
        const std::string body =
            mAsked.size() == 1 ? kShopOrder : "<result><status>success</status><orders></orders></result>";
        HttpResponse response;
        response.ok = true;
        response.status = 200;
        // The address asked for is also the final one, as if no redirection took place.
        response.finalUrl = request.url;
        response.body.assign(body.begin(), body.end());
        return response;
    }

private:
    std::vector<std::string>& mAsked;
};

// Puts a keyring in memory and the test's shop in place of the program's own for each test, and
// puts the earlier ones back afterwards.
class GroupDIVUImportProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        // Installing hands back the one in place before, which is kept for TearDown.
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        previousTransport = InstallHttpTransport(std::make_unique<ShopService>(asked));
    }
    void TearDown() override
    {
        // The services go first, then the transport and the keyring, and the base class's own
        // clean-up comes last, in the reverse order of SetUp.
        ORVSetProDIVUService(nullptr);
        ORVSetUserExchangeService(nullptr);
        InstallHttpTransport(std::move(previousTransport));
        InstallKeyring(std::move(previousKeyring));
        GroupProgramTest::TearDown();
    }

    // The sample group's web-shop link on, its orders booked as invoices or
    // as operations of its first member.
    static ORVUserPreferences* ShopOn(ORVMainWindow& window, bool factures)
    {
        auto* group = ORVUserPreferencesOf(window.GetUserPreferences());
        if (!group)
            return nullptr;
        short member = 0;
        group->GetNthCompte(1, &member);
        ORVUserSiteMarchandPrefs shop;
        // The settings are read before they are changed, so the fields not set here keep the
        // group's values.
        group->GetPrefs(&shop);
        shop.divu = 1;
        shop.divuFactures = factures ? 1 : 0;
        // With 0 as the next order, the first request carries no start parameter; after order 41
        // it becomes 42.
        shop.divuIndex = 0;
        // Both payment accounts are the same member, so the receipt can be looked for in one known
        // account.
        shop.divuComptePaypal = shop.divuCompteOgone = member;
        CPUtf8ToPString("https://shop.example/", shop.divuWebSite);
        // The ampersand and the space are there on purpose: sent as they are, the ampersand would
        // end the parameter early. They have to arrive as %26 and %20.
        CPUtf8ToPString("k&y 1", shop.divuKey);
        group->SetPrefs(shop);
        DeliverQueuedEvents();
        return group;
    }
    // Looks for the button by its tooltip in the visible windows. Null is a proper answer, meaning
    // that the button isn't shown, and the invoice test counts on it.
    static QAbstractButton* ShopButton()
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QAbstractButton* button : top->findChildren<QAbstractButton*>())
                    if (button->isVisible() && button->toolTip() == QStringLiteral("Récupérer les factures DIVU"))
                        return button;
        return nullptr;
    }

    std::vector<std::string> asked;
    std::unique_ptr<Keyring> previousKeyring;
    std::unique_ptr<HttpTransport> previousTransport;
};

TEST_F(GroupDIVUImportProgram, TheAccountsListsShopCommandBooksTheServedOrderAsAnInvoice)
{
    // The button's flag starts as true because the test wants false: a run that stops early then
    // fails the check.
    bool offered = false, done = false, buttonShown = true;
    unsigned invoices = 0;
    std::string numero, libelle;
    double total = 0;
    std::int32_t next = 0;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        InstallRows({"ORVSetUserExchangeService", "ORVSetProDIVUService"});
        ORVUserPreferences* group = ShopOn(*window, true);
        ASSERT_NE(group, nullptr);
        // Booked as invoices, the list offers no button of its own.
        buttonShown = ShopButton() != nullptr;

        auto* display = window->GetCurrentDisplay();
        ASSERT_NE(display, nullptr);
        bool enabled = false;
        bool marked = false;
        // The command counts as offered when the display both knows it and enables it.
        offered = display->GetCommandState(2031, &enabled, &marked) && enabled;
        done = display->DoCommand(2031);
        DeliverQueuedEvents();

        invoices = group->GetNbOfFactures();
        FactureHeader header;
        unsigned position = 0;
        // Without an invoice the texts stay empty and the total 0, which fails the checks below.
        if (group->GetFirstFacture(&header, &position)) {
            numero = CPPStringToUtf8(header.numero);
            libelle = CPPStringToUtf8(header.libelle);
            total = header.total_ttc;
        }
        ORVUserSiteMarchandPrefs shop;
        // Read again from the group, since the import writes the next order there and not in the
        // copy ShopOn worked on.
        group->GetPrefs(&shop);
        next = shop.divuIndex;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_FALSE(buttonShown);
    EXPECT_TRUE(offered);
    EXPECT_TRUE(done);
    // Exactly two requests, in this order: the second starts at 42, one past the order served, and
    // its empty page stops the import.
    EXPECT_EQ(asked, (std::vector<std::string>{"https://shop.example/x/orders/list.xml?auth=k%26y%201",
                                               "https://shop.example/x/orders/list.xml?auth=k%26y%201&start=42"}));
    EXPECT_EQ(invoices, 1u);
    // The order's number 41 filled up to six digits after a U; the other test finds its receipt by
    // the same number.
    EXPECT_EQ(numero, "U000041");
    EXPECT_EQ(libelle, "Facture DIVU - Martin Anne");
    EXPECT_DOUBLE_EQ(total, 24.90);
    EXPECT_EQ(next, 42);
}

TEST_F(GroupDIVUImportProgram, TheListsButtonBooksTheServedOrderAsAReceipt)
{
    bool clicked = false;
    std::vector<std::string> labels;
    std::vector<double> amounts;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        InstallRows({"ORVSetUserExchangeService", "ORVSetProDIVUService"});
        ORVUserPreferences* group = ShopOn(*window, false);
        ASSERT_NE(group, nullptr);
        // The list's toolbar is made again with the link's button.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        DeliverQueuedEvents();
        if (QAbstractButton* button = ShopButton()) {
            QTest::mouseClick(button, Qt::LeftButton);
            // The click counts once both pages have been asked for, so a button that does nothing,
            // or an import that stops after the first page, leaves the flag false.
            clicked = WaitForEvent([&] { return asked.size() == 2; });
        }
        // Member 1 is the account that ShopOn chose for the payments.
        if (auto* compte = ORVCompteOf(group->OpenCompte(1, false, false))) {
            Operation op;
            unsigned int position = 0;
            // Goes through the whole account and keeps each operation with the order's number, so
            // an order booked twice would give two labels and fail the comparison with a list of
            // one.
            for (bool more = compte->GetFirstOperation(&op, &position); more;
                 more = compte->GetNextOperation(&op, &position))
                if (CPPStringToUtf8(op.noPiece) == "U000041") {
                    labels.push_back(CPPStringToUtf8(op.libelle));
                    amounts.push_back(double(op.montant));
                }
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        // The test opened the member account itself, so the accounts are closed before the run
        // ends.
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(clicked);
    EXPECT_EQ(labels, std::vector<std::string>{"Vente DIVU - Martin Anne"});
    EXPECT_EQ(amounts, std::vector<double>{24.90});
}

}  // namespace
