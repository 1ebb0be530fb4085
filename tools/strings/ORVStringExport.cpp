/*
 * Turns quoted literals of a source into numbered string list entries and swaps the resulting
 * files into the source's folder. The program entry passes its paths on, and for each one the
 * names are checked, the bytes read whole, and a scan builds the resource, header and new source
 * in memory. Only then does the disk change: three save files are filled, the source is moved to
 * its old name, and the files are committed. Statuses run from 0 to 2, and the highest one over
 * the sources is returned.
 */
#include "tools/strings/ORVStringExport.h"

#include "system/FileAccess.h"
#include "system/FileSystem.h"
#include "system/SaveFile.h"

#include <fstream>
#include <memory>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongestLiteral = 255;  // a length-prefixed string
constexpr std::size_t kLongestOldName = 31;   // characters of a file name kept as the old source
constexpr std::string_view kSourceExtension = ".cp";
constexpr std::string_view kHeaderExtension = ".h";

// The template with its first "^1" and first "^2" filled in, each looked for
// in the template itself (a value holding a caret changes nothing).
std::string fillTemplate(std::string_view pattern, const std::string& first, const std::string& second = {})
{
    const std::size_t one = pattern.find("^1");
    const std::size_t two = pattern.find("^2");
    std::string text;
    std::size_t from = 0;
    // Copies the template from the last stop up to the marker, adds the value and steps over the
    // marker's two characters. It only moves forward, so the marker that stands first must be
    // filled first; the two branches below see to that. With "k^1StrList, k^2ID)", "Menu" and
    // "Menu3", the markers at 1 and 13 give "kMenuStrList, kMenu3ID)".
    auto put = [&](std::size_t at, const std::string& value) {
        text.append(pattern.substr(from, at - from));
        text += value;
        from = at + 2;
    };
    if (one != std::string_view::npos && (two == std::string_view::npos || one < two)) {
        put(one, first);
        if (two != std::string_view::npos)
            put(two, second);
    } else if (two != std::string_view::npos) {
        put(two, second);
        if (one != std::string_view::npos)
            put(one, first);
    }
    text.append(pattern.substr(from));
    return text;
}

}  // namespace

ORVExportedStrings ORVExportStringsOf(const std::string& base, const std::string& text)
{
    ORVExportedStrings result;
    result.header = "#pragma once\r\r\r";
    result.header += fillTemplate("#pragma mark k^1StrList\r\r", base);
    result.header += fillTemplate("#define\tk^1StrList\t\t\tX + 1\r", base);
    result.header += fillTemplate("#define k^1StrListName\t\t\t\"^2\"\r", base, base);
    result.resource = "#include \"Types.r\"\r\r\r\r";
    result.resource += fillTemplate("resource 'STR#' (k^1StrList, k^2StrListName, purgeable)\r", base, base);
    result.resource += "{\r";
    result.resource += "\t{\r";

    std::string& source = result.source;
    source.reserve(text.size());
    bool linePending = true;  // the next character read starts a line
    char lineFirst = 0;
    bool open = false;
    bool escaping = false;
    std::string raw;  // the literal as the source holds it, quotes aside
    std::size_t line = 1;
    std::size_t openedOn = 0;
    char previous = 0;

    for (const char c : text) {
        // CR LF counts once, at its CR; an LF counts only when no CR came just before it. The
        // count runs inside literals too, so reported line numbers stay right after a literal that
        // spans lines.
        if (c == '\n' ? previous != '\r' : c == '\r')
            ++line;
        previous = c;
        if (!open) {
            // Only the very first character counts, so a "#" after blanks does not mark a
            // preprocessor line. In CR LF the LF is taken as the first character, then sets the
            // flag again for the real one.
            if (linePending) {
                lineFirst = c;
                linePending = false;
            }
            if (c == '"' && lineFirst != '#') {
                open = true;
                escaping = false;
                raw.clear();
                openedOn = line;
            } else {
                source += c;
            }
            if (c == '\r' || c == '\n')
                linePending = true;
            continue;
        }
        if (escaping) {
            raw += c;
            escaping = false;
        } else if (c == '\\') {
            raw += c;
            escaping = true;
        } else if (c != '"') {
            raw += c;
        } else {
            open = false;
            linePending = true;
            const std::string entry = raw.starts_with("\\p") ? raw.substr(2) : raw;
            // The size is taken after the marker is dropped and counts source bytes: \n counts as
            // two, and a raw text of 257 bytes that starts with \p still fits.
            if (entry.size() > kLongestLiteral) {
                result.faults.push_back("line " + std::to_string(openedOn) + ": a literal of " +
                                        std::to_string(entry.size()) + " bytes (more than 255) is left in place");
                // Puts back the raw text, marker included, and skips the numbering below, so the
                // entries keep consecutive numbers.
                source += '"' + raw + '"';
                continue;
            }
            // Numbers start at 1. For base "Menu" the third literal gets the name "Menu3", hence
            // kMenu3ID with the value 3 and kMenu3Str with the text.
            const std::size_t i = ++result.entries;
            const std::string name = base + std::to_string(i);
            source += fillTemplate("k^1StrList, k^2ID)", base, name);
            result.header += fillTemplate("#define\tk^1ID\t\t\t\t\t^2\r", name, std::to_string(i));
            result.header += fillTemplate("#define\tk^1Str\t\t\t\t\t\"^2\"\r", name, entry);
            // The comma goes before every entry but the first, so none trails the last one.
            if (i > 1)
                result.resource += ",\r";
            result.resource += fillTemplate("\t\tk^1Str", name);
        }
    }
    // Here raw holds everything from the opening quote to the end of the file, so adding it back
    // loses nothing.
    if (open) {
        result.faults.push_back("line " + std::to_string(openedOn) +
                                ": a literal still open at the end of the file is left as it stood");
        source += '"' + raw;
    }
    result.resource += "\r\t}\r";
    result.resource += "};\r";
    return result;
}

std::string ORVOldSourceName(const std::string& name)
{
    const std::string whole = name + " (old)";
    std::size_t characters = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are not counted. The cut falls
        // before the 32nd character: a name of 26 characters makes 32 with the suffix and loses
        // only the closing parenthesis.
        if ((static_cast<unsigned char>(whole[i]) & 0xC0) != 0x80 && ++characters > kLongestOldName)
            return whole.substr(0, i);
    }
    return whole;
}

namespace {

// Opens the save file and writes all the bytes, however many calls that takes; returns 0 or the
// error. Committing is left to the caller.
int writeWholeSaveFile(SaveFile& file, const std::string& bytes)
{
    if (const int error = file.Open())
        return error;
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::size_t moved = 0;
        if (const int error = file.Access().Write(file.Descriptor(), bytes.data() + done, bytes.size() - done, &moved))
            return error;
        // A write that succeeds but moves nothing would otherwise loop forever.
        if (moved == 0)
            return kFileIOError;
        done += moved;
    }
    return 0;
}

// One source; the exit status of its part.
int exportSource(const fs::path& source, std::ostream& err)
{
    const std::string shown = source.string();
    const std::string name = source.filename().string();
    // A name that is only the extension is refused too, as its base would be empty.
    if (name.size() <= kSourceExtension.size() || !name.ends_with(kSourceExtension)) {
        err << shown << ": not a " << kSourceExtension << " source; left unchanged\n";
        return 1;
    }
    const std::string base = name.substr(0, name.size() - kSourceExtension.size());
    const std::string oldName = ORVOldSourceName(name);
    const fs::path folder = source.parent_path();
    const fs::path oldSource = folder / oldName;
    // A name of exactly 31 characters is cut back to itself, since the whole suffix is lost.
    if (oldName == name) {
        err << shown << ": the name is too long to keep the source as \"" << oldName
            << "\" beside it; left unchanged\n";
        return 1;
    }
    std::error_code ec;
    // The status of the link itself is asked for, so a link whose target is gone still counts as a
    // taken name.
    if (fs::exists(fs::symlink_status(oldSource, ec))) {
        err << shown << ": \"" << oldName << "\" already exists; left unchanged\n";
        return 1;
    }
    if (!fs::is_regular_file(source, ec)) {
        err << shown << ": no such file; nothing written\n";
        return 2;
    }
    std::ifstream in(source, std::ios::binary);
    std::string text;
    char buffer[65536];
    // The last block is usually short and makes the read fail, so the byte count decides whether
    // there is still something to append.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (!in.is_open() || in.bad() || !in.eof()) {
        err << shown << ": could not be read; left unchanged\n";
        return 2;
    }

    const ORVExportedStrings exported = ORVExportStringsOf(base, text);
    const std::string resourceName = base + ".r";
    const std::string headerName = resourceName + std::string(kHeaderExtension);
    SaveFile resource(folder / resourceName);
    SaveFile header(folder / headerName);
    SaveFile rewritten(source);
    int error = writeWholeSaveFile(resource, exported.resource);
    if (!error)
        error = writeWholeSaveFile(header, exported.header);
    if (!error)
        error = writeWholeSaveFile(rewritten, exported.source);
    if (error) {
        err << shown << ": could not write its files (error " << error << "); left unchanged\n";
        return 2;
    }
    // The source must leave its name before the commits, because the rewritten file takes that
    // same path.
    if ((error = MoveItem(source, oldSource)) != 0) {
        err << shown << ": could not be renamed \"" << oldName << "\" (error " << error << "); left unchanged\n";
        return 2;
    }
    if (!error)
        error = resource.Commit();
    if (!error)
        error = header.Commit();
    if (!error)
        error = rewritten.Commit();
    if (error) {
        // Status 2 either way; the message tells the user which name the source now has.
        const int back = MoveItem(oldSource, source);
        err << shown << ": could not put its files in place (error " << error << "); "
            << (back ? "the source stays as \"" + oldName + "\"\n" : std::string("the source is back in place\n"));
        return 2;
    }
    // Reached only once the files are in place: status 1 here means literals were left, not that
    // the export was undone.
    for (const std::string& fault : exported.faults)
        err << shown << ": " << fault << '\n';
    return exported.faults.empty() ? 0 : 1;
}

}  // namespace

int ORVExportStrings(const std::vector<fs::path>& sources, std::ostream& err)
{
    int status = 0;
    // A failed source does not stop the following ones, and a later success cannot lower the
    // status.
    for (const fs::path& source : sources)
        status = std::max(status, exportSource(source, err));
    return status;
}

int ORVStringExportMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    const char* usage =
        "usage: orvalis-string-export SOURCE...   moves the string literals of each .cp source into a\n"
        "       string list (B.r, its constants in B.r.h), keeping the source as \"SOURCE (old)\"\n"
        "       B.r and B.r.h end their lines with CR; the new source keeps the source's own line ends\n";
    if (argc < 2) {
        out << usage;
        return 0;
    }
    std::vector<fs::path> sources;
    for (int i = 1; i < argc; ++i) {
        // An empty argument ends the run before any source is touched, since the export starts
        // after the whole list is built.
        if (argv[i][0] == '\0') {
            err << usage;
            return 2;
        }
        sources.emplace_back(argv[i]);
    }
    return ORVExportStrings(sources, err);
}
