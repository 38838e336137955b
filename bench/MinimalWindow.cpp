// The start-up floor: the least a Qt Widgets program does to show one empty window with the
// main window's client area of 528 x 302 pixels.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(528, 302);
    window.show();
    return application.exec();
}
