// SPDX-License-Identifier: MIT
#include "toolkit_start.h"

#include "platform_choice.h"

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

void SetQtEnvironment() {
  // A raster-only program needs no OpenGL; probing for it costs time and prints on some systems.
  if (qEnvironmentVariableIsEmpty("QT_XCB_GL_INTEGRATION")) qputenv("QT_XCB_GL_INTEGRATION", "none");
  // In a GNOME session the toolkit takes its look (font, colours, a dark theme) from GTK 3, and
  // GTK's display layer would then load OpenGL: with a software renderer, 53 MB of peak memory and
  // 11 MB of private memory that a program painting in memory never uses. GTK stays, for the look;
  // its OpenGL does not load.
  if (qEnvironmentVariableIsEmpty("GDK_GL")) qputenv("GDK_GL", "disable");
  // X11 first where there is one, else Wayland; a platform the user names stands.
  const std::string platform =
      ChosenPlatform(std::getenv("QT_QPA_PLATFORM"), std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"));
  if (!platform.empty()) qputenv("QT_QPA_PLATFORM", platform.c_str());
  // On X11, a shared-memory backing store makes every repaint that touches the area of the last
  // one wait for a round trip to the server, as a moving ring's repaints do; for a window this
  // small, sending the pixels with the request costs less. The pixels are the same either way.
  if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
}
