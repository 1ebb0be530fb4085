/*
 * Command-line developer tests: two read exchange rates from converter web sites into a rate file,
 * one runs a rate script from a server, one times a walk over an account, one checks that distinct
 * dates convert to distinct values. ORVDevTestMain picks the test from the first argument and
 * returns 0 when it succeeds, 1 when it fails and 2 for wrong usage. The two site tests share one
 * path: fetch a page, fill in its form, post it, move through the tables of the answer and collect
 * records in memory, so the rate file is touched only at the very end. Moving through a page
 * depends on its single marker, which each step leaves where the next one starts. The account walk
 * runs on a copy in a temporary folder, which has to outlive the opened account.
 */
#include "tools/ORVDevTests.h"

#include "app/application/ORVGlobalPreferences.h"
#include "app/files/ORV3Compte.h"
#include "app/files/ORV6Container.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/dialogs/CPWebAccess.h"
#include "framework/internet/CPHtmlWebData.h"
#include "framework/internet/CPHtmlWebPage.h"
#include "framework/internet/CPHtmlWebSession.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "system/FileSystem.h"
#include "system/TickCount.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <ostream>
#include <string_view>

namespace {

// The conversions hand out a pointer into the object itself, so a temporary PText is good for the
// call it is an argument of, until the end of that full expression, and the pointer must not be
// kept longer. The 256 bytes are the length byte and up to 255 characters.
struct PText {
    explicit PText(std::string_view utf8) { CPUtf8ToPString(utf8, bytes); }
    operator unsigned char*() { return bytes; }
    operator const unsigned char*() const { return bytes; }
    unsigned char bytes[256] = {};
};

// The rate file's records, kept in memory until the file is written whole.
class RateFile {
public:
    // The heading goes in at construction, so a file written without any rate still has its "Nom",
    // "Taux", "Base" line. Its string literals select the private overload; cell texts, being
    // unsigned char, select the public one.
    RateFile() : mStream(&mMemory, true) { Record("Nom", "Taux", "Base"); }

    // The base is the fixed text "1" in each rate record: a name "USD" with a rate "1.05" gives
    // the fields USD, 1.05 and 1. True goes with the third field alone, as the last of its record.
    void Record(const unsigned char* name, const unsigned char* rate)
    {
        mStream.WriteField(const_cast<unsigned char*>(name), false);
        mStream.WriteField(const_cast<unsigned char*>(rate), false);
        mStream.WriteField(PText("1"), true);
    }

    // Replaces `file` by the records; false, the old file as it was, on a
    // failure told on `err`.
    bool Write(const std::filesystem::path& file, std::ostream& err)
    {
        std::string bytes(mMemory.GetLength(), '\0');
        // Writing the records left the marker behind them, so it goes back to the start before the
        // whole content is read.
        mMemory.SetMarker(0, kCPFromStart);
        unsigned int count = static_cast<unsigned int>(bytes.size());
        mMemory.ReadData(bytes.data(), &count);
        if (const int error = WriteFileAtomically(file, bytes.data(), bytes.size())) {
            err << "le fichier de devises " << file.string() << " n'a pas pu être écrit (erreur " << error
                << ") ; rien n'a été changé\n";
            return false;
        }
        // The codes are set only once the new content is in place; a failed write has returned
        // above and leaves those of the old file alone too.
        SetFileTypeCode(file, 'TEXT');
        SetFileCreatorCode(file, 'ttxt');
        return true;
    }

private:
    void Record(const char* a, const char* b, const char* c)
    {
        mStream.WriteField(PText(a), false);
        mStream.WriteField(PText(b), false);
        mStream.WriteField(PText(c), true);
    }

    // Declared before mStream, which is built on its address: members are created in this order
    // and destroyed in reverse, so the memory is there for as long as the stream.
    CPHandleStream mMemory{true, true};
    CPTabCrStream mStream;
};

// Posts the form into `answer`; false, told on `err`, when no answer came.
bool PostForm(CPHtmlWebSession& form, CPHtmlWebPage& answer, std::ostream& err)
{
    unsigned char address[256];
    form.GetRequestUrl(address);
    Handle body = form.GetRequestBody();
    Handle received = nullptr;
    // The body belongs to this function and is disposed of before the result is looked at, so both
    // outcomes release it. The reply in `received` is handed to the answer page, together with the
    // form and the address it came from.
    const bool ok = form.Post(address, body, &received);
    if (body)
        CPDisposeHandle(body);
    if (!ok) {
        err << "la soumission du formulaire à " << CPPStringToUtf8(address)
            << " a échoué ; aucun fichier de devises n'a été écrit\n";
        return false;
    }
    answer.SetContent(form, address, received);
    return true;
}

// The text of the cell at the marker without its tags; false when it
// cannot be read.
bool CellText(CPHtmlWebPage& page, unsigned char* out)
{
    // The parser is placed at the page's current marker, so the caller must have moved to the cell
    // first. `out` needs room for a whole Pascal string; ReadRows gives it 256 bytes.
    CPHtmlWebData data(page, static_cast<std::uint32_t>(page.GetMarker()), 0);
    if (!data.Parse())
        return false;
    data.GetData(0, out, false);
    return true;
}

// Goes through a std::string because removing characters also changes the length byte: a text of
// length 4 holding U, S, CR, D comes back as "USD" with length 3. The result is never longer than
// the input, so it fits the same buffer.
void RemoveLineEnds(unsigned char* text)
{
    std::string bytes = CPPascalBytes(text);
    std::erase_if(bytes, [](char c) { return c == '\r' || c == '\n'; });
    CPSetPascalBytes(text, bytes);
}

// From the row at the marker (never read itself): every next row at its
// level whose first three cells can be read gives a record, `nameCell` and
// `rateCell` (0 to 2) naming the cells of its name and rate; `clean` takes
// CR and LF out of both. A row of fewer cells is left out.
void ReadRows(CPHtmlWebPage& page, RateFile& rates, int nameCell, int rateCell, bool clean)
{
    while (page.SetMarker(kCPHtmlRowItem, 1, kCPHtmlMoveSiblings)) {
        // The cell moves below take the marker away from the row, so its position is kept to come
        // back to.
        const std::int32_t row = page.GetMarker();
        unsigned char cells[3][256] = {};
        bool found = true;
        // The first cell is sought among the row's children and the next two among that cell's
        // siblings. The first failure ends the loop, so a row with two cells leaves `found` false
        // and gives no record.
        for (int i = 0; i < 3 && found; ++i) {
            found = page.SetMarker(kCPHtmlDataCellItem, 1, i == 0 ? kCPHtmlMoveChildren : kCPHtmlMoveSiblings) &&
                    CellText(page, cells[i]);
        }
        if (found) {
            if (clean) {
                RemoveLineEnds(cells[nameCell]);
                RemoveLineEnds(cells[rateCell]);
            }
            // With nameCell 1 and rateCell 2, a row "Dollar", "USD", "1.05" is recorded as USD and
            // 1.05; the first cell must be readable even though it is not used.
            rates.Record(cells[nameCell], cells[rateCell]);
        }
        // Done for skipped rows as well: the loop condition looks for a sibling of the marker, and
        // from a cell it would search inside this row instead of moving to the next one.
        page.SetMarker(row);
    }
}

// A page that could not be read leaves no form or table to move to: the
// page model's refusal ends the routine, told on `err`, with no file
// written.
template <class Routine>
int Guarded(const std::string& site, std::ostream& err, Routine&& routine)
{
    // The routine's own 0 or 1 passes through unchanged. Only CPException is turned into a message
    // here; other exceptions go on to the caller. The promise that nothing was written rests on
    // the routines calling RateFile::Write last, after all page reading.
    try {
        return routine();
    } catch (const CPException& e) {
        err << "les pages de " << site << " n'ont pas pu être lues (erreur " << e.GetError()
            << ") ; aucun fichier de devises n'a été écrit\n";
        return 1;
    }
}

int ReadOuanda(const std::string& site, const std::filesystem::path& rateFile, std::ostream& err)
{
    CPHtmlWebSession session;
    CPHtmlWebPage page;
    session.Get(PText(site + "/converter/cc_quotes?lang=fr"), page);
    page.Parse();
    page.SetMarker(kCPHtmlFormItem, 2, kCPHtmlMoveForward);
    // The form is built from the marker's position, so the move to the page's second form has to
    // come first.
    CPHtmlWebSession form(page, page.GetMarker());
    struct Input {
        const char* name;
        const char* value;
        bool added;
    };
    // The double quotes are part of the names sent to the form calls. `added` selects
    // AddFormValue, used for "Currency", which occurs three times with a different value each
    // time; the other names occur once and go through SetFormValue.
    static const Input kInputs[] = {
        {"\"value\"", "1", false},      {"\"date\"", "25/10/99", false}, {"\"date_fmt\"", "normal", false},
        {"\"result\"", "1", false},     {"\"lang\"", "fr", false},       {"\"exch\"", "XEU", false},
        {"\"exch2\"", "", false},       {"\"Currency\"", "FRF", true},   {"\"Currency\"", "DEM", true},
        {"\"Currency\"", "USD", true},  {"\"expr2\"", "", false},        {"\"format\"", "HTML", false},
        {"\"dest\"", "Obtenir la table\"", false},
    };
    for (const Input& input : kInputs) {
        if (input.added)
            form.AddFormValue(PText(input.name), PText(input.value));
        else
            form.SetFormValue(PText(input.name), PText(input.value));
    }
    CPHtmlWebPage answer;
    if (!PostForm(form, answer, err))
        return 1;
    answer.Parse();
    answer.SetMarker(kCPHtmlTableItem, 2, kCPHtmlMoveForward);
    // ReadRows begins after the row at the marker, so placing it on the table's first row leaves
    // that row out of the rates.
    answer.SetMarker(kCPHtmlRowItem, 1, kCPHtmlMoveChildren);
    RateFile rates;
    ReadRows(answer, rates, 1, 2, false);
    return rates.Write(rateFile, err) ? 0 : 1;
}

int ReadXE(const std::string& site, const std::filesystem::path& rateFile, std::ostream& err)
{
    CPHtmlWebSession session;
    CPHtmlWebPage page;
    session.Get(PText(site + "/ict"), page);
    page.Parse();
    page.SetMarker(kCPHtmlFormItem, 1, kCPHtmlMoveForward);
    CPHtmlWebSession form(page, page.GetMarker());
    static const char* const kInputs[][2] = {
        {"\"currency\"", "EUR+Euro"}, {"\"historical\"", "false"}, {"\"month\"", "01"},
        {"\"day\"", "01"},            {"\"year\"", "2000"},        {"\"template\"", ""},
    };
    for (const auto& input : kInputs)
        form.SetFormValue(PText(input[0]), PText(input[1]));
    CPHtmlWebPage answer;
    if (!PostForm(form, answer, err))
        return 1;
    answer.Parse();
    RateFile rates;
    // The second move is tried only when the first succeeded, and the row it reaches is again not
    // read itself. When either move fails no row is read, and the file is written with its heading
    // alone. Names come from the first cell and rates from the third, both with line ends removed.
    if (answer.SetMarker(kCPHtmlTableItem, 2, kCPHtmlMoveChildren) &&
        answer.SetMarker(kCPHtmlRowItem, 3, kCPHtmlMoveSiblings))
        ReadRows(answer, rates, 0, 2, true);
    return rates.Write(rateFile, err) ? 0 : 1;
}

}  // namespace

int TestDevisesOuanda(const std::string& site, const std::filesystem::path& rateFile, std::ostream& err)
{
    return Guarded(site, err, [&] { return ReadOuanda(site, rateFile, err); });
}

int TestDevisesXE(const std::string& site, const std::filesystem::path& rateFile, std::ostream& err)
{
    return Guarded(site, err, [&] { return ReadXE(site, rateFile, err); });
}

int TestDevisesScript(const std::string& server, std::ostream& err)
{
    const std::string folder = server + "/orv/scripts/3.1.0/";
    const std::string script = folder + "devises.txt";
    if (!CPIsTrustedScriptAddress(PText(script))) {
        err << "le script " << script
            << " n'a pas été lancé : son adresse n'est pas sous une source de scripts autorisée (https)\n";
        return 1;
    }
    try {
        const PText address(folder);
        // The runner is given a pointer to the container, so the container is declared first and
        // destroyed after it.
        CPFileContainer container(address);
        CPWebAccess runner(nullptr, &container);
        runner.ExecuteScript(PText("devises.txt"));
    } catch (const CPException& e) {
        err << "le script " << script << " a échoué (erreur " << e.GetError() << ")\n";
        return 1;
    }
    return 0;
}

ORVSpeedTestResult SpeedTest(ORVCompte& compte)
{
    ORVSpeedTestResult result;
    const std::uint32_t start = TickCount();
    Operation op;
    SousOperation line;
    unsigned int position = 0;
    for (bool more = compte.GetFirstOperation(&op, &position); more; more = compte.GetNextOperation(&op, &position)) {
        // Each operation is fetched a second time by the position the walk has just given, and
        // each line likewise below, so the time covers both sequential and direct access. An
        // account with two operations of 3 and 1 lines counts 2 operations and 4 lines.
        compte.GetOperation(position, &op);
        ++result.operations;
        unsigned int linePosition = 0;
        for (bool moreLines = compte.GetFirstSousOperation(op, &line, &linePosition); moreLines;
             moreLines = compte.GetNextSousOperation(op, &line, &linePosition)) {
            compte.GetSousOperation(linePosition, &line);
            ++result.lines;
        }
    }
    result.ticks = TickCount() - start;
    return result;
}

namespace {

// Opens documents without windows and without an account group.
class DevTestContainer : public ORV6Container {
public:
    explicit DevTestContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    void BecomeTheTarget() override {}
    // The reference points into this object, so the container must outlive an account opened with
    // it.
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return mSupervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }

private:
    CPPlateformWindowOwnerSupervisor mSupervisor;
};

// A folder of its own under the system's temporary folder, removed with
// what it holds.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        // create_directory returns false both for a name already taken and for an error, so either
        // leads to another name, made of a clock value and the attempt number. After 1000 failures
        // the path stays empty, which callers must test before using it.
        for (int n = 0; n < 1000 && mPath.empty(); ++n) {
            const std::filesystem::path candidate =
                base / ("orvalis-devtest-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                        "-" + std::to_string(n));
            if (std::filesystem::create_directory(candidate, error))
                mPath = candidate;
        }
    }
    ~ScratchFolder()
    {
        if (!mPath.empty()) {
            std::error_code error;
            // The error code form keeps a failed deletion from throwing out of the destructor.
            std::filesystem::remove_all(mPath, error);
        }
    }
    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};

}  // namespace

int SpeedTest(const std::filesystem::path& accountFile, std::ostream& out, std::ostream& err)
{
    if (!std::filesystem::is_regular_file(accountFile)) {
        err << "pas de fichier de compte " << accountFile.string() << '\n';
        return 1;
    }
    // Declared outside the try block, so the account and container inside it are destroyed before
    // the folder holding the copy is removed, also when an exception ends the block.
    ScratchFolder scratch;
    if (scratch.Path().empty()) {
        err << "aucun dossier temporaire n'a pu être créé\n";
        return 1;
    }
    const std::string name = accountFile.filename().string();
    if (!CPCopyFile(CPFileSpec(accountFile), CPFileSpec(scratch.Path()), name)) {
        err << "le compte " << accountFile.string() << " n'a pas pu être copié\n";
        return 1;
    }
    ORVSpeedTestResult result;
    try {
        ORVInstallApplicationStringTable();
        // The application path given lies inside the scratch folder, and this function puts no
        // file there. The container comes before the account, which receives it and its supervisor
        // by reference.
        DevTestContainer container(CPFileSpec(scratch.Path() / "app" / "Orvalis"));
        CPFileSpec copy(scratch.Path() / name);
        ORV3Compte compte(container, container.GetWindowOwnerSupervisor(), copy, false, false, false, 'FRF ', false,
                          true);
        compte.ICompte(false, true, true, false);
        result = SpeedTest(compte);
        compte.CloseFile();
    } catch (const CPException& e) {
        err << "le compte " << accountFile.string() << " n'a pas pu être ouvert (erreur " << e.GetError() << ")\n";
        return 1;
    }
    // Ticks count as sixtieths of a second: 90 ticks print as 1500 ms, and 1 tick as 16 because
    // the division drops the fraction. The widening to 64 bits comes before the multiplication,
    // which would overflow 32 bits from 4294968 ticks on.
    out << "Test de vitesse : " << result.operations << " opérations, " << result.lines << " sous-opérations, "
        << result.ticks << " ticks (" << (std::uint64_t(result.ticks) * 1000 / 60) << " ms)\n";
    return 0;
}

// Returns the pairs of different dates that convert to the same value, so an empty list is
// success. The first pair differs only in the year, the second only in day and month; arguments go
// day, month, year.
std::vector<std::string> CheckDates()
{
    std::vector<std::string> equal;
    if (CPGetDate(1, 1, 1970) == CPGetDate(1, 1, 1904))
        equal.push_back("1/1/1970 = 1/1/1904");
    if (CPGetDate(1, 1, 2005) == CPGetDate(15, 5, 2005))
        equal.push_back("1/1/2005 = 15/5/2005");
    return equal;
}

std::int32_t MyURLCallbackProc(void*, void*)
{
    return 0;
}

namespace {

const char* const kUsage =
    "usage: orvalis-devtest ouanda SITE RATE-FILE   reads the rates of the first converter site\n"
    "       orvalis-devtest xe SITE RATE-FILE       reads the rates of the second converter site\n"
    "       orvalis-devtest script SERVER           runs the rate script of the script server\n"
    "       orvalis-devtest speed ACCOUNT-FILE      times the walk over a copy of the account\n"
    "       orvalis-devtest dates                   checks the date conversion\n"
    "SITE and SERVER are addresses such as https://host, without a trailing /.\n";

}  // namespace

int ORVDevTestMain(int argc, const char* const* argv, std::ostream& out, std::ostream& err)
{
    // Skips the program name, and with argc 0 gives an empty range instead of stepping past the
    // end. The views point into argv, which must stay in place while they are used.
    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    if (args.empty()) {
        out << kUsage;
        return 0;
    }
    const std::string_view command = args[0];
    // `count` is the number of operands after the command, so expect(2) wants three arguments in
    // all. An empty operand is refused like a missing one; the usage then goes to `err` and the
    // caller returns 2.
    const auto expect = [&](std::size_t count) {
        if (args.size() == count + 1 && std::none_of(args.begin() + 1, args.end(), [](auto a) { return a.empty(); }))
            return true;
        err << kUsage;
        return false;
    };
    if (command == "ouanda" || command == "xe") {
        if (!expect(2))
            return 2;
        const std::string site(args[1]);
        const std::filesystem::path file{std::string(args[2])};
        return command == "xe" ? TestDevisesXE(site, file, err) : TestDevisesOuanda(site, file, err);
    }
    if (command == "script") {
        if (!expect(1))
            return 2;
        // The sources the user trusts, from the program's settings.
        CPSetTrustedScriptSources(ORV5GlobalPreferences().GetTrustedScriptSources());
        // The sources are set before this call because the test begins with its address check.
        return TestDevisesScript(std::string(args[1]), err);
    }
    if (command == "speed") {
        if (!expect(1))
            return 2;
        return SpeedTest(std::filesystem::path(std::string(args[1])), out, err);
    }
    if (command == "dates") {
        if (!expect(0))
            return 2;
        const std::vector<std::string> equal = CheckDates();
        for (const std::string& pair : equal)
            out << pair << '\n';
        // Any coinciding pair makes the exit status 1, so a calling script need not read the
        // output.
        return equal.empty() ? 0 : 1;
    }
    err << "unknown command " << command << '\n' << kUsage;
    return 2;
}
