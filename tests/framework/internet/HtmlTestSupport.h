#pragma once
// Pages made from a text for the tests of the HTML family.

#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPHtmlWebPage.h"
#include "tests/framework/core/StringTestSupport.h"

#include <cstdint>
#include <string>
#include <string_view>

inline CPHtmlCookie MakeCookie(std::string_view name, std::string_view value, std::string_view path = "/",
                               std::uint32_t maxAge = 4294967295u)
{
    CPHtmlCookie cookie;
    CPSetPascalBytes(cookie.fName, name);
    CPSetPascalBytes(cookie.fValue, value);
    CPSetPascalBytes(cookie.fPath, path);
    cookie.fMaxAge = maxAge;
    return cookie;
}

// A parsed page holding `html`, fetched from `address`.
class HtmlTestPage : public CPHtmlWebPage {
public:
    explicit HtmlTestPage(std::string_view html, std::string_view address = {})
    {
        CPArray_T<CPHtmlPageProp> none;
        TakeContent(CPNewHandle(html.data(), static_cast<long>(html.size())), PStr(address), none);
        Parse();
    }

    using CPHtmlWebPage::TakeContent;

    CPHtmlParserItem Item(std::int32_t index) const
    {
        CPHtmlParserItem item;
        GetItem(index, &item);
        return item;
    }
};

// The bytes of a handle, which is then disposed; "(null)" for none.
inline std::string TakeHandleText(Handle handle)
{
    if (!handle)
        return "(null)";
    std::string text(*handle, static_cast<std::size_t>(CPGetHandleSize(handle)));
    CPDisposeHandle(handle);
    return text;
}
