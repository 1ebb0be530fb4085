// The program's modules, from the library folder beside the test program:
// the PDF reader is mapped with the first PDF opened, never before; a
// missing module or entry is a null answer that says what is missing.

#include "system/Modules.h"

#include "framework/persistence/CPFileUtils.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QPainter>
#include <QPdfWriter>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Checks that a module is mapped when it is needed and that a failed look-up names what it did not
// find. Loading is observed from outside, in the text of /proc/self/maps, where a library counts
// as loaded once its file name occurs; this ties the tests to Linux.
std::string ProcessMaps()
{
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>());
}

class Modules : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        TemporaryFolderTest::SetUp();
    }
};

TEST_F(Modules, ThePdfReaderIsMappedWithTheFirstDocument)
{
    // An earlier test in the same process may have opened a PDF already, so the Qt library can be
    // expected absent only if the reader is absent too.
    if (ProcessMaps().find("liborvalis_pdf.so") == std::string::npos) {
        EXPECT_EQ(ProcessMaps().find("libQt6Pdf"), std::string::npos);
    }
    const std::filesystem::path file = root / "une.pdf";
    {
        // The inner block destroys the painter, then the writer, which completes the file before
        // it is opened. Nothing is drawn, yet beginning to paint is enough for one page.
        QPdfWriter writer(QString::fromStdString(file.string()));
        QPainter painter(&writer);
    }
    const std::unique_ptr<CPPDFDocument> document = CPPDFDocument::Open(CPFileSpec(file));
    ASSERT_TRUE(document);
    EXPECT_EQ(document->PageCount(), 1);
    const std::string maps = ProcessMaps();
    EXPECT_NE(maps.find(ModuleFolder() + "/liborvalis_pdf.so"), std::string::npos);
    EXPECT_NE(maps.find("libQt6Pdf"), std::string::npos);

    const std::string bytes = "%PDF-1.4 and nothing more";
    EXPECT_FALSE(CPPDFDocument::Read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
    EXPECT_FALSE(CPPDFDocument::Read(nullptr, 0));
}

TEST_F(Modules, AMissingModuleOrEntryIsNamed)
{
    std::string error;
    EXPECT_EQ(ModuleSymbol("absent", "ORVEntry", &error), nullptr);
    EXPECT_NE(error.find("liborvalis_absent.so"), std::string::npos) << error;
    // Cleared so that the next check cannot pass or mislead on the first message.
    error.clear();
    EXPECT_EQ(ModuleSymbol("pdf", "ORVNoSuchEntry", &error), nullptr);
    EXPECT_NE(error.find("ORVNoSuchEntry"), std::string::npos) << error;
    // The same module gives a known entry, so the null above came from the entry's name and not
    // from a module that failed to load.
    EXPECT_NE(ModuleSymbol("pdf", kOpenPdfFileEntry), nullptr);
}

}  // namespace
