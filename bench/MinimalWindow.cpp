// The start-up floor: the least a Qt Widgets program does to show one empty window with the
// main window's client area of 528 x 452 pixels. With the argument "--text" the window holds
// one line of text, so that the fonts are set up before it shows, as they must be for any
// window with a caption or a label (an empty window sets them up only at exit).
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
    const bool text = argc > 1 && std::strcmp(argv[1], "--text") == 0;
    QApplication application(argc, argv);
    QWidget window;
    window.setFixedSize(528, 452);
    if (text)
        new QLabel("Palm name:", &window);
    window.show();
    return application.exec();
}
