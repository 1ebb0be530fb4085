// The fairer peer of the start-up benchmark: the smallest Qt Widgets program
// that draws what any first window draws, a line of text and a toolbar
// image. One window: a toolbar holding one button with the program's home
// image (a PNG compiled into its resources) over a label.
#include <QApplication>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.resize(640, 480);
    window.setWindowTitle("minimal toolbar");
    QToolBar* toolbar = window.addToolBar(QStringLiteral("Barre d'outils"));
    toolbar->addAction(QIcon(QStringLiteral(":/images/home.png")), QStringLiteral("Accueil"));
    window.setCentralWidget(new QLabel(QStringLiteral("Groupes & Comptes")));
    window.show();
    return application.exec();
}
