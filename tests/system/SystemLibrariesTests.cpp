// The libraries of the system that only some services use are loaded with
// their first use, never with the program: libxml2 with the first document
// read, minizip with the first archive written; a library or a function that
// cannot be found is a null answer that says which. Qt Gui is never mapped
// by a program without a GUI application, whatever services it uses.

#include "system/Clipboard.h"
#include "system/Modules.h"
#include "system/SystemFeedback.h"
#include "system/SystemInfo.h"
#include "system/WebBrowser.h"
#include "system/XmlDocument.h"
#include "system/Zip.h"

#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

std::string ProcessMaps()
{
    std::ifstream maps("/proc/self/maps");
    return std::string(std::istreambuf_iterator<char>(maps), std::istreambuf_iterator<char>());
}

// What this test program had mapped when it started, before any test ran.
const std::string gMapsAtStart = ProcessMaps();

using SystemLibraries = TemporaryFolderTest;

TEST_F(SystemLibraries, AreMappedWithTheirFirstUseNeverAtStart)
{
    for (const char* library : {"libxml2.so", "libminizip.so", "libusb-1.0.so"})
        EXPECT_EQ(gMapsAtStart.find(library), std::string::npos) << library << " was mapped at start";

    std::string error;
    const XmlNodeRef document = ParseXml("<compte nom=\"Courant\"/>", false, &error);
    ASSERT_TRUE(document) << error;
    ASSERT_EQ(document->Children().size(), 1u);
    EXPECT_EQ(document->Children()[0]->Name(), "compte");
    EXPECT_NE(ProcessMaps().find("libxml2.so"), std::string::npos);

    Write(root / "relevé.txt", "ligne");
    ASSERT_TRUE(ZipOneFile(root / "relevé.txt", root / "relevé.zip"));
    EXPECT_EQ(ReadZipEntry(root / "relevé.zip", "relevé.txt"),
              std::optional(std::vector<unsigned char>{'l', 'i', 'g', 'n', 'e'}));
    EXPECT_NE(ProcessMaps().find("libminizip.so"), std::string::npos);
}

TEST_F(SystemLibraries, QtGuiIsNotMappedWithoutAGuiApplication)
{
    EXPECT_EQ(gMapsAtStart.find("libQt6Gui.so"), std::string::npos) << "Qt Gui was mapped at start";

    // The services that use Qt Gui in a GUI application do without it here.
    const std::vector<unsigned char> bytes{'r', 'e', 'l', 'e', 'v', 0xC3, 0xA9};
    GeneralClipboard().Put("text/plain", bytes);
    EXPECT_EQ(GeneralClipboard().Get("text/plain"), std::optional(bytes));
    EXPECT_EQ(CurrentSystemFeedback().KeyModifiers(), 0);
    EXPECT_FALSE(ApplicationIsActive());
    ActivateApplication();
    EXPECT_FALSE(OpenInWebBrowser("https://example.org/"));
    EXPECT_EQ(ProcessMaps().find("libQt6Gui.so"), std::string::npos);
}

TEST_F(SystemLibraries, AMissingLibraryOrFunctionIsNamed)
{
    std::string error;
    EXPECT_EQ(SystemLibrarySymbol("liborvalis-absent.so.0", "Anything", &error), nullptr);
    EXPECT_NE(error.find("liborvalis-absent.so.0"), std::string::npos) << error;
    // Asked again, the library is not looked for anew and the reason stays.
    error.clear();
    EXPECT_EQ(SystemLibrarySymbol("liborvalis-absent.so.0", "Anything", &error), nullptr);
    EXPECT_NE(error.find("liborvalis-absent.so.0"), std::string::npos) << error;

    error.clear();
    EXPECT_EQ(SystemLibrarySymbol("libxml2.so.2", "xmlNoSuchFunction", &error), nullptr);
    EXPECT_NE(error.find("xmlNoSuchFunction"), std::string::npos) << error;
    EXPECT_NE(SystemLibrarySymbol("libxml2.so.2", "xmlCtxtReadMemory"), nullptr);
}

}  // namespace
