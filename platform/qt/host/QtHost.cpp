#include "platform/qt/host/QtHost.h"

#include <QApplication>

struct QtHost::State {
    State(int& argc, char** argv, QtHostSteps steps) : application(argc, argv), steps(steps) {}
    QApplication application;
    QtHostSteps steps;
};

QtHost::QtHost(int& argc, char** argv, QtHostSteps steps) : mState(std::make_unique<State>(argc, argv, steps))
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvalis"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("orvalis.fr"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalis"));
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
