// The images of the displays' strips in the running program: every strip
// image, and every other picture, the sources name is among the program's
// images, and the buttons of the "Rapprochement Internet" strip, like those
// of every display the account's and the group's columns offer, each show
// an image or a text.

#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"
#include "app/account/displays/ORVMainWindowCompteWebDisplay.h"
#include "app/account/reconciliation/ORVInternetPaneTree.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "framework/lists/CPHierarchicView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtImages.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QMenu>
#include <QPushButton>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

using StripImagesProgram = GroupProgramTest;

// The strip images ("vtb_…" with the extension the code gives) named in
// the sources of the application, the framework and the platform.
std::set<std::string> StripImagesNamedInTheSources(const std::filesystem::path& root)
{
    const std::regex named("\"(vtb_[A-Za-z0-9_]+\\.(tiff|tif|png))\"");
    std::set<std::string> names;
    for (const char* folder : {"app", "framework", "platform"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            // Line by line, and only the lines that name such a file: the
            // pattern is slow on whole sources.
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (line.find("\"vtb_") == std::string::npos)
                    continue;
                for (auto it = std::sregex_iterator(line.begin(), line.end(), named); it != std::sregex_iterator();
                     ++it)
                    names.insert((*it)[1].str());
            }
        }
    return names;
}

// A picture name the sources give in a literal ending in ".png", ".tif"
// or ".tiff", where it stands, and for a length-prefixed literal
// ("\x13" "formView_header.png") the length its first byte gives.
struct NamedPicture {
    std::string name;
    std::string where;
    int prefixedLength = -1;
};

std::vector<NamedPicture> PicturesNamedInTheSources(const std::filesystem::path& root)
{
    const std::regex named("\"(\\\\x([0-9A-Fa-f]{1,2})(\" ?\")?)?([A-Za-z][A-Za-z0-9_]*\\.(png|tiff|tif))\"");
    std::vector<NamedPicture> pictures;
    for (const char* folder : {"app", "framework", "platform"})
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
            const std::string extension = entry.path().extension().string();
            if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h"))
                continue;
            // Line by line, and only the lines that name such a file: the
            // pattern is slow on whole sources.
            std::ifstream in(entry.path());
            for (std::string line; std::getline(in, line);) {
                if (line.find(".png\"") == std::string::npos && line.find(".tif") == std::string::npos)
                    continue;
                for (auto it = std::sregex_iterator(line.begin(), line.end(), named); it != std::sregex_iterator();
                     ++it) {
                    NamedPicture picture{(*it)[4].str(), std::filesystem::relative(entry.path(), root).string()};
                    if ((*it)[2].matched)
                        picture.prefixedLength = std::stoi((*it)[2].str(), nullptr, 16);
                    pictures.push_back(picture);
                }
            }
        }
    return pictures;
}

// The visible buttons of `widget` that show neither an image nor a text,
// by their tool tips, or for a pop-up by the first of its choices.
std::vector<std::string> BlankButtons(QWidget& widget)
{
    std::vector<std::string> blank;
    for (QPushButton* button : widget.findChildren<QPushButton*>()) {
        if (!button->isVisible() || !button->icon().isNull() || !button->text().isEmpty())
            continue;
        QString name = button->toolTip();
        if (name.isEmpty() && button->menu() && !button->menu()->actions().isEmpty())
            name = QStringLiteral("pop-up of ") + button->menu()->actions().front()->text();
        blank.push_back(name.toStdString());
    }
    return blank;
}

TEST_F(StripImagesProgram, EveryStripImageTheSourcesNameIsAmongTheProgramsImages)
{
    const char* sources = std::getenv("ORV_SOURCES");
    ASSERT_NE(sources, nullptr) << "ORV_SOURCES names the source tree";
    const std::set<std::string> names = StripImagesNamedInTheSources(sources);
    // The register's, the reconciliation's, the charts' and the web page's
    // strips at least.
    for (const char* name : {"vtb_pointer.tiff", "vtb_search.tiff", "vtb_graph_lines.tiff", "vtb_web_home.tiff"})
        EXPECT_EQ(names.count(name), 1u) << name;
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (QtApplicationImage(QString::fromStdString(name)).isNull())
            missing.push_back(name);
    EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(StripImagesProgram, EveryPictureTheSourcesNameIsAmongTheProgramsImages)
{
    const char* sources = std::getenv("ORV_SOURCES");
    ASSERT_NE(sources, nullptr) << "ORV_SOURCES names the source tree";
    const std::vector<NamedPicture> pictures = PicturesNamedInTheSources(sources);
    // Drawn with borders (CPDrawPictureWithBorders): the picture is the nine
    // pieces whose names the drawing makes from it at run time.
    const std::set<std::string> drawnWithBorders = {"slidingPanel.png"};
    const char* const pieces[] = {"_tl", "_t", "_tr", "_r", "_br", "_b", "_bl", "_l", "_c"};
    std::set<std::string> names;
    std::vector<std::string> wrongLength;
    for (const NamedPicture& picture : pictures) {
        names.insert(picture.name);
        if (picture.prefixedLength >= 0 && picture.prefixedLength != int(picture.name.size()))
            wrongLength.push_back(picture.where + ": " + picture.name + " prefixed with " +
                                  std::to_string(picture.prefixedLength));
    }
    // The bands, buttons and triangles of the displays and lists at least.
    for (const char* name :
         {"formView_header.png", "formView_header_data.png", "formView_result.png", "header_button_save.png",
          "header_button_delete.png", "list_disclosure_open.tiff", "list_disclosure_closed.tiff",
          "slidingPanel_back.png", "slidingPanel.png", "table_column_header_bkg.tiff", "smallpicture_lock.tiff"})
        EXPECT_EQ(names.count(name), 1u) << name;
    std::vector<std::string> missing;
    for (const std::string& name : names) {
        std::vector<std::string> looked = {name};
        if (drawnWithBorders.count(name) != 0) {
            const std::size_t dot = name.rfind('.');
            looked.clear();
            for (const char* piece : pieces)
                looked.push_back(name.substr(0, dot) + piece + name.substr(dot));
        }
        for (const std::string& image : looked)
            if (QtApplicationImage(QString::fromStdString(image)).isNull())
                missing.push_back(image);
    }
    EXPECT_EQ(missing, std::vector<std::string>{});
    // A length byte that differs from the name's length cuts the name or
    // carries the literal's terminator into it: the picture is not found.
    EXPECT_EQ(wrongLength, std::vector<std::string>{});
}

TEST_F(StripImagesProgram, EachButtonOfTheInternetReconciliationStripShowsItsImage)
{
    // The strip's image buttons, by their tool tips, after the colours.
    const QStringList expected = {
        QStringLiteral("Chercher la première opération associée à l'écriture de la banque"),
        QStringLiteral("Chercher l'opération suivante associée à l'écriture de la banque"),
        QStringLiteral("Ne pas rapprocher/Rapprocher cette écriture"),
        QStringLiteral("Ajouter l'écriture de la banque à mes opérations"),
        QStringLiteral("Pointer l'opération avec l'écriture de la banque"),
        QStringLiteral("Mémoriser l'écriture de la banque dans les libellés bancaires"),
        QStringLiteral("Consulter l'encours carte bancaire"),
        QStringLiteral("Pointer l'encours carte bancaire"),
        QStringLiteral("Charger le fichier du relevé Internet"),
    };
    QStringList withImage;
    std::vector<std::string> blank;
    std::vector<std::string> withoutInk;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 2002-2005 2500"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        // "Rapprochement Internet", as the account's command chooses it.
        ASSERT_TRUE(window->DoCommand(1102));
        ASSERT_TRUE(WaitForEvent(
            [&] { return dynamic_cast<ORVMainWindowCompteInternetDisplay*>(window->GetCurrentDisplay()) != nullptr; }));
        auto& display = dynamic_cast<ORVMainWindowCompteInternetDisplay&>(*window->GetCurrentDisplay());
        QWidget* strip = WidgetOf(display.GetPaneTree().GetToolbar());
        ASSERT_NE(strip, nullptr);
        blank = BlankButtons(*strip);
        // Each button as the screen draws it: its image's ink in its middle.
        const QImage grab = strip->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("internet_reconciliation_strip.png")));
        const double scale = grab.width() / double(strip->width());
        for (QPushButton* button : strip->findChildren<QPushButton*>()) {
            if (!button->isVisible() || !expected.contains(button->toolTip()))
                continue;
            if (!button->icon().isNull())
                withImage.push_back(button->toolTip());
            const QRect inStrip(button->mapTo(strip, QPoint(0, 0)), button->size());
            const QRect middle = inStrip.adjusted(inStrip.width() / 4, inStrip.height() / 4, -inStrip.width() / 4,
                                                  -inStrip.height() / 4);
            const QRect scaled(int(middle.x() * scale), int(middle.y() * scale), int(middle.width() * scale),
                               int(middle.height() * scale));
            if (InkIn(grab, scaled) < 6)
                withoutInk.push_back(button->toolTip().toStdString());
        }
    });
    EXPECT_EQ(code, 0);
    EXPECT_EQ(blank, std::vector<std::string>{});
    QStringList sortedExpected = expected;
    sortedExpected.sort();
    withImage.sort();
    EXPECT_EQ(withImage.join(QLatin1Char('\n')).toStdString(), sortedExpected.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(withoutInk, std::vector<std::string>{});
}

TEST_F(StripImagesProgram, NoDisplayOfTheAccountOrTheGroupHasABlankButton)
{
    // Each display's blank buttons, by its entry in the displays column.
    std::vector<std::string> faults;
    int account = 0;
    int group = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 2002-2005 2500"});
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        auto walk = [&](int* walked) {
            // The column's entries, every group of them opened.
            ORVMainWindowDisplayView& column = *window->GetDisplayView();
            column.ExpandAllItems(0, true);
            std::vector<long> ids;
            for (long line = 1; line <= column.GetNbOfItems(); ++line) {
                CPHierarchicViewItem item;
                long level = 0;
                bool expanded = false;
                long ref = 0;
                // The web page needs the web engine, which a process starts
                // once: its own test shows it.
                if (column.GetNthItem(line, &item, &level, &expanded, &ref) && item.selectable &&
                    item.id != ORVMainWindowCompteWebDisplay::kDisplayID)
                    ids.push_back(long(item.id));
            }
            for (const long id : ids) {
                if (!ClickDisplayEntry(*window, short(id)))
                    continue;
                ++*walked;
                for (const std::string& button : BlankButtons(*WidgetOf(*window->GetDisplayContainer())))
                    faults.push_back(std::to_string(id) + ": " + button);
            }
        };
        walk(&group);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        DeliverQueuedEvents();
        walk(&account);
    });
    EXPECT_EQ(code, 0);
    EXPECT_GT(group, 3);
    EXPECT_GT(account, 10);
    EXPECT_EQ(faults, std::vector<std::string>{});
}

}  // namespace
