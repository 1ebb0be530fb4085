#include "platform/qt/host/QtHost.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

// Qt's own texts (the buttons and places of the standard panels, the
// names of their filters) in French, as the rest of the program speaks:
// the translations of the system's Qt, when they are installed.
void LoadQtFrenchTexts(QTranslator& translator)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(&translator);
}

}  // namespace

struct QtHost::State {
    State(int& argc, char** argv, QtHostSteps steps) : application(argc, argv), steps(steps)
    {
        LoadQtFrenchTexts(qtTexts);
    }
    QApplication application;
    QTranslator qtTexts;
    QtHostSteps steps;
};

QtHost::QtHost(int& argc, char** argv, QtHostSteps steps) : mState(std::make_unique<State>(argc, argv, steps))
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvalis"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("orvalis.fr"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalis"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORV_VERSION));
    if (!steps.install)
        return;
    try {
        steps.install();
    } catch (...) {
        // Nothing half-installed outlives the application object.
        if (steps.remove)
            steps.remove();
        throw;
    }
}

QtHost::~QtHost()
{
    if (mState->steps.remove)
        mState->steps.remove();
}
