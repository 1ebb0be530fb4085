#include "framework/internet/CPDownload.h"

#include "system/HttpClient.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/system/LocalHttpServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string HandleBytes(Handle handle)
{
    return std::string(*handle, std::size_t(CPGetHandleSize(handle)));
}

TEST(Download, AnOkAnswerGivesAllItsBytes)
{
    const std::string body("line 1\r\n\0\xFF end", 15);
    LocalHttpServer server({{"/rates.txt", {200, body, {}}}, {"/empty", {200, "", {}}}});

    Handle content = nullptr;
    ASSERT_TRUE(CPDownloadURL(PStr(server.Url("/rates.txt")), &content));
    EXPECT_EQ(HandleBytes(content), body);
    CPDisposeHandle(content);

    ASSERT_TRUE(CPDownloadURL(PStr(server.Url("/empty")), &content));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(CPGetHandleSize(content), 0);
    CPDisposeHandle(content);
}

TEST(Download, ErrorStatusesAndUnreachableServersFail)
{
    LocalHttpServer server({{"/gone", {404, "not here", {}}}, {"/broken", {500, "oops", {}}}});
    const std::string refused = "http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/x";
    for (const std::string& url : {server.Url("/gone"), server.Url("/broken"), refused,
                                   std::string("file:///etc/hostname"), std::string("not an address"), std::string()}) {
        SCOPED_TRACE(url);
        Handle content = reinterpret_cast<Handle>(&content);  // must stay as it was
        EXPECT_FALSE(CPDownloadURL(PStr(url), &content));
        EXPECT_EQ(content, reinterpret_cast<Handle>(&content));
    }
}

TEST(Download, RedirectsAreFollowed)
{
    LocalHttpServer server({{"/old", {302, "", "/new"}}, {"/new", {200, "moved here", {}}}});
    Handle content = nullptr;
    ASSERT_TRUE(CPDownloadURL(PStr(server.Url("/old")), &content));
    EXPECT_EQ(HandleBytes(content), "moved here");
    CPDisposeHandle(content);
}

TEST(Download, ARedirectIsFollowedOnlyWhenItsTargetPassesTheCheck)
{
    LocalHttpServer server({{"/old", {302, "", {}}}, {"/new", {200, "moved here", {}}}});
    const std::string elsewhere = "http://localhost:" + std::to_string(server.Port()) + "/new";
    LocalHttpServer other({{"/old", {302, "", elsewhere}}});

    // Plain downloads stay on the first host: "localhost" is another name.
    Handle content = nullptr;
    EXPECT_FALSE(CPDownloadURL(PStr(other.Url("/old")), &content));
    EXPECT_EQ(content, nullptr);

    // A caller's rule sees the absolute target and may refuse it.
    std::vector<std::string> targets;
    const auto refuse = [&targets](const std::string& target) {
        targets.push_back(target);
        return false;
    };
    EXPECT_FALSE(CPDownloadURL(PStr(other.Url("/old")), &content, refuse));
    EXPECT_EQ(content, nullptr);
    EXPECT_EQ(targets, std::vector<std::string>{elsewhere});

    // Refused targets were never asked for.
    EXPECT_TRUE(server.Requested().empty());
    EXPECT_EQ(other.Requested(), (std::vector<std::string>{"/old", "/old"}));

    HttpRequest request;
    request.url = other.Url("/old");
    request.allowRedirect = refuse;
    const HttpResponse response = HttpGet(request);
    EXPECT_FALSE(response.ok);
    EXPECT_NE(response.error.find("redirect to localhost refused"), std::string::npos) << response.error;
}

TEST(Download, ABodyPastTheByteLimitFailsWithAClearError)
{
    EXPECT_EQ(CPGetDownloadByteLimit(), std::size_t(64) << 20);
    const std::string body(5000, 'x');
    LocalHttpServer server({{"/declared", {200, body, {}}}, {"/undeclared", {200, body, {}, true}}});
    for (const char* path : {"/declared", "/undeclared"}) {
        SCOPED_TRACE(path);
        CPSetDownloadByteLimit(body.size());
        Handle content = nullptr;
        ASSERT_TRUE(CPDownloadURL(PStr(server.Url(path)), &content));  // exactly at the limit
        EXPECT_EQ(HandleBytes(content), body);
        CPDisposeHandle(content);

        CPSetDownloadByteLimit(body.size() - 1);
        content = nullptr;
        EXPECT_FALSE(CPDownloadURL(PStr(server.Url(path)), &content));
        EXPECT_EQ(content, nullptr);

        HttpRequest request;
        request.url = server.Url(path);
        request.maximumBytes = 1000;
        const HttpResponse response = HttpGet(request);
        EXPECT_FALSE(response.ok);
        EXPECT_TRUE(response.body.empty());
        EXPECT_NE(response.error.find("larger than the limit of 1000 bytes"), std::string::npos) << response.error;
    }
    CPSetDownloadByteLimit(kCPDefaultDownloadByteLimit);
}

TEST(Download, ASilentServerFailsAtTheTimeLimit)
{
    LocalHttpServer server({{"/silent", {0, "", {}}}});
    HttpResponse response = HttpGet(server.Url("/silent"), 300);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

}  // namespace
