// The conversions between the framework's values and Qt's.

#include "platform/qt/bridge/CPQtBridge.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"

#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/PreferencesDomain.h"
#include "system/Zip.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

std::string Repeat(const std::string& piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

// The limit counts Mac Roman bytes after conversion, not UTF-8 bytes: 253 "é" take 506 bytes in
// UTF-8 and still pass whole. The three functions under test must agree on each case, because the
// same table drives them all.
TEST(Bridge, TextsAreCutAt254BytesAndUnknownCharactersBecomeQuestionMarks)
{
    struct Case {
        std::string utf8;
        std::string macRoman;
    };
    const Case cases[] = {
        {Repeat("a", 300), Repeat("a", 254)},
        {Repeat("\xC3\xA9", 253), Repeat("\x8E", 253)},  // é is one Mac Roman byte
        {"\xE4\xB8\xAD\xE6\x96\x87", "??"},              // two Chinese characters
        {"", ""},
    };
    for (const Case& c : cases) {
        unsigned char out[256];
        EXPECT_EQ(Bytes(CPQtUtf8ToPString(c.utf8, out)), c.macRoman) << c.utf8.size();
        EXPECT_EQ(Bytes(CPQtStringToPString(QString::fromStdString(c.utf8), out)), c.macRoman);
        char cString[255];
        EXPECT_EQ(std::string(CPQtUtf8ToMacRomanCString(c.utf8, cString)), c.macRoman);
    }
    EXPECT_EQ(CPQtStringFromPString(nullptr), QString());
    // A Pascal string: its first byte is the length, here 2, and the two Mac Roman characters
    // follow.
    const unsigned char euro[] = {2, 0xDB, 'x'};
    EXPECT_EQ(CPQtStringFromPString(euro), QString::fromUtf8("\xE2\x82\xAC"
                                                             "x"));
}

TEST(Bridge, Utf8TextsAreCutOnACharacterBoundary)
{
    char out[255];
    // 1 + 2 × 200 bytes: the 127th "é" would end at byte 255.
    const std::string text = "a" + Repeat("\xC3\xA9", 200);
    EXPECT_EQ(std::string(CPQtUtf8ToUtf8CString(text, out)), "a" + Repeat("\xC3\xA9", 126));
    // Without the leading "a", 127 × 2 = 254 bytes fit exactly, and the terminating zero takes the
    // last byte of the buffer.
    EXPECT_EQ(std::string(CPQtUtf8ToUtf8CString(Repeat("\xC3\xA9", 200), out)), Repeat("\xC3\xA9", 127));
    EXPECT_EQ(std::string(CPQtUtf8ToUtf8CString("court", out)), "court");
}

TEST(Bridge, CodesHandlesAndData)
{
    EXPECT_EQ(CPQtFourCharCodeToUtf8('TEXT'), "TEXT");
    // The highest byte is the first character. 0xA9 is read as Mac Roman, so it gives "©" rather
    // than a broken UTF-8 sequence.
    EXPECT_EQ(CPQtStringFromFourCharCode(0xA9637074), QString::fromUtf8("\xC2\xA9"
                                                                        "cpt"));

    Handle h = CPQtStringToHandle(QString::fromUtf8("\xC3\xA9\xE2\x82\xAC\xE4\xB8\xAD"));
    ASSERT_NE(h, nullptr);
    // The handle holds just the three Mac Roman bytes, with no length byte and no terminator. The
    // Chinese character is already lost here, so the text read back ends with "?".
    EXPECT_EQ(CPQtDataFromHandle(h), QByteArray("\x8E\xDB?"));
    EXPECT_EQ(CPQtStringFromHandle(h), QString::fromUtf8("\xC3\xA9\xE2\x82\xAC?"));
    CPDisposeHandle(h);
    EXPECT_EQ(CPQtStringFromHandle(nullptr), QString());

    // The explicit length matters: without it QByteArray would stop at the first zero byte and
    // hold nothing.
    Handle data = CPQtDataToHandle(QByteArray("\x00\x01\x02", 3));
    EXPECT_EQ(CPQtDataFromHandle(data), QByteArray("\x00\x01\x02", 3));
    CPDisposeHandle(data);

    unsigned char two[2] = {};
    // The result is the number of bytes copied, held to the room given: three bytes into two gives
    // 2, and one byte into two gives 1.
    EXPECT_EQ(CPQtCopyData({7, 8, 9}, two, 2), 2u);
    EXPECT_EQ(two[1], 8);
    EXPECT_EQ(CPQtCopyData({7}, two, 2), 1u);
}

TEST(Bridge, FileReferencesKeepTheWholePath)
{
    // One folder name of 240 characters, 400 bytes in UTF-8, is more than a Pascal string can
    // hold. The path must survive without being shortened, and no such file has to exist.
    const std::string longName = "/tmp/" + Repeat("\xC3\xA9t\xC3\xA9", 80) + "/r\xC3\xA9sum\xC3\xA9.pdf";
    const CPFileSpec spec = CPQtPathToFileSpec(longName);
    EXPECT_EQ(CPQtFileSpecToPath(spec), longName);
    EXPECT_EQ(CPQtFileSpecFromPath(CPQtPathFromFileSpec(spec)), spec);
    EXPECT_EQ(CPQtFileSpecFromUrl(CPQtUrlFromFileSpec(spec)), spec);
    EXPECT_TRUE(CPQtFileSpecFromUrl(QUrl(QStringLiteral("https://example.org/a.pdf"))).IsEmpty());

    const unsigned char name[] = {5, 'n', 0x8E, 'e', '.', 'x'};
    EXPECT_EQ(CPQtFolderPathWithName(CPQtPathToFileSpec("/tmp/dossier"), name),
              "/tmp/dossier/n\xC3\xA9"
              "e.x");
    // An empty folder gives no path at all, rather than the bare name as a relative path.
    EXPECT_FALSE(CPQtFolderPathWithName(CPFileSpec(), name));
}

TEST(Bridge, DatesCountFrom1904WithoutTimeZone)
{
    // From 1904 to 1970 there are 66 years with 17 leap days: 24107 days × 86400 = 2082844800
    // seconds.
    EXPECT_EQ(CPQtDateTimeFromCPDate(2082844800), QDateTime(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC));
    const QDateTime start = CPQtDateTimeFromCPDate(0);
    EXPECT_EQ(start, QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(CPQtCPDateFromDateTime(start), 0u);
    EXPECT_EQ(CPQtCPDateFromDateTime(QDateTime(QDate(1970, 1, 2), QTime(0, 0, 1), Qt::UTC)), 2082844800u + 86401u);
    // Outside what a CPDate holds: refused, never wrapped.
    EXPECT_THROW(CPQtCPDateFromDateTime(QDateTime(QDate(2041, 1, 1), QTime(0, 0), Qt::UTC)), CPDateOutOfRange);
    // One minute before the first date would count as -60 seconds.
    EXPECT_THROW(CPQtCPDateFromDateTime(QDateTime(QDate(1903, 12, 31), QTime(23, 59), Qt::UTC)), CPDateOutOfRange);
    EXPECT_THROW(CPQtCPDateFromDateTime(QDateTime()), CPDateOutOfRange);
}

TEST(Bridge, ColourComponentsAreDividedBy65536)
{
    const CPQtColorComponents c = CPQtColorComponentsOf(RGBColor{65535, 0, 32768});
    EXPECT_NEAR(c.red, 0.9999847, 1e-7);
    EXPECT_LT(c.red, 1.0);
    EXPECT_EQ(c.green, 0.0);
    EXPECT_EQ(c.blue, 0.5);
    EXPECT_EQ(c.alpha, 1.0);

    // QColor normally rounds components to 16 bits, so 0.5 may come back as 32768 / 65535 =
    // 0.5000076. The wider tolerances allow for that.
    const QColor color = CPQtColor(RGBColor{65535, 0, 32768}, 0.25);
    EXPECT_NEAR(color.redF(), 0.9999847, 1e-6);
    EXPECT_LT(color.redF(), 1.0);
    EXPECT_NEAR(color.blueF(), 0.5, 1e-4);
    EXPECT_NEAR(color.alphaF(), 0.25, 1e-4);
}

TEST(Bridge, FontNumbersAreComputedFromTheName)
{
    struct Case {
        const char* name;
        unsigned short id;
    };
    // The low byte of "ab": a is 0 and b is 1, so 0 + 16 × 1 = 0x10. "Arial" would get a low byte
    // of 0x23 from its letters, so its 5 is a fixed number, not a computed one.
    const Case cases[] = {
        {"ab", 0x8210},
        {"AB", 0x8210},  // either case counts 0 to 25
        {"System", 0},
        {"Geneva", 3},
        {"Arial", 5},
        {"", 0},
        // "Zz": 25 and 25; odd 25, even 25 → 25 + 400 = 425 → 0xA9; bit 0
        // twice, bit 1 none, bit 2 none (25 = 0b11001): high 0 + 2.
        {"Zz", 0x02A9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CPQtFontIDWithName(c.name), c.id) << c.name;
}

TEST(Bridge, TheFontRegistryKeepsTheLaterFamilyOfANumberAndCachesFonts)
{
    EnsureQtApplication();
    CPQtPreloadFonts();
    for (const QString& family : QFontDatabase::families()) {
        // Number 0 is the system font's and also the answer for an unknown name, so an installed
        // family must not end up with it. Only a non-empty name is checked below, as two families
        // may share a number.
        const unsigned short id = CPQtFontID(family.toStdString());
        ASSERT_NE(id, 0) << family.toStdString();
        EXPECT_FALSE(CPQtFontName(id).empty());
    }
    EXPECT_EQ(CPQtFontName(0), "System");
    EXPECT_EQ(CPQtFontName(5), "Arial");

    // Looks for a number that no installed family has taken, so that the two names registered
    // below collide only with each other.
    unsigned short free = 7;
    while (!CPQtFontName(free).empty())
        ++free;
    CPQtPreloadFontWithID(free, "Premi\xC3\xA8re");
    CPQtPreloadFontWithID(free, "Seconde");
    EXPECT_EQ(CPQtFontName(free), "Seconde");
    EXPECT_EQ(CPQtFontID("Seconde"), free);
    EXPECT_EQ(CPQtFontID("Inconnue"), 0);

    const QFont user = CPQtFontWithID(0, 14);
    EXPECT_EQ(user.pixelSize(), 14);
    EXPECT_EQ(user.family(), QGuiApplication::font().family());
    EXPECT_EQ(CPQtFontWithID(0, 14), user);
    // A number whose family is not installed gives the user's font.
    EXPECT_EQ(CPQtFontWithID(free, 9).family(), QGuiApplication::font().family());
    if (!QFontDatabase::families().isEmpty()) {
        const QString family = QFontDatabase::families().constLast();
        const QFont font = CPQtFontWithID(CPQtFontID(family.toStdString()), 20);
        EXPECT_EQ(font.pixelSize(), 20);
    }
}

// Runs each test on preferences held in memory, so that neither the user's settings nor the test's
// reach each other.
class DarkMode : public ::testing::Test {
protected:
    DarkMode() : previous(InstallPreferencesDomain(MakeMemoryPreferencesDomain()))
    {
        EnsureQtApplication();
        palette = QGuiApplication::palette();
    }
    ~DarkMode() override
    {
        QGuiApplication::setPalette(palette);
        InstallPreferencesDomain(std::move(previous));
        // The dark mode answer is kept between updates, so it is worked out again last, once the
        // palette and the preferences are back. Done earlier, it would carry this test's state
        // into the next.
        CPQtUpdateDarkMode();
    }
    static void SetWindowColour(const QColor& colour)
    {
        QPalette dark = QGuiApplication::palette();
        dark.setColor(QPalette::Window, colour);
        QGuiApplication::setPalette(dark);
    }

    std::unique_ptr<PreferencesDomain> previous;
    QPalette palette;
};

TEST_F(DarkMode, FollowsThePaletteUnlessLightIsForcedAndIsKeptUntilUpdated)
{
    SetWindowColour(QColor(30, 30, 30));
    CPQtUpdateDarkMode();
    EXPECT_TRUE(CPQtIsDarkMode());
    SetWindowColour(QColor(240, 240, 240));
    EXPECT_TRUE(CPQtIsDarkMode());  // until asked to look again
    CPQtUpdateDarkMode();
    EXPECT_FALSE(CPQtIsDarkMode());

    SetWindowColour(QColor(30, 30, 30));
    PreferenceValue forced;
    forced.kind = PreferenceValue::Kind::Integer;
    forced.integer = 1;
    ASSERT_TRUE(ApplicationPreferencesDomain().SetValue(kCPQtForceLightAppearanceKey, forced));
    CPQtUpdateDarkMode();
    EXPECT_FALSE(CPQtIsDarkMode());
    forced.integer = 0;
    ASSERT_TRUE(ApplicationPreferencesDomain().SetValue(kCPQtForceLightAppearanceKey, forced));
    CPQtUpdateDarkMode();
    EXPECT_TRUE(CPQtIsDarkMode());
}

class ZipMembers : public TemporaryFolderTest {};

TEST_F(ZipMembers, OneMemberIsReadIntoMemory)
{
    // The length of 8 keeps the zero byte inside the text, which shows that members are read as
    // bytes and not as C strings.
    Write(root / "cours.csv", std::string("EUR;1\0;2", 8));
    Write(root / "vide.txt", "");
    ASSERT_TRUE(ZipOneFile(root / "cours.csv", root / "a.zip"));
    ASSERT_TRUE(ZipOneFile(root / "vide.txt", root / "b.zip"));

    std::string error;
    const auto bytes = CPQtExtractFileFromZip(CPFileSpec(root / "a.zip"), "cours.csv", &error);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), std::string("EUR;1\0;2", 8));
    EXPECT_TRUE(error.empty());

    // An empty member gives a result that holds no bytes, which differs from no result. The error
    // argument may be left out.
    const auto empty = CPQtExtractFileFromZip(CPFileSpec(root / "b.zip"), "vide.txt");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());

    EXPECT_FALSE(CPQtExtractFileFromZip(CPFileSpec(root / "a.zip"), "absent.csv", &error));
    EXPECT_NE(error.find("absent.csv"), std::string::npos);
    error.clear();
    EXPECT_FALSE(CPQtExtractFileFromZip(CPFileSpec(root / "cours.csv"), "cours.csv", &error));
    EXPECT_FALSE(error.empty());
}

TEST(Bridge, TheMouseMoveHandlerIsTheDeepestViewUnderThePoint)
{
    EnsureQtApplication();
    // The root is never shown, so isVisible() is false for the panel too. The search can only tell
    // the hidden child by its having been hidden explicitly.
    QWidget root;
    root.resize(200, 200);
    auto* hidden = new QWidget(&root);
    hidden->setGeometry(0, 0, 200, 200);
    hidden->hide();
    auto* panel = new QWidget(&root);
    panel->setGeometry(10, 10, 50, 50);
    auto* button = new QWidget(panel);
    button->setGeometry(5, 5, 10, 10);
    auto* later = new QWidget(&root);  // under the panel's edge: the panel comes first
    later->setGeometry(60, 60, 20, 20);

    QPointF local;
    // The button's corner is at 10 + 5 = 15 in the root, so the point (20, 20) is (5, 5) in the
    // button.
    EXPECT_EQ(CPQtFindMouseMoveHandler(&root, QPointF(20, 20), &local), button);
    EXPECT_EQ(local, QPointF(5, 5));
    EXPECT_EQ(CPQtFindMouseMoveHandler(&root, QPointF(60, 60), &local), panel);  // edges count
    EXPECT_EQ(local, QPointF(50, 50));
    EXPECT_EQ(CPQtFindMouseMoveHandler(&root, QPointF(70, 70), &local), later);
    // The hidden child covers this point too, but is passed over, and the root itself is the
    // answer.
    EXPECT_EQ(CPQtFindMouseMoveHandler(&root, QPointF(150, 150), &local), &root);
    EXPECT_EQ(local, QPointF(150, 150));
}

}  // namespace
