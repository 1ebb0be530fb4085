// Variables replaced in templates: the same-length form over memory, and
// the Pages, XML, binary and plain file forms.

#include "framework/languages/CPDocUtils.h"

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFileUtils.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/languages/DocMakerTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Callback for the replacement functions: `data` must point to a map that outlives the call. An
// unknown name answers false and leaves `value` untouched.
bool MapValue(unsigned char* name, unsigned char* value, void* data, unsigned long)
{
    const auto& values = *static_cast<const std::map<std::string, std::string>*>(data);
    auto it = values.find(Bytes(name));
    if (it == values.end())
        return false;
    CPStrCopy(PStr(it->second), value);
    return true;
}

// `whole` is the function's own answer, false once a value had to be cut, and `cut` names the
// variables concerned.
struct Replaced {
    std::string bytes;
    bool whole;
    std::vector<std::string> cut;
};

// The replacement happens inside the handle, so the text is copied in and the result copied out
// before the handle is disposed of. `windows` chooses the code page of the values; the marks are
// passed separately and do not follow from it.
Replaced Replace(const std::string& text, const std::map<std::string, std::string>& values, bool windows,
                 unsigned char open, unsigned char close)
{
    Handle handle = CPNewHandle(text.data(), long(text.size()));
    Replaced result;
    result.whole = CPFindAndReplaceDocVariables(
        handle, windows, MapValue, const_cast<void*>(static_cast<const void*>(&values)), open, close, &result.cut);
    // The length is explicit because 16-bit text contains zero bytes, which would end a C string
    // early.
    result.bytes.assign(*handle, std::size_t(CPGetHandleSize(handle)));
    CPDisposeHandle(handle);
    return result;
}

// The values are Mac Roman bytes, \x8E being é. The spaces around the amount are deliberate input:
// right alignment has to drop them.
const std::map<std::string, std::string> kValues = {
    {"NOM", "Dupont-Durand"}, {"PRENOM", "Jean"}, {"MONTANT", " 12,50 "}, {"VILLE", "Z\x8E"}, {"X", "abc"},
};

// The span includes its marks, so a three-letter name offers five bytes and "Dupont-Durand"
// becomes "Dupon". A short value is padded: the ten bytes of PRENOM#X hold "Jean abc" and two
// spaces. A leading # aligns to the right, which turns the ten bytes of #MONTANT into five spaces
// and "12,50".
TEST(DocVariablesInMemory, ValuesTakeTheLengthOfTheirSpan)
{
    const struct {
        std::string text;
        std::string expected;
        bool whole;
    } cases[] = {
        // Cut to the five bytes of the span, and reported.
        {"a\xABNOM\xBBz", "aDuponz", false},
        // 16-bit text keeps its zero high bytes.
        {std::string("\xAB\0N\0O\0M\0\xBB\0", 10), std::string("D\0u\0p\0o\0n\0", 10), false},
        // Right alignment, and two values joined by a space.
        {"\xAB#MONTANT\xBB", "     12,50", true},
        {"\xABPRENOM#X\xBB|", "Jean abc  |", true},
        {"\xAB#X\xBB", " abc", true},
        // What is not a variable stays; an unknown variable is blanked.
        {"\xAB\xBB \xABNOM CLIENT\xBB \xABNO-M\xBB", "\xAB\xBB \xABNOM CLIENT\xBB \xABNO-M\xBB", true},
        {"[\xABXYZ\xBB]", "[     ]", true},
        {"\xAB\xABX\xBB",
         "\xAB"
         "abc",
         true},
        {"\xABX", "\xABX", true},
        // Values go to the Windows code page.
        {"\xABVILLE\xBB!", "Z\xE9     !", true},
    };
    for (const auto& c : cases) {
        const Replaced result = Replace(c.text, kValues, true, 0xAB, 0xBB);
        EXPECT_EQ(result.bytes, c.expected) << c.text;
        EXPECT_EQ(result.whole, c.whole) << c.text;
    }
    // The report gives the expression as written in the template, so a joined pair that overflows
    // appears as PRENOM#NOM. X fits exactly in its three bytes and is not listed.
    EXPECT_THAT(Replace("\xABNOM\xBB \xABX\xBB \xABPRENOM#NOM\xBB", kValues, false, 0xAB, 0xBB).cut,
                ElementsAre("NOM", "PRENOM#NOM"));
}

// Without the Windows conversion \x8E stays as it is. The marks can be any pair of bytes,
// including plain angle brackets.
TEST(DocVariablesInMemory, MacMarksKeepMacCharacters)
{
    EXPECT_EQ(Replace("\xC7VILLE\xC8.", kValues, false, 0xC7, 0xC8).bytes, "Z\x8E     .");
    EXPECT_EQ(Replace("<X> <NOM>", kValues, false, '<', '>').bytes, "abc Dupon");
}

// A \xC0 after the opening mark turns the rest of the span into a question for the user. An
// accepted answer fills the span like a value, so "Paul" is padded to 14 bytes; a cancelled dialog
// blanks the span even though text was typed. The third span holds control characters, so it is
// left alone and opens no dialog.
TEST(DocVariablesInMemory, QuestionsAskTheUser)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope(dialogs);
    dialogs.typed = {"Paul", "ignoré"};
    dialogs.answers = {true, false};
    const std::string text = "\xC7\xC0Votre nom ?\xC8|\xC7\xC0Ville ?\xC8|\xC7\xC0\x01\x02\x03\xC8";
    const Replaced result = Replace(text, kValues, false, 0xC7, 0xC8);
    EXPECT_EQ(result.bytes, "Paul          |          |\xC7\xC0\x01\x02\x03\xC8");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, "Votre nom ?");
    EXPECT_EQ(dialogs.shown[1].message, "Ville ?");
}

// Templates and outputs in a temporary folder.
class DocVariablesFileTest : public TemporaryFolderTest {
protected:
    // The path is handed back through `outputPath` because the function may complete it with the
    // template's extension.
    bool Make(const fs::path& templatePath, fs::path* outputPath)
    {
        CPFileSpec templateFile(templatePath);
        CPFileSpec output(*outputPath);
        const bool made = CPFindAndReplaceDocVariables(templateFile, &output, MapValue, &values);
        *outputPath = output.GetPath();
        return made;
    }

    // Each test gets its own copy, so it can change values without touching the shared table.
    std::map<std::string, std::string> values = kValues;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
};

// These formats depend on byte positions, so the 17 bytes remain 17 and the zero byte in the
// middle survives. They use the Windows marks and code page, and one dialog names the value that
// was cut.
TEST_F(DocVariablesFileTest, BinaryWordAndExcelTemplatesKeepTheirSize)
{
    Write(root / "modele.doc", std::string("xx\xABNOM\xBB\0\xABVILLE\xBByy", 17));
    fs::path output = root / "lettre";
    ASSERT_TRUE(Make(root / "modele.doc", &output));
    EXPECT_EQ(output, root / "lettre.doc");
    EXPECT_EQ(Read(output), std::string("xxDupon\0Z\xE9     yy", 17));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_THAT(dialogs.shown[0].message, ::testing::HasSubstr("NOM"));

    // The upper-case extension is still recognised as a spreadsheet, since the Windows marks are
    // replaced.
    Write(root / "Compte.XLS", "\xABX\xBB");
    output = root / "sortie.xls";
    ASSERT_TRUE(Make(root / "Compte.XLS", &output));
    EXPECT_EQ(output, root / "sortie.xls");
    EXPECT_EQ(Read(output), "abc");
    EXPECT_EQ(dialogs.shown.size(), 1u) << "nothing cut, nothing reported";
}

// In a file of another type \xAB is ordinary data and has to pass through, while the Mac marks
// \xC7 and \xC8 are replaced and é keeps its Mac byte.
TEST_F(DocVariablesFileTest, OtherFilesUseMacMarksAndReplaceAnEarlierOutput)
{
    Write(root / "note.dat", std::string("\x01\xC7VILLE\xC8\xAB\x02", 10));
    Write(root / "out.dat", "earlier");
    fs::path output = root / "out.dat";
    ASSERT_TRUE(Make(root / "note.dat", &output));
    EXPECT_EQ(output, root / "out.dat");
    EXPECT_EQ(Read(output), std::string("\x01Z\x8E     \xAB\x02", 10));
}

// Values may take any length here. Names are converted from UTF-8 before the lookup, which is how
// "Prénom" finds its Mac Roman key. Marks inside a tag's attribute are left alone, an unknown name
// becomes empty instead of spaces, and a no-break space, which shares its first byte \xC2 with the
// marks, is kept.
TEST_F(DocVariablesFileTest, WordXMLGetsEscapedUtf8Values)
{
    values["NOM"] = "A & B <\x8E>";
    values["Pr\x8Enom"] = "Zo\x8E";
    Write(root / "modele.xml",
          "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n"
          "<w:t a=\"\xC2\xABNOM\xC2\xBB\">\xC2\xABNOM\xC2\xBB, \xC2\xABPr\xC3\xA9nom\xC2\xBB, \xC2\xABINCONNU\xC2\xBB,"
          " \xC2\xA0\xC2\xABX</w:t>");
    fs::path output = root / "lettre.xml";
    ASSERT_TRUE(Make(root / "modele.xml", &output));
    EXPECT_EQ(Read(output),
              "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Word.Document\"?>\n"
              "<w:t a=\"\xC2\xABNOM\xC2\xBB\">A &amp; B &lt;\xC3\xA9&gt;, Zo\xC3\xA9, ,"
              " \xC2\xA0\xC2\xABX</w:t>");
}

// Without the mso-application instruction the template is refused and a dialog tells the user. The
// refusal must come before the earlier output is touched.
TEST_F(DocVariablesFileTest, AnXMLTemplateOfNoOfficeProgramIsRefused)
{
    Write(root / "autre.xml", "<?xml version=\"1.0\"?>\n<doc>\xC2\xABNOM\xC2\xBB</doc>");
    Write(root / "sortie.xml", "earlier");
    fs::path output = root / "sortie.xml";
    EXPECT_FALSE(Make(root / "autre.xml", &output));
    EXPECT_EQ(Read(root / "sortie.xml"), "earlier");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

// Marks are found both as Mac bytes and as character references, and in attributes as well as
// text. Quotes are escaped inside the attribute but left plain in the text, and é is written as a
// numeric reference.
TEST_F(DocVariablesFileTest, PagesPackagesAreCopiedWithTheirIndexFilled)
{
    values["NOM"] = "Zo\x8E & \"co\"";
    fs::create_directories(root / "Lettre.pages" / "Data");
    Write(root / "Lettre.pages" / "Data" / "image.png", "png");
    Write(
        root / "Lettre.pages" / "index.xml",
        "<doc><p a=\"\xC7NOM\xC8\" b='x'>&#xAB;NOM&#xBB; &amp; &#xAB;VILLE&#xBB;&#xAB;INCONNU&#xBB;&#xAB;X</p></doc>");
    fs::create_directories(root / "Sortie.pages");
    Write(root / "Sortie.pages" / "old.txt", "earlier");

    fs::path output = root / "Sortie";
    ASSERT_TRUE(Make(root / "Lettre.pages", &output));
    EXPECT_EQ(output, root / "Sortie.pages");
    EXPECT_EQ(
        Read(output / "index.xml"),
        "<doc><p a=\"Zo&#x00E9; &amp; &quot;co&quot;\" b='x'>Zo&#x00E9; &amp; \"co\" &amp; Z&#x00E9;&#xAB;X</p></doc>");
    EXPECT_EQ(Read(output / "Data" / "image.png"), "png");
    // The earlier package is replaced as a whole, not merged with the new one.
    EXPECT_FALSE(fs::exists(output / "old.txt"));
    // Two entries in the folder mean that no working copy was left beside the output.
    EXPECT_THAT(Names(root), ElementsAre("Lettre.pages", "Sortie.pages"));
}

TEST_F(DocVariablesFileTest, PackedPagesIndexIsUnpacked)
{
    const char* fixtures = std::getenv("ORV_FIXTURES");
    fs::create_directories(root / "Modele.pages");
    // Without ORV_FIXTURES the path is relative, so the tests have to run from the folder that
    // contains tests/fixtures.
    fs::copy_file(fs::path(fixtures ? fixtures : "tests/fixtures") / "docutils" / "index.xml.gz",
                  root / "Modele.pages" / "index.xml.gz");
    fs::path output = root / "Sortie.pages";
    ASSERT_TRUE(Make(root / "Modele.pages", &output));
    EXPECT_EQ(Read(output / "index.xml"), "<?xml version=\"1.0\"?>\n<doc><p>Dupont-Durand</p></doc>\n");
    EXPECT_FALSE(fs::exists(output / "index.xml.gz"));
}

// A package without an index fails before the earlier output is removed and leaves no partial
// copy. A plain folder and a missing file fail as well, without creating an output.
TEST_F(DocVariablesFileTest, TemplatesWithoutWhatTheyNeedKeepTheEarlierOutput)
{
    fs::create_directories(root / "Vide.pages");
    Write(root / "Vide.pages" / "autre.xml", "x");
    fs::create_directories(root / "Sortie.pages");
    Write(root / "Sortie.pages" / "index.xml", "earlier");
    fs::path output = root / "Sortie.pages";
    EXPECT_FALSE(Make(root / "Vide.pages", &output));
    EXPECT_EQ(Read(root / "Sortie.pages" / "index.xml"), "earlier");
    EXPECT_THAT(Names(root), ElementsAre("Sortie.pages", "Vide.pages"));

    fs::create_directories(root / "Dossier");
    output = root / "x";
    EXPECT_FALSE(Make(root / "Dossier", &output));
    EXPECT_FALSE(Make(root / "absent.doc", &output));
    EXPECT_FALSE(fs::exists(root / "x"));
}

// Answers every name with itself in angle brackets, two bytes longer than the name, which exactly
// fills a span made of the name and its two marks.
class Provider : public CPDocVariablesProvider {
public:
    bool EvaluateVariable(unsigned char* name, unsigned char* value, unsigned long kind) override
    {
        kinds.push_back(kind);
        CPStrCopy(PStr("<" + Bytes(name) + ">"), value);
        return true;
    }
    std::vector<unsigned long> kinds;
};

TEST_F(DocVariablesFileTest, ProvidersFillTemplatesEvenWithACompanionScript)
{
    // The literal is split after \xC7 because the letters A to F that follow would otherwise be
    // read as more hexadecimal digits of the escape.
    Write(root / "modele.txt",
          "\xC7"
          "ABCDEFGH\xC8");
    Write(root / "modele.txt (Script)", "tell application");
    Provider provider;
    CPFileSpec output(root / "out.txt");
    ASSERT_TRUE(provider.MakeDoc(CPFileSpec(root / "modele.txt"), &output));
    EXPECT_EQ(Read(root / "out.txt"), "<ABCDEFGH>");
    EXPECT_THAT(provider.kinds, ElementsAre(kCPDocVarSameLength));
    // The static pointer has to be null again after MakeDoc, or it would outlive the local
    // provider.
    EXPECT_EQ(CPDocVariablesProvider::sLastDocVariablesProvider, nullptr);

    unsigned char value[256];
    // The static callback receives its provider through the data argument, and answers false when
    // that is null.
    EXPECT_FALSE(CPDocVariablesProvider::sCheckDocVariableNameProc(PStr("A"), value, nullptr, 0));
    EXPECT_TRUE(CPDocVariablesProvider::sCheckDocVariableNameProc(PStr("A"), value, &provider, 2));
    EXPECT_EQ(Bytes(value), "<A>");
}

// The property is reported as handled, so a caller cannot take true to mean that `value` was
// filled. The 42 is there to reveal a write.
TEST_F(DocVariablesFileTest, VariableObjectsAnswerWithoutWritingTheValue)
{
    CPDocVariableObject object(nullptr, 'DocV', PStr("NOM"));
    long value = 42;
    EXPECT_TRUE(object.GetObjectProperty('pnam', value));
    EXPECT_EQ(value, 42);
}

}  // namespace
