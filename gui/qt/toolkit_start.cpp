// SPDX-License-Identifier: MIT
#include "toolkit_start.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstdlib>
#include <string>

std::unique_ptr<QTranslator> QtTranslation(const QLocale& locale) {
  auto translator = std::make_unique<QTranslator>();
  // The catalogue of Qt's widgets and dialogs, as qtbase_de.qm for German.
  if (!translator->load(locale, "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) return nullptr;
  return translator;
}

void InstallQtTranslation() {
  auto translation = QtTranslation(QLocale());
  if (translation == nullptr) return;
  translation->setParent(QCoreApplication::instance());
  QCoreApplication::installTranslator(translation.release());
}

namespace {

bool Named(const char* value) { return value != nullptr && *value != '\0'; }

// The platform the user named in QT_QPA_PLATFORM, before StartToolkit chose one; empty if none.
std::string UserPlatform;

// Which display could not be reached: the one the user's platform, DISPLAY or WAYLAND_DISPLAY names.
std::string NoPlatformLine() {
  if (!UserPlatform.empty()) return "the platform \"" + UserPlatform + "\" named in QT_QPA_PLATFORM cannot be started";
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!Named(display) && !Named(wayland))
    return "no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
  std::string line = "cannot connect to ";
  if (Named(display)) line += std::string("the X display \"") + display + "\" named in DISPLAY";
  if (Named(display) && Named(wayland)) line += " nor to ";
  if (Named(wayland)) line += std::string("the Wayland display \"") + wayland + "\" named in WAYLAND_DISPLAY";
  return line;
}

void ExitOnFatal(QtMsgType type, const QMessageLogContext&, const QString&) {
  if (type != QtFatalMsg) return;
  std::fprintf(stderr, "zirkelton: %s\n", NoPlatformLine().c_str());
  std::fflush(stderr);
  // Qt is half made: no destructor or exit handler may run on it.
  std::_Exit(1);
}

}  // namespace

void ExitWithoutPlatform(const char* userPlatform) {
  UserPlatform = Named(userPlatform) ? userPlatform : "";
  qInstallMessageHandler(ExitOnFatal);
}
