// SPDX-License-Identifier: MIT
#pragma once

#include <memory>

class QLocale;
class QTranslator;

// What StartToolkit does around the making of Qt's application object.

// Qt's own translation of its texts (a text field's context menu, for one) for the language of
// `locale`, from the translations Qt installs; null where Qt has none for that language. The
// program's own fixed texts are not translated.
std::unique_ptr<QTranslator> QtTranslation(const QLocale& locale);
// Installs that translation for the user's locale (LANG, LC_MESSAGES, LC_ALL) in the application.
void InstallQtTranslation();

// Until the application object exists, Qt's messages are not printed, and a fatal one, which
// there means that no platform could be started (no display to connect to), ends the program
// with one line on standard error and exit status 1 instead of Qt's advice and an abort.
// `userPlatform` is QT_QPA_PLATFORM as the user set it (null when unset), which the line names.
void ExitWithoutPlatform(const char* userPlatform);

// The settings Qt reads from the environment at its start, where the user has set none: the
// platform (X11 first where there is one, else Wayland), no OpenGL, and no shared-memory backing
// store on X11. A value the user set stands.
void SetQtEnvironment();
