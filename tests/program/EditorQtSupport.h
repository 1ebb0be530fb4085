#pragma once
// What the tests of the record editors on Qt widgets (offscreen) share: the
// application's dialog and menu descriptions, Qt dialog hosts of which the
// last one made is kept, a memory account under a memory group, and the
// count of colours over a region of a window's grab.

#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogLog.h"
#include "platform/qt/dialogs/QtDialogController.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QImage>
#include <QRect>

#include <memory>
#include <set>
#include <string>

// Makes the Qt hosts and remembers the last one.
class LastQtHostFactory : public CPDialogHostFactory {
public:
    std::unique_ptr<CPDialogHost> MakeDialogHost(CPDialog& dialog) override
    {
        auto host = mQt.MakeDialogHost(dialog);
        last = static_cast<CocoaDialogController*>(host.get());
        return host;
    }
    CocoaDialogController* last = nullptr;

private:
    QtDialogHostFactory mQt;
};

// How many colours the grab shows over `area` (window coordinates): 1 for
// an empty region.
inline int GrabColours(const QImage& image, const QRect& area)
{
    std::set<QRgb> colours;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            colours.insert(image.pixel(x, y));
    return static_cast<int>(colours.size());
}

class EditorQtTest : public CompteFixture {
    ScopedQtApplication mApplication;

protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        ORVInstallDialogDescriptions();
        ORVInstallMenuDescriptions();
        mPreviousFactory = CPSetDialogHostFactory(&factory);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        compte = MakeCompte("Cheques.cpt");
    }
    void TearDown() override
    {
        compte.reset();
        DeleteReleasedWidgets();
        CPSetDialogHostFactory(mPreviousFactory);
        CPSetDialogLogSink(mPreviousSink);
        CompteFixture::TearDown();
    }

    static int Colours(const QImage& image, const QRect& area) { return GrabColours(image, area); }

    LastQtHostFactory factory;
    std::unique_ptr<MemoryCompte> compte;
    Point where{60, 60};

private:
    CPDialogHostFactory* mPreviousFactory = nullptr;
    CPDialogLogSink mPreviousSink;
};
