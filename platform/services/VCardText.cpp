/*
 * Converts between vCard text and VCardContact values. Reading checks the whole text, joins folded
 * lines, splits each into a ContentLine and lets a Reader file it into the current contact until
 * END closes the card. Writing goes the other way: values are escaped, parameters quoted where
 * needed, and lines folded on output. Properties that the reader does not file are kept as raw
 * lines and written back, so they survive a round trip. Text that stays in escaped form, such as
 * organizationUnits, otherParameters and otherLines, must not be escaped again.
 */
#include "platform/services/VCardText.h"

#include "system/Utf.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// The lambda takes unsigned char because tolower is undefined for negative values, which UTF-8
// bytes from 0x80 up would be where char is signed.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return out;
}

// Walks the text one decoded character at a time; a decoded length of 0 marks bytes that are not
// UTF-8 and also has to end the loop, since `at` would no longer advance. The reported offset is
// 0-based and counts from the text as passed, thus after any byte order mark ReadVCards removed.
bool ValidText(std::string_view text, std::string* error)
{
    for (std::size_t at = 0; at < text.size();) {
        if (text[at] == '\0') {
            *error = "le fichier contient des données binaires";
            return false;
        }
        char32_t character;
        const std::size_t length = DecodeUtf8(text.substr(at), character);
        if (length == 0) {
            *error = "le texte n'est pas en UTF-8 (octet " + std::to_string(at) + ")";
            return false;
        }
        at += length;
    }
    return true;
}

// The logical lines of the text: line ends removed, folded lines joined.
std::vector<std::string> UnfoldedLines(std::string_view text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(at, end - at);
        // Lines may end in LF or CRLF; the search stops at the LF, so a CR before it is dropped
        // here.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // Exactly one leading blank is the fold mark, and further blanks belong to the value:
        // "NOTE:ab" followed by "  cd" joins to "NOTE:ab cd". With no line before it, an indented
        // line has nothing to continue and stands as its own.
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && !lines.empty())
            lines.back().append(line.substr(1));
        else
            lines.emplace_back(line);
        at = end + 1;
    }
    return lines;
}

// Backslash escapes of text values undone.
std::string Unescape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // A backslash that ends the value has nothing to escape and stays as it is.
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        // Stepping past the escaped character keeps it from being read again: an escaped backslash
        // followed by n gives a backslash and an n, not a line break.
        const char next = value[++i];
        switch (next) {
            case 'n':
            case 'N': out += '\n'; break;
            case '\\':
            case ',':
            case ';':
            case ':': out += next; break;
            // An unknown escape keeps its backslash, so no character of the value is lost.
            default: out += '\\'; out += next;
        }
    }
    return out;
}

// The inverse of Unescape for text values, with line breaks normalized: CRLF, a lone CR and a lone
// LF each become one \n escape. Colons are left bare, though Unescape also accepts them escaped.
// Apply it to each component of a structured value and not to the joined value, or the separating
// semicolons would be escaped too.
std::string Escape(std::string_view value)
{
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        switch (c) {
            case '\\': out += "\\\\"; break;
            case ',': out += "\\,"; break;
            case ';': out += "\\;"; break;
            case '\r':
                if (i + 1 < value.size() && value[i + 1] == '\n')
                    break;  // the LF that follows makes the line break
                out += "\\n";
                break;
            case '\n': out += "\\n"; break;
            default: out += c;
        }
    }
    return out;
}

// A URI value takes no backslash escapes; only a line break cannot stay.
std::string Uri(std::string_view value)
{
    std::string out;
    for (char c : value) {
        if (c != '\r' && c != '\n')
            out += c;
    }
    return out;
}

// The parts of a structured value split at the semicolons that are not
// escaped, still escaped.
std::vector<std::string_view> SplitStructured(std::string_view value)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\') {
            // Skips the escaped character, so that a\;b;c splits into a\;b and c.
            ++i;
            continue;
        }
        if (value[i] == ';') {
            parts.push_back(value.substr(start, i - start));
            start = i + 1;
        }
    }
    // The rest is added even when empty, so there is always at least one part and callers may use
    // front() without a check. The parts are views into `value`, which must outlive them.
    parts.push_back(value.substr(start));
    return parts;
}

// Parameter values use the caret escapes of vCard 4.0 (^n, ^' and ^^).
std::string CaretDecode(std::string_view value)
{
    std::string out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '^' && i + 1 < value.size()) {
            const char next = value[i + 1];
            if (next == 'n' || next == 'N') {
                out += '\n';
                ++i;
                continue;
            }
            if (next == '\'') {
                out += '"';
                ++i;
                continue;
            }
            if (next == '^') {
                out += '^';
                ++i;
                continue;
            }
        }
        // A caret that starts no known escape is kept, and the character after it is handled on
        // the next turn.
        out += value[i];
    }
    return out;
}

// A value goes out bare unless it holds a character that would end or split the parameter, or a
// caret. Otherwise it is quoted and caret-escaped: a"b^c becomes "a^'b^^c". A CR is dropped, so
// CRLF gives a single ^n. Unquoted undoes this.
std::string ParameterValue(std::string_view value)
{
    const bool needsQuotes = value.find_first_of(":;,\"^\n\r") != std::string_view::npos;
    if (!needsQuotes)
        return std::string(value);
    std::string out = "\"";
    for (char c : value) {
        if (c == '^')
            out += "^^";
        else if (c == '\n')
            out += "^n";
        else if (c == '"')
            out += "^'";
        else if (c != '\r')
            out += c;
    }
    out += '"';
    return out;
}

// One unfolded line taken apart. Types are lower-case and the label is decoded, while the other
// parameters keep their quotes and escapes so that they can be written back untouched.
struct ContentLine {
    std::string group;  // "item1" of "item1.TEL", empty when none
    std::string name;   // upper-case
    std::vector<std::string> types;
    std::string label;
    std::string otherParameters;  // ";NAME=value" each, as read
    std::string value;            // still escaped
};

// Splits a parameter list at the separator when it is outside quotes.
std::vector<std::string_view> SplitOutsideQuotes(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    bool quoted = false;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            quoted = !quoted;
        else if (text[i] == separator && !quoted) {
            parts.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Quotes are removed only as a pair, and before the carets are decoded; a quote that comes from ^'
// is therefore never taken for a delimiter.
std::string Unquoted(std::string_view value)
{
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    return CaretDecode(value);
}

// Expects a fresh `out`, since types and other parameters are appended to it. False means no
// colon, nothing before the colon, or a group without a name; `out` may then be partly filled. For
// example, item1.TEL;TYPE=WORK:123 gives group item1, name TEL, type work and value 123.
bool ParseContentLine(std::string_view line, ContentLine* out)
{
    // The name and parameters end at the first colon outside quotes.
    bool quoted = false;
    std::size_t colon = std::string_view::npos;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    if (colon == std::string_view::npos || colon == 0)
        return false;
    out->value = std::string(line.substr(colon + 1));
    const auto segments = SplitOutsideQuotes(line.substr(0, colon), ';');
    std::string_view name = segments.front();
    if (const auto dot = name.find('.'); dot != std::string_view::npos) {
        out->group = std::string(name.substr(0, dot));
        name = name.substr(dot + 1);
    }
    if (name.empty())
        return false;
    out->name = Upper(name);
    for (std::size_t i = 1; i < segments.size(); ++i) {
        const std::string_view parameter = segments[i];
        const auto equals = parameter.find('=');
        // A bare value ("WORK") is a type, as vCard 3.0 readers take it.
        const std::string parameterName =
            equals == std::string_view::npos ? std::string("TYPE") : Upper(parameter.substr(0, equals));
        const std::string_view values = equals == std::string_view::npos ? parameter : parameter.substr(equals + 1);
        if (parameterName == "TYPE") {
            // The list is split twice: first outside quotes, for TYPE=work,voice, then again once
            // the quotes are gone. Both spellings give the types work and voice.
            for (auto value : SplitOutsideQuotes(values, ',')) {
                // TYPE="work,voice" holds its list inside the quotes.
                const std::string list = Unquoted(value);
                for (auto type : SplitOutsideQuotes(list, ',')) {
                    if (!type.empty())
                        out->types.push_back(Lower(type));
                }
            }
        } else if (parameterName == "X-LABEL") {
            out->label = Unquoted(values);
        } else {
            out->otherParameters += ';';
            out->otherParameters += parameter;
        }
    }
    return true;
}

// Several types are joined before quoting, and the comma forces quotes: work and voice give
// ;TYPE="work,voice", which ParseContentLine splits again. A single type such as work stays bare.
std::string TypeParameter(const std::vector<std::string>& types)
{
    if (types.empty())
        return {};
    std::string joined;
    for (const auto& type : types) {
        if (!joined.empty())
            joined += ',';
        joined += type;
    }
    return ";TYPE=" + ParameterValue(joined);
}

std::string LabelParameter(const std::string& label)
{
    return label.empty() ? std::string() : ";X-LABEL=" + ParameterValue(label);
}

std::string GroupPrefix(const std::string& group)
{
    return group.empty() ? std::string() : group + ".";
}

// Collects the lines between one BEGIN and its END. ReadVCards makes a new one for each card, so
// nothing carries over from one contact to the next.
struct Reader {
    VCardContact contact;
    bool sawKind = false;

    // Files one property into the contact; only an unsupported VERSION fails. For single-valued
    // fields the emptiness test is part of the condition, so the first non-empty value wins and a
    // repeated property falls through to the raw lines. A second FN is thus kept in otherLines,
    // not lost and not put over the first.
    bool Take(const std::string& raw, const ContentLine& line, std::string* error)
    {
        const std::string& name = line.name;
        if (name == "VERSION") {
            if (line.value != "3.0" && line.value != "4.0") {
                *error = "version de vCard « " + line.value + " » non prise en charge";
                return false;
            }
            return true;
        }
        if (name == "PRODID")
            return true;  // the writer names itself, not us
        if (name == "UID" && contact.uid.empty()) {
            contact.uid = Unescape(line.value);
        } else if (name == "N") {
            const auto parts = SplitStructured(line.value);
            // Parts beyond the known count are ignored, and missing ones leave their fields as
            // they were.
            for (std::size_t i = 0; i < parts.size() && i < kVCardNamePartCount; ++i)
                contact.name[i] = Unescape(parts[i]);
        } else if (name == "FN" && contact.formattedName.empty()) {
            contact.formattedName = Unescape(line.value);
        } else if (name == "ORG" && contact.organization.empty() && contact.organizationUnits.empty()) {
            const auto parts = SplitStructured(line.value);
            contact.organization = Unescape(parts.front());
            // Everything after the first semicolon is kept as one string, still escaped:
            // Acme;Sales;Paris gives the organization Acme and the units Sales;Paris. The raw
            // part's size is used because the unescaped name may be shorter.
            if (parts.size() > 1)
                contact.organizationUnits = line.value.substr(parts.front().size() + 1);
        } else if (name == "URL" && contact.url.empty()) {
            contact.url = Unescape(line.value);
        } else if ((name == "X-SIREN" || name == "SIREN") && contact.siren.empty()) {
            contact.siren = Unescape(line.value);
        } else if (name == "NOTE" && contact.note.empty()) {
            contact.note = Unescape(line.value);
        } else if (name == "KIND" && !sawKind) {
            contact.kind = Lower(Unescape(line.value));
            // A flag and not an emptiness test, so that even an empty KIND counts as seen and a
            // later one goes to the raw lines.
            sawKind = true;
        } else if (name == "ADR") {
            VCardAddress address;
            address.group = line.group;
            address.types = line.types;
            address.label = line.label;
            address.otherParameters = line.otherParameters;
            const auto parts = SplitStructured(line.value);
            for (std::size_t i = 0; i < parts.size() && i < kVCardAddressPartCount; ++i)
                address.parts[i] = Unescape(parts[i]);
            contact.addresses.push_back(std::move(address));
        } else if (name == "TEL" || name == "EMAIL") {
            VCardItem item;
            item.group = line.group;
            item.types = line.types;
            item.label = line.label;
            item.otherParameters = line.otherParameters;
            item.value = Unescape(line.value);
            (name == "TEL" ? contact.phones : contact.emails).push_back(std::move(item));
        } else {
            // Keeps the whole unfolded line, with group, parameters and escapes, ready for
            // WriteVCard to fold again.
            contact.otherLines.push_back(raw);
        }
        return true;
    }
};

}  // namespace

// An exact comparison: types read from a card are lower-case, so ask for "work" and not "WORK".
bool VCardItem::HasType(std::string_view type) const
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

bool VCardAddress::HasType(std::string_view type) const
{
    return std::find(types.begin(), types.end(), type) != types.end();
}

// Reads all the cards of a text or none: on any failure `contacts` is left as it was and `error`
// says why; on success the new contacts are appended to those already there. A text without a card
// is a failure too.
bool ReadVCards(std::string_view text, std::vector<VCardContact>* contacts, std::string* error)
{
    std::string reason;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    if (!ValidText(text, &reason)) {
        *error = reason;
        return false;
    }
    std::vector<VCardContact> read;
    // Empty between cards. This is what tells a property outside a card, a nested BEGIN and a
    // missing END apart.
    std::optional<Reader> current;
    std::size_t number = 0;
    for (const auto& raw : UnfoldedLines(text)) {
        // Counts unfolded lines, blank ones included; a property folded over three lines counts
        // once.
        ++number;
        if (raw.find_first_not_of(" \t") == std::string::npos)
            continue;
        ContentLine line;
        if (!ParseContentLine(raw, &line)) {
            *error = "ligne " + std::to_string(number) + " mal formée";
            return false;
        }
        const bool begin = line.name == "BEGIN" && Upper(line.value) == "VCARD";
        const bool end = line.name == "END" && Upper(line.value) == "VCARD";
        if (!current) {
            if (!begin) {
                *error = "ligne " + std::to_string(number) + " hors d'une fiche";
                return false;
            }
            current.emplace();
            continue;
        }
        if (begin) {
            *error = "fiche imbriquée à la ligne " + std::to_string(number);
            return false;
        }
        if (end) {
            read.push_back(std::move(current->contact));
            current.reset();
            continue;
        }
        if (!current->Take(raw, line, error))
            return false;
    }
    if (current) {
        *error = "la dernière fiche n'est pas terminée";
        return false;
    }
    if (read.empty()) {
        *error = "aucune fiche vCard";
        return false;
    }
    for (auto& contact : read)
        contacts->push_back(std::move(contact));
    return true;
}

// Returns the line with its CRLF, broken so that no output line exceeds 75 bytes before the line
// end. UnfoldedLines joins the pieces again by removing the one space that starts each
// continuation.
std::string FoldVCardLine(std::string_view line)
{
    constexpr std::size_t kLimit = 75;
    std::string out;
    bool first = true;
    while (true) {
        // The leading space takes one byte of a continuation, leaving 74: a 160-byte ASCII line is
        // cut into 75, 74 and 11 bytes.
        const std::size_t room = first ? kLimit : kLimit - 1;
        if (line.size() <= room) {
            if (!first)
                out += ' ';
            out.append(line);
            out += "\r\n";
            return out;
        }
        std::size_t cut = room;
        // Never inside a character: back off to the start of one.
        while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80)
            --cut;
        if (!first)
            out += ' ';
        out.append(line.substr(0, cut));
        out += "\r\n";
        line.remove_prefix(cut);
        first = false;
    }
}

// Writes version 4.0 whichever version was read. Every line passes through `add`, which folds it,
// so values must have their line breaks escaped or removed before they get there.
std::string WriteVCard(const VCardContact& contact)
{
    std::string out;
    auto add = [&](const std::string& line) { out += FoldVCardLine(line); };
    add("BEGIN:VCARD");
    add("VERSION:4.0");
    if (!contact.uid.empty())
        add("UID:" + Escape(contact.uid));
    add("KIND:" + (contact.kind.empty() ? std::string("individual") : Escape(contact.kind)));

    // FN is written in every card, so a missing one is composed from the name parts in reading
    // order, skipping empty ones: given name Ana and family name Roy give "Ana Roy". The
    // organization is used when no part is filled, or when the contact is a company with an
    // organization name.
    std::string formatted = contact.formattedName;
    if (formatted.empty()) {
        for (int part : {kVCardPrefixes, kVCardGivenName, kVCardAdditionalNames, kVCardFamilyName, kVCardSuffixes}) {
            if (contact.name[part].empty())
                continue;
            if (!formatted.empty())
                formatted += ' ';
            formatted += contact.name[part];
        }
        if (formatted.empty() || (contact.IsCompany() && !contact.organization.empty()))
            formatted = contact.organization;
    }
    add("FN:" + Escape(formatted));
    std::string name = "N:";
    // Every part is written, empty or not, because a reader knows a part only by its position
    // between the semicolons.
    for (int part = 0; part < kVCardNamePartCount; ++part)
        name += (part ? ";" : "") + Escape(contact.name[part]);
    add(name);
    if (!contact.organization.empty() || !contact.organizationUnits.empty())
        add("ORG:" + Escape(contact.organization) +
            (contact.organizationUnits.empty() ? std::string() : ";" + contact.organizationUnits));
    if (!contact.url.empty())
        add("URL:" + Uri(contact.url));
    if (!contact.siren.empty())
        add("X-SIREN:" + Escape(contact.siren));
    if (!contact.note.empty())
        add("NOTE:" + Escape(contact.note));
    for (const auto& address : contact.addresses) {
        // The other parameters already start with a semicolon each and are in file form, so they
        // are appended as they are.
        std::string line = GroupPrefix(address.group) + "ADR" + TypeParameter(address.types) +
                           LabelParameter(address.label) + address.otherParameters + ":";
        for (int part = 0; part < kVCardAddressPartCount; ++part)
            line += (part ? ";" : "") + Escape(address.parts[part]);
        add(line);
    }
    auto addItems = [&](const char* name, const std::vector<VCardItem>& items) {
        for (const auto& item : items)
            add(GroupPrefix(item.group) + name + TypeParameter(item.types) + LabelParameter(item.label) +
                item.otherParameters + ":" + Escape(item.value));
    };
    addItems("TEL", contact.phones);
    addItems("EMAIL", contact.emails);
    // These are still escaped as read; passing them through Escape would double their backslashes.
    for (const auto& line : contact.otherLines)
        add(line);
    add("END:VCARD");
    return out;
}
