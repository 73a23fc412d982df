// SPDX-License-Identifier: MIT
// Names, descriptions and roles for assistive technology. A window that has anything of its own
// to tell answers WM_GETOBJECT with an object that wraps the system's standard object for the
// window: it gives the stored name, description and role, and passes every other question on.
// (Annotating the system's object instead, through the accessibility property services, is
// not implemented by Wine's oleacc: every call returns E_NOTIMPL there.)
#include "accessibility.h"

#include <oleacc.h>

#include <memory>
#include <string>
#include <unordered_map>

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

  // IAccessible: the program's own, for the object itself.
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    if (IsSelf(child) && Live() && !Texts->Name.empty()) return Text(Texts->Name, name);
    return System->get_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    if (IsSelf(child) && Live() && !Texts->Description.empty()) return Text(Texts->Description, description);
    return System->get_accDescription(child, description);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    if (IsSelf(child) && Role != 0 && IsWindow(Window)) {
      if (role == nullptr) return E_POINTER;
      VariantInit(role);
      role->vt = VT_I4;
      role->lVal = Role;
      return S_OK;
    }
    return System->get_accRole(child, role);
  }

  // IAccessible: the system's.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override { return System->get_accParent(parent); }
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override { return System->get_accChildCount(count); }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return System->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return System->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return System->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override { return System->get_accHelp(child, help); }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override {
    return System->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return System->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override { return System->get_accFocus(focus); }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return System->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return System->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override { return System->accSelect(flags, child); }
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height, VARIANT child) override {
    return System->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override {
    return System->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override {
    return System->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override { return System->accDoDefaultAction(child); }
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

bool AnswerAccessibleObject(HWND window, WPARAM wParam, LPARAM lParam, AccessibleRole role, LRESULT& result) {
  // Cast to 32 bits first: on 64-bit Windows lParam may carry the id sign-extended.
  if (static_cast<DWORD>(lParam) != static_cast<DWORD>(OBJID_CLIENT)) return false;
  std::shared_ptr<StoredTexts> texts = TextsOf(window);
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
