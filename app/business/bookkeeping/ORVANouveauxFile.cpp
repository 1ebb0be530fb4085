/*
 * Walks the text once, cutting each line and its fields as views of the caller's bytes, and copies
 * only what goes into an account line. Amounts are checked before the account is filled in, so a
 * faulty line adds nothing to the result, and the lines before it stay in it.
 */
#include "app/business/bookkeeping/ORVANouveauxFile.h"

#include "framework/core/CPStringUtils.h"

#include <algorithm>

namespace {

// A field as a length-prefixed text, cut to 255 bytes.
void ANouveauxFieldText(std::string_view field, unsigned char* text)
{
    const std::size_t size = std::min<std::size_t>(field.size(), 255);
    text[0] = static_cast<unsigned char>(size);
    std::copy_n(field.data(), size, text + 1);
}

bool ANouveauxAmount(std::string_view field, double* value)
{
    *value = 0;
    return CPFileStrToNum(field, value, CPFileDecimalSign::either, kCPFileBlankGrouping);
}

}  // namespace

ORVANouveauxContent ORVReadANouveauxFile(std::string_view bytes)
{
    ORVANouveauxContent content;
    std::size_t lineNumber = 0;
    bool heading = true;
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos)
            end = bytes.size();
        const std::string_view line = bytes.substr(at, end - at);
        at = end;
        // CR LF is stepped over as one line end; taken as two, it would count an extra line and
        // shift the reported number.
        if (at < bytes.size() && bytes[at] == '\r' && at + 1 < bytes.size() && bytes[at + 1] == '\n')
            at += 2;
        else if (at < bytes.size())
            ++at;
        ++lineNumber;
        if (line.empty())
            continue;
        if (heading) {
            heading = false;
            continue;
        }
        std::string_view fields[4];
        std::size_t count = 0;
        std::size_t from = 0;
        // A tab at the end still opens a field: three texts and a last tab give four fields, the
        // fourth empty, while without that tab the count stops at 3.
        while (count < 4) {
            const std::size_t tab = line.find('\t', from);
            fields[count++] = line.substr(from, tab == std::string_view::npos ? std::string_view::npos : tab - from);
            if (tab == std::string_view::npos)
                break;
            from = tab + 1;
        }
        ORVANouveauxLine read;
        ORVANouveauxFault fault = ORVANouveauxFault::none;
        if (count < 4)
            fault = ORVANouveauxFault::fields;
        else if (!ANouveauxAmount(fields[2], &read.debit))
            fault = ORVANouveauxFault::debit;
        else if (!ANouveauxAmount(fields[3], &read.credit))
            fault = ORVANouveauxFault::credit;
        if (fault != ORVANouveauxFault::none) {
            content.fault = fault;
            content.faultLine = lineNumber;
            return content;
        }
        unsigned char text[256];
        ANouveauxFieldText(fields[0], text);
        read.compte.SetNumero(text);
        ANouveauxFieldText(fields[1], text);
        read.compte.SetIntitule(text);
        content.lines.push_back(read);
    }
    return content;
}
