#pragma once
// The string list exporter: moves the string literals of a source file N
// (named B + ".cp") into a 'STR#' resource description for the resource
// compiler. It writes B + ".r" (the resource), B + ".r.h" (a numbered
// constant a literal) and a new N in which each literal is replaced by
// "kBStrList, kBiID)"; the source as it was is kept as N + " (old)", cut
// to 31 characters. The lines the tool writes (all of B.r and B.r.h) end
// with CR alone; the new N keeps every character of the source outside its
// literals, line ends included, so a source of LF or CR LF lines keeps
// them. Texts stay as the source has them (escape sequences included), the
// two-character marker of a length-prefixed literal ("\p" at its start)
// dropped.
//
// The scan: a double quote opens a literal unless the line starts with
// "#" (a preprocessor line keeps its literals); CR, LF and CR LF end a
// line, and the character after a completed literal starts a line too. A
// backslash in a literal escapes exactly one character. A literal of more
// than 255 bytes, and one still open at the end of the file, stay in the
// new source as they stood, with no entry; each is reported.
//
// Nothing is changed until all is ready: the three files are written to
// temporary files, then the source is renamed and the new files put in
// place. A source whose old name would be N itself or is already taken is
// refused with nothing changed.

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

// What one source becomes.
struct ORVExportedStrings {
    std::string resource;  // B + ".r"
    std::string header;    // B + ".r.h"
    std::string source;    // the new N
    std::size_t entries = 0;
    std::vector<std::string> faults;  // literals left in place, one line each
};

// The three texts of source bytes `text` for the base name `base`.
ORVExportedStrings ORVExportStringsOf(const std::string& base, const std::string& text);

// The name the old source is kept under: `name` + " (old)" cut to 31
// characters (whole UTF-8 characters).
std::string ORVOldSourceName(const std::string& name);

// Exports each source of `sources`; reports on `err`. Returns 0 all done,
// 1 a source refused or a literal left in place (the rest done), 2 a file
// that could not be read or written (that source left as it was).
int ORVExportStrings(const std::vector<std::filesystem::path>& sources, std::ostream& err);

// The program `orvalis-string-export SOURCE...`: ORVExportStrings over its
// arguments; without one it prints its usage.
int ORVStringExportMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
