// SPDX-License-Identifier: MIT
// A reference for the start-up figures: a plain Qt Widgets window with the program's gadgets
// (an image panel, two labels, twelve radio buttons in three groups, two text fields) and nothing
// else: no settings of any kind, the toolkit as it comes.
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QWidget>

namespace {

class Wheel : public QWidget {
 public:
  explicit Wheel(QWidget* parent) : QWidget(parent), Image(200, 200, QImage::Format_ARGB32_Premultiplied) {
    Image.fill(Qt::darkCyan);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, Image); }

 private:
  QImage Image;
};

void AddButtons(QWidget* group, std::initializer_list<const char*> texts) {
  int y = 0;
  for (const char* text : texts) {
    auto* button = new QRadioButton(QString::fromUtf8(text), group);
    button->setGeometry(0, y, 80, 16);
    y += 16;
  }
  qobject_cast<QRadioButton*>(group->children().first())->setChecked(true);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  window.setWindowTitle("Minimal");
  window.setFixedSize(300, 200);
  auto* wheel = new Wheel(&window);
  wheel->setGeometry(0, 0, 200, 200);
  (new QLabel("Farbkreis:", &window))->setGeometry(205, 0, 80, 16);
  auto* wheels = new QWidget(&window);
  wheels->setGeometry(210, 16, 100, 48);
  AddButtons(wheels, {"Munsell", "Itten", "Küppers"});
  (new QLabel("Farbharmonie:", &window))->setGeometry(205, 72, 80, 16);
  auto* harmonies = new QWidget(&window);
  harmonies->setGeometry(210, 88, 80, 112);
  AddButtons(harmonies, {"Komplement.", "3 Farben", "1-2", "1-3", "1-3 nah", "3-2", "3-2 nah"});
  auto* modes = new QWidget(wheel);
  modes->setGeometry(80, 84, 45, 32);
  AddButtons(modes, {"Hue", "Web"});
  (new QLineEdit("20", wheel))->setGeometry(130, 92, 48, 18);
  (new QLineEdit("200", wheel))->setGeometry(24, 92, 48, 18);
  window.move(100, 100);
  window.show();
  return application.exec();
}
