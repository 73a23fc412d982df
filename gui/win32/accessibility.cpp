// SPDX-License-Identifier: MIT
// Names, descriptions and roles for assistive technology. A window that has anything of its own
// to tell answers WM_GETOBJECT with an object that wraps the system's standard object for the
// window: it gives the stored name, description and role, and passes every other question on.
// (Annotating the system's object instead, through the accessibility property services, is
// not implemented by Wine's oleacc: every call returns E_NOTIMPL there.)
//
// A panel that holds light gadgets (the wheel with its rings) tells its children itself: each
// gadget in it in creation order, the id of a child its place from 1. A gadget with a window is
// that window's own object; a light one a simple element, which the panel's object answers for.
#include "accessibility.h"

#include <oleacc.h>

#include <memory>
#include <string>
#include <unordered_map>

#include "gadget_tree.h"
#include "toolkit_state.h"
#include "wide_text.h"

namespace {

struct StoredTexts {
  std::string Name, Description;  // UTF-8; empty: the system's
  WNDPROC Original = nullptr;     // a subclassed control's own procedure
  bool Gone = false;              // the window is destroyed
};

// Kept per window until it is destroyed. Objects handed to readers share the texts, so that
// they tell what the program set last, and nothing once the window is gone.
std::unordered_map<HWND, std::shared_ptr<StoredTexts>>& Store() {
  static std::unordered_map<HWND, std::shared_ptr<StoredTexts>> store;
  return store;
}

std::shared_ptr<StoredTexts> TextsOf(HWND window) {
  const auto found = Store().find(window);
  return found != Store().end() ? found->second : nullptr;
}

// Handing objects across processes needs COM on the window's thread; the program's one thread
// is a single-threaded apartment from the first request of a reader on, and a program that no
// reader asks never starts COM.
void StartCom() {
  static const bool started = [] {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    return true;
  }();
  (void)started;
}

bool IsSelf(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

HRESULT Text(const std::string& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  const std::wstring wide = Wide(text);
  *out = SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

// A text a simple element may lack: none is S_FALSE, as the system's objects answer.
HRESULT TextOrNone(const std::string& text, BSTR* out) {
  if (out == nullptr) return E_POINTER;
  if (!text.empty()) return Text(text, out);
  *out = nullptr;
  return S_FALSE;
}

bool HoldsLight(const Gadget* panel) {
  for (const auto& child : panel->Children)
    if (IsLight(child.get())) return true;
  return false;
}

VARIANT ChildId(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

VARIANT Self() { return ChildId(CHILDID_SELF); }

// The client object of a gadget's window, as a reader gets it by AccessibleObjectFromWindow.
IAccessible* WindowObject(const Gadget* gadget) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(gadget->Native.Hwnd, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                        reinterpret_cast<void**>(&object))))
    return nullptr;
  return object;
}

// A child as the methods that return one give it: a simple element by its id, a window as its
// object.
HRESULT ChildAnswer(const Gadget* child, LONG id, VARIANT* out) {
  VariantInit(out);
  if (IsLight(child)) {
    *out = ChildId(id);
    return S_OK;
  }
  IAccessible* object = WindowObject(child);
  if (object == nullptr) return S_FALSE;
  out->vt = VT_DISPATCH;
  out->pdispVal = object;
  return S_OK;
}

// Where a gadget lies on the screen, in device pixels.
RECT ScreenPlace(const Gadget* gadget) {
  RECT place = DeviceShape(gadget->Parent, gadget->Shape);
  MapWindowPoints(gadget->Parent->Native.Hwnd, HWND_DESKTOP, reinterpret_cast<POINT*>(&place), 2);
  return place;
}

// The window's client object: the system's, with the program's texts and role.
class AccessibleWindow final : public IAccessible, public IOleWindow {
 public:
  AccessibleWindow(HWND window, IAccessible* system, std::shared_ptr<StoredTexts> texts, LONG role)
      : Window(window), System(system), Texts(std::move(texts)), Role(role) {}

  AccessibleWindow(const AccessibleWindow&) = delete;
  AccessibleWindow& operator=(const AccessibleWindow&) = delete;

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** out) override {
    if (out == nullptr) return E_POINTER;
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible))
      *out = static_cast<IAccessible*>(this);
    else if (id == __uuidof(IOleWindow)) *out = static_cast<IOleWindow*>(this);
    else {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++References; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --References;
    if (left == 0) delete this;
    return left;
  }

  // IDispatch: the system object's type information, and calls by name on this object, so that
  // a reader asking by name is told what one asking directly is.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return System->GetTypeInfoCount(count); }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override {
    return System->GetTypeInfo(index, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override {
    return System->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID locale, WORD flags, DISPPARAMS* parameters,
                                   VARIANT* result, EXCEPINFO* exception, UINT* wrong) override {
    ITypeInfo* info = nullptr;
    const HRESULT found = System->GetTypeInfo(0, locale, &info);
    if (FAILED(found) || info == nullptr) return FAILED(found) ? found : E_NOTIMPL;
    const HRESULT done =
        DispInvoke(static_cast<IAccessible*>(this), info, member, flags, parameters, result, exception, wrong);
    info->Release();
    return done;
  }

  // IAccessible: the program's own, for the object itself and for the children of a panel that
  // holds light gadgets.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsSelf(child) && Live() && !Texts->Name.empty()) return Text(Texts->Name, name);
    if (const Gadget* gadget = ChildOf(child)) {
      if (IsLight(gadget)) return TextOrNone(gadget->Native.ToldName, name);
      return AskWindow(gadget, [name](IAccessible* object) { return object->get_accName(Self(), name); });
    }
    return System->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && Live() && !Texts->Description.empty()) return Text(Texts->Description, description);
    if (const Gadget* gadget = ChildOf(child)) {
      if (IsLight(gadget)) return TextOrNone(gadget->Native.ToldDescription, description);
      return AskWindow(gadget,
                       [description](IAccessible* object) { return object->get_accDescription(Self(), description); });
    }
    return System->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (IsSelf(child) && Role != 0 && IsWindow(Window)) {
      if (role == nullptr) return E_POINTER;
      *role = ChildId(Role);
      return S_OK;
    }
    if (const Gadget* gadget = ChildOf(child)) {
      if (role == nullptr) return E_POINTER;
      // A ring told of itself as its window's client area did.
      if (IsLight(gadget)) {
        *role = ChildId(ROLE_SYSTEM_CLIENT);
        return S_OK;
      }
      return AskWindow(gadget, [role](IAccessible* object) { return object->get_accRole(Self(), role); });
    }
    return System->get_accRole(child, role);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    if (const Gadget* gadget = ChildOf(child)) {
      if (state == nullptr) return E_POINTER;
      if (IsLight(gadget)) {
        *state =
            ChildId((gadget->Shown ? 0 : STATE_SYSTEM_INVISIBLE) | (gadget->Enabled ? 0 : STATE_SYSTEM_UNAVAILABLE));
        return S_OK;
      }
      return AskWindow(gadget, [state](IAccessible* object) { return object->get_accState(Self(), state); });
    }
    return System->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override {
    const Gadget* surface = Surface();
    if (surface == nullptr) return System->get_accChildCount(count);
    if (count == nullptr) return E_POINTER;
    *count = static_cast<LONG>(surface->Children.size());
    return S_OK;
  }
  // A simple element is no object of its own: S_FALSE, as for the system's.
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    const Gadget* surface = Surface();
    if (surface == nullptr || IsSelf(child)) return System->get_accChild(child, object);
    if (object == nullptr) return E_POINTER;
    *object = nullptr;
    const Gadget* gadget = ChildOf(child);
    if (gadget == nullptr) return E_INVALIDARG;
    if (IsLight(gadget)) return S_FALSE;
    *object = WindowObject(gadget);
    return *object != nullptr ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    const Gadget* gadget = ChildOf(child);
    if (gadget == nullptr || !IsLight(gadget)) return System->accLocation(left, top, width, height, child);
    if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) return E_POINTER;
    const RECT place = ScreenPlace(gadget);
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  // Among the children in creation order; what lies beside or above the panel is the system's.
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    const Gadget* surface = Surface();
    if (surface == nullptr || (IsSelf(start) && direction != NAVDIR_FIRSTCHILD && direction != NAVDIR_LASTCHILD))
      return System->accNavigate(direction, start, end);
    if (end == nullptr) return E_POINTER;
    VariantInit(end);
    const auto count = static_cast<LONG>(surface->Children.size());
    LONG to = 0;
    if (IsSelf(start)) to = direction == NAVDIR_FIRSTCHILD ? 1 : count;
    else if (ChildOf(start) == nullptr) return E_INVALIDARG;
    else if (direction == NAVDIR_NEXT) to = start.lVal + 1;
    else if (direction == NAVDIR_PREVIOUS) to = start.lVal - 1;
    if (to < 1 || to > count) return S_FALSE;
    return ChildAnswer(surface->Children[static_cast<std::size_t>(to - 1)].get(), to, end);
  }
  // The topmost shown child at the point: a ring by its id; anything else as the system finds it.
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    if (const Gadget* surface = Surface()) {
      const POINT at{x, y};
      for (std::size_t i = 0; i < surface->Children.size(); ++i) {
        const Gadget* gadget = surface->Children[i].get();
        if (!gadget->Shown) continue;
        const RECT place = ScreenPlace(gadget);
        if (!PtInRect(&place, at)) continue;
        if (!IsLight(gadget)) break;
        if (child == nullptr) return E_POINTER;
        *child = ChildId(static_cast<LONG>(i + 1));
        return S_OK;
      }
    }
    return System->accHitTest(x, y, child);
  }

  // IAccessible: the system's, and for a simple element what a ring's client area told, nothing.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return System->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    if (LightChild(child)) return TextOrNone({}, value);
    return System->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    if (LightChild(child)) return TextOrNone({}, help);
    return System->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    if (LightChild(child)) return DISP_E_MEMBERNOTFOUND;
    return System->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    if (LightChild(child)) return TextOrNone({}, shortcut);
    return System->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return System->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return System->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    if (LightChild(child)) return TextOrNone({}, action);
    return System->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override {
    if (LightChild(child)) return DISP_E_MEMBERNOTFOUND;
    return System->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    if (LightChild(child)) return DISP_E_MEMBERNOTFOUND;
    return System->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override { return System->put_accName(child, name); }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return System->put_accValue(child, value);
  }

  // IOleWindow: which window the object is, as WindowFromAccessibleObject asks.
  HRESULT STDMETHODCALLTYPE GetWindow(HWND* window) override {
    if (window == nullptr) return E_POINTER;
    *window = Window;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return E_NOTIMPL; }

 private:
  ~AccessibleWindow() { System->Release(); }
  bool Live() const { return Texts != nullptr && !Texts->Gone; }
  // The panel's gadget while its window lives, when it holds light gadgets: its children are then
  // this object's. Otherwise none, and the children are the system's.
  const Gadget* Surface() const {
    const Gadget* gadget = Live() ? GadgetOf(Window) : nullptr;
    return gadget != nullptr && HoldsLight(gadget) ? gadget : nullptr;
  }
  // The child of the id, or none: the object itself, another kind of id, or one out of range.
  const Gadget* ChildOf(const VARIANT& child) const {
    const Gadget* surface = Surface();
    if (surface == nullptr || child.vt != VT_I4 || child.lVal < 1 ||
        static_cast<std::size_t>(child.lVal) > surface->Children.size())
      return nullptr;
    return surface->Children[static_cast<std::size_t>(child.lVal - 1)].get();
  }
  bool LightChild(const VARIANT& child) const {
    const Gadget* gadget = ChildOf(child);
    return gadget != nullptr && IsLight(gadget);
  }
  // A question about a child that has a window, asked of that window's own object.
  template <typename Ask>
  static HRESULT AskWindow(const Gadget* gadget, const Ask& ask) {
    IAccessible* object = WindowObject(gadget);
    if (object == nullptr) return E_FAIL;
    const HRESULT answer = ask(object);
    object->Release();
    return answer;
  }

  ULONG References = 1;
  HWND Window;
  IAccessible* System;
  std::shared_ptr<StoredTexts> Texts;
  LONG Role;  // 0: the system's
};

// A control of the system's classes answers for itself from here, and passes every other
// message to its own procedure.
LRESULT CALLBACK ControlProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Every message of the control passes here, the program's own text changes among them.
  const auto found = Store().find(window);
  const WNDPROC original = found != Store().end() ? found->second->Original : nullptr;
  if (original == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  if (message == WM_GETOBJECT) {
    LRESULT result = 0;
    if (AnswerAccessibleObject(window, wParam, lParam, AccessibleRole::System, result)) return result;
  }
  if (message == WM_NCDESTROY) ForgetAccessibleTexts(window);
  return CallWindowProcW(original, window, message, wParam, lParam);
}

}  // namespace

void SetAccessibleText(HWND window, bool ownClass, AccessibleText which, std::string_view text) {
  std::shared_ptr<StoredTexts>& texts = Store()[window];
  if (texts == nullptr) {
    texts = std::make_shared<StoredTexts>();
    if (!ownClass)
      texts->Original =
          reinterpret_cast<WNDPROC>(SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ControlProc)));
  }
  std::string& stored = which == AccessibleText::Name ? texts->Name : texts->Description;
  // Placing a marker sets its texts each time; most placements leave them as they were.
  if (stored == text) return;
  stored.assign(text);
  // Readers that follow the window hear of the change, as of any control's.
  NotifyWinEvent(which == AccessibleText::Name ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_DESCRIPTIONCHANGE, window,
                 OBJID_CLIENT, CHILDID_SELF);
}

void SetLightText(Gadget* light, AccessibleText which, std::string_view text) {
  std::string& told = which == AccessibleText::Name ? light->Native.ToldName : light->Native.ToldDescription;
  if (told == text) return;
  told.assign(text);
  AnnounceLight(light, which == AccessibleText::Name ? EVENT_OBJECT_NAMECHANGE : EVENT_OBJECT_DESCRIPTIONCHANGE);
}

void AnnounceLight(const Gadget* light, DWORD event) {
  NotifyWinEvent(event, light->Parent->Native.Hwnd, OBJID_CLIENT, LightChildId(light));
}

LONG LightChildId(const Gadget* light) {
  const auto& siblings = light->Parent->Children;
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == light) return static_cast<LONG>(i + 1);
  return CHILDID_SELF;
}

bool AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleRole role, LRESULT& result) {
  // Cast to 32 bits first: on 64-bit Windows lParam may carry the id sign-extended.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
  std::shared_ptr<StoredTexts> texts = TextsOf(window);
  // A panel with light gadgets tells its children itself, and keeps a record for as long as its
  // window lives, so that objects held past it know it is gone.
  if (texts == nullptr) {
    const Gadget* gadget = GadgetOf(window);
    if (gadget != nullptr && HoldsLight(gadget)) texts = Store()[window] = std::make_shared<StoredTexts>();
  }
  if (texts == nullptr && role == AccessibleRole::System) return false;
  StartCom();
  IAccessible* system = nullptr;
  if (FAILED(
          CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible), reinterpret_cast<void**>(&system))) ||
      system == nullptr)
    return false;
  const LONG systemRole = role == AccessibleRole::Window     ? ROLE_SYSTEM_WINDOW
                          : role == AccessibleRole::Grouping ? ROLE_SYSTEM_GROUPING
                                                             : 0;
  auto* object = new AccessibleWindow(window, system, std::move(texts), systemRole);
  // The result holds its own reference; a new object is made for every request.
  result = LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(object));
  object->Release();
  return true;
}

void ForgetAccessibleTexts(HWND window) {
  const auto found = Store().find(window);
  if (found == Store().end()) return;
  StoredTexts& texts = *found->second;
  texts.Gone = true;
  if (texts.Original != nullptr && GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&ControlProc))
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(texts.Original));
  Store().erase(found);
}
