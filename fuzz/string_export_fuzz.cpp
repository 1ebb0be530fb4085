// A source file scanned by the string list exporter: its literals taken out
// into the entries of a string list, the rest copied unchanged.

#include "fuzz/FuzzTarget.h"
#include "tools/strings/ORVStringExport.h"

#include <string>

namespace {

std::size_t countOf(const std::string& text, const std::string& what)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
        ++count;
    return count;
}

}  // namespace

void FuzzOne(const unsigned char* data, std::size_t size)
{
    const std::string source(reinterpret_cast<const char*>(data), size);
    const ORVExportedStrings exported = ORVExportStringsOf("Fz", source);
    FuzzCheck(exported.resource.ends_with("\r\t}\r};\r"), "the resource description is closed");
    // The resource description holds names alone, never a text.
    FuzzCheck(countOf(exported.resource, "\t\tkFz") == exported.entries, "one resource line an entry");
    FuzzCheck(exported.header.starts_with("#pragma once\r\r\r#pragma mark kFzStrList\r\r"),
              "the header opens with its head");
    if (exported.entries == 0 && exported.faults.empty())
        FuzzCheck(exported.source == source, "a source without literals stays as it is");
    if (source.find('"') == std::string::npos)
        FuzzCheck(exported.source == source && exported.entries == 0, "a source without quotes stays as it is");
}

std::vector<FuzzBytes> FuzzSeeds()
{
    return {FuzzBytesOf("#include \"x.h\"\r\nint f() { g(\"\\pun\", \"a\\\\\"); h(\"deux\\\"\"); }\r"),
            FuzzBytesOf(" #define X \"y\"\n'\"' \"open"), FuzzBytesOf(std::string(300, 'z'))};
}
