// SPDX-License-Identifier: MIT
// The test-only operations on the Qt backend: read-back from the widgets, the pending input,
// the events queued without a handler, and the fast paths' switch.
#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>

#include "gadget.h"
#include "qt_fast_paths.h"
#include "text_field.h"
#include "toolkit_state.h"
#include "toolkit_testing.h"

void ProcessPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

std::vector<Event> TakeQueuedEvents() { return TheToolkitState().Events.TakeQueued(); }

void SetFastPaths(bool on) { TheToolkitState().FastPaths = on; }

GadgetRect GadgetShape(const Gadget* gadget) {
  const QRect shape = gadget->Widget->geometry();
  return {shape.x(), shape.y(), shape.width(), shape.height()};
}

bool GadgetShown(const Gadget* gadget) { return !gadget->Widget->isHidden(); }
bool GadgetEnabled(const Gadget* gadget) { return gadget->Widget->isEnabled(); }
Gadget* GadgetParent(const Gadget* gadget) { return GadgetOf(gadget->Widget->parentWidget()); }

std::string GadgetText(const Gadget* gadget) {
  QString text;
  if (auto* field = dynamic_cast<TextField*>(gadget->Widget)) text = field->Text();
  else if (auto* label = qobject_cast<QLabel*>(gadget->Widget)) text = label->text();
  else if (auto* button = qobject_cast<QAbstractButton*>(gadget->Widget)) text = button->text();
  else text = gadget->Widget->windowTitle();
  return text.toStdString();
}
