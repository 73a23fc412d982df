// SPDX-License-Identifier: MIT
#include <QIcon>

#include <filesystem>
#include <fstream>

#include "png_loader.h"
#include "program_icon.h"
#include "qt_running_app.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

// Runs each test in a fresh temporary folder, the program's current working directory.
class ProgramIcon : public QtRunningApp {
 protected:
  // The folder name carries the process id, so test processes running at once each get their own
  // folder. Removing it first clears whatever an earlier run left there.
  void SetUp() override {
    QtRunningApp::SetUp();
    Previous = fs::current_path();
    Folder = fs::temp_directory_path() / ("zirkelton-icon-" + std::to_string(::getpid()));
    fs::remove_all(Folder);
    fs::create_directories(Folder);
    fs::current_path(Folder);
  }
  // The working directory is restored first, so the process never sits inside the folder while it
  // is being removed.
  void TearDown() override {
    fs::current_path(Previous);
    fs::remove_all(Folder);
    QtRunningApp::TearDown();
  }

  // The tests take a null window icon to mean that ApplyProgramIcon set none.
  bool HasDefaultIcon() const { return Window()->windowIcon().isNull(); }

  fs::path Previous, Folder;
};

// The 64 by 64 icon the build generates, premultiplied as the window keeps it.
QImage GeneratedIcon() {
  std::ifstream file(ZIRKELTON_IMAGE_DIR "/icon-64.png", std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The QImage below wraps the decoded straight-alpha bytes without copying them. convertToFormat
  // returns a new image, so the returned image outlives the pixmap.
  const auto pixmap = DecodePng(bytes.data(), bytes.size());
  return QImage(pixmap->Bytes.data(), pixmap->Width, pixmap->Height, pixmap->BytesPerRow, QImage::Format_RGBA8888)
      .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

}  // namespace

TEST_F(ProgramIcon, WithoutTheFileTheWindowKeepsTheDefault) {
  ApplyProgramIcon("Zirkelton2.exe");
  EXPECT_TRUE(HasDefaultIcon());
}

TEST_F(ProgramIcon, ACopyOfTheProgramGivesItsOwnIcon) {
  fs::copy_file(ZIRKELTON_BINARY, "Zirkelton2.exe");
  ApplyProgramIcon("Zirkelton2.exe");
  ASSERT_FALSE(HasDefaultIcon());
  const QImage shown =
      Window()->windowIcon().pixmap(64, 64).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const QImage expected = GeneratedIcon();
  ASSERT_EQ(shown.size(), QSize(64, 64));
  // Both images are premultiplied before the comparison, so fully transparent pixels compare equal
  // whatever colour they stored.
  int differing = 0;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
  EXPECT_EQ(differing, 0);
}

TEST_F(ProgramIcon, AnythingElseGivesTheDefault) {
  struct Entry {
    const char* What;
    void (*Make)();
  };
  const Entry entries[] = {
      {"a directory", [] { fs::create_directory("Zirkelton2.exe"); }},
      {"an empty file", [] { std::ofstream("Zirkelton2.exe"); }},
      {"junk bytes", [] { std::ofstream("Zirkelton2.exe") << "MZ\x90\x00 not an executable at all"s; }},
      {"the program under another name only", [] { fs::copy_file(ZIRKELTON_BINARY, "zirkelton"); }},
  };
  for (const auto& entry : entries) {
    SCOPED_TRACE(entry.What);
    entry.Make();
    ApplyProgramIcon("Zirkelton2.exe");
    EXPECT_TRUE(HasDefaultIcon());
    // Both names are removed after each case, so the next case starts from an empty folder.
    // remove_all does not fail on a path that is absent.
    fs::remove_all("Zirkelton2.exe");
    fs::remove_all("zirkelton");
  }
}
