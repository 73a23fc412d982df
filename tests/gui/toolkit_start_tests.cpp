// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTranslator>

#include <cstdlib>
#include <memory>

#include "toolkit.h"
#include "toolkit_start.h"

namespace {

// The first entry of a text field's context menu, as Qt's translation for `locale` says it.
QString UndoIn(const QTranslator* translation) {
  const QString text = translation != nullptr ? translation->translate("QLineEdit", "&Undo") : QString();
  return text.isEmpty() ? QStringLiteral("&Undo") : text;
}

}  // namespace

// The user's locale comes from the environment as the program finds it; Qt reads it once, so this
// test sets it before anything asks.
TEST(ToolkitStart, TextFieldContextMenuIsInTheUsersLanguage) {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) unsetenv(name);
  setenv("LANG", "de_DE.UTF-8", 1);
  StartToolkit();
  QLineEdit field;
  const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
  ASSERT_FALSE(menu->actions().isEmpty());
  // The shortcut too is said as a German keyboard names it.
  EXPECT_EQ(menu->actions().first()->text().toStdString(), "&Rückgängig\tStrg+Z");
}

TEST(ToolkitStart, QtTranslationForEachLanguageOrNoneWhereQtHasNone) {
  struct Case {
    const char* Locale;
    bool Found;
    const char* Undo;
  };
  const Case cases[] = {
      {"de_DE", true, "&Rückgängig"},
      {"de_AT", true, "&Rückgängig"},  // the language's catalogue serves each of its countries
      {"fr_FR", true, "&Annuler"},
      {"C", false, "&Undo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Locale);
    const auto translation = QtTranslation(QLocale(QString::fromLatin1(c.Locale)));
    EXPECT_EQ(translation != nullptr, c.Found);
    EXPECT_EQ(UndoIn(translation.get()).toStdString(), c.Undo);
  }
}
