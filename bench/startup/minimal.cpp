// The smallest Qt Widgets program: one empty window, shown and left to the
// event loop. The start-up benchmark measures the program against it.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(640, 480);
    window.setWindowTitle("minimal");
    window.show();
    return application.exec();
}
