#include "platform/qt/QtHost.h"

#include <QApplication>

#include "framework/drawing/CPPdfService.h"
#include "platform/qt/PdfGraphicEnv.h"

struct QtHost::State {
    State(int& argc, char** argv) : application(argc, argv) {}
    QApplication application;
};

QtHost::QtHost(int& argc, char** argv) : mState(std::make_unique<State>(argc, argv))
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvalis"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("orvalis.fr"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalis"));
    CPSetPdfService(&TheQtPdfService());
}

QtHost::~QtHost()
{
    CPSetPdfService(nullptr);
}
