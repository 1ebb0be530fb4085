#include "system/HttpClient.h"

#include <gtest/gtest.h>

namespace {

TEST(HttpClient, PlainDownloadsAreRedirectedOnlyOnTheirHostAndNeverDownToHttp)
{
    const struct {
        const char* first;
        const char* target;
        bool allowed;
    } cases[] = {
        {"https://bank.example.fr/rates", "https://bank.example.fr/rates/2024", true},
        {"https://bank.example.fr/rates", "https://BANK.example.fr:8443/rates", true},
        {"http://bank.example.fr/rates", "https://bank.example.fr/rates", true},
        {"http://bank.example.fr/rates", "http://bank.example.fr/new", true},
        {"https://bank.example.fr/rates", "http://bank.example.fr/rates", false},
        {"https://bank.example.fr/rates", "https://cdn.example.net/rates", false},
        {"https://bank.example.fr/rates", "https://bank.example.fr.example.net/rates", false},
        {"https://bank.example.fr/rates", "https://user@evil.example.net/bank.example.fr", false},
        {"https://bank.example.fr/rates", "ftp://bank.example.fr/rates", false},
        {"https://bank.example.fr/rates", "not an address", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HttpSameHostRedirect(c.first, c.target), c.allowed) << c.first << " -> " << c.target;
}

}  // namespace
