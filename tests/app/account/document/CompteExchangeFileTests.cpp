// The account exchange file: the "COMPTE" section written from an account
// and read back into another, its text pieces, the older edition's form,
// and the damaged sections that must leave an account as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVListItems.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPText.h"
#include "framework/persistence/CPBufferedReadStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/account/document/ExchangeSettingsTestSupport.h"
#include "tests/app/account/document/ExchangeTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"
#include "tests/system/CalendarTestSupport.h"
#include "tests/system/FaultyFileAccess.h"
#include "system/LocaleFormat.h"

namespace {

// The section alone, with no file header or footer, in the Mac form. It is written at depth 1, so
// its outer tag carries one tab, as in a whole file. GetHandleCopy hands over a copy that is
// disposed here, after its bytes have been moved into the string. version2 asks for the older
// form, which ReadInto must then be told about too.
std::string Written(ORVCompte& compte, bool version2 = false)
{
    CPHandleStream stream(true, true);
    compte.ExportXMD(stream, 1, kCPMacPlatform, version2);
    Handle handle = stream.GetHandleCopy();
    const auto bytes = CPHandleToData(handle);
    CPDisposeHandle(handle);
    return std::string(bytes.begin(), bytes.end());
}

// Counterpart of Written: the bytes hold the bare section, so no header says which platform or
// form they follow and both are given here. The result is the import's own answer, false when the
// section is refused.
bool ReadInto(ORVCompte& compte, const std::string& bytes, bool version2 = false)
{
    Handle handle = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
    CPHandleStream stream(handle, true);
    return compte.ImportXMD(stream, kCPMacPlatform, version2);
}

// A whole file of that content type around the account's section, as the
// stream form writes it.
std::string WholeFile(ORVCompte& compte, const std::string& contentType, CPPlatform platform)
{
    // The same platform goes to the header, the section and the footer, so that line ends and
    // characters agree through the whole text. The section is written at depth 1 to sit inside the
    // outer tag.
    CPHandleStream stream(true, true);
    PStr creator("ORV3"), type(contentType), version("3");
    CPXMD_ExportHeader(stream, creator.bytes, type.bytes, version.bytes, platform);
    compte.ExportXMD(stream, 1, platform, false);
    CPXMD_ExportFooter(stream, platform);
    return HandleText(stream);
}

// Cuts on CR alone, which fits the Mac form; in Windows text each LF would stay at the head of the
// next line. Text after the last CR is kept as a line, but a final CR adds no empty one: "a\rb"
// gives a and b, "a\r" gives a, and an empty text gives nothing.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\r') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The line's text without its indentation.
std::string Trimmed(const std::string& line)
{
    // A line of tabs alone has no first character to start from, so its full length is used and
    // the result is empty; passing npos to substr would throw.
    return line.substr(line.find_first_not_of('\t') == std::string::npos ? line.size() : line.find_first_not_of('\t'));
}

// Finds the key at any depth, in the order of the text, so callers who want one record cut the
// text down first. An absent key gives an empty vector, while a key present with no value gives
// one empty string, and several tests rest on that difference. A key counts only when its opening
// and closing tags stand on one line.
std::vector<std::string> ValuesOf(const std::string& text, const std::string& key)
{
    std::vector<std::string> values;
    const std::string open = "<" + key + ">", close = "</" + key + ">";
    for (const std::string& line : Lines(text)) {
        const std::string t = Trimmed(line);
        // The size is tested before the comparison because t.size() - close.size() is unsigned and
        // would wrap on a line shorter than the closing tag.
        if (t.rfind(open, 0) == 0 && t.size() >= open.size() + close.size() &&
            t.compare(t.size() - close.size(), close.size(), close) == 0)
            values.push_back(t.substr(open.size(), t.size() - open.size() - close.size()));
    }
    return values;
}

// Puts the bytes in as they are, CR and tab included, with no conversion. Clear comes first
// because the next line overwrites mText.
void SetText(CPText& text, const std::string& bytes)
{
    text.Clear();
    text.mText = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
}

// A text without a handle reads as empty, so a missing text shows up as a failed comparison and
// not as a crash.
std::string TextOf(Handle handle)
{
    if (!handle)
        return {};
    const auto bytes = CPHandleToData(handle);
    return std::string(bytes.begin(), bytes.end());
}

// Two accounts for each test: source is filled and exported, target starts with no operations and
// receives the import. AddOperation and Fill work on source alone, so what a test finds in target
// came through the exchange text or was put there by the test itself.
class CompteExchangeFile : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        source = Open(MakeCompte("Courant.cpt", "Courant"));
        target = Open(MakeCompte("Copie.cpt", "Copie"));
    }

    // A category and, under it, an operation of two split lines with a note.
    void AddOperation(Operation op, const std::string& noteText)
    {
        // The category is stored under id 12 before the operation that refers to it. The exchange
        // text gives an operation's category by name, so both the id and the name matter to the
        // tests.
        Categorie categorie;
        PStr name("Alimentation");
        source->GetCategories().AddResource(12, name.bytes, &categorie, sizeof categorie, nullptr);
        // The tab has to be written as a marker, "<TAB>", while "<samedi>" is plain text that
        // merely looks like one and must come through untouched.
        SetPascal(op.libelle, "Courses\tdu <samedi>");
        op.montant = -42.5;
        op.categorie = 12;
        source->AddOperation(op, &opPosition, false);
        // Each split line takes half the amount: twice -21.25 makes the operation's -42.5. The
        // line is built from the operation, then given its own label and amount.
        for (const char* label : {"Fruits", "Pain"}) {
            SousOperation line(op);
            SetPascal(line.libelle, label);
            line.montant = -21.25;
            unsigned int at = 0;
            source->AddSousOperation(opPosition, line, &at);
            linePositions.push_back(at);
        }
        // The note is filed under the position AddOperation has just returned, so it can be set
        // only after the operation is stored.
        CPText note;
        SetText(note, noteText);
        ORVSmallNoteInfos infos;
        source->SetNote(kORVNoteOperation, opPosition, 0, note, infos);
    }

    // That operation with piece numbers, a page and bank details.
    void Fill()
    {
        // Dated today, which the lock date test relies on: a lock set ten days ahead then covers
        // this operation.
        Operation op;
        op.date = CPGetDate();
        SetPascal(op.noPiece, "P-7");
        SetPascal(op.noCheque, "1234567");
        AddOperation(op, "Penser au ticket");
        CPText page;
        SetText(page, "Notes du compte");
        PStr title("Page 1");
        source->SetNote(short(3), title.bytes, page);
        ORVCompteBanqueInfos bank;
        SetPascal(bank.banque, "Banque du Nord");
        source->SetBanqueInfos(bank);
        // A setting that tests look for in the target: HasNoPiece tells whether the keys of the
        // section were applied or, after a refusal, left alone.
        source->SetHasNoPiece(true);
    }

    MemoryCompte* source = nullptr;
    MemoryCompte* target = nullptr;
    // Where AddOperation last stored an operation in source; notes are set and replaced through
    // it, so it means nothing before that call.
    unsigned int opPosition = 0;
    std::vector<unsigned int> linePositions;
};

// Reads the text's outline from its indentation: lines at two tabs are the account's own keys and
// sections, and deeper ones belong to a list or an operation.
TEST_F(CompteExchangeFile, TheSectionHoldsTheKeysListsNotesAndOperationsInOrderWithCRLineEnds)
{
    Fill();
    // With the four thresholds off their keys are not written, so 84 of the 88 keys remain and TVA
    // comes straight after INTERNET_LOGIN. Turning one on would change both checks below.
    ORVCompteEcheancierPrefs thresholds;
    thresholds.hasSeuilOpPositif = thresholds.hasSeuilOpNegatif = 0;
    thresholds.hasSeuilSoldePositif = thresholds.hasSeuilSoldeNegatif = 0;
    source->SetPrefs(thresholds);
    const std::string text = Written(*source);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    const std::vector<std::string> lines = Lines(text);
    // Stops the test on a short text, since the next lines index into the vector and the loop
    // below relies on there being a first and a last line.
    ASSERT_GT(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "\t<COMPTE>");
    EXPECT_EQ(lines.back(), "\t</COMPTE>");
    EXPECT_EQ(lines[1], "\t\t<NOM>Courant</NOM>");
    EXPECT_EQ(lines[2], "\t\t<TYPE>1</TYPE>");
    EXPECT_EQ(lines[3], "\t\t<MOTDEPASSE>NO</MOTDEPASSE>");

    // The keys, then the eighteen lists, the note pages and the operations.
    std::vector<std::string> sections;
    std::vector<std::string> keys;
    // The first and last lines are the section's own tags and are left out.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (line.rfind("\t\t<", 0) == 0 && line[2] != '\t') {
            const std::string t = Trimmed(line);
            // The text between the first "<" and the first ">". For a closing tag this begins with
            // a slash, and the next test drops such lines.
            const std::string name = t.substr(1, t.find('>') - 1);
            // A line that opens and closes the same name is a key, and one that only opens it
            // starts a section. So "<NOM>Courant</NOM>" adds NOM to the keys, "<TIER>" adds TIER
            // to the sections and "</TIER>" adds nothing.
            if (t.find("</") == std::string::npos || t.rfind("</", 0) != 0) {
                if (t.find("</" + name + ">") != std::string::npos)
                    keys.push_back(name);
                else
                    sections.push_back(name);
            }
        }
    }
    EXPECT_EQ(keys.size(), 84u);
    const auto login = std::find(keys.begin(), keys.end(), "INTERNET_LOGIN");
    ASSERT_NE(login, keys.end());
    EXPECT_EQ(*(login + 1), "TVA");
    EXPECT_EQ(keys.back(), "EXPORTCOMPTE_COMPTEPTVAREC");
    // The order is part of what is checked. List names are four characters long, so "TVA " and
    // "SEL " end in a space that must be kept.
    const std::vector<std::string> expected = {"TIER", "CATE", "AFFE", "DEST", "CHQS",  "MODE",      "TVA ",
                                               "CLFO", "AFFA", "SPDF", "AUTO", "PDEF",  "TITR",      "LIBM",
                                               "SIMU", "SEL ", "FLTS", "FLTR", "NOTES", "OPERATIONS"};
    EXPECT_EQ(sections, expected);

    // One operation, its two split lines of 23 keys each, twelve empty.
    const std::string sousOp = text.substr(text.find("<SOUSOP>"));
    // Stops at the first closing DATA tag, which leaves the keys of the first split line alone,
    // without its note or the second line.
    const std::string data = sousOp.substr(0, sousOp.find("</DATA>"));
    const std::vector<std::string> dataLines = Lines(data);
    int values = 0;
    for (const std::string& line : dataLines) {
        const std::string t = Trimmed(line);
        // The cut falls after the indentation of the closing tag, so the last piece is tabs alone;
        // it trims to nothing and must not be counted. The two opening tags are left out for the
        // same reason.
        if (!t.empty() && t != "<SOUSOP>" && t != "<DATA>")
            ++values;
    }
    EXPECT_EQ(values, 23);
    // The twelve keys a split line has no value for.
    for (const char* key :
         {"Date", "Date point\x8E",
          "No pi\x8F"
          "ce",
          "Mode",
          "No ch\x8F"
          "que",
          "Statut", "Nulle", "No relev\x8E", "Titre ?", "Titre", "Quantit\x8E", "Nbr de sous-op\x8Erations"})
        EXPECT_EQ(ValuesOf(data, key), std::vector<std::string>{""}) << key;
    // The first such key in the text is the operation's own, since its data comes before its split
    // lines. It shows the tab as a marker and the angle brackets of "<samedi>" unchanged.
    EXPECT_EQ(ValuesOf(text, "Libell\x8E").front(), "Courses<TAB>du <samedi>");
    EXPECT_EQ(ValuesOf(text, "COUNT").back(), "0");  // the last split line's note
}

// The export goes through a file panel answered in advance, onto a file that already exists. The
// result is checked at its two ends, then read back through the file form of the import.
TEST_F(CompteExchangeFile, TheWholeFileStartsWithItsHeaderAndIsReplacedOnlyWhenWhole)
{
    Fill();
    const CPFileSpec file(root / "Courant.xmd");
    Write(root / "Courant.xmd", "ancien contenu qui doit rester tant que le nouveau n'est pas complet");
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope scope(panels);
    // The answer must be queued before the export, which takes it from the panel instead of asking
    // anyone.
    panels.answers.push_back(file);
    panels.replacing = true;
    source->ExportXMD(false);
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].defaultName, "Courant.xmd");
    const std::string text = Read(root / "Courant.xmd");
    // rfind with position 0 only matches at the very start, so nothing may come before the outer
    // tag.
    EXPECT_EQ(text.rfind("<XMD>\r\t<HEADER>\r\t\t<VERSION>1</VERSION>\r\t\t<CHARSET>MAC</CHARSET>\r", 0), 0u);
    EXPECT_NE(text.find("\t\t<CONTENT_TYPE>COMPTE</CONTENT_TYPE>\r\t\t<CONTENT_VERS>3</CONTENT_VERS>\r"),
              std::string::npos);
    // The closing tag and its CR are seven characters, and nothing may follow them.
    EXPECT_EQ(text.substr(text.size() - 7), "</XMD>\r");

    // Read back through the file form into an empty account.
    CPFileSpec spec(file);
    EXPECT_TRUE(target->ImportXMD(spec));
    EXPECT_EQ(target->GetNbOfOperations(), 1u);
}

// The file form reads a window at a time: a file longer than one window
// gives what the stream form gives from the same bytes held whole.
TEST_F(CompteExchangeFile, AFileLongerThanItsReadingWindowGivesWhatItsBytesHeldWholeGive)
{
    Fill();
    // Days run from 1 to 28, so each date exists in whatever month it is paired with. Labels and
    // amounts differ from one operation to the next: n = 3 gives 04/04/2024 and -3.25. A piece
    // lost or read twice at a window's edge would therefore change the result.
    for (int n = 0; n < 2500; ++n) {
        Operation op;
        op.date = CPGetDate(1 + n % 28, 1 + n % 12, 2024);
        SetPascal(op.libelle, "Op\x8Eration " + std::to_string(n) + std::string(60, 'x'));
        op.montant = -n - 0.25;
        unsigned int position = 0;
        source->AddOperation(op, &position, false);
    }
    const std::string whole = WholeFile(*source, "COMPTE", kCPMacPlatform);
    // Checks that the text really is longer than one window and a half, so that reading it has to
    // cross from one window to the next. If the default window grows, more operations are needed
    // here.
    ASSERT_GT(whole.size(), std::size_t(CPBufferedReadStream::kDefaultWindow) * 3 / 2);
    const std::filesystem::path file = root / "Long.xmd";
    Write(file, whole);
    CPFileSpec spec(file);
    ASSERT_TRUE(target->ImportXMD(spec));

    // Named like target, so that the account's name cannot make the two exports differ.
    MemoryCompte* held = Open(MakeCompte("Tenu.cpt", "Copie"));
    CPHandleStream stream(CPNewHandle(whole.data(), static_cast<long>(whole.size())), true);
    unsigned char creator[256], type[256], version[256];
    CPPlatform platform = kCPMacPlatform;
    unsigned int date = 0;
    // The stream form of ImportXMD starts at the section, so the header has to be read first; it
    // moves the stream on and gives the platform that the import needs.
    ASSERT_TRUE(CPXMD_ImportHeader(stream, creator, type, version, &platform, &date));
    ASSERT_TRUE(held->ImportXMD(stream, platform, false));
    EXPECT_EQ(target->operations.size(), 2501u);
    // Compares what the two accounts export, which covers their lists, notes and settings as well
    // as the operations. The count above is 2500 plus the one from Fill.
    EXPECT_EQ(Written(*target), Written(*held));
}

// A file far too long to be held whole is read a window at a time: one whose
// first line is no exchange file's is refused once that line is read,
// without a word of the account's own (the register's action says the
// import failed); one beyond what a stream can address is refused before
// anything is read, with the alert that says why.
TEST_F(CompteExchangeFile, ALongFileIsNeverReadWholeAndOneBeyondFourGigabytesIsRefused)
{
    const std::filesystem::path path = root / "compte-long.xmd";
    unsigned char cannot[256];
    // The expected wording is taken from the program's own strings, so the test does not depend on
    // a copy of it.
    CPStrGet(258, 20, cannot);
    const struct {
        const char* what;
        // Both sizes are widened before the shift: 4 << 30 does not fit a 32-bit int. The second
        // is 4,294,967,296 + 16 bytes, just past what a 32-bit offset can reach.
        std::uintmax_t size;
        std::vector<std::string> alerts;
        // Upper limit on the bytes read from the file, not an exact figure: 2 MB out of 256 MB for
        // the first case, and none at all for the second.
        std::size_t mostRead;
    } cases[] = {
        {"256 MB of nothing", std::uintmax_t(256) << 20, {}, std::size_t(2) << 20},
        {"beyond 4 GB", (std::uintmax_t(4) << 30) + 16, {Bytes(cannot) + " (compte-long.xmd : plus de 4 Go)"}, 0},
    };
    // Taken once for both cases, since neither import may change the account.
    const std::string before = Written(*target);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MakeSparseFile(path, c.size);
        CPFileSpec spec(path);
        dialogs.shown.clear();
        // The import runs inside the measured call, so its refusal is checked there and the bytes
        // it read are what comes back.
        const std::size_t read = BytesReadBy([&] { EXPECT_FALSE(target->ImportXMD(spec)); });
        std::vector<std::string> alerts;
        for (const auto& shown : dialogs.shown)
            alerts.push_back(shown.message);
        EXPECT_EQ(alerts, c.alerts);
        EXPECT_LE(read, c.mostRead);
        EXPECT_EQ(Written(*target), before);
    }
    std::filesystem::remove(path);
}

// Exports a filled account into an empty one and checks each kind of content in turn: a list, an
// operation with its split lines, the two sorts of notes, then settings.
TEST_F(CompteExchangeFile, ARoundTripGivesTheSameListsNotesOperationsAndSettings)
{
    Fill();
    // Three different values, so that reading one report into another's place would show.
    MontantSet reports;
    reports.prevu = 10;
    reports.engage = 20;
    reports.pointe = 30;
    source->SetReportValues(reports);
    ASSERT_TRUE(ReadInto(*target, Written(*source)));

    PStr name;
    ASSERT_TRUE(target->GetCategories().ResourceExists(12));
    target->GetCategories().GetResourceName(12, name.bytes);
    EXPECT_EQ(name.Text(), "Alimentation");
    ASSERT_EQ(target->operations.size(), 1u);
    const Operation& op = target->operations.front().second;
    EXPECT_EQ(Bytes(op.libelle), "Courses\tdu <samedi>");
    EXPECT_EQ(Bytes(op.noPiece), "P-7");
    EXPECT_EQ(Bytes(op.noCheque), "1234567");
    EXPECT_EQ(op.montant, -42.5);
    EXPECT_EQ(op.categorie, 12);
    EXPECT_EQ(op.sousOpsNbr, 2);
    // Split lines are kept under the operation's dataID, whereas notes are looked up by the
    // operation's position, the first member of the pair.
    const auto& lines = target->sousOperations[static_cast<unsigned int>(op.header.dataID)];
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Bytes(lines[0].libelle), "Fruits");
    EXPECT_EQ(Bytes(lines[1].libelle), "Pain");

    CPText note;
    ORVSmallNoteInfos infos;
    ASSERT_TRUE(target->GetNote(kORVNoteOperation, target->operations.front().first, 0, note, infos));
    EXPECT_EQ(TextOf(note.mText), "Penser au ticket");
    CPText page;
    PStr title;
    // The page's text and name come back; its answer tells whether a style
    // record came with it, and the exchange file carries none.
    EXPECT_FALSE(target->GetNote(short(3), title.bytes, page));
    EXPECT_EQ(title.Text(), "Page 1");
    EXPECT_EQ(TextOf(page.mText), "Notes du compte");

    ORVCompteBanqueInfos bank;
    target->GetBanqueInfos(&bank);
    EXPECT_EQ(Bytes(bank.banque), "Banque du Nord");
    EXPECT_TRUE(target->HasNoPiece());
    MontantSet read;
    target->GetReportValues(&read);
    EXPECT_EQ(read.prevu, 10);
    EXPECT_EQ(read.engage, 20);
    EXPECT_EQ(read.pointe, 30);

    // The same file twice: operations twice, records overwritten by id.
    ASSERT_TRUE(ReadInto(*target, Written(*source)));
    EXPECT_EQ(target->operations.size(), 2u);
    EXPECT_EQ(target->GetCategories().GetResourcesCount(), source->GetCategories().GetResourcesCount());
}

TEST_F(CompteExchangeFile, NotesAreCutIntoPiecesOfTwoHundredCharacters)
{
    Fill();
    // A piece ends once it holds at least 200 characters as written, and a marker is never cut. 60
    // CRs become 60 times "<CR>", 240 characters, hence 200 and 40. 199 letters and "<TAB>" make
    // 204 in the first piece, which leaves the final c alone in the second.
    struct Case {
        std::string note;
        std::vector<std::size_t> sizes;
    } cases[] = {
        {std::string(450, 'a'), {200, 200, 50}},
        {std::string(60, '\r'), {200, 40}},
        {std::string(199, 'b') + "\t" + "c", {204, 1}},
    };
    for (const Case& c : cases) {
        CPText note;
        SetText(note, c.note);
        ORVSmallNoteInfos infos;
        // Set at the same place each time, so each case's note takes the place of the one before.
        source->SetNote(kORVNoteOperation, opPosition, 0, note, infos);
        const std::string text = Written(*source);
        std::vector<std::string> pieces = ValuesOf(text, "TEXT");
        // The notes section comes before the operations, so the page's text is the first TEXT
        // value. It is short enough to be one piece, and the split lines have no notes, so what
        // remains belongs to the operation.
        pieces.erase(pieces.begin());  // the note page's piece
        std::vector<std::size_t> sizes;
        for (const std::string& piece : pieces)
            sizes.push_back(piece.size());
        EXPECT_EQ(sizes, c.sizes) << c.note.size();
        if (c.note[0] == '\r') {
            // Fifty markers of four characters fill the first piece exactly, with no marker split
            // between two pieces.
            EXPECT_EQ(pieces.front(), [] {
                std::string s;
                for (int i = 0; i < 50; ++i)
                    s += "<CR>";
                return s;
            }());
        }

        // A new account for each case, so that its first operation is the one just read.
        MemoryCompte copy("Copie");
        copy.ICompte(false, true, false, false);
        ASSERT_TRUE(ReadInto(copy, text));
        CPText back;
        ASSERT_TRUE(copy.GetNote(kORVNoteOperation, copy.operations.front().first, 0, back, infos));
        // Joining the pieces and turning the markers back into characters must give the note's
        // exact bytes, wherever the cuts fell.
        EXPECT_EQ(TextOf(back.mText), c.note);
    }
}

// The older form has no key for the cheque number: it writes the piece key twice, the piece number
// first and the cheque number second. Only their order tells them apart, and both the writer and
// the reader must be told to use this form.
TEST_F(CompteExchangeFile, TheOlderFormKeepsBothThePieceAndTheChequeNumber)
{
    Fill();
    const std::string text = Written(*source, true);
    const auto opStart = text.find("<OPERATION>");
    // Cut at the end of the operation's own data; the split lines carry the same keys and would
    // add values of their own.
    const std::string data = text.substr(opStart, text.find("</DATA>", opStart) - opStart);
    // The literal is broken after \x8F because a hex escape takes in each hex digit that follows
    // it, and the c and e of the word are hex digits.
    EXPECT_EQ(ValuesOf(data,
                       "No pi\x8F"
                       "ce"),
              (std::vector<std::string>{"P-7", "1234567"}));
    EXPECT_TRUE(ValuesOf(data,
                         "No ch\x8F"
                         "que")
                    .empty());
    ASSERT_TRUE(ReadInto(*target, text, true));
    const Operation& op = target->operations.front().second;
    EXPECT_EQ(Bytes(op.noPiece), "P-7");
    EXPECT_EQ(Bytes(op.noCheque), "1234567");
}

TEST_F(CompteExchangeFile, AStoredSplitCountThatDisagreesIsReportedAndTheLinesFoundWritten)
{
    Operation op;
    SetPascal(op.libelle, "Loyer");
    SousOperation line(op);
    op.sousOpsNbr = 2;
    // Stored with a count of 2 but a single split line, a disagreement that AddMemoryOperation
    // leaves as it is.
    source->AddMemoryOperation(op, {line});
    const std::string text = Written(*source);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Nombre de sous-op\x8Erations incorrect pour Loyer !");
    const std::string sousOps = text.substr(text.find("<SOUSOPS>"));
    // The text before the first split line holds the list's own count. Searching for "<SOUSOP>"
    // does not stop at "<SOUSOPS>", as the ">" differs. The count written is the 1 line found and
    // not the stored 2, which is why the import below accepts the section.
    EXPECT_EQ(ValuesOf(sousOps.substr(0, sousOps.find("<SOUSOP>")), "COUNT").front(), "1");
    ASSERT_TRUE(ReadInto(*target, text));
    EXPECT_EQ(target->operations.front().second.sousOpsNbr, 1);
}

TEST_F(CompteExchangeFile, MissingKeysTakeTheDefaultsOfNewRecords)
{
    // Gives the base text a currency line that is known exactly: the code is written on four
    // characters, "EUR " with its space, as the second case expects.
    source->devise = ORVDeviseCode("EUR");
    const std::string base = Written(*source);
    // Each case either replaces from with to, or, when from is empty, removes the whole lines of
    // the keys in erased.
    struct Case {
        const char* what;
        std::string from, to;
        std::vector<std::string> erased{};  // keys whose lines go
    } cases[] = {
        {"no currency", "", "", {"DEVISE"}},
        {"empty currency", "<DEVISE>EUR </DEVISE>", "<DEVISE></DEVISE>"},
        {"type 0", "<TYPE>1</TYPE>", "<TYPE>0</TYPE>"},
        {"lower-case yes", "<MOTDEPASSE>NO</MOTDEPASSE>", "<MOTDEPASSE>yes</MOTDEPASSE>"},
        {"no register flags", "", "", {"LISTE_SAISIERAPIDE", "LISTE_DATESAISIEANTERIEURE", "LISTE_DATEPOINTAGE"}},
    };
    const ORVCompteListPrefs fresh;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = base;
        if (c.from.empty()) {
            for (const std::string& key : c.erased) {
                const auto at = text.find("\t\t<" + key + ">");
                ASSERT_NE(at, std::string::npos) << key;
                // Runs from the line's first tab through its CR: the length is the CR's position
                // plus 1, less the start. Leaving the CR behind would put an empty line in the
                // section.
                text.erase(at, text.find('\r', at) + 1 - at);
            }
        } else {
            const auto at = text.find(c.from);
            ASSERT_NE(at, std::string::npos);
            text.replace(at, c.from.size(), c.to);
        }
        MemoryCompte copy("Copie");
        copy.ICompte(false, true, false, false);
        // Unlike the file's EUR, so that a currency left untouched by the import would be noticed.
        copy.devise = ORVDeviseCode("USD");
        // Register flags unlike a new record's, which the file's absent
        // keys must give back.
        ORVCompteListPrefs list;
        copy.GetPrefs(&list);
        list.saisieRapide = !fresh.saisieRapide;
        list.dateParDefautPassee = !fresh.dateParDefautPassee;
        list.controleDatePointage = !fresh.controleDatePointage;
        copy.SetPrefs(list);
        ASSERT_TRUE(ReadInto(copy, text));
        if (!c.erased.empty() && c.erased.front() == "LISTE_SAISIERAPIDE") {
            copy.GetPrefs(&list);
            EXPECT_EQ(list.saisieRapide, fresh.saisieRapide);
            EXPECT_EQ(list.dateParDefautPassee, fresh.dateParDefautPassee);
            EXPECT_EQ(list.controleDatePointage, fresh.controleDatePointage);
        }
        if (std::string(c.what) == "no currency") {
            // The qualified call takes the answer of ORVCompte itself, past whatever MemoryCompte
            // gives: with no currency line the account must fall back on that, not keep USD.
            EXPECT_EQ(copy.GetCompteDevise(), copy.ORVCompte::GetCompteDevise());
        }
        if (std::string(c.what) == "empty currency") {
            // An empty value is not an absent one: it reads as a code of four spaces and no
            // default takes its place.
            EXPECT_EQ(copy.GetCompteDevise(), static_cast<DeviseCode>('    '));
        }
        // Holds for each case: type 0 is read as 1, and a lower-case "yes" does not count as YES,
        // so no password is set.
        EXPECT_EQ(copy.GetType(), 1);
        EXPECT_FALSE(copy.HasPassword());
    }
    // No case may ask for a password either, including the one with the lower-case answer.
    EXPECT_TRUE(std::none_of(dialogs.shown.begin(), dialogs.shown.end(),
                             [](const auto& shown) { return shown.kind == CPRecordingDialogs::Kind::Password; }));
}

// The section only says YES or NO about a password, so on YES the reader has to ask the user for
// one. A category is given by name, and a name the account lacks makes a new entry in its list.
TEST_F(CompteExchangeFile, AnUnknownCategoryNameIsCreatedAndAPasswordAskedOnlyAfterTheCheck)
{
    Fill();
    std::string text = Written(*source);
    const std::string from = "<Cat\x8Egorie>Alimentation</Cat\x8Egorie>";
    const auto at = text.find(from);
    // The first match is the operation's own category. The entry in the category list uses another
    // key, so the list still brings in Alimentation.
    ASSERT_NE(at, std::string::npos);
    text.replace(at, from.size(), "<Cat\x8Egorie>Loisirs</Cat\x8Egorie>");
    const std::string noPassword = "<MOTDEPASSE>NO</MOTDEPASSE>";
    text.replace(text.find(noPassword), noPassword.size(), "<MOTDEPASSE>YES</MOTDEPASSE>");
    dialogs.passwords.push_back("secret");
    ASSERT_TRUE(ReadInto(*target, text));
    EXPECT_TRUE(target->GetCategories().ResourceExists(PStr("Loisirs").bytes));
    EXPECT_TRUE(target->HasPassword());
    EXPECT_TRUE(target->VerifyPassword(PStr("secret").bytes));
    EXPECT_EQ(text.find("secret"), std::string::npos);
}

// Each text is the good section with a single thing wrong. Target is exported before and after,
// since a partial import could show in its lists or settings even when no operation was added.
TEST_F(CompteExchangeFile, ADamagedSectionChangesNothing)
{
    Fill();
    const std::string good = Written(*source);
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const auto at = text.find(from);
        // EXPECT and not ASSERT, because ASSERT returns without a value and this lambda returns a
        // string. A search that fails is reported with the text it looked for.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            text.replace(at, from.size(), to);
        return text;
    };
    const std::string firstResourceEnd = good.substr(good.find("</RESOURCE>") - 3, 3 + 12);
    // The first case puts a count of 3 over the two split lines present, and the count case
    // announces two operations where there is one. The cut case ends the text in the middle of a
    // tag, after "<SOU".
    struct Case {
        const char* what;
        std::string text;
    } cases[] = {
        {"split count 2 with one split line",
         replaced("<SOUSOPS>\r\t\t\t\t\t<COUNT>2</COUNT>", "<SOUSOPS>\r\t\t\t\t\t<COUNT>3</COUNT>")},
        {"cut inside the operations", good.substr(0, good.find("<SOUSOP>") + 4)},
        {"a missing resource closing line", replaced("</RESOURCE>", "")},
        {"a number that does not read", replaced("<Montant>-42.50</Montant>", "<Montant>beaucoup</Montant>")},
        {"a count beyond its items",
         replaced("<OPERATIONS>\r\t\t\t<COUNT>1</COUNT>", "<OPERATIONS>\r\t\t\t<COUNT>2</COUNT>")},
        {"no section", std::string()},
    };
    target->SetHasTVA(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken afresh for each case, so a change made by one is not blamed on the next.
        const std::string before = Written(*target);
        EXPECT_FALSE(ReadInto(*target, c.text));
        EXPECT_EQ(Written(*target), before);
        EXPECT_TRUE(target->operations.empty());
    }

    // An operation dated on or before the lock date.
    CPDate lock = CPGetDate() + 86400 * 10;
    target->SetLockDate(lock);
    const std::string before = Written(*target);
    EXPECT_FALSE(ReadInto(*target, good));
    EXPECT_EQ(Written(*target), before);
}

TEST_F(CompteExchangeFile, AFileThatWouldTakeTheAccountPastItsOperationNumbersChangesNothing)
{
    Fill();
    Operation second;
    SetPascal(second.libelle, "Second");
    // Source now holds two operations, which is one too many for the room left in target: 65,534 +
    // 2 = 65,536.
    source->AddMemoryOperation(second);
    const std::string two = Written(*source);
    // An account one operation short of the 65,535 it can number.
    for (unsigned int n = 0; n < 65534; ++n)
        target->AddMemoryOperation(Operation());
    EXPECT_FALSE(ReadInto(*target, two));
    EXPECT_EQ(target->GetNbOfOperations(), 65534u);
    // The category and the setting are absent too, so the refusal comes before any part of the
    // section is applied and not when the numbers run out.
    EXPECT_FALSE(target->GetCategories().ResourceExists(12));
    EXPECT_FALSE(target->HasNoPiece());

    // One operation more is still taken.
    MemoryCompte one("Un");
    one.ICompte(false, true, false, false);
    Operation op;
    SetPascal(op.libelle, "Seule");
    one.AddMemoryOperation(op);
    // 65,534 + 1 = 65,535 is the limit itself and is accepted.
    EXPECT_TRUE(ReadInto(*target, Written(one)));
    EXPECT_EQ(target->GetNbOfOperations(), 65535u);
}

// The import goes through the text twice, a check and then the reading, and both share one dial:
// the check takes it to the middle and the reading from there to the end.
TEST_F(CompteExchangeFile, TheDialFollowsTheCheckThenTheReading)
{
    Fill();
    // Enough operations for the dial to be moved many times in each half.
    for (int n = 0; n < 200; ++n) {
        Operation op;
        SetPascal(op.libelle, "Op\x8Eration " + std::to_string(n));
        source->AddMemoryOperation(op);
    }
    const std::string text = Written(*source);
    dialogs.progress.clear();
    ASSERT_TRUE(ReadInto(*target, text));
    ASSERT_EQ(dialogs.progress.size(), 1u);
    const CPRecordingDialogs::Progress& dial = dialogs.progress.front();
    EXPECT_EQ(dial.message, "Import du fichier de transfert...");
    EXPECT_TRUE(dial.closed);
    ASSERT_FALSE(dial.values.empty());
    EXPECT_TRUE(std::is_sorted(dial.values.begin(), dial.values.end()));
    // Halfway once the check is done, full at the section's end.
    const auto reading = std::find_if(dial.values.begin(), dial.values.end(), [](short v) { return v > 50; });
    // Makes sure there is a value before this one, which the next check steps back to. 48 and 98
    // leave a little room below 50 and 100, as the dial need not land on them exactly.
    ASSERT_NE(reading, dial.values.begin());
    ASSERT_NE(reading, dial.values.end());
    EXPECT_GE(*(reading - 1), 48);
    EXPECT_GE(dial.values.back(), 98);
}

}  // namespace

namespace {

TEST_F(CompteExchangeFile, AFileOfAnotherContentIsRefusedWithTheContentAlert)
{
    // The section is a sound account's and the content type in the header alone is different, so
    // the refusal can come only from that type.
    Write(root / "Groupe.xmd", WholeFile(*source, "GROUPE", kCPMacPlatform));
    CPFileSpec file(root / "Groupe.xmd");
    // Alerts shown while the accounts were prepared must not be counted below.
    dialogs.shown.clear();
    EXPECT_FALSE(target->ImportXMD(file));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    unsigned char expected[256];
    CPStrGet(430, 49, expected);
    EXPECT_EQ(dialogs.shown[0].message, Bytes(expected));
    EXPECT_TRUE(target->operations.empty());
}

}  // namespace

namespace {

// The same accounts under French settings, where amounts take a comma and dates read
// day/month/year: "-42,50" and "14/03/24". The plain fixture's texts have "-42.50", so a
// byte-for-byte comparison needs these settings fixed.
class CompteExchangeFixture : public CompteExchangeFile {
protected:
    void SetUp() override
    {
        // In force before the accounts are opened, and put back in TearDown only after the base
        // class has finished with them.
        SetFrenchExchangeSettingsForTesting();
        CompteExchangeFile::SetUp();
    }
    void TearDown() override
    {
        CompteExchangeFile::TearDown();
        ResetFrenchExchangeSettingsForTesting();
    }
};

// The whole file of a small account as the format's tables lay it out,
// built line by line here, independently of the writer: the Mac form (CR,
// Mac Roman) and the Windows form (CR LF, Windows characters).
class FixtureText {
public:
    // Open and Close must be called in pairs, as the indentation of each line comes from the
    // number of sections open at that point. The platform is fixed at construction because it
    // decides both the characters and the line ends.
    explicit FixtureText(CPPlatform platform) : mPlatform(platform) {}

    void Open(const std::string& name)
    {
        // The tag is written before the depth grows and, in Close, after it shrinks, so both tags
        // of a section stand at the same indentation: XMD at no tab, HEADER at one and VERSION at
        // two.
        Line("<" + name + ">");
        ++mDepth;
    }
    void Close(const std::string& name)
    {
        --mDepth;
        Line("</" + name + ">");
    }
    // The value goes in as given, with no marker made for it; callers write "<TAB>" and "<CR>"
    // themselves.
    void Value(const std::string& key, const std::string& value) { Line("<" + key + ">" + value + "</" + key + ">"); }
    // Opens the section and writes its count but leaves it open: the caller adds the items, in the
    // number announced, and closes it.
    void List(const std::string& name, int count)
    {
        Open(name);
        Value("COUNT", std::to_string(count));
    }
    void Values(const std::vector<std::pair<std::string, std::string>>& values)
    {
        for (const auto& [key, value] : values)
            Value(key, value);
    }
    // Refers to the object's own string, so it is to be copied if it must outlive the object.
    const std::string& Text() const { return mText; }

private:
    void Line(const std::string& line)
    {
        mText += std::string(static_cast<std::size_t>(mDepth), '\t');
        for (char c : line) {
            // The accented letters the fixture holds: é, è and ô.
            const unsigned char u = static_cast<unsigned char>(c);
            if (mPlatform == kCPWindowsPlatform && (u == 0x8E || u == 0x8F || u == 0x99))
                mText += static_cast<char>(u == 0x8E ? 0xE9 : u == 0x8F ? 0xE8 : 0xF4);
            else
                mText += c;
        }
        mText += mPlatform == kCPWindowsPlatform ? "\r\n" : "\r";
    }

    CPPlatform mPlatform;
    int mDepth = 0;
    std::string mText;
};

using Values = std::vector<std::pair<std::string, std::string>>;

// The 23 keys of an operation's or a split line's "DATA" section.
Values OperationData(const std::string& date, const std::string& label, const std::string& amount,
                     const std::string& status, const std::string& flag, const std::string& quantity,
                     const std::string& lines)
{
    // The order is the format's own. The flag serves both Nulle and Titre ?, and a split line
    // passes empty strings for the date, status, flag, quantity and count, while its TVA and
    // original amount still read "0,00".
    return {{"Date", date},
            {"Date point\x8E", ""},
            {"Libell\x8E", label},
            {"No pi\x8F"
             "ce",
             ""},
            {"Cat\x8Egorie", "Alimentation"},
            {"Affectation", ""},
            {"Tiers", ""},
            {"Affaire", ""},
            {"Mois", "Janvier"},
            {"Mode", ""},
            {"No ch\x8F"
             "que",
             ""},
            {"Statut", status},
            {"Taux de TVA", ""},
            {"TVA", "0,00"},
            {"Montant", amount},
            {"Montant d'origine", "0,00"},
            {"Devise d'origine", ""},
            {"Nulle", flag},
            {"No relev\x8E", ""},
            {"Titre ?", flag},
            {"Titre", ""},
            {"Quantit\x8E", quantity},
            {"Nbr de sous-op\x8Erations", lines}};
}

// The expected bytes for the account that the test below prepares, on either platform. A value
// changed there has to be changed here as well, since the two are compared whole.
std::string FixtureFile(CPPlatform platform)
{
    FixtureText f(platform);
    f.Open("XMD");
    f.Open("HEADER");
    f.Values({{"VERSION", "1"},
              {"CHARSET", platform == kCPWindowsPlatform ? "WIN" : "MAC"},
              {"CREATOR", "ORV3"},
              {"CONTENT_TYPE", "COMPTE"},
              {"CONTENT_VERS", "3"},
              {"DATE", "14/03/24"}});
    f.Close("HEADER");
    f.Open("COMPTE");
    // Keys 1 to 88, the four schedule thresholds (59 to 62) off.
    f.Values({{"NOM", "Courant"}, {"TYPE", "1"}, {"MOTDEPASSE", "NO"}, {"DEVISE", "EUR "}});
    f.Values({{"REPORT_PREVU", "0,00"}, {"REPORT_ENGAGE", "0,00"}, {"REPORT_POINTE", "0,00"}});
    for (const char* key :
         {"SOCIETE", "NOM", "PRENOM", "ADRESSE1", "ADRESSE2", "CP", "VILLE", "PAYS", "TEL", "FAX", "EMAIL"})
        f.Value(std::string("ADRESSE_") + key, "");
    f.Value("BANQUE_NOM", "Banque du Nord");
    for (const char* key : {"BIC", "NOCOMPTE_IBAN", "NOCOMPTE_ETAB", "NOCOMPTE_GUICHET", "NOCOMPTE_NO", "NOCOMPTE_CLE",
                            "NO_EMETTEUR", "ADDRESSE", "CP", "VILLE", "HORAIRES"})
        f.Value(std::string("BANQUE_") + key, "");
    for (int contact = 1; contact <= 3; ++contact)
        for (const char* key : {"FONCTION", "NOM", "TEL"})
            f.Value("BANQUE_CONTACT" + std::to_string(contact) + "_" + key, "");
    // The default category 12, NOPIECE at YES and the export date 01/01/24 answer to what the test
    // sets on source. The currency and the bank's name above do as well.
    f.Values({{"REMISE_NO", ""},
              {"REMISE_GROUPER", "YES"},
              {"REMISE_COPIERNOREMISE", "NO"},
              {"REMISE_COPIERNOPIECE", "NO"},
              {"REMISE_EDITER", "NO"},
              {"VALEURSPARDEFAUT_DEBCRED", "0"},
              {"VALEURSPARDEFAUT_STATUT", "1"},
              {"VALEURSPARDEFAUT_MODE", "0"},
              {"VALEURSPARDEFAUT_CATEGORIE", "12"},
              {"VALEURSPARDEFAUT_AFFECTATION", "0"},
              {"VALEURSPARDEFAUT_MOIS", "-2"},
              {"VALEURSPARDEFAUT_TVADEP", "0"},
              {"VALEURSPARDEFAUT_TVAREC", "0"},
              {"LISTE_SAISIERAPIDE", "YES"},
              {"LISTE_DATESAISIEANTERIEURE", "YES"},
              {"LISTE_DATEPOINTAGE", "NO"},
              {"INTERNET_TYPE", "0"},
              {"INTERNET_URL", "http://"},
              {"INTERNET_LOGIN", ""},
              {"TVA", "NO"},
              {"TITRES", "NO"},
              {"GENERER_AUTO", "YES"},
              {"NOPIECE", "YES"},
              {"DATE_VERROUILLAGE", ""},
              {"IMPORTCOMPTE_FORMATPLAN", "1"},
              {"IMPORTCOMPTE_EXISTING", "NO"},
              {"IMPORTCOMPTE_CREATETVA", "NO"},
              {"IMPORTCOMPTE_FORMATECRITURES", "0"},
              {"IMPORTCOMPTE_COMPTEBANQUE", "5120000"},
              {"EXPORTCOMPTE_FORMATECRITURES", "0"},
              {"EXPORTCOMPTE_EXPORTSELECTION", "YES"},
              {"EXPORTCOMPTE_EXPORTFROM", "01/01/24"},
              {"EXPORTCOMPTE_EXPORTUPTO", ""},
              {"EXPORTCOMPTE_EXPORTACHATVENTE", "YES"},
              {"EXPORTCOMPTE_EXPORTBANQUE", "YES"},
              {"EXPORTCOMPTE_JOURNALACHAT", "AC"},
              {"EXPORTCOMPTE_JOURNALVENTE", "VE"},
              {"EXPORTCOMPTE_JOURNALOD", "OD"},
              {"EXPORTCOMPTE_COMPTECLIENTS", "4110000"},
              {"EXPORTCOMPTE_COMPTEFOURNISSEURS", "4010000"},
              {"EXPORTCOMPTE_COMPTEBANQUE", "5120000"},
              {"EXPORTCOMPTE_COMPTECHARGES", "6000000"},
              {"EXPORTCOMPTE_COMPTEPRODUITS", "7000000"},
              {"EXPORTCOMPTE_COMPTEPTVADED", "4456600"},
              {"EXPORTCOMPTE_COMPTEPTVAREC", "4457100"}});
    // The eighteen lists, one category in "CATE".
    for (const char* list : {"TIER", "CATE", "AFFE", "DEST", "CHQS", "MODE", "TVA ", "CLFO", "AFFA", "SPDF", "AUTO",
                             "PDEF", "TITR", "LIBM", "SIMU", "SEL ", "FLTS", "FLTR"}) {
        const bool categories = std::string(list) == "CATE";
        // An empty list is still written, with its tags and a count of 0.
        f.List(list, categories ? 1 : 0);
        if (categories) {
            f.Open("RESOURCE");
            f.Value("ID", "12");
            f.Open("DATA");
            f.Values({{"Nom", "Alimentation"},
                      {"Type", "1"},
                      {"Poste", ""},
                      {"Objectif", "0,00"},
                      {"Couleur", "0"},
                      {"Ic\x99ne", "0"},
                      {"No de compte", ""},
                      {"Famille", ""},
                      {"Ne pas exporter", "Non"},
                      {"Ne pas exporter le tiers", "Non"}});
            f.Close("DATA");
            f.Close("RESOURCE");
        }
        f.Close(list);
    }
    // No pages here, as the test calls AddOperation directly and not Fill.
    f.List("NOTES", 0);
    f.Close("NOTES");
    // One operation, its note, its two split lines without notes.
    f.List("OPERATIONS", 1);
    f.Open("OPERATION");
    f.Open("DATA");
    // The last argument, 2, must agree with the count of the SOUSOPS list below.
    f.Values(OperationData("14/03/24", "Courses<TAB>du <samedi>", "-42,50", "Engag\x8E", "Non", "1,00", "2"));
    f.Close("DATA");
    f.List("NOTE", 1);
    // The CR inside the note is written as a marker, and the whole is well under 200 characters,
    // so it makes a single piece.
    f.Value("TEXT", "Penser au ticket<CR>et au pain");
    f.Close("NOTE");
    f.List("SOUSOPS", 2);
    for (const char* label : {"Fruits", "Pain"}) {
        f.Open("SOUSOP");
        f.Open("DATA");
        f.Values(OperationData("", label, "-21,25", "", "", "", ""));
        f.Close("DATA");
        f.List("NOTE", 0);
        f.Close("NOTE");
        f.Close("SOUSOP");
    }
    f.Close("SOUSOPS");
    f.Close("OPERATION");
    f.Close("OPERATIONS");
    f.Close("COMPTE");
    f.Close("XMD");
    return f.Text();
}

// Checks the writer and the reader apart from each other, both against the hand-built text. A
// round trip alone would not notice a mistake that the two shared.
TEST_F(CompteExchangeFixture, TheWholeFileIsTheHandBuiltFixtureAndReadsBackOnBothPlatforms)
{
    source->devise = ORVDeviseCode("EUR");
    Operation op;
    op.date = CPGetDate(14, 3, 2024);
    AddOperation(op, "Penser au ticket\ret au pain");
    ORVCompteEcheancierPrefs thresholds;
    thresholds.hasSeuilOpPositif = thresholds.hasSeuilOpNegatif = 0;
    thresholds.hasSeuilSoldePositif = thresholds.hasSeuilSoldeNegatif = 0;
    source->SetPrefs(thresholds);
    ORVCompteDefaultValues defaults;
    // Read, altered in one field and set back, so that the other defaults stay those of a new
    // account, as the fixture text expects.
    source->GetDefaultValues(&defaults);
    defaults.categorie = 12;
    source->SetDefaultValues(defaults);
    ORVExportComptableInfos exportCompta;
    source->GetPrefs(&exportCompta);
    exportCompta.exportFrom = CPGetDate(1, 1, 2024);
    source->SetPrefs(exportCompta);
    ORVCompteBanqueInfos bank;
    SetPascal(bank.banque, "Banque du Nord");
    source->SetBanqueInfos(bank);
    source->SetHasNoPiece(true);

    // The Mac form, as the export command writes it.
    const std::filesystem::path macFile = root / "Courant.xmd";
    {
        // The recording panels stay in place for this block only and are gone before the imports.
        CPRecordingFilePanels panels;
        CPRecordingFilePanels::Scope scope(panels);
        panels.answers.push_back(CPFileSpec(macFile));
        source->ExportXMD(false);
    }
    EXPECT_EQ(Read(macFile), FixtureFile(kCPMacPlatform));

    // The Windows form, through the stream form the group file uses.
    EXPECT_EQ(WholeFile(*source, "COMPTE", kCPWindowsPlatform), FixtureFile(kCPWindowsPlatform));

    // The hand-built bytes read back, each into an empty account.
    for (CPPlatform platform : {kCPMacPlatform, kCPWindowsPlatform}) {
        SCOPED_TRACE(platform);
        const std::filesystem::path file = root / "Fixture.xmd";
        Write(file, FixtureFile(platform));
        // A new account for each platform, so nothing left by the Mac text can pass for something
        // read from the Windows one.
        MemoryCompte copy("Copie");
        copy.ICompte(false, true, false, false);
        CPFileSpec spec(file);
        ASSERT_TRUE(copy.ImportXMD(spec));
        PStr category;
        ASSERT_TRUE(copy.GetCategories().ResourceExists(12));
        copy.GetCategories().GetResourceName(12, category.bytes);
        EXPECT_EQ(category.Text(), "Alimentation");
        ASSERT_EQ(copy.operations.size(), 1u);
        const Operation& back = copy.operations.front().second;
        // The braces copy the field into a value of the named type and refuse a narrowing
        // conversion, so the comparison is made on that copy.
        EXPECT_EQ(CPDate{back.date}, CPDate{op.date});
        EXPECT_EQ(Bytes(back.libelle), "Courses\tdu <samedi>");
        EXPECT_EQ(double{back.montant}, -42.5);
        EXPECT_EQ(short{back.categorie}, 12);
        const auto& lines = copy.sousOperations[static_cast<unsigned int>(back.header.dataID)];
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(Bytes(lines[1].libelle), "Pain");
        EXPECT_EQ(double{lines[1].montant}, -21.25);
        CPText text;
        ORVSmallNoteInfos infos;
        ASSERT_TRUE(copy.GetNote(kORVNoteOperation, copy.operations.front().first, 0, text, infos));
        // The marker has become a CR again, on the Windows form too, where the line ends around it
        // are CR LF.
        EXPECT_EQ(TextOf(text.mText), "Penser au ticket\ret au pain");
        EXPECT_EQ(copy.GetCompteDevise(), ORVDeviseCode("EUR"));
        ORVCompteBanqueInfos bankBack;
        copy.GetBanqueInfos(&bankBack);
        EXPECT_EQ(Bytes(bankBack.banque), "Banque du Nord");
        EXPECT_TRUE(copy.HasNoPiece());
        ORVCompteDefaultValues defaultsBack;
        copy.GetDefaultValues(&defaultsBack);
        EXPECT_EQ(short{defaultsBack.categorie}, 12);
        ORVExportComptableInfos exportBack;
        copy.GetPrefs(&exportBack);
        EXPECT_EQ(CPDate{exportBack.exportFrom}, CPGetDate(1, 1, 2024));
    }
}

}  // namespace
