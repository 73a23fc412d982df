// SPDX-License-Identifier: MIT
// The Qt floor of the benchmarks: a plain Qt Widgets window with the program's gadgets (an image
// panel, two labels, twelve radio buttons in three groups, five hidden text fields) and nothing
// else, with the toolkit as it comes but for the two settings the program makes too: no OpenGL
// integration, and no shared-memory images (with them a move costs the X server and the client
// more). The wheel is one widget that paints the wheel, the markers' rings and their fields' texts
// itself; a press on the reference ring starts a drag, and each move turns the markers and
// repaints the wheel once, where something changed.
//
//   zirkelton_minimal_qt_window [--markers 2|5]
//
// Two markers stand as in "Komplement.", five as in "3-2".
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QRegion>
#include <QWidget>
#include <array>
#include <cmath>
#include <cstring>

namespace {

struct Marker {
  int Ring;  // ring and text angle, relative to the base angle
  int Text;
};

constexpr std::array<Marker, 2> TwoMarkers = {{{0, 0}, {180, 180}}};
constexpr std::array<Marker, 5> FiveMarkers = {{{0, 0}, {30, 60}, {330, 300}, {150, 150}, {210, 210}}};

QPoint CirclePoint(int angle, int radius) {
  const double radians = angle * 0.017453292519943295;
  return {static_cast<int>(100 + radius * std::cos(radians)), static_cast<int>(100 + radius * std::sin(radians))};
}

class Wheel : public QWidget {
 public:
  Wheel(QWidget* parent, const Marker* markers, int count)
      : QWidget(parent),
        Image(200, 200, QImage::Format_ARGB32_Premultiplied),
        RingImage(10, 10, QImage::Format_ARGB32_Premultiplied),
        Markers(markers),
        Count(count) {
    Image.fill(Qt::darkCyan);
    RingImage.fill(Qt::transparent);
    QPainter ring(&RingImage);
    ring.setRenderHint(QPainter::Antialiasing);
    ring.setPen(QPen(Qt::black, 1.2));
    ring.drawEllipse(QRectF(0.5, 0.5, 9, 9));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.drawImage(0, 0, Image);
    for (int i = 0; i < Count; ++i) painter.drawImage(RingPlace(i), RingImage);
    for (int i = 0; i < Count; ++i) {
      const QRect field = FieldPlace(i);
      // The frame as two fills: a stroked rectangle would take the painter's path through its
      // rasteriser, several times the cost.
      painter.fillRect(field, Qt::gray);
      painter.fillRect(field.adjusted(1, 1, -1, -1), Qt::white);
      // The colour's hue as the program would show it: a number that changes with the angle.
      const int hue = ((330 - (BaseAngle + Markers[i].Ring)) % 360 + 360) % 360;
      painter.drawText(field.adjusted(3, 0, -3, 0), Qt::AlignVCenter | Qt::AlignLeft, QString::number(hue));
    }
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !RingPlace(0).contains(event->position().toPoint())) return;
    Dragging = true;
    QApplication::setOverrideCursor(Qt::CrossCursor);
  }

  void mouseMoveEvent(QMouseEvent* event) override {
    if (!Dragging) return;
    const QPointF at = event->position();
    const int angle = static_cast<int>(std::atan2(at.y() - 100, at.x() - 100) * 57.29577951308232);
    if (angle == BaseAngle) return;
    QRegion changed = Places();
    BaseAngle = angle;
    changed += Places();
    repaint(changed);
  }

  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !Dragging) return;
    Dragging = false;
    QApplication::restoreOverrideCursor();
  }

 private:
  QRect RingPlace(int i) const { return {CirclePoint(BaseAngle + Markers[i].Ring, 90) - QPoint(4, 4), QSize(10, 10)}; }
  QRect FieldPlace(int i) const {
    return {CirclePoint(BaseAngle + Markers[i].Text, 53) - QPoint(23, 8), QSize(48, 18)};
  }
  QRegion Places() const {
    QRegion places;
    for (int i = 0; i < Count; ++i) places += QRegion(RingPlace(i)) + QRegion(FieldPlace(i));
    return places;
  }

  QImage Image;
  QImage RingImage;
  const Marker* Markers;
  int Count;
  int BaseAngle = 0;
  bool Dragging = false;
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
  const bool five = argc == 3 && std::strcmp(argv[1], "--markers") == 0 && std::strcmp(argv[2], "5") == 0;
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
  if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
  QApplication application(argc, argv);
  // Every move handled, as the program handles them: Qt merges queued moves unless told not to.
  QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
  QWidget window;
  window.setWindowTitle("Minimal");
  window.setFixedSize(300, 200);
  auto* wheel = five ? new Wheel(&window, FiveMarkers.data(), 5) : new Wheel(&window, TwoMarkers.data(), 2);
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
  // The fields the user would type into: the wheel paints their texts while they have no focus.
  for (int i = 0; i < 5; ++i) (new QLineEdit(wheel))->hide();
  window.move(100, 100);
  window.show();
  return application.exec();
}
