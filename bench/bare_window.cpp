// SPDX-License-Identifier: GPL-3.0-or-later
// The least a Qt Widgets program does before its first window: the yardstick the program's own start
// is measured against (bench/first-window.sh).

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
}
