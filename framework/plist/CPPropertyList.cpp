/*
 * Reads and writes whole property lists and holds the container methods that both directions use.
 * Reading goes from file to bytes to CPReadPropertyList, which hands binary lists to their own
 * reader and otherwise parses XML and turns the element tree into values with FromXml. Writing
 * checks the values with FitsXML, builds a tree with ToXml, serializes it and passes the bytes to
 * an atomic file write. The XML helpers report bad input by throwing CPPlistMalformed;
 * ReadXmlPropertyList catches it, so callers see a false result and a reason. The free functions
 * share no mutable state.
 */
#include "framework/plist/CPPropertyList.h"

#include "framework/core/CPBase64.h"
#include "framework/plist/CPBinaryPropertyList.h"
#include "framework/plist/CPPlistReading.h"
#include "system/FileSystem.h"
#include "system/XmlDocument.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>

// ---------------------------------------------------------------------------
// Containers

bool CPPlistEqual(const CPPlistValue& a, const CPPlistValue& b)
{
    // Kinds must match before values are compared, so the integer 1 and the real 1.0 differ. The
    // std::get calls below rely on this check, since they throw when b holds another kind.
    if (a.index() != b.index())
        return false;
    if (const auto* dictionary = std::get_if<CPPlistDictionaryRef>(&a)) {
        const auto& other = std::get<CPPlistDictionaryRef>(b);
        // A null container equals only another null one; it differs from an empty one.
        if (!*dictionary || !other)
            return !*dictionary && !other;
        const auto& left = (*dictionary)->GetEntries();
        const auto& right = other->GetEntries();
        if (left.size() != right.size())
            return false;
        // Both maps are sorted by key, so equal dictionaries agree pair by pair. The size check
        // above keeps r from running past its end.
        for (auto l = left.begin(), r = right.begin(); l != left.end(); ++l, ++r)
            if (l->first != r->first || !CPPlistEqual(l->second, r->second))
                return false;
        return true;
    }
    if (const auto* array = std::get_if<CPPlistArrayRef>(&a)) {
        const auto& other = std::get<CPPlistArrayRef>(b);
        if (!*array || !other)
            return !*array && !other;
        if ((*array)->Count() != other->Count())
            return false;
        for (std::size_t i = 0; i < other->Count(); ++i)
            if (!CPPlistEqual((*array)->At(i), other->At(i)))
                return false;
        return true;
    }
    // Only kinds other than containers get here; == on containers would compare the shared
    // pointers and not the contents. A real that is NaN is not equal even to itself.
    return a == b;
}

// The pointer leads into the map. Adding or removing other keys leaves it valid, Set on the same
// key changes the value it shows, and removing the key or destroying the dictionary ends it.
const CPPlistValue* CPPlistDictionary::Find(std::string_view key) const
{
    const auto found = mEntries.find(key);
    return found == mEntries.end() ? nullptr : &found->second;
}

void CPPlistDictionary::Set(std::string key, CPPlistValue value)
{
    mEntries.insert_or_assign(std::move(key), std::move(value));
}

bool CPPlistDictionary::Remove(std::string_view key)
{
    const auto found = mEntries.find(key);
    if (found == mEntries.end())
        return false;
    mEntries.erase(found);
    return true;
}

// The items after the position move down by one, so a loop that removes while counting upwards
// must not advance after a removal. A position past the end changes nothing.
bool CPPlistArray::Remove(std::size_t position)
{
    if (position >= mItems.size())
        return false;
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(position));
    return true;
}

// ---------------------------------------------------------------------------
// Dates

namespace {

using std::chrono::December;
using std::chrono::January;
using std::chrono::sys_days;
constexpr double SecondsOfDay(sys_days day)
{
    // The day count is relative to 1 January 1970 and negative before it, so earlier days give
    // negative seconds.
    return static_cast<double>(day.time_since_epoch().count()) * 86400;
}
// Checks the header's literals against the calendar at compile time. DateText depends on these
// bounds to keep the year within four digits.
static_assert(kCPPlistEarliestDate == SecondsOfDay(sys_days{std::chrono::year{0} / January / 1}));
static_assert(kCPPlistLatestDate == SecondsOfDay(sys_days{std::chrono::year{9999} / December / 31}) + 86399);

}  // namespace

double CPPlistWritableDate(double seconds)
{
    // This test has to come first: every comparison with NaN is false, so clamp would hand it
    // back, and DateText could not convert it to an integer. Infinities need no test, as clamp
    // brings them to the nearer end.
    if (std::isnan(seconds))
        return kCPPlistEarliestDate;
    return std::clamp(seconds, kCPPlistEarliestDate, kCPPlistLatestDate);
}

// ---------------------------------------------------------------------------
// The XML form

namespace {

constexpr const char* kDocumentType =
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">";

// ISO 8601 in UTC, whole seconds: 2024-12-31T11:00:00Z.
std::string DateText(double seconds)
{
    using namespace std::chrono;
    // Rounds down, not towards zero, so that fractions before 1970 also fall into the second they
    // belong to: -0.5 becomes -1, which is 23:59:59 of the day before.
    const auto whole = static_cast<long long>(std::floor(CPPlistWritableDate(seconds)));
    // Integer division cuts towards zero, so negative seconds are rounded down by hand. For -1
    // this gives -((1 + 86399) / 86400) = -1 day, and inDay becomes -1 + 86400 = 86399, the last
    // second of 31 December 1969. inDay thus stays within 0 to 86399.
    const sys_days day{days{whole >= 0 ? whole / 86400 : -((-whole + 86399) / 86400)}};
    const long long inDay = whole - static_cast<long long>(day.time_since_epoch().count()) * 86400;
    const year_month_day date{day};
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02lld:%02lld:%02lldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), inDay / 3600, inDay / 60 % 60,
                  inDay % 60);
    return text;
}

// Takes a date alone, which means midnight, or a date with a full time, with or without the
// closing Z. *seconds is written only on success.
bool ReadDateText(std::string_view text, double* seconds)
{
    int year, month, day, hour = 0, minute = 0, second = 0;
    char zone = 0;
    // sscanf needs a terminating zero, which a string_view does not promise.
    const std::string copy(text);
    const int fields =
        std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second, &zone);
    // Three fields are a bare date, six a time without zone and seven a time with a zone letter.
    // Four or five mean a time that breaks off, such as "2024-12-31T11:00".
    if (fields < 3 || (fields > 3 && fields < 6) || (fields == 7 && zone != 'Z'))
        return false;
    // Negative numbers must be gone before month and day are cast to unsigned below.
    if (year < 0 || month < 1 || day < 1 || hour < 0 || minute < 0 || second < 0)
        return false;
    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() refuses days the month does not have, such as 30 February. Second 60 is let through for
    // leap seconds and counts into the next minute: 23:59:60 gives the same value as 00:00:00 of
    // the following day.
    if (!date.ok() || hour > 23 || minute > 59 || second > 60)
        return false;
    *seconds =
        static_cast<double>(sys_days{date}.time_since_epoch().count()) * 86400 + hour * 3600 + minute * 60 + second;
    return true;
}

// The words for NaN and the infinities are the ones FromXml recognizes, so these values survive
// writing and reading back.
std::string RealText(double value)
{
    if (std::isnan(value))
        return "nan";
    if (std::isinf(value))
        return value > 0 ? "+infinity" : "-infinity";
    char text[64];
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // whatever the locale: 0.1 stays "0.1".
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// The result is a view into the argument, so the text behind it must outlive it. Text of blanks
// alone gives an empty view.
std::string_view Trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// Builds the element for one value and, through recursion, for all it contains. The visitor needs
// an overload for each alternative of CPPlistValue, so a new kind of value must be added here as
// well as in FromXml.
XmlNodeRef ToXml(const CPPlistValue& value)
{
    struct Visitor {
        XmlNodeRef operator()(const std::string& text) const { return XmlNode::MakeElement("string", text); }
        XmlNodeRef operator()(std::int64_t number) const
        {
            return XmlNode::MakeElement("integer", std::to_string(number));
        }
        XmlNodeRef operator()(double number) const { return XmlNode::MakeElement("real", RealText(number)); }
        XmlNodeRef operator()(bool flag) const { return XmlNode::MakeElement(flag ? "true" : "false"); }
        XmlNodeRef operator()(const CPPlistDate& date) const
        {
            return XmlNode::MakeElement("date", DateText(date.seconds));
        }
        XmlNodeRef operator()(const CPPlistData& data) const
        {
            std::string text;
            // Carriage returns from the encoder are dropped, so line breaks in the element are
            // plain line feeds. FromXml accepts the blanks and breaks that remain.
            for (const char c : CPBase64EncodeToString(data.data(), data.size(), true))
                if (c != '\r')
                    text += c;
            return XmlNode::MakeElement("data", text);
        }
        // The XML form has no archive references: they are written as the
        // dictionary that stands for them.
        XmlNodeRef operator()(const CPPlistUID& uid) const
        {
            // Reading this back gives an ordinary dictionary with one integer, not a CPPlistUID,
            // because FromXml does not treat the key specially.
            XmlNodeRef dictionary = XmlNode::MakeElement("dict");
            dictionary->AppendChild(XmlNode::MakeElement("key", "CF$UID"));
            dictionary->AppendChild(XmlNode::MakeElement("integer", std::to_string(uid.value)));
            return dictionary;
        }
        XmlNodeRef operator()(const CPPlistDictionaryRef& dictionary) const
        {
            XmlNodeRef element = XmlNode::MakeElement("dict");
            // A null reference is written as an empty element and therefore reads back as an empty
            // container.
            if (dictionary) {
                for (const auto& [key, item] : dictionary->GetEntries()) {
                    element->AppendChild(XmlNode::MakeElement("key", key));
                    element->AppendChild(ToXml(item));
                }
            }
            return element;
        }
        XmlNodeRef operator()(const CPPlistArrayRef& array) const
        {
            XmlNodeRef element = XmlNode::MakeElement("array");
            if (array)
                for (const CPPlistValue& item : array->GetItems())
                    element->AppendChild(ToXml(item));
            return element;
        }
    };
    return std::visit(Visitor{}, value);
}

// Blank text between elements is layout and is passed over, as are nodes that are neither elements
// nor text; other text is refused. The pointers are borrowed from the node, so the tree must stay
// alive while they are used.
std::vector<const XmlNode*> ElementChildren(const XmlNode& node)
{
    std::vector<const XmlNode*> elements;
    for (const XmlNodeRef& child : node.Children()) {
        if (child->Kind() == XmlNodeKind::Element)
            elements.push_back(child.get());
        else if (child->Kind() == XmlNodeKind::Text && !Trimmed(child->Content()).empty())
            throw CPPlistMalformed{"text outside a value in <" + node.Name() + ">"};
    }
    return elements;
}

CPPlistValue FromXml(const XmlNode& element, int depth)
{
    // The root has depth 0 and each array or dictionary adds one, so depth 512 is still read and
    // 513 refused. The check bounds this recursion.
    if (depth > kCPPlistMaximumDepth)
        throw CPPlistMalformed{"values nest too deeply"};
    const std::string& name = element.Name();
    if (name == "string")
        return element.StringValue();
    if (name == "true" || name == "false")
        return name == "true";
    if (name == "integer") {
        // Kept in a named string because text and digits are views into it.
        const std::string value = element.StringValue();
        const std::string_view text = Trimmed(value);
        // from_chars takes a leading minus but no plus, so one plus is removed first: "+12" is
        // read as "12".
        std::string_view digits = text.substr(!text.empty() && text[0] == '+' ? 1 : 0);
        std::int64_t number = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole text must be used up and must fit 64 bits: "12x" stops at the x, "0x10" stops
        // after the 0, and 9223372036854775808 is out of range. All three are refused.
        if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
            throw CPPlistMalformed{"bad integer \"" + std::string(text) + "\""};
        return number;
    }
    if (name == "real") {
        const std::string text(Trimmed(element.StringValue()));
        if (text == "nan")
            return std::numeric_limits<double>::quiet_NaN();
        // The sign decides; "infinity" without one is positive.
        if (text == "+infinity" || text == "infinity" || text == "-infinity")
            return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
        std::string_view digits = text;
        if (!digits.empty() && digits[0] == '+')
            digits.remove_prefix(1);
        double number = 0;
        const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // As for integers, leftover characters are an error, and so is a number beyond the range
        // of a double, such as 1e999.
        if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size())
            throw CPPlistMalformed{"bad real \"" + text + "\""};
        return number;
    }
    if (name == "date") {
        double seconds = 0;
        if (!ReadDateText(Trimmed(element.StringValue()), &seconds))
            throw CPPlistMalformed{"bad date \"" + element.StringValue() + "\""};
        return CPPlistDate{seconds};
    }
    if (name == "data") {
        // Line breaks and blanks may wrap the text; anything else outside
        // the alphabet is damage, not something to skip.
        const std::string text = element.StringValue();
        const auto bad = std::find_if(text.begin(), text.end(), [](unsigned char c) {
            const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                  c == '+' || c == '/' || c == '=';
            return !alphabet && c != ' ' && c != '\t' && c != '\r' && c != '\n';
        });
        if (bad != text.end())
            throw CPPlistMalformed{"<data> holds text that is not Base64"};
        return CPBase64DecodeToData(text);
    }
    if (name == "array") {
        const std::vector<const XmlNode*> items = ElementChildren(element);
        // The count only reserves room; the array starts empty and is filled by Append in document
        // order.
        auto array = std::make_shared<CPPlistArray>(items.size());
        for (const XmlNode* item : items)
            array->Append(FromXml(*item, depth + 1));
        return array;
    }
    if (name == "dict") {
        const std::vector<const XmlNode*> items = ElementChildren(element);
        // Keys and values alternate, so an even count guarantees that items[i + 1] exists in the
        // loop below.
        if (items.size() % 2 != 0)
            throw CPPlistMalformed{"a key without value in <dict>"};
        auto dictionary = std::make_shared<CPPlistDictionary>();
        for (std::size_t i = 0; i < items.size(); i += 2) {
            if (items[i]->Name() != "key")
                throw CPPlistMalformed{"<" + items[i]->Name() + "> where a <key> was expected"};
            // When a key occurs twice, the later value replaces the earlier one.
            dictionary->Set(items[i]->StringValue(), FromXml(*items[i + 1], depth + 1));
        }
        return dictionary;
    }
    throw CPPlistMalformed{"unknown element <" + name + ">"};
}

// *root is assigned only after the whole tree has been converted, so a failure halfway leaves it
// as it was. The local document keeps the nodes alive for the borrowed pointers used here.
bool ReadXmlPropertyList(std::string_view bytes, CPPlistValue* root, std::string* error)
{
    std::string reason;
    const XmlNodeRef document = ParseXml(bytes, false, &reason);
    try {
        if (!document)
            throw CPPlistMalformed{reason};
        const std::vector<const XmlNode*> top = ElementChildren(*document);
        if (top.size() != 1)
            throw CPPlistMalformed{"no root element"};
        const XmlNode* value = top[0];
        // The <plist> wrapper is optional: a bare value element as the root is read too.
        if (value->Name() == "plist") {
            const std::vector<const XmlNode*> inside = ElementChildren(*value);
            if (inside.size() != 1)
                throw CPPlistMalformed{"<plist> must hold one value"};
            value = inside[0];
        }
        *root = FromXml(*value, 0);
        return true;
    } catch (const CPPlistMalformed& malformed) {
        if (error)
            *error = malformed.reason;
        return false;
    }
}

}  // namespace

bool CPReadPropertyList(const void* bytes, std::size_t size, CPPlistValue* root, std::string* error)
{
    if (CPIsBinaryPropertyList(bytes, size))
        return CPReadBinaryPropertyList(bytes, size, root, error);
    return ReadXmlPropertyList(std::string_view(static_cast<const char*>(bytes), size), root, error);
}

// Does not look for characters XML cannot carry; a caller with unchecked texts asks CPPlistFitsXML
// first, as CPWritePropertyListFile does.
std::string CPPropertyListToXML(const CPPlistValue& root)
{
    XmlNodeRef document = XmlNode::MakeDocument();
    document->SetDocumentType(kDocumentType);
    XmlNodeRef plist = XmlNode::MakeElement("plist");
    plist->SetAttribute("version", "1.0");
    plist->AppendChild(ToXml(root));
    document->AppendChild(plist);
    return SerializeXml(*document, "\t");
}

bool CPReadPropertyListFile(const std::filesystem::path& file, CPPlistValue* root, std::string* error)
{
    std::ifstream in(file, std::ios::binary);
    std::string bytes;
    if (in)
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // An empty file passes this test and goes to the parser as zero bytes; only a failed open or a
    // read error stops here.
    if (!in.is_open() || in.bad()) {
        if (error)
            *error = file.string() + ": cannot be read";
        return false;
    }
    // The reason is collected locally, so that the path can be put before it and error may be
    // null.
    std::string reason;
    if (!CPReadPropertyList(bytes.data(), bytes.size(), root, &reason)) {
        if (error)
            *error = file.string() + ": " + reason;
        return false;
    }
    return true;
}

namespace {

// The first character of the UTF-8 text that XML 1.0 cannot carry, as
// "U+XXXX"; empty when there is none.
std::string UnwritableInXML(std::string_view text)
{
    char code[16] = "";
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The byte k places further on, or 0 beyond the end. A text that breaks off after 0xEF is
        // thus not read past its last byte, and 0 matches none of the bytes compared below.
        const auto next = [&](std::size_t k) {
            return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
        };
        // Bytes of multi-byte UTF-8 characters are 0x80 or higher, so they are never taken for
        // controls. U+FFFE is EF BF BE and U+FFFF is EF BF BF, hence the test on three bytes.
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            std::snprintf(code, sizeof code, "U+%04X", c);
        else if (c == 0xEF && next(1) == 0xBF && (next(2) == 0xBE || next(2) == 0xBF))
            std::snprintf(code, sizeof code, "U+FFF%c", next(2) == 0xBE ? 'E' : 'F');
        if (code[0])
            return code;
    }
    return {};
}

// Stops at the first text that does not fit, checking each key before its value, so *reason
// describes that one. Numbers, dates and data pass, because ToXml writes them in plain ASCII.
bool FitsXML(const CPPlistValue& value, std::string* reason)
{
    // True means the text cannot be written, the reverse of what FitsXML itself answers.
    const auto unfit = [&](std::string_view text) {
        const std::string code = UnwritableInXML(text);
        if (!code.empty() && reason)
            *reason = "the XML form cannot hold the character " + code;
        return !code.empty();
    };
    if (const auto* text = std::get_if<std::string>(&value))
        return !unfit(*text);
    if (const auto* dictionary = std::get_if<CPPlistDictionaryRef>(&value)) {
        if (*dictionary)
            for (const auto& [key, item] : (*dictionary)->GetEntries())
                if (unfit(key) || !FitsXML(item, reason))
                    return false;
        return true;
    }
    if (const auto* array = std::get_if<CPPlistArrayRef>(&value)) {
        if (*array)
            for (const CPPlistValue& item : (*array)->GetItems())
                if (!FitsXML(item, reason))
                    return false;
    }
    return true;
}

}  // namespace

bool CPPlistFitsXML(const CPPlistValue& root, std::string* reason)
{
    return FitsXML(root, reason);
}

bool CPWritePropertyListFile(const std::filesystem::path& file, const CPPlistValue& root, std::string* error)
{
    std::string reason;
    // Checked before anything is written, so a list that does not fit leaves the existing file
    // untouched.
    if (!CPPlistFitsXML(root, &reason)) {
        if (error)
            *error = file.string() + ": " + reason;
        return false;
    }
    const std::string bytes = CPPropertyListToXML(root);
    const int result = WriteFileAtomically(file, bytes.data(), bytes.size());
    if (result != kFileNoError && error)
        *error = file.string() + ": cannot be written (error " + std::to_string(result) + ")";
    return result == kFileNoError;
}
