// The floor of the start-up benchmark: the least a Qt Widgets program does to show a main
// window. Quenvar's start is measured against it.

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
