// The smallest Qt program that shows a local page in a web view: one window
// holding the view, the page given as the only argument. The start-up
// benchmark measures the program's home page against it.
#include <QApplication>
#include <QUrl>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    // As the engine asks of a widget program that links it.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    if (argc < 2)
        return 2;
    QWebEngineView view;
    view.resize(640, 480);
    view.setWindowTitle("minimal web");
    view.load(QUrl::fromLocalFile(QString::fromLocal8Bit(argv[1])));
    view.show();
    return application.exec();
}
