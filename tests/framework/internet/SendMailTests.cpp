// Sending one mail: nothing without a transport; what a transport receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/internet/CPSendMail.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

class LastMail : public CPMailTransport {
public:
    std::vector<CPMailMessage> mails;
    bool Send(const CPMailMessage& mail) override
    {
        mails.push_back(mail);
        return true;
    }
};

bool SendOne(const std::string& to, const std::string& subject, const std::string& body, int port = 25)
{
    CPStackHandle message(body.data(), static_cast<long>(body.size()));
    return CPSendMail(PStr("moi@exemple.fr"), PStr(to), PStr(subject), message, PStr("smtp.exemple.fr"), true,
                      PStr("moi"), PStr("secret"), port, nullptr, 30);
}

TEST(SendMail, WithoutATransportNothingIsSent)
{
    LastMail transport;
    CPMailTransport* previous = CPSetMailTransport(nullptr);
    EXPECT_FALSE(SendOne("toi@exemple.fr", "Objet", "Texte"));
    CPSetMailTransport(&transport);
    EXPECT_TRUE(SendOne("toi@exemple.fr", "Objet", "Texte"));
    CPSetMailTransport(previous);
    EXPECT_EQ(transport.mails.size(), 1u);
}

TEST(SendMail, HeadersLoseTheirLineBreaksAndTheBodyKeepsItsOwn)
{
    LastMail transport;
    CPMailTransport* previous = CPSetMailTransport(&transport);
    SendOne("Toi <toi@exemple.fr>\r\nBcc: x@y.fr", "Objet\nX-Spam: 1", "Ligne 1\rLigne 2\r\n", 587);
    CPSetMailTransport(previous);
    ASSERT_EQ(transport.mails.size(), 1u);
    const CPMailMessage& mail = transport.mails[0];
    EXPECT_EQ(mail.from, "moi@exemple.fr");
    EXPECT_EQ(mail.to, "Toi <toi@exemple.fr>Bcc: x@y.fr");
    EXPECT_EQ(mail.subject, "ObjetX-Spam: 1");
    EXPECT_EQ(mail.body, "Ligne 1\rLigne 2\r\n");
    EXPECT_EQ(mail.server, "smtp.exemple.fr");
    EXPECT_EQ(mail.port, 587);
    EXPECT_TRUE(mail.authenticate);
    EXPECT_EQ(mail.login, "moi");
    EXPECT_EQ(mail.password, "secret");
    EXPECT_EQ(mail.attachments, nullptr);
    EXPECT_EQ(mail.timeout, 30);
}

TEST(SendMail, TheTextHandleAndBytesFormsHandTheSameBodyAndLeaveTheHandleAsItWas)
{
    LastMail transport;
    CPMailTransport* previous = CPSetMailTransport(&transport);
    const std::string body = "Bonjour\rCordialement";
    CPStackHandle message(body.data(), static_cast<long>(body.size()));
    const auto send = [](auto text, auto... size) {
        return CPSendMail(PStr("moi@exemple.fr"), PStr("toi@exemple.fr"), PStr("Objet"), text, size...,
                          PStr("smtp.exemple.fr"), false, PStr(""), PStr(""), 25, nullptr, 30);
    };
    EXPECT_TRUE(send(static_cast<Handle>(message)));
    EXPECT_FALSE(CPIsHandleLocked(message));
    EXPECT_TRUE(send(PStr(body)));
    EXPECT_TRUE(send(body.data(), static_cast<long>(body.size())));
    EXPECT_TRUE(send(static_cast<Handle>(nullptr)));
    CPSetMailTransport(nullptr);
    EXPECT_FALSE(send(PStr(body)));
    EXPECT_FALSE(send(body.data(), static_cast<long>(body.size())));
    CPSetMailTransport(previous);
    ASSERT_EQ(transport.mails.size(), 4u);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(transport.mails[n].body, body) << n;
    EXPECT_EQ(transport.mails[3].body, "");
}

}  // namespace
