// SPDX-License-Identifier: MIT
/* What the running Windows program shows in words, for its end-to-end tests; run in the
   program's Wine prefix, beside it.
     window_texts fields          one line per text field that is shown, in the markers' order
     window_texts tooltip SECONDS the text of the program's tooltip once one is shown, waiting up to
                                  SECONDS for it; status 1 if none shows
     window_texts accessible      what a screen reader reads of the window and of each gadget that
                                  is shown: one line each, "ROLE<tab>NAME<tab>DESCRIPTION", with the
                                  role as its number (ROLE_SYSTEM_...); a gadget without a window
                                  of its own (a ring) as a simple child of its panel's object
   Status 2: no window titled "Zirkelton". */
#include <windows.h>

#include <commctrl.h>
/* The interface ids here, not from an import library. */
#include <initguid.h>
#include <oleacc.h>

#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static void PrintWide(const wchar_t* text, int length) {
  char utf8[1024];
  const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, utf8, sizeof utf8, NULL, NULL);
  fwrite(utf8, 1, (size_t)size, stdout);
}

static void PrintText(HWND window) {
  wchar_t text[256] = {0};
  DWORD_PTR length = 0;
  /* Another process's window: a bounded wait, should the program be busy. */
  if (!SendMessageTimeoutW(window, WM_GETTEXT, 256, (LPARAM)text, SMTO_ABORTIFHUNG, 2000, &length)) length = 0;
  PrintWide(text, (int)length);
  fputc('\n', stdout);
}

static void PrintBstr(BSTR text) {
  if (text == NULL) return;
  PrintWide(text, (int)SysStringLen(text));
  SysFreeString(text);
}

/* One line for the object itself (CHILDID_SELF) or for its simple child `id`. */
static void PrintElement(IAccessible* object, LONG id) {
  VARIANT self, role;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = id;
  VariantInit(&role);
  BSTR name = NULL, description = NULL;
  if (object->lpVtbl->get_accRole(object, self, &role) != S_OK || role.vt != VT_I4) role.lVal = -1;
  if (object->lpVtbl->get_accName(object, self, &name) != S_OK) name = NULL;
  if (object->lpVtbl->get_accDescription(object, self, &description) != S_OK) description = NULL;
  printf("%ld\t", role.lVal);
  PrintBstr(name);
  fputc('\t', stdout);
  PrintBstr(description);
  fputc('\n', stdout);
}

/* The window's client object, as a screen reader asks for it, and the children it answers for
   itself that are shown; children that are objects of their own are their windows'. */
static BOOL CALLBACK PrintAccessible(HWND window, LPARAM unused) {
  (void)unused;
  if (!IsWindowVisible(window)) return TRUE;
  IAccessible* object = NULL;
  if (FAILED(AccessibleObjectFromWindow(window, (DWORD)OBJID_CLIENT, &IID_IAccessible, (void**)&object)) ||
      object == NULL) {
    printf("no accessible object\n");
    return TRUE;
  }
  PrintElement(object, CHILDID_SELF);
  LONG count = 0;
  if (object->lpVtbl->get_accChildCount(object, &count) != S_OK) count = 0;
  for (LONG id = 1; id <= count; ++id) {
    VARIANT child, state;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    VariantInit(&state);
    IDispatch* own = NULL;
    if (object->lpVtbl->get_accChild(object, child, &own) != S_FALSE) {
      if (own != NULL) own->lpVtbl->Release(own);
      continue;
    }
    if (object->lpVtbl->get_accState(object, child, &state) == S_OK && state.vt == VT_I4 &&
        (state.lVal & STATE_SYSTEM_INVISIBLE) == 0)
      PrintElement(object, id);
  }
  object->lpVtbl->Release(object);
  return TRUE;
}

static int IsClass(HWND window, const wchar_t* name) {
  wchar_t found[64] = {0};
  GetClassNameW(window, found, 64);
  return lstrcmpiW(found, name) == 0;
}

/* The markers' fields lie in the wheel panel in the order of their creation, and child windows
   are enumerated from the topmost down, which in this program is that order. */
static BOOL CALLBACK PrintField(HWND window, LPARAM unused) {
  (void)unused;
  if (IsClass(window, L"Edit") && IsWindowVisible(window)) PrintText(window);
  return TRUE;
}

struct TooltipSearch {
  DWORD Process;
  HWND Found;
};

static BOOL CALLBACK FindTooltip(HWND window, LPARAM data) {
  struct TooltipSearch* search = (struct TooltipSearch*)data;
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process == search->Process && IsClass(window, TOOLTIPS_CLASSW) && IsWindowVisible(window)) {
    search->Found = window;
    return FALSE;
  }
  return TRUE;
}

int main(int argc, char** argv) {
  const int listing = argc == 2 && (strcmp(argv[1], "fields") == 0 || strcmp(argv[1], "accessible") == 0);
  if (!listing && !(argc == 3 && strcmp(argv[1], "tooltip") == 0)) {
    fprintf(stderr, "usage: window_texts fields | window_texts tooltip SECONDS | window_texts accessible\n");
    return 2;
  }
  /* Lines end in a bare newline, as the shell that reads them expects. */
  _setmode(_fileno(stdout), _O_BINARY);
  HWND program = FindWindowW(NULL, L"Zirkelton");
  if (program == NULL) {
    fprintf(stderr, "window_texts: no window titled Zirkelton\n");
    return 2;
  }
  if (strcmp(argv[1], "fields") == 0) {
    EnumChildWindows(program, PrintField, 0);
    return 0;
  }
  if (strcmp(argv[1], "accessible") == 0) {
    CoInitialize(NULL);
    PrintAccessible(program, 0);
    EnumChildWindows(program, PrintAccessible, 0);
    CoUninitialize();
    return 0;
  }
  struct TooltipSearch search = {0, NULL};
  GetWindowThreadProcessId(program, &search.Process);
  const DWORD deadline = GetTickCount() + (DWORD)(atof(argv[2]) * 1000);
  for (;;) {
    EnumWindows(FindTooltip, (LPARAM)&search);
    if (search.Found != NULL) {
      PrintText(search.Found);
      return 0;
    }
    if ((LONG)(GetTickCount() - deadline) >= 0) return 1;
    Sleep(50);
  }
}
