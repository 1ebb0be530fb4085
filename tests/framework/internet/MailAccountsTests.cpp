// The mail client's outgoing account as the default mail server.

#include "framework/internet/CPMailAccounts.h"

#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class MailClient : public CPMailAccountSource {
public:
    std::optional<std::vector<CPMailDeliveryAccount>> accounts;
    std::optional<std::vector<CPMailDeliveryAccount>> GetDeliveryAccounts() override { return accounts; }
};

struct Outputs {
    bool answer;
    std::string server;
    int port;
    bool authentication;
    std::string login;
    std::string password;
};

Outputs Read(CPMailAccountSource* source)
{
    CPMailAccountSource* previous = CPSetMailAccountSource(source);
    PStr server("avant"), login("avant"), password("avant");
    Outputs out{false, {}, -1, false, {}, {}};
    out.answer = CPGetDefaultSMTPServer(server, &out.port, &out.authentication, login, password);
    out.server = server.Text();
    out.login = login.Text();
    out.password = password.Text();
    CPSetMailAccountSource(previous);
    return out;
}

CPMailDeliveryAccount Smtp(std::string host, bool defaultPorts, std::optional<int> port, bool authentication,
                           std::string user = {})
{
    return {"SMTPAccount", std::move(host), defaultPorts, port, authentication, std::move(user)};
}

TEST(DefaultSMTPServer, NoAccountLeavesEveryOutputAlone)
{
    MailClient unreadable;
    MailClient noOutgoing;
    noOutgoing.accounts = std::vector<CPMailDeliveryAccount>{{"IMAPAccount", "imap.fai.fr", true, {}, true, "a"},
                                                             {"smtpaccount", "smtp.fai.fr", true, {}, false, {}}};
    MailClient longHost;
    longHost.accounts = std::vector<CPMailDeliveryAccount>{Smtp(std::string(256, 'h'), true, {}, false)};
    for (CPMailAccountSource* source :
         {static_cast<CPMailAccountSource*>(nullptr), static_cast<CPMailAccountSource*>(&unreadable),
          static_cast<CPMailAccountSource*>(&noOutgoing), static_cast<CPMailAccountSource*>(&longHost)}) {
        const Outputs out = Read(source);
        EXPECT_FALSE(out.answer);
        EXPECT_EQ(out.server, "avant");
        EXPECT_EQ(out.port, -1);
        EXPECT_EQ(out.login, "avant");
        EXPECT_EQ(out.password, "avant");
    }
}

TEST(DefaultSMTPServer, TheFirstOutgoingAccountServes)
{
    struct Case {
        CPMailDeliveryAccount account;
        int port;
        std::string login, password;
    };
    const std::vector<Case> cases = {
        // The default ports win over any port number.
        {Smtp("smtp.fai.fr", true, 587, false), 25, "avant", "avant"},
        {Smtp("smtp.fai.fr", false, 587, false), 587, "avant", "avant"},
        {Smtp("smtp.fai.fr", false, {}, false), 0, "avant", "avant"},
        // Authentication brings the user name and an empty password.
        {Smtp("smtp.fai.fr", false, 465, true, "émilie"), 465,
         "\x8E"
         "milie",
         ""},
    };
    for (const Case& c : cases) {
        MailClient client;
        client.accounts = std::vector<CPMailDeliveryAccount>{
            {"IMAPAccount", "imap.fai.fr", true, {}, false, {}}, c.account, Smtp("second.fr", true, {}, false)};
        const Outputs out = Read(&client);
        EXPECT_TRUE(out.answer);
        EXPECT_EQ(out.server, "smtp.fai.fr");
        EXPECT_EQ(out.port, c.port);
        EXPECT_EQ(out.authentication, c.account.shouldUseAuthentication);
        EXPECT_EQ(out.login, c.login);
        EXPECT_EQ(out.password, c.password);
    }
}

}  // namespace
