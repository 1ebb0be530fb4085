#include "framework/internet/CPDownload.h"

#include "system/HttpClient.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/internet/LocalHttpServer.h"

#include <gtest/gtest.h>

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
    for (const std::string& url :
         {server.Url("/gone"), server.Url("/broken"), refused, std::string("file:///etc/hostname"),
          std::string("not an address"), std::string()}) {
        SCOPED_TRACE(url);
        Handle content = reinterpret_cast<Handle>(&content);  // must be reset
        EXPECT_FALSE(CPDownloadURL(PStr(url), &content));
        EXPECT_EQ(content, nullptr);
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

TEST(Download, ASilentServerFailsAtTheTimeLimit)
{
    LocalHttpServer server({{"/silent", {0, "", {}}}});
    HttpResponse response = HttpGet(server.Url("/silent"), 300);
    EXPECT_FALSE(response.ok);
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.error.empty());
}

}  // namespace
