// The securities portfolio on the offscreen platform: the table of three
// securities in a window of its own, painted and grabbed, naming its
// fourteen columns and its total row, with the figures above zero in the
// group's colour 2; and the quote update assistant that command 3201 opens, its
// panel grabbed with its radio buttons.

#include "app/account/treasury/ORVCompteTitres.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/account/treasury/ORVTitresUpdateAssistant.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/forms/QtFormEventPoster.h"
#include "platform/qt/forms/QtFormItemAnimator.h"
#include "platform/qt/forms/QtFormViewPlatform.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "tests/app/account/treasury/TresorTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <QtWidgets/QRadioButton>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Drives a securities portfolio through real Qt widgets, from account records to pixels and text.
// The fixture swaps the process-wide host, event poster, animator and form services for Qt ones,
// fills the account with three securities and a purchase of each, then loads the totals. The test
// gives the module a table view of its own, reads it back as an image and as exported text, then
// sends the update command and inspects the modal assistant. The order matters at both ends:
// services go in before a window is made and come out after queued events have run, and the module
// lets go of the view before it is deleted.
class ShownTitres : public ORVCompteTitres {
public:
    using ORVCompteTitres::ORVCompteTitres;
    // Null here means that code in the base class asking for this control gets none.
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

class PortfolioOnQt : public TresorFixture {
protected:
    void SetUp() override
    {
        // Emptied before the base SetUp runs, so that it starts from an empty list.
        operations = {};
        TresorFixture::SetUp();
        // Each setter hands back the service it replaces; TearDown needs these four values to
        // leave the process as it was for the next test.
        mPreviousHosts = CPSetHostFactory(&qtHosts);
        mPreviousPoster = CPSetFormEventPoster(&poster);
        mPreviousAnimator = CPSetFormItemAnimator(&animator);
        mPreviousForms = CPSetFormViewPlatform(&forms);
        const char* names[] = {"Air Liquide", "Total", "Vinci"};
        const double quotes[] = {180, 60, 100};
        // Ids start at 1 and the arrays at 0, hence id - 1: id 2 is "Total", quoted 60, with an
        // operation of 2000 for a quantity of 10.
        for (short id = 1; id <= 3; ++id) {
            Titre titre;
            titre.coursVente = quotes[id - 1];
            titre.dateMAJ = Day(14, 6);
            compte->GetTitres().AddResource(id, PStr(names[id - 1]), &titre, sizeof titre, nullptr);
            Operation purchase = Op(1000.0 * id, Day(10, 2), kOpPointee);
            purchase.isATitre = true;
            purchase.titre = id;
            purchase.quantity = 10;
            compte->AddMemoryOperation(purchase);
        }
        // Done after the loop, so that the totals are loaded with all three purchases in the
        // account.
        compte->GetTotaux()->Reset();
        compte->GetTotaux()->Preload();
    }
    void TearDown() override
    {
        // Events still queued are delivered while the Qt services are installed; only then do the
        // previous ones return, in the reverse order of SetUp.
        QCoreApplication::sendPostedEvents();
        CPSetFormViewPlatform(mPreviousForms);
        CPSetFormItemAnimator(mPreviousAnimator);
        CPSetFormEventPoster(mPreviousPoster);
        CPSetHostFactory(mPreviousHosts);
        DeleteReleasedWidgets();
        TresorFixture::TearDown();
    }

    // Declared ahead of the Qt services, so it is built before them and destroyed after them.
    ScopedQtApplication application;
    QtHostFactory qtHosts;
    QtFormEventPoster poster;
    QtFormItemAnimator animator;
    QtFormViewPlatform forms;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    CPFormEventPoster* mPreviousPoster = nullptr;
    CPFormItemAnimator* mPreviousAnimator = nullptr;
    CPFormViewPlatform* mPreviousForms = nullptr;
};

TEST_F(PortfolioOnQt, TheTableShowsItsColumnsAndTotalAndTheAssistantItsRadioButtons)
{
    const RGBColor green{0, 0xC000, 0};
    // Set before the module is made and the table painted, so the image grabbed below already has
    // this colour.
    group->ColorTable().items[2].color = green;
    ShownTitres module(*compte, true);
    module.ICompteTitres(nullptr);
    CPWindow* window = module.GetWindow();
    ASSERT_NE(window, nullptr);
    auto* view = new CPTableView(module.GetTable(), module.GetTopLeft(), module.GetColumns(), module.GetRows(), window,
                                 nullptr, 1, 0, 0, 1700, 200, 0);
    view->ITableView();
    module.SetTableView(view);
    // The cast is unchecked: it relies on SetUp having installed qtHosts before this window was
    // made.
    QWidget* top = static_cast<QtWindowHost*>(window->GetCocoaController())->Widget();
    top->resize(1700, 200);
    top->show();
    // Lets the show and resize events run, so that the grab sees the final size.
    QCoreApplication::processEvents();
    const QImage image = top->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("portfolio.png")));
    ASSERT_FALSE(image.isNull());
    // The figures above zero in the group's colour 2.
    int greenPixels = 0;
    // Each comparison adds 0 or 1. The colour's 0xC000 is a 16-bit component, about 192 on the 0
    // to 255 scale of the image, and 40 is the tolerance.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            greenPixels += ColourNear(image.pixelColor(x, y), green, 40);
    // A low floor rather than an exact count, since the number of coloured pixels depends on the
    // font and its smoothing.
    EXPECT_GT(greenPixels, 20);

    CPHandleStream memory(true, true);
    CPTabCrStream stream(&memory, true);
    view->SelectionToText(1, stream, true);
    Handle handle = memory;
    // The exported text is Mac Roman, where "é" is the single byte 0x8E, while the titles below
    // are UTF-8, so it is converted before searching. A null handle gives an empty string, and the
    // searches then fail without reading through it.
    const std::string shown =
        MacRomanToUtf8(handle ? std::string(*handle, std::size_t(CPGetHandleSize(handle))) : std::string());
    for (const char* title :
         {"Qté initiale", "PAMP", "Qté achetée", "Total achats", "Qté vendue", "Total ventes", "Gain fiscal", "% Gain",
          "Qté finale", "Cours", "Valorisation", "Gain latent", "% Gain latent", "Total", "Vinci"})
        EXPECT_NE(shown.find(title), std::string::npos) << title;

    // The assistant, over the portfolio.
    module.DoCommand(kTitresUpdateByFileCommand);
    // The command has returned with the assistant still open, so the test can examine it from here
    // on.
    ASSERT_NE(CPWindow::sModalWindow, nullptr);
    auto* assistant = dynamic_cast<ORVTitresUpdateAssistantForm*>(CPWindow::sModalWindow->GetWindowOwner());
    ASSERT_NE(assistant, nullptr);
    QWidget* assistantWidget = static_cast<QtWindowHost*>(assistant->GetWindow()->GetCocoaController())->Widget();
    QCoreApplication::processEvents();
    const QImage panel = assistantWidget->grab().toImage();
    panel.save(QString::fromStdString(TestOutputPath("assistant.png")));
    int radios = 0;
    std::string radioTitles;
    for (QRadioButton* radio : assistantWidget->findChildren<QRadioButton*>()) {
        // findChildren also returns hidden descendants; only the buttons the user can see are
        // counted.
        if (!radio->isVisible())
            continue;
        ++radios;
        radioTitles += radio->text().toStdString() + "|";
    }
    EXPECT_EQ(radios, 2) << radioTitles;
    EXPECT_NE(radioTitles.find("Lire un document de mise à jour des titres"), std::string::npos) << radioTitles;
    // Lightness runs from 0 to 255, so below 80 keeps the dark pixels.
    int dark = 0;
    for (int y = 0; y < panel.height(); ++y)
        for (int x = 0; x < panel.width(); ++x)
            dark += panel.pixelColor(x, y).lightness() < 80;
    EXPECT_GT(dark, 200);  // the texts of the panel
    // Quits the assistant, and the posted events are then delivered while the module still exists.
    EXPECT_TRUE(assistant->GetNavigationButton(kCPAssistantQuitItem)->Push());
    QCoreApplication::sendPostedEvents();

    // The module outlives the view, so it must drop its pointer before the view is deleted.
    module.SetTableView(nullptr);
    delete view;
}

}  // namespace
