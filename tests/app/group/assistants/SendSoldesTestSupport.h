/*
 * Swaps process-wide services for doubles before each test and puts the previous ones back after
 * it. A test prepares accounts with AddClosed or AddOpen, runs the code under test on the group,
 * then reads what arrived in store, mail.mails, posted or log. Answers can be changed in mid-test
 * through plain fields such as status, mail.answer and container->newKey, which the doubles read
 * at each call. A fixture built on this one must call this SetUp before its own work and this
 * TearDown after it, since they make and destroy the group.
 */
#pragma once
// What the tests of the sending of balances share: a group in memory with
// its member accounts (open ones made by the container), today fixed at
// 5 March 2012 in a French locale with a decimal comma, and in place of the
// outside world a calendar store, a mail transport, the relay's HTTP
// transport, the maker's web service and the system log, each recording.

#include "app/group/assistants/ORVUserSendSoldes.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVUserViewPrefs.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPSendMail.h"
#include "platform/services/CalendarStore.h"
#include "platform/services/MemoryCalendarStore.h"
#include "system/Calendar.h"
#include "system/HttpClient.h"
#include "system/LocaleFormat.h"
#include "system/SystemInfo.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/TestGroupContext.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// Refused messages are kept too, so mails counts attempts and not successes.
class SoldesMail : public CPMailTransport {
public:
    bool Send(const CPMailMessage& mail) override
    {
        mails.push_back(mail);
        return answer;
    }
    std::vector<CPMailMessage> mails;
    bool answer = true;
};

// The relay: every request noted, answered with `status`.
class SoldesRelay : public HttpTransport {
public:
    // Both references point to members of the fixture, which must outlive the installed transport;
    // in return a test can set status at any time.
    explicit SoldesRelay(std::vector<HttpRequest>& posted, int& status) : mPosted(posted), mStatus(status) {}
    HttpResponse Send(const HttpRequest& request) override
    {
        mPosted.push_back(request);
        HttpResponse response;
        response.status = mStatus;
        // 200 and 302 count as success; 404 gives ok false and the error HTTP 404.
        response.ok = mStatus < 400;
        if (!response.ok)
            response.error = "HTTP " + std::to_string(mStatus);
        response.finalUrl = request.url;
        return response;
    }

private:
    std::vector<HttpRequest>& mPosted;
    int& mStatus;
};

// The maker's web service as the sending asks it.
class SoldesContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    // The key is an input here, noted before relay is looked at, so a refused call shows in
    // httpAsked as well. An empty relay refuses and leaves url and post untouched.
    bool GetiPhoneSoldesHTTP(unsigned char* url, unsigned char* post, unsigned char* key) override
    {
        httpAsked.push_back(CPPStringToUtf8(key));
        if (relay.empty())
            return false;
        CPSetPascalBytes(url, relay);
        CPSetPascalBytes(post, bodyTemplate);
        return true;
    }
    bool GetiPhoneSoldesSENT(unsigned char* ack) override
    {
        ++acknowledgements;
        if (!acknowledge)
            return false;
        CPSetPascalBytes(ack, std::string_view("OK"));
        return true;
    }
    // newKey starts empty, so a key is refused until a test gives one; keysAsked rises in both
    // cases.
    bool GetiPhoneSoldesKEY(unsigned char* key) override
    {
        ++keysAsked;
        if (newKey.empty())
            return false;
        CPSetPascalBytes(key, newKey);
        return true;
    }

    std::string relay = "https://relay.example.org/soldes";
    std::string bodyTemplate = "key=^1&data=^2";
    bool acknowledge = true;
    std::string newKey;
    std::vector<std::string> httpAsked;
    int acknowledgements = 0;
    int keysAsked = 0;
};

class SendSoldesFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2012, 3, 5, 9, 15, 0));
        SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
        CPResetSystemSeparatorsForTesting();
        // The seed and the test's name tell the folders of different tests apart; the removal that
        // follows clears what an interrupted run left under the same name.
        folder = std::filesystem::temp_directory_path() /
                 ("orv-soldes-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        auto made = std::make_unique<MemoryCalendarStore>();
        store = made.get();
        mPreviousStore = InstallCalendarStore(std::move(made));
        mPreviousMail = CPSetMailTransport(&mail);
        mPreviousHttp = InstallHttpTransport(std::make_unique<SoldesRelay>(posted, status));
        auto sink = std::make_unique<RecordingSystemLogSink>();
        log = sink.get();
        mPreviousLog = InstallSystemLogSink(std::move(sink));
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(storage, context);
        group->groupFile = CPFileSpec(folder / "Famille.grp");
        Write(folder / "Famille.grp");
        AddDevise(1, "EUR", "€");
        // The container is built on the group, so it is made after it and destroyed before it. The
        // context, which the group received before any container existed, learns of this one on
        // the next line.
        container = std::make_unique<SoldesContainer>(group.get());
        context.container = container.get();
        gUserPrefs = &group->AsUserDocument();
    }
    // Undoes SetUp from the dependents down: the global pointer first, then the container, then
    // the group. The installers give back the doubles they replace, which are destroyed at once,
    // so store and log must not be used from then on.
    void TearDown() override
    {
        gUserPrefs = nullptr;
        container.reset();
        context.container = nullptr;
        group.reset();
        InstallSystemLogSink(std::move(mPreviousLog));
        InstallHttpTransport(std::move(mPreviousHttp));
        CPSetMailTransport(mPreviousMail);
        InstallCalendarStore(std::move(mPreviousStore));
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        SetClockForTesting(std::nullopt);
        SetCalendarLocaleForTesting("");
        SetTimeZoneForTesting("");
        std::filesystem::remove_all(folder);
    }

    static void Write(const std::filesystem::path& file)
    {
        std::ofstream out(file, std::ios::binary);
        out << "data";
    }
    void AddDevise(short id, const char* code, const char* symbol)
    {
        Devise devise;
        devise.taux = 1;
        unsigned char text[256];
        CPStrCopy(CPUtf8ToPString(symbol, text), devise.symbol, 4);
        CPStrCopy(PStr(code), devise.monnaie);
        group->GetDevises().AddResource(id, PStr(code), devise, nullptr);
    }
    // A member account that stays closed, its entry edited by `edit`.
    short AddClosed(const std::string& name, const std::function<void(UserCompte&)>& edit = {})
    {
        Write(folder / name);
        CPFileSpec file(folder / name);
        const short id = group->AddCompte(file, 0);
        unsigned char text[256];
        group->GetComptes().SetResourceName(id, CPSetPascalBytes(text, name));
        // Entries are read and written by position while callers keep the id, hence the lookup.
        // The entry is edited as a copy and takes effect with SetCompteInfos.
        if (edit) {
            short position = 0;
            group->GetCompteIndex(id, &position);
            UserCompte entry;
            group->GetCompteInfos(position, &entry);
            edit(entry);
            group->SetCompteInfos(position, entry);
        }
        return id;
    }
    // A member account opened with those balances by status (bank, then
    // what the real and final balances add).
    FakeMemberCompte& AddOpen(const std::string& name, double banque, double reel, double final, double encours = 0)
    {
        const std::string fileName = "compte-" + std::to_string(++mFiles);
        Write(folder / fileName);
        CPFileSpec file(folder / fileName);
        auto made = std::make_unique<FakeMemberCompte>(name, file);
        FakeMemberCompte& compte = *made;
        // The set holds differences: with 1250.4, 1100 and 980.6 it is -119.4, -150.4 and 1250.4,
        // which add up to the final 980.6.
        compte.reports = MontantSet(final - reel, reel - banque, banque);
        compte.encours = encours;
        // Must precede OpenCompte, so that the container has the account under its path when it is
        // opened. compte stays valid because the move passes on ownership and leaves the object in
        // place.
        container->prepared[file.GetUtf8Path()] = std::move(made);
        const short id = group->AddCompte(file, 0);
        unsigned char text[256];
        group->GetComptes().SetResourceName(id, CPSetPascalBytes(text, name));
        short position = 0;
        group->GetCompteIndex(id, &position);
        // An EXPECT and not an ASSERT, which returns without a value and so would not compile in a
        // function that returns a reference.
        EXPECT_NE(group->OpenCompte(position, false, false), nullptr) << name;
        return compte;
    }
    static std::string Utf8(const unsigned char* text) { return CPPStringToUtf8(text); }

    std::filesystem::path folder;
    // The group's context: the test's container; the program's answers
    // for the rest.
    ContainerGroupContext context;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<SoldesContainer> container;
    MemoryCalendarStore* store = nullptr;  // installed
    SoldesMail mail;
    std::vector<HttpRequest> posted;
    int status = 200;
    RecordingSystemLogSink* log = nullptr;  // installed

private:
    std::unique_ptr<CalendarStore> mPreviousStore;
    CPMailTransport* mPreviousMail = nullptr;
    std::unique_ptr<HttpTransport> mPreviousHttp;
    std::unique_ptr<SystemLogSink> mPreviousLog;
    int mFiles = 0;
};
