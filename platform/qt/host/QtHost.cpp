#include "platform/qt/host/QtHost.h"

#include "platform/qt/bridge/QtImages.h"

#include <QApplication>
#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QLibraryInfo>
#include <QPixmap>
#include <QLocale>
#include <QTranslator>

#include <cstring>

namespace {

// Qt's own texts (the buttons and places of the standard panels, the
// names of their filters) in French, as the rest of the program speaks:
// the translations of the system's Qt, when they are installed.
//
// Qt 6 asks the kinds of the open panel's Type column ("Folder", "Drive",
// "File") under the file icon provider's name, which the French catalogue
// does not hold yet: they are its file panel's same texts.
class QtFrenchTexts : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && context && std::strcmp(context, "QAbstractFileIconProvider") == 0)
            text = QTranslator::translate("QFileDialog", source, nullptr, n);
        return text;
    }
};

void LoadQtFrenchTexts(QTranslator& translator)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator.load(QLocale(QLocale::French, QLocale::France), QStringLiteral("qtbase"), QStringLiteral("_"),
                        folder))
        QCoreApplication::installTranslator(&translator);
}

}  // namespace

namespace {

// The program's icon, read from its image (512 pixels square) the first
// time the desktop asks for a size of it rather than at start; smaller
// sizes are scaled down from it, larger ones get it as it is.
class ProgramIconEngine final : public QIconEngine {
public:
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QImage& image = Image();
        if (image.isNull() || size.isEmpty())
            return QPixmap();
        const QSize shown = actualSize(size, QIcon::Normal, QIcon::On);
        return QPixmap::fromImage(
            shown == image.size() ? image : image.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const QSize full = Image().size();
        if (full.isEmpty() || (size.width() >= full.width() && size.height() >= full.height()))
            return full;
        return full.scaled(size, Qt::KeepAspectRatio);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {Image().size()}; }
    QIconEngine* clone() const override { return new ProgramIconEngine; }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    static const QImage& Image()
    {
        static const QImage image = QtApplicationImage(QStringLiteral("orvalis.png"));
        return image;
    }
};

// The web engine's views draw through one OpenGL context that every window
// shares: Qt makes it with the application object when asked before the
// object is made, and warns at each start when the engine asks for it
// later.
struct SharedOpenGLContexts {
    SharedOpenGLContexts() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }
};

}  // namespace

struct QtHost::State {
    State(int& argc, char** argv, QtHostSteps steps) : application(argc, argv), steps(steps)
    {
        LoadQtFrenchTexts(qtTexts);
    }
    SharedOpenGLContexts sharedContexts;
    QApplication application;
    QtFrenchTexts qtTexts;
    QtHostSteps steps;
};

QtHost::QtHost(int& argc, char** argv, QtHostSteps steps) : mState(std::make_unique<State>(argc, argv, steps))
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orvalis"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("orvalis.fr"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvalis"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORV_VERSION));
    // The desktop entry the program is installed with (its name, org.orvalis.Orvalis.desktop) and its icon,
    // which the icon theme's sizes are made from: the desktop groups the windows under the entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.orvalis.Orvalis"));
    QApplication::setWindowIcon(QIcon(new ProgramIconEngine));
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
