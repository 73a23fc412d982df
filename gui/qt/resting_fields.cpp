// SPDX-License-Identifier: MIT
#include "resting_fields.h"

#include <QAccessible>
#include <QWidget>

#include <utility>

#include "gadget_tree.h"
#include "image_panel.h"
#include "text_field.h"
#include "toolkit_state.h"

namespace {

bool ListenersForTests = false;

// Assistive technology listens, and reads the fields' widgets.
bool Listened() { return QAccessible::isActive() || ListenersForTests; }

TextField* FieldWidget(const Gadget* field) { return static_cast<TextField*>(WidgetOf(field)); }

template <typename Visit>
void ForEachField(Gadget* panel, const Visit& visit) {
  for (const auto& child : panel->Children)
    if (child->Kind == GadgetKind::TextField) visit(child.get());
}

bool HoldsFocus(Gadget* panel) {
  const QWidget* focused = WidgetOf(WindowOf(panel))->focusWidget();
  bool holds = false;
  ForEachField(panel, [&](const Gadget* field) { holds = holds || WidgetOf(field) == focused; });
  return holds;
}

// The fields of the panel may rest now.
bool MayRest(Gadget* panel) {
  return panel->Kind == GadgetKind::Panel && TheToolkitState().FastPaths && !Listened() &&
         TheToolkitState().PointerOnField != panel && !HoldsFocus(panel);
}

void Wake(Gadget* panel) {
  ForEachField(panel, [](Gadget* field) {
    TextField* widget = FieldWidget(field);
    if (!widget->Resting()) return;
    const GadgetRect& shape = field->Shape;
    widget->Wake(QRect(shape.X, shape.Y, shape.Width, shape.Height));
    // The text it has now, told to assistive technology as set; a hidden field's waits until it
    // is shown, as any text set while it is hidden does.
    const QString text = QString::fromStdString(field->Text);
    if (widget->text() != text) {
      if (field->Shown) widget->setText(text);
      else field->TextWaits = true;
    }
    // Its place is its own widget's to paint again.
    if (field->Shown) PanelPaintsAgain(field, shape);
  });
}

void RestIfIdle(Gadget* panel) {
  if (!MayRest(panel)) return;
  ForEachField(panel, [](const Gadget* field) {
    TextField* widget = FieldWidget(field);
    if (widget->Resting()) return;
    widget->Rest();
    if (field->Shown) PanelPaintsAgain(field, field->Shape);
  });
}

}  // namespace

bool FieldRests(const Gadget* field) {
  if (field->Kind != GadgetKind::TextField || !FieldWidget(field)->Resting()) return false;
  // Assistive technology that has begun listening finds each field's widget as it is shown.
  if (Listened()) {
    Wake(field->Parent);
    return false;
  }
  return true;
}

void FieldMade(Gadget* field) { RestIfIdle(field->Parent); }

void FieldFocusChanged(Gadget* field) {
  if (HoldsFocus(field->Parent)) Wake(field->Parent);
  else RestIfIdle(field->Parent);
}

void FieldsSeePointer(Gadget* window, PointerPoint at, int held) {
  // While a button is held the pointer belongs to what it was pressed on.
  if (held != 0 || window == nullptr) return;
  Gadget* over = GadgetAt(window, at);
  Gadget* panel = over != nullptr && over->Kind == GadgetKind::TextField ? over->Parent : nullptr;
  Gadget*& onField = TheToolkitState().PointerOnField;
  if (panel == onField) return;
  Gadget* left = std::exchange(onField, panel);
  if (panel != nullptr) Wake(panel);
  if (left != nullptr) RestIfIdle(left);
}

void FieldsSeePointerLeave(Gadget* window) {
  Gadget* left = std::exchange(TheToolkitState().PointerOnField, nullptr);
  if (left != nullptr && WindowOf(left) == window) RestIfIdle(left);
  else TheToolkitState().PointerOnField = left;
}

void FieldsGo(Gadget* window) {
  Gadget*& onField = TheToolkitState().PointerOnField;
  if (onField != nullptr && WindowOf(onField) == window) onField = nullptr;
}

void SetListenersForTests(bool on) { ListenersForTests = on; }
