// SPDX-License-Identifier: MIT
// The program icon on Windows: the class icon of the active window, from the first icon of
// Zirkelton2.exe in the current folder. Under Wine a class icon set after the window exists does
// not reach the X window's icon, so the Win32 state is what is checked, not a picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "program_icon.h"
#include "toolkit.h"

namespace {

namespace fs = std::filesystem;

enum class Setup { None, CopyOfProgram, Folder, Text, Truncated, IconlessBesideTheProgram, Ico, IcoOf65535Entries };

// The running test program, whose folder Windows searches for a relative name first.
fs::path TestProgram() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  return fs::path(path);
}
fs::path ProgramFolder() { return TestProgram().parent_path(); }

struct IconCase {
  const char* Name;
  Setup Made;
  bool GivesIcon;
};

void Make(Setup setup) {
  switch (setup) {
    case Setup::None: break;
    case Setup::CopyOfProgram: fs::copy_file(ZIRKELTON_BINARY, "Zirkelton2.exe"); break;
    case Setup::Folder: fs::create_directory("Zirkelton2.exe"); break;
    case Setup::Text: std::ofstream("Zirkelton2.exe") << "not a program"; break;
    case Setup::IconlessBesideTheProgram:
      // The test program carries no icon; the file in the working folder does.
      fs::copy_file(TestProgram(), ProgramFolder() / "Zirkelton2.exe", fs::copy_options::overwrite_existing);
      fs::copy_file(ZIRKELTON_BINARY, "Zirkelton2.exe");
      break;
    case Setup::Ico: fs::copy_file(ZIRKELTON_IMAGE_DIR "/zirkelton.ico", "Zirkelton2.exe"); break;
    case Setup::IcoOf65535Entries: {
      // The platform's reader walked the whole claimed directory, far past the file's end.
      std::ifstream from(ZIRKELTON_IMAGE_DIR "/zirkelton.ico", std::ios::binary);
      std::string ico((std::istreambuf_iterator<char>(from)), {});
      ico[4] = ico[5] = '\xFF';
      std::ofstream("Zirkelton2.exe", std::ios::binary) << ico;
      break;
    }
    case Setup::Truncated: {
      std::ifstream from(ZIRKELTON_BINARY, std::ios::binary);
      std::string head(4096, '\0');
      from.read(head.data(), static_cast<std::streamsize>(head.size()));
      std::ofstream("Zirkelton2.exe", std::ios::binary) << head;
      break;
    }
  }
}

}  // namespace

TEST(ProgramIcon, TheClassIconComesFromZirkelton2ExeOrIsTheDefault) {
  const IconCase cases[] = {
      {"no such file", Setup::None, false},
      {"a copy of the program", Setup::CopyOfProgram, true},
      {"a folder of that name", Setup::Folder, false},
      {"a text file", Setup::Text, false},
      {"the program's first 4 KiB", Setup::Truncated, false},
      {"a copy of the program here, one without an icon beside the program", Setup::IconlessBesideTheProgram, true},
      {"the program's .ico file", Setup::Ico, true},
      {"an .ico file that claims 65535 entries", Setup::IcoOf65535Entries, false},
  };
  StartToolkit();
  const fs::path previous = fs::current_path();
  for (const IconCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const fs::path folder = fs::temp_directory_path() / ("zirkelton-icon-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::current_path(folder);
    Gadget* window = CreateMainWindow("Zirkelton", 100, 100, 300, 200, nullptr, StyleFixedWindow);
    HWND active = GetActiveWindow();
    ASSERT_NE(active, nullptr);
    // The class icon outlives the window: each case starts from the default.
    SetClassLongPtrA(active, GCLP_HICON, 0);
    Make(c.Made);
    ApplyProgramIcon("Zirkelton2.exe");
    EXPECT_EQ(GetClassLongPtrA(active, GCLP_HICON) != 0, c.GivesIcon);
    DestroyMainWindow(window);
    fs::current_path(previous);
    fs::remove_all(folder);
    fs::remove(ProgramFolder() / "Zirkelton2.exe");
  }
}
